// The window under input no one types, and under long use.
#include "WindowTestSupport.h"

#include "OddsReport.h"
#include "ShoeTally.h"

#include <QClipboard>

#include <algorithm>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// What the engine itself writes for eight decks with the Aces replaced.
QStringList EngineLinesWithAces(int32_t aces)
{
    TShoeCounts counts = TShoeCounts::Decks(8);
    // Only the Aces change, so the card total differs from eight full decks and has to be taken
    // from CheckShoe.
    counts[kAce] = aces;
    const TShoeCheck check = CheckShoe(counts);
    // Built on the first call and shared by all later rows, as the patterns do not depend on the
    // shoe.
    static const TCoupPatterns patterns = BuiltPatterns();
    QStringList lines;
    // The separator is fixed to a full stop, so the window must write one too for the lines to
    // match. Each view is copied into a QString at once and need not outlive the callback.
    ReportLines(TallyShoe(counts, check.CardTotal, patterns), ".", [&](std::string_view line) {
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    });
    return lines;
}

// Linux only: the first two numbers in statm are the total and the resident size, both in pages.
// With pages of 4096 bytes, 500 resident pages give 500 * 4 = 2000 KiB.
long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Counts the boxes by their text and answers each with Enter.
class TBoxCounter
{
public:
    TBoxCounter()
    {
        // The hook captures this, so it must not outlive the object. That is why the destructor
        // puts another answer in place and copying is ruled out.
        SetMessageBoxHook([this](QMessageBox& box) {
            ++Texts[box.text()];
            // The key goes to the widget with the focus, or to the box itself if there is none.
            // Without an answer a modal box would hold up the click that raised it.
            QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Return);
        });
    }
    ~TBoxCounter() { AnswerUnexpectedBoxes(); }
    TBoxCounter(const TBoxCounter&) = delete;
    TBoxCounter& operator=(const TBoxCounter&) = delete;

    QHash<QString, int> Texts;
};

// The most a line editor holds.
constexpr qsizetype kEditorLimit = 32767;

TCounterTexts All(const QString& text)
{
    TCounterTexts texts;
    texts.fill(text);
    return texts;
}

} // namespace

class THardeningTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TFormKorvalo> FForm;
    // Built from the form's widgets, so it is declared after FForm and reset before it.
    std::unique_ptr<TControls> FControls;

    void Calculate() const { QTest::mouseClick(FControls->BtnCal, Qt::LeftButton); }

    // As the user pastes it: the whole text replaced through the clipboard.
    void Paste(TSpinEdit* counter, const QString& text) const
    {
        QGuiApplication::clipboard()->setText(text);
        counter->setFocus();
        // With everything selected the paste replaces the old text, so the editor's limit applies
        // to the pasted text alone.
        counter->selectAll();
        QTest::sendKeyEvent(QTest::Press, counter, Qt::Key_V, QStringLiteral("\x16"),
                            Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, counter, Qt::Key_V, QStringLiteral("\x16"),
                            Qt::ControlModifier);
    }

