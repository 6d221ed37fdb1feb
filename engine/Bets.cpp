/*
 * Defines the baccarat bets that can be evaluated, groups them into presets and works out each
 * bet's probabilities and EV. A bet has a list of pay lines and a function or table that maps an
 * event number (an outcome, a pair event, a count of faces and so on) to an index into that list.
 * A caller gets a TRuleSet from PresetRuleSet or builds one, lets TallyOpeningFor count the events
 * its bets need, and passes the counts to EvaluateBets, which adds them up by line and weighs them
 * with the pays. Rule sets point at their bet definitions and hold no copies, so a definition must
 * outlive them.
 */
#include "Bets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Pays are net winnings per unit staked: 0 returns the stake and -1 loses it. The last field is
// false here, on the loss and on the natural_tie lines, and true on the winning lines, even the
// one that pays 0.
constexpr TBetLine kPush{"push", 0, false};
// LoseLine finds the loss by this name, and MakeCustomBet appends this same line to the bets it
// makes.
constexpr TBetLine kLose{"lose", -1, false};

// Most side bets: one winning line and the loss.
constexpr std::array<TBetLine, 2> WinOrLose(long double pays)
{
    return {{{"win", pays, true}, kLose}};
}

// The 5% commission is part of the pay: a winning unit brings 0.95.
constexpr std::array<TBetLine, 3> kBankerLines = {{{"win", 0.95L, true}, kPush, kLose}};
constexpr std::array<TBetLine, 3> kBanker4Lines = {{{"win", 0.96L, true}, kPush, kLose}};
// No commission is taken, but a Banker win with 6 pays only half.
constexpr std::array<TBetLine, 4> kNoCommissionLines = {
    {{"win", 1, true}, {"win_6", 0.5L, true}, kPush, kLose}};
// A Banker win with a three-card 7 pays 0, so the stake comes back although the hand won.
constexpr std::array<TBetLine, 4> kEzBankerLines = {
    {{"win", 1, true}, {"win_3card_7", 0, true}, kPush, kLose}};
constexpr std::array<TBetLine, 3> kPlayerLines = {{{"win", 1, true}, kPush, kLose}};
constexpr auto kTieLines = WinOrLose(8);
constexpr auto kTie9Lines = WinOrLose(9);
constexpr auto kDragon7Lines = WinOrLose(40);
constexpr auto kPanda8Lines = WinOrLose(25);
// The margins run down from 9 to 4 at indexes 2 to 7 and the loss is index 8. DragonBonusLine
// computes these indexes, so the order must not change.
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
// The two-card win has to come before the three-card one: TigerLine takes the number of Banker
// cards less 2 as the index.
constexpr std::array<TBetLine, 3> kTigerLines = {
    {{"win_2card", 12, true}, {"win_3card", 20, true}, kLose}};
constexpr auto kSmallTigerLines = WinOrLose(22);
constexpr auto kBigTigerLines = WinOrLose(50);
constexpr auto kTigerTieLines = WinOrLose(35);
constexpr std::array<TBetLine, 4> kTigerPairLines = {
    {{"one_pair", 4, true}, {"two_pairs", 20, true}, {"same_rank_pairs", 100, true}, kLose}};

// The newer side bets of live tables and of Macau since 2024.
constexpr std::array<TBetLine, 3> kLucky6Lines = {
    {{"win_2card_6", 12, true}, {"win_3card_6", 23, true}, kLose}};
constexpr std::array<TBetLine, 3> kLucky7Lines = {
    {{"win_2card_7", 6, true}, {"win_3card_7", 15, true}, kLose}};
constexpr auto kSmallLucky7Lines = WinOrLose(15);
constexpr auto kBigLucky7Lines = WinOrLose(30);
// By the cards of both hands together: 4, 5 or 6.
constexpr std::array<TBetLine, 4> kSuperLucky7Lines = {
    {{"win_4cards", 30, true}, {"win_5cards", 40, true}, {"win_6cards", 100, true}, kLose}};
constexpr std::array<TBetLine, 3> kNaturalLines = {
    {{"win", 4, true}, {"natural_tie", 0, false}, kLose}};
