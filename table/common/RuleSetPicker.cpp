/*
 * Keeps the combo box, the rules text and the rule file's path in step. The user's pick arrives in
 * Activated, other code calls a Choose method, and a choice that succeeds ends in ChoosePreset or
 * KeepRuleFile, which store it, relabel the items and emit Chosen. A refused one returns before
 * the stored state is touched. The rule file's item must stay last, since it is found as count() -
 * 1.
 */
#include "RuleSetPicker.h"

#include "FileDialogs.h"
#include "TableNames.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The journal tells a rule file's text from a preset's name by its opening brace.
bool IsRuleFileText(const QString& text)
{
    return text.trimmed().startsWith(u'{');
}

} // namespace

TRuleSetOrError RulesOfPickedText(const QString& text, std::string_view source)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view view(utf8.constData(), static_cast<size_t>(utf8.size()));
    if (IsRuleFileText(text))
        return ParseRuleSet(view, source);
    if (std::optional<TRuleSet> preset = PresetRuleSet(view))
        return {std::move(preset), {}};
    // An empty source is replaced by "rules", so the text "foo" gives "rules: no such rule set:
    // foo".
    return {std::nullopt, std::string(source.empty() ? "rules" : source) +
                              ": no such rule set: " + std::string(view)};
}

TRuleSetPicker::TRuleSetPicker(QWidget* parent) : QComboBox(parent)
{
    for (const std::string_view name : PresetNames())
        addItem(QString(), Utf8(name));
    // The rule file's item holds no preset name.
    addItem(QString(), QString());
    setCurrentIndex(0);
    FRulesText = itemData(0).toString();
    RetranslateUi();
    // activated comes from the user's picks and not from setCurrentIndex, so the Choose methods
    // can move the index without coming back here.
    connect(this, &QComboBox::activated, this, &TRuleSetPicker::Activated);
}

bool TRuleSetPicker::ChoosePreset(const QString& name)
{
    // An empty name is turned away before the search, as it would match the empty data of the rule
    // file's item.
    const int index = name.isEmpty() ? -1 : findData(name);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    FLastPreset = index;
    FRulesText = name;
    FRuleFile.clear();
    RetranslateUi();
    emit Chosen();
    return true;
}

bool TRuleSetPicker::ChooseRuleFile(const QString& path)
{
    // The reader korvalo-cli has, so that a pipe, a device or a huge file is
    // refused here as there, and before it is read.
    const QByteArray name = QFile::encodeName(path);
    const TFileTextOrError file = ReadSmallFile(
        std::string_view(name.constData(), static_cast<size_t>(name.size())), kMaxRuleFileBytes);
    if (!file.Text) {
        emit Refused(tr("Cannot read %1").arg(QString::fromStdString(file.Error)));
        return false;
    }
    const QString text =
        QString::fromUtf8(file.Text->data(), static_cast<qsizetype>(file.Text->size()));
    // Parsed as a rule file whatever it holds: a file that reads "standard" is no preset.
    const std::string source = QFileInfo(path).fileName().toStdString();
    TRuleSetOrError rules = ParseRuleSet(*file.Text, source);
    // Parsing is not enough: RulesText() is later told from a preset's name by its opening brace,
    // so text without one could not be recognised as a rule file again.
    if (rules.Rules && !IsRuleFileText(text))
        rules = {std::nullopt, source + ": a rule file begins with \"{\""};
    if (!rules.Rules) {
        emit Refused(tr("Not a rule file: %1").arg(QString::fromStdString(rules.Error)));
        return false;
    }
    KeepRuleFile(text, path);
    return true;
}

bool TRuleSetPicker::ChooseRules(const QString& text, const QString& file)
{
    if (!IsRuleFileText(text)) {
        if (ChoosePreset(text))
            return true;
        emit Refused(tr("No such rule set: %1").arg(text));
        return false;
    }
    const std::string source = QFileInfo(file).fileName().toStdString();
    const TRuleSetOrError rules = RulesOfPickedText(text, source);
    if (!rules.Rules) {
        emit Refused(tr("Not a rule file: %1").arg(QString::fromStdString(rules.Error)));
        return false;
    }
    KeepRuleFile(text, file);
    return true;
}

void TRuleSetPicker::KeepRuleFile(const QString& text, const QString& path)
{
    FRulesText = text;
    FRuleFile = path;
    setCurrentIndex(count() - 1);
    // Runs after both fields are set, because the last item's label is made from the brace in
    // FRulesText and the file name in FRuleFile.
    RetranslateUi();
    emit Chosen();
}

void TRuleSetPicker::Activated(int index)
{
    if (!itemData(index).toString().isEmpty()) {
        ChoosePreset(itemData(index).toString());
        return;
    }
    const QString path =
        AskOpenFileName(this, tr("Rule file"), tr("Rule files (*.json);;All files (*)"));
    // The pick has already moved the box to the last item. On a cancel or a refusal it stays there
    // if a rule file is still the choice, and otherwise goes back to the last preset.
    if (path.isEmpty() || !ChooseRuleFile(path))
        setCurrentIndex(IsRuleFileText(FRulesText) ? count() - 1 : FLastPreset);
}

void TRuleSetPicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QComboBox::changeEvent(event);
}

void TRuleSetPicker::RetranslateUi()
{
    // Stops one short of the end: the last item has no preset name to translate and gets its own
    // label below.
    for (int i = 0; i + 1 < count(); ++i) {
        const QByteArray name = itemData(i).toString().toUtf8();
        setItemText(i, PresetName(std::string_view(name.constData(), size_t(name.size()))));
    }
    setItemText(count() - 1, IsRuleFileText(FRulesText)
                                 ? tr("Rule file: %1").arg(QFileInfo(FRuleFile).fileName())
                                 : tr("Rule file…"));
}
