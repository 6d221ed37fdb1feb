/*
 * Builds the form that describes a new shoe, judges it on each change and remembers the accepted
 * choices for the next time. The widgets themselves hold the state: Setup reads a TShoeSetup out
 * of them, Refusal runs the shoe's check on it, and Check turns the answer into the message shown
 * and the state of the Start button. The constructor wires the signals, then fills the widgets
 * from the settings and checks once. Only an accepted dialog writes the settings back, so Cancel
 * leaves them as they were.
 */
#include "NewShoeDialog.h"

#include "Journal.h"
#include "TableSession.h"
#include "TableText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

// The order matters: ReadSettings comes after every connect, so that the values it sets run the
// same handlers as a user's change, and the closing Check covers the case where nothing changed
// and no signal came.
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
    FCustom = new QCheckBox(tr("Counts &by rank: a shoe joined late, or a short shoe"), this);
    FCustom->setObjectName(QStringLiteral("CustomCounts"));
    FCustom->setAccessibleName(tr("Counts by rank in place of whole decks"));
    form->addRow(QString(), FCustom);
    FCountsBox = new QWidget(this);
    FCountsBox->setObjectName(QStringLiteral("Counts"));
    auto* counts = new QGridLayout(FCountsBox);
    counts->setContentsMargins(0, 0, 0, 0);
    // Two rows of seven: A to 7 above, 8 to K below, each rank over its count.
    for (int32_t rank = 1; rank <= kRanks; ++rank) {
        // Ranks count from 1 and the array from 0. Rank 8 has index 7, so its label goes to row 2,
        // column 0 and its box to row 3 below it; rank 13 has index 12 and ends in column 5.
        const int index = rank - 1;
        auto* box = new QSpinBox(FCountsBox);
        box->setObjectName(QStringLiteral("Count%1").arg(rank));
        // Any count a shoe of kMaxDecks decks can hold; the shoe's check judges the rest.
        box->setRange(0, 52 * kMaxDecks);
        box->setAccessibleName(tr("Cards of rank %1").arg(RankTitle(rank)));
        auto* name = new QLabel(RankTitle(rank), FCountsBox);
        name->setAlignment(Qt::AlignCenter);
        name->setBuddy(box);
        counts->addWidget(name, (index / 7) * 2, index % 7);
        counts->addWidget(box, (index / 7) * 2 + 1, index % 7);
        FCounts[static_cast<size_t>(index)] = box;
        connect(box, &QSpinBox::valueChanged, this, &TNewShoeDialog::Check);
    }
    FCountsTotal = new QLabel(FCountsBox);
    FCountsTotal->setObjectName(QStringLiteral("CountsTotal"));
    // Row 3, column 6 is the one cell of the count rows that thirteen ranks leave free, just right
    // of the last box.
    counts->addWidget(FCountsTotal, 3, 6, Qt::AlignRight | Qt::AlignVCenter);
    form->addRow(QString(), FCountsBox);
    connect(FCustom, &QCheckBox::toggled, this, [this](bool custom) {
        FDecks->setEnabled(!custom);
        FCountsBox->setEnabled(custom);
        Check();
    });
    // A custom shoe starts from the counts of the decks chosen, to be changed from there.
    connect(FDecks, &QSpinBox::valueChanged, this, [this](int decks) {
        // Counts entered by hand must survive a change of decks. While the box is unticked the
        // counts follow the decks, and each count that changes runs Check through its own signal,
        // so this handler need not call it.
        if (FCustom->isChecked())
            return;
        const TRankCounts full = TRankCounts::Decks(decks);
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            FCounts[static_cast<size_t>(rank - 1)]->setValue(full[rank]);
    });
    form->addRow(tr("&Rule set:"), FRules);
    form->addRow(tr("&Cut card (cards from the end):"), FCut);
    FNoCut = new QCheckBox(tr("&No cut card"), this);
    FNoCut->setObjectName(QStringLiteral("NoCutCard"));
    FNoCut->setAccessibleName(tr("No cut card: deal to the end of the shoe"));
    form->addRow(QString(), FNoCut);
    connect(FNoCut, &QCheckBox::toggled, FCut, [this](bool none) {
        FCut->setEnabled(!none);
        Check();
    });
    connect(FCut, &QSpinBox::valueChanged, this, &TNewShoeDialog::Check);
    FSuits = new QCheckBox(tr("Track &suits: each card, then its suit (S, H, D or C)"), this);
    FSuits->setObjectName(QStringLiteral("TrackSuits"));
    FSuits->setAccessibleName(
        tr("Track suits: each card is typed with its suit, for the Perfect Pair bets"));
    form->addRow(QString(), FSuits);
    connect(FSuits, &QCheckBox::toggled, this, &TNewShoeDialog::Check);
    layout->addLayout(form);
    FRefusal = new QLabel(this);
    FRefusal->setObjectName(QStringLiteral("SetupRefusal"));
    FRefusal->setWordWrap(true);
    FRefusal->setVisible(false);
    layout->addWidget(FRefusal);
    // Kept apart from FRefusal because Check rewrites that label on every change, while a refused
    // rule file's reason has to stay until a rule set is chosen. It does not hold back Start,
    // which depends on the set-up alone.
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
        // Only a choice without a rule file replaces the remembered preset, so accept can save
        // both the file and the preset chosen before it.
        if (FRules->RuleFile().isEmpty())
            FLastPreset = FRules->RulesText();
        FError->setVisible(false);
    });
    connect(FRules, &TRuleSetPicker::Refused, this, [this](const QString& reason) {
        FError->setText(reason);
        FError->setVisible(true);
    });
    ReadSettings();
    Check();
}

