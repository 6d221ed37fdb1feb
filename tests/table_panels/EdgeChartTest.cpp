// The edge chart: its series hold the EVs it was given in percent, the
// stretches above zero closed at the crossings worked out by hand, the bets
// the user ticks, and the PNG and SVG files it saves.
#include "EdgeChart.h"
#include "ChartImage.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double kUnknown = std::numeric_limits<double>::quiet_NaN();

const std::vector<TEdgeBet> kBets = {
    {QStringLiteral("banker"), QStringLiteral("Banker")},
    {QStringLiteral("player"), QStringLiteral("Player")},
    {QStringLiteral("tie"), QStringLiteral("Tie")},
};

// Before coups 1..5. The Player crosses zero up between coups 1 and 2 (at
// 1 + 1/3) and down between 3 and 4 (at 3 + 3/4); the Tie touches zero at coup
// 3 and is above it at coup 5 only, after an unknown coup 4.
const std::vector<std::vector<double>> kHistory = {
    {-0.0106, -0.0100, -0.1436},  {-0.0110, 0.0200, -0.0500}, {-0.0090, 0.0300, 0.0000},
    {-0.0120, -0.0100, kUnknown}, {-0.0100, -0.0200, 0.0400},
};

// The lines the chart draws of that id, in drawing order.
std::vector<const TChartLine*> SeriesNamed(const TBetChart* chart, const QString& id)
{
    std::vector<const TChartLine*> found;
    for (const TChartLine& line : chart->Lines())
        if (line.Id == id)
            found.push_back(&line);
    return found;
}

bool Near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

QString Points(const QList<QPointF>& points)
{
    QString text;
    for (const QPointF& point : points)
        text += QStringLiteral("(%1, %2) ").arg(point.x()).arg(point.y());
    return text;
}

void ComparePoints(const QList<QPointF>& actual, const QList<QPointF>& expected)
{
    bool same = actual.size() == expected.size();
    for (qsizetype i = 0; same && i < actual.size(); ++i)
        same = Near(actual[i], expected[i]);
    QVERIFY2(
        same,
        qPrintable(QStringLiteral("got %1, expected %2").arg(Points(actual), Points(expected))));
}

// Every line in drawing order, with what sets it apart, its entry in a saved
// picture's legend, and its points.
QStringList Drawn(const TBetChart* chart)
{
    QStringList text;
    for (const TChartLine& line : chart->Lines()) {
        QString row = QStringLiteral("%1 | %2 | %3 %4 %5 %6 |")
                          .arg(line.Id, line.Legend, line.Pen.color().name(QColor::HexArgb))
                          .arg(line.Pen.widthF())
                          .arg(int(line.Pen.style()))
                          .arg(line.PointsVisible);
        for (const QPointF& point : line.Points)
            row += QStringLiteral(" %1,%2").arg(point.x()).arg(point.y(), 0, 'g', 12);
        text << row;
    }
    return text;
}

} // namespace

class TEdgeChartTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TEdgeChart> FChart;

    void Tick(const QString& id, Qt::CheckState state)
    {
        QListWidget* list = FChart->BetList();
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole).toString() == id)
                list->item(row)->setCheckState(state);
    }

