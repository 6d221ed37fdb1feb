#include "StudyWindow.h"

#include "ChartImage.h"
#include "RuleFile.h"
#include "ShoeStudy.h"
#include "ShoeStudyJson.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

namespace {

enum TColumn
{
    ColBet,
    ColCoups,
    ColPositive,
    ColFrequency,
    ColMeanEdge,
    ColExpected,
    ColRealised,
    ColFlatEv,
    ColFullShoe,
    ColCheck,
    ColCount,
};

// Fixed by the bet's place in the rule set, so a bet keeps its colour when others are hidden.
QColor BetColour(size_t index)
{
    static const std::array<QColor, 10> kColours = {
        QColor(0xd3, 0x2f, 0x2f), QColor(0x15, 0x65, 0xc0), QColor(0x2e, 0x7d, 0x32),
        QColor(0x8e, 0x24, 0xaa), QColor(0xef, 0x6c, 0x00), QColor(0x00, 0x83, 0x8f),
        QColor(0x6d, 0x4c, 0x41), QColor(0xc2, 0x18, 0x5b), QColor(0x55, 0x8b, 0x2f),
        QColor(0x45, 0x5a, 0x64)};
    return kColours[index % kColours.size()];
}

// The middle of a depth row's cards left: where its frequency is drawn.
double RowMiddle(const TDepthRow& row)
{
    return (row.CardsFrom + row.CardsTo) / 2.0;
}

} // namespace

TStudyWindow::TStudyWindow(const TCompiledTally& tally, QWidget* parent)
    : QDialog(parent), FTally(tally)
{
    FShoesLabel = new QLabel(this);
    FShoes = new QSpinBox(this);
    FShoes->setRange(1, 2'000'000'000);
    FShoes->setValue(10000);
    FShoes->setSingleStep(1000);
    FShoes->setGroupSeparatorShown(true);
    FDecksLabel = new QLabel(this);
    FDecks = new QSpinBox(this);
    FDecks->setRange(1, kMaxStudyDecks);
    FDecks->setValue(8);
    FCutLabel = new QLabel(this);
    FCut = new QSpinBox(this);
    FCut->setRange(kMinCut, 52 * kMaxStudyDecks - kMaxBurn);
    FCut->setValue(14);
    FRulesLabel = new QLabel(this);
    FRules = new QComboBox(this);
    FRules->setEditable(true);
    FRules->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string_view name : PresetNames())
        FRules->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    FRules->setCurrentText(QStringLiteral("all"));
    FBrowseRules = new QPushButton(this);
    FThresholdLabel = new QLabel(this);
    FThreshold = new QDoubleSpinBox(this);
    FThreshold->setRange(-100, 100);
    FThreshold->setDecimals(3);
    FThreshold->setSingleStep(0.1);
    FSeedLabel = new QLabel(this);
    FSeed = new QLineEdit(QStringLiteral("0"), this);
    FSeed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), FSeed));
    FJobsLabel = new QLabel(this);
    FJobs = new QSpinBox(this);
    FJobs->setRange(0, 4096);
    FJobs->setValue(0);

    FShoesLabel->setBuddy(FShoes);
    FDecksLabel->setBuddy(FDecks);
    FCutLabel->setBuddy(FCut);
    FRulesLabel->setBuddy(FRules);
    FThresholdLabel->setBuddy(FThreshold);
    FSeedLabel->setBuddy(FSeed);
    FJobsLabel->setBuddy(FJobs);

    auto* rulesRow = new QHBoxLayout;
    rulesRow->addWidget(FRules, 1);
    rulesRow->addWidget(FBrowseRules);
    auto* form = new QFormLayout;
    form->addRow(FShoesLabel, FShoes);
    form->addRow(FDecksLabel, FDecks);
    form->addRow(FCutLabel, FCut);
    form->addRow(FRulesLabel, rulesRow);
    form->addRow(FThresholdLabel, FThreshold);
    form->addRow(FSeedLabel, FSeed);
    form->addRow(FJobsLabel, FJobs);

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

    FTable = new QTableWidget(0, ColCount, this);
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    FChart = new QChart;
    FChart->legend()->setAlignment(Qt::AlignBottom);
    FAxisX = new QValueAxis(FChart);
    FAxisY = new QValueAxis(FChart);
    // The shoe is dealt from left to right: the most cards left first.
    FAxisX->setReverse(true);
    FAxisX->setLabelFormat(QStringLiteral("%d"));
    FAxisY->setLabelFormat(QStringLiteral("%.1f"));
    FChart->addAxis(FAxisX, Qt::AlignBottom);
    FChart->addAxis(FAxisY, Qt::AlignLeft);
    FView = new QChartView(FChart, this);
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setMinimumSize(320, 200);
    FBetList = new QListWidget(this);
    FBetList->setMaximumWidth(220);
    FSaveChart = new QPushButton(this);
    FSaveResults = new QPushButton(this);
    FClose = new QPushButton(this);
    auto* side = new QVBoxLayout;
    side->addWidget(FBetList, 1);
    side->addWidget(FSaveChart);
    auto* chartRow = new QHBoxLayout;
    chartRow->addWidget(FView, 1);
    chartRow->addLayout(side);
    auto* chartBox = new QWidget(this);
    chartBox->setLayout(chartRow);
    chartRow->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(FTable);
    splitter->addWidget(chartBox);
    splitter->setStretchFactor(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FSaveResults);
    bottom->addStretch(1);
    bottom->addWidget(FClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(runRow);
    layout->addWidget(FStatus);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(FRunButton, &QPushButton::clicked, this, &TStudyWindow::Run);
    connect(FCancelButton, &QPushButton::clicked, this, &TStudyWindow::Cancel);
    connect(FBrowseRules, &QPushButton::clicked, this, &TStudyWindow::BrowseRules);
    connect(FSaveChart, &QPushButton::clicked, this, &TStudyWindow::SaveChartAs);
    connect(FSaveResults, &QPushButton::clicked, this, &TStudyWindow::SaveResultsAs);
    connect(FClose, &QPushButton::clicked, this, &TStudyWindow::reject);
    connect(FBetList, &QListWidget::itemChanged, this, &TStudyWindow::BetItemChanged);

    resize(960, 720);
    RetranslateUi();
    UpdateButtons();
}

