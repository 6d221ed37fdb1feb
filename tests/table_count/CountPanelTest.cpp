// The Count tab on its own: counts chosen, refused and kept across runs; the
// numbers shown against study/'s, card by card and after undo; the trainer's
// questions at the coups its seed draws, its score, the bet signal held back
// until the answer; and the count sheet, whose PDF holds a page per count and
// whose drawing, made by the same painter code, fits its page row by row.
#include "CountPanel.h"
#include "FileDialogs.h"
#include "CountSheet.h"

#include "CountFile.h"
#include "SharedTables.h"
#include "TableNames.h"
#include "TableText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

TShoe NewShoe(const char* rules = "all", int32_t decks = 8)
{
    return TShoe(TShoeSetup::FromDecks(decks), *PresetRuleSet(rules), Compiled());
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    return path;
}

int Pages(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

int RowOf(const TCountPanel& panel, const char* name)
{
    for (int row = 0; row < panel.CountRows(); ++row)
        if (panel.CountAt(row).Name == name)
            return row;
    return -1;
}

// Whether anything but white was drawn in rect.
bool Inked(const QImage& image, const QRectF& rect)
{
    const QRect r = rect.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace

class TCountPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-count-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        QLocale::setDefault(QLocale::c());
    }

    void init() { QSettings().clear(); }

    void CountsChosenRefusedAndKept()
    {
        const QString good = Write(FDir, QStringLiteral("mine.json"),
                                   R"({"name": "mine", "bet": "tiger", "kind": "running",
                                       "tags": [0,0,0,0,0,-2,1,1,1,0], "trigger": 3})");
        // Each a different fault; the panel says the reader's own words.
        const QStringList bad = {
            Write(FDir, QStringLiteral("nine.json"),
                  R"({"name": "x", "bet": "tiger", "kind": "true", "tags": [1,2,3,4,5,6,7,8,9]})"),
            Write(
                FDir, QStringLiteral("bet.json"),
                R"({"name": "x", "bet": "nothing", "kind": "true", "tags": [0,0,0,0,0,0,0,0,0,0]})"),
            Write(
                FDir, QStringLiteral("twice.json"),
                R"({"name": "x", "name": "y", "bet": "tiger", "kind": "true", "tags": [0,0,0,0,0,0,0,0,0,0]})"),
            FDir.filePath(QStringLiteral("missing.json")),
        };
        {
            TCountPanel panel(EvText);
            QCOMPARE(panel.CountRows(), 0);
            QVERIFY(panel.AddPreset(QStringLiteral("dragon7-l2-true")));
            QVERIFY(panel.AddPreset(QStringLiteral("panda8-l4-true")));
            QVERIFY(!panel.AddPreset(QStringLiteral("dragon7-l2-true"))); // chosen already
            QVERIFY(!panel.AddPreset(QStringLiteral("no-such-count")));
            QVERIFY(panel.AddCountFile(good));
            for (const QString& path : bad) {
                QVERIFY2(!panel.AddCountFile(path), qPrintable(path));
                const std::string error = LoadCountFile(path.toStdString()).Error;
                QVERIFY(!error.empty());
                QVERIFY2(panel.StatusText().contains(QString::fromStdString(error)),
                         qPrintable(panel.StatusText()));
            }
            QCOMPARE(panel.CountRows(), 3);
            QCOMPARE(panel.CountAt(2).Name, std::string("mine"));
            QCOMPARE(panel.Table()->rowCount(), 3);
        }
        {
            // The choice is kept, the file's count by its text even once the file is gone.
            QVERIFY(QFile::remove(good));
            TCountPanel panel(EvText);
            QCOMPARE(panel.CountRows(), 3);
            QCOMPARE(panel.CountAt(0), *PresetCount("dragon7-l2-true", 8));
            QCOMPARE(panel.CountAt(1), *PresetCount("panda8-l4-true", 8));
            QCOMPARE(panel.CountAt(2).Bet, std::string("tiger"));
            QCOMPARE(panel.CountAt(2).Trigger, 3.0);
            panel.RemoveCount(1);
        }
        TCountPanel panel(EvText);
        QCOMPARE(panel.CountRows(), 2);
        QCOMPARE(panel.CountAt(0).Name, std::string("dragon7-l2-true"));
        QCOMPARE(panel.CountAt(1).Name, std::string("mine"));
    }

    // A preset's start follows the shoe's decks.
    void PresetsScaleWithTheShoe()
    {
        TCountPanel panel(EvText);
        QVERIFY(panel.AddPreset(QStringLiteral("dragon7-l2-running")));
        QCOMPARE(panel.CountAt(0).Start, -32);
        const TShoe six = NewShoe("all", 6);
        panel.SetShoe(six, NextCoupOdds(six), 1);
        QCOMPARE(panel.CountAt(0).Start, -24);
        QCOMPARE(panel.CellText(0, TCountPanel::ColRunning), QStringLiteral("-24"));
    }

    // Cell by cell against study/ and the engine, after each card and after undo.
    void CellsFollowTheShoe()
    {
        TCountPanel panel(EvText);
        for (const char* name : {"dragon7-l2-true", "dragon7-l2-running", "tiger-l3-true"})
            QVERIFY(panel.AddPreset(QString::fromLatin1(name)));
        TShoe shoe = NewShoe();
        struct TStep
        {
            int32_t Rank;
            bool Burn;
            int64_t Dragon; // dragon7-l2-true's running count after it
            int32_t Unseen;
        };
        // 8 turned up burns eight face down: counted once, the eight among the unseen.
        const std::vector<TStep> steps = {
            {8, true, 2, 415},   {9, false, 4, 414}, {4, false, 3, 413},
            {13, false, 3, 412}, {7, false, 2, 411}, {5, false, 1, 410},
        };
        std::vector<std::vector<QString>> shown;
        for (const TStep& step : steps) {
            QVERIFY(step.Burn ? shoe.Burn(step.Rank).Accepted() : shoe.Deal(step.Rank).Accepted());
            const TCoupOdds next = NextCoupOdds(shoe);
            panel.SetShoe(shoe, next, 1);
            const int row = RowOf(panel, "dragon7-l2-true");
            QCOMPARE(panel.StandingAt(row).Running, step.Dragon);
            QCOMPARE(panel.StandingAt(row).Unseen, step.Unseen);
            QCOMPARE(panel.CellText(row, TCountPanel::ColRunning), QString::number(step.Dragon));
            QCOMPARE(panel.CellText(row, TCountPanel::ColTrue),
                     QString::number(step.Dragon * 52.0 / step.Unseen, 'f', 2));
            // The running preset: one more per ace, none here, from -32.
            QCOMPARE(panel.CellText(RowOf(panel, "dragon7-l2-running"), TCountPanel::ColRunning),
                     QString::number(-32 + step.Dragon));
            for (int r = 0; r < panel.CountRows(); ++r) {
                const TCountAtTable expected = CountAtTable(panel.CountAt(r), shoe, next);
                QCOMPARE(panel.StandingAt(r).Running, expected.Running);
                QCOMPARE(panel.CellText(r, TCountPanel::ColCountSays),
                         expected.CountBets ? QStringLiteral("bet") : QStringLiteral("no bet"));
                QCOMPARE(panel.CellText(r, TCountPanel::ColBet),
                         BetNameOfId(panel.CountAt(r).Bet, ""));
                if (!next.Known) {
                    QCOMPARE(panel.CellText(r, TCountPanel::ColEv), QStringLiteral("not known"));
                    continue;
                }
                const long double ev = expected.Ev;
                QCOMPARE(panel.CellText(r, TCountPanel::ColEvSays),
                         ev > 0 ? QStringLiteral("bet") : QStringLiteral("no bet"));
                QCOMPARE(panel.CellText(r, TCountPanel::ColEv), EvText(ev));
                QCOMPARE(panel.CellText(r, TCountPanel::ColAgrees), (ev > 0) == expected.CountBets
                                                                        ? QStringLiteral("agrees")
                                                                        : QStringLiteral("misses"));
            }
            std::vector<QString> cells;
            for (int c = 0; c < TCountPanel::ColumnCount; ++c)
                cells.push_back(panel.Table()->item(0, c)->text());
            shown.push_back(cells);
        }
        // Undo shows again, cell for cell, what the shoe showed before the card.
        for (size_t k = steps.size() - 1; k > 0; --k) {
            QVERIFY(shoe.Undo());
            panel.SetShoe(shoe, NextCoupOdds(shoe), 1);
            for (int c = 0; c < TCountPanel::ColumnCount; ++c)
                QCOMPARE(panel.Table()->item(0, c)->text(), shown[k - 1][static_cast<size_t>(c)]);
        }
    }

    void ABetNotInTheRulesSaysSo()
    {
        TCountPanel panel(EvText);
        QVERIFY(panel.AddPreset(QStringLiteral("panda8-l4-true")));
        const TShoe shoe = NewShoe("standard");
        panel.SetShoe(shoe, NextCoupOdds(shoe), 1);
        QCOMPARE(panel.StandingAt(0).Exact, TExactSays::NotInRules);
        QCOMPARE(panel.CellText(0, TCountPanel::ColEv), QStringLiteral("not in these rules"));
        QCOMPARE(panel.CellText(0, TCountPanel::ColAgrees), QString());
    }

    // Questions at the coups the seed draws, on the shoe the journal names.
    void TrainerAsksWhereItsSeedSays()
    {
        TCountPanel panel(EvText);
        QVERIFY(panel.AddPreset(QStringLiteral("dragon7-l2-true")));
        panel.SetTrainerSeed(1234);
        panel.SetTrainerChance(0.5);
        panel.SetTrainer(true);
        TShoe shoe = NewShoe();
        panel.SetShoe(shoe, NextCoupOdds(shoe), 7);
        QCOMPARE(panel.CellText(0, TCountPanel::ColRunning), QStringLiteral("hidden"));
        QCOMPARE(panel.CellText(0, TCountPanel::ColTrue), QStringLiteral("hidden"));
        // Deal the same cards coup after coup, answering every question right.
        const std::vector<int32_t> coup = {9, 10, 13, 12}; // a natural 9 for the player: four cards
        int32_t asked = 0, notAsked = 0;
        for (int32_t n = 1; n <= 20; ++n) {
            const bool due = TrainerAsks(1234, 7, n, 0.5);
            QCOMPARE(panel.QuestionCoup(), due ? n : 0);
            QCOMPARE(panel.AnswerBox()->isEnabled(), due);
            if (due) {
                QVERIFY(panel.QuestionText().contains(QString::number(n)));
                panel.AnswerBox()->setText(QString::number(panel.StandingAt(0).Running));
                panel.Answer();
                QCOMPARE(panel.QuestionCoup(), 0);
                ++asked;
            } else {
                ++notAsked;
            }
            for (const int32_t rank : coup)
                QVERIFY(shoe.Deal(rank).Accepted());
            panel.SetShoe(shoe, NextCoupOdds(shoe), 7);
        }
        QVERIFY(asked > 0 && notAsked > 0);
        QCOMPARE(panel.Trainer().Score().Asked, asked);
        QCOMPARE(panel.Trainer().Score().Right, asked);
        // A new shoe starts the score again.
        const TShoe fresh = NewShoe();
        panel.SetShoe(fresh, NextCoupOdds(fresh), 8);
        QCOMPARE(panel.Trainer().Score(), TTrainerScore{});
        QCOMPARE(panel.QuestionCoup(), TrainerAsks(1234, 8, 1, 0.5) ? 1 : 0);
    }

    void TrainerScoresAndHoldsTheSignalBack()
    {
        TCountPanel panel(EvText);
        QVERIFY(panel.AddPreset(QStringLiteral("dragon7-l2-true")));
        panel.SetTrainerSeed(1);
        panel.SetTrainerChance(1);
        panel.SetSignalAfterAnswer(true);
        panel.SetTrainer(true);
        TShoe shoe = NewShoe();
        QVERIFY(shoe.Burn(8).Accepted()); // running 2
        panel.SetShoe(shoe, NextCoupOdds(shoe), 1);
        QCOMPARE(panel.QuestionCoup(), 1);
        QCOMPARE(panel.CellText(0, TCountPanel::ColCountSays), QStringLiteral("after your answer"));
        QCOMPARE(panel.CellText(0, TCountPanel::ColAgrees), QString());
        // Not a number: no answer, nothing scored.
        panel.AnswerBox()->setText(QStringLiteral("-"));
        panel.Answer();
        QCOMPARE(panel.QuestionCoup(), 1);
        QCOMPARE(panel.Trainer().Score().Asked, 0);
        panel.AnswerBox()->setText(QStringLiteral("5"));
        panel.Answer();
        QCOMPARE(panel.ResultText(), QStringLiteral("The running count is 2, you said 5"));
        QCOMPARE(panel.CellText(0, TCountPanel::ColCountSays), QStringLiteral("no bet"));
        QVERIFY(!panel.CellText(0, TCountPanel::ColAgrees).isEmpty());
        // Coup 1: 8 9 4 K 7 ... dealt as a natural, then the question before coup 2.
        for (const int32_t rank : {9, 4, 13, 7})
            QVERIFY(shoe.Deal(rank).Accepted());
        panel.SetShoe(shoe, NextCoupOdds(shoe), 1);
        QCOMPARE(panel.QuestionCoup(), 2);
        panel.AnswerBox()->setText(QStringLiteral("2"));
        panel.Answer();
        QCOMPARE(panel.ResultText(), QStringLiteral("Right: the running count is 2"));
        QCOMPARE(panel.Trainer().Score(), (TTrainerScore{2, 1, 3}));
        QCOMPARE(panel.ScoreText(),
                 QStringLiteral("This shoe: 2 asked, 1 right, off by 1.50 on average"));
        // Undone back into coup 1 and dealt again: coup 2 was answered, and is not asked again.
        QVERIFY(shoe.Undo());
        panel.SetShoe(shoe, NextCoupOdds(shoe), 1);
        QCOMPARE(panel.QuestionCoup(), 0);
        QVERIFY(shoe.Redo());
        panel.SetShoe(shoe, NextCoupOdds(shoe), 1);
        QCOMPARE(panel.QuestionCoup(), 0);
        QCOMPARE(panel.Trainer().Score().Asked, 2);
        // The trainer off shows the counts again and asks nothing.
        panel.SetTrainer(false);
        QCOMPARE(panel.CellText(0, TCountPanel::ColRunning), QStringLiteral("2"));
        for (const int32_t rank : {10, 10, 10, 10})
            QVERIFY(shoe.Deal(rank).Accepted());
        panel.SetShoe(shoe, NextCoupOdds(shoe), 1);
        QCOMPARE(panel.QuestionCoup(), 0);
    }

    // The sheet's figures as study/ gives them, in the window's words.
    void SheetContents()
    {
        const TCountSheet sheet = CountSheetOf(*PresetCount("dragon7-l2-true", 8), 8);
        QCOMPARE(sheet.Title, QStringLiteral("Dragon 7, level 2, true count"));
        QCOMPARE(sheet.Facts.back().second, QStringLiteral("dragon7-l2-true"));
        QCOMPARE(sheet.Facts.at(0).second, BetNameOfId("dragon7", ""));
        QCOMPARE(sheet.Facts.at(2).second, QStringLiteral("4"));
        QCOMPARE(sheet.Cards.join(u' '), QStringLiteral("A 2 3 4 5 6 7 8 9 10–K"));
        QCOMPARE(sheet.Tags.join(u','), QStringLiteral("0,0,0,-1,-1,-1,-1,2,2,0"));
        QCOMPARE(sheet.Rows.size(), size_t{16});
        const std::vector<TBetAt> rows = RunningToBet(*PresetCount("dragon7-l2-true", 8), 8);
        for (size_t k = 0; k < rows.size(); ++k) {
            QCOMPARE(sheet.Rows[k].at(0), QString::number((k + 1) / 2.0, 'g', 3));
            QCOMPARE(sheet.Rows[k].at(1), QString::number(rows[k].Running));
        }
        // By hand: four per deck left, two at half a deck.
        QCOMPARE(sheet.Rows.front(), (QStringList{QStringLiteral("0.5"), QStringLiteral("2")}));
        QCOMPARE(sheet.Rows.back(), (QStringList{QStringLiteral("8"), QStringLiteral("32")}));

        const TCountSheet running = CountSheetOf(*PresetCount("dragon7-l2-running", 6), 6);
        QCOMPARE(running.Rows.size(), size_t{kMaxDecks});
        for (int32_t decks = 1; decks <= kMaxDecks; ++decks)
            QCOMPARE(running.Rows[static_cast<size_t>(decks - 1)],
                     (QStringList{QString::number(decks), QString::number(-4 * decks)}));
        TCount own = *PresetCount("dragon7-l2-running", 8);
        own.Name = "own";
        own.Start = -7;
        const TCountSheet mine = CountSheetOf(own, 8);
        QCOMPARE(mine.Title, QStringLiteral("own"));
        QCOMPARE(mine.Facts.size(), size_t{4}); // no preset's name
        QCOMPARE(mine.Rows.size(), size_t{1});
        QCOMPARE(mine.Rows[0].at(1), QStringLiteral("-7"));
        // A count by rank names each of the thirteen, its tags in that order.
        own.Tags = {1, 0, 0, 0, 0, 0, 0, 0, 0, 2, -3, 0, 5};
        const TCountSheet ranks = CountSheetOf(own, 8);
        QCOMPARE(ranks.Cards.join(u' '), QStringLiteral("A 2 3 4 5 6 7 8 9 10 J Q K"));
        QCOMPARE(ranks.Tags.join(u','), QStringLiteral("1,0,0,0,0,0,0,0,0,2,-3,0,5"));
        TSheetLayout layout;
        const QImage image = CountSheetImage(ranks, QSize(595, 842), &layout);
        QVERIFY(QRectF(0, 0, 595, 842).contains(layout.Tags));
        QVERIFY(Inked(image, layout.Tags));
    }

    // The PDF: a page per count exported, as the panel writes it and as the writer does.
    void SheetPdfPages()
    {
        TCountPanel panel(EvText);
        for (const char* name : {"dragon7-l2-true", "panda8-l4-true", "dragon7-l2-running"})
            QVERIFY(panel.AddPreset(QString::fromLatin1(name)));
        const QString two = FDir.filePath(QStringLiteral("two.pdf"));
        panel.Table()->selectionModel()->clearSelection();
        panel.Table()->selectRow(0);
        panel.Table()->selectionModel()->select(panel.Table()->model()->index(2, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
        QVERIFY2(panel.ExportSheets(two), qPrintable(panel.StatusText()));
        const QString one = FDir.filePath(QStringLiteral("one.pdf"));
        panel.Table()->selectionModel()->clearSelection();
        panel.Table()->setCurrentCell(
            1, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(panel.ExportSheets(one));
        const QString all = FDir.filePath(QStringLiteral("all.pdf"));
        panel.Table()->selectionModel()->clear();
        QVERIFY(panel.ExportSheets(all));
        for (const auto& [path, pages] :
             {std::pair{two, 2}, std::pair{one, 1}, std::pair{all, 3}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("%PDF-"));
            QVERIFY(bytes.trimmed().endsWith("%%EOF"));
            QCOMPARE(Pages(bytes), pages);
        }
        // No count: nothing to write.
        TCountPanel empty(EvText);
        empty.RemoveAllCounts();
        QVERIFY(!empty.ExportSheets(FDir.filePath(QStringLiteral("none.pdf"))));
        QVERIFY(!QFile::exists(FDir.filePath(QStringLiteral("none.pdf"))));
        // The dialog begins in the documents folder, named by the current count.
        panel.Table()->setCurrentCell(1, 0);
        QCOMPARE(panel.SuggestedSheetPath(),
                 QDir(DialogFolder()).filePath(QStringLiteral("panda8-l4-true.pdf")));
        // Nowhere to write: refused, and said.
        QVERIFY(!panel.ExportSheets(FDir.filePath(QStringLiteral("no/such/dir/x.pdf"))));
        QVERIFY(panel.StatusText().contains(QStringLiteral("no/such/dir")));
    }

    // The drawing the PDF page holds, on an image: all of it inside the page,
    // rows one under the other, each with its text inked.
    void SheetLayoutFitsItsPage()
    {
        for (const auto& [name, decks] :
             {std::pair{"dragon7-l2-true", 8}, std::pair{"dragon7-l2-true", 1},
              std::pair{"dragon7-l2-running", 8}}) {
            const TCountSheet sheet = CountSheetOf(*PresetCount(name, decks), decks);
            // A4 at 150 and at 72 dots per inch: the picture scales with the page.
            for (const QSize size : {QSize(1240, 1754), QSize(595, 842)}) {
                TSheetLayout layout;
                const QImage image = CountSheetImage(sheet, size, &layout);
                const QRectF page(QPointF(0, 0), QSizeF(size));
                QVERIFY(page.contains(layout.Title));
                QVERIFY(Inked(image, layout.Title));
                QCOMPARE(layout.Facts.size(), sheet.Facts.size());
                for (const QRectF& fact : layout.Facts) {
                    QVERIFY(page.contains(fact));
                    QVERIFY(Inked(image, fact));
                }
                QVERIFY(page.contains(layout.Tags));
                QCOMPARE(layout.Rows.size(), sheet.Rows.size() + 1);
                for (size_t k = 0; k < layout.Rows.size(); ++k) {
                    QVERIFY(page.contains(layout.Rows[k]));
                    // Each of the two cells holds its text, inside its ruling.
                    const QRectF row = layout.Rows[k];
                    const qreal half = row.width() / 2;
                    QVERIFY(Inked(
                        image, QRectF(row.left() + 3, row.top() + 3, half - 6, row.height() - 6)));
                    QVERIFY(Inked(image, QRectF(row.left() + half + 3, row.top() + 3, half - 6,
                                                row.height() - 6)));
                    if (k > 0)
                        QVERIFY(layout.Rows[k].top() >= layout.Rows[k - 1].bottom() - 0.01);
                }
                QVERIFY(layout.Bottom <= size.height());
                // Below the last row the page is blank.
                QVERIFY(!Inked(image, QRectF(0, layout.Bottom + 2, size.width(),
                                             size.height() - layout.Bottom - 2)));
            }
        }
    }

private:
    QTemporaryDir FDir;
};

QTEST_MAIN(TCountPanelTest)
#include "CountPanelTest.moc"
