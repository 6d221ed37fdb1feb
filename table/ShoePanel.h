// table/ShoePanel.h — the shoe at a glance: cards left by rank, cards dealt,
// the cut card, and the coups so far as a compact list of results.
#pragma once

#include "Shoe.h"

#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QListWidget;

class TShoePanel : public QWidget
{
    Q_OBJECT

public:
    explicit TShoePanel(QWidget* parent = nullptr);

    void Show(const TShoe& shoe);

    [[nodiscard]] QLabel* LeftLabel(int32_t rank) const
    {
        return FLeft[static_cast<size_t>(rank - 1)];
    }
    [[nodiscard]] QLabel* DealtLabel() const { return FDealt; }
    [[nodiscard]] QLabel* CutLabel() const { return FCut; }
    [[nodiscard]] QListWidget* CoupList() const { return FCoups; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void Refresh();
    [[nodiscard]] QString CoupLine(const TShoeCoup& coup) const;

    std::array<QLabel*, 13> FLeft{};
    QLabel* FLeftTitle;
    QLabel* FDealt;
    QLabel* FCut;
    QLabel* FCutRule;
    QLabel* FCoupsTitle;
    QListWidget* FCoups;
    // What each line of FCoups was written from: a line is written again only
    // when its coup's cards differ, not for each of the shoe's coups on every card.
    struct TLineOf
    {
        int32_t Number = 0;
        std::array<int32_t, 6> Dealt{};
        std::array<TSlot, 6> Slots{};
        int32_t Cards = 0;
        friend bool operator==(const TLineOf&, const TLineOf&) = default;
    };
    std::vector<TLineOf> FLinesOf;
    const TShoe* FShoe = nullptr;
};
