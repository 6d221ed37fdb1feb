#include "OutlookPanel.h"

#include "Outlook.h"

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
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

struct TOutlookPanel::TRequest
{
    uint64_t Generation = 0;
    TOutlookSpec Spec;
    int32_t Jobs = 1;
};

namespace {

enum TColumn
{
    ColBet,
    ColTurns,
    ColUnits,
    ColCount,
};

// Steps of the progress bar: fine enough to move for a long run.
constexpr int kProgressSteps = 10000;

// Every core but one, so the table's own thread keeps a core to itself.
int32_t OutlookJobs(int32_t jobs)
{
    return jobs > 0 ? jobs : std::max(1, JobsOf(0) - 1);
}

} // namespace

TOutlookPanel::TOutlookPanel(const TCompiledTally& tally, QWidget* parent)
    : QWidget(parent), FTally(tally)
{
    FTable = new QTableWidget(0, ColCount, this);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FTable->horizontalHeader()->setStretchLastSection(true);

    FProgress = new QProgressBar(this);
    FProgress->setRange(0, kProgressSteps);
    FProgress->setValue(0);
    FStatus = new QLabel(this);
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);

    FSeedLabel = new QLabel(this);
    FSeedEdit = new QLineEdit(QStringLiteral("0"), this);
    FSeedEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{1,20}")), FSeedEdit));
    FSeedLabel->setBuddy(FSeedEdit);
    FCompletionsLabel = new QLabel(this);
    FCompletionsBox = new QSpinBox(this);
    FCompletionsBox->setRange(10, 10'000'000);
    FCompletionsBox->setSingleStep(1000);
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
        if (ok)
            SetSeed(seed);
        else
            FSeedEdit->setText(QString::number(FSeed));
    });
    connect(FCompletionsBox, &QSpinBox::valueChanged, this,
            [this](int value) { SetCompletions(static_cast<uint64_t>(value)); });

    FWorker = std::jthread([this](std::stop_token quit) { WorkerLoop(std::move(quit)); });
    RetranslateUi();
}

TOutlookPanel::~TOutlookPanel()
{
    {
        const std::lock_guard lock(FMutex);
        FCurrentStop.request_stop();
        FPending.reset();
    }
    FWorker.request_stop();
    FWake.notify_all();
    FWorker.join();
}

void TOutlookPanel::SetShoe(const TRankCounts& start, std::span<const int32_t> seen,
                            int32_t faceDown, int32_t cut, const TRuleSet& rules, int32_t burnSeen)
{
    // The owner may hand the same shoe again on any refresh; its figures would
    // come out the same, so the run goes on (or stays shown).
    if (FHaveShoe && SameShoe(start, seen, faceDown, cut, rules, burnSeen))
        return;
    FStart = start;
    FSeen.assign(seen.begin(), seen.end());
    FFaceDown = faceDown;
    FCut = cut;
    FRules = rules;
    FBurnSeen = burnSeen;
    FHaveShoe = true;
    Restart();
}

bool TOutlookPanel::SameShoe(const TRankCounts& start, std::span<const int32_t> seen,
                             int32_t faceDown, int32_t cut, const TRuleSet& rules,
                             int32_t burnSeen) const
{
    if (start.ByRank != FStart.ByRank || !std::ranges::equal(seen, FSeen) ||
        faceDown != FFaceDown || cut != FCut || burnSeen != FBurnSeen ||
        rules.Name != FRules.Name || rules.Bets.size() != FRules.Bets.size())
        return false;
    for (size_t b = 0; b < rules.Bets.size(); ++b)
        if (rules.Bets[b].Def != FRules.Bets[b].Def || rules.Bets[b].Pays != FRules.Bets[b].Pays)
            return false;
    return true;
}