TStudyWindow::~TStudyWindow()
{
    StopWorker();
}

void TStudyWindow::StopWorker()
{
    FStop.request_stop();
    if (FWorker.joinable())
        FWorker.join();
}

void TStudyWindow::SetParameters(const TStudyParameters& parameters)
{
    FShoes->setValue(parameters.Shoes);
    FDecks->setValue(parameters.Decks);
    FCut->setValue(parameters.Cut);
    FRules->setCurrentText(parameters.Rules);
    FThreshold->setValue(parameters.ThresholdPercent);
    FSeed->setText(QString::number(parameters.Seed));
    FJobs->setValue(parameters.Jobs);
}

TStudyParameters TStudyWindow::Parameters() const
{
    TStudyParameters parameters;
    parameters.Shoes = FShoes->value();
    parameters.Decks = FDecks->value();
    parameters.Cut = FCut->value();
    parameters.Rules = FRules->currentText().trimmed();
    parameters.ThresholdPercent = FThreshold->value();
    parameters.Seed = FSeed->text().toULongLong();
    parameters.Jobs = FJobs->value();
    return parameters;
}

void TStudyWindow::Run()
{
    if (FRunning)
        return;
    const TStudyParameters parameters = Parameters();
    auto fail = [this](const QString& reason) {
        FStatus->setText(reason);
        emit StudyFailed(reason);
    };
    bool seedOk = false;
    FSeed->text().toULongLong(&seedOk);
    if (!seedOk)
        return fail(tr("The seed must be a whole number from 0 to 18446744073709551615."));
    const QByteArray rulesName = parameters.Rules.toUtf8();
    TRuleSetOrError rules =
        LoadRuleSet(std::string_view(rulesName.constData(), static_cast<size_t>(rulesName.size())));
    if (!rules.Rules)
        return fail(tr("The rule set cannot be read: %1").arg(QString::fromStdString(rules.Error)));
    auto study = std::make_shared<TStudyFile>();
    study->Spec.Shape = {parameters.Decks, parameters.Cut};
    if (const std::string wrong = study->Spec.Shape.Check(); !wrong.empty())
        return fail(tr("The shoe cannot be dealt: %1").arg(QString::fromStdString(wrong)));
    study->Spec.Rules = rulesName.toStdString();
    study->Spec.RuleSet = std::move(*rules.Rules);
    study->Spec.Threshold = static_cast<long double>(parameters.ThresholdPercent) / 100;
    study->Spec.Seed = parameters.Seed;
    study->Spec.Shoes = static_cast<uint64_t>(parameters.Shoes);

    // A finished worker may still be returning from its last post.
    if (FWorker.joinable())
        FWorker.join();
    FStop = std::stop_source();
    FRunning = true;
    const quint64 generation = ++FGeneration;
    FProgress->setValue(0);
    FStatus->setText(tr("Dealing %1 shoes\u2026").arg(QLocale().toString(parameters.Shoes)));
    FClock.start();
    UpdateButtons();

    const std::stop_token stop = FStop.get_token();
    const int32_t jobs = parameters.Jobs;
    FWorker = std::jthread([this, study, stop, jobs, generation] {
        auto progress = [this, generation](uint64_t done, uint64_t total) {
            QMetaObject::invokeMethod(
                this, [this, generation, done, total] { ShowProgress(generation, done, total); },
                Qt::QueuedConnection);
        };
        TRunControl control;
        control.Jobs = jobs;
        control.Stop = stop;
        control.Progress = progress;
        control.ProgressMilliseconds = 100;
        QString error;
        bool cancelled = false;
        try {
            TStudyRun run = RunStudy(study->Spec, study->Shard, FTally, control);
            cancelled = run.Cancelled;
            study->Sums = std::move(run.Sums);
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
        QMetaObject::invokeMethod(
            this,
            [this, generation, study, cancelled, error] {
                Finish(generation, study, cancelled, error);
            },
            Qt::QueuedConnection);
    });
}

void TStudyWindow::Cancel()
{
    if (FRunning)
        FStop.request_stop();
}

void TStudyWindow::reject()
{
    Cancel();
    QDialog::reject();
}

void TStudyWindow::ShowProgress(quint64 generation, quint64 done, quint64 total)
{
    if (generation != FGeneration || !FRunning || total == 0)
        return;
    FProgress->setValue(static_cast<int>(1000 * std::min(done, total) / total));
    const QLocale locale;
    const double seconds = FClock.elapsed() / 1000.0;
    const double rate = seconds > 0 ? done / seconds : 0;
    QString text =
        tr("%1 of %2 shoes, %3 shoes a second")
            .arg(locale.toString(done), locale.toString(total), locale.toString(rate, 'f', 0));
    if (rate > 0 && done < total)
        text += tr(", %1 s left").arg(locale.toString((total - done) / rate, 'f', 0));
    FStatus->setText(text);
}

void TStudyWindow::Finish(quint64 generation, const std::shared_ptr<TStudyFile>& study,
                          bool cancelled, const QString& error)
{
    if (generation != FGeneration)
        return;
    FRunning = false;
    if (!error.isEmpty()) {
        UpdateButtons();
        const QString reason = tr("The study failed: %1").arg(error);
        FStatus->setText(reason);
        emit StudyFailed(reason);
        return;
    }
    if (cancelled) {
        UpdateButtons();
        FStatus->setText(tr("Cancelled after %1 of %2 shoes.")
                             .arg(QLocale().toString(static_cast<quint64>(study->Sums.Shoes)),
                                  QLocale().toString(static_cast<quint64>(study->Spec.Shoes))));
        emit StudyCancelled(study->Sums.Shoes);
        return;
    }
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
    const QLocale locale;
    auto percent = [&](double fraction, int decimals) {
        return locale.toString(100 * fraction, 'f', decimals);
    };
    auto withError = [&](const QString& value, const QString& se) {
        return tr("%1 ± %2").arg(value, se);
    };
    FTable->setRowCount(static_cast<int>(FReport->Bets.size()));
    for (size_t b = 0; b < FReport->Bets.size(); ++b) {
        const TBetReport& r = FReport->Bets[b];
        const int row = static_cast<int>(b);
        // Each cell keeps its figure unrounded beside the text, for copying and tests.
        auto set = [&](int column, const QString& text, const QVariant& value) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(column == ColBet ? Qt::AlignLeft | Qt::AlignVCenter
                                                    : Qt::AlignRight | Qt::AlignVCenter);
            item->setData(Qt::UserRole, value);
            FTable->setItem(row, column, item);
        };
        set(ColBet, QString::fromStdString(r.Name), QString::fromStdString(r.Id));
        set(ColCoups, locale.toString(static_cast<qlonglong>(r.Coups)),
            static_cast<qlonglong>(r.Coups));
        set(ColPositive, locale.toString(static_cast<qlonglong>(r.Positive)),
            static_cast<qlonglong>(r.Positive));
        set(ColFrequency, percent(r.Frequency, 3), r.Frequency);
        set(ColMeanEdge, percent(r.MeanEdge, 3), r.MeanEdge);
        set(ColExpected,
            withError(locale.toString(r.ExpectedUnits, 'f', 4),
                      locale.toString(r.ExpectedSe, 'f', 4)),
            QVariantList{r.ExpectedUnits, r.ExpectedSe});
        set(ColRealised,
            withError(locale.toString(r.RealisedUnits, 'f', 4),
                      locale.toString(r.RealisedSe, 'f', 4)),
            QVariantList{r.RealisedUnits, r.RealisedSe});
        set(ColFlatEv, withError(percent(r.FlatEv, 4), percent(r.FlatEvSe, 4)),
            QVariantList{r.FlatEv, r.FlatEvSe});
        set(ColFullShoe, percent(r.FullShoeEdge, 4), r.FullShoeEdge);
        QString check = tr("ok");
        if (r.Disagree && r.FlatOff)
            check = tr("units and flat EV off");
        else if (r.Disagree)
            check = tr("units off");
        else if (r.FlatOff)
            check = tr("flat EV off");
        set(ColCheck, check, !(r.Disagree || r.FlatOff));
    }
    RebuildBetList();
    RebuildChart();
}

