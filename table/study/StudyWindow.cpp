/*
 * Runs a whole-shoe study off the GUI thread and shows its table and chart. Run checks the form,
 * packs the spec and rules into a TStudyFile and posts a job to FRunner, whose callbacks lead to
 * ShowProgress, Finish and Fail. FRunning is set by Run and cleared by Finish or Fail. FStudy and
 * FReport change together in Finish, so a failed or cancelled run leaves the last finished study
 * on show and ready to save. UpdateButtons has to follow a change to FRunning or FReport.
 */
#include "StudyWindow.h"

#include "BetChart.h"
#include "FileDialogs.h"
#include "RuleSetPicker.h"
#include "ShoeStudy.h"
#include "ShoeStudyJson.h"
#include "StudyChart.h"
#include "StudyResultsModel.h"
#include "StudySaving.h"
#include "TableNames.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

TStudyWindow::TStudyWindow(const TCompiledTally& tally, QWidget* parent)
    : QDialog(parent), FTally(tally),
      FRunner({[this](uint64_t, uint64_t done, uint64_t total) { ShowProgress(done, total); },
               [this](uint64_t, TRunOutcome&& outcome) { Finish(std::move(outcome)); },
               [this](uint64_t, const QString& error) { Fail(error); }})
{
    FForm = new TStudyForm(this);

    FRunButton = new QPushButton(this);
    FRunButton->setDefault(true);
    FCancelButton = new QPushButton(this);
    FProgress = new QProgressBar(this);
    FProgress->setRange(0, 1000);
    FProgress->setValue(0);
    FStatus = new QLabel(this);
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(FRunButton);
    runRow->addWidget(FCancelButton);
    runRow->addWidget(FProgress, 1);

    FModel = new TStudyResultsModel(this);
    FTable = new QTableView(this);
    FTable->setModel(FModel);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    FChart = new TBetChart(this);
    // The shoe is dealt from left to right: the most cards left first.
    FChart->AxisX()->setReverse(true);
    FChart->AxisX()->setLabelFormat(QStringLiteral("%d"));
    FChart->AxisY()->setLabelFormat(QStringLiteral("%.1f"));
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(FTable);
    splitter->addWidget(FChart);
    splitter->setStretchFactor(1, 1);

    FSaveResults = new QPushButton(this);
    FClose = new QPushButton(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FSaveResults);
    bottom->addStretch(1);
    bottom->addWidget(FClose);

    // On a small or highly scaled screen the form, the table and the chart
    // need more room than there is; the window then scrolls, as the table's
    // main window does, instead of reaching past the screen.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(FForm);
    layout->addLayout(runRow);
    layout->addWidget(FStatus);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    connect(FRunButton, &QPushButton::clicked, this, &TStudyWindow::Run);
    connect(FCancelButton, &QPushButton::clicked, this, &TStudyWindow::Cancel);
    connect(FSaveResults, &QPushButton::clicked, this, &TStudyWindow::SaveResultsAs);
    connect(FClose, &QPushButton::clicked, this, &TStudyWindow::reject);
    connect(FChart, &TBetChart::CheckedBetsChanged, this, &TStudyWindow::RebuildChart);
    connect(FChart, &TBetChart::SaveFailed, this, &TStudyWindow::SaveFailed);

    resize(960, 720);
    // With 800 by 600 available on the screen, 960 by 720 becomes 800 by 600.
    if (const QScreen* screen = this->screen())
        resize(size().boundedTo(screen->availableGeometry().size()));
    RetranslateUi();
    UpdateButtons();
}

TStudyWindow::~TStudyWindow() = default;

QChart* TStudyWindow::Chart() const
{
    return FChart->Chart();
}

QListWidget* TStudyWindow::BetList() const
{
    return FChart->BetList();
}

QPushButton* TStudyWindow::SaveChartButton() const
{
    return FChart->SaveButton();
}

