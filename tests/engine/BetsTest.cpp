// Bets read as their pay tables say: published eight-deck edges, coups whose
// outcome is certain, the fast evaluator against the plain one, and rule files
// with the bounded reading of them.
#include "Bets.h"
#include "BruteForceCoup.h"
#include "CompiledBets.h"
#include "CompiledTally.h"
#include "RuleFile.h"
#include "SharedTables.h"
#include "Suits.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

// Dereferences the preset without a check, so the name must be one PresetRuleSet knows. The set
// holds the first 22 bets of the catalogue, a size that PresetsNameKnownBets pins.
TRuleSet All()
{
    return *PresetRuleSet("all");
}

// Pairs each bet with its odds by position, since EvaluateBets answers in the order of
// `rules.Bets`. A bet whose odds are not Known gets no entry at all. With null `pairs` the bets
// that settle on ranks are therefore absent, and `at` throws for them instead of giving a made-up
// number.
std::map<std::string, long double> EvById(const TRuleSet& rules, const TOutcomeDistribution& d,
                                          const TPairTally* pairs)
{
    std::map<std::string, long double> ev;
    const std::vector<TBetOdds> odds = EvaluateBets(rules, d, pairs);
    for (size_t i = 0; i < rules.Bets.size(); ++i)
        if (odds[i].Known)
            ev[std::string(rules.Bets[i].Def->Id)] = odds[i].Ev;
    return ev;
}

TEST(Bets, PublishedEightDeckEdges)
{
    // 416 is the whole shoe, 8 times 52 cards. The distribution settles the bets on the outcome,
    // while the two pair bets need the tally by rank below, without which `ev.at` would throw for
    // them.
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    const TPairTally pairs = TallyPairs(TRankCounts::Decks(8), 416);
    const auto ev = EvById(All(), d, &pairs);
    // House edges in percent, rounded to four decimals as they are published.
    const std::map<std::string, double> published = {
        {"banker", -1.0579},       {"player", -1.2351},  {"tie", -14.3596},
        {"dragon7", -7.6113},      {"panda8", -10.1876}, {"player_pair", -10.3614},
        {"banker_pair", -10.3614},
    };
    // The EVs are fractions of the stake, so -0.010579 for Banker becomes -1.0579 here. The
    // tolerance is half a unit of the fourth decimal, which is as close as a rounded figure can be
    // held to.
    for (const auto& [id, edge] : published)
        EXPECT_NEAR(static_cast<double>(ev.at(id) * 100), edge, 0.5e-4) << id;
}

// The newer side bets against the house edges their tables publish for eight
// decks, in percent to two decimals.
TEST(Bets, PublishedEightDeckEdgesOfTheNewerSideBets)
{
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    // No tally is passed, so this map holds only bets settled by the outcome. The Monkey bets are
    // checked further down from a second map.
    const auto ev = EvById(*PresetRuleSet("everything"), d, nullptr);
    const std::map<std::string, double> published = {
        {"lucky6", 11.70},          {"lucky7", 18.30},          {"small_lucky7", 13.05},
        {"big_lucky7", 15.41},      {"super_lucky7", 14.83},    {"player_natural", 16.92},
        {"banker_natural", 16.92},  {"wu_da_lang", 25.57},      {"heaven9", 26.04},
        {"flame7", 28.31},          {"egalite0", 12.45},        {"egalite7", 6.39},
        {"treasure_all", 16.83},    {"invincible6", 32.17},     {"player_char_siu", 16.47},
        {"banker_char_siu", 15.25}, {"small_bull", 14.57},      {"big_bull", 21.27},
        {"tiger_bull", 41.79},      {"player_4fortune", 37.94}, {"banker_4fortune", 31.37},
    };
    // This table lists edges as positive numbers, unlike the one above, which lists them as signed
    // EVs; hence the minus sign. 0.005 is half a unit of the second decimal.
    for (const auto& [id, edge] : published)
        EXPECT_NEAR(static_cast<double>(-ev.at(id) * 100), edge, 0.005) << id;
    // The Monkey bets settle on the faces among the opening four, which only ranks tell.
    const TPairTally opening = TallyPairs(TRankCounts::Decks(8), 416);
    // The same distribution is evaluated again, now with the opening tally, so that the rank bets
    // become Known. The first map is kept to show that they are missing without it.
    const auto byRank = EvById(*PresetRuleSet("everything"), d, &opening);
    EXPECT_NEAR(static_cast<double>(-byRank.at("monkey") * 100), 30.28, 0.005);
    EXPECT_NEAR(static_cast<double>(-byRank.at("monkey50") * 100), 16.50, 0.005);
    EXPECT_FALSE(ev.contains("monkey"));
    // Égalité's ten bets run from 12.45 % on 0 down to 6.39 % on 7, the best of them.
    for (int total = 0; total < 10; ++total) {
        // The limits are the two rounded ends, each moved outwards by half a hundredth: 6.39
        // becomes 6.385 and 12.45 becomes 12.455.
        const double edge = static_cast<double>(-ev.at("egalite" + std::to_string(total)) * 100);
        EXPECT_GE(edge, 6.385) << total;
        EXPECT_LE(edge, 12.455) << total;
    }
}

