// The score card, shoes of any starting counts, and past shoes with their
// roads and chart, through the program's own path: the New shoe dialog, the
// table that writes every step to the journal, the window and the Past
// shoes dialog. The journal's figures are held to numbers worked by hand and
// to the sum of each live shoe's own; a custom shoe comes back card for card
// after the program closes; a reopened shoe draws the roads and the chart the
// live table drew.
#include "FrmTable.h"
#include "JournalFiles.h"
#include "SharedTables.h"

#include "EdgeChart.h"
#include "Journal.h"
#include "NewShoeDialog.h"
#include "PastShoesDialog.h"
#include "RoadText.h"
#include "RoadsPanel.h"
#include "ShoeExport.h"
#include "ShoePanel.h"
#include "ShoeStats.h"
#include "StatsPanel.h"
#include "TableLanguage.h"
#include "TableSession.h"

#include <QCheckBox>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXYSeries>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Coups worked by hand, by their cards in dealing order (P1 B1 P2 B2 ...).
// Tie of natural 8s (9 9 | 4 4), both pairs.
const char* const kTiePairs = "9 4 9 4";
// Player 7 over 6 (4 3 | 3 3), a Banker pair.
const char* const kPlayer7 = "4 3 3 3";
// Banker draws a 4 to 9 over Player 6 (3 3 | 2 3 4), a Player pair.
const char* const kBanker9 = "3 2 3 3 4";
// Banker natural 9 over Player 2 (A A | 9 K), a Player pair.
const char* const kBankerNatural = "A 9 A K";
// Player natural 9 over Banker 2 (4 5 | K 2).
const char* const kPlayerNatural = "4 K 5 2";

// The README's query for the shoes of custom counts, word for word.
const char* const kCustomShoes =
    "SELECT id, decks, counts, cut_card FROM shoe WHERE decks = 0 ORDER BY id;";

// The short shoe the custom tests deal: two of kPlayerNatural and a kTiePairs,
// every card of it, and nothing left.
TShoeSetup ShortShoe()
{
    TShoeSetup setup{0, {}, kNoCutCard};
    setup.Counts[4] = 4;
    setup.Counts[kKing] = 2;
    setup.Counts[5] = 2;
    setup.Counts[2] = 2;
    setup.Counts[9] = 2;
    return setup;
}

// Every road's marks, and the ask-road, as text to compare.
QStringList RoadsText(const TRoads& roads)
{
    QStringList text;
    for (int id = 0; id < 5; ++id)
        for (const TRoadMark& mark : roads.Road(static_cast<TRoadId>(id)).Marks)
            text << QStringLiteral("%1: %2,%3 %4 ties %5%6%7")
                        .arg(id)
                        .arg(mark.Col)
                        .arg(mark.Row)
                        .arg(static_cast<int>(mark.Kind))
                        .arg(mark.Ties)
                        .arg(mark.BankerPair ? QStringLiteral(" bp") : QString())
                        .arg(mark.PlayerPair ? QStringLiteral(" pp") : QString());
    text << QString::fromStdString(AskRoadText(roads.Ask()));
    return text;
}

// Every line the chart draws, by what it is, with its points.
QStringList ChartText(const TEdgeChart& chart)
{
    QStringList text;
    for (const TChartLine& drawn : chart.BetChart()->Lines()) {
        QString line = drawn.Id + u':';
        for (const QPointF& point : drawn.Points)
            line += QStringLiteral(" %1,%2").arg(point.x()).arg(point.y(), 0, 'g', 12);
        text << line;
    }
    return text;
}

} // namespace

class TStatsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-stats-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        InstallLanguage(QStringLiteral("en"));
    }

    void init()
    {
        ++FRun;
        Open();
    }

    void cleanup() { Close(); }

    // Counts the shoe's own check refuses are refused in the dialog with its
    // reason, Start stays disabled, and the table refuses them the same way.
    void BadCustomCountsRefusedWithTheReason()
    {
        struct TCase
        {
            const char* What;
            std::map<int32_t, int32_t> Counts;
            int32_t Cut; // kNoCutCard for none
            const char* Reason; // empty when the shoe starts
        };
        std::map<int32_t, int32_t> every33;
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            every33[rank] = 33;
        const TCase cases[] = {
            {"five cards", {{1, 5}}, kNoCutCard, "a shoe holds at least 6 cards"},
            {"no card", {}, kNoCutCard, "a shoe holds at least 6 cards"},
            {"six cards", {{1, 3}, {kKing, 3}}, kNoCutCard, ""},
            {"429 cards", every33, kNoCutCard, "a shoe holds at most 416 cards"},
            {"twenty cards, cut 15 from the end",
             {{1, 20}},
             15,
             "the cut card must lie from 1 to 14 cards from the end, or be left out"},
            {"twenty cards, cut 14 from the end", {{1, 20}}, 14, ""},
            {"a short shoe", {{4, 4}, {kKing, 2}, {5, 2}, {2, 2}, {9, 2}}, kNoCutCard, ""},
        };
        for (const TCase& c : cases) {
            TNewShoeDialog dialog;
            dialog.CustomBox()->setChecked(true);
            QVERIFY(!dialog.DecksBox()->isEnabled());
            for (int32_t rank = 1; rank <= kRanks; ++rank)
                dialog.CountBox(rank)->setValue(c.Counts.contains(rank) ? c.Counts.at(rank) : 0);
            dialog.NoCutBox()->setChecked(c.Cut == kNoCutCard);
            if (c.Cut != kNoCutCard)
                dialog.CutBox()->setValue(c.Cut);
            const QString reason = QString::fromLatin1(c.Reason);
            QVERIFY2(dialog.Refusal() == reason, c.What);
            QVERIFY2(dialog.StartButton()->isEnabled() == reason.isEmpty(), c.What);
            auto* shown = dialog.findChild<QLabel*>(QStringLiteral("SetupRefusal"));
            QVERIFY(shown);
            QVERIFY2(shown->isHidden() == reason.isEmpty(), c.What);
            if (!reason.isEmpty())
                QVERIFY2(shown->text().endsWith(reason), qPrintable(shown->text()));
            // The set-up as entered, counts and all; a short shoe is decks 0.
            const TShoeSetup setup = dialog.Setup();
            QCOMPARE(setup.Decks, 0);
            for (int32_t rank = 1; rank <= kRanks; ++rank)
                QCOMPARE(setup.Counts[rank], c.Counts.contains(rank) ? c.Counts.at(rank) : 0);
            QCOMPARE(setup.CutCard, c.Cut);
            dialog.accept();
            QVERIFY2((dialog.result() == QDialog::Accepted) == reason.isEmpty(), c.What);

            // The table judges by the same check, so it refuses what the dialog does.
            QSignalSpy refused(FSession.get(), &TTableSession::Refused);
            const int64_t before = FSession->ShoeId();
            const bool started = FSession->NewShoe(setup, QStringLiteral("standard"));
            QVERIFY2(started == reason.isEmpty(), c.What);
            if (!started) {
                QCOMPARE(refused.count(), 1);
                QCOMPARE(refused.at(0).at(0).toString(), reason);
                QCOMPARE(FSession->ShoeId(), before);
            }
        }
    }

    // Whole decks still start as whole decks, and the counts follow the decks
    // until the user takes them over.
    void DecksFillTheCounts()
    {
        TNewShoeDialog dialog;
        dialog.CustomBox()->setChecked(false);
        dialog.DecksBox()->setValue(2);
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            QCOMPARE(dialog.CountBox(rank)->value(), 8);
        QVERIFY(!dialog.CountBox(1)->isEnabled() || !dialog.CountBox(1)->parentWidget()->isEnabled());
        const TShoeSetup setup = dialog.Setup();
        QCOMPARE(setup.Decks, 2);
        QVERIFY(setup.Counts == TRankCounts::Decks(2));
        // Taken over: one card fewer of K, a shoe joined after a K was seen.
        dialog.CustomBox()->setChecked(true);
        dialog.CountBox(kKing)->setValue(7);
        QCOMPARE(dialog.Setup().Decks, 0);
        QCOMPARE(dialog.Setup().Counts[kKing], 7);
        QCOMPARE(dialog.Setup().Counts[kQueen], 8);
        QVERIFY(dialog.Refusal().isEmpty());
        dialog.accept();
        // Remembered for the next shoe, counts and all.
        TNewShoeDialog again;
        QVERIFY(again.CustomBox()->isChecked());
        QCOMPARE(again.Setup().Counts[kKing], 7);
        QCOMPARE(again.Setup().Counts[kAce], 8);
        again.CustomBox()->setChecked(false);
        again.accept();
    }

    // A custom shoe chosen in the dialog is dealt, journalled, closed with the
    // program, resumed and dealt on, and replayed card for card.
    void CustomShoeResumesAndReplays()
    {
        TNewShoeDialog dialog;
        dialog.CustomBox()->setChecked(true);
        const TShoeSetup wanted = ShortShoe();
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            dialog.CountBox(rank)->setValue(wanted.Counts[rank]);
        dialog.NoCutBox()->setChecked(true);
        QVERIFY(dialog.Refusal().isEmpty());
        QVERIFY(FSession->NewShoe(dialog.Setup(), dialog.RulesText()));
        const int64_t id = FSession->ShoeId();
        Deal(kPlayerNatural);
        QVERIFY(FSession->Burn(4)); // a 4 shown, and one card face down after it
        QVERIFY(FSession->SetFaceDown(1));
        Deal("K 5");
        QCOMPARE(FSession->Shoe().CardsLeft(), 12 - 7);
        const std::vector<TDealtCard> steps(FSession->Shoe().Steps().begin(),
                                            FSession->Shoe().Steps().end());
        const TRankCounts left = FSession->Shoe().Left();
        const std::string csv = ExportCsv(FSession->Shoe());

        Close();
        // The shoe row holds the counts as they were entered: A 2 3 ... K.
        QCOMPARE(Select(Path(), QStringLiteral("SELECT decks, counts, cut_card, ended IS NULL "
                                               "FROM shoe WHERE id = %1")
                                    .arg(id)),
                 QStringList{QStringLiteral("0|0 2 0 4 2 0 0 0 2 0 0 0 2|0|1")});
        Open();
        QCOMPARE(FSession->ShoeId(), id);
        QVERIFY(FSession->Halted().isEmpty());
        const TShoe& resumed = FSession->Shoe();
        QCOMPARE(resumed.Setup().Decks, 0);
        QVERIFY(resumed.Setup().Counts == wanted.Counts);
        QCOMPARE(resumed.Setup().CutCard, kNoCutCard);
        QVERIFY(std::equal(resumed.Steps().begin(), resumed.Steps().end(), steps.begin(),
                           steps.end()));
        QVERIFY(resumed.Left() == left);
        QCOMPARE(ExportCsv(resumed), csv);
        // A shoe without a cut card says so, not that one is coming.
        auto* cut = FWindow->ShoePanel()->CutLabel();
        QCOMPARE(cut->text(), QStringLiteral("No cut card: the shoe is dealt to its end"));

        // Dealt on to its end: K 2 | 5 9 draws a 4 to Player 6, Banker a 9 to 3;
        // the one card left is the face-down one, and the shoe is over.
        Deal("2");
        QVERIFY(!FSession->Shoe().Ended());
        QVERIFY(FSession->Shoe().CurrentCoup());
        Deal("9 4 9");
        QVERIFY(FSession->Shoe().Ended());
        QCOMPARE(QString::fromStdString(CoupRows(FSession->Shoe()).back().Winner),
                 QStringLiteral("player"));
        const std::string whole = ExportCsv(FSession->Shoe());
        const std::vector<TDealtCard> all(FSession->Shoe().Steps().begin(),
                                          FSession->Shoe().Steps().end());
        Close();
        Open();
        const std::optional<TJournalShoe> row = FJournal->Shoe(id);
        QVERIFY(row.has_value());
        TReplayRefusal why;
        const std::optional<TShoe> replayed = LoadShoe(*FJournal, *row, Compiled(), &why);
        QVERIFY2(replayed.has_value(), qPrintable(ReplayMessage(why)));
        QVERIFY(std::equal(replayed->Steps().begin(), replayed->Steps().end(), all.begin(),
                           all.end()));
        QCOMPARE(ExportCsv(*replayed), whole);
    }

    // Three shoes of coups worked by hand; the journal's figures are those
    // numbers, the sum of the three live shoes' own, and what the tab shows.
    // Each shoe reopened from Past shoes draws the roads and chart it drew live.
    void JournalFiguresAndPastShoes()
    {
        // The shoe the program began with, no coup dealt.
        std::vector<TShoeStats> live{ShoeStats(FSession->Shoe())};
        std::map<int64_t, QStringList> roads;
        std::map<int64_t, QStringList> charts;
        const auto keep = [&] {
            roads[FSession->ShoeId()] = RoadsText(FWindow->RoadsPanel()->Roads());
            charts[FSession->ShoeId()] = ChartText(*FWindow->EdgeChart());
            live.back() = ShoeStats(FSession->Shoe());
        };
        keep();

        // Shoe 1, eight decks: P B B B T P.
        QVERIFY(FSession->NewShoe(TShoeSetup{}, QStringLiteral("standard")));
        for (const char* coup :
             {kPlayer7, kBanker9, kBankerNatural, kBankerNatural, kTiePairs, kPlayerNatural})
            Deal(coup);
        live.emplace_back();
        keep();
        // Shoe 2, the short shoe, dealt to its end: P P T.
        QVERIFY(FSession->NewShoe(ShortShoe(), QStringLiteral("standard")));
        for (const char* coup : {kPlayerNatural, kPlayerNatural, kTiePairs})
            Deal(coup);
        QVERIFY(FSession->Shoe().Ended());
        live.emplace_back();
        keep();
        // Shoe 3, left open: P P B, whose Player streak does not run on from shoe 2's.
        QVERIFY(FSession->NewShoe(TShoeSetup::FromDecks(6), QStringLiteral("ez")));
        for (const char* coup : {kPlayer7, kPlayer7, kBankerNatural})
            Deal(coup);
        live.emplace_back();
        keep();

        // By hand: coups 6 + 3 + 3; Banker 3 + 0 + 1; Player 2 + 2 + 2; ties
        // 1 + 1 + 0; Player naturals 2 + 3 + 0; Banker naturals 3 + 1 + 1;
        // Player pairs 4 + 1 + 1; Banker pairs 2 + 1 + 2; longest Banker
        // streak 3 (shoe 1), longest Player streak 2 (shoes 2 and 3).
        const TShoeStats byHand{12, 4, 6, 2, 5, 5, 6, 5, 3, 2};
        TShoeStats sum;
        for (const TShoeStats& shoe : live)
            sum.Add(shoe);
        QCOMPARE(sum, byHand);
        const std::optional<TShoeStats> journal = FJournal->Stats();
        QVERIFY(journal.has_value());
        QCOMPARE(*journal, byHand);
        // Every shoe but one, as the tab reads the journal before it adds the
        // shoe on the table: the other shoes' figures, streaks and all. Without
        // shoe 2, the Banker streak of three is gone.
        for (size_t out = 0; out < live.size(); ++out) {
            TShoeStats others;
            for (size_t i = 0; i < live.size(); ++i)
                if (i != out)
                    others.Add(live[i]);
            const std::optional<TShoeStats> read = FJournal->Stats(static_cast<int64_t>(out) + 1);
            QVERIFY(read.has_value());
            QCOMPARE(*read, others);
        }
        QCOMPARE(FJournal->Stats(2)->LongestBanker, 1);

        // The tab shows this shoe's and the journal's.
        auto* panel = FWindow->findChild<TStatsPanel*>();
        QVERIFY(panel);
        QCOMPARE(FWindow->Panels()->tabText(FWindow->Panels()->indexOf(panel)),
                 QStringLiteral("Statistics"));
        for (int32_t i = 0; i < kStatsLines; ++i) {
            const auto line = static_cast<TStatsLine>(i);
            QCOMPARE(panel->FigureText(line, false),
                     QString::number(StatsFigure(live.back(), line)));
            QCOMPARE(panel->FigureText(line, true), QString::number(StatsFigure(byHand, line)));
        }
        QVERIFY(panel->NoteLabel()->text().contains(QStringLiteral("tie does not break")));
        QVERIFY(!panel->NameLabel(TStatsLine::LongestBanker)->toolTip().isEmpty());
        // An undo takes the coup out of both columns at once.
        QVERIFY(FSession->Undo());
        QCOMPARE(panel->FigureText(TStatsLine::BankerWins, false), QStringLiteral("0"));
        QCOMPARE(panel->FigureText(TStatsLine::BankerWins, true), QStringLiteral("3"));
        QCOMPARE(panel->FigureText(TStatsLine::LongestBanker, true), QStringLiteral("3"));
        QVERIFY(FSession->Redo());
        QCOMPARE(panel->FigureText(TStatsLine::BankerWins, true), QStringLiteral("4"));

        // The queries the README gives an analyst are the ones the program runs.
        QFile readme(QStringLiteral(KORVALO_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        for (const char* sql : {kJournalCountsQuery, kJournalStreaksQuery, kCustomShoes})
            QVERIFY2(text.contains(QStringLiteral("```sql\n%1\n```").arg(QLatin1String(sql))),
                     sql);
        QCOMPARE(Select(Path(), QLatin1String(kJournalCountsQuery)),
                 QStringList{QStringLiteral("12|4|6|2|5|5|6|5")});
        QCOMPARE(Select(Path(), QLatin1String(kJournalStreaksQuery)),
                 QStringList({QStringLiteral("banker|3"), QStringLiteral("player|2")}));
        // Shoe 3 of the journal (after the one the program began with) is the short one.
        QCOMPARE(Select(Path(), QLatin1String(kCustomShoes)),
                 QStringList{QStringLiteral("3|0|0 2 0 4 2 0 0 0 2 0 0 0 2|0")});

        // Each shoe reopened: its roads and its chart as the live table drew them.
        // Shoe 2's six coups drew six beads and five Big Road entries, and a line per bet.
        QCOMPARE(FJournal->Shoe(2)->Coups, 6);
        QVERIFY(roads.at(2).filter(QRegularExpression(QStringLiteral("^0: "))).size() == 6);
        QVERIFY(roads.at(2).filter(QRegularExpression(QStringLiteral("^1: "))).size() == 5);
        // The zero line first, then each bet's seven points: six coups and the next.
        QVERIFY(charts.at(2).size() >= 6);
        QVERIFY2(charts.at(2).at(1).count(u',') == 7, qPrintable(charts.at(2).at(1)));
        TPastShoesDialog past(*FJournal, Compiled());
        QCOMPARE(past.ShoeTable()->rowCount(), 4);
        QCOMPARE(past.Views()->count(), 3);
        for (int r = 0; r < past.ShoeTable()->rowCount(); ++r) {
            past.ShoeTable()->selectRow(r);
            const int64_t id = past.ShoeTable()->item(r, 0)->text().toLongLong();
            QVERIFY(past.PickedShoe().has_value());
            QCOMPARE(RoadsText(past.RoadsPanel()->Roads()), roads.at(id));
            QCOMPARE(ChartText(*past.EdgeChart()), charts.at(id));
            // A point per coup and one for the next coup, except after the short
            // shoe's last: shoe 1 none dealt, shoe 2 six, shoe 3 three and over, shoe 4 three.
            const std::map<int64_t, int> points = {{1, 1}, {2, 7}, {3, 3}, {4, 4}};
            QCOMPARE(past.EdgeChart()->Coups(), points.at(id));
        }
        // Read-only: the journal is as it was.
        QCOMPARE(*FJournal->Stats(), byHand);
    }

private:
    QString Path() const
    {
        return FDir.filePath(QStringLiteral("stats-%1.sqlite").arg(FRun));
    }

    void Open()
    {
        FJournal = std::make_unique<TJournal>(Path());
        QVERIFY(FJournal->Open().Usable());
        FSession = std::make_unique<TTableSession>(Compiled(), FJournal.get());
        FSession->Resume();
        FWindow = std::make_unique<TFormTable>(*FSession);
    }

    void Close()
    {
        FWindow.reset();
        FSession.reset();
        FJournal.reset();
    }

    void Deal(const char* cards)
    {
        const QStringList names = QString::fromLatin1(cards).split(u' ', Qt::SkipEmptyParts);
        for (const QString& name : names)
            QVERIFY2(FSession->Deal(RankOfName(name.toStdString())), qPrintable(name));
    }

    QTemporaryDir FDir;
    int FRun = 0;
    std::unique_ptr<TJournal> FJournal;
    std::unique_ptr<TTableSession> FSession;
    std::unique_ptr<TFormTable> FWindow;
};

QTEST_MAIN(TStatsTest)
#include "StatsTest.moc"