void TStudyWindow::SetParameters(const TStudyParameters& parameters)
{
    FForm->SetParameters(parameters);
}

TStudyParameters TStudyWindow::Parameters() const
{
    return FForm->Parameters();
}

// Each refusal comes before FRunning is set, so it leaves the buttons and the last results as they
// are and only gives its reason, in the status line and through StudyFailed.
void TStudyWindow::Run()
{
    if (FRunning)
        return;
    const TStudyParameters parameters = Parameters();
    auto fail = [this](const QString& reason) {
        FStatus->setText(reason);
        emit StudyFailed(reason);
    };
    if (!FForm->SeedValid())
        return fail(tr("The seed must be a whole number from 0 to 18446744073709551615."));
    // The rules as the form holds them: a rule file's text as read when it was
    // chosen, never the file again, which may have changed since.
    const QByteArray source = QFileInfo(parameters.RuleFile).fileName().toUtf8();
    // The name passed along is the file's without its folders, empty for a preset. The view points
    // into source, which therefore has to live through the call.
    TRuleSetOrError rules = RulesOfPickedText(
        parameters.Rules, std::string_view(source.constData(), static_cast<size_t>(source.size())));
    if (!rules.Rules)
        return fail(tr("The rule set cannot be read: %1").arg(QString::fromStdString(rules.Error)));
    auto study = std::make_shared<TStudyFile>();
    study->Spec.Shape = {parameters.Decks, parameters.Cut};
    // Check returns an empty string for a shape that can be dealt and the reason otherwise. The
    // form's cut range does not follow its decks, so the pair is first tested here.
    if (const std::string wrong = study->Spec.Shape.Check(); !wrong.empty())
        return fail(tr("The shoe cannot be dealt: %1").arg(QString::fromStdString(wrong)));
    // The study names its rules as the command line's would: a preset, or the file's path.
    study->Spec.Rules =
        (parameters.RuleFile.isEmpty() ? parameters.Rules : parameters.RuleFile).toStdString();
    study->Spec.RuleSet = std::move(*rules.Rules);
    // The form's percentage becomes a fraction, 1.5 to 0.015, divided in long double to keep its
    // precision.
    study->Spec.Threshold = static_cast<long double>(parameters.ThresholdPercent) / 100;
    study->Spec.Seed = parameters.Seed;
    study->Spec.Shoes = static_cast<uint64_t>(parameters.Shoes);

    FRunning = true;
    FProgress->setValue(0);
    FStatus->setText(tr("Dealing %1 shoes\u2026").arg(QLocale().toString(parameters.Shoes)));
    FClock.start();
    UpdateButtons();

    const int32_t jobs = parameters.Jobs;
    // The job captures no window pointer: it shares the study, copies the thread count and borrows
    // the tally, which has to outlive the run. It writes the sums into the shared study, which
    // this window leaves alone until Finish receives it.
    FRunner.Post(
        [study, jobs, &tally = FTally](std::stop_token stop,
                                       const TLatestJobRunner<TRunOutcome>::TProgress& progress) {
            TRunControl control;
            control.Jobs = jobs;
            control.Stop = std::move(stop);
            control.Progress = progress;
            control.ProgressMilliseconds = 100;
            TStudyRun run = RunStudy(study->Spec, study->Shard, tally, control);
            study->Sums = std::move(run.Sums);
            return TRunOutcome{study, run.Cancelled};
        });
}

// Only asks the run to stop. FRunning stays set, and the form locked, until Finish or Fail is
// called.
void TStudyWindow::Cancel()
{
    if (FRunning)
        FRunner.Stop();
}

// The Close button, Escape and the window's own close box all come through here, so each of them
// also asks a running study to stop.
void TStudyWindow::reject()
{
    Cancel();
    QDialog::reject();
}

