// table/CoupPanel.h — the coup being dealt: its cards by slot and how it can still end.
//
// Player's and Banker's three slots fill as the cards arrive, with each
// side's total, the slot the next card goes to, and the chance of each way
// the coup can still end for every bet of the rule set (the squeeze). Between
// coups it shows the last coup dealt and the chances of the next one. The
// chances of a coup under way are greyed and never marked as a bet: its bets
// were placed before its first card.
#pragma once

#include "Shoe.h"
#include "ShoeOdds.h"

#include <QGroupBox>

#include <array>

class QLabel;
class TOddsList;

class TCoupPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit TCoupPanel(QWidget* parent = nullptr);

    // The shoe to show, with the odds computed for its coup.
    void Show(const TShoe& shoe, const TCoupOdds& odds);

    [[nodiscard]] QLabel* SlotLabel(TSlot slot) const { return FSlots[static_cast<size_t>(slot)]; }
    [[nodiscard]] QLabel* StatusLabel() const { return FStatus; }
    [[nodiscard]] TOddsList* Odds() const { return FOdds; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void Refresh();

    std::array<QLabel*, 6> FSlots{};
    QLabel* FPlayerTitle;
    QLabel* FBankerTitle;
    QLabel* FPlayerTotal;
    QLabel* FBankerTotal;
    QLabel* FStatus;
    TOddsList* FOdds;
    // What Show was last given, for a change of language.
    const TShoe* FShoe = nullptr;
};
