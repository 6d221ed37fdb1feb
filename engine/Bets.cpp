#include "Bets.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr TBetLine kPush{"push", 0, false};
constexpr TBetLine kLose{"lose", -1, false};

// Most side bets: one winning line and the loss.
constexpr std::array<TBetLine, 2> WinOrLose(long double pays)
{
    return {{{"win", pays, true}, kLose}};
}

constexpr std::array<TBetLine, 3> kBankerLines = {{{"win", 0.95L, true}, kPush, kLose}};
constexpr std::array<TBetLine, 3> kBanker4Lines = {{{"win", 0.96L, true}, kPush, kLose}};
constexpr std::array<TBetLine, 4> kNoCommissionLines = {
    {{"win", 1, true}, {"win_6", 0.5L, true}, kPush, kLose}};
constexpr std::array<TBetLine, 4> kEzBankerLines = {
    {{"win", 1, true}, {"win_3card_7", 0, true}, kPush, kLose}};
constexpr std::array<TBetLine, 3> kPlayerLines = {{{"win", 1, true}, kPush, kLose}};
constexpr auto kTieLines = WinOrLose(8);
constexpr auto kTie9Lines = WinOrLose(9);
constexpr auto kDragon7Lines = WinOrLose(40);
constexpr auto kPanda8Lines = WinOrLose(25);
constexpr std::array<TBetLine, 9> kDragonBonusLines = {{
    {"natural_win", 1, true},
    {"natural_tie", 0, false},
    {"win_by_9", 30, true},
    {"win_by_8", 10, true},
    {"win_by_7", 6, true},
    {"win_by_6", 4, true},
    {"win_by_5", 2, true},
    {"win_by_4", 1, true},
    kLose,
}};
constexpr auto kPairLines = WinOrLose(11);
constexpr auto kEitherPairLines = WinOrLose(5);
constexpr auto kBigLines = WinOrLose(0.54L);
constexpr auto kSmallLines = WinOrLose(1.5L);
constexpr auto kSuper6Lines = WinOrLose(12);
constexpr std::array<TBetLine, 3> kTigerLines = {
    {{"win_2card", 12, true}, {"win_3card", 20, true}, kLose}};
constexpr auto kSmallTigerLines = WinOrLose(22);
constexpr auto kBigTigerLines = WinOrLose(50);
constexpr auto kTigerTieLines = WinOrLose(35);
constexpr std::array<TBetLine, 4> kTigerPairLines = {
    {{"one_pair", 4, true}, {"two_pairs", 20, true}, {"same_rank_pairs", 100, true}, kLose}};