constexpr auto kWuDaLangLines = WinOrLose(150);
// Ordered from two hits to none, as Heaven9Line returns them.
constexpr std::array<TBetLine, 3> kHeaven9Lines = {{{"both", 60, true}, {"one", 8, true}, kLose}};
constexpr std::array<TBetLine, 3> kFlame7Lines = {
    {{"tie_2card_7s", 40, true}, {"tie_3card_7s", 150, true}, kLose}};
// A tie on each total: Egalite's pays, and the Super Tie table's, which differs on 2.
constexpr std::array<std::array<TBetLine, 2>, 10> kEgaliteLines = {
    WinOrLose(150), WinOrLose(215), WinOrLose(225), WinOrLose(200), WinOrLose(120),
    WinOrLose(110), WinOrLose(45),  WinOrLose(45),  WinOrLose(80),  WinOrLose(80)};
constexpr std::array<std::array<TBetLine, 2>, 10> kSuperTieLines = {
    WinOrLose(150), WinOrLose(215), WinOrLose(220), WinOrLose(200), WinOrLose(120),
    WinOrLose(110), WinOrLose(45),  WinOrLose(45),  WinOrLose(80),  WinOrLose(80)};
constexpr auto kTreasureLines = WinOrLose(5);
constexpr auto kInvincible6Lines = WinOrLose(4);
constexpr std::array<TBetLine, 4> kCharSiuLines = {
    {{"win_4cards", 10, true}, {"win_5cards", 15, true}, {"win_6cards", 50, true}, kLose}};
constexpr auto kSmallBullLines = WinOrLose(20);
constexpr auto kBigBullLines = WinOrLose(35);
constexpr auto kTigerBullLines = WinOrLose(4);
constexpr auto kMonkeyLines = WinOrLose(1);
constexpr std::array<TBetLine, 3> kMonkey50Lines = {
    {{"all_faces", 50, true}, {"no_faces", 1, true}, kLose}};
constexpr auto kPerfectPairLines = WinOrLose(25);
constexpr std::array<TBetLine, 3> kPerfectPair2Lines = {
    {{"both", 250, true}, {"one", 25, true}, kLose}};
constexpr auto kPlayer4FortuneLines = WinOrLose(35);
constexpr auto kBanker4FortuneLines = WinOrLose(20);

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
    // Left for this line are wins by less than 4 without a natural, ties without a natural and all
    // losses, a natural 8 beaten by a natural 9 among them.
    return 8;
}
// The catalogue calls a line function with the event number alone, so each side gets a function of
// its own.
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
// The event number is a TPairEvent here, not an outcome. A coup with a pair on both sides pays
// this bet and the Banker pair alike.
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
// The two lines hang on None alone: one pair or two, the bet pays the same.
int32_t EitherPairLine(int32_t e)
{
    return static_cast<TPairEvent>(e) == TPairEvent::None ? 1 : 0;
}
// A coup takes 4, 5 or 6 cards, so exactly one of Big and Small wins on any outcome.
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
    // In a tie the totals are equal, so testing the Banker's alone is enough.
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

// Shared by the bets on a Player win with a given total; a tie on that total does not count.
bool PlayerWinsOn(const TOutcome& o, int32_t total)
{
    return o.Winner() == TWinner::Player && o.PlayerTotal == total;
}

int32_t Lucky6Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return BankerWinsOn6(o) ? o.BankerCards - 2 : 2;
}

int32_t Lucky7Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return PlayerWinsOn(o, 7) ? o.PlayerCards - 2 : 2;
}

int32_t SmallLucky7Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return PlayerWinsOn(o, 7) && o.PlayerCards == 2 ? 0 : 1;
}

int32_t BigLucky7Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return PlayerWinsOn(o, 7) && o.PlayerCards == 3 ? 0 : 1;
}

int32_t SuperLucky7Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return o.PlayerTotal == 7 && o.BankerTotal == 6 ? o.Cards() - 4 : 3;
}

