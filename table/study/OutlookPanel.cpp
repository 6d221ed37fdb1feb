/*
 * Runs the outlook of the current shoe in the background and shows its progress and figures. The
 * setters store a changed input and call Restart, which copies the inputs into a request and posts
 * it, or drops the run when the shoe or the rules cannot be used. Progress and result come back as
 * queued calls in the GUI thread, where they update the bar, the model and the status. Comparing
 * FShownGeneration with the runner's generation tells whether the figures shown belong to the
 * present inputs.
 */
#include "OutlookPanel.h"

#include "OutlookModel.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Steps of the progress bar: fine enough to move for a long run.
constexpr int kProgressSteps = 10000;

// Every core but one, so the table's own thread keeps a core to itself.
int32_t OutlookJobs(int32_t jobs)
{
    // With 8 from JobsOf(0) this gives 7; with 1 the maximum keeps it at 1 instead of 0.
    return jobs > 0 ? jobs : std::max(1, JobsOf(0) - 1);
}

} // namespace

// The handlers touch widgets that do not exist yet at this point; they arrive as queued calls, so
// none runs before the body below has made them.
TOutlookPanel::TOutlookPanel(const TCompiledTally& tally, QWidget* parent)
    : QWidget(parent), FTally(tally),
      FRunner({[this](uint64_t, uint64_t done, uint64_t total) { ShowProgress(done, total); },
               [this](uint64_t generation, TOutlook&& outlook) {
                   ShowOutlook(generation, std::move(outlook));
               },
               // Checked before it was asked for; nothing to show if it still fails.
               {}})
{
    FModel = new TOutlookModel(this);
    FTable = new QTableView(this);
    FTable->setModel(FModel);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Each column as wide as its figures, the spare width left after the last,
    // so that a wide window does not set the last figures far from their bets.
    FTable->horizontalHeader()->setStretchLastSection(false);

    FProgress = new QProgressBar(this);
    FProgress->setRange(0, kProgressSteps);
    FProgress->setValue(0);
    FStatus = new QLabel(this);
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    FSeedLabel = new QLabel(this);
    FSeedEdit = new QLineEdit(QStringLiteral("0"), this);
    // Twenty digits fit the largest 64-bit seed but also larger numbers, which the editingFinished
    // handler below has to catch.
    FSeedEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,20}")), FSeedEdit));
    FSeedLabel->setBuddy(FSeedEdit);
    FCompletionsLabel = new QLabel(this);
    FCompletionsBox = new QSpinBox(this);
    FCompletionsBox->setRange(10, 10'000'000);
    FCompletionsBox->setSingleStep(1000);
    // Set before valueChanged is connected, so filling the box starts no run.
    FCompletionsBox->setValue(static_cast<int>(FCompletions));
    FCompletionsLabel->setBuddy(FCompletionsBox);

    auto* settings = new QHBoxLayout;
    settings->addWidget(FSeedLabel);
    settings->addWidget(FSeedEdit, 1);
    settings->addWidget(FCompletionsLabel);
    settings->addWidget(FCompletionsBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addWidget(FProgress);
    layout->addWidget(FTable, 1);
    layout->addWidget(FStatus);

    connect(FSeedEdit, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const qulonglong seed = FSeedEdit->text().toULongLong(&ok);
        // A text such as 99999999999999999999 passes the validator but overflows 64 bits; the
        // field then goes back to the seed in use. An unchanged seed starts nothing, since SetSeed
        // returns early.
        if (ok)
            SetSeed(seed);
        else
            FSeedEdit->setText(QString::number(FSeed));
    });
    connect(FCompletionsBox, &QSpinBox::valueChanged, this,
            [this](int value) { SetCompletions(static_cast<uint64_t>(value)); });

    // Comes last because it sets texts on every label and field made above.
    RetranslateUi();
}

TOutlookPanel::~TOutlookPanel() = default;

