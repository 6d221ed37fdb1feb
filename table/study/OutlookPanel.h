// table/study/OutlookPanel.h — what perfect play may still win in the shoe on the table.
//
// The owner hands the panel the shoe after every card: its starting counts,
// the ranks seen face up in order, the face-down burn and the cut card, and
// the rule set. The panel posts each request for study/'s outlook to its
// latest-job runner (table/runner/), which works it out on every core but one,
// so the caller never waits: a newer shoe bumps the generation and stops the
// run in progress at its next completion. Progress and the figures come back
// to the GUI thread, only ever those of the newest request. The panel computes
// nothing itself: its table model (OutlookModel.h) shows, per bet, the chance
// of a coup above the threshold before the shoe ends and the units perfect play
// still expects to win, each with its standard error, and the status line the
// seed they follow from.
#pragma once

#include "Bets.h"
#include "CompiledBets.h"
#include "LatestJobRunner.h"
#include "Outlook.h"
#include "Ranks.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QTableView;
class TCompiledTally;
class TOutlookModel;

class TOutlookPanel : public QWidget
{
    Q_OBJECT

public:
    // tally outlives the panel; the table's window holds one for the program.
    explicit TOutlookPanel(const TCompiledTally& tally, QWidget* parent = nullptr);
    // Stops the run in progress and waits for its threads.
    ~TOutlookPanel() override;

    // The shoe on the table, after every card: start as shuffled, seen the
    // ranks turned up in dealing order (the burn's turned-up card first, then
    // the coups' cards; empty before the burn), burnSeen of them before the
    // first coup, faceDown cards burned face down, cut cards behind the cut
    // card. Returns at once; the figures follow. The same shoe again changes
    // nothing; a shoe the outlook cannot deal on shows why instead.
    // seenSuits: the suits of the cards seen, for a shoe that tracks them; else empty.
    void SetShoe(const TRankCounts& start, std::span<const int32_t> seen, int32_t faceDown,
                 int32_t cut, const TRuleSet& rules, int32_t burnSeen = 1,
                 std::span<const int32_t> seenSuits = {});

    // Each restarts the outlook of the current shoe.
    void SetSeed(uint64_t seed);
    void SetCompletions(uint64_t completions);
    // EV per unit staked a bet must beat (0.01 for 1 %).
    void SetThreshold(double threshold);
    // Threads; 0 for every core but one.
    void SetJobs(int32_t jobs);

    [[nodiscard]] uint64_t Seed() const { return FSeed; }
    [[nodiscard]] uint64_t Completions() const { return FCompletions; }
    // Bumped by every request; the figures shown carry the one they answer.
    [[nodiscard]] uint64_t Generation() const { return FRunner.Generation(); }
    [[nodiscard]] uint64_t ShownGeneration() const { return FShownGeneration; }
    // Whether the newest request is still being worked out.
    [[nodiscard]] bool Running() const { return FShownGeneration != Generation() && FValid; }
    // Completions of the newest request finished so far, as last reported.
    [[nodiscard]] quint64 CompletionsDone() const { return FDone; }
    // The figures shown (study/Outlook.h); nullptr before the first run that finished.
    [[nodiscard]] const TOutlook* Shown() const { return FShown.get(); }

    [[nodiscard]] QTableView* Table() const { return FTable; }
    [[nodiscard]] TOutlookModel* Model() const { return FModel; }
    [[nodiscard]] QProgressBar* ProgressBar() const { return FProgress; }
    [[nodiscard]] QLabel* StatusLabel() const { return FStatus; }
    [[nodiscard]] QLineEdit* SeedEdit() const { return FSeedEdit; }
    [[nodiscard]] QSpinBox* CompletionsBox() const { return FCompletionsBox; }

signals:
    // The figures of request `generation` are shown (the newest, by then).
    void OutlookShown(quint64 generation);

protected:
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] bool SameShoe(const TRankCounts& start, std::span<const int32_t> seen,
                                int32_t faceDown, int32_t cut, const TRuleSet& rules,
                                int32_t burnSeen, std::span<const int32_t> seenSuits) const;
    [[nodiscard]] static bool SameRules(const TRuleSet& a, const TRuleSet& b);
    void Restart();
    void ShowProgress(quint64 done, quint64 total);
    void ShowOutlook(quint64 generation, TOutlook&& outlook);
    void RetranslateUi();
    void UpdateStatus();

    const TCompiledTally& FTally;
    // The current shoe, as the owner last gave it.
    TRankCounts FStart{};
    std::vector<int32_t> FSeenSuits;
    std::vector<int32_t> FSeen;
    int32_t FBurnSeen = 1;
    int32_t FFaceDown = 0;
    int32_t FCut = 14;
    TRuleSet FRules;
    // FRules compiled, once, by the first run that needs them: a card changes
    // the shoe, not the rules, and compiling them took longer than a run.
    struct TCompiledRules
    {
        std::once_flag Once;
        std::optional<TCompiledBets> Bets;
    };
    std::shared_ptr<TCompiledRules> FCompiledRules;
    bool FHaveShoe = false;
    bool FValid = false;
    QString FInvalidReason;

    uint64_t FSeed = 0;
    uint64_t FCompletions = 2000;
    double FThreshold = 0;
    int32_t FJobs = 0;
    uint64_t FShownGeneration = 0;
    std::shared_ptr<const TOutlook> FShown;
    quint64 FDone = 0, FTotal = 0;

    TOutlookModel* FModel = nullptr;
    QTableView* FTable = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FStatus = nullptr;
    QLabel* FSeedLabel = nullptr;
    QLineEdit* FSeedEdit = nullptr;
    QLabel* FCompletionsLabel = nullptr;
    QSpinBox* FCompletionsBox = nullptr;

    // Last, so that it stops and joins its worker before the rest goes.
    TLatestJobRunner<TOutlook> FRunner;
};