void TStudyWindow::RebuildBetList()
{
    const QStringList shown = ChartedBets();
    FRebuildingList = true;
    FBetList->clear();
    if (FReport) {
        // Keep what was ticked; with nothing ticked yet, the first three bets.
        bool any = false;
        for (const TBetReport& r : FReport->Bets)
            any = any || shown.contains(QString::fromStdString(r.Id));
        for (size_t b = 0; b < FReport->Bets.size(); ++b) {
            const TBetReport& r = FReport->Bets[b];
            const QString id = QString::fromStdString(r.Id);
            auto* item = new QListWidgetItem(QString::fromStdString(r.Name), FBetList);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setForeground(BetColour(b));
            item->setCheckState((any ? shown.contains(id) : b < 3) ? Qt::Checked : Qt::Unchecked);
        }
    }
    FRebuildingList = false;
}

QStringList TStudyWindow::ChartedBets() const
{
    QStringList ids;
    for (int row = 0; row < FBetList->count(); ++row)
        if (FBetList->item(row)->checkState() == Qt::Checked)
            ids << FBetList->item(row)->data(Qt::UserRole).toString();
    return ids;
}

void TStudyWindow::SetChartedBets(const QStringList& ids)
{
    FRebuildingList = true;
    for (int row = 0; row < FBetList->count(); ++row) {
        QListWidgetItem* item = FBetList->item(row);
        item->setCheckState(ids.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                              : Qt::Unchecked);
    }
    FRebuildingList = false;
    RebuildChart();
}