void TOutlookPanel::SetShoe(const TRankCounts& start, std::span<const int32_t> seen,
                            int32_t faceDown, int32_t cut, const TRuleSet& rules, int32_t burnSeen,
                            std::span<const int32_t> seenSuits)
{
    // The owner may hand the same shoe again on any refresh; its figures would
    // come out the same, so the run goes on (or stays shown).
    if (FHaveShoe && SameShoe(start, seen, faceDown, cut, rules, burnSeen, seenSuits))
        return;
    // The spans are only views of the caller's data, so the cards are copied for later restarts
    // and comparisons.
    FStart = start;
    FSeen.assign(seen.begin(), seen.end());
    FSeenSuits.assign(seenSuits.begin(), seenSuits.end());
    FFaceDown = faceDown;
    FCut = cut;
    // Must be compared before FRules is overwritten. A fresh object is made instead of clearing
    // the old one, because a job still running may hold and use the old one through its shared
    // pointer.
    if (!FCompiledRules || !SameRules(rules, FRules))
        FCompiledRules = std::make_shared<TCompiledRules>();
    FRules = rules;
    FBurnSeen = burnSeen;
    FHaveShoe = true;
    Restart();
}

// The cards seen are compared in order, so the same cards in another order count as another shoe
// and restart the run.
bool TOutlookPanel::SameShoe(const TRankCounts& start, std::span<const int32_t> seen,
                             int32_t faceDown, int32_t cut, const TRuleSet& rules, int32_t burnSeen,
                             std::span<const int32_t> seenSuits) const
{
    return start.ByRank == FStart.ByRank && std::ranges::equal(seen, FSeen) &&
           std::ranges::equal(seenSuits, FSeenSuits) && faceDown == FFaceDown && cut == FCut &&
           burnSeen == FBurnSeen && SameRules(rules, FRules);
}

// Both the skipped restart in SetShoe and the reuse of compiled bets rest on this test, so a rule
// set field that changes the figures has to be compared here.
bool TOutlookPanel::SameRules(const TRuleSet& a, const TRuleSet& b)
{
    return a.Name == b.Name && a.Bets == b.Bets;
}

void TOutlookPanel::SetSeed(uint64_t seed)
{
    // Done before the early return so that a typed 007 becomes 7 even when the seed is already 7.
    // setText does not emit editingFinished, so this does not call back.
    if (FSeedEdit->text() != QString::number(seed))
        FSeedEdit->setText(QString::number(seed));
    if (seed == FSeed)
        return;
    FSeed = seed;
    Restart();
}

void TOutlookPanel::SetCompletions(uint64_t completions)
{
    completions = std::max<uint64_t>(1, completions);
    if (completions == FCompletions)
        return;
    FCompletions = completions;
    // The box would clamp a count outside its range: 5 would show as 10 while 5 are dealt. Such a
    // count is run as given and the box keeps its former value.
    if (std::cmp_less_equal(completions, FCompletionsBox->maximum()) &&
        std::cmp_greater_equal(completions, FCompletionsBox->minimum())) {
        // This setter is also the box's valueChanged handler; blocking the signal keeps the update
        // from calling it again.
        const QSignalBlocker block(FCompletionsBox);
        FCompletionsBox->setValue(static_cast<int>(completions));
    }
    Restart();
}

void TOutlookPanel::SetThreshold(double threshold)
{
    if (threshold == FThreshold)
        return;
    FThreshold = threshold;
    Restart();
}

void TOutlookPanel::SetJobs(int32_t jobs)
{
    if (jobs == FJobs)
        return;
    FJobs = jobs;
    Restart();
}

