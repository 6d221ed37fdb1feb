// table/NewShoeDialog.h — decks, rule set and cut card of the next shoe.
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

class QCheckBox;
class QDialogButtonBox;
class QLabel;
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

    // Remembers the choice for the next dialog.
    void accept() override;

    // Chooses a rule file as if picked from the file dialog; false with a message when it is not
    // one.
    bool ChooseRuleFile(const QString& path);

private:
    void ReadSettings();

    QSpinBox* FDecks;
    TRuleSetPicker* FRules;
    QSpinBox* FCut;
    QCheckBox* FNoCut;
    QLabel* FError;
    QDialogButtonBox* FButtons;
    // The preset last chosen, remembered even while a rule file is.
    QString FLastPreset;
};
