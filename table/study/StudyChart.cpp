/*
 * Turns a study report into one line series per ticked bet, a point per depth row, then sizes both
 * axes to what was drawn.
 */
#include "StudyChart.h"

#include "BetChart.h"
#include "ShoeStudy.h"
#include "TableNames.h"

#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// The middle of a depth row's cards left: where its frequency is drawn.
double RowMiddle(const TDepthRow& row)
{
    return (row.CardsFrom + row.CardsTo) / 2.0;
}

} // namespace

void DrawDepthFrequencies(TBetChart& chart, const TStudyReport& report)
{
    chart.ClearSeries();
    const QStringList shown = chart.CheckedBets();
    // Starting at 1 keeps the axis from collapsing when every frequency is 0.
    double top = 1;
    const int32_t most = report.Depth.empty() ? 416 : report.Depth.back().CardsTo;
    for (size_t b = 0; b < report.Bets.size(); ++b) {
        const QString id = QString::fromStdString(report.Bets[b].Id);
        if (!shown.contains(id))
            continue;
        auto* series = new QLineSeries;
        series->setObjectName(QStringLiteral("frequency:") + id);
        series->setName(BetNameOfId(report.Bets[b].Id, report.Bets[b].Name));
        // The pen goes by the bet's place in the report, not among the ticked ones, so its look
        // holds when other bets are unticked.
        series->setPen(BetPen(b, 2));
        series->setPointsVisible(true);
        for (const TDepthRow& row : report.Depth) {
            series->append(RowMiddle(row), 100 * row.Frequency[b]);
            top = std::max(top, 100 * row.Frequency[b]);
        }
        chart.AddSeries(series);
    }
    chart.AxisX()->setRange(0, most + 1);
    // A peak of 4 % gives 4.4 before the rounding to nice numbers; 95 % gives 104.5, cut to 100.
    chart.AxisY()->setRange(0, std::min(100.0, top * 1.1));
    chart.AxisY()->applyNiceNumbers();
}