void TOutlookPanel::SetSeed(uint64_t seed)
{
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
    if (std::cmp_less_equal(completions, FCompletionsBox->maximum()) &&
        std::cmp_greater_equal(completions, FCompletionsBox->minimum())) {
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

void TOutlookPanel::Restart()
{
    ++FGeneration;
    auto request = std::make_unique<TRequest>();
    request->Generation = FGeneration;
    TLiveShoe& shoe = request->Spec.Shoe;
    shoe.Start = FStart;
    shoe.Seen = FSeen;
    shoe.BurnSeen = FBurnSeen;
    shoe.FaceDown = FFaceDown;
    shoe.Cut = FCut;
    request->Spec.RuleSet = FRules;
    request->Spec.Threshold = FThreshold;
    request->Spec.Seed = FSeed;
    request->Spec.Completions = FCompletions;
    request->Jobs = OutlookJobs(FJobs);

    const std::string wrong = FHaveShoe ? shoe.Check() : std::string("no shoe");
    FValid = FHaveShoe && wrong.empty() && !FRules.Bets.empty();
    FInvalidReason = FHaveShoe ? QString::fromStdString(wrong) : QString();
    {
        const std::lock_guard lock(FMutex);
        // The run in progress stops at its next completion; the worker then
        // finds this request, or none when the shoe cannot be dealt on.
        FCurrentStop.request_stop();
        FCurrentStop = std::stop_source();
        FPending = FValid ? std::move(request) : nullptr;
    }
    FWake.notify_one();
    FDone = 0;
    FTotal = FValid ? FCompletions : 0;
    FProgress->setRange(0, kProgressSteps);
    FProgress->setValue(0);
    UpdateStatus();
}

void TOutlookPanel::WorkerLoop(std::stop_token quit)
{
    while (true) {
        std::unique_ptr<TRequest> request;
        std::stop_token stop;
        {
            std::unique_lock lock(FMutex);
            FWake.wait(lock, quit, [this] { return FPending != nullptr; });
            if (quit.stop_requested())
                return;
            request = std::move(FPending);
            stop = FCurrentStop.get_token();
        }
        const quint64 generation = request->Generation;
        auto progress = [this, generation](uint64_t done, uint64_t total) {
            QMetaObject::invokeMethod(
                this, [this, generation, done, total] { ShowProgress(generation, done, total); },
                Qt::QueuedConnection);
        };
        TRunControl control;
        control.Jobs = request->Jobs;
        control.Background = true;
        control.Stop = stop;
        control.Progress = progress;
        control.ProgressMilliseconds = 100;
        std::shared_ptr<const TOutlook> outlook;
        try {
            outlook = std::make_shared<const TOutlook>(RunOutlook(request->Spec, FTally, control));
        } catch (const std::exception&) {
            // Checked before it was asked for; nothing to show if it still fails.
            continue;
        }
        if (stop.stop_requested())
            continue;
        QMetaObject::invokeMethod(
            this, [this, generation, outlook] { ShowOutlook(generation, outlook); },
            Qt::QueuedConnection);
    }
}

void TOutlookPanel::ShowProgress(quint64 generation, quint64 done, quint64 total)
{
    if (generation != FGeneration || total == 0)
        return;
    FDone = done;
    FTotal = total;
    FProgress->setValue(static_cast<int>(kProgressSteps * std::min(done, total) / total));
    UpdateStatus();
}

void TOutlookPanel::ShowOutlook(quint64 generation, const std::shared_ptr<const TOutlook>& outlook)
{
    if (generation != FGeneration)
        return;
    FShown = outlook;
    FShownGeneration = generation;
    FDone = FTotal = outlook->Completions;
    FProgress->setValue(FProgress->maximum());

    const QLocale locale;
    FTable->setRowCount(static_cast<int>(outlook->Bets.size()));
    for (size_t b = 0; b < outlook->Bets.size(); ++b) {
        const TOutlookBet& bet = outlook->Bets[b];
        const int row = static_cast<int>(b);
        auto set = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(column == ColBet ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
            item->setData(Qt::UserRole, QString::fromStdString(bet.Id));
            FTable->setItem(row, column, item);
        };
        set(ColBet, QString::fromStdString(bet.Name));
        set(ColTurns, tr("%1 % ± %2")
                          .arg(locale.toString(100 * bet.TurnsPositive, 'f', 1),
                               locale.toString(100 * bet.TurnsPositiveSe, 'f', 1)));
        set(ColUnits, tr("%1 ± %2").arg(locale.toString(bet.ExpectedUnits, 'f', 4),
                                        locale.toString(bet.ExpectedUnitsSe, 'f', 4)));
    }
    UpdateStatus();
    emit OutlookShown(generation);
}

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
    else if (FShownGeneration != FGeneration)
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
    FTable->setHorizontalHeaderLabels({tr("Bet"), tr("Turns positive"), tr("Units still to win")});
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
    UpdateStatus();
}
