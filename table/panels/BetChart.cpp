#include "BetChart.h"

#include "ChartImage.h"
#include "FileDialogs.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Tableau 10, begun with red, blue and green for the Banker, the Player and the
// Tie of the usual rule sets, as the roads draw them, and three darker tones
// after it for the rule sets of every bet.
constexpr std::array<QRgb, 13> kPalette = {0xd62728, 0x1f77b4, 0x2ca02c, 0xff7f0e, 0x9467bd,
                                           0x8c564b, 0xe377c2, 0x7f7f7f, 0xbcbd22, 0x17becf,
                                           0x393b79, 0x637939, 0x843c39};
// Five dashes against thirteen colours: as 5 and 13 share no factor, the pair
// repeats only after 65 bets, and the dash changes from each bet to the next.
constexpr std::array<Qt::PenStyle, 5> kDashes = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                                 Qt::DashDotLine, Qt::DashDotDotLine};
static_assert(kDistinctBetStyles == kPalette.size() * kDashes.size());

} // namespace

// The chart's own lines, drawn over its plot on its axes.
class TChartLineLayer : public QGraphicsItem
{
public:
    TChartLineLayer(QChart* chart, QValueAxis* axisX, QValueAxis* axisY)
        : QGraphicsItem(chart), FAxisX(axisX), FAxisY(axisY)
    {
        // Over the series and the grid, under the legend and the titles.
        setZValue(4.5);
        FPlot = chart->plotArea();
    }

    QRectF boundingRect() const override { return FPlot; }

    void SetPlot(const QRectF& plot)
    {
        if (plot == FPlot)
            return;
        prepareGeometryChange();
        FPlot = plot;
        update();
    }

    // Draws again what the new lines change: everything when a line comes,
    // goes or changes its look, else the plot from the first point that moved.
    // Whether anything changed.
    bool SetLines(std::vector<TChartLine> lines)
    {
        bool whole = lines.size() != FLines.size();
        qreal from = std::numeric_limits<qreal>::infinity();
        for (size_t i = 0; !whole && i < lines.size(); ++i) {
            const TChartLine& was = FLines[i];
            const TChartLine& now = lines[i];
            if (was.Id != now.Id || was.Pen != now.Pen || was.PointsVisible != now.PointsVisible) {
                whole = true;
                break;
            }
            if (was.Points == now.Points)
                continue;
            qsizetype same = 0;
            while (same < was.Points.size() && same < now.Points.size() &&
                   was.Points[same] == now.Points[same])
                ++same;
            // The two segments before the first point that differs are drawn
            // again too: a thin line's last segment is drawn a little apart
            // from the same segment with another after it.
            const qsizetype start = std::max<qsizetype>(0, same - 2);
            if (start < was.Points.size())
                from = std::min(from, was.Points[start].x());
            if (start < now.Points.size())
                from = std::min(from, now.Points[start].x());
        }
        FLines = std::move(lines);
        if (whole) {
            update();
            return true;
        }
        if (std::isfinite(from)) {
            qreal reach = 0;
            for (const TChartLine& line : FLines)
                reach = std::max(reach, line.Pen.widthF() + (line.PointsVisible ? 8 : 0));
            const qreal left = std::max(FPlot.left(), Map({from, 0}).x() - reach - 2);
            update(QRectF(left, FPlot.top() - reach, FPlot.right() - left + reach,
                          FPlot.height() + 2 * reach));
        }
        return std::isfinite(from);
    }

    [[nodiscard]] const std::vector<TChartLine>& Lines() const { return FLines; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->save();
        // The bets' lines alone are smoothed: the grid's and the axes'
        // straight lines are as sharp without, at a fraction of the cost.
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setClipRect(FPlot, Qt::IntersectClip);
        QPolygonF polyline;
        for (const TChartLine& line : FLines) {
            polyline.clear();
            for (const QPointF& point : line.Points)
                polyline.append(Map(point));
            if (line.PointsVisible || polyline.size() == 1) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(line.Pen.color());
                for (const QPointF& point : polyline)
                    painter->drawEllipse(point, 4.0, 4.0);
                painter->setBrush(Qt::NoBrush);
            }
            if (polyline.size() > 1) {
                painter->setPen(line.Pen);
                painter->drawPolyline(polyline);
            }
        }
        painter->restore();
    }

private:
    [[nodiscard]] QPointF Map(const QPointF& value) const
    {
        const qreal spanX = FAxisX->max() - FAxisX->min();
        const qreal spanY = FAxisY->max() - FAxisY->min();
        return {FPlot.left() +
                    (spanX > 0 ? (value.x() - FAxisX->min()) / spanX : 0) * FPlot.width(),
                FPlot.bottom() -
                    (spanY > 0 ? (value.y() - FAxisY->min()) / spanY : 0) * FPlot.height()};
    }

    QValueAxis* FAxisX;
    QValueAxis* FAxisY;
    QRectF FPlot;
    std::vector<TChartLine> FLines;
};