private slots:
    void init()
    {
        FChart = std::make_unique<TEdgeChart>();
        FChart->resize(900, 500);
        FChart->SetHistory(kBets, kHistory);
    }
    void cleanup() { FChart.reset(); }

    void SeriesInPercent()
    {
        QChart* chart = FChart->Chart();
        const TBetChart* lines = FChart->BetChart();
        const std::vector<const TChartLine*> banker =
            SeriesNamed(lines, QStringLiteral("ev:banker"));
        QCOMPARE(banker.size(), size_t(1));
        QCOMPARE(banker[0]->Legend, QStringLiteral("Banker"));
        ComparePoints(banker[0]->Points,
                      {{1, -1.06}, {2, -1.10}, {3, -0.90}, {4, -1.20}, {5, -1.00}});
        QVERIFY(SeriesNamed(lines, QStringLiteral("edge:banker")).empty());

        const std::vector<const TChartLine*> player =
            SeriesNamed(lines, QStringLiteral("ev:player"));
        QCOMPARE(player.size(), size_t(1));
        ComparePoints(player[0]->Points, {{1, -1}, {2, 2}, {3, 3}, {4, -1}, {5, -2}});
        const std::vector<const TChartLine*> playerEdge =
            SeriesNamed(lines, QStringLiteral("edge:player"));
        QCOMPARE(playerEdge.size(), size_t(1));
        ComparePoints(playerEdge[0]->Points, {{1 + 1.0 / 3, 0}, {2, 2}, {3, 3}, {3.75, 0}});
        // Drawn so that it stands out: wider than the bet's own line.
        QVERIFY(playerEdge[0]->Pen.widthF() > 2 * player[0]->Pen.widthF());

        // The unknown coup leaves a gap; the lone coup above zero is a point.
        const std::vector<const TChartLine*> tie = SeriesNamed(lines, QStringLiteral("ev:tie"));
        QCOMPARE(tie.size(), size_t(2));
        ComparePoints(tie[0]->Points, {{1, -14.36}, {2, -5}, {3, 0}});
        ComparePoints(tie[1]->Points, {{5, 4}});
        const std::vector<const TChartLine*> tieEdge =
            SeriesNamed(lines, QStringLiteral("edge:tie"));
        QCOMPARE(tieEdge.size(), size_t(1));
        ComparePoints(tieEdge[0]->Points, {{5, 4}});
        QVERIFY(tieEdge[0]->PointsVisible);

        const std::vector<const TChartLine*> zero = SeriesNamed(lines, QStringLiteral("zero"));
        QCOMPARE(zero.size(), size_t(1));
        // Across the axis, to the next tenth coup.
        ComparePoints(zero[0]->Points, {{1, 0}, {10, 0}});

        // One legend entry per bet, once the legend is laid out, as a saved
        // picture shows it.
        chart->legend()->show();
        FChart->show();
        QVERIFY(QTest::qWaitForWindowExposed(FChart.get()));
        int legendEntries = 0;
        for (QLegendMarker* marker : chart->legend()->markers())
            legendEntries += marker->isVisible() ? 1 : 0;
        QCOMPARE(legendEntries, 3);
    }

    void AppendedCoupExtendsTheLines()
    {
        FChart->AppendCoup({-0.0050, 0.0100, -0.1000});
        QCOMPARE(FChart->Coups(), 6);
        const QList<QPointF> player =
            SeriesNamed(FChart->BetChart(), QStringLiteral("ev:player"))[0]->Points;
        QVERIFY(Near(player.back(), {6, 1}));
        // A second stretch above zero, from the crossing between coups 5 and 6 (5 + 2/3).
        const std::vector<const TChartLine*> edges =
            SeriesNamed(FChart->BetChart(), QStringLiteral("edge:player"));
        QCOMPARE(edges.size(), size_t(2));
        ComparePoints(edges[1]->Points, {{5 + 2.0 / 3, 0}, {6, 1}});
        ComparePoints(SeriesNamed(FChart->BetChart(), QStringLiteral("zero"))[0]->Points,
                      {{1, 0}, {10, 0}});

        FChart->ClearCoups();
        QCOMPARE(FChart->Coups(), 0);
        QVERIFY(SeriesNamed(FChart->BetChart(), QStringLiteral("ev:player")).empty());
        QCOMPARE(FChart->ShownBets(), (QStringList{"banker", "player", "tie"}));
    }

    // The live table hands the chart the whole history on every card; the
    // series it has are kept, their points moved and new stretches above zero
    // added at the end, or taken off when the newest point falls back. Each
    // step draws what a chart given that history afresh draws, series for
    // series in the same order, and the axes hold every point.
    void GrowingChartIsTheChartDrawnAfresh()
    {
        // Coups whose newest point moves as a coup's cards come: the Player
        // crosses zero and back, the Tie turns unknown and known again.
        std::vector<std::vector<double>> history;
        std::vector<std::vector<std::vector<double>>> steps;
        for (int coup = 0; coup < 24; ++coup) {
            const double player = 0.02 * std::sin(coup * 0.9);
            const double tie = coup % 7 == 3 ? kUnknown : 0.015 * std::cos(coup * 1.7) - 0.004;
            for (const double drift : {-0.03, 0.0, 0.03}) {
                std::vector<std::vector<double>> step = history;
                step.push_back({-0.0106 + coup * 0.0001, player + drift, tie});
                steps.push_back(step);
            }
            history.push_back({-0.0106 + coup * 0.0001, player, tie});
            steps.push_back(history);
        }
        TEdgeChart live;
        live.resize(900, 500);
        live.SetHistory(kBets, {});
        // The saved picture's legend, which Qt Charts lays out again whenever
        // its series change, is the same through the steps: a card never
        // rebuilds it.
        QList<QAbstractSeries*> legend;
        for (const auto& step : steps) {
            live.SetHistory(kBets, step);
            TEdgeChart fresh;
            fresh.resize(900, 500);
            fresh.SetHistory(kBets, step);
            QCOMPARE(Drawn(live.BetChart()), Drawn(fresh.BetChart()));
            const auto* axisX = live.Chart()->axes(Qt::Horizontal).front();
            const auto* axisY = live.Chart()->axes(Qt::Vertical).front();
            for (const TChartLine& line : live.BetChart()->Lines())
                for (const QPointF& point : line.Points) {
                    QVERIFY(point.x() >= static_cast<const QValueAxis*>(axisX)->min() &&
                            point.x() <= static_cast<const QValueAxis*>(axisX)->max());
                    QVERIFY(point.y() >= static_cast<const QValueAxis*>(axisY)->min() &&
                            point.y() <= static_cast<const QValueAxis*>(axisY)->max());
                }
            if (legend.isEmpty())
                legend = live.Chart()->series();
            QCOMPARE(live.Chart()->series(), legend);
        }
        QCOMPARE(legend.size(), qsizetype(kBets.size()));
    }

    // A coup's end draws again only the plot from the newest points on; what
    // is then on the screen must be what drawing the whole chart gives, pixel
    // for pixel, for lines that move, gain points, cross zero and break.
    void DrawnInPartIsDrawnWhole()
    {
        TEdgeChart live;
        live.resize(900, 500);
        live.show();
        QVERIFY(QTest::qWaitForWindowExposed(&live));
        QWidget* viewport = live.BetChart()->View()->viewport();
        const auto onScreen = [&] {
            // Qt Charts lays out and draws over a few turns of the event loop.
            for (int turn = 0; turn < 5; ++turn)
                QApplication::processEvents();
            return viewport->screen()->grabWindow(live.winId()).toImage();
        };
        std::vector<std::vector<double>> history;
        for (int coup = 0; coup < 30; ++coup) {
            const double player = 0.02 * std::sin(coup * 0.9);
            const double tie = coup % 7 == 3 ? kUnknown : 0.015 * std::cos(coup * 1.7) - 0.004;
            history.push_back({-0.0106 + coup * 0.0001, player, tie});
            live.SetHistory(kBets, history);
            const QImage drawn = onScreen();
            viewport->update();
            const QImage whole = onScreen();
            QVERIFY2(drawn == whole, qPrintable(QStringLiteral("coup %1").arg(coup + 1)));
        }
    }

    void UserPicksTheBets()
    {
        QCOMPARE(FChart->ShownBets(), (QStringList{"banker", "player", "tie"}));
        QSignalSpy picked(FChart.get(), &TEdgeChart::ShownBetsChanged);
        Tick(QStringLiteral("player"), Qt::Unchecked);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.last().at(0).toStringList(), (QStringList{"banker", "tie"}));
        QCOMPARE(FChart->ShownBets(), (QStringList{"banker", "tie"}));
        QVERIFY(SeriesNamed(FChart->BetChart(), QStringLiteral("ev:player")).empty());
        QVERIFY(SeriesNamed(FChart->BetChart(), QStringLiteral("edge:player")).empty());
        QCOMPARE(SeriesNamed(FChart->BetChart(), QStringLiteral("ev:banker")).size(), size_t(1));

        // A new rule set keeps what the user hid and shows a bet it did not have.
        std::vector<TEdgeBet> more = kBets;
        more.push_back({QStringLiteral("dragon7"), QStringLiteral("Dragon 7")});
        std::vector<std::vector<double>> history = kHistory;
        for (std::vector<double>& coup : history)
            coup.push_back(-0.076);
        FChart->SetHistory(more, history);
        QCOMPARE(FChart->ShownBets(), (QStringList{"banker", "tie", "dragon7"}));
        QCOMPARE(SeriesNamed(FChart->BetChart(), QStringLiteral("ev:dragon7")).size(), size_t(1));

        FChart->SetShownBets({QStringLiteral("dragon7"), QStringLiteral("no such bet")});
        QCOMPARE(FChart->ShownBets(), QStringList{"dragon7"});
        QCOMPARE(picked.last().at(0).toStringList(), QStringList{"dragon7"});
        for (const char* hidden : {"ev:banker", "ev:player", "ev:tie"})
            QVERIFY2(SeriesNamed(FChart->BetChart(), QString::fromLatin1(hidden)).empty(), hidden);
        // The list shows what the chart shows.
        QCOMPARE(FChart->BetList()->item(3)->checkState(), Qt::Checked);
        QCOMPARE(FChart->BetList()->item(0)->checkState(), Qt::Unchecked);
    }

    void SavesPngAndSvg()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const bool shown : {false, true}) {
            if (shown) {
                FChart->show();
                QVERIFY(QTest::qWaitForWindowExposed(FChart.get()));
            }
            const QString png = dir.filePath(shown ? "shown.PNG" : "hidden.png");
            QVERIFY(FChart->SaveImage(png));
            QImage image;
            QVERIFY(image.load(png, "PNG"));
            QVERIFY(image.width() >= 240 && image.height() >= 160);
            // Not a blank page: the drawn lines are there.
            bool coloured = false;
            for (int y = 0; y < image.height() && !coloured; y += 2)
                for (int x = 0; x < image.width() && !coloured; x += 2)
                    coloured = qSaturation(image.pixel(x, y)) > 120;
            QVERIFY(coloured);
            if (shown) {
                // The legend a saved picture carries, under the plot: the
                // Banker's red, which no line drawn inside the plot reaches.
                const QChartView* view = FChart->BetChart()->View();
                const int below =
                    view->mapFromScene(FChart->Chart()->plotArea().bottomLeft()).y() + 2;
                const QColor red = BetStyle(0).Colour;
                int legend = 0;
                for (int y = below; y < std::min(view->height(), image.height()); ++y)
                    for (int x = 0; x < image.width(); ++x) {
                        const QColor pixel = image.pixelColor(x, y);
                        legend += std::abs(pixel.red() - red.red()) < 30 &&
                                  std::abs(pixel.green() - red.green()) < 30 &&
                                  std::abs(pixel.blue() - red.blue()) < 30;
                    }
                QVERIFY2(legend > 10, qPrintable(QString::number(legend)));
                QVERIFY(!FChart->Chart()->legend()->isVisible());
            }

            const QString svg = dir.filePath(shown ? "shown.svg" : "hidden.svg");
            QVERIFY(FChart->SaveImage(svg));
            QFile file(svg);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            QVERIFY(text.startsWith("<?xml") || text.contains("<svg"));
            QVERIFY(text.contains("<path") || text.contains("<polyline"));
        }
        QVERIFY(!FChart->SaveImage(dir.filePath("chart.bmp")));
        QVERIFY(!QFile::exists(dir.filePath("chart.bmp")));
        QVERIFY(!FChart->SaveImage(dir.filePath("no/such/folder/chart.png")));
    }

    // A saved picture says what it is of: the shoe, its decks, its rules and
    // its coups, written under the chart and kept as the file's text.
    void SavedPictureCarriesItsCaption()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        FChart->resize(900, 500);
        FChart->show();
        QVERIFY(QTest::qWaitForWindowExposed(FChart.get()));
        // Nothing to say before the shoe is named: no caption, and the picture is the chart's.
        QCOMPARE(FChart->Caption(), QString());
        const QString bare = dir.filePath(QStringLiteral("bare.png"));
        QVERIFY(FChart->SaveImage(bare));
        QImage plain;
        QVERIFY(plain.load(bare, "PNG"));
        QCOMPARE(plain.size(), FChart->BetChart()->View()->size());
        QVERIFY(plain.text(QLatin1String(kChartCaptionKey)).isEmpty());
        FChart->SetShoe(17, 6, QStringLiteral("Tiger Baccarat"));
        FChart->SetHistory(kBets, kHistory);
        const auto checkCaption = [&](const QString& caption, const char* coups) {
            for (const QString& words :
                 {QStringLiteral("17"), QStringLiteral("6 decks"), QStringLiteral("Tiger Baccarat"),
                  QString::fromLatin1(coups)})
                QVERIFY2(caption.contains(words),
                         qPrintable(caption + QStringLiteral(" / ") + words));
        };
        checkCaption(FChart->Caption(), "5 coups");
        FChart->AppendCoup({-0.01, -0.01, -0.1});
        checkCaption(FChart->Caption(), "6 coups");

        const QString png = dir.filePath(QStringLiteral("edge.png"));
        QVERIFY(FChart->SaveImage(png));
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        QCOMPARE(image.text(QLatin1String(kChartCaptionKey)), FChart->Caption());
        // The chart on top, the caption in a strip of its own under it: dark text on white.
        const QChartView* view = FChart->BetChart()->View();
        QCOMPARE(image.width(), view->width());
        QVERIFY(image.height() > view->height() + view->fontMetrics().height());
        int ink = 0;
        int left = image.width();
        for (int y = view->height(); y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100) {
                    ++ink;
                    left = std::min(left, x);
                }
        QVERIFY2(ink > 4 * FChart->Caption().size(), qPrintable(QString::number(ink)));
        QVERIFY(left < image.width() / 4);

        // A caption as long as a rule file's name wraps; none of it is lost to the width.
        FChart->SetShoe(17, 6,
                        QStringLiteral("Tiger Baccarat with a name longer than any ") +
                            QStringLiteral("window is wide, as a table's own rule file may "
                                           "have, word after word after word after word"));
        QVERIFY(FChart->SaveImage(png));
        QImage wrapped;
        QVERIFY(wrapped.load(png, "PNG"));
        QCOMPARE(wrapped.width(), view->width());
        QVERIFY(wrapped.height() > image.height());

        const QString svg = dir.filePath(QStringLiteral("edge.svg"));
        QVERIFY(FChart->SaveImage(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("<desc>") + FChart->Caption().toHtmlEscaped()));
        QVERIFY(text.contains(QStringLiteral("Tiger Baccarat with")));
    }

private:
    static int qSaturation(QRgb pixel) { return QColor(pixel).hsvSaturation(); }
};

QTEST_MAIN(TEdgeChartTest)
#include "EdgeChartTest.moc"
