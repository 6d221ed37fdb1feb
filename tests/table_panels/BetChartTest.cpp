// The bet chart: every bet of every shipped rule set, `all` with its 22 bets
// above all, has a look of its own, and the two pair bets, whose lines lie on
// each other, differ in dash; the edge chart draws each bet with that look; the
// list of bets ticks and reports as the user ticks it, and is the chart's key;
// series go on both axes, in the legend or not, and the legend is drawn only
// into saved pictures.
#include "BetChart.h"
#include "Bets.h"
#include "EdgeChart.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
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

// Empty when every title of the chart has the room Qt Charts gives it whole:
// the Y title runs along the plot's height and is cut to it, the X title along
// its width, the chart's title across the view; otherwise what is cut.
QString TitlesCut(const TBetChart& chart)
{
    const QChart* c = chart.Chart();
    const QRectF plot = c->plotArea();
    const QString y = chart.AxisY()->titleText();
    const QString x = chart.AxisX()->titleText();
    const int yNeeds = QFontMetrics(chart.AxisY()->titleFont()).horizontalAdvance(y);
    const int xNeeds = QFontMetrics(chart.AxisX()->titleFont()).horizontalAdvance(x);
    const int titleNeeds = QFontMetrics(c->titleFont()).horizontalAdvance(c->title());
    // Half a label's height at each end of the Y axis stands beyond the plot.
    const int labelsNeed = 4 * QFontMetrics(chart.AxisY()->labelsFont()).height();
    if (plot.height() < yNeeds || plot.height() < labelsNeed)
        return QStringLiteral("plot %1 high for \"%2\" (%3) and four labels (%4)")
            .arg(plot.height())
            .arg(y)
            .arg(yNeeds)
            .arg(labelsNeed);
    if (plot.width() < xNeeds)
        return QStringLiteral("plot %1 wide for \"%2\" (%3)").arg(plot.width()).arg(x).arg(xNeeds);
    if (chart.View()->width() - 12 < titleNeeds)
        return QStringLiteral("view %1 wide for \"%2\" (%3)")
            .arg(chart.View()->width())
            .arg(c->title())
            .arg(titleNeeds);
    return {};
}

