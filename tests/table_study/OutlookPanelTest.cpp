// The outlook panel: the figures it shows are study/'s outlook of the same
// shoe and seed run directly; a newer shoe supersedes the run in progress
// without waiting for it, and only the newest shoe's figures are ever shown;
// a shoe that cannot be dealt on says why.
#include "OutlookPanel.h"

#include "Outlook.h"
#include "ShoeStudy.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

const TCompiledTally& Compiled()
{
    static const TCompiledTally compiled(BuiltPatterns());
    return compiled;
}

// The first `cards` cards of study shoe `shoe` (seed 5) of `decks` decks, as
// the table would have seen them: the burn's turned-up card, its face-down
// cards left out, then every card of the coups. cards 0 is the shoe before the burn.
TLiveShoe DealtTo(int32_t decks, uint64_t shoe, int32_t cards)
{
    std::vector<int32_t> ranks = OrderedDecks(decks);
    ShuffleShoe(5, shoe, ranks);
    TLiveShoe live;
    live.Start = TRankCounts::Decks(decks);
    live.Cut = 14;
    if (cards == 0)
        return live;
    live.BurnSeen = 1;
    live.FaceDown = BurnLength(ranks[0]) - 1;
    live.Seen.push_back(ranks[0]);
    for (int32_t k = BurnLength(ranks[0]); k < cards; ++k)
        live.Seen.push_back(ranks[static_cast<size_t>(k)]);
    return live;
}

TOutlook Direct(const TLiveShoe& shoe, const TRuleSet& rules, uint64_t seed, uint64_t completions,
                int32_t jobs)
{
    TRunControl control;
    control.Jobs = jobs;
    return RunOutlook({shoe, rules, 0, seed, completions}, Compiled(), control);
}

void Give(TOutlookPanel& panel, const TLiveShoe& shoe, const TRuleSet& rules)
{
    panel.SetShoe(shoe.Start, shoe.Seen, shoe.FaceDown, shoe.Cut, rules, shoe.BurnSeen);
}

bool Close(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
}

} // namespace

class TOutlookPanelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TOutlookPanel> FPanel;

    // Waits for the figures of the panel's newest request.
    bool WaitShown(int milliseconds = 120000)
    {
        return QTest::qWaitFor([this] { return FPanel->ShownGeneration() == FPanel->Generation(); },
                               milliseconds);
    }

    // Every figure the panel holds, and the text of its table, against the outlook run directly.
    void CompareShown(const TOutlook& expected, bool exact)
    {
        const TOutlook* shown = FPanel->Shown();
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->Completions, expected.Completions);
        QCOMPARE(shown->Bets.size(), expected.Bets.size());
        QVERIFY(Close(shown->CoupsLeft, expected.CoupsLeft));
        const QAbstractItemModel* table = FPanel->Table()->model();
        QCOMPARE(table->rowCount(), static_cast<int>(expected.Bets.size()));
        for (size_t b = 0; b < expected.Bets.size(); ++b) {
            const TOutlookBet& e = expected.Bets[b];
            const TOutlookBet& s = shown->Bets[b];
            QCOMPARE(s.Id, e.Id);
            // A count over the completions: the same whatever the threads.
            QCOMPARE(s.TurnsPositive, e.TurnsPositive);
            QCOMPARE(s.TurnsPositiveSe, e.TurnsPositiveSe);
            if (exact) {
                QCOMPARE(s.ExpectedUnits, e.ExpectedUnits);
                QCOMPARE(s.ExpectedUnitsSe, e.ExpectedUnitsSe);
            } else {
                QVERIFY2(Close(s.ExpectedUnits, e.ExpectedUnits), e.Id.c_str());
                QVERIFY2(Close(s.ExpectedUnitsSe, e.ExpectedUnitsSe), e.Id.c_str());
            }
            const int row = static_cast<int>(b);
            QCOMPARE(table->index(row, 0).data().toString(), QString::fromStdString(e.Name));
            QCOMPARE(table->index(row, 1).data().toString(),
                     QStringLiteral("%1 % ± %2")
                         .arg(100 * e.TurnsPositive, 0, 'f', 1)
                         .arg(100 * e.TurnsPositiveSe, 0, 'f', 1));
            QCOMPARE(table->index(row, 2).data().toString(),
                     QStringLiteral("%1 ± %2")
                         .arg(e.ExpectedUnits, 0, 'f', 4)
                         .arg(e.ExpectedUnitsSe, 0, 'f', 4));
        }
    }

