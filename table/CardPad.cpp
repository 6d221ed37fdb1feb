#include "CardPad.h"

#include "Ranks.h"
#include "TableText.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TCardPad::TCardPad(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    // A 7 then 6 layout: A to 7 on top, 8 to K below, as the keys run.
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        auto* button = new QPushButton(RankTitle(rank), this);
        button->setObjectName(QStringLiteral("BtnRank%1").arg(RankTitle(rank)));
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumSize(36, 36);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setBold(true);
        button->setFont(font);
        const int index = rank - 1;
        grid->addWidget(button, index / 7, index % 7);
        connect(button, &QPushButton::clicked, this, [this, rank] { emit RankClicked(rank); });
        FRanks[static_cast<size_t>(index)] = button;
    }
    layout->addLayout(grid, 1);

    auto* row = new QHBoxLayout;
    FUndo = new QToolButton(this);
    FUndo->setObjectName(QStringLiteral("BtnUndo"));
    FRedo = new QToolButton(this);
    FRedo->setObjectName(QStringLiteral("BtnRedo"));
    FBurn = new QToolButton(this);
    FBurn->setObjectName(QStringLiteral("BtnBurn"));
    FBurn->setCheckable(true);
    for (QToolButton* button : {FUndo, FRedo, FBurn}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row->addWidget(button);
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
    connect(FFaceDown, &QSpinBox::valueChanged, this, [this](int value) {
        if (!FSettingFaceDown)
            emit FaceDownChanged(value);
    });
    SetFaceDown(-1);
    RetranslateUi();
}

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

void TCardPad::SetLeft(const std::array<int32_t, 13>& left)
{
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        QPushButton* button = FRanks[static_cast<size_t>(rank - 1)];
        const int32_t count = left[static_cast<size_t>(rank - 1)];
        // Kept enabled: a click on an empty rank is refused with its reason and a beep.
        const QString style = count > 0 ? QString() : QStringLiteral("color: gray;");
        if (button->styleSheet() != style)
            button->setStyleSheet(style);
        button->setAccessibleName(tr("%1, %2 left").arg(RankTitle(rank)).arg(count));
    }
}

void TCardPad::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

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
    FFaceDownLabel->setText(tr("Face down:"));
    FFaceDown->setAccessibleName(tr("Cards burned face down"));
    FFaceDown->setToolTip(tr("+ and - change it"));
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        if (FRanks[static_cast<size_t>(rank - 1)]->accessibleName().isEmpty())
            FRanks[static_cast<size_t>(rank - 1)]->setAccessibleName(RankTitle(rank));
}
