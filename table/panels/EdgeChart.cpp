#include "EdgeChart.h"

#include "ChartImage.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Fixed by the bet's place in the list, so a bet keeps its colour when others are hidden.
QColor BetColour(size_t index)
{
    static const std::array<QColor, 10> kColours = {
        QColor(0xd3, 0x2f, 0x2f), QColor(0x15, 0x65, 0xc0), QColor(0x2e, 0x7d, 0x32),
        QColor(0x8e, 0x24, 0xaa), QColor(0xef, 0x6c, 0x00), QColor(0x00, 0x83, 0x8f),
        QColor(0x6d, 0x4c, 0x41), QColor(0xc2, 0x18, 0x5b), QColor(0x55, 0x8b, 0x2f),
        QColor(0x45, 0x5a, 0x64)};
    return kColours[index % kColours.size()];
}

// Where the segment from a to b meets y = 0; a and b are on opposite sides or on it.
QPointF ZeroCrossing(const QPointF& a, const QPointF& b)
{
    if (a.y() == b.y())
        return a;
    const qreal t = a.y() / (a.y() - b.y());
    return {a.x() + t * (b.x() - a.x()), 0.0};
}

// Runs of known points; a NaN ends a run.
std::vector<QList<QPointF>> KnownRuns(const std::vector<std::vector<double>>& history, size_t bet)
{
    std::vector<QList<QPointF>> runs(1);
    for (size_t coup = 0; coup < history.size(); ++coup) {
        const double ev = bet < history[coup].size() ? history[coup][bet] : std::nan("");
        if (std::isfinite(ev))
            runs.back().append(QPointF(static_cast<qreal>(coup + 1), ev * 100));
        else if (!runs.back().isEmpty())
            runs.emplace_back();
    }
    if (runs.back().isEmpty())
        runs.pop_back();
    return runs;
}

// The stretches of a run above zero, each closed at its zero crossings.
std::vector<QList<QPointF>> AboveZero(const QList<QPointF>& run)
{
    std::vector<QList<QPointF>> parts;
    QList<QPointF> part;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const QPointF& point = run[i];
        if (point.y() > 0) {
            if (part.isEmpty() && i > 0)
                part.append(ZeroCrossing(run[i - 1], point));
            part.append(point);
        } else if (!part.isEmpty()) {
            part.append(ZeroCrossing(run[i - 1], point));
            parts.push_back(std::move(part));
            part = {};
        }
    }
    if (!part.isEmpty())
        parts.push_back(std::move(part));
    return parts;
}

} // namespace

TEdgeChart::TEdgeChart(QWidget* parent) : QWidget(parent)
{
    FChart = new QChart;
    FChart->legend()->setAlignment(Qt::AlignBottom);
    FAxisX = new QValueAxis(FChart);
    FAxisX->setLabelFormat(QStringLiteral("%d"));
    FAxisY = new QValueAxis(FChart);
    FAxisY->setLabelFormat(QStringLiteral("%.2f"));
    FChart->addAxis(FAxisX, Qt::AlignBottom);
    FChart->addAxis(FAxisY, Qt::AlignLeft);

    FView = new QChartView(FChart, this);
    FView->setRenderHint(QPainter::Antialiasing);
    FView->setMinimumSize(240, 160);

    FBetList = new QListWidget(this);
    FBetList->setMaximumWidth(220);
    FSaveButton = new QPushButton(this);

    auto* side = new QVBoxLayout;
    side->addWidget(FBetList, 1);
    side->addWidget(FSaveButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView, 1);
    layout->addLayout(side);

    connect(FBetList, &QListWidget::itemChanged, this, &TEdgeChart::BetItemChanged);
    connect(FSaveButton, &QPushButton::clicked, this, &TEdgeChart::SaveImageAs);
    // The same command on the chart's own context menu.
    FSaveAction = new QAction(this);
    FView->setContextMenuPolicy(Qt::ActionsContextMenu);
    FView->addAction(FSaveAction);
    connect(FSaveAction, &QAction::triggered, this, &TEdgeChart::SaveImageAs);

    RetranslateUi();
    RebuildSeries();
}

void TEdgeChart::SetHistory(const std::vector<TEdgeBet>& bets,
                            const std::vector<std::vector<double>>& evBeforeCoup)
{
    QStringList shown = ShownBets();
    const bool anyShown = !shown.isEmpty();
    for (const TEdgeBet& bet : bets) {
        const bool known = std::any_of(FBets.begin(), FBets.end(),
                                       [&](const TEdgeBet& old) { return old.Id == bet.Id; });
        if (!anyShown || !known)
            shown.append(bet.Id);
    }
    FBets = bets;
    FHistory = evBeforeCoup;
    RebuildBetList(shown);
    RebuildSeries();
    if (shown != ShownBets() || !anyShown)
        emit ShownBetsChanged(ShownBets());
}