void TStudyWindow::ShowProgress(quint64 done, quint64 total)
{
    // A report that comes after the end is dropped, or it would overwrite the final status; a
    // total of 0 would divide by zero.
    if (!FRunning || total == 0)
        return;
    // Multiplied before dividing, as these are integers: 2500 of 10000 gives 250, where dividing
    // first would give 0.
    FProgress->setValue(static_cast<int>(1000 * std::min(done, total) / total));
    const QLocale locale;
    const double seconds = FClock.elapsed() / 1000.0;
    // 2500 of 10000 shoes in 5 s make 500 a second, and the 7500 left take 15 s at that rate.
    // While the clock still reads 0 the rate stays 0, which also leaves out the time left.
    const double rate = seconds > 0 ? done / seconds : 0;
    QString text =
        tr("%1 of %2 shoes, %3 shoes a second")
            .arg(locale.toString(done), locale.toString(total), locale.toString(rate, 'f', 0));
    if (rate > 0 && done < total)
        text += tr(", %1 s left").arg(locale.toString((total - done) / rate, 'f', 0));
    FStatus->setText(text);
}

// State first, signal last: a slot on StudyFailed already finds the buttons free and may start
// another study.
void TStudyWindow::Fail(const QString& error)
{
    FRunning = false;
    UpdateButtons();
    const QString reason = tr("The study failed: %1").arg(error);
    FStatus->setText(reason);
    emit StudyFailed(reason);
}

void TStudyWindow::Finish(TRunOutcome&& outcome)
{
    FRunning = false;
    const std::shared_ptr<TStudyFile>& study = outcome.Study;
    // FStudy and FReport are not touched here, so the table, the chart and the save buttons still
    // belong to the last finished study.
    if (outcome.Cancelled) {
        UpdateButtons();
        FStatus->setText(tr("Cancelled after %1 of %2 shoes.")
                             .arg(QLocale().toString(static_cast<quint64>(study->Sums.Shoes)),
                                  QLocale().toString(static_cast<quint64>(study->Spec.Shoes))));
        emit StudyCancelled(study->Sums.Shoes);
        return;
    }
    // The two are replaced together, as SaveResults writes both into one file and the caption
    // describes FStudy above the figures of FReport.
    FStudy = study;
    FReport = std::make_shared<const TStudyReport>(ReportStudy(study->Spec, study->Sums, FTally));
    FProgress->setValue(FProgress->maximum());
    const QLocale locale;
    FStatus->setText(tr("Study of %1 shoes, %2 coups, in %3 s")
                         .arg(locale.toString(static_cast<quint64>(FReport->Shoes)),
                              locale.toString(static_cast<qlonglong>(FReport->Coups)),
                              locale.toString(FClock.elapsed() / 1000.0, 'f', 1)));
    ShowReport();
    UpdateButtons();
    emit StudyFinished();
}

void TStudyWindow::ShowReport()
{
    if (!FReport)
        return;
    FModel->SetReport(FReport);
    // Keep what was ticked; with nothing ticked yet, the first three bets.
    const QStringList shown = FChart->CheckedBets();
    std::vector<TChartBet> bets;
    bool any = false;
    for (const TBetReport& r : FReport->Bets) {
        bets.push_back({QString::fromStdString(r.Id), BetNameOfId(r.Id, r.Name)});
        any = any || shown.contains(bets.back().Id);
    }
    QStringList checked;
    // With bets A to E in the report and B and F ticked before, only B is ticked now; with F alone
    // ticked before, any is false and A, B and C are.
    for (size_t b = 0; b < bets.size(); ++b)
        if (any ? shown.contains(bets[b].Id) : b < 3)
            checked.append(bets[b].Id);
    // Replaces the list whose ticks were read into shown above, so that reading has to come first.
    FChart->SetBets(bets, checked);
    FChart->SetCaption(ChartCaption());
    RebuildChart();
}