// The chart as small as its window may be made, laid out.
void ShowSmallest(QWidget& window)
{
    window.resize(1, 1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
}

// The key of a bet in the list beside the chart, as drawn.
QImage KeyImage(const TBetChart& chart, int row)
{
    const QListWidget& list = *chart.BetList();
    return list.item(row)
        ->icon()
        .pixmap(list.iconSize())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Pixels of image in rows [top, bottom) near colour, whatever their alpha.
int PixelsNear(const QImage& image, const QColor& colour, int top, int bottom)
{
    int count = 0;
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.alpha() > 160 && std::abs(pixel.red() - colour.red()) < 40 &&
                     std::abs(pixel.green() - colour.green()) < 40 &&
                     std::abs(pixel.blue() - colour.blue()) < 40;
        }
    return count;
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
        if (rules == QLatin1String("everything"))
            QCOMPARE(bets.size(), BetCatalogue().size());
        QVERIFY(bets.size() <= kDistinctBetStyles);
        TEdgeChart chart;
        chart.SetHistory(bets, {std::vector<double>(bets.size(), -0.01),
                                std::vector<double>(bets.size(), -0.02)});
        QCOMPARE(chart.ShownBets().size(), qsizetype(bets.size()));
        std::set<std::pair<QRgb, int>> looks;
        // The list is the chart's key: each bet's item shows a stretch of its
        // line, in its colour, and no two keys are drawn alike.
        std::set<QByteArray> keys;
        for (size_t b = 0; b < bets.size(); ++b) {
            const QImage key = KeyImage(*chart.BetChart(), int(b));
            QVERIFY2(PixelsNear(key, BetStyle(b).Colour, 0, key.height()) > 4,
                     qPrintable(bets[b].Id));
            QVERIFY2(keys.insert(QByteArray(reinterpret_cast<const char*>(key.constBits()),
                                            key.sizeInBytes()))
                         .second,
                     qPrintable(bets[b].Id + QStringLiteral(" has the key of another bet")));
            const TChartLine* line = nullptr;
            for (const TChartLine& drawn : chart.BetChart()->Lines())
                if (drawn.Id == QStringLiteral("ev:") + bets[b].Id)
                    line = &drawn;
            QVERIFY2(line != nullptr, qPrintable(bets[b].Id));
            const QPen pen = line->Pen;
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
            for (const TChartLine& line : chart.BetChart()->Lines()) {
                if (line.Id != QStringLiteral("edge:") + bets[size_t(b)].Id)
                    continue;
                const QPen pen = line.Pen;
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

    void TitlesWhole_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("axisX");
        QTest::addColumn<QString>("axisY");
        QTest::addColumn<qreal>("points");
        QTest::newRow("short") << "EV"
                               << "Coup"
                               << "EV (%)" << 9.0;
        QTest::newRow("long Y title") << "Coups above the threshold by cards left"
                                      << "Cards left"
                                      << "Coups bet above the threshold (%)" << 9.0;
        QTest::newRow("Chinese") << QStringLiteral("各注每局前的期望值") << QStringLiteral("局")
                                 << QStringLiteral("期望值（%）") << 9.0;
        // The fonts a scaled screen or a large system font bring.
        QTest::newRow("large font") << "Coups above the threshold by cards left"
                                    << "Cards left"
                                    << "Coups bet (%)" << 16.0;
    }
    // At the smallest size its window may take, the chart still shows every
    // title whole: the view grows with its texts and fonts, where the Y title
    // of a small chart was cut to "Coups…".
    void TitlesWhole()
    {
        QFETCH(QString, title);
        QFETCH(QString, axisX);
        QFETCH(QString, axisY);
        QFETCH(qreal, points);
        TBetChart chart;
        QFont font = chart.font();
        font.setPointSizeF(points);
        chart.setFont(font);
        chart.SetTitles(title, axisX, axisY);
        QCOMPARE(chart.Chart()->title(), title);
        QCOMPARE(chart.AxisY()->titleText(), axisY);
        // A legend row, as the owners draw.
        auto* series = new QLineSeries;
        series->setName(QStringLiteral("Banker"));
        series->append(1, -1);
        series->append(60, 2);
        chart.AddSeries(series);
        chart.AxisX()->setRange(1, 60);
        chart.AxisY()->setRange(-2, 3);
        ShowSmallest(chart);
        QVERIFY(chart.View()->height() < 2 * chart.FittingViewSize().height());
        const QString cut = TitlesCut(chart);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // The edge chart as its window makes it, at its smallest.
    void EdgeChartTitlesWhole()
    {
        const std::vector<TChartBet> bets = BetsOf(*PresetRuleSet("standard"));
        TEdgeChart chart;
        chart.SetHistory(bets, {std::vector<double>(bets.size(), -0.01),
                                std::vector<double>(bets.size(), -0.02)});
        ShowSmallest(chart);
        const QString cut = TitlesCut(*chart.BetChart());
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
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
        // Markers are visible once the legend is laid out, as a saved picture shows it.
        chart.show();
        chart.Chart()->legend()->show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QVERIFY(chart.Chart()->legend()->markers(shown).at(0)->isVisible());
        QVERIFY(!chart.Chart()->legend()->markers(hidden).at(0)->isVisible());
        chart.ClearSeries();
        QVERIFY(chart.Chart()->series().isEmpty());
        QCOMPARE(chart.Chart()->axes().size(), 2);
    }

    // On screen the list is the key, and Qt Charts' legend, which measures all
    // its entries again on every change, is not drawn; a saved picture has no
    // list beside it and gets the legend, and the screen stays without it.
    void LegendOnlyInPictures()
    {
        TBetChart chart;
        chart.SetTitles(QStringLiteral("Edge"), QStringLiteral("Coup"), QStringLiteral("EV (%)"));
        auto* series = new QLineSeries;
        series->setName(QStringLiteral("Banker"));
        series->setPen(BetPen(0, 1.0));
        // Along the plot's top, so that below the plot only a legend is red.
        series->append(1, 3);
        series->append(60, 3);
        chart.AddSeries(series);
        chart.AxisX()->setRange(1, 60);
        chart.AxisY()->setRange(-2, 3);
        chart.resize(760, 480);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        QApplication::processEvents();
        QVERIFY(!chart.Chart()->legend()->isVisible());
        const int below =
            chart.View()->mapFromScene(chart.Chart()->plotArea().bottomLeft()).y() + 2;
        const QImage screen = chart.View()->grab().toImage();
        QCOMPARE(PixelsNear(screen, BetStyle(0).Colour, below, screen.height()), 0);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString png = dir.filePath(QStringLiteral("chart.png"));
        QVERIFY(chart.SaveImage(png));
        QImage saved;
        QVERIFY(saved.load(png));
        QVERIFY(PixelsNear(saved, BetStyle(0).Colour, below, chart.View()->height()) > 10);
        QVERIFY(!chart.Chart()->legend()->isVisible());
        QApplication::processEvents();
        QCOMPARE(chart.View()->grab().toImage(), screen);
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