TBetStyle BetStyle(size_t index)
{
    return {QColor(kPalette[index % kPalette.size()]), kDashes[index % kDashes.size()]};
}

QPen BetPen(size_t index, qreal width)
{
    const TBetStyle style = BetStyle(index);
    QPen pen(style.Colour, width, style.Dash);
    return pen;
}

namespace {

// Room around the chart inside its view; Qt Charts' own is wide enough to cut
// the titles of a small chart short.
constexpr int kChartMargin = 6;

QFont Scaled(const QFont& font, qreal factor, bool bold)
{
    QFont scaled = font;
    scaled.setPointSizeF(font.pointSizeF() * factor);
    scaled.setBold(bold);
    return scaled;
}

} // namespace

TBetChart::TBetChart(QWidget* parent) : QWidget(parent)
{
    FChart = new QChart;
    FChart->legend()->setAlignment(Qt::AlignBottom);
    // On screen the list beside the chart is its key. Qt Charts lays its own
    // legend out again, measuring every entry's text, whenever a series or an
    // axis changes, which cost most of the time a coup's end took to show; a
    // saved picture has no list beside it, and gets the legend (SaveImage).
    FChart->legend()->hide();
    FChart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    FChart->layout()->setContentsMargins(0, 0, 0, 0);
    FChart->setBackgroundRoundness(0);
    FAxisX = new QValueAxis(FChart);
    FAxisY = new QValueAxis(FChart);
    FChart->addAxis(FAxisX, Qt::AlignBottom);
    FChart->addAxis(FAxisY, Qt::AlignLeft);

    FLines = new TChartLineLayer(FChart, FAxisX, FAxisY);
    connect(FChart, &QChart::plotAreaChanged, this,
            [this](const QRectF& plot) { FLines->SetPlot(plot); });
    for (QValueAxis* axis : {FAxisX, FAxisY})
        connect(axis, &QValueAxis::rangeChanged, this, [this] { FLines->update(); });

    FView = new QChartView(FChart, this);
    FBetList = new QListWidget(this);
    FBetList->setMaximumWidth(220);
    FBetList->setIconSize(QSize(28, 12));
    FSaveButton = new QPushButton(this);

    auto* side = new QVBoxLayout;
    side->addWidget(FBetList, 1);
    side->addWidget(FSaveButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FView, 1);
    layout->addLayout(side);

    connect(FBetList, &QListWidget::itemChanged, this, &TBetChart::BetItemChanged);
    connect(FSaveButton, &QPushButton::clicked, this, &TBetChart::SaveImageAs);
    // The same command on the chart's own context menu.
    FSaveAction = new QAction(this);
    FView->setContextMenuPolicy(Qt::ActionsContextMenu);
    FView->addAction(FSaveAction);
    connect(FSaveAction, &QAction::triggered, this, &TBetChart::SaveImageAs);
    FitTexts();
}

void TBetChart::SetTitles(const QString& title, const QString& axisX, const QString& axisY)
{
    FChart->setTitle(title);
    FAxisX->setTitleText(axisX);
    FAxisY->setTitleText(axisY);
    FitTexts();
}

void TBetChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        FitTexts();
    QWidget::changeEvent(event);
}

void TBetChart::FitTexts()
{
    const QFont base = font();
    FChart->setTitleFont(Scaled(base, 1.1, true));
    for (QValueAxis* axis : {FAxisX, FAxisY}) {
        axis->setTitleFont(Scaled(base, 1.0, true));
        axis->setLabelsFont(Scaled(base, 0.9, false));
    }
    FChart->legend()->setFont(Scaled(base, 0.9, false));
    FView->setMinimumSize(FittingViewSize());
}

QSize TBetChart::FittingViewSize() const
{
    const QFontMetrics title(FChart->titleFont());
    const QFontMetrics axisTitle(FAxisY->titleFont());
    const QFontMetrics labels(FAxisY->labelsFont());
    const QFontMetrics legend(FChart->legend()->font());
    // Qt Charts spaces each of its texts by about half a line of its own.
    const auto line = [](const QFontMetrics& metrics) { return metrics.height() * 3 / 2; };
    const int titleHeight = FChart->title().isEmpty() ? 0 : line(title);
    const int xAxisHeight = line(labels) + (FAxisX->titleText().isEmpty() ? 0 : line(axisTitle));
    // Along the plot's height: the Y title, and a label's room at each end.
    const int plotHeight =
        std::max(axisTitle.horizontalAdvance(FAxisY->titleText()), 4 * labels.height()) +
        3 * labels.height();
    const int height = 2 * kChartMargin + titleHeight + xAxisHeight + plotHeight + line(legend);
    // The Y axis's labels and title beside the plot, which must hold the X title.
    const int yAxisWidth = labels.horizontalAdvance(QStringLiteral("-000.00")) + line(axisTitle);
    const int plotWidth = std::max(axisTitle.horizontalAdvance(FAxisX->titleText()),
                                   12 * labels.horizontalAdvance(QLatin1Char('0')));
    const int width = std::max(title.horizontalAdvance(FChart->title()) + 2 * labels.height(),
                               yAxisWidth + plotWidth + labels.height()) +
                      2 * kChartMargin;
    return {width, height};
}

