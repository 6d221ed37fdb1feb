#include "StudyForm.h"

#include "Bets.h"
#include "Dealer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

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
    FCut->setRange(kMinCut, 52 * kMaxStudyDecks - kMaxBurn);
    FCut->setValue(14);
    FRulesLabel = new QLabel(this);
    FRules = new QComboBox(this);
    FRules->setEditable(true);
    FRules->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string_view name : PresetNames())
        FRules->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    FRules->setCurrentText(QStringLiteral("all"));
    FBrowseRules = new QPushButton(this);
    FThresholdLabel = new QLabel(this);
    FThreshold = new QDoubleSpinBox(this);
    FThreshold->setRange(-100, 100);
    FThreshold->setDecimals(3);
    FThreshold->setSingleStep(0.1);
    FSeedLabel = new QLabel(this);
    FSeed = new QLineEdit(QStringLiteral("0"), this);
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

    auto* rulesRow = new QHBoxLayout;
    rulesRow->addWidget(FRules, 1);
    rulesRow->addWidget(FBrowseRules);
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(FShoesLabel, FShoes);
    form->addRow(FDecksLabel, FDecks);
    form->addRow(FCutLabel, FCut);
    form->addRow(FRulesLabel, rulesRow);
    form->addRow(FThresholdLabel, FThreshold);
    form->addRow(FSeedLabel, FSeed);
    form->addRow(FJobsLabel, FJobs);

    connect(FBrowseRules, &QPushButton::clicked, this, &TStudyForm::BrowseRules);
    RetranslateUi();
}

void TStudyForm::SetParameters(const TStudyParameters& parameters)
{
    FShoes->setValue(parameters.Shoes);
    FDecks->setValue(parameters.Decks);
    FCut->setValue(parameters.Cut);
    FRules->setCurrentText(parameters.Rules);
    FThreshold->setValue(parameters.ThresholdPercent);
    FSeed->setText(QString::number(parameters.Seed));
    FJobs->setValue(parameters.Jobs);
}

TStudyParameters TStudyForm::Parameters() const
{
    TStudyParameters parameters;
    parameters.Shoes = FShoes->value();
    parameters.Decks = FDecks->value();
    parameters.Cut = FCut->value();
    parameters.Rules = FRules->currentText().trimmed();
    parameters.ThresholdPercent = FThreshold->value();
    parameters.Seed = FSeed->text().toULongLong();
    parameters.Jobs = FJobs->value();
    return parameters;
}

bool TStudyForm::SeedValid() const
{
    bool ok = false;
    FSeed->text().toULongLong(&ok);
    return ok;
}

void TStudyForm::SetLocked(bool locked)
{
    for (QWidget* w : std::initializer_list<QWidget*>{FShoes, FDecks, FCut, FRules, FBrowseRules,
                                                      FThreshold, FSeed, FJobs})
        w->setEnabled(!locked);
}

void TStudyForm::BrowseRules()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QCoreApplication::translate("TStudyWindow", "Rule file"), QString(),
        QCoreApplication::translate("TStudyWindow", "Rule files (*.json);;All files (*)"));
    if (!path.isEmpty())
        FRules->setCurrentText(path);
}

void TStudyForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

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
    FBrowseRules->setText(QCoreApplication::translate("TStudyWindow", "&File\u2026"));
    FBrowseRules->setAccessibleName(
        QCoreApplication::translate("TStudyWindow", "Choose a rule file"));
    FThresholdLabel->setText(QCoreApplication::translate("TStudyWindow", "&Threshold:"));
    FThreshold->setAccessibleName(
        QCoreApplication::translate("TStudyWindow", "Bet when the EV is above this percentage"));
    FThreshold->setSuffix(QCoreApplication::translate("TStudyWindow", " %"));
    FSeedLabel->setText(QCoreApplication::translate("TStudyWindow", "S&eed:"));
    FSeed->setAccessibleName(QCoreApplication::translate("TStudyWindow", "Study seed"));
    FJobsLabel->setText(QCoreApplication::translate("TStudyWindow", "&Jobs:"));
    FJobs->setAccessibleName(QCoreApplication::translate("TStudyWindow", "Threads"));
    FJobs->setSpecialValueText(QCoreApplication::translate("TStudyWindow", "every core"));
}
