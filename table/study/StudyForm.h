// table/study/StudyForm.h — the parameters of a whole-shoe study, as a form.
//
// What korvalo-cli --study takes: shoes, decks, cut card, rule set preset or
// file, threshold, seed and jobs, each in its own field. The rule set is the
// table's one picker (RuleSetPicker.h): a rule file is read when it is chosen,
// and the study runs that text, so a file changed afterwards cannot change the
// study unseen; the form says which file the rules came from. The study window
// reads the form when the user runs a study and locks it while the study runs;
// the form checks nothing but the seed's digits and the rule file, leaving the
// rest to study/.
#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TRuleSetPicker;

// What a study is run with, as the command line's options name them.
struct TStudyParameters
{
    int32_t Shoes = 10000;
    int32_t Decks = 8;
    int32_t Cut = 14;
    QString Rules = QStringLiteral("all"); // a preset's name or a rule file's text
    double ThresholdPercent = 0;
    uint64_t Seed = 0;
    int32_t Jobs = 0; // 0 for every core
    QString RuleFile; // the path Rules was read from, for a rule file's text
};

class TStudyForm : public QWidget
{
    Q_OBJECT

public:
    explicit TStudyForm(QWidget* parent = nullptr);

    void SetParameters(const TStudyParameters& parameters);
    [[nodiscard]] TStudyParameters Parameters() const;
    // Whether the seed field holds a number a seed can be.
    [[nodiscard]] bool SeedValid() const;
    // Every field is locked while a study runs.
    void SetLocked(bool locked);

    [[nodiscard]] TRuleSetPicker* RulesPicker() const { return FRules; }
    // Where the rules come from, or why a rule file was refused; hidden for a preset.
    [[nodiscard]] QLabel* RulesNote() const { return FRulesNote; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowRulesSource();
    void RetranslateUi();

    QLabel* FShoesLabel = nullptr;
    QSpinBox* FShoes = nullptr;
    QLabel* FDecksLabel = nullptr;
    QSpinBox* FDecks = nullptr;
    QLabel* FCutLabel = nullptr;
    QSpinBox* FCut = nullptr;
    QLabel* FRulesLabel = nullptr;
    TRuleSetPicker* FRules = nullptr;
    QLabel* FRulesNote = nullptr;
    QLabel* FThresholdLabel = nullptr;
    QDoubleSpinBox* FThreshold = nullptr;
    QLabel* FSeedLabel = nullptr;
    QLineEdit* FSeed = nullptr;
    QLabel* FJobsLabel = nullptr;
    QSpinBox* FJobs = nullptr;
};