// Having a natural is not enough: a natural 8 that loses to a natural 9 reaches the last line, the
// loss.
int32_t NaturalLine(bool banker, int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    const bool natural = banker ? o.BankerNatural() : o.PlayerNatural();
    const TWinner side = banker ? TWinner::Banker : TWinner::Player;
    if (natural && o.Winner() == side)
        return 0;
    if (natural && o.Winner() == TWinner::Tie)
        return 1; // both hands naturals of one total
    return 2;
}

int32_t PlayerNaturalLine(int32_t e)
{
    return NaturalLine(false, e);
}

int32_t BankerNaturalLine(int32_t e)
{
    return NaturalLine(true, e);
}

int32_t WuDaLangLine(int32_t e)
{
    return PlayerWinsOn(OutcomeAt(e), 1) ? 0 : 1;
}

// Counts the hands from 0 to 2 without regard to who wins, since no total is higher than 9.
int32_t ThreeCardNines(const TOutcome& o)
{
    return (o.PlayerCards == 3 && o.PlayerTotal == 9 ? 1 : 0) +
           (o.BankerCards == 3 && o.BankerTotal == 9 ? 1 : 0);
}

int32_t Heaven9Line(int32_t e)
{
    const int32_t nines = ThreeCardNines(OutcomeAt(e));
    return nines == 2 ? 0 : nines == 1 ? 1 : 2;
}

// Both hands must have 7 with the same number of cards. A two-card 7 against a three-card 7 is a
// tie but loses this bet.
int32_t Flame7Line(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    if (o.PlayerTotal != 7 || o.BankerTotal != 7 || o.PlayerCards != o.BankerCards)
        return 2;
    return o.PlayerCards - 2;
}

// The total is a template argument so that each instance is a plain function of the event number,
// as the catalogue needs.
template <int32_t Total> int32_t TieOnLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return o.Winner() == TWinner::Tie && o.PlayerTotal == Total ? 0 : 1;
}

// Wins when Dragon 7, Panda 8 or Flame 7 would pay or a hand has a three-card 9. It reads the
// other bets' line numbers, so their order matters here: 0 is the win of the first two and 2 the
// loss of Flame 7.
int32_t TreasureLine(int32_t e)
{
    const bool any = Dragon7Line(e) == 0 || Panda8Line(e) == 0 || Flame7Line(e) != 2 ||
                     ThreeCardNines(OutcomeAt(e)) > 0;
    return any ? 0 : 1;
}

int32_t Invincible6Line(int32_t e)
{
    // The winner's six, or a six on both sides.
    const TOutcome o = OutcomeAt(e);
    // The higher total is the winner's, and in a tie both are equal, so one comparison covers both
    // cases. 6 to 4 wins; 7 to 6 has 7 as its maximum and loses.
    return std::max(o.PlayerTotal, o.BankerTotal) == 6 ? 0 : 1;
}

int32_t CharSiuLine(bool banker, int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    const int32_t mine = banker ? o.BankerTotal : o.PlayerTotal;
    const int32_t theirs = banker ? o.PlayerTotal : o.BankerTotal;
    return mine >= 7 && mine - theirs == 1 ? o.Cards() - 4 : 3;
}

int32_t PlayerCharSiuLine(int32_t e)
{
    return CharSiuLine(false, e);
}

int32_t BankerCharSiuLine(int32_t e)
{
    return CharSiuLine(true, e);
}

int32_t SmallBullLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return PlayerWinsOn(o, 6) && o.PlayerCards == 2 ? 0 : 1;
}

int32_t BigBullLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return PlayerWinsOn(o, 6) && o.PlayerCards == 3 ? 0 : 1;
}

// Wins on a winning 6 of either side; a tie on 6 loses, unlike in Invincible 6.
int32_t TigerBullLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return BankerWinsOn6(o) || PlayerWinsOn(o, 6) ? 0 : 1;
}

// The Monkey bets settle on the faces among the opening four cards.
int32_t MonkeyLine(int32_t faces)
{
    // The event number is itself the count of faces, so it is compared directly and not looked up.
    return faces == 0 ? 0 : 1;
}

