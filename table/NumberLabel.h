// table/NumberLabel.h — a number that changes on every card, drawn cheaply.
//
// The odds lists rewrite some sixty numbers after each card. A QLabel lays
// its text out afresh (shaping it) for its size and again for its paint; a
// number is digits, a point, a sign and a percent sign in a fixed-pitch font,
// so this label keeps each character's drawn form once and places them side
// by side, right-aligned, at a fixed size that never asks for a new layout.
#pragma once

#include <QHash>
#include <QStaticText>
#include <QString>
#include <QWidget>

class TNumberLabel : public QWidget
{
    Q_OBJECT

public:
    // widest: the longest text the label must hold, for its fixed size.
    TNumberLabel(const QString& widest, QWidget* parent = nullptr);

    void SetText(const QString& text);
    [[nodiscard]] QString Text() const { return FText; }
    // Whether text is drawn whole at the label's fixed size.
    [[nodiscard]] bool Fits(const QString& text) const;
    // Green and bold, for a positive EV.
    void SetPositive(bool positive);
    [[nodiscard]] bool Positive() const { return FPositive; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The fonts, the advance and the fixed size, from the widget's font.
    void TakeFont();

    QString FWidest;
    QString FText;
    bool FPositive = false;
    QFont FPlain;
    QFont FBold;
    // Each font's own: a bet turning positive and back, or the rows greyed
    // through a coup, only choose between them; a colour is the pen's.
    QHash<QChar, QStaticText> FPlainGlyphs;
    QHash<QChar, QStaticText> FBoldGlyphs;
    int FAdvance = 0;
};