void TStudyWindow::BetItemChanged(QListWidgetItem* item)
{
    (void)item;
    if (!FRebuildingList)
        RebuildChart();
}

void TStudyWindow::RebuildChart()
{
    FChart->removeAllSeries();
    if (!FReport)
        return;
    const QStringList shown = ChartedBets();
    double top = 1;
    int32_t most = FReport->Depth.empty() ? 416 : FReport->Depth.back().CardsTo;
    for (size_t b = 0; b < FReport->Bets.size(); ++b) {
        const QString id = QString::fromStdString(FReport->Bets[b].Id);
        if (!shown.contains(id))
            continue;
        auto* series = new QLineSeries;
        series->setObjectName(QStringLiteral("frequency:") + id);
        series->setName(QString::fromStdString(FReport->Bets[b].Name));
        QPen pen(BetColour(b));
        pen.setWidthF(2);
        series->setPen(pen);
        series->setPointsVisible(true);
        for (const TDepthRow& row : FReport->Depth) {
            series->append(RowMiddle(row), 100 * row.Frequency[b]);
            top = std::max(top, 100 * row.Frequency[b]);
        }
        FChart->addSeries(series);
        series->attachAxis(FAxisX);
        series->attachAxis(FAxisY);
    }
    FAxisX->setRange(0, most + 1);
    FAxisY->setRange(0, std::min(100.0, top * 1.1));
    FAxisY->applyNiceNumbers();
}

bool TStudyWindow::SaveChart(const QString& path)
{
    return SaveChartImage(*FView, path);
}

