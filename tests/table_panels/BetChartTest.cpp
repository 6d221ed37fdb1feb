// The bet chart: every bet of every shipped rule set, `all` with its 22 bets
// above all, has a look of its own, and the two pair bets, whose lines lie on
// each other, differ in dash; the edge chart draws each bet with that look; the
// list of bets ticks and reports as the user ticks it; series go on both axes,
// in the legend or not.
#include "BetChart.h"
#include "Bets.h"
#include "EdgeChart.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <set>
#include <utility>

namespace {

std::vector<TChartBet> BetsOf(const TRuleSet& rules)
{
    std::vector<TChartBet> bets;
    for (const TBet& bet : rules.Bets)
        bets.push_back({QString::fromUtf8(bet.Def->Id.data(), qsizetype(bet.Def->Id.size())),
                        QString::fromUtf8(bet.Def->Name.data(), qsizetype(bet.Def->Name.size()))});
    return bets;
}

qsizetype IndexOf(const std::vector<TChartBet>& bets, const char* id)
{
    for (size_t b = 0; b < bets.size(); ++b)
        if (bets[b].Id == QLatin1String(id))
            return static_cast<qsizetype>(b);
    return -1;
}

} // namespace

class TBetChartTest : public QObject
{
    Q_OBJECT

private slots:
    void EveryBetLooksItsOwn_data()
    {
        QTest::addColumn<QString>("rules");
        for (const std::string_view name : PresetNames())
            QTest::newRow(std::string(name).c_str())
                << QString::fromUtf8(name.data(), qsizetype(name.size()));
    }
    // Drawn by the edge chart, since that is where two looks alike would hide
    // a bet: every line's pen is its bet's, and no two are the same.
    void EveryBetLooksItsOwn()
    {
        QFETCH(QString, rules);
        const std::vector<TChartBet> bets = BetsOf(*PresetRuleSet(rules.toStdString()));
        if (rules == QLatin1String("all"))
            QCOMPARE(bets.size(), BetCatalogue().size());
        QVERIFY(bets.size() <= kDistinctBetStyles);
        TEdgeChart chart;
        chart.SetHistory(bets, {std::vector<double>(bets.size(), -0.01),
                                std::vector<double>(bets.size(), -0.02)});
        QCOMPARE(chart.ShownBets().size(), qsizetype(bets.size()));
        std::set<std::pair<QRgb, int>> looks;
        for (size_t b = 0; b < bets.size(); ++b) {
            QLineSeries* line = nullptr;
            for (QAbstractSeries* series : chart.Chart()->series())
                if (series->objectName() == QStringLiteral("ev:") + bets[b].Id)
                    line = qobject_cast<QLineSeries*>(series);
            QVERIFY2(line != nullptr, qPrintable(bets[b].Id));
            const QPen pen = line->pen();
            QCOMPARE(pen.color(), BetStyle(b).Colour);
            QCOMPARE(pen.style(), BetStyle(b).Dash);
            QCOMPARE(chart.BetList()->item(int(b))->foreground().color(), BetStyle(b).Colour);
            QVERIFY2(looks.insert({pen.color().rgb(), int(pen.style())}).second,
                     qPrintable(bets[b].Id + QStringLiteral(" looks like another bet")));
        }
        // Their EVs are equal coup for coup, so one line lies on the other.
        const qsizetype player = IndexOf(bets, "player_pair");
        const qsizetype banker = IndexOf(bets, "banker_pair");
        if (player >= 0 && banker >= 0)
            QVERIFY(BetStyle(size_t(player)).Dash != BetStyle(size_t(banker)).Dash);
        else
            QVERIFY(rules != QLatin1String("all") && rules != QLatin1String("standard"));
    }

    // The two pair bets' EVs are equal coup for coup, above zero as well: the
    // wide strokes that mark the coups above zero keep each bet's colour and
    // dash, so that the one drawn later never covers the other whole.
    void PairBetsApartAboveZero()
    {
        const std::vector<TChartBet> bets = BetsOf(*PresetRuleSet("standard"));
        const qsizetype player = IndexOf(bets, "player_pair");
        const qsizetype banker = IndexOf(bets, "banker_pair");
        QVERIFY(player >= 0 && banker >= 0);
        std::vector<std::vector<double>> history;
        for (const double pairs : {-0.1, 0.02, 0.05, -0.03, 0.01}) {
            std::vector<double> ev(bets.size(), -0.01);
            ev[size_t(player)] = pairs;
            ev[size_t(banker)] = pairs;
            history.push_back(ev);
        }
        TEdgeChart chart;
        chart.SetHistory(bets, history);
        std::set<std::pair<QRgb, int>> looks;
        for (const qsizetype b : {player, banker}) {
            int strokes = 0;
            for (QAbstractSeries* series : chart.Chart()->series()) {
                if (series->objectName() != QStringLiteral("edge:") + bets[size_t(b)].Id)
                    continue;
                const QPen pen = qobject_cast<QLineSeries*>(series)->pen();
                QCOMPARE(pen.style(), BetStyle(size_t(b)).Dash);
                QCOMPARE(pen.color().hue(), BetStyle(size_t(b)).Colour.hue());
                looks.insert({pen.color().rgb(), int(pen.style())});
                ++strokes;
            }
            // Above zero from coup 2 to 3 and at coup 5.
            QCOMPARE(strokes, 2);
        }
        QCOMPARE(looks.size(), size_t(2));
        QVERIFY(BetStyle(size_t(player)).Dash != BetStyle(size_t(banker)).Dash);
    }