// What each newer bet pays on a finished coup, read from the bet's own rules
// as tables print them; the oracle below deals every ordered sequence of small
// shoes and settles each coup by these, knowing nothing of the engine.
double NewerBetPays(const std::string& id, const oracle::FullCoup& c)
{
    // Returns the net win per unit staked: -1 when the stake is lost, 0 when it comes back,
    // otherwise the pay. The flags below are shared by several bets, so a change to one of them
    // alters each rule that reads it.
    const int p = c.PlayerPoints, b = c.BankerPoints;
    const bool playerWins = p > b, bankerWins = b > p, tie = p == b;
    const int cards = c.PlayerCards + c.BankerCards;
    const bool playerNatural = c.PlayerCards == 2 && p >= 8;
    const bool bankerNatural = c.BankerCards == 2 && b >= 8;
    // Counts the sides, 0 to 2, that reach nine on three cards. Winning is not asked for: a 9-9
    // tie on three cards each gives 2, which pays 60 on `heaven9`, where a single one pays 8.
    const int threeCardNines = (c.PlayerCards == 3 && p == 9) + (c.BankerCards == 3 && b == 9);
    const bool dragon7 = bankerWins && c.BankerCards == 3 && b == 7;
    const bool panda8 = playerWins && c.PlayerCards == 3 && p == 8;
    // Both sides must hold the same number of cards. A 7-7 tie with two cards against three is no
    // flame seven, and loses on `flame7`.
    const bool flame7s = tie && p == 7 && c.PlayerCards == c.BankerCards;
    // Chooses by the cards of both hands together. A finished coup has four, five or six, so
    // whatever is neither four nor five takes the last pay.
    const auto byCards = [&](double four, double five, double six) {
        return cards == 4 ? four : cards == 5 ? five : six;
    };
    // Pays indexed by the tied total. The two tables differ only at total 2, where `egalite` pays
    // 225 and `superTie` 220, so they cannot be merged.
    static const double egalite[10] = {150, 215, 225, 200, 120, 110, 45, 45, 80, 80};
    static const double superTie[10] = {150, 215, 220, 200, 120, 110, 45, 45, 80, 80};
    // The ids are rebuilt from the total, so `egalite2` matches on the pass with total 2 and pays
    // 225 on a 2-2 tie. Ids that match neither family fall through to the single rules below.
    for (int total = 0; total < 10; ++total) {
        if (id == "egalite" + std::to_string(total))
            return tie && p == total ? egalite[total] : -1;
        if (id == "super_tie" + std::to_string(total))
            return tie && p == total ? superTie[total] : -1;
    }
    if (id == "lucky6")
        return bankerWins && b == 6 ? (c.BankerCards == 2 ? 12 : 23) : -1;
    if (id == "lucky7")
        return playerWins && p == 7 ? (c.PlayerCards == 2 ? 6 : 15) : -1;
    if (id == "small_lucky7")
        return playerWins && p == 7 && c.PlayerCards == 2 ? 15 : -1;
    if (id == "big_lucky7")
        return playerWins && p == 7 && c.PlayerCards == 3 ? 30 : -1;
    if (id == "super_lucky7")
        return p == 7 && b == 6 ? byCards(30, 40, 100) : -1;
    // A natural has three endings here. Winning pays 4, a tie between two naturals such as 8-8
    // returns the stake, and a natural 8 beaten by a natural 9 loses. The tie has to be tested
    // before the final -1.
    if (id == "player_natural")
        return playerNatural && playerWins ? 4 : playerNatural && bankerNatural && tie ? 0 : -1;
    if (id == "banker_natural")
        return bankerNatural && bankerWins ? 4 : playerNatural && bankerNatural && tie ? 0 : -1;
    if (id == "wu_da_lang")
        return playerWins && p == 1 ? 150 : -1;
    if (id == "heaven9")
        return threeCardNines == 2 ? 60 : threeCardNines == 1 ? 8 : -1;
    if (id == "flame7")
        return flame7s ? (c.PlayerCards == 2 ? 40 : 150) : -1;
    // One pay covers the whole group: a coup that meets several of the conditions still pays 5
    // once. A 9-9 tie on three cards each has two nines and pays no more than one would.
    if (id == "treasure_all")
        return dragon7 || panda8 || flame7s || threeCardNines > 0 ? 5 : -1;
    // A 6-6 tie pays here, and this is the only difference from `tiger_bull` below, which wants a
    // winning six. A six that loses to seven pays on neither.
    if (id == "invincible6")
        return (bankerWins && b == 6) || (playerWins && p == 6) || (tie && p == 6) ? 4 : -1;
    // Wins by exactly one point with at least seven, so only 7-6, 8-7 and 9-8 qualify. With five
    // cards in the coup, 8-7 pays 15.
    if (id == "player_char_siu")
        return playerWins && p >= 7 && p - b == 1 ? byCards(10, 15, 50) : -1;
    if (id == "banker_char_siu")
        return bankerWins && b >= 7 && b - p == 1 ? byCards(10, 15, 50) : -1;
    if (id == "small_bull")
        return playerWins && p == 6 && c.PlayerCards == 2 ? 20 : -1;
    if (id == "big_bull")
        return playerWins && p == 6 && c.PlayerCards == 3 ? 35 : -1;
    if (id == "tiger_bull")
        return (bankerWins && b == 6) || (playerWins && p == 6) ? 4 : -1;
    if (id == "player_4fortune")
        return playerWins && p == 4 ? 35 : -1;
    if (id == "banker_4fortune")
        return bankerWins && b == 4 ? 20 : -1;
    // ADD_FAILURE marks the test as failed but does not stop it, so a value must still be
    // returned. A bet added to the catalogue without a rule here is thus named in the output.
    ADD_FAILURE() << "no rule written for " << id;
    return 0;
}

TEST(Bets, NewerBetsAgreeWithEveryDealOfSmallShoes)
{
    const TRuleSet everything = *PresetRuleSet("everything");
    std::vector<const TBet*> newer;
    // The subtraction gives the bet's place in the catalogue, which works because `Def` points
    // into that very array. Places 0 to 21 belong to the older bets. The Events test drops bets
    // that settle on ranks, since the oracle deals by value alone. The stored pointers stay good
    // as long as `everything` is not changed.
    for (const TBet& bet : everything.Bets)
        if (bet.Def - BetCatalogue().data() >= 22 && bet.Def->Events == TBetEvents::Outcome)
            newer.push_back(&bet);
    // 39 is the ten `egalite` bets, the ten `super_tie` bets and the 19 single rules of
    // NewerBetPays. When a bet settled by the outcome joins the catalogue, this stops the test
    // until its rule and the count are brought up to date.
    ASSERT_EQ(newer.size(), 39u);
    // Shoes by value, A to T, chosen so that sevens, sixes, nines and ties are
    // all dealt on two and three cards.
    const std::vector<std::array<int, 10>> shoes = {{1, 1, 1, 1, 1, 2, 2, 1, 1, 2},
                                                    {0, 1, 0, 2, 1, 1, 2, 0, 2, 3},
                                                    {2, 0, 1, 0, 0, 2, 3, 1, 1, 3}};
    for (const std::array<int, 10>& values : shoes) {
        TShoeCounts counts{};
        int n = 0;
        // The lists start at index 0 with the ace, while TShoeCounts is indexed by value from 1,
        // hence the shift. `n` is summed alongside because DistributeShoe takes the card total as
        // an argument of its own.
        for (int v = 1; v <= 10; ++v) {
            counts[v] = values[static_cast<size_t>(v - 1)];
            n += counts[v];
        }
        SCOPED_TRACE(n);
        // Every deal, gathered by how it ends, then settled by the rules above.
        const oracle::OutcomeCounts ends = oracle::DealEveryOutcome(std::span<const int>(values));
        std::map<std::string, double> sum;
        long long deals = 0;
        for (const auto& [key, count] : ends) {
            // The key lists Player points, Banker points, Player cards, Banker cards, and FullCoup
            // is filled in that same order. The four share a number type, so a swap would compile
            // and quietly settle the wrong side.
            const auto [p, b, pc, bc] = key;
            const oracle::FullCoup coup{p, b, pc, bc};
            deals += count;
            // Adds the pay weighted by how many deals end this way. Dividing by `deals` afterwards
            // turns the sum into the EV: if 3 deals of 10 paid 4 and 7 lost, it would be (12 - 7)
            // / 10 = 0.5.
            for (const TBet* bet : newer)
                sum[std::string(bet->Def->Id)] +=
                    static_cast<double>(count) * NewerBetPays(std::string(bet->Def->Id), coup);
        }
        const auto ev = EvById(everything, DistributeShoe(counts, n, Table()), nullptr);
        for (const TBet* bet : newer) {
            const std::string id(bet->Def->Id);
            // The expected value is a sum held in double, so 1e-12 leaves room for its rounding,
            // where tests with a single certain outcome use 1e-15.
            EXPECT_NEAR(static_cast<double>(ev.at(id)), sum[id] / static_cast<double>(deals), 1e-12)
                << id;
        }
    }
}