// The job gets its own copy of the inputs, because the setters may change the members while the
// worker thread is still reading.
void TOutlookPanel::Restart()
{
    TOutlookSpec request;
    TLiveShoe& shoe = request.Shoe;
    shoe.Start = FStart;
    shoe.Seen = FSeen;
    shoe.SeenSuits = FSeenSuits;
    shoe.BurnSeen = FBurnSeen;
    shoe.FaceDown = FFaceDown;
    shoe.Cut = FCut;
    request.RuleSet = FRules;
    request.Threshold = FThreshold;
    request.Seed = FSeed;
    request.Completions = FCompletions;

    const std::string wrong = FHaveShoe ? shoe.Check() : std::string("no shoe");
    // With a good shoe but no bets FInvalidReason stays empty, which is how UpdateStatus tells
    // that case from a shoe that failed its check.
    FValid = FHaveShoe && wrong.empty() && !FRules.Bets.empty();
    FInvalidReason = FHaveShoe ? QString::fromStdString(wrong) : QString();
    // The run in progress stops at its next completion; the runner then takes
    // this request, or none when the shoe cannot be dealt on.
    if (FValid) {
        const int32_t jobs = OutlookJobs(FJobs);
        // Nothing below may read the moved request, so the totals come from the members. The tally
        // is captured by reference and must outlive the job, while the shared pointer keeps the
        // compiled rules alive.
        FRunner.Post(
            [request = std::move(request), jobs, &tally = FTally, rules = FCompiledRules](
                std::stop_token stop, const TLatestJobRunner<TOutlook>::TProgress& progress) {
                // Compiling happens on the worker, keeping the window responsive, and once per
                // rule set: a new seed or count reuses the bets. If it throws, the flag stays
                // unset and the next run tries again.
                std::call_once(rules->Once, [&] { rules->Bets.emplace(tally, request.RuleSet); });
                TRunControl control;
                control.Jobs = jobs;
                control.Background = true;
                control.Stop = std::move(stop);
                control.Progress = progress;
                control.ProgressMilliseconds = 100;
                return RunOutlook(request, *rules->Bets, control);
            });
    } else {
        // Dropping also bumps the generation, so a result already queued from the earlier run is
        // discarded on arrival.
        FRunner.Drop();
    }
    FDone = 0;
    FTotal = FValid ? FCompletions : 0;
    FProgress->setRange(0, kProgressSteps);
    FProgress->setValue(0);
    // Has to follow Post or Drop: only the bumped generation makes the status say that the figures
    // are being dealt anew.
    UpdateStatus();
}

void TOutlookPanel::ShowProgress(quint64 done, quint64 total)
{
    if (total == 0)
        return;
    FDone = done;
    FTotal = total;
    // Multiplying first keeps the integer division from giving 0 until the end: 333 of 1000 gives
    // 3330 steps. The minimum keeps the value inside the bar's range.
    FProgress->setValue(static_cast<int>(kProgressSteps * std::min(done, total) / total));
    UpdateStatus();
}

// The runner delivers only the newest request's result, so no generation check is needed here. The
// signal goes out last, when model, bar and status already agree with the new outlook.
void TOutlookPanel::ShowOutlook(quint64 generation, TOutlook&& outlook)
{
    FShown = std::make_shared<const TOutlook>(std::move(outlook));
    FShownGeneration = generation;
    FDone = FTotal = FShown->Completions;
    FProgress->setValue(FProgress->maximum());
    FModel->SetOutlook(FShown);
    UpdateStatus();
    emit OutlookShown(generation);
}

// The order of the cases matters: without a shoe FValid is false too, so that is asked first. The
// seed is written without the locale's digit grouping, as the seed field accepts digits only. A
// finished outlook can name FSeed because a changed seed bumps the generation.
void TOutlookPanel::UpdateStatus()
{
    const QLocale locale;
    QString text;
    if (!FHaveShoe)
        text = tr("No shoe on the table.");
    else if (!FValid)
        text = FInvalidReason.isEmpty()
                   ? tr("The rule set has no bets.")
                   : tr("The outlook cannot deal on from this shoe: %1").arg(FInvalidReason);
    else if (FShownGeneration != Generation())
        text = tr("Dealing the rest of the shoe: %1 of %2 completions, seed %3")
                   .arg(locale.toString(FDone), locale.toString(FTotal), QString::number(FSeed));
    else if (FShown)
        text = tr("%1 completions of the rest of the shoe, seed %2; %3 coups left on average")
                   .arg(locale.toString(static_cast<quint64>(FShown->Completions)),
                        QString::number(FSeed), locale.toString(FShown->CoupsLeft, 'f', 1));
    FStatus->setText(text);
    FProgress->setAccessibleDescription(text);
}

void TOutlookPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TOutlookPanel::RetranslateUi()
{
    FModel->Retranslate();
    FTable->setAccessibleName(tr("Outlook of the shoe"));
    FTable->setAccessibleDescription(
        tr("Per bet: the chance of a coup above the threshold before the shoe ends, and the "
           "units perfect play still expects to win in it, each with its standard error"));
    FProgress->setAccessibleName(tr("Outlook progress"));
    FStatus->setAccessibleName(tr("Outlook status"));
    FSeedLabel->setText(tr("&Seed:"));
    FSeedEdit->setAccessibleName(tr("Outlook seed"));
    FCompletionsLabel->setText(tr("&Completions:"));
    FCompletionsBox->setAccessibleName(tr("Completions of the rest of the shoe"));
    // Rebuilds the status from the stored state, so a run in progress goes on undisturbed through
    // a change of language.
    UpdateStatus();
}
