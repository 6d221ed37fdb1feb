#include "NewShoeDialog.h"

#include "Bets.h"
#include "Journal.h"
#include "RuleFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString PresetText(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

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
    FRules = new QComboBox(this);
    FRules->setObjectName(QStringLiteral("Rules"));
    FRules->setAccessibleName(tr("Rule set"));
    for (const std::string_view name : PresetNames())
        FRules->addItem(PresetText(name), PresetText(name));
    FRules->addItem(tr("Rule file…"), QString());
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
    ReadSettings();
    connect(FRules, &QComboBox::activated, this, &TNewShoeDialog::RulesChosen);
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
    const int preset = FRules->findData(rules);
    if (!file.isEmpty() && ChooseRuleFile(file))
        return;
    FRules->setCurrentIndex(preset >= 0 ? preset : 0);
    FLastPreset = FRules->currentIndex();
    FRulesText = FRules->currentData().toString();
}

void TNewShoeDialog::RulesChosen(int index)
{
    if (!FRules->itemData(index).toString().isEmpty()) {
        FLastPreset = index;
        FRulesText = FRules->itemData(index).toString();
        FRuleFile.clear();
        FError->setVisible(false);
        return;
    }
    const QString path = QFileDialog::getOpenFileName(this, tr("Rule file"), QString(),
                                                      tr("Rule files (*.json);;All files (*)"));
    if (path.isEmpty() || !ChooseRuleFile(path))
        FRules->setCurrentIndex(FLastPreset);
}

bool TNewShoeDialog::ChooseRuleFile(const QString& path)
{
    // The reader korvalo-cli has, so that a pipe, a device or a huge file is
    // refused here as there, and before it is read.
    const QByteArray name = QFile::encodeName(path);
    const TFileTextOrError file = ReadSmallFile(
        std::string_view(name.constData(), static_cast<size_t>(name.size())), kMaxRuleFileBytes);
    if (!file.Text) {
        FError->setText(tr("Cannot read %1").arg(QString::fromStdString(file.Error)));
        FError->setVisible(true);
        return false;
    }
    const QString text =
        QString::fromUtf8(file.Text->data(), static_cast<qsizetype>(file.Text->size()));
    QString error;
    const std::optional<TRuleSet> rules = RulesOfText(text, &error);
    if (!rules || !text.trimmed().startsWith(u'{')) {
        FError->setText(tr("Not a rule file: %1").arg(error));
        FError->setVisible(true);
        return false;
    }
    FError->setVisible(false);
    FRulesText = text;
    FRuleFile = path;
    const int last = FRules->count() - 1;
    FRules->setItemText(last, tr("Rule file: %1").arg(QFileInfo(path).fileName()));
    FRules->setCurrentIndex(last);
    return true;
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
    settings.setValue(QStringLiteral("rules"),
                      FRuleFile.isEmpty() ? FRulesText : FRules->itemData(FLastPreset).toString());
    settings.setValue(QStringLiteral("ruleFile"), FRuleFile);
    settings.endGroup();
    QDialog::accept();
}