private Q_SLOTS:
    void init()
    {
        FForm = std::make_unique<TFormKorvalo>();
        FControls = std::make_unique<TControls>(*FForm);
        QVERIFY(FControls->Found());
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }
    void cleanup()
    {
        FControls.reset();
        FForm.reset();
        QCOMPARE(UnexpectedBoxes().size(), 0);
    }

    void HostileText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // The literal is split because a hex escape takes every hex digit that follows: \x80 would
        // swallow the 32. The bytes are not valid UTF-8, so the 32 ends up among replacement
        // characters and the text reads as 0.
        const QString invalidUtf8 = QString::fromUtf8("\xff\xfe\xc0\x80"
                                                      "32\xed\xa0\x80");
        QTest::newRow("10000 nines") << QString(10000, u'9') << 0;
        QTest::newRow("10000 spaces then 7") << QString(10000, u' ') + QStringLiteral("7") << 7;
        QTest::newRow("control characters") << QStringLiteral("\x01\x1b[2J\x7f"
                                                              "5")
                                            << 0;
        QTest::newRow("a NUL inside")
            << QStringLiteral("3") + QChar(u'\0') + QStringLiteral("2") << 0;
        // A tab does not count as a leading space, so this is no number.
        QTest::newRow("tab before digits") << QStringLiteral("\t32") << 0;
        // Spaces are skipped before a number but not after it.
        QTest::newRow("line break after digits") << QStringLiteral("32\n") << 0;
        // Pasted as a space, and leading spaces are skipped.
        QTest::newRow("line break before digits") << QStringLiteral("\n32") << 32;
        QTest::newRow("invalid UTF-8") << invalidUtf8 << 0;
        QTest::newRow("right-to-left mark first") << QStringLiteral("\u200f32") << 0;
        QTest::newRow("right-to-left override last") << QStringLiteral("32\u202e") << 0;
        QTest::newRow("full-width digits") << QStringLiteral("３２") << 0;
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٣٢") << 0;
        QTest::newRow("30 digits") << QStringLiteral("123456789012345678901234567890") << 0;
        // Thirty hex digits do not fit in 32 bits, and the value is 0 rather than the lowest bits.
        QTest::newRow("30 digits of hex") << QStringLiteral("$123456789012345678901234567890") << 0;
        QTest::newRow("a lone surrogate") << QString(QChar(0xd800)) + QStringLiteral("1") << 0;
        QTest::newRow("hex behind spaces") << QStringLiteral("  0x1F") << 31;
        // Length alone does not make a number too large: the 5000 zeros add nothing to 12.
        QTest::newRow("leading zeros") << QString(5000, u'0') + QStringLiteral("12") << 12;
        // The line editor keeps 32767 characters of a paste and drops the rest.
        QTest::newRow("32766 spaces then 7, at the limit")
            << QString(32766, u' ') + QStringLiteral("7") << 7;
        QTest::newRow("32767 spaces then 7, the 7 cut off")
            << QString(32767, u' ') + QStringLiteral("7") << 0;
        QTest::newRow("32768 spaces then 7") << QString(32768, u' ') + QStringLiteral("7") << 0;
        QTest::newRow("32766 spaces then 78, the 8 cut off")
            << QString(32766, u' ') + QStringLiteral("78") << 7;
    }
    // Runs the text twice, first in one counter of a full shoe and then in all ten, so it is tried
    // both where the shoe can still be reckoned and where it may hold no cards.
    void HostileText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);

        // In one counter: the rest of the shoe stays eight decks, so the report
        // shows what the counter was read as.
        FControls->SetCounters(kEightDecks);
        Paste(FControls->SpinEdits[0], text);
        // The line edit turns control characters into spaces as it pastes and
        // keeps no more than its limit; beyond that the text stays exactly as it came.
        const QString pasted = FControls->SpinEdits[0]->text();
        QCOMPARE(qsizetype(TControls::Editor(FControls->SpinEdits[0])->maxLength()), kEditorLimit);
        // Control characters are replaced one for one, so only the limit can change the length:
        // 32768 spaces and a 7 come out as 32767 characters.
        QCOMPARE(pasted.size(), std::min(text.size(), kEditorLimit));
        // The rows this long hold only spaces and digits, so no character is replaced and the kept
        // part can be compared exactly.
        if (text.size() >= kEditorLimit)
            QCOMPARE(pasted, text.left(kEditorLimit));
        QCOMPARE(FControls->SpinEdits[0]->Value(), value);
        Calculate();
        QCOMPARE(FControls->SpinEdits[0]->text(), pasted);
        // The expected lines come straight from the engine, with the Aces set to the expected
        // value, so a counter misread by the window would show here.
        QCOMPARE(FControls->MemoLines(), EngineLinesWithAces(value));
        QCOMPARE(FControls->Gauge1->value(), 100);

        // In every counter: a shoe of value-cards of each kind, or none at all.
        const QStringList before = FControls->MemoLines();
        for (TSpinEdit* counter : FControls->SpinEdits)
            Paste(counter, text);
        // Set up only now: a box raised by the first calculation is not expected and must not be
        // counted here.
        TBoxCounter boxes;
        Calculate();
        for (size_t k = 0; k < 10; ++k)
            QCOMPARE(FControls->SpinEdits[k]->text(), pasted);
        // Ten counters of the same value: 7 gives 70 cards and a new report, 0 gives none. Then
        // one box appears and the earlier report stays.
        if (value * 10 < kMinCards) {
            QCOMPARE(boxes.Texts.value(QStringLiteral("牌的總數不能少於六")), 1);
            QCOMPARE(FControls->MemoLines(), before);
        } else {
            QCOMPARE(boxes.Texts.size(), 0);
            QCOMPARE(FControls->MemoLines().size(), 9);
        }
        QCOMPARE(FControls->Gauge1->value(), 100);
    }

    void ThousandCalculations()
    {
        // Four of each kind but the last, which has 16: 9 * 4 + 16 = 52 cards.
        const TCounterTexts oneDeck = {
            QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"),
            QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"),
            QStringLiteral("4"), QStringLiteral("16")};
        TCounterTexts negative = kEightDecks;
        negative[3] = QStringLiteral("-1");
        TCounterTexts allTies = All(QStringLiteral("0"));
        allTies[9] = QStringLiteral("6");
        // The order matters twice: the checks after the loop pick rounds by index, and a shoe
        // refused for too few cards leaves the report of the round before it standing.
        const TCounterTexts rounds[] = {kEightDecks, negative, allTies, oneDeck, All(QString())};

        TBoxCounter boxes;
        std::map<size_t, QStringList> firstLines;
        long residentAfterFirstRound = 0;
        constexpr int kCalculations = 1000;
        for (int k = 0; k < kCalculations; ++k) {
            const size_t round = static_cast<size_t>(k) % std::size(rounds);
            FControls->SetCounters(rounds[round]);
            Calculate();
            const QStringList lines = FControls->MemoLines();
            // Stores the lines the first time a round comes up. Later try_emplace changes nothing
            // and returns the stored ones, which the new lines must equal.
            const auto [seen, first] = firstLines.try_emplace(round, lines);
            if (!first)
                QCOMPARE(lines, seen->second);
            // Measured after k = 4, when each of the five shoes has been through once, so memory
            // taken on first use does not count as growth.
            if (k == static_cast<int>(std::size(rounds)) - 1)
                residentAfterFirstRound = ResidentKilobytes();
        }
        QCOMPARE(firstLines[0], kEightDeckLines);
        QCOMPARE(firstLines[2].size(), 4);
        QCOMPARE(firstLines[3].size(), 9);
        QCOMPARE(FForm->PatternBuilds(), 1);
        // 1000 / 5 = 200. The number of calculations has to stay a multiple of the number of
        // rounds, or the counts of boxes would differ.
        const int each = kCalculations / static_cast<int>(std::size(rounds));
        QCOMPARE(boxes.Texts.value(QStringLiteral("不可以輸入負數")), each);
        QCOMPARE(boxes.Texts.value(QStringLiteral("Invalid floating point operation.")), each);
        QCOMPARE(boxes.Texts.value(QStringLiteral("牌的總數不能少於六")), each);
        QCOMPARE(boxes.Texts.size(), 3);

        const long growth = ResidentKilobytes() - residentAfterFirstRound;
        qInfo("resident memory: %ld KiB after the first round, %+ld KiB after %d calculations",
              residentAfterFirstRound, growth, kCalculations);
        // The bound is 4 MiB over the 995 calculations after the first round, so a steady loss of
        // 5 KiB each, 4975 KiB in all, would fail.
        QVERIFY2(growth < 4096, qPrintable(QStringLiteral("grew by %1 KiB").arg(growth)));
    }
};

KORVALO_TEST_MAIN(THardeningTest)
#include "HardeningTest.moc"