int32_t Monkey50Line(int32_t faces)
{
    return faces == 4 ? 0 : faces == 0 ? 1 : 2;
}

// Perfect Pair: a side's two cards are one card twice over, as several decks can deal.
int32_t SuitedPairs(int32_t e)
{
    const TOpening o = OpeningAt(e);
    return (o.PlayerSuited ? 1 : 0) + (o.BankerSuited ? 1 : 0);
}
int32_t PerfectPairLine(int32_t e)
{
    return SuitedPairs(e) > 0 ? 0 : 1;
}
int32_t PerfectPair2Line(int32_t e)
{
    return 2 - SuitedPairs(e);
}

int32_t Player4FortuneLine(int32_t e)
{
    return PlayerWinsOn(OutcomeAt(e), 4) ? 0 : 1;
}

int32_t Banker4FortuneLine(int32_t e)
{
    const TOutcome o = OutcomeAt(e);
    return o.Winner() == TWinner::Banker && o.BankerTotal == 4 ? 0 : 1;
}

constexpr TBetEvents kOutcome = TBetEvents::Outcome;
constexpr TBetEvents kPairs = TBetEvents::Pairs;
constexpr TBetEvents kFaces = TBetEvents::Faces;

// The bets of `all`, the first of the catalogue.
constexpr size_t kAllBets = 22;

// Sized by its entries, so that no bet is left empty.
const auto kCatalogue = std::to_array<TBetDef>({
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
    // Past here only `everything` takes a bet: `all` stays the bets above, so
    // that its studies and its speed stay what they were.
    {"lucky6", "Lucky 6", kOutcome, kLucky6Lines, Lucky6Line},
    {"lucky7", "Lucky 7", kOutcome, kLucky7Lines, Lucky7Line},
    {"small_lucky7", "Small Lucky 7", kOutcome, kSmallLucky7Lines, SmallLucky7Line},
    {"big_lucky7", "Big Lucky 7", kOutcome, kBigLucky7Lines, BigLucky7Line},
    {"super_lucky7", "Super Lucky 7", kOutcome, kSuperLucky7Lines, SuperLucky7Line},
    {"player_natural", "Player Natural", kOutcome, kNaturalLines, PlayerNaturalLine},
    {"banker_natural", "Banker Natural", kOutcome, kNaturalLines, BankerNaturalLine},
    {"wu_da_lang", "Wu Da Lang", kOutcome, kWuDaLangLines, WuDaLangLine},
    {"heaven9", "Heaven 9", kOutcome, kHeaven9Lines, Heaven9Line},
    {"flame7", "Flame 7", kOutcome, kFlame7Lines, Flame7Line},
    {"egalite0", "Égalité 0", kOutcome, kEgaliteLines[0], TieOnLine<0>},
    {"egalite1", "Égalité 1", kOutcome, kEgaliteLines[1], TieOnLine<1>},
    {"egalite2", "Égalité 2", kOutcome, kEgaliteLines[2], TieOnLine<2>},
    {"egalite3", "Égalité 3", kOutcome, kEgaliteLines[3], TieOnLine<3>},
    {"egalite4", "Égalité 4", kOutcome, kEgaliteLines[4], TieOnLine<4>},
    {"egalite5", "Égalité 5", kOutcome, kEgaliteLines[5], TieOnLine<5>},
    {"egalite6", "Égalité 6", kOutcome, kEgaliteLines[6], TieOnLine<6>},
    {"egalite7", "Égalité 7", kOutcome, kEgaliteLines[7], TieOnLine<7>},
    {"egalite8", "Égalité 8", kOutcome, kEgaliteLines[8], TieOnLine<8>},
    {"egalite9", "Égalité 9", kOutcome, kEgaliteLines[9], TieOnLine<9>},
    {"super_tie0", "Super Tie 0", kOutcome, kSuperTieLines[0], TieOnLine<0>},
    {"super_tie1", "Super Tie 1", kOutcome, kSuperTieLines[1], TieOnLine<1>},
    {"super_tie2", "Super Tie 2", kOutcome, kSuperTieLines[2], TieOnLine<2>},
    {"super_tie3", "Super Tie 3", kOutcome, kSuperTieLines[3], TieOnLine<3>},
    {"super_tie4", "Super Tie 4", kOutcome, kSuperTieLines[4], TieOnLine<4>},
    {"super_tie5", "Super Tie 5", kOutcome, kSuperTieLines[5], TieOnLine<5>},
    {"super_tie6", "Super Tie 6", kOutcome, kSuperTieLines[6], TieOnLine<6>},
    {"super_tie7", "Super Tie 7", kOutcome, kSuperTieLines[7], TieOnLine<7>},
    {"super_tie8", "Super Tie 8", kOutcome, kSuperTieLines[8], TieOnLine<8>},
    {"super_tie9", "Super Tie 9", kOutcome, kSuperTieLines[9], TieOnLine<9>},
    {"treasure_all", "Treasure All", kOutcome, kTreasureLines, TreasureLine},
    {"invincible6", "Invincible 6", kOutcome, kInvincible6Lines, Invincible6Line},
    {"player_char_siu", "Player Char Siu", kOutcome, kCharSiuLines, PlayerCharSiuLine},
    {"banker_char_siu", "Banker Char Siu", kOutcome, kCharSiuLines, BankerCharSiuLine},
    {"small_bull", "Small Bull", kOutcome, kSmallBullLines, SmallBullLine},
    {"big_bull", "Big Bull", kOutcome, kBigBullLines, BigBullLine},
    {"tiger_bull", "Tiger Bull", kOutcome, kTigerBullLines, TigerBullLine},
    {"monkey", "Monkey", kFaces, kMonkeyLines, MonkeyLine},
    {"monkey50", "Monkey 50", kFaces, kMonkey50Lines, Monkey50Line},
    {"player_4fortune", "Player 4 Fortune", kOutcome, kPlayer4FortuneLines, Player4FortuneLine},
    {"banker_4fortune", "Banker 4 Fortune", kOutcome, kBanker4FortuneLines, Banker4FortuneLine},
    {"perfect_pair", "Perfect Pair", TBetEvents::SuitedOpening, kPerfectPairLines, PerfectPairLine},
    {"perfect_pair2", "Perfect Pair (250)", TBetEvents::SuitedOpening, kPerfectPair2Lines,
     PerfectPair2Line},
});

