// table/common/RuleSetPicker.h — the one way korvalo-table chooses a rule set.
//
// A combo box of the shipped presets by their names in the window's language
// (TableNames.h), and last "Rule file…", which asks for a file and reads it at
// once through the engine's bounded reader (RuleFile.h). What the picker keeps
// is the file's text as read then, as the journal keeps it: a file changed or
// removed later cannot change the shoe or the study it was chosen for, and
// RuleFile() still says where the text came from. RulesText() is a preset's
// name or that text, which RulesOfPickedText turns into the rule set. A file
// that does not read as a rule set is refused with why, and the choice stays
// what it was. The New shoe dialog and the study window's form both use it.
#pragma once

#include "RuleFile.h"

#include <QComboBox>
#include <QString>

#include <string_view>

class TRuleSetPicker : public QComboBox
{
    Q_OBJECT

public:
    explicit TRuleSetPicker(QWidget* parent = nullptr);

    // A preset's name, or the text of the rule file as it was read.
    [[nodiscard]] QString RulesText() const { return FRulesText; }
    // The path the rule file was read from; empty for a preset.
    [[nodiscard]] QString RuleFile() const { return FRuleFile; }

    // The preset of this name; false, changing nothing, for any other name.
    bool ChoosePreset(const QString& name);
    // Reads the rule file at path as if picked from the file dialog; false,
    // changing nothing and with Refused, when it does not read as a rule set.
    bool ChooseRuleFile(const QString& path);
    // Rules read before: a preset's name, or a rule file's text with the path
    // it was read from, which is not read again. False, changing nothing and
    // with Refused, when the text is neither.
    bool ChooseRules(const QString& text, const QString& file);

signals:
    // A preset or a rule file was chosen.
    void Chosen();
    // A rule file was refused: why, as the window shows it.
    void Refused(const QString& reason);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Activated(int index);
    void KeepRuleFile(const QString& text, const QString& path);
    void RetranslateUi();

    QString FRulesText;
    QString FRuleFile;
    int FLastPreset = 0;
};

// The rules of a preset's name or of a rule file's text, as RulesText() gives
// them and the journal keeps them; source names the text in an error.
[[nodiscard]] TRuleSetOrError RulesOfPickedText(const QString& text, std::string_view source);