// The published eight-deck combinations of the Dragon Bonus lines, each below
// 2^53 and so printed exactly.
TEST(Bets, PublishedDragonBonusCombinations)
{
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    // Sums the deal counts of the outcomes that fall on each pay line, keyed by the line's name.
    // Integers are kept throughout, so the comparison below can be exact, with no tolerance.
    const auto lineCounts = [&](std::string_view id) {
        const TBetDef& def = *FindBet(id);
        std::map<std::string, int64_t> counts;
        for (int32_t e = 0; e < kOutcomeCount; ++e)
            counts[std::string(def.Lines[static_cast<size_t>(def.LineOf(e))].Name)] +=
                d.Count[static_cast<size_t>(e)];
        return counts;
    };
    const std::map<std::string, int64_t> player = lineCounts("dragon_bonus_player");
    const std::map<std::string, int64_t> banker = lineCounts("dragon_bonus_banker");
    // The first number is for the Player bet, the second for the Banker bet. The natural lines are
    // equal on both sides because naturals are settled on the opening two hands, which are dealt
    // alike; the third-card rules set the other lines apart.
    const std::pair<const char*, std::array<int64_t, 2>> published[] = {
        {"win_by_9", {18409431764992, 15390342909952}},
        {"win_by_8", {34097645543424, 28305092784128}},
        {"win_by_7", {89590261473280, 79517099278336}},
        {"win_by_6", {141238897317888, 119200072366080}},
        {"win_by_5", {166169165987840, 157275882332160}},
        {"win_by_4", {186780352174080, 201147167287296}},
        {"natural_win", {812685054124032, 812685054124032}},
        {"natural_tie", {89325908267520, 89325908267520}},
    };
    for (const auto& [line, counts] : published) {
        EXPECT_EQ(player.at(line), counts[0]) << line;
        EXPECT_EQ(banker.at(line), counts[1]) << line;
    }
}

// Coups whose outcome is certain: the cards dealt so far, and a shoe left of one
// value only. Each lists the EV of every bet settled by the outcome, by hand
// from the pay tables.
struct CertainCoup
{
    const char* name;
    // Baccarat values in the order dealt: Player, Banker, Player, Banker. Thus {10, 2, 10, 2}
    // gives Player 0 and Banker 4. Fewer than four cards leave the rest of the opening to the
    // shoe, and an empty list means a coup not yet begun.
    std::vector<int32_t> dealt;
    // Six are enough for any coup, which never takes more. As they are all alike, the order in
    // which they come out cannot matter, and one outcome has probability 1.
    int32_t value; // of the cards left, six of them
    // Lists only the bets that do not lose. One of kOutcomeBets missing from the map is expected
    // at -1, so a bet that pushes must be written out with 0.
    std::map<std::string, double> ev;
};

// Bets that lose on every coup below unless a case says otherwise.
const char* const kOutcomeBets[] = {"banker",
                                    "banker_4pct",
                                    "banker_no_commission",
                                    "ez_banker",
                                    "player",
                                    "tie",
                                    "tie_9",
                                    "dragon7",
                                    "panda8",
                                    "dragon_bonus_player",
                                    "dragon_bonus_banker",
                                    "big",
                                    "small",
                                    "super6",
                                    "tiger",
                                    "small_tiger",
                                    "big_tiger",
                                    "tiger_tie"};

// A tie returns the stake on the Banker and Player bets, hence the zeros. `small` pays because the
// coup ends on four cards. The dragon bonus bets are left out, as they lose on a tie unless both
// sides hold naturals.
const std::map<std::string, double> kTieOnTwoCards = {
    {"banker", 0},    {"banker_4pct", 0}, {"banker_no_commission", 0},
    {"ez_banker", 0}, {"player", 0},      {"tie", 8},
    {"tie_9", 9},     {"small", 1.5}};

// `base` is taken by value, so the shared constant stays as it is. Entries in `more` replace those
// of the same id or are added: over kTieOnTwoCards, {"small", -1} turns 1.5 into a loss.
std::map<std::string, double> With(std::map<std::string, double> base,
                                   const std::map<std::string, double>& more)
{
    for (const auto& [id, ev] : more)
        base[id] = ev;
    return base;
}

// Built from the constant above when the program starts, and initialisation follows the order of
// definition within a file. This must therefore stay below kTieOnTwoCards and above kCertainCoups.
// More than four cards turn `small` into a loss and let `big` pay 0.54.
const std::map<std::string, double> kTieOnThreeCards =
    With(kTieOnTwoCards, {{"small", -1}, {"big", 0.54}});

// The plain Banker win, before the special totals. The cases below override two entries:
// `banker_no_commission` drops to 0.5 when Banker wins with 6, and `ez_banker` pushes when Banker
// wins with a three-card 7.
const std::map<std::string, double> kBankerWins = {
    {"banker", 0.95}, {"banker_4pct", 0.96}, {"banker_no_commission", 1}, {"ez_banker", 1}};

// To trace one: {10, 2, 10, 2} with threes left gives Player 0 and Banker 4. Player draws to 3,
// Banker draws against that three and reaches 7, so Banker wins 7-3 on three cards and `dragon7`
// pays 40. In the natural 9 against 2 the margin is seven, yet the bonus pays 1, since a natural
// win has its own line ahead of the margins.
const CertainCoup kCertainCoups[] = {
    {"0-0 tie on three cards each", {}, 10, kTieOnThreeCards},
    {"natural 8-8 tie",
     {},
     4,
     With(kTieOnTwoCards, {{"dragon_bonus_player", 0}, {"dragon_bonus_banker", 0}})},
    {"6-6 tie on two cards", {}, 3, With(kTieOnTwoCards, {{"tiger_tie", 35}})},
    {"6-6 tie on three cards each",
     {},
     2,
     With(kTieOnTwoCards, {{"small", -1}, {"big", 0.54}, {"tiger_tie", 35}})},
    {"Banker wins 7-3 on three cards",
     {10, 2, 10, 2},
     3,
     With(kBankerWins,
          {{"ez_banker", 0}, {"dragon7", 40}, {"dragon_bonus_banker", 1}, {"big", 0.54}})},
    {"Player wins 8-7 on three cards",
     {10, 10, 5, 7},
     3,
     {{"player", 1}, {"panda8", 25}, {"big", 0.54}}},
    {"Banker natural 9 against 2",
     {10, 10, 2},
     9,
     With(kBankerWins, {{"dragon_bonus_banker", 1}, {"small", 1.5}})},
    {"Banker wins 9-0 on three cards",
     {10, 10, 5, 4},
     5,
     With(kBankerWins, {{"dragon_bonus_banker", 30}, {"big", 0.54}})},
    {"Banker wins on a two-card 6",
     {10, 10, 5, 6},
     10,
     With(kBankerWins, {{"banker_no_commission", 0.5},
                        {"big", 0.54},
                        {"super6", 12},
                        {"tiger", 12},
                        {"small_tiger", 22}})},
    {"Banker wins on a three-card 6",
     {10, 10, 10, 2},
     4,
     With(kBankerWins, {{"banker_no_commission", 0.5},
                        {"big", 0.54},
                        {"super6", 12},
                        {"tiger", 20},
                        {"big_tiger", 50}})},
    {"Player wins 7-3, not a natural",
     {10, 10, 7, 3},
     10,
     {{"player", 1}, {"dragon_bonus_player", 1}, {"big", 0.54}}},
    {"Player natural 8 wins by 8",
     {4, 10, 4},
     10,
     {{"player", 1}, {"dragon_bonus_player", 1}, {"small", 1.5}}},
    // A side bet needs its side to win: three-card sevens and eights that tie lose.
    {"7-7 tie on three cards each", {10, 10, 10, 10}, 7, kTieOnThreeCards},
    {"8-8 tie on three cards each", {10, 10, 10, 10}, 8, kTieOnThreeCards},
};