// A preset is a name and the ids of its bets. The span refers to one of the arrays below, which
// exist for the whole run.
struct TPreset
{
    std::string_view Name;
    std::span<const std::string_view> Bets;
};

// An id in these lists must be one of the catalogue's, because PresetRuleSet dereferences the
// result of FindBet. The order of the ids is the order of the bets in the rule set.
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

constexpr std::array<std::string_view, 13> kEgalite = {
    "banker",   "player",   "tie",      "egalite0", "egalite1", "egalite2", "egalite3",
    "egalite4", "egalite5", "egalite6", "egalite7", "egalite8", "egalite9"};
constexpr std::array<std::string_view, 7> kLucky7 = {
    "banker_no_commission", "player",     "tie",         "lucky7",
    "small_lucky7",         "big_lucky7", "super_lucky7"};
constexpr std::array<std::string_view, 4> kLucky6 = {"banker_no_commission", "player", "tie",
                                                     "lucky6"};

constexpr std::array<std::string_view, 7> kLivePairs = {
    "banker", "player", "tie", "player_pair", "banker_pair", "either_pair", "perfect_pair"};

// Two names more than kPresets has: "all" and "everything" are taken straight from the catalogue.
// A new preset needs an entry in both arrays, or it can be loaded but is not listed.
constexpr std::array<std::string_view, 12> kPresetNames = {
    "standard", "commission_4", "no_commission", "ez",         "dragon_bonus", "tiger",
    "egalite",  "lucky7",       "lucky6",        "live_pairs", "all",          "everything"};
