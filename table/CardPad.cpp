/*
 * Builds a pad of rank keys with a row of undo, redo, burn and suit buttons and a face-down box
 * below, and turns clicks and edits into signals. The constructor makes all the widgets once; the
 * setters then change only their text, style, value or visibility. The pad does no counting of its
 * own: what is left of each rank comes in through SetLeft. Undo, redo and burn are connected to
 * nothing here, so the owner wires them through their accessors. A change of language runs
 * RetranslateUi again, which needs all the widgets to exist.
 */
#include "CardPad.h"

#include "Ranks.h"
#include "Suits.h"
#include "TableText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Each widget gets the pad as its parent, which deletes it, so the raw pointers in the members
// need no cleanup.
TCardPad::TCardPad(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // As high as its keys, never spread out: the room left goes to the odds.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    // Keys as wide as they are high or up to twice that, never tall strips:
    // the spare width goes to the right of the pad.
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 1.3);
    font.setBold(true);
    // Two text heights, but no less than 36 pixels: a text height of 15 gives 36, one of 22 gives
    // 44.
    const int side = std::max(36, QFontMetrics(font).height() * 2);
    QFont small = this->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    // A 7 then 6 layout: A to 7 on top, 8 to K below, as the keys run; the
    // count of each rank left under its key, when shown.
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        auto* button = new QPushButton(RankTitle(rank), this);
        button->setObjectName(QStringLiteral("BtnRank%1").arg(RankTitle(rank)));
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(side, side);
        button->setMaximumSize(side * 2, side);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFont(font);
        const int index = rank - 1;
        // Each line of keys takes two grid rows, the keys and then their counts. Rank 8 has index
        // 7, so its key goes to row 2, column 0, and its count to row 3; the king, index 12, goes
        // to row 2, column 5.
        grid->addWidget(button, index / 7 * 2, index % 7);
        // The rank is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, rank] { emit RankClicked(rank); });
        FRanks[static_cast<size_t>(index)] = button;
        auto* count = new QLabel(this);
        count->setObjectName(QStringLiteral("LeftOf%1").arg(RankTitle(rank)));
        count->setFont(small);
        count->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Matches FCountsShown, which starts false; a hidden label takes no room in the grid.
        count->setVisible(false);
        // One size for every count, so that a new count after each card lays nothing out again.
        count->setFixedSize(side, QFontMetrics(small).height());
        grid->addWidget(count, index / 7 * 2 + 1, index % 7, Qt::AlignHCenter);
        FCounts[static_cast<size_t>(index)] = count;
    }
    // The keys fill columns 0 to 6, so column 7 is empty and, as the only one with a stretch,
    // takes the spare width.
    grid->setColumnStretch(7, 1);
    layout->addLayout(grid);

    auto* row = new QHBoxLayout;
    FUndo = new QToolButton(this);
    FUndo->setObjectName(QStringLiteral("BtnUndo"));
    FRedo = new QToolButton(this);
    FRedo->setObjectName(QStringLiteral("BtnRedo"));
    FBurn = new QToolButton(this);
    FBurn->setObjectName(QStringLiteral("BtnBurn"));
    // A click toggles the checked state by itself; the owner can also set it to show the mode.
    FBurn->setCheckable(true);
    for (QToolButton* button : {FUndo, FRedo, FBurn}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(button);
    }
    for (int32_t suit = 0; suit < kSuits; ++suit) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("BtnSuit%1").arg(QChar::fromLatin1(SuitLetter(suit))));
        const std::string_view symbol = SuitSymbol(suit);
        button->setText(QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size())));
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(font);
        // Hidden until SetSuitsShown(true), so a pad without suits shows ranks alone.
        button->setVisible(false);
        // Hearts and diamonds red, as on the cards.
        if (suit == 1 || suit == 2)
            button->setStyleSheet(QStringLiteral("color: #c62828;"));
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, suit] { emit SuitClicked(suit); });
        FSuits[static_cast<size_t>(suit)] = button;
    }
    FFaceDownLabel = new QLabel(this);
    FFaceDown = new QSpinBox(this);
    FFaceDown->setObjectName(QStringLiteral("FaceDown"));
    FFaceDown->setRange(0, 99);
    // Keys mean cards everywhere in the window; the count changes by mouse or by + and -.
    FFaceDown->setFocusPolicy(Qt::NoFocus);
    FFaceDownLabel->setBuddy(FFaceDown);
    row->addStretch(1);
    row->addWidget(FFaceDownLabel);
    row->addWidget(FFaceDown);
    layout->addLayout(row);
    // setValue sends valueChanged too, before it returns. The flag tells a count set by
    // SetFaceDown from one changed in the box, so that the owner is not told of its own update.
    connect(FFaceDown, &QSpinBox::valueChanged, this, [this](int value) {
        if (!FSettingFaceDown)
            emit FaceDownChanged(value);
    });
    // Starts with the box and its label hidden, as no burn has been reported yet.
    SetFaceDown(-1);
    RetranslateUi();
}