TEST(Bets, PayTablesOnCertainCoups)
{
    const TRuleSet rules = All();
    for (const CertainCoup& c : kCertainCoups) {
        SCOPED_TRACE(c.name);
        TShoeCounts left{};
        left[c.value] = 6;
        // A coup not yet begun is computed with the tables, one under way by DistributeCoupRest
        // from the cards on the table. The cases thus exercise both ways into a distribution.
        const TOutcomeDistribution d = c.dealt.empty() ? DistributeShoe(left, 6, Table())
                                                       : DistributeCoupRest(left, 6, c.dealt);
        const auto ev = EvById(rules, d, nullptr);
        for (const char* id : kOutcomeBets) {
            // The loop runs over the bets and not over the case's own map, so a bet that wrongly
            // pays on a coup where no case mentions it is caught as well.
            const auto expected = c.ev.find(id);
            EXPECT_NEAR(static_cast<double>(ev.at(id)),
                        expected == c.ev.end() ? -1.0 : expected->second, 1e-15)
                << id;
        }
    }
}

TEST(Bets, PairBetsOnCertainStarts)
{
    // Ranks dealt and the one rank left: the pairs of the first four cards are certain.
    struct Case
    {
        const char* name;
        // Ranks in the order Player, Banker, Player, Banker, with `left` filling the places that
        // remain. {K, Q, K} with queens left gives Player K-K and Banker Q-Q.
        std::vector<int32_t> dealt;
        int32_t left;
        // `either` pays 5 once, even when both sides pair. `tiger` has three steps: 100 for two
        // pairs of one rank, 20 for two pairs of different ranks, 4 for a single pair.
        double player, banker, either, tiger;
    };
    const Case cases[] = {
        {"both sides pair in one rank", {}, kKing, 11, 11, 5, 100},
        {"both pair, different ranks", {kKing, kQueen, kKing}, kQueen, 11, 11, 5, 20},
        {"Player pairs", {kKing, kQueen, kKing}, kJack, 11, -1, 5, 4},
        {"Banker pairs", {kKing, kQueen, kJack}, kQueen, -1, 11, 5, 4},
        {"K and Q are no pair", {kKing, kQueen, kQueen}, 10, -1, -1, -1, -1},
    };
    TRuleSet rules{"pairs", {}};
    for (const char* id : {"player_pair", "banker_pair", "either_pair", "tiger_pair"})
        rules.Bets.push_back(TBet::Default(*FindBet(id)));
    // EvaluateBets wants a distribution, but these four bets are settled from the pair tally
    // alone. A full deck that has nothing to do with the cases shows that: the expected EVs hold
    // regardless of it.
    const TOutcomeDistribution unused = DistributeShoe(TShoeCounts::Decks(1), 52, Table());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRankCounts left;
        left[c.left] = 6;
        const TPairTally pairs = TallyPairsRest(left, 6, c.dealt);
        const auto ev = EvById(rules, unused, &pairs);
        EXPECT_NEAR(static_cast<double>(ev.at("player_pair")), c.player, 1e-15);
        EXPECT_NEAR(static_cast<double>(ev.at("banker_pair")), c.banker, 1e-15);
        EXPECT_NEAR(static_cast<double>(ev.at("either_pair")), c.either, 1e-15);
        EXPECT_NEAR(static_cast<double>(ev.at("tiger_pair")), c.tiger, 1e-15);
    }
}

TEST(Bets, PairBetsNeedRanks)
{
    const TRuleSet rules = *PresetRuleSet("standard");
    EXPECT_TRUE(rules.NeedsRanks());
    EXPECT_FALSE(PresetRuleSet("ez")->NeedsRanks());
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    // Without a tally the plain evaluator still returns one entry per bet and marks those on ranks
    // as not Known, so positions keep matching `rules.Bets`.
    const std::vector<TBetOdds> odds = EvaluateBets(rules, d, nullptr);
    for (size_t i = 0; i < rules.Bets.size(); ++i)
        EXPECT_EQ(odds[i].Known, rules.Bets[i].Def->Events == TBetEvents::Outcome)
            << rules.Bets[i].Def->Id;
    std::vector<long double> ev(rules.Bets.size());
    const TCompiledTally compiled(Table());
    (void)TCompiledBets(compiled, rules).Evaluate(TShoeCounts::Decks(8), 416, nullptr, ev);
    // The compiled evaluator has no Known flag and writes NaN instead. Positions 3 and 4 are rank
    // bets in the `standard` preset and position 0 is settled by the outcome, so changing the
    // order of that preset means changing these indices.
    EXPECT_TRUE(std::isnan(ev[3]) && std::isnan(ev[4]));
    EXPECT_FALSE(std::isnan(ev[0]));
}

TEST(Bets, EachBetsProbabilitiesSumToOne)
{
    const TRuleSet rules = All();
    const TCompiledTally compiled(Table());
    // The fixed seed gives the same shoes on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 100; ++trial) {
        TRankCounts ranks = TRankCounts::Decks(8);
        // At most 400 of the 416 cards are removed, which leaves at least 16: enough for a whole
        // coup, and enough that the redraw loop below always finds a rank still in the shoe.
        const int dealt = std::uniform_int_distribution<int>(0, 400)(random);
        for (int k = 0; k < dealt; ++k) {
            int32_t rank;
            do
                rank = std::uniform_int_distribution<int32_t>(1, kRanks)(random);
            while (ranks[rank] == 0);
            --ranks[rank];
        }
        const int32_t n = 416 - dealt;
        const TOutcomeDistribution d = compiled.Distribute(ranks.Values(), n);
        const TPairTally pairs = TallyPairs(ranks, n);
        const std::vector<TBetOdds> plain = EvaluateBets(rules, d, &pairs);
        for (size_t i = 0; i < rules.Bets.size(); ++i) {
            // A bet's lines must split the outcomes without gap or overlap. An outcome missing
            // from the lines would bring the sum below 1, and one counted on two lines would bring
            // it above.
            long double sum = 0;
            for (const long double p : plain[i].Probability)
                sum += p;
            EXPECT_NEAR(static_cast<double>(sum), 1.0, 1e-15);
        }
    }
}