// Ranks run from 1 to kRanks; anything outside gives null, so a caller with an unchecked rank must
// test the result.
QSpinBox* TNewShoeDialog::CountBox(int32_t rank) const
{
    return rank >= 1 && rank <= kRanks ? FCounts[static_cast<size_t>(rank - 1)] : nullptr;
}

QPushButton* TNewShoeDialog::StartButton() const
{
    return FButtons->button(QDialogButtonBox::Ok);
}

QString TNewShoeDialog::Refusal() const
{
    return SetupMessage(CheckSetup(Setup()));
}

void TNewShoeDialog::Check()
{
    // FButtons is made near the end of the constructor, after the count boxes are already
    // connected here, and StartButton would go through a null pointer before that.
    if (!FButtons)
        return; // still being built
    int32_t total = 0;
    for (const QSpinBox* box : FCounts)
        total += box->value();
    FCountsTotal->setText(tr("Cards: %1").arg(total));
    const QString refusal = Refusal();
    FRefusal->setText(refusal.isEmpty() ? QString()
                                        : tr("This shoe cannot start: %1").arg(refusal));
    FRefusal->setVisible(!refusal.isEmpty());
    FRefusal->setAccessibleName(FRefusal->text());
    StartButton()->setEnabled(refusal.isEmpty());
}

void TNewShoeDialog::ReadSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("NewShoe"));
    // Set before the counts: a changed value makes the decks handler fill the count boxes, and the
    // stored counts must come afterwards to win.
    FDecks->setValue(settings.value(QStringLiteral("decks"), kDefaultDecks).toInt());
    // The raw number is kept because the box cannot hold 0. A stored 0 without a noCutCard entry
    // shows as 1 in the box, yet still ticks "No cut card".
    const int cut = settings.value(QStringLiteral("cutCard"), kDefaultCutCard).toInt();
    FCut->setValue(cut);
    // A cut card of 0 saved before the check box existed already meant none.
    FNoCut->setChecked(settings.value(QStringLiteral("noCutCard"), cut == kNoCutCard).toBool());
    FCut->setEnabled(!FNoCut->isChecked());
    FSuits->setChecked(settings.value(QStringLiteral("suits"), false).toBool());
    const std::optional<TRankCounts> counts =
        CountsOfText(settings.value(QStringLiteral("counts")).toString().toStdString());
    // Without readable stored counts the boxes show whole decks, taken from FDecks and not from
    // the setting, since the box has already brought the number into its range.
    const TRankCounts shown = counts.value_or(TRankCounts::Decks(FDecks->value()));
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        FCounts[static_cast<size_t>(rank - 1)]->setValue(shown[rank]);
    // Custom is restored only along with counts that could be read; otherwise the dialog falls
    // back to whole decks.
    FCustom->setChecked(counts.has_value() && settings.value(QStringLiteral("custom")).toBool());
    // Set directly because toggled fires only on a change: a check box that stays unticked would
    // leave the count boxes enabled.
    FDecks->setEnabled(!FCustom->isChecked());
    FCountsBox->setEnabled(FCustom->isChecked());
    const QString rules =
        settings.value(QStringLiteral("rules"), QStringLiteral("standard")).toString();
    const QString file = settings.value(QStringLiteral("ruleFile")).toString();
    settings.endGroup();
    // The preset is chosen before the file, so FLastPreset can hold it even when a rule file then
    // takes over. An unknown stored name falls back to standard.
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

// With custom counts Decks is 0 and the counts alone describe the shoe; otherwise they come from
// the number of decks, whatever the disabled boxes show. The rule set is not part of the result.
TShoeSetup TNewShoeDialog::Setup() const
{
    if (FCustom->isChecked()) {
        // As entered: a cut card the counts cannot hold is the shoe's check to refuse.
        TShoeSetup setup{
            0, {}, FNoCut->isChecked() ? kNoCutCard : FCut->value(), FSuits->isChecked()};
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            setup.Counts[rank] = FCounts[static_cast<size_t>(rank - 1)]->value();
        return setup;
    }
    if (FNoCut->isChecked())
        return TShoeSetup::FromDecks(FDecks->value(), kNoCutCard, FSuits->isChecked());
    // The limit below applies to the returned set-up only. For one deck the cut card is at most 52
    // - kMinCards, while the box, and the setting saved from it, keep the number entered.
    TShoeSetup setup = TShoeSetup::FromDecks(FDecks->value(), FCut->value(), FSuits->isChecked());
    // The cut card stays inside the shoe with the fewest cards a shoe holds before it.
    setup.CutCard = std::min(setup.CutCard, setup.Decks * 52 - kMinCards);
    return setup;
}

void TNewShoeDialog::accept()
{
    // Start is disabled while the shoe is refused; Enter must not get past it either.
    if (!Refusal().isEmpty()) {
        Check();
        return;
    }
    // The counts are saved even for a shoe of whole decks, so ticking the custom box next time
    // starts from the numbers last shown.
    TRankCounts counts;
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        counts[rank] = FCounts[static_cast<size_t>(rank - 1)]->value();
    QSettings settings;
    settings.beginGroup(QStringLiteral("NewShoe"));
    settings.setValue(QStringLiteral("decks"), FDecks->value());
    settings.setValue(QStringLiteral("cutCard"), FCut->value());
    settings.setValue(QStringLiteral("noCutCard"), FNoCut->isChecked());
    settings.setValue(QStringLiteral("suits"), FSuits->isChecked());
    settings.setValue(QStringLiteral("custom"), FCustom->isChecked());
    settings.setValue(QStringLiteral("counts"), QString::fromStdString(CountsText(counts)));
    settings.setValue(QStringLiteral("rules"), FLastPreset);
    settings.setValue(QStringLiteral("ruleFile"), FRules->RuleFile());
    settings.endGroup();
    QDialog::accept();
}