constexpr std::array<TPreset, 10> kPresets = {{
    {"standard", kStandard},
    {"commission_4", kCommission4},
    {"no_commission", kNoCommission},
    {"ez", kEz},
    {"dragon_bonus", kDragonBonus},
    {"tiger", kTiger},
    {"egalite", kEgalite},
    {"lucky7", kLucky7},
    {"lucky6", kLucky6},
    {"live_pairs", kLivePairs},
}};

} // namespace

// Event numbers run from 0 to this count less 1. The suited kinds share the count of their plain
// counterparts. A custom bet's table must have exactly this many entries.
int32_t EventCount(TBetEvents events)
{
    switch (events) {
    case TBetEvents::Outcome:
        return kOutcomeCount;
    case TBetEvents::Pairs:
        return kPairEventCount;
    case TBetEvents::Faces:
        return kFaceEventCount;
    case TBetEvents::Opening:
    case TBetEvents::SuitedOpening:
        return kOpeningEventCount;
    case TBetEvents::Coup:
    case TBetEvents::SuitedCoup:
        return kCoupEventCount;
    }
    throw std::logic_error("an unknown kind of bet");
}

// For a bet on the whole coup pairs.Coup must be set, as TallyOpeningFor does when the rule set
// has such a bet. That tally has its own total, so it must not be divided by that of the opening.
int64_t EventTotal(const TPairTally& pairs, TBetEvents events)
{
    return SettlesOnCoup(events) ? pairs.Coup->Total : pairs.Total;
}

namespace {

// Read in both directions, by EventsName and EventsOfName, so that a name written by one is
// understood by the other.
constexpr std::array<std::pair<TBetEvents, std::string_view>, 7> kEventsNames = {{
    {TBetEvents::Outcome, "outcome"},
    {TBetEvents::Pairs, "pairs"},
    {TBetEvents::Faces, "faces"},
    {TBetEvents::Opening, "opening"},
    {TBetEvents::SuitedOpening, "suited_opening"},
    {TBetEvents::Coup, "coup"},
    {TBetEvents::SuitedCoup, "suited_coup"},
}};

} // namespace

std::string_view EventsName(TBetEvents events)
{
    for (const auto& [kind, name] : kEventsNames)
        if (kind == events)
            return name;
    return {};
}

std::optional<TBetEvents> EventsOfName(std::string_view name)
{
    for (const auto& [kind, known] : kEventsNames)
        if (known == name)
            return kind;
    return std::nullopt;
}

// Builds a bet from a table with one line number per event. On bad input the result has no bet and
// its text says what was expected. The caller gives only the paying lines; the loss is added here.
TCustomBetOrError MakeCustomBet(std::string id, std::string name, TBetEvents events,
                                std::vector<std::string> lineNames, std::vector<long double> pays,
                                std::vector<int8_t> table)
{
    const auto fail = [](std::string why) { return TCustomBetOrError{nullptr, std::move(why)}; };
    // Line numbers are stored as int8_t, which ends at 127; up to 100 paying lines and the loss
    // fit in it.
    if (lineNames.empty() || lineNames.size() != pays.size() || lineNames.size() > 100)
        return fail("a line and its pay for each way the bet pays");
    if (table.size() != static_cast<size_t>(EventCount(events)))
        return fail("a line for each of the " + std::to_string(EventCount(events)) + " events");
    for (const int8_t line : table)
        if (line < 0 || static_cast<size_t>(line) > lineNames.size())
            return fail("a line out of range in the table");
    auto bet = std::make_shared<TCustomBet>();
    bet->Id = std::move(id);
    bet->Name = std::move(name);
    bet->LineNames = std::move(lineNames);
    bet->Table = std::move(table);
    // Reads the names from the bet, since lineNames has been moved from by now.
    for (size_t i = 0; i < bet->LineNames.size(); ++i)
        bet->Lines.push_back({bet->LineNames[i], pays[i], true});
    bet->Lines.push_back(kLose);
    // Set last because Def refers to bet->Lines: adding a line afterwards could move the storage
    // and leave Def pointing at the old one. The function is null, so such a bet can be settled
    // only by its table.
    bet->Def = TBetDef{bet->Id, bet->Name, events, bet->Lines, nullptr, bet->Table};
    return {std::move(bet), {}};
}