TEST(Bets, CompiledBetsAgreeWithTheWholeDistribution)
{
    std::mt19937_64 random(21);
    for (const std::string_view name : PresetNames()) {
        SCOPED_TRACE(name);
        const TRuleSet rules = *PresetRuleSet(name);
        const TCompiledBets bets(Compiled(), rules);
        // The sets tell apart no more than the bets and the winner need.
        EXPECT_LE(bets.SetCount(), name == "all" ? 42u : name == "everything" ? 100u : 18u);
        for (int trial = 0; trial < 20; ++trial) {
            // Counts are drawn for each card with its suit, because Perfect Pair needs suits. The
            // ranks and values used below are derived from this one shoe, so the evaluators are
            // compared on the same cards.
            TSuitCounts cards;
            for (int32_t& count : cards.ByCard)
                count = std::uniform_int_distribution<int32_t>(0, 10)(random);
            // The random counts may all come out as zero. The added kings guarantee enough cards
            // for a coup, so the check below accepts the shoe on every trial.
            cards(kKing, 0) += kMinCards;
            const TRankCounts ranks = cards.Ranks();
            const TShoeCheck check = CheckRankShoe(ranks);
            ASSERT_TRUE(check.Accepted());
            const TOutcomeDistribution d = DistributeShoe(ranks.Values(), check.CardTotal, Table());
            // Every bet there is, Perfect Pair too, from a shoe given by card.
            const TPairTally pairs = TallyOpening(cards, check.CardTotal);
            const std::vector<TBetOdds> plain = EvaluateBets(rules, d, &pairs);
            std::vector<long double> ev(rules.Bets.size());
            std::vector<long double> win(rules.Bets.size());
            // One call fills `ev` and `win` and also returns the tally of who wins. The tally is
            // made of whole counts and must match exactly, while the EVs are allowed a rounding
            // error.
            EXPECT_EQ(bets.Evaluate(ranks.Values(), check.CardTotal, &pairs, ev, win), d.Tally());
            for (size_t i = 0; i < ev.size(); ++i) {
                EXPECT_NEAR(static_cast<double>(ev[i]), static_cast<double>(plain[i].Ev), 1e-15)
                    << rules.Bets[i].Def->Id;
                // The chance of a paying line, as the lines' probabilities add up to it.
                long double paying = 0;
                for (size_t line = 0; line < plain[i].Probability.size(); ++line)
                    if (rules.Bets[i].Pays[line] > 0)
                        paying += plain[i].Probability[line];
                EXPECT_NEAR(static_cast<double>(win[i]), static_cast<double>(paying), 1e-15)
                    << rules.Bets[i].Def->Id;
            }
            // The buffers still hold numbers from the call above. Finding NaN in them now shows
            // that the evaluator writes it for rank bets, and does not just skip them and leave
            // stale values behind.
            bets.Evaluate(ranks.Values(), check.CardTotal, nullptr, ev, win);
            for (size_t i = 0; i < ev.size(); ++i) {
                EXPECT_EQ(std::isnan(ev[i]), SettlesOnRanks(rules.Bets[i].Def->Events));
                EXPECT_EQ(std::isnan(win[i]), std::isnan(ev[i]));
            }
        }
    }
}

TEST(Bets, ManyShoesSideBySideAsOneByOne)
{
    // Nine shoes: a full vector of eight and one more in a vector of its own,
    // from one deck to the card limit, on every kernel this processor runs.
    const TRuleSet rules = *PresetRuleSet("all");
    const TCompiledBets bets(Compiled(), rules);
    std::mt19937_64 random(64);
    std::vector<TRankCounts> ranks;
    std::vector<TShoeCounts> values;
    std::vector<int32_t> n;
    std::vector<TPairTally> pairs;
    // Shoe 4 draws counts up to 111 where the others stop at 30, so one far larger shoe can share
    // the vector of eight with ordinary ones. The aces added afterwards keep even a shoe of zeros
    // playable.
    for (int shoe = 0; shoe < 9; ++shoe) {
        TRankCounts r;
        for (int32_t& count : r.ByRank)
            count = std::uniform_int_distribution<int32_t>(0, shoe == 4 ? 111 : 30)(random);
        r[kAce] += kMinCards;
        ranks.push_back(r);
        values.push_back(r.Values());
        n.push_back(CheckRankShoe(r).CardTotal);
        pairs.push_back(TallyPairs(r, n.back()));
    }
    // Addresses are taken only once `pairs` has its final size. Taken inside the loop above, they
    // would dangle as soon as a push_back moved the vector.
    std::vector<const TPairTally*> pairsOf;
    for (const TPairTally& p : pairs)
        pairsOf.push_back(&p);
    // One flat row of EVs per shoe, in the order of `rules.Bets`. With the 22 bets of this preset,
    // bet 3 of shoe 2 stands at 2 * 22 + 3 = 47.
    std::vector<long double> many(9 * rules.Bets.size());
    std::vector<TShoeTally> tallies(9);
    bets.EvaluateMany(values, n, pairsOf, many, tallies);
    for (size_t shoe = 0; shoe < 9; ++shoe) {
        SCOPED_TRACE(shoe);
        std::vector<long double> one(rules.Bets.size());
        // Exact equality is meant here, for the EVs below too. A shoe must give the same bits
        // whether it is computed in a full vector, as the ninth one left over, or alone.
        EXPECT_EQ(tallies[shoe], bets.Evaluate(values[shoe], n[shoe], &pairs[shoe], one));
        EXPECT_EQ(tallies[shoe], Compiled().Tally(values[shoe], n[shoe]));
        for (size_t b = 0; b < one.size(); ++b)
            EXPECT_EQ(many[shoe * one.size() + b], one[b]) << rules.Bets[b].Def->Id;
    }

    // Counts by outcome: both instruction sets give the walk's integers.
    std::array<uint16_t, kOutcomeCount> identity{};
    // Each outcome becomes a set of its own, so the set counts are simply the outcome counts and
    // can be compared one by one with the plain walk.
    for (int32_t e = 0; e < kOutcomeCount; ++e)
        identity[static_cast<size_t>(e)] = static_cast<uint16_t>(e);
    const TOutcomeSets sets = Compiled().CompileOutcomeSets(identity, kOutcomeCount);
    // CountOutcomeSetsMany fills one vector, so only the first kLanes of the nine shoes are
    // passed, with their totals cut to the same length.
    const std::span<const TShoeCounts> eight(values.data(), TCompiledTally::kLanes);
    const std::span<const int32_t> eightN(n.data(), TCompiledTally::kLanes);
    for (const TLaneKernel kernel :
         {TLaneKernel::Best, TLaneKernel::Int64Plain, TLaneKernel::Int64Avx512,
          TLaneKernel::DoubleAvx2, TLaneKernel::DoubleAvx512}) {
        // The trace shows what ChooseKernel settles on for these card totals, which need not be
        // the kernel asked for in the loop.
        SCOPED_TRACE(KernelName(TCompiledTally::ChooseKernel(eightN, kernel)));
        // Laid out the other way round from `many`: the lanes of one outcome lie together. With
        // eight lanes, outcome 5 of shoe 2 is at 5 * 8 + 2 = 42.
        std::vector<int64_t> counts(kOutcomeCount * TCompiledTally::kLanes);
        Compiled().CountOutcomeSetsMany(sets, eight, eightN, counts.data(), kernel);
        for (size_t shoe = 0; shoe < TCompiledTally::kLanes; ++shoe) {
            const TOutcomeDistribution walk = DistributeShoe(values[shoe], n[shoe], Table());
            for (size_t e = 0; e < kOutcomeCount; ++e)
                ASSERT_EQ(counts[e * TCompiledTally::kLanes + shoe], walk.Count[e])
                    << "shoe " << shoe << ", outcome " << e;
        }
    }
    // Nine shoes with only three card totals: the lengths must agree, and a mismatch is refused
    // with an exception.
    EXPECT_THROW(bets.EvaluateMany(values, std::span(n).first(3), pairsOf, many, tallies),
                 std::invalid_argument);
}

