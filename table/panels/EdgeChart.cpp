#include "EdgeChart.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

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
    FChart = new TBetChart(this);
    FChart->AxisX()->setLabelFormat(QStringLiteral("%d"));
    FChart->AxisY()->setLabelFormat(QStringLiteral("%.2f"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FChart);

    connect(FChart, &TBetChart::CheckedBetsChanged, this, [this](const QStringList& ids) {
        RebuildLines();
        emit ShownBetsChanged(ids);
    });
    connect(FChart, &TBetChart::SaveFailed, this, &TEdgeChart::SaveFailed);

    RetranslateUi();
    RebuildLines();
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
    // The list of bets is written again only when it changes, not on every card.
    const bool sameBets = std::equal(
        bets.begin(), bets.end(), FBets.begin(), FBets.end(),
        [](const TEdgeBet& a, const TEdgeBet& b) { return a.Id == b.Id && a.Name == b.Name; });
    FBets = bets;
    FHistory = evBeforeCoup;
    if (!sameBets || shown != ShownBets())
        FChart->SetBets(FBets, shown);
    RebuildLines();
    if (shown != ShownBets() || !anyShown)
        emit ShownBetsChanged(ShownBets());
}

void TEdgeChart::AppendCoup(const std::vector<double>& ev)
{
    FHistory.push_back(ev);
    RebuildLines();
}

void TEdgeChart::ClearCoups()
{
    FHistory.clear();
    RebuildLines();
}

void TEdgeChart::SetShoe(int64_t id, int32_t decks, const QString& rules)
{
    FShoeId = id;
    FDecks = decks;
    FRules = rules;
    FChart->SetCaption(Caption());
}

QString TEdgeChart::Caption() const
{
    // Before the owner names the shoe there is nothing to say of it.
    if (FRules.isEmpty())
        return {};
    const QString coups = QString::number(FHistory.size());
    if (FDecks > 0)
        return tr("Shoe %1 of %2 decks, %3, %4 coups")
            .arg(QString::number(FShoeId), QString::number(FDecks), FRules, coups);
    return tr("Shoe %1, %2, %3 coups").arg(QString::number(FShoeId), FRules, coups);
}

QStringList TEdgeChart::ShownBets() const
{
    return FChart->CheckedBets();
}

void TEdgeChart::SetShownBets(const QStringList& ids)
{
    if (ids == ShownBets())
        return;
    FChart->SetCheckedBets(ids);
    RebuildLines();
    emit ShownBetsChanged(ShownBets());
}

bool TEdgeChart::SaveImage(const QString& path)
{
    return FChart->SaveImage(path);
}

void TEdgeChart::SaveImageAs()
{
    FChart->SaveImageAs();
}

void TEdgeChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

void TEdgeChart::RebuildLines()
{
    FChart->SetCaption(Caption());
    std::vector<TChartLine> lines;
    const QStringList shown = ShownBets();
    qreal low = 0;
    qreal high = 0;

    const qreal lastCoup = std::max<qreal>(2, static_cast<qreal>(FHistory.size()));
    // The coups run to about where a shoe of its decks ends (a coup takes 4.94
    // cards on average), and on in steps of ten.
    constexpr qreal kCardsPerCoup = 4.94;
    const qreal shoeCoups = FDecks > 0 ? FDecks * 52 / kCardsPerCoup : 0;
    const qreal coups = std::ceil(std::max(lastCoup, shoeCoups) / 10) * 10;
    // Across the whole axis, so that it changes only with the axis: a line
    // that moves at its far end has the plot drawn again from its start.
    lines.push_back({QStringLiteral("zero"),
                     QPen(QColor(0x30, 0x30, 0x30), 1.5, Qt::DashLine),
                     {QPointF(1, 0), QPointF(coups, 0)}});
    // The stretches above zero come after every bet's line, in the order they
    // began, drawn see-through over the lines so that none hides another bet's.
    struct TEdge
    {
        size_t Bet;
        QList<QPointF> Points;
    };
    std::vector<TEdge> edges;
    for (size_t b = 0; b < FBets.size(); ++b) {
        if (!shown.contains(FBets[b].Id))
            continue;
        bool first = true;
        // One pixel wide: a wider line is stroked as an outline, which costs
        // far more to draw.
        for (const QList<QPointF>& run : KnownRuns(FHistory, b)) {
            lines.push_back({QStringLiteral("ev:") + FBets[b].Id, BetPen(b, 1.0), run, false,
                             first ? FBets[b].Name : QString()});
            first = false;
            for (const QPointF& point : run) {
                low = std::min(low, point.y());
                high = std::max(high, point.y());
            }
            for (const QList<QPointF>& part : AboveZero(run))
                edges.push_back({b, part});
        }
    }
    std::stable_sort(edges.begin(), edges.end(), [](const TEdge& x, const TEdge& y) {
        return x.Points.front().x() < y.Points.front().x();
    });
    for (const TEdge& edge : edges) {
        QColor colour = BetStyle(edge.Bet).Colour.lighter(115);
        colour.setAlpha(150);
        // A single coup above zero between unknown ones is a point, not a line.
        // In the bet's dash too: the two pair bets rise above zero together,
        // and one solid stroke would hide the other.
        lines.push_back({QStringLiteral("edge:") + FBets[edge.Bet].Id,
                         QPen(colour, 5, BetStyle(edge.Bet).Dash, Qt::RoundCap), edge.Points,
                         edge.Points.size() == 1, QString()});
    }

    // A card within a coup adds no point: the axes stay as they are, rather
    // than set to the raw range and rounded again, which draws it all anew.
    if (!FChart->SetLines(std::move(lines)))
        return;
    // A new range lays the whole chart out again, its axes, labels and every
    // line; the EVs move to rounded figures, and only when the points leave
    // them or fill a fifth of them.
    QValueAxis* axisX = FChart->AxisX();
    QValueAxis* axisY = FChart->AxisY();
    if (axisX->max() != coups || axisX->min() != 1) {
        axisX->setRange(1, coups);
        axisX->setTickCount(11);
    }
    const qreal pad = std::max<qreal>(0.25, (high - low) * 0.08);
    const qreal span = axisY->max() - axisY->min();
    if (low - pad < axisY->min() || high + pad > axisY->max() ||
        (high - low + 2 * pad) * 5 < span) {
        // Room to grow into, so that the next coups seldom move it again.
        const qreal room = std::max<qreal>(pad, (high - low) * 0.2);
        axisY->setRange(low - room, high + room);
        axisY->applyNiceNumbers();
    }
}

void TEdgeChart::RetranslateUi()
{
    FChart->SetTitles(tr("Expected value of each bet before every coup"), tr("Coup"), tr("EV (%)"));
    FChart->SetSaveTexts(tr("Save chart\u2026"), tr("Save chart"),
                         tr("PNG image (*.png);;SVG drawing (*.svg)"));
    FChart->BetList()->setAccessibleName(tr("Bets shown"));
    FChart->View()->setAccessibleName(tr("Edge chart"));
    RebuildLines();
}
