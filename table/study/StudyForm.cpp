/*
 * Builds the fields of a study and turns them to and from TStudyParameters: SetParameters fills
 * the widgets, Parameters reads them back. The widgets hold the only copy of the values, so what a
 * spin box clamps or rounds is what comes out again. One note under the rule picker serves two
 * messages, the path of a chosen file and the reason for a refused one. Texts are set apart from
 * the widgets, in RetranslateUi, so that a change of language can set them again.
 */
#include "StudyForm.h"

#include "Dealer.h"
#include "RuleSetPicker.h"

#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <initializer_list>

TStudyForm::TStudyForm(QWidget* parent) : QWidget(parent)
{
    FShoesLabel = new QLabel(this);
    FShoes = new QSpinBox(this);
    FShoes->setRange(1, 2'000'000'000);
    FShoes->setValue(10000);
    FShoes->setSingleStep(1000);
    FShoes->setGroupSeparatorShown(true);
    FDecksLabel = new QLabel(this);
    FDecks = new QSpinBox(this);
    FDecks->setRange(1, kMaxStudyDecks);
    FDecks->setValue(8);
    FCutLabel = new QLabel(this);
    FCut = new QSpinBox(this);
    // The upper limit fits the largest shoe, not the decks now chosen, so a cut too deep for a
    // smaller shoe can be entered here and is left to the check made when the study is run.
    FCut->setRange(kMinCut, 52 * kMaxStudyDecks - kMaxBurn);
    FCut->setValue(14);
    FRulesLabel = new QLabel(this);
    FRules = new TRuleSetPicker(this);
    FRules->ChoosePreset(QStringLiteral("all"));
    FRulesNote = new QLabel(this);
    FRulesNote->setWordWrap(true);
    FRulesNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FRulesNote->setVisible(false);
    FThresholdLabel = new QLabel(this);
    FThreshold = new QDoubleSpinBox(this);
    FThreshold->setRange(-100, 100);
    FThreshold->setDecimals(3);
    FThreshold->setSingleStep(0.1);
    FSeedLabel = new QLabel(this);
    FSeed = new QLineEdit(QStringLiteral("0"), this);
    // Twenty digits are enough for 18446744073709551615, the largest seed, but they also let
    // 99999999999999999999 through, which SeedValid turns down.
    FSeed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), FSeed));
    FJobsLabel = new QLabel(this);
    FJobs = new QSpinBox(this);
    FJobs->setRange(0, 4096);
    FJobs->setValue(0);

    FShoesLabel->setBuddy(FShoes);
    FDecksLabel->setBuddy(FDecks);
    FCutLabel->setBuddy(FCut);
    FRulesLabel->setBuddy(FRules);
    FThresholdLabel->setBuddy(FThreshold);
    FSeedLabel->setBuddy(FSeed);
    FJobsLabel->setBuddy(FJobs);

    auto* rulesRow = new QVBoxLayout;
    rulesRow->addWidget(FRules);
    rulesRow->addWidget(FRulesNote);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(FShoesLabel, FShoes);
    form->addRow(FDecksLabel, FDecks);
    form->addRow(FCutLabel, FCut);
    form->addRow(FRulesLabel, rulesRow);
    form->addRow(FThresholdLabel, FThreshold);
    form->addRow(FSeedLabel, FSeed);
    form->addRow(FJobsLabel, FJobs);

    // Connected after the preset above is chosen, so whatever that emits does not reach the note,
    // which starts hidden.
    connect(FRules, &TRuleSetPicker::Chosen, this, &TStudyForm::ShowRulesSource);
    connect(FRules, &TRuleSetPicker::Refused, this, [this](const QString& reason) {
        FRulesNote->setText(reason);
        FRulesNote->setVisible(true);
    });
    RetranslateUi();
}

// Spin boxes pull a value outside their range to the nearest limit and the threshold is rounded to
// three decimals, so Parameters may return other figures than were given: 0.1234 comes back as
// 0.123.
void TStudyForm::SetParameters(const TStudyParameters& parameters)
{
    FShoes->setValue(parameters.Shoes);
    FDecks->setValue(parameters.Decks);
    FCut->setValue(parameters.Cut);
    FRules->ChooseRules(parameters.Rules, parameters.RuleFile);
    FThreshold->setValue(parameters.ThresholdPercent);
    // Plain digits, without the locale's group separators, which neither the validator nor
    // toULongLong takes.
    FSeed->setText(QString::number(parameters.Seed));
    FJobs->setValue(parameters.Jobs);
}