TEST(Bets, OutcomeSetsCountExactly)
{
    // Sets by Player total: the counts must be the distribution's, summed.
    std::array<uint16_t, kOutcomeCount> setOf{};
    // Player totals run from 0 to 9, which gives the ten sets announced to CompileOutcomeSets.
    // Many outcomes share a set, so this tests the summing that the identity mapping above does
    // not.
    for (int32_t e = 0; e < kOutcomeCount; ++e)
        setOf[static_cast<size_t>(e)] = static_cast<uint16_t>(OutcomeAt(e).PlayerTotal);
    const TOutcomeSets sets = Compiled().CompileOutcomeSets(setOf, 10);
    const TShoeCounts shoe = TShoeCounts::Decks(6);
    const TOutcomeDistribution d = DistributeShoe(shoe, 312, Table());
    std::array<int64_t, 10> expected{}, counted{};
    for (int32_t e = 0; e < kOutcomeCount; ++e)
        expected[static_cast<size_t>(setOf[static_cast<size_t>(e)])] +=
            d.Count[static_cast<size_t>(e)];
    Compiled().CountOutcomeSets(sets, shoe, 312, counted.data());
    EXPECT_EQ(counted, expected);
    // With ten sets the valid numbers are 0 to 9, so 10 is the first one out of range. A single
    // bad entry has to be enough for a refusal.
    setOf[7] = 10;
    EXPECT_THROW((void)Compiled().CompileOutcomeSets(setOf, 10), std::invalid_argument);
}

TEST(Bets, PresetsNameKnownBets)
{
    for (const std::string_view name : PresetNames()) {
        const std::optional<TRuleSet> rules = PresetRuleSet(name);
        ASSERT_TRUE(rules) << name;
        EXPECT_FALSE(rules->Bets.empty());
        EXPECT_EQ(rules->Name, name);
    }
    // Every bet is in `everything`, in the catalogue's order; `all` keeps the
    // 22 bets it had before the newer side bets came, so its studies hold.
    const TRuleSet everything = *PresetRuleSet("everything");
    ASSERT_EQ(everything.Bets.size(), BetCatalogue().size());
    // Compares addresses, not ids. A preset must point at the catalogue's own definitions, which
    // NewerBetsAgreeWithEveryDealOfSmallShoes relies on when it takes a bet's place by pointer
    // subtraction.
    for (size_t i = 0; i < everything.Bets.size(); ++i)
        EXPECT_EQ(everything.Bets[i].Def, &BetCatalogue()[i]);
    const TRuleSet all = *PresetRuleSet("all");
    ASSERT_EQ(all.Bets.size(), 22u);
    EXPECT_EQ(all.Bets.back().Def->Id, "tiger_pair");
    for (size_t i = 0; i < all.Bets.size(); ++i)
        EXPECT_EQ(all.Bets[i].Def, &BetCatalogue()[i]);
    EXPECT_FALSE(PresetRuleSet("nonsense"));
    const TRuleSet tiger = *PresetRuleSet("tiger");
    std::vector<std::string_view> ids;
    for (const TBet& bet : tiger.Bets)
        ids.push_back(bet.Def->Id);
    EXPECT_EQ(ids, (std::vector<std::string_view>{"banker_no_commission", "player", "tie", "tiger",
                                                  "small_tiger", "big_tiger", "tiger_tie",
                                                  "tiger_pair"}));
}

TEST(RuleFile, ReadsBetsAndPays)
{
    const TRuleSetOrError read = ParseRuleSet(R"({
        "name": "Tie 9:1 house",
        "bets": [
            "banker",
            {"id": "tie", "pays": {"win": 9}},
            {"id": "dragon_bonus_player",
             "pays": {"natural_win": 1, "win_by_9": 40, "win_by_8": 12, "win_by_7": 6,
                      "win_by_6": 4, "win_by_5": 2, "win_by_4": 1}}
        ]
    })",
                                              "house.json");
    ASSERT_TRUE(read.Rules) << read.Error;
    const TRuleSet& rules = *read.Rules;
    EXPECT_EQ(rules.Name, "Tie 9:1 house");
    ASSERT_EQ(rules.Bets.size(), 3u);
    // A bet given by its bare id takes the default pays of the catalogue.
    EXPECT_EQ(rules.Bets[0].Pays, TBet::Default(*FindBet("banker")).Pays);
    EXPECT_EQ(rules.Bets[1].Pays[0], 9.0L);
    // Pays follow the order of the bet's lines, not that of the file: `win_by_9` is written second
    // but sits at index 2. The line at index 8 is the loss, which a file cannot set and which
    // stays at -1.
    EXPECT_EQ(rules.Bets[2].Pays[2], 40.0L);
    EXPECT_EQ(rules.Bets[2].Pays[8], -1.0L);
    // The file's tie is the preset tie_9 in all but its name.
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    const auto ev = EvById(rules, d, nullptr);
    // The same pays on the same distribution must give the same bits, so no tolerance is used.
    EXPECT_EQ(ev.at("tie"), EvById(All(), d, nullptr).at("tie_9"));
}

