#include "NewShoeDialog.h"

#include "Journal.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

TNewShoeDialog::TNewShoeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NewShoeDialog"));
    setWindowTitle(tr("Korvalo Table: new shoe"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FDecks = new QSpinBox(this);
    FDecks->setObjectName(QStringLiteral("Decks"));
    FDecks->setRange(1, kMaxDecks);
    FDecks->setValue(kDefaultDecks);
    FDecks->setAccessibleName(tr("Decks"));
    FRules = new TRuleSetPicker(this);
    FRules->setObjectName(QStringLiteral("Rules"));
    FRules->setAccessibleName(tr("Rule set"));
    FCut = new QSpinBox(this);
    FCut->setObjectName(QStringLiteral("CutCard"));
    // 0 is no cut card, which the check box says in words.
    FCut->setRange(1, 52 * kMaxDecks - kMinCards);
    FCut->setValue(kDefaultCutCard);
    FCut->setAccessibleName(tr("Cut card, cards from the end"));
    form->addRow(tr("&Decks:"), FDecks);
    form->addRow(tr("&Rule set:"), FRules);
    form->addRow(tr("&Cut card (cards from the end):"), FCut);
    FNoCut = new QCheckBox(tr("&No cut card"), this);
    FNoCut->setObjectName(QStringLiteral("NoCutCard"));
    FNoCut->setAccessibleName(tr("No cut card: deal to the end of the shoe"));
    form->addRow(QString(), FNoCut);
    connect(FNoCut, &QCheckBox::toggled, FCut, [this](bool none) { FCut->setEnabled(!none); });
    layout->addLayout(form);
    FError = new QLabel(this);
    FError->setWordWrap(true);
    FError->setVisible(false);
    layout->addWidget(FError);
    FButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    FButtons->button(QDialogButtonBox::Ok)->setText(tr("Start"));
    FButtons->button(QDialogButtonBox::Ok)->setAccessibleName(tr("Start the new shoe"));
    FButtons->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
    FButtons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    layout->addWidget(FButtons);
    connect(FButtons, &QDialogButtonBox::accepted, this, &TNewShoeDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &TNewShoeDialog::reject);
    connect(FRules, &TRuleSetPicker::Chosen, this, [this] {
        if (FRules->RuleFile().isEmpty())
            FLastPreset = FRules->RulesText();
        FError->setVisible(false);
    });
    connect(FRules, &TRuleSetPicker::Refused, this, [this](const QString& reason) {
        FError->setText(reason);
        FError->setVisible(true);
    });
    ReadSettings();
}

void TNewShoeDialog::ReadSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("NewShoe"));
    FDecks->setValue(settings.value(QStringLiteral("decks"), kDefaultDecks).toInt());
    const int cut = settings.value(QStringLiteral("cutCard"), kDefaultCutCard).toInt();
    FCut->setValue(cut);
    // A cut card of 0 saved before the check box existed already meant none.
    FNoCut->setChecked(settings.value(QStringLiteral("noCutCard"), cut == kNoCutCard).toBool());
    FCut->setEnabled(!FNoCut->isChecked());
    const QString rules =
        settings.value(QStringLiteral("rules"), QStringLiteral("standard")).toString();
    const QString file = settings.value(QStringLiteral("ruleFile")).toString();
    settings.endGroup();
    if (!FRules->ChoosePreset(rules))
        FRules->ChoosePreset(QStringLiteral("standard"));
    // The file is read again: a new shoe takes the rules the file now holds.
    if (!file.isEmpty())
        ChooseRuleFile(file);
}

bool TNewShoeDialog::ChooseRuleFile(const QString& path)
{
    return FRules->ChooseRuleFile(path);
}

TShoeSetup TNewShoeDialog::Setup() const
{
    if (FNoCut->isChecked())
        return TShoeSetup::FromDecks(FDecks->value(), kNoCutCard);
    TShoeSetup setup = TShoeSetup::FromDecks(FDecks->value(), FCut->value());
    // The cut card stays inside the shoe with the fewest cards a shoe holds before it.
    setup.CutCard = std::min(setup.CutCard, setup.Decks * 52 - kMinCards);
    return setup;
}

void TNewShoeDialog::accept()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("NewShoe"));
    settings.setValue(QStringLiteral("decks"), FDecks->value());
    settings.setValue(QStringLiteral("cutCard"), FCut->value());
    settings.setValue(QStringLiteral("noCutCard"), FNoCut->isChecked());
    settings.setValue(QStringLiteral("rules"), FLastPreset);
    settings.setValue(QStringLiteral("ruleFile"), FRules->RuleFile());
    settings.endGroup();
    QDialog::accept();
}