// The counts by event number, for the bets that do not settle on the outcome; outcome counts are
// held by TOutcomeDistribution. A bet on the whole coup needs pairs.Coup to be set.
std::span<const int64_t> EventCounts(const TPairTally& pairs, TBetEvents events)
{
    switch (events) {
    case TBetEvents::Pairs:
        return pairs.Count;
    case TBetEvents::Faces:
        return pairs.Faces;
    case TBetEvents::Opening:
    case TBetEvents::SuitedOpening:
        return pairs.Opening;
    case TBetEvents::Coup:
    case TBetEvents::SuitedCoup:
        return pairs.Coup->Count;
    case TBetEvents::Outcome:
        break;
    }
    throw std::logic_error("an outcome is not counted by the opening tally");
}

namespace {

// The line of every event, for each bet of the catalogue: read once, since a
// live shoe evaluates every bet after every card. Null for a bet from elsewhere.
const std::vector<int8_t>* LineTable(const TBetDef& def)
{
    // Filled on the first call, which the language makes safe for several threads at once. The
    // tables are in catalogue order, so index i means the same bet in both.
    static const std::vector<std::vector<int8_t>> tables = [] {
        std::vector<std::vector<int8_t>> all;
        for (const TBetDef& bet : kCatalogue) {
            std::vector<int8_t>& lines = all.emplace_back();
            for (int32_t e = 0; e < EventCount(bet.Events); ++e)
                lines.push_back(static_cast<int8_t>(bet.LineOf(e)));
        }
        return all;
    }();
    // Found by address, not by id: a copy of a catalogue entry is not recognised, and EvaluateBets
    // then falls back on the definition's own table or function.
    for (size_t i = 0; i < kCatalogue.size(); ++i)
        if (&kCatalogue[i] == &def)
            return &tables[i];
    return nullptr;
}

} // namespace

// Searched by name because the place differs from bet to bet: index 1 for a tie bet, 8 for the
// Dragon Bonus.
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

// Returns null for an id that is not in the catalogue. Otherwise the pointer is to the entry
// itself, which stays valid for the whole run and which LineTable can recognise.
const TBetDef* FindBet(std::string_view id)
{
    for (const TBetDef& def : kCatalogue)
        if (def.Id == id)
            return &def;
    return nullptr;
}

// Pays gets one entry per line of the definition, in the same order. EvaluateBets indexes it by
// line number, so whoever changes a pay must keep the length. The bet keeps the address of def.
TBet TBet::Default(const TBetDef& def)
{
    TBet bet{&def, {}};
    for (const TBetLine& line : def.Lines)
        bet.Pays.push_back(line.Pays);
    return bet;
}

// This and the three functions below tell which tallies a rule set calls for. One bet of the kind
// is enough, and an empty rule set needs none.
bool TRuleSet::NeedsRanks() const
{
    return std::any_of(Bets.begin(), Bets.end(),
                       [](const TBet& bet) { return SettlesOnRanks(bet.Def->Events); });
}

bool TRuleSet::NeedsOpening() const
{
    return std::any_of(Bets.begin(), Bets.end(), [](const TBet& bet) {
        return bet.Def->Events == TBetEvents::Opening ||
               bet.Def->Events == TBetEvents::SuitedOpening;
    });
}

bool TRuleSet::NeedsCoup() const
{
    return std::any_of(Bets.begin(), Bets.end(),
                       [](const TBet& bet) { return SettlesOnCoup(bet.Def->Events); });
}

bool TRuleSet::NeedsSuits() const
{
    return std::any_of(Bets.begin(), Bets.end(),
                       [](const TBet& bet) { return SettlesOnSuits(bet.Def->Events); });
}

// Picks the tally by what the bets settle on: the opening tally if a bet needs it, else the one of
// pairs.
TPairTally TallyOpeningFor(const TRuleSet& rules, const TRankCounts& ranks, int32_t n,
                           std::span<const int32_t> dealtRanks)
{
    TPairTally tally = rules.NeedsOpening() ? TallyOpeningRest(ranks, n, dealtRanks)
                                            : TallyPairsRest(ranks, n, dealtRanks);
    // EventCounts and EventTotal read through tally.Coup for bets on the whole coup, so it has to
    // be filled whenever the rule set has one.
    if (rules.NeedsCoup())
        tally.Coup = std::make_shared<const TCoupTally>(TallyCoup(ranks, n, dealtRanks));
    return tally;
}