private slots:
    void init() { FPanel = std::make_unique<TOutlookPanel>(Compiled()); }
    void cleanup() { FPanel.reset(); }

    void FiguresOfTheLibrary_data()
    {
        QTest::addColumn<int>("decks");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("jobs");
        QTest::newRow("before the burn, one thread") << 8 << 0 << "all" << quint64(3) << 1;
        QTest::newRow("after the burn, one thread") << 8 << 12 << "all" << quint64(3) << 1;
        QTest::newRow("mid-shoe, standard") << 8 << 200 << "standard" << quint64(9) << 1;
        QTest::newRow("near the cut, one deck") << 1 << 30 << "all" << quint64(2) << 1;
        QTest::newRow("mid-shoe, three threads") << 6 << 150 << "all" << quint64(4) << 3;
        QTest::newRow("every core but one") << 8 << 300 << "dragon_bonus" << quint64(1) << 0;
    }
    void FiguresOfTheLibrary()
    {
        QFETCH(int, decks);
        QFETCH(int, cards);
        QFETCH(QString, rules);
        QFETCH(quint64, seed);
        QFETCH(int, jobs);
        const TRuleSet ruleSet = *PresetRuleSet(rules.toStdString());
        const TLiveShoe shoe = DealtTo(decks, 1, cards);
        QVERIFY(shoe.Check().empty());
        FPanel->SetJobs(jobs);
        FPanel->SetCompletions(300);
        FPanel->SetSeed(seed);
        QSignalSpy shown(FPanel.get(), &TOutlookPanel::OutlookShown);
        Give(*FPanel, shoe, ruleSet);
        QVERIFY(WaitShown());
        QCOMPARE(shown.count(), 1);
        CompareShown(Direct(shoe, ruleSet, seed, 300, jobs == 0 ? 2 : jobs), jobs == 1);
        QVERIFY(FPanel->StatusLabel()->text().contains(QStringLiteral("seed %1").arg(seed)));
        QCOMPARE(FPanel->ProgressBar()->value(), FPanel->ProgressBar()->maximum());
    }

    // The panel compiles a rule set's bets once and keeps them for every card
    // after; another rule set, or the same bets at other pays, is compiled
    // afresh. A Tie paying 10 to one turns positive where one paying 8 does not.
    void EachRuleSetGivenIsTheOneRun()
    {
        const TLiveShoe shoe = DealtTo(8, 5, 120);
        const TRuleSet standard = *PresetRuleSet("standard");
        const TRuleSet all = *PresetRuleSet("all");
        TRuleSet richTie = standard;
        for (TBet& bet : richTie.Bets)
            if (bet.Def->Id == "tie")
                for (size_t line = 0; line < bet.Def->Lines.size(); ++line)
                    if (bet.Def->Lines[line].Name == "win")
                        bet.Pays[line] = 10;
        FPanel->SetJobs(1);
        FPanel->SetCompletions(100);
        std::vector<double> tieTurns;
        for (const TRuleSet* rules :
             std::initializer_list<const TRuleSet*>{&standard, &all, &richTie, &standard}) {
            Give(*FPanel, shoe, *rules);
            QVERIFY(WaitShown());
            CompareShown(Direct(shoe, *rules, 0, 100, 1), true);
            if (rules != &all)
                tieTurns.push_back(FPanel->Shown()->Bets[2].TurnsPositive);
        }
        QCOMPARE(tieTurns[0], tieTurns[2]);
        QVERIFY(tieTurns[1] > tieTurns[0]);
    }

    // The seed decides the figures: a new seed reruns the same shoe to that
    // seed's figures, and the old seed brings the old figures back.
    void SeedReproduces()
    {
        const TRuleSet rules = *PresetRuleSet("all");
        const TLiveShoe shoe = DealtTo(8, 2, 100);
        FPanel->SetJobs(2);
        FPanel->SetCompletions(200);
        Give(*FPanel, shoe, rules);
        QVERIFY(WaitShown());
        const TOutlook first = *FPanel->Shown();

        FPanel->SeedEdit()->setText(QStringLiteral("12345"));
        emit FPanel->SeedEdit()->editingFinished();
        QCOMPARE(FPanel->Seed(), uint64_t(12345));
        QVERIFY(WaitShown());
        CompareShown(Direct(shoe, rules, 12345, 200, 1), false);
        bool differs = false;
        for (size_t b = 0; b < first.Bets.size(); ++b)
            differs =
                differs || first.Bets[b].ExpectedUnits != FPanel->Shown()->Bets[b].ExpectedUnits;
        QVERIFY(differs);

        FPanel->SetSeed(0);
        QVERIFY(WaitShown());
        CompareShown(first, false);
    }

    // A run far too long to finish in the test is under way when the next
    // shoe comes; SetShoe does not wait for it, the old run stops, and only the
    // newest shoe's figures are shown.
    void NewerShoeSupersedes()
    {
        const TRuleSet rules = *PresetRuleSet("all");
        FPanel->SetJobs(2);
        FPanel->SetCompletions(10'000'000);
        Give(*FPanel, DealtTo(8, 3, 12), rules);
        QVERIFY(QTest::qWaitFor([this] { return FPanel->CompletionsDone() > 0; }, 30000));
        QVERIFY(FPanel->Running());

        QSignalSpy shown(FPanel.get(), &TOutlookPanel::OutlookShown);
        // A card at a time, as the table types them, the long run still going.
        const TLiveShoe last = DealtTo(8, 3, 60);
        std::vector<double> took;
        for (int32_t cards = 13; cards <= 60; ++cards) {
            const TLiveShoe shoe = DealtTo(8, 3, cards);
            const auto before = std::chrono::steady_clock::now();
            Give(*FPanel, shoe, rules);
            took.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                    .count());
            if (cards == 13)
                FPanel->SetCompletions(400);
        }
        std::sort(took.begin(), took.end());
        const double slowest = took.back();
        qInfo("SetShoe while a run was going: median %.4f ms, slowest %.4f ms of %zu",
              took[took.size() / 2], slowest, took.size());
        // Waiting for the ten million completions would take many minutes.
        QVERIFY2(slowest < 250, "SetShoe waited for the run in progress");
        QVERIFY(WaitShown(60000));
        QTest::qWait(300); // room for a superseded run's figures, had they come
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).value<quint64>(), FPanel->Generation());
        CompareShown(Direct(last, rules, 0, 400, 2), false);
    }

    // The same shoe handed again keeps its figures; a card more, another
    // cut card or another pay of a bet is a new shoe.
    void SameShoeAgain()
    {
        const TRuleSet rules = *PresetRuleSet("standard");
        FPanel->SetCompletions(100);
        const TLiveShoe shoe = DealtTo(8, 6, 40);
        Give(*FPanel, shoe, rules);
        QVERIFY(WaitShown());
        const uint64_t generation = FPanel->Generation();
        Give(*FPanel, shoe, rules);
        QCOMPARE(FPanel->Generation(), generation);
        QCOMPARE(FPanel->ShownGeneration(), generation);

        TRuleSet tie9 = rules;
        for (TBet& bet : tie9.Bets)
            if (bet.Def->Id == "tie")
                bet.Pays[0] = 9;
        TLiveShoe otherCut = shoe;
        otherCut.Cut = 20;
        const std::vector<std::pair<TLiveShoe, TRuleSet>> changes = {
            {DealtTo(8, 6, 41), rules}, {otherCut, rules}, {shoe, tie9}};
        for (const auto& [changed, changedRules] : changes) {
            const uint64_t before = FPanel->Generation();
            Give(*FPanel, changed, changedRules);
            QCOMPARE(FPanel->Generation(), before + 1);
        }
        QVERIFY(WaitShown());
        CompareShown(Direct(shoe, tie9, 0, 100, 2), false);
    }

    // Destroying the panel in the middle of a long run stops it.
    void DestroyedMidRun()
    {
        FPanel->SetCompletions(10'000'000);
        Give(*FPanel, DealtTo(8, 4, 12), *PresetRuleSet("all"));
        QVERIFY(QTest::qWaitFor([this] { return FPanel->CompletionsDone() > 0; }, 30000));
        const auto before = std::chrono::steady_clock::now();
        FPanel.reset();
        QVERIFY(std::chrono::steady_clock::now() - before < std::chrono::seconds(10));
    }

    void ShoeThatCannotBe_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("more aces than the shoe holds") << 0;
        QTest::newRow("cut card inside the burn") << 1;
    }
    void ShoeThatCannotBe()
    {
        QFETCH(int, what);
        const TRuleSet rules = *PresetRuleSet("standard");
        FPanel->SetCompletions(100);
        Give(*FPanel, DealtTo(1, 5, 20), rules);
        QVERIFY(WaitShown());
        const uint64_t shownBefore = FPanel->ShownGeneration();
        TLiveShoe bad = DealtTo(1, 5, 20);
        if (what == 0)
            bad.Seen.insert(bad.Seen.end(), 5, kAce);
        else
            bad.Cut = 52 - 1;
        QVERIFY(!bad.Check().empty());
        Give(*FPanel, bad, rules);
        QVERIFY(!FPanel->Running());
        QVERIFY(FPanel->StatusLabel()->text().contains(QString::fromStdString(bad.Check())));
        QTest::qWait(200);
        QCOMPARE(FPanel->ShownGeneration(), shownBefore);
    }

    void ControlsNamed()
    {
        for (QWidget* w : std::initializer_list<QWidget*>{FPanel->Table(), FPanel->ProgressBar(),
                                                          FPanel->StatusLabel(), FPanel->SeedEdit(),
                                                          FPanel->CompletionsBox()})
            QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
    }
};

QTEST_MAIN(TOutlookPanelTest)
#include "OutlookPanelTest.moc"
