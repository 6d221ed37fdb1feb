/*
 * Gives bets, presets and rule sets the names shown in the user's language. The two arrays are not
 * read at run time: they mark the strings so that the translation tools collect them, and the
 * lookups then pass the engine's own names to translate. An array entry must therefore equal the
 * engine's name to the letter, under the same context, "Bet" or "RuleSet". A name without a
 * translation comes out as it stands, which lets names from outside the arrays pass through the
 * same functions.
 */
#include "TableNames.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

// The engine's names, for the translation tools to find.
[[maybe_unused]] constexpr std::array kBetNames = {
    QT_TRANSLATE_NOOP("Bet", "Banker"),
    QT_TRANSLATE_NOOP("Bet", "Banker (4% commission)"),
    QT_TRANSLATE_NOOP("Bet", "Banker (no commission)"),
    QT_TRANSLATE_NOOP("Bet", "EZ Banker"),
    QT_TRANSLATE_NOOP("Bet", "Player"),
    QT_TRANSLATE_NOOP("Bet", "Tie"),
    QT_TRANSLATE_NOOP("Bet", "Tie 9:1"),
    QT_TRANSLATE_NOOP("Bet", "Dragon 7"),
    QT_TRANSLATE_NOOP("Bet", "Panda 8"),
    QT_TRANSLATE_NOOP("Bet", "Dragon Bonus Player"),
    QT_TRANSLATE_NOOP("Bet", "Dragon Bonus Banker"),
    QT_TRANSLATE_NOOP("Bet", "Player Pair"),
    QT_TRANSLATE_NOOP("Bet", "Banker Pair"),
    QT_TRANSLATE_NOOP("Bet", "Either Pair"),
    QT_TRANSLATE_NOOP("Bet", "Big"),
    QT_TRANSLATE_NOOP("Bet", "Small"),
    QT_TRANSLATE_NOOP("Bet", "Super 6"),
    QT_TRANSLATE_NOOP("Bet", "Tiger"),
    QT_TRANSLATE_NOOP("Bet", "Small Tiger"),
    QT_TRANSLATE_NOOP("Bet", "Big Tiger"),
    QT_TRANSLATE_NOOP("Bet", "Tiger Tie"),
    QT_TRANSLATE_NOOP("Bet", "Tiger Pair"),
    QT_TRANSLATE_NOOP("Bet", "Lucky 6"),
    QT_TRANSLATE_NOOP("Bet", "Lucky 7"),
    QT_TRANSLATE_NOOP("Bet", "Small Lucky 7"),
    QT_TRANSLATE_NOOP("Bet", "Big Lucky 7"),
    QT_TRANSLATE_NOOP("Bet", "Super Lucky 7"),
    QT_TRANSLATE_NOOP("Bet", "Player Natural"),
    QT_TRANSLATE_NOOP("Bet", "Banker Natural"),
    QT_TRANSLATE_NOOP("Bet", "Wu Da Lang"),
    QT_TRANSLATE_NOOP("Bet", "Heaven 9"),
    QT_TRANSLATE_NOOP("Bet", "Flame 7"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 0"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 1"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 2"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 3"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 4"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 5"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 6"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 7"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 8"),
    QT_TRANSLATE_NOOP("Bet", "Égalité 9"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 0"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 1"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 2"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 3"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 4"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 5"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 6"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 7"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 8"),
    QT_TRANSLATE_NOOP("Bet", "Super Tie 9"),
    QT_TRANSLATE_NOOP("Bet", "Treasure All"),
    QT_TRANSLATE_NOOP("Bet", "Invincible 6"),
    QT_TRANSLATE_NOOP("Bet", "Player Char Siu"),
    QT_TRANSLATE_NOOP("Bet", "Banker Char Siu"),
    QT_TRANSLATE_NOOP("Bet", "Small Bull"),
    QT_TRANSLATE_NOOP("Bet", "Big Bull"),
    QT_TRANSLATE_NOOP("Bet", "Tiger Bull"),
    QT_TRANSLATE_NOOP("Bet", "Monkey"),
    QT_TRANSLATE_NOOP("Bet", "Monkey 50"),
    QT_TRANSLATE_NOOP("Bet", "Player 4 Fortune"),
    QT_TRANSLATE_NOOP("Bet", "Banker 4 Fortune"),
    QT_TRANSLATE_NOOP("Bet", "Perfect Pair"),
    QT_TRANSLATE_NOOP("Bet", "Perfect Pair (250)"),
};

// The presets' names, likewise.
[[maybe_unused]] constexpr std::array kPresetNames = {
    QT_TRANSLATE_NOOP("RuleSet", "standard"),      QT_TRANSLATE_NOOP("RuleSet", "commission_4"),
    QT_TRANSLATE_NOOP("RuleSet", "no_commission"), QT_TRANSLATE_NOOP("RuleSet", "ez"),
    QT_TRANSLATE_NOOP("RuleSet", "dragon_bonus"),  QT_TRANSLATE_NOOP("RuleSet", "tiger"),
    QT_TRANSLATE_NOOP("RuleSet", "egalite"),       QT_TRANSLATE_NOOP("RuleSet", "lucky7"),
    QT_TRANSLATE_NOOP("RuleSet", "lucky6"),        QT_TRANSLATE_NOOP("RuleSet", "all"),
    QT_TRANSLATE_NOOP("RuleSet", "live_pairs"),    QT_TRANSLATE_NOOP("RuleSet", "everything"),
};

// The length is passed along because a string_view need not end in a null character.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString BetName(const TBetDef& def)
{
    // translate takes a null-terminated string, which a string_view does not promise; the
    // QByteArray makes a terminated copy that lives through the call.
    const QByteArray name(def.Name.data(), static_cast<qsizetype>(def.Name.size()));
    return QCoreApplication::translate("Bet", name.constData());
}

QString BetNameOfId(std::string_view id, std::string_view fallback)
{
    // An id that FindBet knows gets its translated name and the fallback is ignored; otherwise the
    // fallback is shown untranslated.
    if (const TBetDef* def = FindBet(id))
        return BetName(*def);
    return Utf8(fallback);
}

QString PresetName(std::string_view preset)
{
    // A name that is not a preset's is returned as it is, so that it cannot pick up a translation
    // by chance. The iterators compared come from two calls, so PresetNames() has to refer to the
    // same sequence each time.
    if (std::ranges::find(PresetNames(), preset) == PresetNames().end())
        return Utf8(preset);
    const QByteArray name(preset.data(), static_cast<qsizetype>(preset.size()));
    return QCoreApplication::translate("RuleSet", name.constData());
}

QString RuleSetName(const TRuleSet& rules)
{
    const std::optional<TRuleSet> preset = PresetRuleSet(rules.Name);
    // The name alone does not settle it: rules called "tiger" whose bets differ from that preset's
    // are not the preset, and keep their name untranslated. When no preset has the name, the
    // optional is empty and is tested before its bets are read.
    if (preset && preset->Bets == rules.Bets)
        return PresetName(rules.Name);
    return Utf8(rules.Name);
}