void TBetChart::SetBets(const std::vector<TChartBet>& bets, const QStringList& checked)
{
    FBets = bets;
    FRebuildingList = true;
    FBetList->clear();
    for (size_t b = 0; b < FBets.size(); ++b) {
        auto* item = new QListWidgetItem(FBets[b].Name, FBetList);
        item->setData(Qt::UserRole, FBets[b].Id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setForeground(BetStyle(b).Colour);
        item->setIcon(KeyIcon(b));
        item->setCheckState(checked.contains(FBets[b].Id) ? Qt::Checked : Qt::Unchecked);
    }
    FRebuildingList = false;
}

QStringList TBetChart::CheckedBets() const
{
    QStringList ids;
    for (int row = 0; row < FBetList->count(); ++row) {
        const QListWidgetItem* item = FBetList->item(row);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toString());
    }
    return ids;
}

void TBetChart::SetCheckedBets(const QStringList& ids)
{
    FRebuildingList = true;
    for (int row = 0; row < FBetList->count(); ++row) {
        QListWidgetItem* item = FBetList->item(row);
        item->setCheckState(ids.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                              : Qt::Unchecked);
    }
    FRebuildingList = false;
}

void TBetChart::BetItemChanged(QListWidgetItem*)
{
    if (!FRebuildingList)
        emit CheckedBetsChanged(CheckedBets());
}

bool TBetChart::SetLines(std::vector<TChartLine> lines)
{
    std::vector<std::pair<QString, QPen>> entries;
    for (const TChartLine& line : lines)
        if (!line.Legend.isEmpty())
            entries.emplace_back(line.Legend, line.Pen);
    const bool changed = FLines->SetLines(std::move(lines));
    if (entries == FLegendEntries)
        return changed;
    // The legend is Qt Charts': an entry per series, here series without points.
    for (QAbstractSeries* series : FLegendSeries) {
        FChart->removeSeries(series);
        delete series;
    }
    FLegendSeries.clear();
    FLegendEntries = std::move(entries);
    for (const auto& [name, pen] : FLegendEntries) {
        auto* series = new QLineSeries;
        series->setName(name);
        series->setPen(pen);
        AddSeries(series);
        FLegendSeries.push_back(series);
    }
    return changed;
}

const std::vector<TChartLine>& TBetChart::Lines() const
{
    return FLines->Lines();
}

void TBetChart::ClearSeries()
{
    FChart->removeAllSeries();
    FLegendSeries.clear();
    FLegendEntries.clear();
}

void TBetChart::AddSeries(QAbstractSeries* series, bool inLegend)
{
    FChart->addSeries(series);
    series->attachAxis(FAxisX);
    series->attachAxis(FAxisY);
    if (!inLegend)
        for (QLegendMarker* marker : FChart->legend()->markers(series))
            marker->setVisible(false);
}

void TBetChart::SetSaveTexts(const QString& button, const QString& dialogTitle,
                             const QString& filters)
{
    FSaveButton->setText(button);
    FSaveAction->setText(button);
    FDialogTitle = dialogTitle;
    FDialogFilters = filters;
}

bool TBetChart::SaveImage(const QString& path)
{
    QLegend* legend = FChart->legend();
    // Laid out now, the legend's entries too, not when the event loop comes
    // round: the picture is taken first.
    legend->show();
    FChart->layout()->invalidate();
    FChart->layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const bool saved = SaveChartImage(*FView, path, FCaption);
    legend->hide();
    FChart->layout()->invalidate();
    FChart->layout()->activate();
    return saved;
}

QIcon TBetChart::KeyIcon(size_t index) const
{
    // A stretch of the bet's line, long enough to show its dash, at the
    // screen's pixel density so that a 2x screen draws it sharp.
    const QSize size = FBetList->iconSize();
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(BetPen(index, 2.0));
    const qreal y = size.height() / 2.0;
    painter.drawLine(QPointF(1, y), QPointF(size.width() - 1, y));
    painter.end();
    return QIcon(pixmap);
}

void TBetChart::SaveImageAs()
{
    QString selected;
    const QString path = AskSaveFileName(this, FDialogTitle, QString(), FDialogFilters, &selected);
    if (path.isEmpty())
        return;
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty())
        target += selected.contains(QLatin1String("svg")) ? QStringLiteral(".svg")
                                                          : QStringLiteral(".png");
    if (!SaveImage(target))
        emit SaveFailed(target);
}
