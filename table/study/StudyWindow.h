// table/study/StudyWindow.h — a whole-shoe study run from the table's window.
//
// The user sets what korvalo-cli --study takes in the form (StudyForm.h) and
// runs it; the dialog posts the run to its latest-job runner (table/runner/),
// which deals the shoes in a worker while the dialog shows the progress and
// stays responsive, and Cancel stops the run at its next shoe. The finished
// study is shown as the command line's table of figures per bet
// (StudyResultsModel.h) and, on a bet chart (BetChart.h, StudyChart.h), as how
// often each bet the user ticks is above the threshold, by cards left in the
// shoe. The chart saves as PNG or SVG; the results save as the command line's
// --json object (StudySaving.h). The dialog computes nothing: every figure is
// study/'s report of the run.
#pragma once

#include "LatestJobRunner.h"
#include "StudyForm.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QChart;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableView;
class TBetChart;
class TCompiledTally;
class TStudyResultsModel;
struct TStudyFile;
struct TStudyReport;

class TStudyWindow : public QDialog
{
    Q_OBJECT

public:
    // tally outlives the dialog; the table's window holds one for the program.
    explicit TStudyWindow(const TCompiledTally& tally, QWidget* parent = nullptr);
    // Stops a run in progress and waits for it.
    ~TStudyWindow() override;

    void SetParameters(const TStudyParameters& parameters);
    [[nodiscard]] TStudyParameters Parameters() const;

    [[nodiscard]] bool Running() const { return FRunning; }
    // The last finished study and its report; nullptr before one finished.
    [[nodiscard]] const TStudyFile* Study() const { return FStudy.get(); }
    [[nodiscard]] const TStudyReport* Report() const { return FReport.get(); }

    // The ids of the bets the chart shows, in the rule set's order.
    [[nodiscard]] QStringList ChartedBets() const;
    // Unknown ids are ignored.
    void SetChartedBets(const QStringList& ids);

    // PNG or SVG by the file's suffix (case ignored); false for another suffix
    // or when the file cannot be written.
    [[nodiscard]] bool SaveChart(const QString& path);
    // The study as korvalo-cli --study --json writes it; false when there is
    // none or the file cannot be written.
    [[nodiscard]] bool SaveResults(const QString& path);

    [[nodiscard]] TStudyForm* Form() const { return FForm; }
    [[nodiscard]] QTableView* Table() const { return FTable; }
    [[nodiscard]] TStudyResultsModel* Model() const { return FModel; }
    [[nodiscard]] TBetChart* BetChart() const { return FChart; }
    [[nodiscard]] QChart* Chart() const;
    [[nodiscard]] QListWidget* BetList() const;
    [[nodiscard]] QProgressBar* ProgressBar() const { return FProgress; }
    [[nodiscard]] QPushButton* RunButton() const { return FRunButton; }
    [[nodiscard]] QPushButton* CancelButton() const { return FCancelButton; }
    [[nodiscard]] QLabel* StatusLabel() const { return FStatus; }
    [[nodiscard]] QPushButton* SaveChartButton() const;
    [[nodiscard]] QPushButton* SaveResultsButton() const { return FSaveResults; }

signals:
    void StudyFinished();
    // Stopped by Cancel after `shoes` shoes; nothing new is shown.
    void StudyCancelled(quint64 shoes);
    // The parameters could not be run (a rule file that does not read, a cut
    // card the shoe cannot hold): why, as the dialog shows it.
    void StudyFailed(const QString& reason);
    // A save the user asked for failed; the owner decides how to say so.
    void SaveFailed(const QString& path);

public slots:
    // Starts a study with the parameters shown; nothing while one runs.
    void Run();
    // Asks the run in progress to stop at its next shoe.
    void Cancel();
    // Ask for a file and save there.
    void SaveChartAs();
    void SaveResultsAs();
    // Closing the dialog (Escape, the title bar) cancels a run in progress too.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What a run hands back: the study with its sums, whole or up to the stop.
    struct TRunOutcome
    {
        std::shared_ptr<TStudyFile> Study;
        bool Cancelled = false;
    };
    void ShowProgress(quint64 done, quint64 total);
    void Finish(TRunOutcome&& outcome);
    void Fail(const QString& error);
    void ShowReport();
    // What the study dealt, under its saved chart: shoes, decks, cut card, rules, threshold, seed.
    [[nodiscard]] QString ChartCaption() const;
    void RebuildChart();
    void UpdateButtons();
    void RetranslateUi();

    const TCompiledTally& FTally;
    std::shared_ptr<const TStudyFile> FStudy;
    std::shared_ptr<const TStudyReport> FReport;
    bool FRunning = false;
    QElapsedTimer FClock;

    TStudyForm* FForm = nullptr;
    QPushButton* FRunButton = nullptr;
    QPushButton* FCancelButton = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FStatus = nullptr;
    TStudyResultsModel* FModel = nullptr;
    QTableView* FTable = nullptr;
    TBetChart* FChart = nullptr;
    QPushButton* FSaveResults = nullptr;
    QPushButton* FClose = nullptr;

    // Last, so that it stops and joins its worker before the rest goes.
    TLatestJobRunner<TRunOutcome> FRunner;
};
