// The Calculate command: from the counters through the engine into the result box.
#include "WindowTestSupport.h"

#include "CoupPatterns.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

namespace {

// The caption of this program's boxes: its file's name, all in lower case already.
const QString kOwnTitle = QStringLiteral("ui_calculate_tests");

// Notes, in order, what a calculation shows: the result box's lines and the
// gauge's values as they change, and each time either is painted.
class TScreenLog : public QObject
{
public:
    // Starts to listen at once, so what happened before is not in the log. It keeps a reference to
    // the controls, which must outlive it; the connections and event filters end with the log
    // itself.
    explicit TScreenLog(const TControls& c) : FControls(c)
    {
        connect(c.Memo1, &QPlainTextEdit::textChanged, this,
                [this] { Note(QStringLiteral("lines %1").arg(FControls.MemoLines().size())); });
        connect(c.Gauge1, &QProgressBar::valueChanged, this,
                [this](int value) { Note(QStringLiteral("gauge %1").arg(value)); });
        // A text edit paints on its viewport, not on itself, so the filter has to sit there; the
        // gauge paints on itself.
        c.Memo1->viewport()->installEventFilter(this);
        c.Gauge1->installEventFilter(this);
    }

    QStringList Entries;

protected:
    // Sees an event before the widget does, so a paint is noted just ahead of being carried out.
    // False lets the event go on; true would swallow the paint.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Note(watched == FControls.Gauge1 ? QStringLiteral("gauge painted")
                                             : QStringLiteral("lines painted"));
        return false;
    }

private:
    // Drops an entry equal to the one before it, so that the log does not depend on how many times
    // a widget repaints the same state. A repeat after something else is kept: "gauge 1", "gauge
    // painted", "gauge 2", "gauge painted" stays four entries.
    void Note(const QString& entry)
    {
        if (Entries.isEmpty() || Entries.back() != entry)
            Entries << entry;
    }

    const TControls& FControls;
};

// Five cards in all, one short of the six a shoe must have, so a row can tip the total by changing
// a single counter.
const TCounterTexts kFiveAces = {
    QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
    QStringLiteral("0"), QStringLiteral("0"),
};

// Counters are numbered from 1 as in SpinEdit1, so counter 7 is element 6, and 0 must not be
// passed. The texts come in by value: the constants stay as they are and calls can be nested.
TCounterTexts With(TCounterTexts texts, size_t counter, const QString& text)
{
    texts[counter - 1] = text;
    return texts;
}

} // namespace

Q_DECLARE_METATYPE(TCounterTexts)

class TCalculateTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TFormKorvalo> FForm;
    std::unique_ptr<TControls> FControls;

    // Some tests call this again after init() to have a window with a locale of their own. The
    // earlier window goes at the first line, so pointers taken from its controls must not be used
    // afterwards.
    void Show(std::unique_ptr<TFormKorvalo> form)
    {
        FForm = std::move(form);
        FControls = std::make_unique<TControls>(*FForm);
        FForm->show();
    }

    // As the user does it: a click that the application delivers, so that an
    // exception from the handler takes the road to the error handler.
    void Calculate() const { QTest::mouseClick(FControls->BtnCal, Qt::LeftButton); }