TEST(RuleFile, RefusesBadFiles)
{
    struct Case
    {
        const char* text;
        const char* error; // a part of the message
    };
    const Case cases[] = {
        {"{\"bets\": [\"banker\",]}", "rules.json:1:"},
        {"{\n\"bets\": [\n\"banker\"\n", "rules.json:4:"},
        {"{\"bets\": [\"baccarat\"]}", "unknown bet id 'baccarat'"},
        {"{\"bets\": []}", "non-empty list"},
        {"[\"banker\"]", "JSON object"},
        {"{\"bets\": [\"tie\"], \"pays\": 3}", "unknown key 'pays'"},
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"win\": -8}}]}", "negative"},
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"win\": \"8\"}}]}", "not a number"},
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"wins\": 8}}]}", "no line 'wins'"},
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"win\": 8, \"lose\": 0}}]}", "cannot be set"},
        {"{\"bets\": [{\"id\": \"tiger\", \"pays\": {\"win_2card\": 12}}]}",
         "does not give the line 'win_3card'"},
        {"{\"bets\": [\"tie\", \"tie\"]}", "listed twice"},
        {"{\"bets\": [{\"pays\": {\"win\": 8}}]}", "no \"id\""},
        {"{\"bets\": [{\"id\": \"tie\", \"odds\": 8}]}", "unknown key 'odds'"},
        {"{\"bets\": [7]}", "an id or an object"},
        {"{\"name\": 4, \"bets\": [\"tie\"]}", "\"name\" must be a string"},
        {"", "rules.json:1:"},
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"win\": 1e99999}}]}", "number overflow"},
        // A key twice, at every level: the last would otherwise win unseen.
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"win\": 9, \"win\": 1}}]}",
         "rules.json:1:44: the key 'win' is given twice in one object (first at 1:34)"},
        {"{\"bets\": [{\"id\": \"tie\", \"id\": \"tie_9\"}]}", "the key 'id' is given twice"},
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"win\": 9}, \"pays\": {\"win\": 1}}]}",
         "the key 'pays' is given twice"},
        {"{\"bets\": [\"tie\"], \"bets\": [\"banker\"]}", "rules.json:1:19: the key 'bets'"},
        {"{\"name\": \"a\", \"bets\": [\"tie\"], \"name\": \"b\"}", "the key 'name'"},
        {"{\"name\": {\"x\": 1, \"x\": 1}, \"bets\": [\"tie\"]}", "the key 'x'"},
        // Alike once the escapes are read, and an escaped quote inside the key.
        {"{\"bets\": [{\"id\": \"tie\", \"pays\": {\"win\": 9, \"\\u0077in\": 9}}]}",
         "1:44: the key 'win' is given twice"},
        {"{\"a\\\"b\": 1, \"a\\\"b\": 2}",
         "1:13: the key 'a\"b' is given twice in one object (first at 1:2)"},
    };
    for (const Case& c : cases) {
        const TRuleSetOrError read = ParseRuleSet(c.text, "rules.json");
        EXPECT_FALSE(read.Rules) << c.text;
        EXPECT_NE(read.Error.find(c.error), std::string::npos) << c.text << "\n" << read.Error;
        // `rfind` with position 0 can match only at the very start, so this checks that the
        // message begins with the file name.
        EXPECT_EQ(read.Error.rfind("rules.json", 0), 0u) << read.Error;
    }
}

TEST(RuleFile, DuplicateKeysArePlacedWhereTheyStand)
{
    // The columns are counted within the third line: three spaces and `"pays": {` take 12 places,
    // so the first `win` is at 13 and the second at 23.
    const TRuleSetOrError read = ParseRuleSet("{\"bets\": [\n"
                                              "  {\"id\": \"tie\",\n"
                                              "   \"pays\": {\"win\": 9, \"win\": 1}}\n"
                                              "]}",
                                              "house.json");
    EXPECT_FALSE(read.Rules);
    EXPECT_EQ(read.Error, "house.json:3:23: the key 'win' is given twice in one object (first "
                          "at 3:13)");
    // The same key in two objects is no repeat.
    EXPECT_TRUE(ParseRuleSet(R"({"bets": [{"id": "tie", "pays": {"win": 9}},
                                          {"id": "tie_9", "pays": {"win": 9}}]})",
                             "house.json")
                    .Rules);
}

TEST(RuleFile, PaysWithinRange)
{
    // Every number a pay can be written as, through the parser's integers,
    // its floating numbers and the ones it gives up on.
    struct Case
    {
        // Put into the JSON text exactly as written, so that the parser sees this very spelling;
        // 1000000, 1e6 and 1000000.0 are one value but take different ways through it.
        const char* pay;
        const char* error; // found in the message, or empty when the pay is read
        long double read;
    };
    // The limit itself may be paid, and half a unit above it may not. The long integers lie on
    // both sides of the 64-bit signed and unsigned ranges, where a parser must change its number
    // type. 1e4932 still fits an 80-bit long double and is refused as too large, while 1.2e4932
    // does not fit and is refused as not finite.
    const Case cases[] = {
        {"0", "", 0},
        {"0.95", "", 0.95L},
        {"1000000", "", 1'000'000},
        {"1e6", "", 1'000'000},
        {"1000000.0", "", 1'000'000},
        {"-0", "", 0},
        {"-0.0", "", 0},
        {"-0e10", "", 0},
        {"1000000.5", "above the most a line may pay, 1000000", 0},
        {"1000001", "above the most", 0},
        {"1e308", "above the most", 0},
        {"1e400", "above the most", 0},
        {"1e4932", "above the most", 0},
        {"1.2e4932", "house.json:1:41: the number 1.2e4932 is not a finite number", 0},
        {"1e5000", "house.json:1:41: the number 1e5000 is not a finite number", 0},
        {"-1e5000", "house.json:1:41: the number -1e5000 is not a finite number", 0},
        {"-1", "negative", 0},
        {"-0.000001", "negative", 0},
        {"-9223372036854775808", "negative", 0},
        {"-9223372036854775809", "negative", 0},
        {"9223372036854775807", "above the most", 0},
        {"18446744073709551615", "above the most", 0},
        {"18446744073709551616", "above the most", 0},
        {"340282366920938463463374607431768211456", "above the most", 0},
        {"\"8\"", "the pay of 'win' is not a number", 0},
        {"true", "not a number", 0},
        {"null", "not a number", 0},
        {"[8]", "not a number", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pay);
        // The text before the pay is 40 characters long, which is why the messages about numbers
        // that are not finite point to column 41.
        const std::string text =
            std::string(R"({"bets": [{"id": "tie", "pays": {"win": )") + c.pay + "}}]}";
        const TRuleSetOrError read = ParseRuleSet(text, "house.json");
        if (*c.error) {
            EXPECT_FALSE(read.Rules);
            EXPECT_NE(read.Error.find(c.error), std::string::npos) << read.Error;
            EXPECT_EQ(read.Error.rfind("house.json:", 0), 0u) << read.Error;
            continue;
        }
        ASSERT_TRUE(read.Rules) << read.Error;
        const long double pay = read.Rules->Bets[0].Pays[0];
        // Compared exactly with a long double literal. Where long double is wider than double, a
        // 0.95 that had passed through a double would differ from 0.95L and fail here.
        EXPECT_EQ(pay, c.read);
        // A pay of -0 would be shown as "-0".
        EXPECT_FALSE(std::signbit(pay));
        // An empty answer from CheckPay means the pay is allowed. What the file reader accepts
        // must also pass this check.
        EXPECT_EQ(CheckPay(pay), "");
    }
}

TEST(RuleFile, LoadsPresetsAndNamesMissingFiles)
{
    // LoadRuleSet takes either a preset's name or a path. `ez` gives a preset without any file,
    // while a name that no preset has is tried as a file and must appear in the error.
    EXPECT_EQ(LoadRuleSet("ez").Rules->Bets.size(), 5u);
    const TRuleSetOrError missing = LoadRuleSet("no-such-file.json");
    EXPECT_FALSE(missing.Rules);
    EXPECT_NE(missing.Error.find("no-such-file.json"), std::string::npos);
}