bool TStudyWindow::SaveResults(const QString& path)
{
    if (!FStudy || !FReport)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const std::string text = StudyJson(*FStudy, *FReport).dump() + '\n';
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size()))
        return false;
    return file.commit();
}

void TStudyWindow::SaveChartAs()
{
    QString selected;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Save chart"), QString(), tr("PNG image (*.png);;SVG drawing (*.svg)"), &selected);
    if (path.isEmpty())
        return;
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty())
        target += selected.contains(QLatin1String("svg")) ? QStringLiteral(".svg")
                                                          : QStringLiteral(".png");
    if (!SaveChart(target))
        emit SaveFailed(target);
}

void TStudyWindow::SaveResultsAs()
{
    QString path =
        QFileDialog::getSaveFileName(this, tr("Save results"), QString(), tr("JSON file (*.json)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".json");
    if (!SaveResults(path))
        emit SaveFailed(path);
}

void TStudyWindow::BrowseRules()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Rule file"), QString(),
                                                      tr("Rule files (*.json);;All files (*)"));
    if (!path.isEmpty())
        FRules->setCurrentText(path);
}

void TStudyWindow::UpdateButtons()
{
    FRunButton->setEnabled(!FRunning);
    FCancelButton->setEnabled(FRunning);
    for (QWidget* w : std::initializer_list<QWidget*>{FShoes, FDecks, FCut, FRules, FBrowseRules,
                                                      FThreshold, FSeed, FJobs})
        w->setEnabled(!FRunning);
    FSaveChart->setEnabled(FReport != nullptr);
    FSaveResults->setEnabled(FReport != nullptr);
}

void TStudyWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QDialog::changeEvent(event);
}

void TStudyWindow::RetranslateUi()
{
    setWindowTitle(tr("Study of whole shoes"));
    FShoesLabel->setText(tr("S&hoes:"));
    FShoes->setAccessibleName(tr("Shoes in the study"));
    FDecksLabel->setText(tr("&Decks:"));
    FDecks->setAccessibleName(tr("Decks in the shoe"));
    FCutLabel->setText(tr("C&ut card:"));
    FCut->setAccessibleName(tr("Cards behind the cut card"));
    FCut->setSuffix(tr(" cards from the end"));
    FRulesLabel->setText(tr("&Rules:"));
    FRules->setAccessibleName(tr("Rule set preset or rule file"));
    FBrowseRules->setText(tr("&File\u2026"));
    FBrowseRules->setAccessibleName(tr("Choose a rule file"));
    FThresholdLabel->setText(tr("&Threshold:"));
    FThreshold->setAccessibleName(tr("Bet when the EV is above this percentage"));
    FThreshold->setSuffix(tr(" %"));
    FSeedLabel->setText(tr("S&eed:"));
    FSeed->setAccessibleName(tr("Study seed"));
    FJobsLabel->setText(tr("&Jobs:"));
    FJobs->setAccessibleName(tr("Threads"));
    FJobs->setSpecialValueText(tr("every core"));
    FRunButton->setText(tr("Ru&n"));
    FRunButton->setAccessibleName(tr("Run the study"));
    FCancelButton->setText(tr("&Cancel"));
    FCancelButton->setAccessibleName(tr("Cancel the study"));
    FProgress->setAccessibleName(tr("Study progress"));
    FStatus->setAccessibleName(tr("Study status"));
    FTable->setHorizontalHeaderLabels({tr("Bet"), tr("Coups"), tr("Coups bet"), tr("Frequency %"),
                                       tr("Mean edge %"), tr("Expected units/shoe"),
                                       tr("Realised units/shoe"), tr("Flat EV %"),
                                       tr("Full-shoe edge %"), tr("Check")});
    FTable->setAccessibleName(tr("Study results per bet"));
    FChart->setTitle(tr("Coups above the threshold by cards left"));
    FAxisX->setTitleText(tr("Cards left"));
    FAxisY->setTitleText(tr("Coups bet (%)"));
    FView->setAccessibleName(tr("Frequency chart"));
    FBetList->setAccessibleName(tr("Bets charted"));
    FSaveChart->setText(tr("Sa&ve chart\u2026"));
    FSaveChart->setAccessibleName(tr("Save the chart as PNG or SVG"));
    FSaveResults->setText(tr("Save re&sults\u2026"));
    FSaveResults->setAccessibleName(tr("Save the results as JSON"));
    FClose->setText(tr("Cl&ose"));
}