    // Beyond any rule set: the looks stay apart as far as promised, come
    // round again after, and neighbours never share a dash.
    void LooksRepeatOnlyAfterTheLast()
    {
        std::set<std::pair<QRgb, int>> looks;
        for (size_t b = 0; b < kDistinctBetStyles; ++b) {
            const TBetStyle style = BetStyle(b);
            QVERIFY(style.Colour.isValid());
            QVERIFY(looks.insert({style.Colour.rgb(), int(style.Dash)}).second);
            QVERIFY(BetStyle(b + 1).Dash != style.Dash);
            QCOMPARE(BetPen(b, 2.5).widthF(), 2.5);
            QCOMPARE(BetPen(b, 2.5).style(), style.Dash);
        }
        QCOMPARE(BetStyle(kDistinctBetStyles).Colour, BetStyle(0).Colour);
        QCOMPARE(BetStyle(kDistinctBetStyles).Dash, BetStyle(0).Dash);
    }

    // The owner sets the list and its ticks without hearing back; the user's
    // ticks are reported, in the order of the bets.
    void TicksOfTheList()
    {
        TBetChart chart;
        QSignalSpy changed(&chart, &TBetChart::CheckedBetsChanged);
        const std::vector<TChartBet> bets = {
            {"banker", "Banker"}, {"player", "Player"}, {"tie", "Tie"}};
        chart.SetBets(bets, {"tie", "banker", "no such bet"});
        QCOMPARE(chart.CheckedBets(), (QStringList{"banker", "tie"}));
        QCOMPARE(chart.BetList()->count(), 3);
        QCOMPARE(chart.BetList()->item(1)->text(), QStringLiteral("Player"));
        chart.SetCheckedBets({"player"});
        QCOMPARE(chart.CheckedBets(), QStringList{"player"});
        QCOMPARE(changed.count(), 0);

        chart.BetList()->item(2)->setCheckState(Qt::Checked);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toStringList(), (QStringList{"player", "tie"}));
        chart.BetList()->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(changed.last().at(0).toStringList(), QStringList{"tie"});
        QCOMPARE(chart.CheckedBets(), QStringList{"tie"});
    }

    void SeriesOnBothAxes()
    {
        TBetChart chart;
        auto* shown = new QLineSeries;
        auto* hidden = new QLineSeries;
        chart.AddSeries(shown);
        chart.AddSeries(hidden, false);
        QCOMPARE(chart.Chart()->series().size(), 2);
        for (QLineSeries* series : {shown, hidden}) {
            QCOMPARE(series->attachedAxes().size(), 2);
            QVERIFY(series->attachedAxes().contains(chart.AxisX()));
            QVERIFY(series->attachedAxes().contains(chart.AxisY()));
        }
        // Markers are visible once the legend is laid out.
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QVERIFY(chart.Chart()->legend()->markers(shown).at(0)->isVisible());
        QVERIFY(!chart.Chart()->legend()->markers(hidden).at(0)->isVisible());
        chart.ClearSeries();
        QVERIFY(chart.Chart()->series().isEmpty());
        QCOMPARE(chart.Chart()->axes().size(), 2);
    }

    // The save command's text on the button and on the chart's context menu.
    void SaveTexts()
    {
        TBetChart chart;
        chart.SetSaveTexts(QStringLiteral("Sa&ve chart…"), QStringLiteral("Save chart"),
                           QStringLiteral("PNG image (*.png)"));
        QCOMPARE(chart.SaveButton()->text(), QStringLiteral("Sa&ve chart…"));
        QCOMPARE(chart.View()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(chart.View()->actions().size(), 1);
        QCOMPARE(chart.View()->actions().at(0)->text(), QStringLiteral("Sa&ve chart…"));
    }
};

QTEST_MAIN(TBetChartTest)
#include "BetChartTest.moc"