void TEdgeChart::AppendCoup(const std::vector<double>& ev)
{
    FHistory.push_back(ev);
    RebuildSeries();
}

void TEdgeChart::ClearCoups()
{
    FHistory.clear();
    RebuildSeries();
}

QStringList TEdgeChart::ShownBets() const
{
    QStringList ids;
    for (int row = 0; row < FBetList->count(); ++row) {
        const QListWidgetItem* item = FBetList->item(row);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toString());
    }
    return ids;
}

void TEdgeChart::SetShownBets(const QStringList& ids)
{
    if (ids == ShownBets())
        return;
    RebuildBetList(ids);
    RebuildSeries();
    emit ShownBetsChanged(ShownBets());
}

bool TEdgeChart::SaveImage(const QString& path)
{
    return SaveChartImage(*FView, path);
}

void TEdgeChart::SaveImageAs()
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
    if (!SaveImage(target))
        emit SaveFailed(target);
}

void TEdgeChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TEdgeChart::RebuildBetList(const QStringList& shown)
{
    FRebuildingList = true;
    FBetList->clear();
    for (const TEdgeBet& bet : FBets) {
        auto* item = new QListWidgetItem(bet.Name, FBetList);
        item->setData(Qt::UserRole, bet.Id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(shown.contains(bet.Id) ? Qt::Checked : Qt::Unchecked);
    }
    FRebuildingList = false;
}

void TEdgeChart::BetItemChanged(QListWidgetItem*)
{
    if (FRebuildingList)
        return;
    RebuildSeries();
    emit ShownBetsChanged(ShownBets());
}

void TEdgeChart::RebuildSeries()
{
    FChart->removeAllSeries();
    const QStringList shown = ShownBets();
    qreal low = 0;
    qreal high = 0;
    const auto add = [&](QLineSeries* series, bool inLegend) {
        FChart->addSeries(series);
        series->attachAxis(FAxisX);
        series->attachAxis(FAxisY);
        for (QLegendMarker* marker : FChart->legend()->markers(series))
            marker->setVisible(inLegend);
    };

    const qreal lastCoup = std::max<qreal>(2, static_cast<qreal>(FHistory.size()));
    auto* zero = new QLineSeries;
    zero->setObjectName(QStringLiteral("zero"));
    zero->setName(tr("Zero"));
    zero->setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5, Qt::DashLine));
    zero->append(1, 0);
    zero->append(lastCoup, 0);
    add(zero, false);

    for (size_t b = 0; b < FBets.size(); ++b) {
        if (!shown.contains(FBets[b].Id))
            continue;
        const QColor colour = BetColour(b);
        bool first = true;
        for (const QList<QPointF>& run : KnownRuns(FHistory, b)) {
            auto* line = new QLineSeries;
            line->setObjectName(QStringLiteral("ev:") + FBets[b].Id);
            line->setName(FBets[b].Name);
            line->setPen(QPen(colour, 1.5));
            line->replace(run);
            add(line, first);
            first = false;
            for (const QPointF& point : run) {
                low = std::min(low, point.y());
                high = std::max(high, point.y());
            }
            for (const QList<QPointF>& part : AboveZero(run)) {
                auto* edge = new QLineSeries;
                edge->setObjectName(QStringLiteral("edge:") + FBets[b].Id);
                edge->setName(tr("%1 above zero").arg(FBets[b].Name));
                edge->setPen(QPen(colour.lighter(115), 5, Qt::SolidLine, Qt::RoundCap));
                // A single coup above zero between unknown ones is a point, not a line.
                edge->setPointsVisible(part.size() == 1);
                edge->setMarkerSize(8);
                edge->replace(part);
                add(edge, false);
            }
        }
    }
    FAxisX->setRange(1, lastCoup);
    FAxisX->setTickCount(std::min<int>(11, static_cast<int>(lastCoup)));
    const qreal pad = std::max<qreal>(0.25, (high - low) * 0.08);
    FAxisY->setRange(low - pad, high + pad);
    FAxisY->applyNiceNumbers();
}

void TEdgeChart::RetranslateUi()
{
    FChart->setTitle(tr("Expected value of each bet before every coup"));
    FAxisX->setTitleText(tr("Coup"));
    FAxisY->setTitleText(tr("EV (%)"));
    FSaveButton->setText(tr("Save chart\u2026"));
    FSaveAction->setText(FSaveButton->text());
    FBetList->setAccessibleName(tr("Bets shown"));
    FView->setAccessibleName(tr("Edge chart"));
    RebuildSeries();
}
