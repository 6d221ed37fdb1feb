#include "ShoePanel.h"

#include "Ranks.h"
#include "TableText.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TShoePanel::TShoePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ShoePanel"));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    FLeftTitle = new QLabel(this);
    left->addWidget(FLeftTitle);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    // Two rows, A to 7 and 8 to K, as on the card pad: low enough for a small screen.
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Left%1").arg(RankTitle(rank)));
        const int index = rank - 1;
        grid->addWidget(label, index / 7, index % 7);
        FLeft[static_cast<size_t>(index)] = label;
    }
    grid->setColumnStretch(7, 1);
    left->addLayout(grid);
    FDealt = new QLabel(this);
    FDealt->setObjectName(QStringLiteral("Dealt"));
    FCut = new QLabel(this);
    FCut->setObjectName(QStringLiteral("CutCard"));
    FCut->setWordWrap(true);
    FCutRule = new QLabel(this);
    FCutRule->setWordWrap(true);
    // Texts that change on every card must not move the list beside them, which
    // would repaint the whole panel: their width comes from the column, not from them.
    for (QLabel* label : {FDealt, FCut, FCutRule})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FDealt->setMinimumWidth(FDealt->fontMetrics().horizontalAdvance(u'0') * 36);
    left->addWidget(FDealt);
    left->addWidget(FCut);
    left->addWidget(FCutRule);
    left->addStretch(1);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    FCoupsTitle = new QLabel(this);
    FCoupsTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    FCoups = new QListWidget(this);
    FCoups->setObjectName(QStringLiteral("CoupList"));
    FCoups->setFocusPolicy(Qt::NoFocus);
    // Every line is one line of text: the list lays itself out from one line's
    // size, not from every line measured again when a coup is added.
    FCoups->setUniformItemSizes(true);
    FCoupsTitle->setBuddy(FCoups);
    right->addWidget(FCoupsTitle);
    right->addWidget(FCoups, 1);
    layout->addLayout(right, 2);
    RetranslateUi();
}

QString TShoePanel::CoupLine(const TShoeCoup& coup) const
{
    QStringList player;
    QStringList banker;
    for (const TSlot slot : {TSlot::Player1, TSlot::Player2, TSlot::Player3})
        if (coup.RankAt(slot))
            player << CardTitle(coup.RankAt(slot), coup.SuitAt(slot));
    for (const TSlot slot : {TSlot::Banker1, TSlot::Banker2, TSlot::Banker3})
        if (coup.RankAt(slot))
            banker << CardTitle(coup.RankAt(slot), coup.SuitAt(slot));
    const TWinner winner = coup.Outcome.Winner();
    const QString result = winner == TWinner::Banker   ? tr("B")
                           : winner == TWinner::Player ? tr("P")
                                                       : tr("T");
    QString marks;
    if (coup.Outcome.PlayerNatural() || coup.Outcome.BankerNatural())
        marks += tr(" natural");
    if (coup.PlayerPair)
        marks += tr(" P-pair");
    if (coup.BankerPair)
        marks += tr(" B-pair");
    return tr("%1. %2  P %3 = %4  B %5 = %6%7")
        .arg(coup.Number)
        .arg(result, player.join(u' '))
        .arg(coup.Outcome.PlayerTotal)
        .arg(banker.join(u' '))
        .arg(coup.Outcome.BankerTotal)
        .arg(marks);
}

void TShoePanel::Show(const TShoe& shoe)
{
    FShoe = &shoe;
    Refresh();
}

void TShoePanel::Refresh()
{
    if (!FShoe)
        return;
    const TShoe& shoe = *FShoe;
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        const QString text = tr("%1: %2").arg(RankTitle(rank)).arg(shoe.Left()[rank]);
        QLabel* label = FLeft[static_cast<size_t>(rank - 1)];
        if (label->text() != text) {
            label->setText(text);
            label->setAccessibleName(tr("%1 left: %2").arg(RankTitle(rank)).arg(shoe.Left()[rank]));
        }
    }
    FDealt->setText(tr("Cards out: %1 of %2 (known left: %3)")
                        .arg(shoe.CardsOut())
                        .arg(shoe.Total())
                        .arg(shoe.CardsLeft()));
    FDealt->setAccessibleName(FDealt->text());
    QString cut;
    // A shoe without a cut card has none to come out: it is dealt to its end.
    const bool noCut = shoe.Setup().CutCard == kNoCutCard;
    FCutRule->setVisible(!noCut);
    if (noCut)
        cut = tr("No cut card: the shoe is dealt to its end");
    else if (!shoe.CutCardOut())
        cut = tr("Cut card in %1 cards").arg(shoe.CardsToCut());
    else if (shoe.Ended())
        cut = tr("Cut card out: the shoe is over after coup %1").arg(shoe.LastCoup());
    else
        cut = tr("Cut card out: coup %1 is the last").arg(shoe.LastCoup());
    FCut->setText(cut);
    FCut->setAccessibleName(cut);
    FCutRule->setText(tr("When the cut card comes out, the coup being dealt is finished "
                         "and one more coup is dealt."));

    // Only the coups that changed are written again.
    std::vector<const TShoeCoup*> complete;
    for (const TShoeCoup& coup : shoe.Coups())
        if (coup.Complete)
            complete.push_back(&coup);
    while (FCoups->count() > static_cast<int>(complete.size()))
        delete FCoups->takeItem(FCoups->count() - 1);
    FLinesOf.resize(static_cast<size_t>(FCoups->count()));
    for (size_t i = 0; i < complete.size(); ++i) {
        const TShoeCoup& coup = *complete[i];
        const TLineOf of{coup.Number, coup.Dealt, coup.DealtSlots, coup.CardCount};
        if (static_cast<int>(i) < FCoups->count()) {
            if (FLinesOf[i] != of) {
                FCoups->item(static_cast<int>(i))->setText(CoupLine(coup));
                FLinesOf[i] = of;
            }
        } else {
            FCoups->addItem(CoupLine(coup));
            FLinesOf.push_back(of);
            FCoups->scrollToBottom();
        }
    }
    FCoupsTitle->setText(tr("Coups so far: %1").arg(complete.size()));
}

void TShoePanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        RetranslateUi();
        for (QLabel* label : FLeft)
            label->clear();
        // Every line in the new language.
        FLinesOf.assign(FLinesOf.size(), TLineOf{});
        Refresh();
    }
    QWidget::changeEvent(event);
}

void TShoePanel::RetranslateUi()
{
    FLeftTitle->setText(tr("Cards left by rank"));
    // One size for every count, so that a new count moves nothing; the
    // widest count in this language's form, which may be wider than English.
    for (QLabel* label : FLeft)
        label->setFixedSize(
            label->fontMetrics().horizontalAdvance(tr("%1: %2").arg(RankTitle(10)).arg(9999)) + 2,
            label->fontMetrics().height() + 2);
    FCoups->setAccessibleName(tr("Coups so far"));
}
