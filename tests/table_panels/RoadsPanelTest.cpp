// The roads panel drawn headless: every cell of every road in view shows the
// mark the roads hold there and nothing else, the newest column stays in view,
// the panel scales, and the screen reader's texts and the ask-road follow the roads.
#include "RoadsPanel.h"
#include "PanelTestSupport.h"
#include "RoadText.h"
#include "RoadView.h"

#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTranslator>

#include <array>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>

Q_DECLARE_METATYPE(std::vector<TCoup>)

namespace {

constexpr std::array<TRoadId, 5> kAllRoads = {TRoadId::BeadPlate, TRoadId::BigRoad,
                                              TRoadId::BigEyeBoy, TRoadId::SmallRoad,
                                              TRoadId::CockroachPig};

using TCellMap = std::map<std::pair<int32_t, int32_t>, TRoadMark>;

TCellMap CellsOf(const TRoad& road)
{
    TCellMap cells;
    for (const TRoadMark& mark : road.Marks)
        cells[{mark.Col, mark.Row}] = mark;
    return cells;
}

QString Fail(const char* what, const THueCount& count)
{
    return QStringLiteral("%1 (red %2, blue %3, green %4 of %5 pixels)")
        .arg(QLatin1String(what))
        .arg(count.Red)
        .arg(count.Blue)
        .arg(count.Green)
        .arg(count.Pixels);
}

// Empty when the picture of `cell` shows what road `id` draws for `mark`
// (nothing when there is none); otherwise what is wrong.
QString CheckCell(const QImage& image, const QRectF& cell, TRoadId id,
                  const std::optional<TRoadMark>& mark)
{
    const THueCount all = CountHues(image, cell, 0.02, 0.02, 0.98, 0.98);
    if (!mark)
        return all.Coloured() == 0 ? QString() : Fail("colour in an empty cell", all);

    // The pair dots sit in the top left and bottom right corners; the rest is the body.
    const THueCount topLeft = CountHues(image, cell, 0.02, 0.02, 0.32, 0.32);
    const THueCount bottomRight = CountHues(image, cell, 0.68, 0.68, 0.98, 0.98);
    THueCount body;
    body.Red = all.Red - topLeft.Red - bottomRight.Red;
    body.Blue = all.Blue - topLeft.Blue - bottomRight.Blue;
    body.Green = all.Green - topLeft.Green - bottomRight.Green;
    body.Pixels = all.Pixels - topLeft.Pixels - bottomRight.Pixels;

    const THue hue = HueOfKind(mark->Kind);
    const bool ties = id == TRoadId::BigRoad && mark->Ties > 0;
    for (const THue foreign : {THue::Red, THue::Blue, THue::Green}) {
        if (foreign == hue || (foreign == THue::Green && ties))
            continue;
        if (body.Of(foreign) != 0)
            return Fail("a colour of another mark", body);
    }

    const THueCount pairCoreBanker = CountHues(image, cell, 0.05, 0.05, 0.15, 0.15);
    const THueCount pairCorePlayer = CountHues(image, cell, 0.85, 0.85, 0.95, 0.95);
    const bool pairs = id == TRoadId::BeadPlate || id == TRoadId::BigRoad;
    // The Big Road shows a tie's pairs on the entry that counts the tie.
    const bool tiePairs = id == TRoadId::BigRoad;
    const bool bankerPair = pairs && (mark->BankerPair || (tiePairs && mark->TieBankerPairs > 0));
    const bool playerPair = pairs && (mark->PlayerPair || (tiePairs && mark->TiePlayerPairs > 0));
    if (bankerPair ? pairCoreBanker.Red * 2 < pairCoreBanker.Pixels
                   : pairCoreBanker.Coloured() != 0)
        return Fail(bankerPair ? "no red Banker pair dot at the top left"
                               : "a dot at the top left without a Banker pair",
                    pairCoreBanker);
    if (playerPair ? pairCorePlayer.Blue * 2 < pairCorePlayer.Pixels
                   : pairCorePlayer.Coloured() != 0)
        return Fail(playerPair ? "no blue Player pair dot at the bottom right"
                               : "a dot at the bottom right without a Player pair",
                    pairCorePlayer);

    const THueCount centre = CountHues(image, cell, 0.42, 0.42, 0.58, 0.58);
    const THueCount leftBand = CountHues(image, cell, 0.1, 0.45, 0.26, 0.55);
    const THueCount rightBand = CountHues(image, cell, 0.74, 0.45, 0.9, 0.55);
    const THueCount offSlash = CountHues(image, cell, 0.45, 0.18, 0.55, 0.28);
    const THueCount onSlash = CountHues(image, cell, 0.67, 0.29, 0.71, 0.33);
    switch (id) {
    case TRoadId::BeadPlate:
        if (centre.Of(hue) != centre.Pixels)
            return Fail("the bead is not filled", centre);
        break;
    case TRoadId::BigRoad:
    case TRoadId::BigEyeBoy:
        if (centre.Of(hue) != 0)
            return Fail("the circle is not hollow", centre);
        if (leftBand.Of(hue) == 0 || rightBand.Of(hue) == 0)
            return Fail("no ring", leftBand);
        if (ties != (body.Green > 0))
            return Fail(ties ? "no green slash for the ties" : "a green slash without a tie", body);
        // Several ties are counted in figures; the ring's inside holds them.
        if ((id == TRoadId::BigRoad && mark->Ties > 1) !=
            (CountHues(image, cell, 0.3, 0.3, 0.7, 0.7).TieCountInk > 0))
            return Fail(mark->Ties > 1 ? "no tie count" : "a tie count without ties", centre);
        break;
    case TRoadId::SmallRoad:
        if (centre.Of(hue) != centre.Pixels || offSlash.Of(hue) == 0)
            return Fail("the dot is not filled", centre);
        break;
    case TRoadId::CockroachPig:
        if (onSlash.Of(hue) == 0 || centre.Of(hue) == 0)
            return Fail("no slash", onSlash);
        if (offSlash.Coloured() != 0 || leftBand.Coloured() != 0)
            return Fail("more than a slash", offSlash);
        break;
    }
    return {};
}

// Every cell of road `id` in view against `expected`, which lists every mark.
QString CheckRoad(const TRoadsPanel& panel, const QImage& image, TRoadId id,
                  const TCellMap& expected)
{
    const int32_t first = panel.FirstVisibleColumn(id);
    for (int32_t col = first; col < first + panel.VisibleColumns(id); ++col)
        for (int32_t row = 0; row < panel.Roads().Rows(); ++row) {
            const std::optional<QRectF> cell = panel.CellRect(id, col, row);
            if (!cell)
                return QStringLiteral("column %1 not in view").arg(col);
            const auto found = expected.find({col, row});
            const QString problem = CheckCell(
                image, *cell, id,
                found == expected.end() ? std::nullopt : std::optional<TRoadMark>(found->second));
            if (!problem.isEmpty())
                return QStringLiteral("%1, column %2, row %3: %4")
                    .arg(QString::fromUtf8(RoadName(id)))
                    .arg(col)
                    .arg(row)
                    .arg(problem);
        }
    return {};
}

std::vector<TCoup> RandomCoups(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::discrete_distribution<int> result({45.86, 44.62, 9.52});
    std::bernoulli_distribution pair(0.1);
    std::vector<TCoup> coups(count);
    for (TCoup& coup : coups)
        coup = {static_cast<TCoupResult>(result(random)), pair(random), pair(random)};
    return coups;
}

QImage Picture(TRoadsPanel& panel)
{
    return panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString AccessibleText(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QStringLiteral("<no accessible interface>");
}

TRoadMark Mark(int32_t col, int32_t row, TMarkKind kind, int32_t ties = 0, bool bankerPair = false,
               bool playerPair = false, int32_t tieBankerPairs = 0, int32_t tiePlayerPairs = 0)
{
    return {col, row, kind, ties, bankerPair, playerPair, tieBankerPairs, tiePlayerPairs};
}

// Every column of the road, from the first to the last, is shown at some
// place of the scroll bar, and shows its marks there.
QString CheckEveryColumn(TRoadsPanel& panel, TRoadId id)
{
    QScrollBar* bar = panel.RoadWidget(id)->ScrollBar();
    const TRoad& road = panel.Roads().Road(id);
    std::set<int32_t> seen;
    for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
        bar->setValue(value);
        QApplication::processEvents();
        if (panel.FirstVisibleColumn(id) != value)
            return QStringLiteral("the view does not follow the scroll bar to %1").arg(value);
        const QString problem = CheckRoad(panel, Picture(panel), id, CellsOf(road));
        if (!problem.isEmpty())
            return problem;
        for (int32_t col = value; col < value + panel.VisibleColumns(id); ++col)
            seen.insert(col);
    }
    for (int32_t col = 0; col < road.DrawnColumns; ++col)
        if (!seen.contains(col))
            return QStringLiteral("column %1 is never shown").arg(col);
    return {};
}

// The newest mark of the road is drawn inside its view.
QString CheckNewestInView(const TRoadsPanel& panel, TRoadId id)
{
    const TRoad& road = panel.Roads().Road(id);
    if (road.Marks.empty())
        return {};
    const TRoadMark& newest = road.Marks.back();
    const std::optional<QRectF> cell = panel.CellRect(id, newest.Col, newest.Row);
    if (!cell || !panel.RoadWidget(id)->geometry().contains(cell->toAlignedRect()))
        return QStringLiteral("%1: the newest mark, column %2 of %3, is out of view (first %4)")
            .arg(QString::fromUtf8(RoadName(id)))
            .arg(newest.Col)
            .arg(road.DrawnColumns)
            .arg(panel.FirstVisibleColumn(id));
    return {};
}

} // namespace

class TRoadsPanelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TRoadsPanel> FPanel;

    void Show(QSize size)
    {
        FPanel->resize(size);
        FPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPanel.get()));
        QApplication::processEvents();
    }

private slots:
    void init()
    {
        FPanel = std::make_unique<TRoadsPanel>();
        FPanel->setLocale(QLocale::c());
    }
    void cleanup() { FPanel.reset(); }

    // Worked out by hand from the rules: the leading tie lands on the first
    // Big Road entry, the two ties after the Player on the Player's, with the
    // Banker pair of the second of them, and the third column starts the Big
    // Eye Boy with blue (columns 2 and 1 differ).
    void KnownShoeByHand()
    {
        FPanel->SetCoups(Coups("TBBbPpTTbB"));
        Show({1100, 460});
        const QImage image = Picture(*FPanel);
        const std::map<TRoadId, TCellMap> expected = {
            {TRoadId::BeadPlate,
             {{{0, 0}, Mark(0, 0, TMarkKind::Tie)},
              {{0, 1}, Mark(0, 1, TMarkKind::Banker)},
              {{0, 2}, Mark(0, 2, TMarkKind::Banker, 0, true)},
              {{0, 3}, Mark(0, 3, TMarkKind::Player, 0, false, true)},
              {{0, 4}, Mark(0, 4, TMarkKind::Tie)},
              {{0, 5}, Mark(0, 5, TMarkKind::Tie, 0, true)},
              {{1, 0}, Mark(1, 0, TMarkKind::Banker)}}},
            {TRoadId::BigRoad,
             {{{0, 0}, Mark(0, 0, TMarkKind::Banker, 1)},
              {{0, 1}, Mark(0, 1, TMarkKind::Banker, 0, true)},
              {{1, 0}, Mark(1, 0, TMarkKind::Player, 2, false, true, 1, 0)},
              {{2, 0}, Mark(2, 0, TMarkKind::Banker)}}},
            {TRoadId::BigEyeBoy, {{{0, 0}, Mark(0, 0, TMarkKind::Blue)}}},
            {TRoadId::SmallRoad, {}},
            {TRoadId::CockroachPig, {}},
        };
        for (const auto& [id, cells] : expected) {
            QCOMPARE(FPanel->FirstVisibleColumn(id), 0);
            const QString problem = CheckRoad(*FPanel, image, id, cells);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    // A derived road's marks of every kind, on a shoe whose hand-checked roads
    // have all three derived roads going: the drawn picture against the marks.
    void EveryCellShowsItsMark_data()
    {
        QTest::addColumn<std::vector<TCoup>>("coups");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QSize>("size");
        // A dragon of eight turns right, the next streak of seven meets its tail.
        QTest::newRow("dragon tails")
            << Coups("BBBBBBBBPPPPPPPBTPbPBPpBBTTPPBPBBP") << 6 << QSize(1300, 520);
        QTest::newRow("a shoe, small") << RandomCoups(80, 1) << 6 << QSize(900, 360);
        QTest::newRow("a shoe, large") << RandomCoups(80, 2) << 6 << QSize(1800, 760);
        QTest::newRow("three rows") << RandomCoups(60, 3) << 3 << QSize(1400, 300);
        QTest::newRow("only ties") << Coups("TTT") << 6 << QSize(800, 360);
        QTest::newRow("empty") << std::vector<TCoup>{} << 6 << QSize(800, 360);
    }
    void EveryCellShowsItsMark()
    {
        QFETCH(std::vector<TCoup>, coups);
        QFETCH(int, rows);
        QFETCH(QSize, size);
        FPanel->SetCoups(coups, rows);
        Show(size);
        const QImage image = Picture(*FPanel);
        for (const TRoadId id : kAllRoads) {
            QVERIFY(FPanel->RoadWidget(id)->CellSize() >= 8);
            const QString problem =
                CheckRoad(*FPanel, image, id, CellsOf(FPanel->Roads().Road(id)));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    // After 100 coups every road has more columns than fit; the newest are shown.
    void NewestColumnInView()
    {
        const std::vector<TCoup> coups = RandomCoups(100, 4);
        for (const TCoup& coup : coups)
            FPanel->AppendCoup(coup);
        Show({700, 300});
        const QImage image = Picture(*FPanel);
        for (const TRoadId id : kAllRoads) {
            const TRoad& road = FPanel->Roads().Road(id);
            QVERIFY2(road.DrawnColumns > FPanel->VisibleColumns(id), RoadName(id).data());
            QVERIFY(!FPanel->CellRect(id, 0, 0));
            QCOMPARE(FPanel->FirstVisibleColumn(id) + FPanel->VisibleColumns(id),
                     road.DrawnColumns);
            const TRoadMark& newest = road.Marks.back();
            const std::optional<QRectF> cell = FPanel->CellRect(id, newest.Col, newest.Row);
            QVERIFY(cell);
            QVERIFY(FPanel->RoadWidget(id)->geometry().contains(cell->toAlignedRect()));
            QVERIFY(!FPanel->CellRect(id, road.DrawnColumns, 0));
            const QString problem = CheckRoad(*FPanel, image, id, CellsOf(road));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        // Coup by coup or all at once, the same picture.
        TRoadsPanel whole;
        whole.setLocale(QLocale::c());
        whole.SetCoups(coups);
        whole.resize(FPanel->size());
        whole.show();
        QVERIFY(QTest::qWaitForWindowExposed(&whole));
        QCOMPARE(Picture(whole), image);
    }

    void ScalesWithTheWindow()
    {
        FPanel->SetCoups(RandomCoups(30, 5));
        Show({700, 300});
        std::array<qreal, 5> small{};
        for (const TRoadId id : kAllRoads)
            small[static_cast<size_t>(id)] = FPanel->RoadWidget(id)->CellSize();
        Show({1400, 600});
        for (const TRoadId id : kAllRoads) {
            const qreal large = FPanel->RoadWidget(id)->CellSize();
            QVERIFY2(large >= 1.8 * small[static_cast<size_t>(id)], RoadName(id).data());
            const std::optional<QRectF> cell =
                FPanel->CellRect(id, FPanel->FirstVisibleColumn(id), 0);
            QVERIFY(cell);
            QCOMPARE(cell->width(), large);
        }
    }

    void RoadsReadAloud()
    {
        FPanel->SetCoups(Coups("TBBbPpTT"));
        const std::map<TRoadId, std::pair<QString, QString>> expected = {
            {TRoadId::BeadPlate,
             {QStringLiteral("珠盤路 Bead Plate"),
              QStringLiteral("Bead Plate, column 1: Tie, Banker, Banker with Banker pair, "
                             "Player with Player pair, Tie, Tie.")}},
            {TRoadId::BigRoad,
             {QStringLiteral("大路 Big Road"),
              QStringLiteral("Big Road, column 1: Banker \u00D72, 1 tie, 1 Banker pair.\n"
                             "Big Road, column 2: Player \u00D71, 2 ties, 1 Player pair.")}},
            {TRoadId::BigEyeBoy, {QStringLiteral("大眼仔 Big Eye Boy"), "Big Eye Boy: empty"}},
            {TRoadId::SmallRoad, {QStringLiteral("小路 Small Road"), "Small Road: empty"}},
            {TRoadId::CockroachPig,
             {QStringLiteral("曱甴路 Cockroach Pig"), "Cockroach Pig: empty"}},
        };
        for (const auto& [id, texts] : expected) {
            QWidget* view = FPanel->RoadWidget(id);
            QCOMPARE(AccessibleText(view, QAccessible::Name), texts.first);
            QCOMPARE(AccessibleText(view, QAccessible::Description), texts.second);
        }
        // The next Banker starts the third column: Big Eye Boy compares columns 2 and 1.
        FPanel->AppendCoup({TCoupResult::Banker, false, false});
        QCOMPARE(AccessibleText(FPanel->RoadWidget(TRoadId::BigEyeBoy), QAccessible::Description),
                 QStringLiteral("Big Eye Boy, column 1: blue \u00D71."));
        QVERIFY(AccessibleText(FPanel->RoadWidget(TRoadId::BigRoad), QAccessible::Description)
                    .endsWith(QStringLiteral("Big Road, column 3: Banker \u00D71.")));
        // Only ties so far: they wait for the first result.
        FPanel->SetCoups(Coups("TT"));
        QCOMPARE(AccessibleText(FPanel->RoadWidget(TRoadId::BigRoad), QAccessible::Description),
                 QStringLiteral("Big Road: empty, 2 ties waiting for the first result"));
    }

    // By hand: after "TBBPTT" a Banker starts column 3 (Big Eye Boy compares
    // columns 2 and 1, lengths 1 and 2: blue), a Player deepens column 2 to 2
    // (column 1 has 2 entries: red); the other roads have not started.
    void AskRoad()
    {
        FPanel->SetCoups(Coups("TBBPTT"));
        Show({1100, 460});
        QWidget* ask = FPanel->AskRoadWidget();
        QCOMPARE(AccessibleText(ask, QAccessible::Name), QStringLiteral("問路 Ask Road"));
        const QString marks = QStringLiteral(
            "After Banker: Big Eye Boy blue, Small Road no mark, Cockroach Pig no mark. "
            "After Player: Big Eye Boy red, Small Road no mark, Cockroach Pig no mark.");
        QCOMPARE(AccessibleText(ask, QAccessible::Description),
                 marks + QStringLiteral(" Next coup odds not known."));

        const QImage image = Picture(*FPanel);
        const std::array<std::pair<TCoupResult, std::array<std::optional<TMarkKind>, 3>>, 2> drawn =
            {{{TCoupResult::Banker, {TMarkKind::Blue, std::nullopt, std::nullopt}},
              {TCoupResult::Player, {TMarkKind::Red, std::nullopt, std::nullopt}}}};
        for (const auto& [next, kinds] : drawn)
            for (int32_t k = 1; k <= 3; ++k) {
                const std::optional<TMarkKind> kind = kinds[static_cast<size_t>(k - 1)];
                const QString problem =
                    CheckCell(image, FPanel->AskMarkRect(next, k), DerivedRoadId(k),
                              kind ? std::optional<TRoadMark>(Mark(0, 0, *kind)) : std::nullopt);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }

        // Columns of one entry from the third on: the Cockroach Pig starts
        // with the fifth, and every road shows a mark for both results.
        for (const TCoup& coup : Coups("BPBP"))
            FPanel->AppendCoup(coup);
        QApplication::processEvents();
        const QImage later = Picture(*FPanel);
        const TAskRoad askRoad = FPanel->Roads().Ask();
        for (const auto& [next, marksAfter] : {std::pair{TCoupResult::Banker, askRoad.AfterBanker},
                                               std::pair{TCoupResult::Player, askRoad.AfterPlayer}})
            for (int32_t k = 1; k <= 3; ++k) {
                const std::optional<TMarkKind> kind = marksAfter[static_cast<size_t>(k - 1)];
                QVERIFY(kind);
                const QString problem = CheckCell(later, FPanel->AskMarkRect(next, k),
                                                  DerivedRoadId(k), Mark(0, 0, *kind));
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
    }

    void OddsShownAsGiven_data()
    {
        QTest::addColumn<double>("probability");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("eight decks' Banker") << 0.458597 << "C"
                                             << "45.8597 %";
        QTest::newRow("rounded half up") << 0.12345678 << "C"
                                         << "12.3457 %";
        QTest::newRow("zero") << 0.0 << "C"
                              << "0.0000 %";
        QTest::newRow("certain") << 1.0 << "C"
                                 << "100.0000 %";
        QTest::newRow("German comma") << 0.095156 << "de_DE"
                                      << "9,5156 %";
    }
    void OddsShownAsGiven()
    {
        QFETCH(double, probability);
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        FPanel->setLocale(QLocale(locale));
        FPanel->SetNextCoupOdds(probability, 0.25, 0.5);
        QCOMPARE(FPanel->OddsText(TCoupResult::Banker), shown);
        QCOMPARE(FPanel->OddsText(TCoupResult::Tie),
                 locale == "C" ? QStringLiteral("50.0000 %") : QStringLiteral("50,0000 %"));
        QVERIFY(AccessibleText(FPanel->AskRoadWidget(), QAccessible::Description)
                    .endsWith(QStringLiteral("Next coup: Banker %1, Player %2, Tie %3.")
                                  .arg(shown, FPanel->OddsText(TCoupResult::Player),
                                       FPanel->OddsText(TCoupResult::Tie))));
    }

    void OddsCleared()
    {
        FPanel->SetNextCoupOdds(0.458597, 0.446247, 0.095156);
        QCOMPARE(FPanel->OddsText(TCoupResult::Player), QStringLiteral("44.6247 %"));
        FPanel->ClearNextCoupOdds();
        for (const TCoupResult result :
             {TCoupResult::Banker, TCoupResult::Player, TCoupResult::Tie})
            QVERIFY(!FPanel->OddsText(result).contains(QRegularExpression(QStringLiteral("\\d"))));
        QVERIFY(AccessibleText(FPanel->AskRoadWidget(), QAccessible::Description)
                    .endsWith(QStringLiteral("Next coup odds not known.")));
    }

    // A shoe of 90 coups with a dragon of 40 Bankers, fed coup by coup to a
    // small panel: after every coup every road shows its newest mark, even
    // the streaks that run under the dragon's tail far left of the road's
    // end; the scroll bar reaches back to column 0, and every column, the
    // dragon's head as well as its tail, is shown whole somewhere on it.
    void ScrollsThroughTheWholeShoe_data()
    {
        QTest::addColumn<std::vector<TCoup>>("coups");
        std::string dragon = "PBP" + std::string(40, 'B') + "TbPPBPBBPBPPBPBTPBBPPPPBPBP";
        while (Coups(dragon).size() < 90)
            dragon += "PB";
        QTest::newRow("a dragon of forty") << Coups(dragon);
        QTest::newRow("a random shoe") << RandomCoups(84, 6);
    }
    void ScrollsThroughTheWholeShoe()
    {
        QFETCH(std::vector<TCoup>, coups);
        Show({700, 300});
        for (size_t c = 0; c < coups.size(); ++c) {
            FPanel->AppendCoup(coups[c]);
            QApplication::processEvents();
            for (const TRoadId id : kAllRoads) {
                const QString problem = CheckNewestInView(*FPanel, id);
                QVERIFY2(problem.isEmpty(),
                         qPrintable(QStringLiteral("coup %1: ").arg(c + 1) + problem));
                QVERIFY(FPanel->RoadWidget(id)->FollowsNewest());
            }
        }
        for (const TRoadId id : kAllRoads) {
            const TRoad& road = FPanel->Roads().Road(id);
            QVERIFY2(road.DrawnColumns > FPanel->VisibleColumns(id), RoadName(id).data());
            QScrollBar* bar = FPanel->RoadWidget(id)->ScrollBar();
            QCOMPARE(bar->minimum(), 0);
            QCOMPARE(bar->maximum(), road.DrawnColumns - FPanel->VisibleColumns(id));
            const QString problem = CheckEveryColumn(*FPanel, id);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        // The dragon: forty marks in the fourth column of the Big Road, all drawn above.
        if (QTest::currentDataTag() == QLatin1String("a dragon of forty")) {
            const TRoad& big = FPanel->Roads().BigRoad();
            QCOMPARE(big.ColumnLength(3), 40);
            QVERIFY(big.DrawnColumns >= 3 + 40 - kDefaultRoadRows + 1);
        }
    }

    // A coup repaints a road's grid, and its scroll bar only when the bar
    // moves: painting the bar again for nothing was a styled widget's cost on
    // each of five roads at every coup's end.
    void ScrollBarRepaintsOnlyWhenItMoves()
    {
        struct TPaints : QObject
        {
            std::map<QObject*, int> Count;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    ++Count[watched];
                return false;
            }
        } paints;
        Show({700, 300});
        for (const TRoadId id : kAllRoads)
            FPanel->RoadWidget(id)->ScrollBar()->installEventFilter(&paints);
        const std::vector<TCoup> coups = RandomCoups(84, 11);
        int still = 0;
        int moved = 0;
        for (size_t c = 0; c < coups.size(); ++c) {
            std::map<TRoadId, std::array<int, 4>> before;
            for (const TRoadId id : kAllRoads) {
                const QScrollBar* bar = FPanel->RoadWidget(id)->ScrollBar();
                before[id] = {bar->minimum(), bar->maximum(), bar->value(), bar->pageStep()};
            }
            paints.Count.clear();
            FPanel->AppendCoup(coups[c]);
            QApplication::processEvents();
            for (const TRoadId id : kAllRoads) {
                const QScrollBar* bar = FPanel->RoadWidget(id)->ScrollBar();
                const std::array<int, 4> now = {bar->minimum(), bar->maximum(), bar->value(),
                                                bar->pageStep()};
                const int painted = paints.Count[FPanel->RoadWidget(id)->ScrollBar()];
                const QString where =
                    QStringLiteral("coup %1, %2").arg(c + 1).arg(RoadName(id).data());
                if (now == before[id]) {
                    QVERIFY2(painted == 0, qPrintable(where));
                    ++still;
                } else {
                    QVERIFY2(painted > 0, qPrintable(where));
                    ++moved;
                }
                // The grid was drawn again all the same.
                const QString problem = CheckNewestInView(*FPanel, id);
                QVERIFY2(problem.isEmpty(), qPrintable(where + QStringLiteral(": ") + problem));
            }
        }
        QVERIFY(still > 100);
        QVERIFY(moved > 20);
    }

    // Scrolled back, a road stays where the user left it while coups come,
    // and follows them again once the user is back at the end; the
    // keyboard and the wheel scroll it as the scroll bar does.
    void ScrolledBackStaysPut()
    {
        std::vector<TCoup> coups = RandomCoups(80, 7);
        FPanel->SetCoups(coups);
        Show({700, 300});
        const std::vector<TCoup> more = RandomCoups(40, 8);
        for (const TRoadId id : kAllRoads) {
            TRoadView* view = FPanel->RoadWidget(id);
            QVERIFY(view->FollowsNewest());
            QVERIFY(view->ScrollBar()->maximum() > 2);
            view->ScrollBar()->setValue(2);
            QVERIFY(!view->FollowsNewest());
        }
        for (const TCoup& coup : more) {
            FPanel->AppendCoup(coup);
            coups.push_back(coup);
            for (const TRoadId id : kAllRoads)
                QCOMPARE(FPanel->FirstVisibleColumn(id), 2);
        }
        // The whole shoe again from its coups, as the window does after every card: still put.
        coups.push_back({TCoupResult::Player, false, false});
        FPanel->SetCoups(coups);
        for (const TRoadId id : kAllRoads)
            QCOMPARE(FPanel->FirstVisibleColumn(id), 2);

        TRoadView* bead = FPanel->RoadWidget(TRoadId::BeadPlate);
        bead->setFocus();
        QTest::keyClick(bead, Qt::Key_Home);
        QCOMPARE(bead->FirstVisibleColumn(), 0);
        QTest::keyClick(bead, Qt::Key_Right);
        QCOMPARE(bead->FirstVisibleColumn(), 1);
        QTest::keyClick(bead, Qt::Key_End);
        QCOMPARE(bead->FirstVisibleColumn(), bead->ScrollBar()->maximum());
        QVERIFY(bead->FollowsNewest());
        QWheelEvent wheel(QPointF(20, 20), bead->mapToGlobal(QPointF(20, 20)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bead, &wheel);
        QVERIFY(bead->FirstVisibleColumn() < bead->ScrollBar()->maximum());
        QVERIFY(!bead->FollowsNewest());

        // Back at the end by the scroll bar: the next coups are followed.
        for (const TRoadId id : kAllRoads) {
            TRoadView* view = FPanel->RoadWidget(id);
            view->ScrollBar()->setValue(view->ScrollBar()->maximum());
            QVERIFY(view->FollowsNewest());
        }
        for (const TCoup& coup : more) {
            FPanel->AppendCoup(coup);
            for (const TRoadId id : kAllRoads) {
                const QString problem = CheckNewestInView(*FPanel, id);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
        }
        // A new shoe starts from its first column and follows it.
        FPanel->SetCoups({});
        for (const TCoup& coup : RandomCoups(60, 10))
            FPanel->AppendCoup(coup);
        for (const TRoadId id : kAllRoads) {
            const QString problem = CheckNewestInView(*FPanel, id);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    void TieCountOnABadge_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("ties");
        for (const int side : {14, 22, 34})
            for (const qreal ratio : {1.0, 2.0})
                for (const int ties : {2, 7, 12})
                    QTest::addRow("side %d, ratio %g, %d ties", side, ratio, ties)
                        << side << ratio << ties;
    }
    // The count stands on a dark badge of its own with white figures, over the
    // green slash and the ring, at every cell size and at 1x and 2x: the middle
    // of the cell is mostly the badge, the figures are white on it, and one
    // tie, which has no count, shows neither.
    void TieCountOnABadge()
    {
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        QFETCH(int, ties);
        const auto paint = [&](TMarkKind kind, int32_t count) {
            QImage image(QSize(side, side) * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            PaintMark(painter, QRectF(0, 0, side, side), TRoadId::BigRoad, Mark(0, 0, kind, count));
            painter.end();
            image.setDevicePixelRatio(1);
            return image;
        };
        for (const TMarkKind kind : {TMarkKind::Banker, TMarkKind::Player}) {
            const QImage image = paint(kind, ties);
            // The badge: the box of the count's dark ink, large in the cell,
            // mostly ink, with white figures inside and the mark's colour
            // gone under it.
            QRect badge;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (IsTieCountInk(image.pixel(x, y)))
                        badge |= QRect(x, y, 1, 1);
            const int area = image.width() * image.height();
            QVERIFY2(badge.width() * badge.height() * 100 >= 15 * area,
                     qPrintable(QStringLiteral("badge %1x%2 in %3")
                                    .arg(badge.width())
                                    .arg(badge.height())
                                    .arg(image.width())));
            QVERIFY(image.rect().contains(badge));
            int ink = 0;
            int white = 0;
            int own = 0;
            for (int y = badge.top(); y <= badge.bottom(); ++y)
                for (int x = badge.left(); x <= badge.right(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    ink += IsTieCountInk(pixel) ? 1 : 0;
                    white += qGray(pixel) > 200 ? 1 : 0;
                    own += HueOf(pixel) == HueOfKind(kind) ? 1 : 0;
                }
            const int inside = badge.width() * badge.height();
            QVERIFY2(ink * 5 >= inside * 2 && white * 20 >= inside && own * 10 <= inside,
                     qPrintable(QStringLiteral("ink %1, white %2, mark colour %3 of %4")
                                    .arg(ink)
                                    .arg(white)
                                    .arg(own)
                                    .arg(inside)));
            const QImage one = paint(kind, 1);
            QCOMPARE(CountHues(one, QRectF(one.rect()), 0.0, 0.0, 1.0, 1.0).TieCountInk, 0);
        }
    }

    // With letters, every bead of the Bead Plate shows its letter in white on
    // its colour, in the window's language; without, the beads are plain, and
    // the other roads never change.
    void BeadLetters()
    {
        FPanel->SetCoups(Coups("BPTBBPTPBb"));
        Show({1100, 460});
        QVERIFY(!FPanel->BeadLetters());
        QCOMPARE(BeadLetter(TMarkKind::Banker), QStringLiteral("B"));
        QCOMPARE(BeadLetter(TMarkKind::Player), QStringLiteral("P"));
        QCOMPARE(BeadLetter(TMarkKind::Tie), QStringLiteral("T"));
        const auto whiteInBeads = [&](const QImage& image) {
            std::vector<int> counts;
            for (const TRoadMark& mark : FPanel->Roads().BeadPlate().Marks) {
                const QRectF cell = *FPanel->CellRect(TRoadId::BeadPlate, mark.Col, mark.Row);
                int white = 0;
                for (int y = int(cell.top() + 0.3 * cell.height());
                     y < int(cell.top() + 0.7 * cell.height()); ++y)
                    for (int x = int(cell.left() + 0.3 * cell.width());
                         x < int(cell.left() + 0.7 * cell.width()); ++x)
                        white += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
                counts.push_back(white);
            }
            return counts;
        };
        const QImage plain = Picture(*FPanel);
        for (const int white : whiteInBeads(plain))
            QCOMPARE(white, 0);

        FPanel->SetBeadLetters(true);
        QVERIFY(FPanel->BeadLetters());
        QApplication::processEvents();
        const QImage lettered = Picture(*FPanel);
        for (const int white : whiteInBeads(lettered))
            QVERIFY(white > 4);
        // The letters are the beads' own: a Banker bead and a Player bead differ inside.
        const auto inside = [&](const QImage& image, int32_t row) {
            const QRectF cell = *FPanel->CellRect(TRoadId::BeadPlate, 0, row);
            return image.copy(cell.toAlignedRect()).convertToFormat(QImage::Format_Mono);
        };
        QVERIFY(inside(lettered, 0) != inside(lettered, 1));
        // Only the Bead Plate changes.
        const QRect beadPlate = FPanel->RoadWidget(TRoadId::BeadPlate)->geometry();
        for (const TRoadId id : kAllRoads) {
            if (id == TRoadId::BeadPlate)
                continue;
            const QRect area = FPanel->RoadWidget(id)->geometry();
            QCOMPARE(lettered.copy(area), plain.copy(area));
            const QString problem =
                CheckRoad(*FPanel, lettered, id, CellsOf(FPanel->Roads().Road(id)));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        QVERIFY(lettered.copy(beadPlate) != plain.copy(beadPlate));

        // In Chinese the beads say 莊 and 閒: another picture, drawn at once.
        class TChinese : public QTranslator
        {
        public:
            QString translate(const char* context, const char* source, const char*,
                              int) const override
            {
                if (QLatin1String(context) != QLatin1String("TRoadView"))
                    return {};
                if (QLatin1String(source) == QLatin1String("B"))
                    return QStringLiteral("莊");
                if (QLatin1String(source) == QLatin1String("P"))
                    return QStringLiteral("閒");
                if (QLatin1String(source) == QLatin1String("T"))
                    return QStringLiteral("和");
                return {};
            }
            [[nodiscard]] bool isEmpty() const override { return false; }
        };
        TChinese chinese;
        QApplication::installTranslator(&chinese);
        QApplication::processEvents();
        QCOMPARE(BeadLetter(TMarkKind::Banker), QStringLiteral("莊"));
        const QImage chineseLetters = Picture(*FPanel);
        QVERIFY(chineseLetters.copy(beadPlate) != lettered.copy(beadPlate));
        for (const int white : whiteInBeads(chineseLetters))
            QVERIFY(white > 4);
        QApplication::removeTranslator(&chinese);
        QApplication::processEvents();
        QCOMPARE(Picture(*FPanel).copy(beadPlate), lettered.copy(beadPlate));

        FPanel->SetBeadLetters(false);
        QApplication::processEvents();
        QCOMPARE(Picture(*FPanel), plain);
    }
};

QTEST_MAIN(TRoadsPanelTest)
#include "RoadsPanelTest.moc"