// A negative count hides the box and leaves its old value alone; zero is a real count and shows
// it. The value is written only when it differs, with the flag raised around the call to keep
// FaceDownChanged quiet.
void TCardPad::SetFaceDown(int32_t count)
{
    const bool shown = count >= 0;
    FFaceDownLabel->setVisible(shown);
    FFaceDown->setVisible(shown);
    if (shown && FFaceDown->value() != count) {
        FSettingFaceDown = true;
        FFaceDown->setValue(count);
        FSettingFaceDown = false;
    }
}

// Entry 0 is the ace and entry 12 the king. Style and text are compared first, so that a card
// dealt touches only the keys and labels it changes. A label starts empty, so even a first count
// of 0 differs and gets written.
void TCardPad::SetLeft(const std::array<int32_t, 13>& left)
{
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        QPushButton* button = FRanks[static_cast<size_t>(rank - 1)];
        const int32_t count = left[static_cast<size_t>(rank - 1)];
        // Kept enabled: a click on an empty rank is refused with its reason and a beep.
        const QString style = count > 0 ? QString() : QStringLiteral("color: gray;");
        // Setting a style sheet makes Qt work out the widget's style again, even when the text is
        // the same.
        if (button->styleSheet() != style)
            button->setStyleSheet(style);
        button->setAccessibleName(tr("%1, %2 left").arg(RankTitle(rank)).arg(count));
        QLabel* shown = FCounts[static_cast<size_t>(rank - 1)];
        if (shown->text() != QString::number(count)) {
            shown->setText(QString::number(count));
            shown->setAccessibleName(button->accessibleName());
        }
    }
}

void TCardPad::SetSuitsShown(bool shown)
{
    // isVisibleTo asks whether the button would show if the pad did, so the test also holds before
    // the window is opened, when isVisible is false for every button.
    for (QToolButton* button : FSuits)
        if (button->isVisibleTo(this) != shown)
            button->setVisible(shown);
}

void TCardPad::SetCountsShown(bool shown)
{
    FCountsShown = shown;
    for (QLabel* count : FCounts)
        count->setVisible(shown);
}

void TCardPad::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// Called at the end of the constructor and on each change of language; it sets only texts that do
// not depend on the shoe.
void TCardPad::RetranslateUi()
{
    FUndo->setText(tr("Undo"));
    FUndo->setAccessibleName(tr("Undo the last card"));
    FUndo->setToolTip(tr("Backspace or Ctrl+Z"));
    FRedo->setText(tr("Redo"));
    FRedo->setAccessibleName(tr("Redo the card undone"));
    FRedo->setToolTip(tr("Ctrl+Shift+Z or Ctrl+Y"));
    FBurn->setText(tr("Burn"));
    FBurn->setAccessibleName(tr("Burn mode: the next card is the burn card shown face up"));
    FBurn->setToolTip(tr("B"));
    // The order must follow the suit numbers, 0 to 3: the red style in the constructor counts on
    // hearts being 1 and diamonds 2.
    const QString suitNames[] = {tr("Spades"), tr("Hearts"), tr("Diamonds"), tr("Clubs")};
    for (int32_t suit = 0; suit < kSuits; ++suit) {
        FSuits[static_cast<size_t>(suit)]->setAccessibleName(suitNames[suit]);
        FSuits[static_cast<size_t>(suit)]->setToolTip(
            tr("%1: %2").arg(suitNames[suit], QChar::fromLatin1(SuitLetter(suit))));
    }
    FFaceDownLabel->setText(tr("Face down:"));
    FFaceDown->setAccessibleName(tr("Cards burned face down"));
    FFaceDown->setToolTip(tr("+ and - change it"));
    // Only fills in names still empty. Once SetLeft has put the count into a key's name, the bare
    // rank must not replace it.
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        if (FRanks[static_cast<size_t>(rank - 1)]->accessibleName().isEmpty())
            FRanks[static_cast<size_t>(rank - 1)]->setAccessibleName(RankTitle(rank));
}