// Describes the study as dealt, from its own spec, since the form may have been changed meanwhile.
// One arg call fills all the places in a single pass, so a rule set name with %1 in it is not
// filled in again.
QString TStudyWindow::ChartCaption() const
{
    if (!FStudy)
        return {};
    const TStudySpec& dealt = FStudy->Spec;
    const QLocale locale;
    // The stored fraction 0.015 reads 1.5 again; the seed is left without group separators, so it
    // can be typed into the form as it stands.
    return tr("%1 shoes of %2 decks, cut card %3 cards from the end; rules: %4; threshold "
              "%5 %; seed %6")
        .arg(locale.toString(static_cast<quint64>(dealt.Shoes)), QString::number(dealt.Shape.Decks),
             QString::number(dealt.Shape.Cut), RuleSetName(dealt.RuleSet),
             locale.toString(static_cast<double>(dealt.Threshold * 100), 'g', 6),
             QString::number(dealt.Seed));
}

QStringList TStudyWindow::ChartedBets() const
{
    return FChart->CheckedBets();
}

void TStudyWindow::SetChartedBets(const QStringList& ids)
{
    FChart->SetCheckedBets(ids);
    RebuildChart();
}

// Ticks can change before the first study has finished, when there is no report to draw from.
void TStudyWindow::RebuildChart()
{
    if (FReport)
        DrawDepthFrequencies(*FChart, *FReport);
    else
        FChart->ClearSeries();
}

bool TStudyWindow::SaveChart(const QString& path)
{
    return FChart->SaveImage(path);
}

bool TStudyWindow::SaveResults(const QString& path)
{
    // False without a finished study as well as when writing fails; the first two tests keep null
    // pointers from being dereferenced.
    return FStudy && FReport && SaveStudyJson(*FStudy, *FReport, path);
}

void TStudyWindow::SaveChartAs()
{
    FChart->SaveImageAs();
}

void TStudyWindow::SaveResultsAs()
{
    QString path = AskSaveFileName(this, tr("Save results"), QString(), tr("JSON file (*.json)"));
    if (path.isEmpty())
        return;
    // A name typed as study becomes study.json, while study.txt keeps its ending.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    if (!SaveResults(path))
        emit SaveFailed(path);
}

void TStudyWindow::UpdateButtons()
{
    FRunButton->setEnabled(!FRunning);
    FCancelButton->setEnabled(FRunning);
    FForm->SetLocked(FRunning);
    // Saving depends on FReport alone, so earlier results can still be saved while a new study
    // runs.
    FChart->SaveButton()->setEnabled(FReport != nullptr);
    FSaveResults->setEnabled(FReport != nullptr);
}

void TStudyWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

// The status line keeps the language it was written in; the form hears of the change by itself, in
// its own changeEvent.
void TStudyWindow::RetranslateUi()
{
    setWindowTitle(tr("Study of whole shoes"));
    FRunButton->setText(tr("Ru&n"));
    FRunButton->setAccessibleName(tr("Run the study"));
    FCancelButton->setText(tr("&Cancel"));
    FCancelButton->setAccessibleName(tr("Cancel the study"));
    FProgress->setAccessibleName(tr("Study progress"));
    FStatus->setAccessibleName(tr("Study status"));
    FModel->Retranslate();
    FTable->setAccessibleName(tr("Study results per bet"));
    FChart->SetTitles(tr("Coups above the threshold by cards left"), tr("Cards left"),
                      tr("Coups bet (%)"));
    FChart->View()->setAccessibleName(tr("Frequency chart"));
    FChart->BetList()->setAccessibleName(tr("Bets charted"));
    FChart->SetSaveTexts(tr("Sa&ve chart\u2026"), tr("Save chart"),
                         tr("PNG image (*.png);;SVG drawing (*.svg)"));
    FChart->SaveButton()->setAccessibleName(tr("Save the chart as PNG or SVG"));
    FSaveResults->setText(tr("Save re&sults\u2026"));
    FSaveResults->setAccessibleName(tr("Save the results as JSON"));
    FClose->setText(tr("Cl&ose"));
    // The bets' names in the list and on the chart.
    ShowReport();
}
