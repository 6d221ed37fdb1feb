/*
 * Shows one coup of a shoe: six card slots, two totals, a status line and a list of odds. Show
 * takes the shoe and its odds, hands the odds to the list and lets Refresh fill in the rest from
 * the shoe. Refresh runs again on a change of language, reading the shoe through the pointer that
 * Show kept. Nothing here watches the shoe, so Show has to be called after each change to it.
 */
#include "CoupPanel.h"

#include "OddsList.h"
#include "TableText.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The fixed size keeps an empty slot as large as a filled one, so the grid stays put as cards
// arrive.
QLabel* CardLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(38, 48);
    label->setFrameShape(QFrame::StyledPanel);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TCoupPanel::TCoupPanel(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("CoupPanel"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    FPlayerTitle = new QLabel(this);
    FBankerTitle = new QLabel(this);
    FPlayerTotal = new QLabel(this);
    FBankerTotal = new QLabel(this);
    grid->addWidget(FPlayerTitle, 0, 0);
    grid->addWidget(FBankerTitle, 1, 0);
    // The index is the TSlot value, which SlotLabel and Refresh rely on. Even ones go to row 0 and
    // odd ones to row 1, from column 1 on: slot 4 lands in row 0, column 3, and slot 5 below it.
    for (size_t i = 0; i < FSlots.size(); ++i) {
        FSlots[i] = CardLabel(this);
        FSlots[i]->setObjectName(QStringLiteral("Slot%1").arg(i));
        // P1 P2 P3 on the Player's row, B1 B2 B3 on the Banker's.
        grid->addWidget(FSlots[i], static_cast<int>(i % 2), static_cast<int>(i / 2) + 1);
    }
    grid->addWidget(FPlayerTotal, 0, 4);
    grid->addWidget(FBankerTotal, 1, 4);
    grid->setColumnStretch(5, 1);
    layout->addLayout(grid);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("CoupStatus"));
    FStatus->setWordWrap(true);
    // Two lines always: a longer or shorter status leaves the odds below where they are.
    FStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FStatus->setFixedHeight(FStatus->fontMetrics().lineSpacing() * 2 + 4);
    layout->addWidget(FStatus);
    FOdds = new TOddsList(this);
    FOdds->setObjectName(QStringLiteral("CurrentCoupOdds"));
    // Scrolls when the window is low, so that the window need not be taller than the screen.
    layout->addWidget(new TOddsScroll(FOdds, this), 1);
    RetranslateUi();
}

// Keeps the address of the shoe, not a copy, so the shoe must outlive the panel or be replaced by
// another Show before the next Refresh. The odds must belong to the shoe's present state, as
// nothing here compares the two.
void TCoupPanel::Show(const TShoe& shoe, const TCoupOdds& odds)
{
    FShoe = &shoe;
    FOdds->SetRules(shoe.Rules());
    // Once a coup has begun no bet on it can be placed: its chances only inform.
    FOdds->SetInformative(shoe.CurrentCoup() != nullptr);
    FOdds->SetOdds(odds);
    Refresh();
}

void TCoupPanel::Refresh()
{
    // A change of language can come before the first Show, when there is no shoe to read.
    if (!FShoe)
        return;
    const TShoe& shoe = *FShoe;
    const TShoeCoup* current = shoe.CurrentCoup();
    // The coup under way comes first, then the last one finished; with neither, shown is null and
    // slots and totals are blank. The pointer is used within this call only.
    const TShoeCoup* shown = current                ? current
                             : shoe.Coups().empty() ? nullptr
                                                    : &shoe.Coups().back();
    for (size_t i = 0; i < FSlots.size(); ++i) {
        const auto slot = static_cast<TSlot>(i);
        // Rank 0 stands for a slot without a card, and its suit is then not asked for.
        const int32_t rank = shown ? shown->RankAt(slot) : 0;
        const QString card = rank ? CardTitle(rank, shown->SuitAt(slot)) : QString();
        FSlots[i]->setText(card);
        FSlots[i]->setAccessibleName(rank ? tr("%1: %2").arg(SlotTitle(slot), card)
                                          : tr("%1: empty").arg(SlotTitle(slot)));
    }
    FPlayerTotal->setText(shown ? tr("= %1").arg(shown->PlayerTotal()) : QString());
    FBankerTotal->setText(shown ? tr("= %1").arg(shown->BankerTotal()) : QString());
    FPlayerTotal->setAccessibleName(shown ? tr("Player total %1").arg(shown->PlayerTotal())
                                          : tr("Player total"));
    FBankerTotal->setAccessibleName(shown ? tr("Banker total %1").arg(shown->BankerTotal())
                                          : tr("Banker total"));
    QString status;
    // Tests current rather than shown, which is also set for a finished coup. The next slot is
    // asked for only during a coup, and the outcome only after one.
    if (current) {
        status = tr("Coup %1 being dealt; next card: %2. Chances of how it can still end:")
                     .arg(current->Number)
                     .arg(SlotTitle(shoe.NextSlot()));
    } else if (shown) {
        const TWinner winner = shown->Outcome.Winner();
        const QString result = winner == TWinner::Banker   ? tr("Banker wins")
                               : winner == TWinner::Player ? tr("Player wins")
                                                           : tr("Tie");
        status = tr("Coup %1: %2. Chances of the next coup:").arg(shown->Number).arg(result);
    } else {
        status = tr("No coup dealt yet. Chances of the first coup:");
    }
    FStatus->setText(status);
    FStatus->setAccessibleName(status);
}

// RetranslateUi renews the fixed titles; Refresh then rebuilds the card names, totals and status,
// whose words are mixed with values from the shoe.
void TCoupPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        Refresh();
    }
    QGroupBox::changeEvent(event);
}

void TCoupPanel::RetranslateUi()
{
    setTitle(tr("Current coup"));
    FPlayerTitle->setText(tr("Player"));
    FBankerTitle->setText(tr("Banker"));
}
