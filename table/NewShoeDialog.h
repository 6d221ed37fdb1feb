// table/NewShoeDialog.h — decks or counts, rule set and cut card of the next shoe.
//
// A shoe starts from whole decks, or from any count of each rank (A, 2 … 10,
// J, Q, K): a shoe joined late, or a short one. The counts are judged by
// the shoe's own check (CheckSetup), and while it refuses them the dialog
// says why and will not start; the journal keeps the counts as it keeps those
// of whole decks, so such a shoe resumes and replays as any other.
//
// The rule set is one of the shipped presets or a rule file, chosen with the
// table's one picker (RuleSetPicker.h), which reads the file's text and keeps
// it, so that the journal holds the rules the shoe was dealt under even if the
// file changes later. A table that deals on to the end
// leaves the cut card out ("No cut card"). The last choice is remembered.
#pragma once

#include "RuleSetPicker.h"
#include "Shoe.h"

#include <QDialog>
#include <QString>

#include <array>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;

class TNewShoeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TNewShoeDialog(QWidget* parent = nullptr);

    [[nodiscard]] TShoeSetup Setup() const;
    // A preset name, or the text of the chosen rule file.
    [[nodiscard]] QString RulesText() const { return FRules->RulesText(); }

    [[nodiscard]] QSpinBox* DecksBox() const { return FDecks; }
    [[nodiscard]] TRuleSetPicker* RulesBox() const { return FRules; }
    [[nodiscard]] QSpinBox* CutBox() const { return FCut; }
    [[nodiscard]] QCheckBox* NoCutBox() const { return FNoCut; }
    // Each card then takes its suit too, which Perfect Pair needs.
    [[nodiscard]] QCheckBox* SuitsBox() const { return FSuits; }
    // Counts by rank in place of whole decks.
    [[nodiscard]] QCheckBox* CustomBox() const { return FCustom; }
    // The count of a rank (kAce to kKing) for a custom shoe.
    [[nodiscard]] QSpinBox* CountBox(int32_t rank) const;
    // Why the shoe chosen cannot start, in the window's language; empty when it can.
    [[nodiscard]] QString Refusal() const;
    [[nodiscard]] QPushButton* StartButton() const;

    // Remembers the choice for the next dialog.
    void accept() override;

    // Chooses a rule file as if picked from the file dialog; false with a message when it is not
    // one.
    bool ChooseRuleFile(const QString& path);

private:
    void ReadSettings();
    // Shows why the set-up is refused, if it is, and lets Start follow.
    void Check();

    QSpinBox* FDecks;
    TRuleSetPicker* FRules;
    QSpinBox* FCut;
    QCheckBox* FNoCut;
    QCheckBox* FSuits;
    QCheckBox* FCustom;
    QWidget* FCountsBox;
    std::array<QSpinBox*, 13> FCounts{};
    QLabel* FCountsTotal = nullptr;
    QLabel* FRefusal = nullptr;
    QLabel* FError;
    QDialogButtonBox* FButtons = nullptr;
    // The preset last chosen, remembered even while a rule file is.
    QString FLastPreset;
};