// The line functions return an index into their bet's lines, in the order above.
int32_t BankerLine(int32_t e)
{
    const TWinner w = OutcomeAt(e).Winner();
    return w == TWinner::Banker ? 0 : w == TWinner::Tie ? 1 : 2;
}
int32_t NoCommissionLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    const TWinner w = o.Winner();
    return w == TWinner::Banker ? (o.BankerTotal == 6 ? 1 : 0) : w == TWinner::Tie ? 2 : 3;
}
int32_t EzBankerLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    const TWinner w = o.Winner();
    return w == TWinner::Banker ? (o.BankerCards == 3 && o.BankerTotal == 7 ? 1 : 0)
           : w == TWinner::Tie  ? 2
                                : 3;
}
int32_t PlayerLine(int32_t e)
{
    const TWinner w = OutcomeAt(e).Winner();
    return w == TWinner::Player ? 0 : w == TWinner::Tie ? 1 : 2;
}
int32_t TieLine(int32_t e)
{
    return OutcomeAt(e).Winner() == TWinner::Tie ? 0 : 1;
}
int32_t Dragon7Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return o.Winner() == TWinner::Banker && o.BankerCards == 3 && o.BankerTotal == 7 ? 0 : 1;
}
int32_t Panda8Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return o.Winner() == TWinner::Player && o.PlayerCards == 3 && o.PlayerTotal == 8 ? 0 : 1;
}
int32_t DragonBonusLine(bool banker, int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    const int32_t mine = banker ? o.BankerTotal : o.PlayerTotal;
    const int32_t theirs = banker ? o.PlayerTotal : o.BankerTotal;
    const bool natural = banker ? o.BankerNatural() : o.PlayerNatural();
    if (natural && mine > theirs)
        return 0;
    if (natural && mine == theirs)
        return 1;
    const int32_t margin = mine - theirs;
    if (!natural && margin >= 4)
        return 2 + (9 - margin); // win_by_9 first
    return 8;
}
int32_t DragonBonusPlayerLine(int32_t e)
{
    return DragonBonusLine(false, e);
}
int32_t DragonBonusBankerLine(int32_t e)
{
    return DragonBonusLine(true, e);
}
bool BothPair(TPairEvent p)
{
    return p == TPairEvent::BothDifferentRanks || p == TPairEvent::BothSameRank;
}
int32_t PlayerPairLine(int32_t e)
{
    const auto p = static_cast<TPairEvent>(e);
    return p == TPairEvent::PlayerOnly || BothPair(p) ? 0 : 1;
}
int32_t BankerPairLine(int32_t e)
{
    const auto p = static_cast<TPairEvent>(e);
    return p == TPairEvent::BankerOnly || BothPair(p) ? 0 : 1;
}
int32_t EitherPairLine(int32_t e)
{
    return static_cast<TPairEvent>(e) == TPairEvent::None ? 1 : 0;
}
int32_t BigLine(int32_t e)
{
    return OutcomeAt(e).Cards() >= 5 ? 0 : 1;
}
int32_t SmallLine(int32_t e)
{
    return OutcomeAt(e).Cards() == 4 ? 0 : 1;
}
bool BankerWinsOn6(const TOutcome& o)
{
    return o.Winner() == TWinner::Banker && o.BankerTotal == 6;
}
int32_t Super6Line(int32_t e)
{
    return BankerWinsOn6(OutcomeAt(e)) ? 0 : 1;
}
int32_t TigerLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return BankerWinsOn6(o) ? o.BankerCards - 2 : 2;
}
int32_t SmallTigerLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return BankerWinsOn6(o) && o.BankerCards == 2 ? 0 : 1;
}
int32_t BigTigerLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return BankerWinsOn6(o) && o.BankerCards == 3 ? 0 : 1;
}
int32_t TigerTieLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return o.Winner() == TWinner::Tie && o.BankerTotal == 6 ? 0 : 1;
}
int32_t TigerPairLine(int32_t e)
{
    switch (static_cast<TPairEvent>(e)) {
    case TPairEvent::PlayerOnly:
    case TPairEvent::BankerOnly:
        return 0;
    case TPairEvent::BothDifferentRanks:
        return 1;
    case TPairEvent::BothSameRank:
        return 2;
    default:
        return 3;
    }
}

constexpr TBetEvents kOutcome = TBetEvents::Outcome;
constexpr TBetEvents kPairs = TBetEvents::Pairs;

const std::array<TBetDef, 22> kCatalogue = {{
    {"banker", "Banker", kOutcome, kBankerLines, BankerLine},
    {"banker_4pct", "Banker (4% commission)", kOutcome, kBanker4Lines, BankerLine},
    {"banker_no_commission", "Banker (no commission)", kOutcome, kNoCommissionLines,
     NoCommissionLine},
    {"ez_banker", "EZ Banker", kOutcome, kEzBankerLines, EzBankerLine},
    {"player", "Player", kOutcome, kPlayerLines, PlayerLine},
    {"tie", "Tie", kOutcome, kTieLines, TieLine},
    {"tie_9", "Tie 9:1", kOutcome, kTie9Lines, TieLine},
    {"dragon7", "Dragon 7", kOutcome, kDragon7Lines, Dragon7Line},
    {"panda8", "Panda 8", kOutcome, kPanda8Lines, Panda8Line},
    {"dragon_bonus_player", "Dragon Bonus Player", kOutcome, kDragonBonusLines,
     DragonBonusPlayerLine},
    {"dragon_bonus_banker", "Dragon Bonus Banker", kOutcome, kDragonBonusLines,
     DragonBonusBankerLine},
    {"player_pair", "Player Pair", kPairs, kPairLines, PlayerPairLine},
    {"banker_pair", "Banker Pair", kPairs, kPairLines, BankerPairLine},
    {"either_pair", "Either Pair", kPairs, kEitherPairLines, EitherPairLine},
    {"big", "Big", kOutcome, kBigLines, BigLine},
    {"small", "Small", kOutcome, kSmallLines, SmallLine},
    {"super6", "Super 6", kOutcome, kSuper6Lines, Super6Line},
    {"tiger", "Tiger", kOutcome, kTigerLines, TigerLine},
    {"small_tiger", "Small Tiger", kOutcome, kSmallTigerLines, SmallTigerLine},
    {"big_tiger", "Big Tiger", kOutcome, kBigTigerLines, BigTigerLine},
    {"tiger_tie", "Tiger Tie", kOutcome, kTigerTieLines, TigerTieLine},
    {"tiger_pair", "Tiger Pair", kPairs, kTigerPairLines, TigerPairLine},
}};

