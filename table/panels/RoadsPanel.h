// table/panels/RoadsPanel.h — the five roads of the shoe and the ask-road beside them.
//
// The panel shows a TRoads its owner hands it (or builds one from the coups
// with roads/, which holds every rule): the Bead Plate and the Big Road on
// top, the three derived roads below, each in its own TRoadView that scales
// with the panel, scrolls back through the whole shoe and keeps its newest
// column in view while the user has not scrolled back. The ask-road shows, for
// a next Banker and a next Player, the mark each derived road would add, and
// beside each result the probability the owner computed for the next coup;
// a tie adds no mark, so its row has only its probability. The panel computes
// no odds and no road.
//
// Every road and the ask-road is a child widget whose accessible description
// is kept in step with what it draws, for screen readers.
#pragma once

#include "ShoeRoads.h"

#include <QRectF>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class TMarkCell;
class TRoadView;

class TRoadsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TRoadsPanel(QWidget* parent = nullptr);

    // The roads to show; a copy is kept.
    void SetRoads(const TRoads& roads);
    // The roads of these coups, laid out on `rows` rows (1..kMaxRoadRows).
    void SetCoups(const std::vector<TCoup>& coups, int32_t rows = kDefaultRoadRows);
    // One more coup on the roads shown.
    void AppendCoup(TCoup coup);
    [[nodiscard]] const TRoads& Roads() const { return FRoads; }

    // The probabilities of the next coup's results, as fractions (0.458597 for
    // 45.8597 %), shown in percent with four decimals.
    void SetNextCoupOdds(double banker, double player, double tie);
    // No odds known (no shoe, or the calculation still running): dashes.
    void ClearNextCoupOdds();

    // Letters in the beads (B, P, T or their Chinese), for eyes that do not
    // tell red from green and for photos of the screen.
    void SetBeadLetters(bool letters);
    [[nodiscard]] bool BeadLetters() const;

    [[nodiscard]] TRoadView* RoadWidget(TRoadId id) const;
    [[nodiscard]] QWidget* AskRoadWidget() const { return FAskRoad; }

    // Where the panel draws cell (col, row) of a road, in the panel's
    // coordinates, or none when that column is scrolled out of view.
    [[nodiscard]] std::optional<QRectF> CellRect(TRoadId id, int32_t col, int32_t row) const;
    [[nodiscard]] int32_t FirstVisibleColumn(TRoadId id) const;
    [[nodiscard]] int32_t VisibleColumns(TRoadId id) const;
    // Where the ask-road draws the mark derived road k (1..3) would add after
    // `next` (Banker or Player), in the panel's coordinates.
    [[nodiscard]] QRectF AskMarkRect(TCoupResult next, int32_t k) const;
    // The probability texts as shown, for Banker, Player and Tie.
    [[nodiscard]] QString OddsText(TCoupResult result) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void RoadsChanged();
    void UpdateOdds();
    void UpdateAskAccessibleText();
    void RetranslateUi();
    [[nodiscard]] QString Percent(double fraction) const;

    TRoads FRoads;
    std::optional<std::vector<TCoup>> FCoups; // what FRoads was built of, when given as coups
    std::array<TRoadView*, 5> FRoadViews{};
    QWidget* FAskRoad = nullptr;
    QLabel* FAskTitle = nullptr;
    std::array<QLabel*, kDerivedRoadCount> FAskRoadNames{};
    std::array<QLabel*, 3> FResultNames{};                                // Banker, Player, Tie
    std::array<QLabel*, 3> FResultOdds{};                                 // Banker, Player, Tie
    std::array<std::array<TMarkCell*, kDerivedRoadCount>, 2> FAskMarks{}; // Banker, Player
    std::optional<std::array<double, 3>> FOdds;
};