// The same for counts that know the suits. The opening tally is taken here whatever the bets are;
// only the tally of the whole coup still depends on them.
TPairTally TallyOpeningFor(const TRuleSet& rules, const TSuitCounts& cards, int32_t n,
                           std::span<const int32_t> dealtCards)
{
    TPairTally tally = TallyOpeningRest(cards, n, dealtCards);
    if (rules.NeedsCoup())
        tally.Coup = std::make_shared<const TCoupTally>(TallyCoup(cards, n, dealtCards));
    return tally;
}

std::span<const std::string_view> PresetNames()
{
    return kPresetNames;
}

// Returns nothing for an unknown name, which leaves the caller free to try the text as something
// else. The bets come with their default pays.
std::optional<TRuleSet> PresetRuleSet(std::string_view name)
{
    TRuleSet rules{std::string(name), {}};
    if (name == "all" || name == "everything") {
        // "all" is the first kAllBets entries, so the catalogue's order matters: a bet inserted
        // among the first 22 would push tiger_pair out.
        const size_t count = name == "all" ? kAllBets : kCatalogue.size();
        for (size_t i = 0; i < count; ++i)
            rules.Bets.push_back(TBet::Default(kCatalogue[i]));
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

// Returns one entry per bet in the order of rules.Bets. Each bet's events are added up by pay line
// in whole numbers, and the division by the total comes last.
std::vector<TBetOdds> EvaluateBets(const TRuleSet& rules, const TOutcomeDistribution& outcomes,
                                   const TPairTally* pairs)
{
    std::vector<TBetOdds> result;
    result.reserve(rules.Bets.size());
    for (const TBet& bet : rules.Bets) {
        const TBetDef& def = *bet.Def;
        TBetOdds odds;
        const bool onRanks = SettlesOnRanks(def.Events);
        // A bet the given tallies cannot settle still gets an entry, without Known being set, so
        // that result[i] stays the odds of rules.Bets[i]. pairs is dereferenced only past this
        // check.
        if (!Settles(pairs, def.Events)) {
            result.push_back(std::move(odds));
            continue;
        }
        // The outcome counts are wrapped in a span by hand so that both arms of the conditional
        // have one type.
        const std::span<const int64_t> eventCounts =
            onRanks ? EventCounts(*pairs, def.Events) : std::span<const int64_t>(outcomes.Count);
        std::vector<int64_t> counts(def.Lines.size(), 0);
        // The line of an event comes from the catalogue's cached table, else from the definition's
        // own table, and from its function only if both are absent.
        const std::vector<int8_t>* catalogued = LineTable(def);
        const std::span<const int8_t> lineOf =
            catalogued ? std::span<const int8_t>(*catalogued) : def.Table;
        for (size_t e = 0; e < eventCounts.size(); ++e)
            counts[static_cast<size_t>(lineOf.empty() ? def.LineOf(static_cast<int32_t>(e))
                                                      : lineOf[e])] += eventCounts[e];
        const auto total =
            static_cast<long double>(onRanks ? EventTotal(*pairs, def.Events) : outcomes.Total);
        odds.Known = true;
        // Pays are weighed with whole counts and divided once. A tie bet at 8 with 10 ties in 100
        // gives 80 - 90 = -10, so an EV of -0.1.
        long double sum = 0;
        for (size_t line = 0; line < counts.size(); ++line) {
            const long double p = static_cast<long double>(counts[line]) / total;
            // Appended in line order, so Probability has the same indexes as the bet's lines and
            // pays.
            odds.Probability.push_back(p);
            sum += bet.Pays[line] * static_cast<long double>(counts[line]);
        }
        odds.Ev = sum / total;
        result.push_back(std::move(odds));
    }
    return result;
}