struct TPreset
{
    std::string_view Name;
    std::span<const std::string_view> Bets;
};

constexpr std::array<std::string_view, 5> kStandard = {"banker", "player", "tie", "player_pair",
                                                       "banker_pair"};
constexpr std::array<std::string_view, 3> kCommission4 = {"banker_4pct", "player", "tie"};
constexpr std::array<std::string_view, 4> kNoCommission = {"banker_no_commission", "player", "tie",
                                                           "super6"};
constexpr std::array<std::string_view, 5> kEz = {"ez_banker", "player", "tie", "dragon7", "panda8"};
constexpr std::array<std::string_view, 5> kDragonBonus = {
    "banker", "player", "tie", "dragon_bonus_player", "dragon_bonus_banker"};
constexpr std::array<std::string_view, 8> kTiger = {
    "banker_no_commission", "player",    "tie",       "tiger",
    "small_tiger",          "big_tiger", "tiger_tie", "tiger_pair"};

constexpr std::array<std::string_view, 7> kPresetNames = {
    "standard", "commission_4", "no_commission", "ez", "dragon_bonus", "tiger", "all"};
constexpr std::array<TPreset, 6> kPresets = {{
    {"standard", kStandard},
    {"commission_4", kCommission4},
    {"no_commission", kNoCommission},
    {"ez", kEz},
    {"dragon_bonus", kDragonBonus},
    {"tiger", kTiger},
}};

int32_t EventCount(TBetEvents events)
{
    return events == TBetEvents::Outcome ? kOutcomeCount : kPairEventCount;
}

} // namespace

size_t LoseLine(const TBetDef& def)
{
    for (size_t i = 0; i < def.Lines.size(); ++i)
        if (def.Lines[i].Name == kLose.Name)
            return i;
    throw std::logic_error("a bet without a losing line");
}

std::span<const TBetDef> BetCatalogue()
{
    return kCatalogue;
}

const TBetDef* FindBet(std::string_view id)
{
    for (const TBetDef& def : kCatalogue)
        if (def.Id == id)
            return &def;
    return nullptr;
}

TBet TBet::Default(const TBetDef& def)
{
    TBet bet{&def, {}};
    for (const TBetLine& line : def.Lines)
        bet.Pays.push_back(line.Pays);
    return bet;
}

bool TRuleSet::NeedsRanks() const
{
    for (const TBet& bet : Bets)
        if (bet.Def->Events == TBetEvents::Pairs)
            return true;
    return false;
}

std::span<const std::string_view> PresetNames()
{
    return kPresetNames;
}

std::optional<TRuleSet> PresetRuleSet(std::string_view name)
{
    TRuleSet rules{std::string(name), {}};
    if (name == "all") {
        for (const TBetDef& def : kCatalogue)
            rules.Bets.push_back(TBet::Default(def));
        return rules;
    }
    for (const TPreset& preset : kPresets) {
        if (preset.Name != name)
            continue;
        for (const std::string_view id : preset.Bets)
            rules.Bets.push_back(TBet::Default(*FindBet(id)));
        return rules;
    }
    return std::nullopt;
}

std::vector<TBetOdds> EvaluateBets(const TRuleSet& rules, const TOutcomeDistribution& outcomes,
                                   const TPairTally* pairs)
{
    std::vector<TBetOdds> result;
    result.reserve(rules.Bets.size());
    for (const TBet& bet : rules.Bets) {
        const TBetDef& def = *bet.Def;
        TBetOdds odds;
        const bool onPairs = def.Events == TBetEvents::Pairs;
        if (onPairs && !pairs) {
            result.push_back(std::move(odds));
            continue;
        }
        std::vector<int64_t> counts(def.Lines.size(), 0);
        const int32_t events = EventCount(def.Events);
        for (int32_t e = 0; e < events; ++e)
            counts[static_cast<size_t>(def.LineOf(e))] +=
                onPairs ? pairs->Count[static_cast<size_t>(e)]
                        : outcomes.Count[static_cast<size_t>(e)];
        const auto total = static_cast<long double>(onPairs ? pairs->Total : outcomes.Total);
        odds.Known = true;
        long double sum = 0;
        for (size_t line = 0; line < counts.size(); ++line) {
            const long double p = static_cast<long double>(counts[line]) / total;
            odds.Probability.push_back(p);
            sum += bet.Pays[line] * static_cast<long double>(counts[line]);
        }
        odds.Ev = sum / total;
        result.push_back(std::move(odds));
    }
    return result;
}