// A small file in the test's own directory, named after this process so that
// runs side by side share nothing.
std::string TestPath(const std::string& name)
{
    return testing::TempDir() + "korvalo-rules-" + std::to_string(getpid()) + "-" + name;
}

std::string WriteTestFile(const std::string& name, const std::string& text)
{
    const std::string path = TestPath(name);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned. Binary mode keeps the size equal to `text.size()`, which the
    // tests of the cap count on.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(SmallFile, ReadsRegularFilesUpToTheirCap)
{
    const std::string text = "{\"bets\": [\"tie\"]}";
    const std::string path = WriteTestFile("small.json", text);
    const int64_t size = static_cast<int64_t>(text.size());
    struct Case
    {
        int64_t cap;
        bool read;
    };
    // The cap is inclusive: a file of exactly `cap` bytes is read, and one byte more is refused as
    // a whole, with no shortened text handed back.
    for (const Case c : {Case{size, true}, Case{size + 1, true}, Case{kMaxRuleFileBytes, true},
                         Case{size - 1, false}, Case{0, false}}) {
        SCOPED_TRACE(c.cap);
        const TFileTextOrError file = ReadSmallFile(path, c.cap);
        if (c.read) {
            EXPECT_EQ(file.Text, text);
            EXPECT_EQ(file.Error, "");
        } else {
            EXPECT_FALSE(file.Text);
            EXPECT_EQ(file.Error, path + ": the file is larger than " + std::to_string(c.cap) +
                                      " bytes, the most that is read");
        }
    }
    // An empty file fits even a cap of 0. It must come back as a text that is empty, which differs
    // from having no text at all.
    const std::string empty = WriteTestFile("empty.json", "");
    EXPECT_EQ(ReadSmallFile(empty, 0).Text, "");
    std::remove(path.c_str());
    std::remove(empty.c_str());
}

TEST(SmallFile, RefusesWhatIsNoRegularFileBeforeReadingIt)
{
    const std::string fifo = TestPath("fifo");
    // No process opens the other end of this pipe, so an ordinary blocking open for reading would
    // wait without end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = TestPath("socket");
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first because `copy` adds no terminating NUL. The length check below leaves at least
    // one of these zero bytes behind the path to end it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the file system. Nothing needs to listen on
    // it, as only the kind of file matters here.
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const std::string directory = TestPath("directory");
    ASSERT_EQ(mkdir(directory.c_str(), 0700), 0);
    struct Case
    {
        std::string path;
        std::string error; // after "<path>: "
    };
    // Each would hang the reader or fill its memory were it opened and read
    // as a file: a pipe with no writer, a device without end.
    const Case cases[] = {
        {fifo, "a pipe, not a regular file"},
        {"/dev/zero", "a device, not a regular file"},
        {"/dev/null", "a device, not a regular file"},
        {socketPath, "a socket, not a regular file"},
        {directory, "a directory, not a regular file"},
        {directory + "/", "a directory, not a regular file"},
        // A size of 0 that says nothing of what a read gives.
        {"/proc/self/maps", "the file is larger than 16 bytes, the most that is read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const TFileTextOrError file = ReadSmallFile(c.path, 16);
        EXPECT_FALSE(file.Text);
        // Refused is not the same as missing: these paths exist, so the flag must stay false
        // although there is no text.
        EXPECT_FALSE(file.Missing);
        EXPECT_EQ(file.Error, c.path + ": " + c.error);
        // A rule file is read by the same reader, and refused alike.
        if (!c.path.starts_with("/proc")) {
            // The /proc entry is left out because LoadRuleSet reads with its own, far larger cap,
            // so the message about 16 bytes would not come from it.
            const TRuleSetOrError rules = LoadRuleSet(c.path);
            EXPECT_FALSE(rules.Rules);
            EXPECT_EQ(rules.Error, file.Error);
        }
    }
    const TFileTextOrError missing = ReadSmallFile(TestPath("missing"), 16);
    EXPECT_FALSE(missing.Text);
    EXPECT_TRUE(missing.Missing);
    EXPECT_EQ(missing.Error, TestPath("missing") + ": no such file");
    // A path the system would cut short at its NUL names no file.
    EXPECT_TRUE(ReadSmallFile(std::string_view("/dev/null\0x", 11), 16).Missing);
    // Closing the descriptor does not remove the socket's path, so that is removed separately,
    // like the pipe and the directory.
    close(listener);
    std::remove(socketPath.c_str());
    std::remove(fifo.c_str());
    rmdir(directory.c_str());
}

TEST(SmallFile, RuleFilesHaveACap)
{
    // A rule file as good as any, but for a megabyte of spaces after it.
    const std::string rules = "{\"bets\": [\"tie\"]}";
    // JSON allows blanks after the document, so the padding changes the size and nothing else.
    // This file has exactly kMaxRuleFileBytes bytes and the next has one more, so the cap alone
    // decides between them.
    const std::string atCap =
        WriteTestFile("at-cap.json", rules + std::string(kMaxRuleFileBytes - rules.size(), ' '));
    const std::string overCap = WriteTestFile(
        "over-cap.json", rules + std::string(kMaxRuleFileBytes - rules.size() + 1, ' '));
    EXPECT_TRUE(LoadRuleSet(atCap).Rules) << LoadRuleSet(atCap).Error;
    const TRuleSetOrError over = LoadRuleSet(overCap);
    EXPECT_FALSE(over.Rules);
    // The number is written out here, which pins the cap at 1024 * 1024 bytes; changing the
    // constant means changing this text.
    EXPECT_EQ(over.Error,
              overCap + ": the file is larger than 1048576 bytes, the most that is read");
    std::remove(atCap.c_str());
    std::remove(overCap.c_str());
}

} // namespace

namespace {

// Every bet loses its stake on exactly one line, and the compiled EVs and the
// plain ones both take the loss from that line.
TEST(Bets, EveryBetHasOneLosingLine)
{
    for (const TBetDef& def : BetCatalogue()) {
        SCOPED_TRACE(std::string(def.Id));
        // An index into `def.Lines`. It is checked against the size with ASSERT first, so that a
        // wrong one ends the test before the lines below use it.
        const size_t lose = LoseLine(def);
        ASSERT_LT(lose, def.Lines.size());
        EXPECT_EQ(def.Lines[lose].Name, "lose");
        EXPECT_EQ(def.Lines[lose].Pays, -1);
        // This is what makes a rule file that gives a pay for `lose` fail with "cannot be set",
        // and so keeps the loss at the whole stake.
        EXPECT_FALSE(def.Lines[lose].Settable);
        // Counted by name, separately from LoseLine, which returns a single index and so could not
        // reveal a second losing line.
        size_t losing = 0;
        for (const TBetLine& line : def.Lines)
            losing += line.Name == "lose";
        EXPECT_EQ(losing, 1u);
    }
}

} // namespace
