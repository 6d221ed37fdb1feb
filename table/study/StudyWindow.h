// table/study/StudyWindow.h — a whole-shoe study run from the table's window.
//
// The user sets what korvalo-cli --study takes (shoes, decks, cut card, rule
// set preset or file, threshold, seed, jobs) and runs it; study/ deals the
// shoes in a worker thread while the dialog shows the progress and stays
// responsive, and Cancel stops the run at its next shoe. The finished study is
// shown as the command line's table of figures per bet and as a chart of how
// often each bet the user ticks is above the threshold, by cards left in the
// shoe. The chart saves as PNG or SVG; the results save as the command line's
// --json object, written by study/'s own writer. The dialog computes nothing:
// every figure is study/'s report of the run.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <stop_token>
#include <thread>

class QChart;
class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QValueAxis;
class TCompiledTally;
struct TStudyFile;
struct TStudyReport;

// What a study is run with, as the command line's options name them.
struct TStudyParameters
{
    int32_t Shoes = 10000;
    int32_t Decks = 8;
    int32_t Cut = 14;
    QString Rules = QStringLiteral("all"); // a preset's name or a rule file's path
    double ThresholdPercent = 0;
    uint64_t Seed = 0;
    int32_t Jobs = 0; // 0 for every core
};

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

    [[nodiscard]] QTableWidget* Table() const { return FTable; }
    [[nodiscard]] QChart* Chart() const { return FChart; }
    [[nodiscard]] QListWidget* BetList() const { return FBetList; }
    [[nodiscard]] QProgressBar* ProgressBar() const { return FProgress; }
    [[nodiscard]] QPushButton* RunButton() const { return FRunButton; }
    [[nodiscard]] QPushButton* CancelButton() const { return FCancelButton; }
    [[nodiscard]] QLabel* StatusLabel() const { return FStatus; }
    [[nodiscard]] QPushButton* SaveChartButton() const { return FSaveChart; }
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
    void BrowseRules();
    void ShowProgress(quint64 generation, quint64 done, quint64 total);
    void Finish(quint64 generation, const std::shared_ptr<TStudyFile>& study, bool cancelled,
                const QString& error);
    void ShowReport();
    void RebuildBetList();
    void RebuildChart();
    void BetItemChanged(QListWidgetItem* item);
    void UpdateButtons();
    void RetranslateUi();
    void StopWorker();

    const TCompiledTally& FTally;
    std::shared_ptr<const TStudyFile> FStudy;
    std::shared_ptr<const TStudyReport> FReport;
    bool FRunning = false;
    quint64 FGeneration = 0;
    std::stop_source FStop;
    std::jthread FWorker;
    bool FRebuildingList = false;
    QElapsedTimer FClock;

    QLabel* FShoesLabel = nullptr;
    QSpinBox* FShoes = nullptr;
    QLabel* FDecksLabel = nullptr;
    QSpinBox* FDecks = nullptr;
    QLabel* FCutLabel = nullptr;
    QSpinBox* FCut = nullptr;
    QLabel* FRulesLabel = nullptr;
    QComboBox* FRules = nullptr;
    QPushButton* FBrowseRules = nullptr;
    QLabel* FThresholdLabel = nullptr;
    QDoubleSpinBox* FThreshold = nullptr;
    QLabel* FSeedLabel = nullptr;
    QLineEdit* FSeed = nullptr;
    QLabel* FJobsLabel = nullptr;
    QSpinBox* FJobs = nullptr;
    QPushButton* FRunButton = nullptr;
    QPushButton* FCancelButton = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FStatus = nullptr;
    QTableWidget* FTable = nullptr;
    QChart* FChart = nullptr;
    QChartView* FView = nullptr;
    QValueAxis* FAxisX = nullptr;
    QValueAxis* FAxisY = nullptr;
    QListWidget* FBetList = nullptr;
    QPushButton* FSaveChart = nullptr;
    QPushButton* FSaveResults = nullptr;
    QPushButton* FClose = nullptr;
};
