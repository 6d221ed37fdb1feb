// table/OddsList.h — every bet of a rule set with its chance and its EV.
//
// One row per bet: the name, the chance the bet ends on a line that pays, and
// the EV per unit staked, both in percent with four decimals. A positive EV is
// shown in green with a "+" and a marker, so it reads without the colour too.
// The numbers come in as a TCoupOdds the engine computed; the list only
// writes them. Each row speaks as one text, "Dragon 7, probability 2.2534 %,
// EV +2.1345 %", on its name, its numbers and as the list's description.
// Figures for bets that can no longer be placed (a coup already begun) are
// informative only: greyed, and never marked as a bet. The columns are as
// wide as their contents, the spare width left after them, so that a number
// stays next to its name however wide the list is.
#pragma once

#include "ShoeOdds.h"

#include <QScrollArea>
#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;
class TNumberLabel;

class TOddsList : public QWidget
{
    Q_OBJECT

public:
    explicit TOddsList(QWidget* parent = nullptr);

    // The bets to list; rows are rebuilt only when the rule set changes.
    void SetRules(const TRuleSet& rules);
    void SetOdds(const TCoupOdds& odds);
    // Whether the bets can no longer be placed: the figures are then greyed and unmarked.
    void SetInformative(bool informative);
    [[nodiscard]] bool Informative() const { return FInformative; }

    [[nodiscard]] int RowCount() const { return static_cast<int>(FRows.size()); }
    [[nodiscard]] QLabel* NameLabel(int row) const { return FRows[static_cast<size_t>(row)].Name; }
    [[nodiscard]] TNumberLabel* WinLabel(int row) const
    {
        return FRows[static_cast<size_t>(row)].Win;
    }
    [[nodiscard]] TNumberLabel* EvLabel(int row) const
    {
        return FRows[static_cast<size_t>(row)].Ev;
    }
    // What row says to a screen reader.
    [[nodiscard]] QString RowText(int row) const;
    // Whether row is shown as a bet worth placing: marked, green and bold.
    [[nodiscard]] bool RowPositive(int row) const
    {
        return FRows[static_cast<size_t>(row)].Positive;
    }
    [[nodiscard]] QLabel* NameHeader() const { return FNameHeader; }
    [[nodiscard]] QLabel* WinHeader() const { return FWinHeader; }
    [[nodiscard]] QLabel* EvHeader() const { return FEvHeader; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct TRow
    {
        const TBetDef* Def = nullptr;
        QLabel* Name = nullptr;
        TNumberLabel* Win = nullptr;
        TNumberLabel* Ev = nullptr;
        bool Positive = false;
        QString Spoken;
    };
    void RetranslateUi();
    void ShowRow(TRow& row, bool known, long double win, long double ev);
    void ShowMark(TRow& row, bool positive);

    QGridLayout* FGrid;
    QLabel* FNameHeader;
    QLabel* FWinHeader;
    QLabel* FEvHeader;
    std::vector<TRow> FRows;
    std::vector<const TBetDef*> FDefs;
    QString FWidestEv; // what the EV column is sized for
    TCoupOdds FLast;
    bool FInformative = false;
};

// An odds list that scrolls up and down when the room is short, and is never
// cut off at the side: it asks for the list's whole width, so that a
// window too low for every row still shows each row whole.
class TOddsScroll : public QScrollArea
{
    Q_OBJECT

public:
    explicit TOddsScroll(TOddsList* list, QWidget* parent = nullptr);

    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