// Reads the fields as they stand. A seed that is empty or too large reads as 0, so a caller asks
// SeedValid before relying on it.
TStudyParameters TStudyForm::Parameters() const
{
    TStudyParameters parameters;
    parameters.Shoes = FShoes->value();
    parameters.Decks = FDecks->value();
    parameters.Cut = FCut->value();
    parameters.Rules = FRules->RulesText();
    parameters.RuleFile = FRules->RuleFile();
    parameters.ThresholdPercent = FThreshold->value();
    parameters.Seed = FSeed->text().toULongLong();
    parameters.Jobs = FJobs->value();
    return parameters;
}

bool TStudyForm::SeedValid() const
{
    // toULongLong clears ok for an empty field and for a number past 64 bits, two cases the
    // validator does not keep out of the field.
    bool ok = false;
    FSeed->text().toULongLong(&ok);
    return ok;
}

void TStudyForm::SetLocked(bool locked)
{
    // The labels and the note are left out, so the note's text can still be selected during a run.
    for (QWidget* w :
         std::initializer_list<QWidget*>{FShoes, FDecks, FCut, FRules, FThreshold, FSeed, FJobs})
        w->setEnabled(!locked);
}

// An empty path means a preset: the note is cleared and hidden, which also removes an earlier
// refusal.
void TStudyForm::ShowRulesSource()
{
    const QString file = FRules->RuleFile();
    FRulesNote->setText(file.isEmpty()
                            ? QString()
                            : QCoreApplication::translate(
                                  "TStudyWindow",
                                  "The rules as read from %1 when it was chosen: a later change to "
                                  "the file does not change the study.")
                                  .arg(QDir::toNativeSeparators(file)));
    FRulesNote->setVisible(!file.isEmpty());
}

void TStudyForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// Needs every widget to exist, so the constructor calls it last.
void TStudyForm::RetranslateUi()
{
    // The study window's texts, under its name, where the catalogue has them.
    FShoesLabel->setText(QCoreApplication::translate("TStudyWindow", "S&hoes:"));
    FShoes->setAccessibleName(QCoreApplication::translate("TStudyWindow", "Shoes in the study"));
    FDecksLabel->setText(QCoreApplication::translate("TStudyWindow", "&Decks:"));
    FDecks->setAccessibleName(QCoreApplication::translate("TStudyWindow", "Decks in the shoe"));
    FCutLabel->setText(QCoreApplication::translate("TStudyWindow", "C&ut card:"));
    FCut->setAccessibleName(
        QCoreApplication::translate("TStudyWindow", "Cards behind the cut card"));
    FCut->setSuffix(QCoreApplication::translate("TStudyWindow", " cards from the end"));
    FRulesLabel->setText(QCoreApplication::translate("TStudyWindow", "&Rules:"));
    FRules->setAccessibleName(
        QCoreApplication::translate("TStudyWindow", "Rule set preset or rule file"));
    FRulesNote->setAccessibleName(
        QCoreApplication::translate("TStudyWindow", "Where the rules come from"));
    // A refusal stays as it was said; where the rules come from is said anew.
    if (!FRules->RuleFile().isEmpty())
        ShowRulesSource();
    FThresholdLabel->setText(QCoreApplication::translate("TStudyWindow", "&Threshold:"));
    FThreshold->setAccessibleName(
        QCoreApplication::translate("TStudyWindow", "Bet when the EV is above this percentage"));
    FThreshold->setSuffix(QCoreApplication::translate("TStudyWindow", " %"));
    FSeedLabel->setText(QCoreApplication::translate("TStudyWindow", "S&eed:"));
    FSeed->setAccessibleName(QCoreApplication::translate("TStudyWindow", "Study seed"));
    FJobsLabel->setText(QCoreApplication::translate("TStudyWindow", "&Jobs:"));
    FJobs->setAccessibleName(QCoreApplication::translate("TStudyWindow", "Threads"));
    // Shown in place of the box's minimum, which is 0.
    FJobs->setSpecialValueText(QCoreApplication::translate("TStudyWindow", "every core"));
}
