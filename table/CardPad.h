// table/CardPad.h — thirteen buttons, one per rank, and the burn controls.
//
// A click on a rank sends RankClicked; whether that deals or burns the card is
// the window's business, which it shows here by checking the burn button. The
// buttons take no focus, so that the keyboard stays wherever it was and the
// window's keys keep working after a click. The face-down count belongs to the
// last burn and is offered only while it can still change. Under each rank
// the count of it left can be shown, for a layout without the Shoe tab.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

class TCardPad : public QWidget
{
    Q_OBJECT

public:
    explicit TCardPad(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* RankButton(int32_t rank) const
    {
        return FRanks[static_cast<size_t>(rank - 1)];
    }
    [[nodiscard]] QToolButton* BurnButton() const { return FBurn; }
    [[nodiscard]] QToolButton* UndoButton() const { return FUndo; }
    [[nodiscard]] QToolButton* RedoButton() const { return FRedo; }
    [[nodiscard]] QSpinBox* FaceDownBox() const { return FFaceDown; }
    // ♠ ♥ ♦ ♣, shown for a shoe that tracks suits: a card is its rank, then its suit.
    [[nodiscard]] QToolButton* SuitButton(int32_t suit) const
    {
        return FSuits[static_cast<size_t>(suit)];
    }
    void SetSuitsShown(bool shown);

    // Shown when the last step is a burn whose face-down count may change; -1 hides it.
    void SetFaceDown(int32_t count);
    // Greys out the ranks with none left, and writes each count under its rank.
    void SetLeft(const std::array<int32_t, 13>& left);
    // Whether the counts left are shown under the ranks.
    void SetCountsShown(bool shown);
    [[nodiscard]] bool CountsShown() const { return FCountsShown; }
    [[nodiscard]] QLabel* CountLabel(int32_t rank) const
    {
        return FCounts[static_cast<size_t>(rank - 1)];
    }

signals:
    void RankClicked(int32_t rank);
    void SuitClicked(int32_t suit);
    void FaceDownChanged(int32_t count);

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();

    std::array<QPushButton*, 13> FRanks{};
    std::array<QLabel*, 13> FCounts{};
    bool FCountsShown = false;
    std::array<QToolButton*, 4> FSuits{};
    QToolButton* FBurn;
    QToolButton* FUndo;
    QToolButton* FRedo;
    QLabel* FFaceDownLabel;
    QSpinBox* FFaceDown;
    bool FSettingFaceDown = false;
};