private Q_SLOTS:
    void init()
    {
        Show(std::make_unique<TFormKorvalo>());
        QVERIFY(FControls->Found());
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }
    // The window goes before the check, because a failed QCOMPARE leaves the function at once and
    // would keep the window past this test.
    void cleanup()
    {
        FControls.reset();
        FForm.reset();
        QCOMPARE(UnexpectedBoxes().size(), 0);
    }

    void EightDecksAtStart()
    {
        // The table is not built with the window but by the first calculation, and the counters
        // are used as the window sets them.
        QVERIFY(FForm->Patterns().empty());
        Calculate();
        QCOMPARE(FControls->MemoLines(), kEightDeckLines);
        QCOMPARE(FControls->Gauge1->value(), 100);
        QCOMPARE(FControls->Gauge1->text(), QStringLiteral("100%"));
        QCOMPARE(FForm->Patterns().size(), size_t(kPatternCount));
        // The box shows the last line.
        const QScrollBar* scroll = FControls->Memo1->verticalScrollBar();
        QCOMPARE(scroll->value(), scroll->maximum());
        QVERIFY(FControls->Memo1->textCursor().atEnd());
    }

    void SecondClickKeepsTheTable()
    {
        QCOMPARE(FForm->PatternBuilds(), 0);
        Calculate();
        const TCoupPattern* table = FForm->Patterns().data();
        QCOMPARE(FForm->Patterns().size(), size_t(kPatternCount));
        QCOMPARE(FForm->PatternBuilds(), 1);

        TScreenLog log(*FControls);
        Calculate();
        QCOMPARE(FForm->PatternBuilds(), 1);
        QCOMPARE(FForm->Patterns().data(), table);
        QCOMPARE(FForm->Patterns().size(), size_t(kPatternCount));
        QCOMPARE(FControls->MemoLines(), kEightDeckLines);
        QCOMPARE(FControls->Gauge1->value(), 100);
        QVERIFY(log.Entries.contains(QStringLiteral("lines 0")));
    }

    void ShowsEachStepAsItHappens()
    {
        // This first run leaves nine lines and the gauge at 100. Emptying the box and setting the
        // gauge to 0 are then real changes, which send the signals the log waits for.
        Calculate();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        QCoreApplication::processEvents();
        TScreenLog log(*FControls);
        Calculate();

        // The box empties and is painted empty, then the gauge starts at 0 and
        // is painted at each percent; the nine lines follow once the tally is done.
        QStringList expected = {QStringLiteral("lines 0"), QStringLiteral("lines painted")};
        // Percents 0 to 100 make 101 pairs, or 202 entries; with the two before and the nine
        // after, 213 are expected in this order.
        for (int percent = 0; percent <= 100; ++percent)
            expected << QStringLiteral("gauge %1").arg(percent) << QStringLiteral("gauge painted");
        for (int lines = 1; lines <= 9; ++lines)
            expected << QStringLiteral("lines %1").arg(lines);
        QCOMPARE(log.Entries.mid(0, expected.size()), expected);
        // Nothing else is painted before the handler returns: the rest is the
        // ordinary repaint afterwards.
        for (const QString& entry : log.Entries.mid(expected.size()))
            QVERIFY2(entry.endsWith(u"painted"), qPrintable(entry));
    }

    void Rejections_data()
    {
        QTest::addColumn<TCounterTexts>("counters");
        QTest::addColumn<QString>("message");
        const QString negative = QStringLiteral("不可以輸入負數");
        const QString tooFew = QStringLiteral("牌的總數不能少於六");
        const QString tooMany = QStringLiteral("牌的總數不能多於一千四百五十");
        QTest::newRow("-1 in SpinEdit1") << With(kEightDecks, 1, QStringLiteral("-1")) << negative;
        QTest::newRow("-1 in SpinEdit7") << With(kEightDecks, 7, QStringLiteral("-1")) << negative;
        QTest::newRow("-1 in SpinEdit10")
            << With(kEightDecks, 10, QStringLiteral("-1")) << negative;
        // Read as a signed 32-bit number, FFFFFFFF is -1, so it counts as negative and not as too
        // many cards.
        QTest::newRow("negative in hexadecimal")
            << With(kEightDecks, 4, QStringLiteral("$FFFFFFFF")) << negative;
        // Five and -3 make 2, which is also too few: the test for negative counters has to come
        // first.
        QTest::newRow("negative before too few")
            << With(kFiveAces, 2, QStringLiteral("-3")) << negative;
        QTest::newRow("five Aces alone") << kFiveAces << tooFew;
        QTest::newRow("five Aces, the rest cleared")
            << TCounterTexts{QStringLiteral("5")} << tooFew;
        QTest::newRow("everything cleared") << TCounterTexts{} << tooFew;
        // "abc" takes the place of the five Aces and must add nothing; "+5" gives five, still one
        // short.
        QTest::newRow("five cards in other counters")
            << With(With(kFiveAces, 1, QStringLiteral("abc")), 9, QStringLiteral("+5")) << tooFew;
        QTest::newRow("1451 cards") << With(kFiveAces, 1, QStringLiteral("1451")) << tooMany;
        // 1440 and 10 make exactly 1450, the most allowed. 2147483648 is one more than a signed
        // 32-bit number holds and must count as nothing, or the shoe would be refused. The empty
        // message marks a row that is accepted.
        QTest::newRow("1450 cards and a number out of range")
            << With(With(With(kFiveAces, 1, QStringLiteral("1440")), 3, QStringLiteral("10")), 2,
                    QStringLiteral("2147483648"))
            << QString();
    }
    // A refused row is tried twice, on a window that has not calculated yet and again over
    // finished results, since a refusal must leave either state untouched.
    void Rejections()
    {
        QFETCH(TCounterTexts, counters);
        QFETCH(QString, message);

        // A fresh window builds no table for a rejected shoe.
        FControls->SetCounters(counters);
        {
            TBoxAnswers answers;
            Calculate();
            QCOMPARE(answers.Seen.size(), message.isEmpty() ? 0 : 1);
        }
        if (message.isEmpty()) {
            // The control row: accepted, so the table is there.
            QCOMPARE(FForm->Patterns().size(), size_t(kPatternCount));
            QCOMPARE(FControls->MemoLines().size(), 9);
            return;
        }
        QVERIFY(FForm->Patterns().empty());
        QCOMPARE(FForm->PatternBuilds(), 0);
        QVERIFY(FControls->Memo1->toPlainText().isEmpty());
        QCOMPARE(FControls->Gauge1->value(), 0);

        // After a calculation the rejection leaves its results and the gauge alone.
        FControls->SetCounters(kEightDecks);
        Calculate();
        FControls->SetCounters(counters);
        TScreenLog log(*FControls);
        TBoxAnswers answers;
        Calculate();
        QCOMPARE(answers.Seen.size(), 1);
        const TSeenBox& box = answers.Seen.front();
        QCOMPARE(box.Text, message);
        QCOMPARE(box.Caption, TKorvaloApplication::Title());
        QCOMPARE(box.Caption, kOwnTitle);
        QCOMPARE(box.Icon, QMessageBox::NoIcon);
        QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(box.Modal);
        QVERIFY(box.CentredOnScreen);
        QVERIFY(box.ClosedByKey && box.KeyPressedButton);

        QCOMPARE(FControls->MemoLines(), kEightDeckLines);
        QCOMPARE(FControls->Gauge1->value(), 100);
        // Equal results could also come from clearing and calculating anew; the log shows that
        // neither the box nor the gauge was reset.
        QVERIFY(!log.Entries.contains(QStringLiteral("lines 0")));
        QVERIFY(!log.Entries.contains(QStringLiteral("gauge 0")));
        // The counters keep what was typed.
        for (size_t k = 0; k < 10; ++k)
            QCOMPARE(FControls->SpinEdits[k]->text(), counters[k]);
    }

    void ClearedCounterCountsAsZero()
    {
        FControls->SetCounters(With(kEightDecks, 5, QStringLiteral("0")));
        Calculate();
        const QStringList zero = FControls->MemoLines();
        QCOMPARE(zero.size(), 9);
        // Shows that counter 5 changes the result, without which the comparison at the end would
        // prove little.
        QVERIFY(zero != kEightDeckLines);

        FControls->SetCounters(With(kEightDecks, 5, QString()));
        Calculate();
        QCOMPARE(FControls->MemoLines(), zero);
    }

    void UndecidedShoeReachesTheErrorHandler()
    {
        // Six cards can be dealt in 6 x 5 x 4 x 3 x 2 x 1 = 720 orders, and here all of them are
        // ties. With nothing won by either side the calculation fails after its fourth line, so
        // those four stay in the box and the gauge, filled during the tally, stays at 100.
        FControls->SetCounters(With(TCounterTexts{}, 10, QStringLiteral("6")));
        {
            TBoxAnswers answers;
            Calculate();
            QCOMPARE(answers.Seen.size(), 1);
            const TSeenBox& box = answers.Seen.front();
            QCOMPARE(box.Text, QStringLiteral("Invalid floating point operation."));
            QCOMPARE(box.Caption, TKorvaloApplication::Title());
            QCOMPARE(box.Caption, kOwnTitle);
            QCOMPARE(box.Icon, QMessageBox::Critical);
            QCOMPARE(box.Buttons, QStringList{QStringLiteral("OK")});
            QVERIFY(box.CentredOnScreen);
            QVERIFY(box.ClosedByKey && box.KeyPressedButton);
        }
        const QStringList firstFour = {
            QStringLiteral("所有的組合: 720"), QStringLiteral("開莊的組合: 0"),
            QStringLiteral("開閒的組合: 0"), QStringLiteral("開和的組合: 720")};
        QCOMPARE(FControls->MemoLines(), firstFour);
        QCOMPARE(FControls->Gauge1->value(), 100);
        QVERIFY(!FControls->BtnCal->isDown());

        // The window goes on working.
        FControls->SetCounters(kEightDecks);
        Calculate();
        QCOMPARE(FControls->MemoLines(), kEightDeckLines);
        QCOMPARE(FControls->Gauge1->value(), 100);
    }

    void SeparatorOfTheSystemAtCreation()
    {
        Show(std::make_unique<TFormKorvalo>(
            [] { return QLocale(QLocale::German, QLocale::Germany); }));
        QCOMPARE(FForm->DecimalSeparator(), QStringLiteral(","));
        Calculate();
        QCOMPARE(FControls->MemoLines(), EightDeckLinesWith(QStringLiteral(",")));
    }

    void SeparatorFollowsTheSystemLocale()
    {
        // Shared with the window, which may outlive this function until cleanup.
        const auto system = std::make_shared<QLocale>(QLocale::c());
        Show(std::make_unique<TFormKorvalo>([system] { return *system; }));
        QCOMPARE(FForm->DecimalSeparator(), QStringLiteral("."));

        // Read again only when the system says its locale changed.
        *system = QLocale(QLocale::German, QLocale::Germany);
        // The system is German by now, yet the lines still have the full stop: the window works
        // with the separator it has stored.
        Calculate();
        QCOMPARE(FControls->MemoLines(), kEightDeckLines);
        QEvent change(QEvent::LocaleChange);
        // Sent to the application, as for a change of the whole system. The event stays on the
        // stack and is used again below, since sendEvent() does not take it over.
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(FForm->DecimalSeparator(), QStringLiteral(","));
        Calculate();
        QCOMPARE(FControls->MemoLines(), EightDeckLinesWith(QStringLiteral(",")));

        // And typing in the counters takes the comma now instead of the full stop.
        QSignalSpy refusals(FControls->SpinEdits[0], &TSpinEdit::KeyRefused);
        FControls->SpinEdits[0]->setFocus(Qt::OtherFocusReason);
        // End puts the cursor behind "32", so the comma gives "32,". The full stop is then the one
        // key refused.
        QTest::keyClick(FControls->SpinEdits[0], Qt::Key_End);
        QTest::keyClick(FControls->SpinEdits[0], Qt::Key_Comma, Qt::NoModifier);
        QTest::keyClick(FControls->SpinEdits[0], Qt::Key_Period, Qt::NoModifier);
        QCOMPARE(FControls->SpinEdits[0]->text(), QStringLiteral("32,"));
        QCOMPARE(refusals.size(), 1);

        *system = QLocale(QLocale::English, QLocale::UnitedStates);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(FForm->DecimalSeparator(), QStringLiteral("."));
        // The first counter still reads "32,", so all ten are put back before the results are
        // compared.
        FControls->SetCounters(kEightDecks);
        Calculate();
        QCOMPARE(FControls->MemoLines(), kEightDeckLines);
    }

    void DecimalSeparatorOfLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("C") << QLocale::c() << QStringLiteral(".");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral(".");
        QTest::newRow("Chinese, Taiwan")
            << QLocale(QLocale::Chinese, QLocale::Taiwan) << QStringLiteral(".");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral(",");
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << QStringLiteral(",");
        // The separator here is U+066B, which is outside ASCII, so a mere choice between full stop
        // and comma would not do.
        QTest::newRow("Arabic, Egypt")
            << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("\u066B");
    }
    void DecimalSeparatorOfLocales()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        QCOMPARE(DecimalSeparatorOf(locale), separator);
    }
};

KORVALO_TEST_MAIN(TCalculateTest)
#include "CalculateTest.moc"
