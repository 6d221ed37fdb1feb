// The opening four cards by card: every deal of small shoes laid out card by
// card, the published Perfect Pair edges, and the suited tally against the
// rank tallies it must sum to.
#include "Suits.h"
#include "Bets.h"
#include "BruteForceCoup.h"
#include "CompiledBets.h"
#include "CompiledTally.h"
#include "RuleFile.h"
#include "SharedTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

struct Card
{
    // rank is 1 to 13; suit 0 to 3 is spades, hearts, diamonds, clubs, the numbering CardIndex
    // takes.
    int rank, suit;
};

// Every ordered deal of distinct cards after prefix, up to `cards` in all:
// visit gets them.
template <class Visit>
void DealEvery(const TSuitCounts& counts, const std::vector<Card>& prefix, size_t cards,
               Visit&& visit)
{
    // One entry per physical card, so two Kings of spades are two cards to deal. The visits then
    // count ordered deals as the engine does: n cards give n * (n-1) * (n-2) * (n-3) openings.
    std::vector<Card> shoe;
    for (int rank = 1; rank <= 13; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            for (int i = 0; i < counts(rank, suit); ++i)
                shoe.push_back({rank, suit});
    std::vector<Card> dealt = prefix;
    // Marks positions in the shoe, not kinds of card, so copies of a card are used up one at a
    // time.
    std::vector<bool> used(shoe.size(), false);
    // A lambda held in auto cannot call itself by name, so it is handed itself as an argument.
    // Each level adds one card and takes it back before trying the next.
    auto deal = [&](auto&& self) -> void {
        // Not ==: a prefix longer than cards, such as five cards when an opening of four is asked
        // for, is visited once as it stands instead of being dealt on.
        if (dealt.size() >= cards) {
            visit(dealt);
            return;
        }
        for (size_t i = 0; i < shoe.size(); ++i) {
            if (used[i])
                continue;
            used[i] = true;
            dealt.push_back(shoe[i]);
            self(self);
            dealt.pop_back();
            used[i] = false;
        }
    };
    deal(deal);
}

// The opening four.
template <class Visit>
void DealEveryStart(const TSuitCounts& counts, const std::vector<Card>& prefix, Visit&& visit)
{
    DealEvery(counts, prefix, 4, visit);
}

int FacesOf(const std::vector<Card>& dealt)
{
    int faces = 0;
    // The first four only, though dealt may hold a fifth and sixth card.
    for (size_t i = 0; i < 4; ++i)
        faces += dealt[i].rank >= 11 ? 1 : 0;
    return faces;
}

// The deals told apart as a dealer would: same rank is a pair, same rank and
// suit a perfect one.
std::array<long long, kOpeningEventCount> DealEveryOpening(const TSuitCounts& counts,
                                                           const std::vector<Card>& prefix)
{
    std::array<long long, kOpeningEventCount> seen{};
    DealEveryStart(counts, prefix, [&](const std::vector<Card>& dealt) {
        // Deal order is Player, Banker, Player, Banker.
        const Card p1 = dealt[0], b1 = dealt[1], p2 = dealt[2], b2 = dealt[3];
        const bool player = p1.rank == p2.rank, banker = b1.rank == b2.rank;
        TPairEvent pair = TPairEvent::None;
        if (player && banker)
            pair = p1.rank == b1.rank ? TPairEvent::BothSameRank : TPairEvent::BothDifferentRanks;
        else if (player)
            pair = TPairEvent::PlayerOnly;
        else if (banker)
            pair = TPairEvent::BankerOnly;
        // A suited flag is set just where that side pairs; two cards that share a suit but not a
        // rank count as no pair at all. The folding by rank in the tests below relies on this.
        ++seen[static_cast<size_t>(OpeningIndex(
            {pair, player && p1.suit == p2.suit, banker && b1.suit == b2.suit, FacesOf(dealt)}))];
    });
    return seen;
}

int CardsIn(const TSuitCounts& counts)
{
    int n = 0;
    for (const int c : counts.ByCard)
        n += c;
    return n;
}

// What is left after prefix is dealt from shoe, and prefix by card and by rank.
struct TAfter
{
    TSuitCounts Left;
    // Cards holds CardIndex values for the calls by card, Ranks plain ranks for the calls by rank,
    // both in deal order.
    std::vector<int32_t> Cards, Ranks;
};

TAfter After(const TSuitCounts& shoe, const std::vector<Card>& prefix)
{
    TAfter after{shoe, {}, {}};
    for (const Card& card : prefix) {
        // Every prefix card must be in the shoe; one it lacks would leave a count of -1.
        --after.Left(card.rank, card.suit);
        after.Cards.push_back(CardIndex(card.rank, card.suit));
        after.Ranks.push_back(card.rank);
    }
    return after;
}

// Small shoes with cards twice and three times over, faces, tens, and ranks
// missing a suit, so that every kind of opening is dealt.
std::vector<TSuitCounts> SmallShoes()
{
    std::vector<TSuitCounts> shoes;
    // 12 cards, so 12 * 11 * 10 * 9 = 11880 openings. Three Kings of spades let one side hold a
    // suited pair while the other still gets a King of spades.
    TSuitCounts a;
    a(kKing, 0) = 3;
    a(kKing, 1) = 1;
    a(kQueen, 2) = 2;
    a(10, 0) = 2;
    a(7, 3) = 2;
    a(7, 1) = 1;
    a(1, 0) = 1;
    shoes.push_back(a);
    TSuitCounts b;
    b(kJack, 0) = 2;
    b(kJack, 3) = 2;
    b(9, 2) = 2;
    b(9, 0) = 1;
    b(2, 1) = 3;
    b(kQueen, 1) = 1;
    b(10, 3) = 1;
    shoes.push_back(b);
    TSuitCounts c; // one rank only: the same-rank pairs and their suits
    // Seven cards, so every one of the 7 * 6 * 5 * 4 = 840 openings pairs on both sides and just
    // the suits tell them apart.
    c(5, 0) = 3;
    c(5, 1) = 2;
    c(5, 2) = 1;
    c(5, 3) = 1;
    shoes.push_back(c);
    return shoes;
}

TEST(Suits, OpeningAgreesWithEveryDealOfSmallShoes)
{
    for (const TSuitCounts& shoe : SmallShoes()) {
        const int n = CardsIn(shoe);
        SCOPED_TRACE(n);
        const auto seen = DealEveryOpening(shoe, {});
        const TPairTally suited = TallyOpening(shoe, n);
        // Suited is true for a tally by card and false for the one by rank below.
        ASSERT_TRUE(suited.HasOpening && suited.Suited);
        long long total = 0;
        for (int32_t e = 0; e < kOpeningEventCount; ++e) {
            EXPECT_EQ(suited.Opening[static_cast<size_t>(e)], seen[static_cast<size_t>(e)]) << e;
            total += seen[static_cast<size_t>(e)];
        }
        EXPECT_EQ(suited.Total, total);

        // By rank the same deals, with the suited ones folded into the plain pairs.
        const TPairTally byRank = TallyOpening(shoe.Ranks(), n);
        EXPECT_FALSE(byRank.Suited);
        for (int32_t e = 0; e < kOpeningEventCount; ++e) {
            // For an unsuited event this adds the deals of its four suit variants. For a suited
            // one folded stays 0, since a tally by rank must leave those events empty. Variants
            // that cannot be dealt, such as a suited pair where there is no pair, hold 0 and add
            // nothing.
            TOpening o = OpeningAt(e);
            long long folded = 0;
            if (!o.PlayerSuited && !o.BankerSuited)
                for (const bool p : {false, true})
                    for (const bool b : {false, true}) {
                        o.PlayerSuited = p;
                        o.BankerSuited = b;
                        folded += seen[static_cast<size_t>(OpeningIndex(o))];
                    }
            EXPECT_EQ(byRank.Opening[static_cast<size_t>(e)], folded) << e;
        }
        EXPECT_EQ(byRank.Count, TallyPairs(shoe.Ranks(), n).Count);
        EXPECT_EQ(byRank.Faces, TallyPairs(shoe.Ranks(), n).Faces);
    }
}

TEST(Suits, OpeningDuringACoupAgreesWithEveryDeal)
{
    const TSuitCounts shoe = SmallShoes()[0];
    // In the third prefix Player already has a perfect pair, two Kings of spades, and Banker's
    // second card is open. The last two prefixes fix the whole opening, so one event has a count
    // of 1 and the fifth card changes nothing.
    const std::vector<std::vector<Card>> prefixes = {
        {{kKing, 0}},
        {{kKing, 0}, {kKing, 0}},
        {{kKing, 0}, {7, 3}, {kKing, 0}},
        {{kKing, 0}, {7, 3}, {kKing, 1}, {7, 3}},
        {{kKing, 0}, {7, 3}, {kKing, 1}, {7, 3}, {1, 0}},
    };
    for (const std::vector<Card>& prefix : prefixes) {
        SCOPED_TRACE(prefix.size());
        // n and the shoes passed on are of the cards left, while the prefix goes in separately, by
        // card index or by rank.
        const auto [left, cards, ranks] = After(shoe, prefix);
        const int n = CardsIn(left);
        const auto seen = DealEveryOpening(left, prefix);
        const TPairTally suited = TallyOpeningRest(left, n, cards);
        for (int32_t e = 0; e < kOpeningEventCount; ++e)
            EXPECT_EQ(suited.Opening[static_cast<size_t>(e)], seen[static_cast<size_t>(e)]) << e;
        const TPairTally byRank = TallyOpeningRest(left.Ranks(), n, ranks);
        EXPECT_EQ(byRank.Count, TallyPairsRest(left.Ranks(), n, ranks).Count);
        EXPECT_EQ(byRank.Faces, TallyPairsRest(left.Ranks(), n, ranks).Faces);
        EXPECT_EQ(byRank.Total, suited.Total);
    }
}

// Large shoes, where the closed form's int64 products are largest: its sums
// by suit fold back onto the rank tallies, which are counted another way.
TEST(Suits, OpeningOfLargeShoesFoldsOntoTheRankTallies)
{
    std::mt19937 random(19);
    std::vector<TSuitCounts> shoes = {TSuitCounts::Decks(8), TSuitCounts::Decks(1)};
    for (int i = 0; i < 20; ++i) {
        TSuitCounts shoe;
        // 0 to 8 of each card, so no card has more copies than in eight decks.
        for (int32_t& c : shoe.ByCard)
            c = static_cast<int32_t>(random() % 9);
        shoes.push_back(shoe);
    }
    for (const TSuitCounts& shoe : shoes) {
        const int n = CardsIn(shoe);
        const TPairTally suited = TallyOpening(shoe, n);
        const TPairTally byRank = TallyOpening(shoe.Ranks(), n);
        const TPairTally pairs = TallyPairs(shoe.Ranks(), n);
        EXPECT_EQ(suited.Count, pairs.Count);
        EXPECT_EQ(suited.Faces, pairs.Faces);
        EXPECT_EQ(byRank.Count, pairs.Count);
        std::array<int64_t, kOpeningEventCount> folded{};
        for (int32_t e = 0; e < kOpeningEventCount; ++e) {
            TOpening o = OpeningAt(e);
            EXPECT_GE(suited.Opening[static_cast<size_t>(e)], 0) << e;
            // Eight decks deal every opening there is, and no shoe another.
            if (shoe == TSuitCounts::Decks(8)) {
                EXPECT_EQ(suited.Opening[static_cast<size_t>(e)] > 0, Dealable(o)) << e;
            } else if (!Dealable(o)) {
                EXPECT_EQ(suited.Opening[static_cast<size_t>(e)], 0) << e;
            }
            // The flags are cleared last, because the Dealable checks above need the event as
            // indexed. Clearing them sends each suited event's count to its plain-pair event.
            o.PlayerSuited = o.BankerSuited = false;
            folded[static_cast<size_t>(OpeningIndex(o))] += suited.Opening[static_cast<size_t>(e)];
        }
        // By rank the suited events are empty, and folded leaves them at 0 as well, so the whole
        // arrays can be compared.
        EXPECT_EQ(folded, byRank.Opening);
    }
}

// A bet a file defines on pairs, suits and faces together, settled from each
// deal's cards by its lines as written.
TEST(Suits, FileBetsOnTheOpeningCardsAgreeWithEveryDeal)
{
    const TRuleSetOrError read = ParseRuleSet(R"json({"bets": [
      {"id": "royal", "name": "Royal Pairs", "lines": [
        {"line": "perfect_faces", "pays": 200,
         "when": {"player_suited_pair": true, "opening_faces": [2, 3, 4]}},
        {"line": "face_pairs", "pays": 30,
         "when": {"player_pair": true, "banker_pair": true, "opening_faces": 4}},
        {"line": "plain_pair", "pays": 5, "when": {"player_pair": true, "opening_faces": 0}},
        {"line": "banker_perfect", "pays": 9,
         "when": {"banker_suited_pair": true, "pairs_same_rank": false}}]}]})json",
                                              "royal.json");
    ASSERT_TRUE(read.Rules) << read.Error;
    const TRuleSet& rules = *read.Rules;
    // The kind of events a bet needs follows from its conditions: here pairs, suits and faces of
    // the opening, but nothing about who wins.
    ASSERT_EQ(rules.Bets[0].Def->Events, TBetEvents::SuitedOpening);
    const TCompiledTally compiled(Table());
    const TCompiledBets bets(compiled, rules);
    for (const TSuitCounts& shoe : SmallShoes()) {
        const int n = CardsIn(shoe);
        SCOPED_TRACE(n);
        // Units won over all deals. Each ordered deal is equally likely, so sum / deals is the
        // expected value.
        double sum = 0;
        long long deals = 0;
        DealEveryStart(shoe, {}, [&](const std::vector<Card>& c) {
            const bool player = c[0].rank == c[2].rank, banker = c[1].rank == c[3].rank;
            const bool playerSuited = player && c[0].suit == c[2].suit;
            const bool bankerSuited = banker && c[1].suit == c[3].suit;
            const int faces = FacesOf(c);
            ++deals;
            // The first line that holds pays, in the order of the file. A perfect Player pair of
            // Kings beside two Queens has four faces and meets face_pairs as well, but settles at
            // 200, not 30. A deal that meets no line loses the stake.
            if (playerSuited && faces >= 2)
                sum += 200;
            else if (player && banker && faces == 4)
                sum += 30;
            else if (player && faces == 0)
                sum += 5;
            else if (bankerSuited && !(player && c[0].rank == c[1].rank))
                sum += 9;
            else
                sum -= 1;
        });
        const TPairTally opening = TallyOpening(shoe, n);
        // EvaluateBets also takes the outcome distribution, though this bet depends just on the
        // opening.
        const TOutcomeDistribution d = DistributeShoe(shoe.Ranks().Values(), n, Table());
        const std::vector<TBetOdds> odds = EvaluateBets(rules, d, &opening);
        ASSERT_TRUE(odds[0].Known);
        EXPECT_NEAR(static_cast<double>(odds[0].Ev), sum / static_cast<double>(deals), 1e-12);
        // The compiled bets are a second evaluator and must reach the same value from the shoe by
        // value and the same opening tally.
        std::vector<long double> ev(1);
        (void)bets.Evaluate(shoe.Ranks().Values(), n, &opening, ev);
        EXPECT_NEAR(static_cast<double>(ev[0]), sum / static_cast<double>(deals), 1e-12);
    }
}

// Every ordered six-card deal of distinct cards after prefix, each coup then
// played by the printed chart (BruteForceCoup.h).
template <class Visit>
void DealEveryCoup(const TSuitCounts& counts, const std::vector<Card>& prefix, Visit&& visit)
{
    DealEvery(counts, prefix, 6, visit);
}

// A bet of a file on the outcome and the opening together, and its lines
// settled from the six cards as written.
constexpr const char* kMixedBet = R"json({"bets": [
  {"id": "mixed", "name": "Mixed", "lines": [
    {"line": "pair_win", "pays": 12, "when": {"winner": "player", "player_pair": true}},
    {"line": "perfect_natural", "pays": 50,
     "when": {"banker_suited_pair": true, "banker_natural": true}},
    {"line": "faces_tie", "pays": 20, "when": {"winner": "tie", "opening_faces": [3, 4]}},
    {"line": "banker3", "pays": 2,
     "when": {"banker_cards": 3, "player_pair": false, "margin": [1, 2]}}]},
  {"id": "mixed_ranks", "name": "Mixed by rank", "lines": [
    {"line": "pair_win", "pays": 12, "when": {"winner": "player", "player_pair": true}},
    {"line": "faces_tie", "pays": 20, "when": {"winner": "tie", "opening_faces": [3, 4]}}]}]})json";

std::pair<double, double> SettleMixed(const std::vector<Card>& c)
{
    int values[6];
    // J, Q and K count ten, as the coup is played by value; the pairs below still compare ranks.
    for (int i = 0; i < 6; ++i)
        values[i] = c[static_cast<size_t>(i)].rank > 10 ? 10 : c[static_cast<size_t>(i)].rank;
    // All six cards are handed over, but a coup may stop at four or five, so the cards each side
    // used come from the result and not from the size of c.
    const oracle::FullCoup coup = oracle::PlayFullCoup(values);
    const char winner = coup.PlayerPoints > coup.BankerPoints   ? 'P'
                        : coup.BankerPoints > coup.PlayerPoints ? 'B'
                                                                : 'T';
    const bool playerPair = c[0].rank == c[2].rank;
    const bool bankerSuited = c[1].rank == c[3].rank && c[1].suit == c[3].suit;
    // A natural is judged on the first two cards and not on the final total: 4 and 4 make 8, while
    // a 9 reached with a third card does not count.
    const bool bankerNatural = (values[1] + values[3]) % 10 >= 8;
    const int faces = FacesOf(c);
    const int margin = std::abs(coup.PlayerPoints - coup.BankerPoints);
    // Lines are tried in the file's order and the first that holds pays; a coup that meets none
    // loses 1.
    const double mixed = winner == 'P' && playerPair                                          ? 12
                         : bankerSuited && bankerNatural                                      ? 50
                         : winner == 'T' && faces >= 3                                        ? 20
                         : coup.BankerCards == 3 && !playerPair && margin >= 1 && margin <= 2 ? 2
                                                                                              : -1;
    const double byRank = winner == 'P' && playerPair ? 12 : winner == 'T' && faces >= 3 ? 20 : -1;
    return {mixed, byRank};
}

TEST(Suits, FileBetsOnTheOutcomeAndTheOpeningAgreeWithEveryDeal)
{
    const TRuleSetOrError read = ParseRuleSet(kMixedBet, "mixed.json");
    ASSERT_TRUE(read.Rules) << read.Error;
    const TRuleSet& rules = *read.Rules;
    // Both bets join the winner with the opening, but just the first has a line on a suited pair,
    // and that separates the two kinds of events.
    ASSERT_EQ(rules.Bets[0].Def->Events, TBetEvents::SuitedCoup);
    ASSERT_EQ(rules.Bets[1].Def->Events, TBetEvents::Coup);
    EXPECT_TRUE(rules.NeedsCoup() && rules.NeedsSuits());
    const TCompiledTally compiled(Table());
    const TCompiledBets bets(compiled, rules);
    TSuitCounts shoe;
    shoe(kKing, 0) = 2;
    shoe(kQueen, 1) = 1;
    shoe(4, 2) = 2;
    shoe(4, 0) = 1;
    shoe(7, 3) = 1;
    shoe(2, 1) = 1;
    shoe(9, 0) = 1;
    shoe(6, 2) = 1;
    const std::vector<std::vector<Card>> prefixes = {
        {},
        {{4, 2}},
        {{4, 2}, {4, 2}, {kKing, 0}},
        // Player 4 draws a 7, and Banker's 6 draws against it.
        {{4, 2}, {2, 1}, {kKing, 0}, {4, 0}, {7, 3}}};
    for (const std::vector<Card>& prefix : prefixes) {
        SCOPED_TRACE(prefix.size());
        const auto [left, cards, ranks] = After(shoe, prefix);
        const int n = CardsIn(left);
        double mixed = 0, byRank = 0;
        long long deals = 0;
        // After the five-card prefix Player is on 1 and Banker on 6, with K, Q, 4, 9 and 6 left
        // for the last card. Banker ends on 6, 6, 0, 5 or 2, so just the 4 and the 6 give a margin
        // of 1 and pay 2: mixed is 2 + 2 - 3 = 1 over 5 deals, an EV of 0.2.
        DealEveryCoup(left, prefix, [&](const std::vector<Card>& c) {
            const auto [m, r] = SettleMixed(c);
            mixed += m;
            byRank += r;
            ++deals;
        });
        // The rules are passed in because they need whole coups, so the result must carry Coup. It
        // counts six-card deals, 10 * 9 * 8 * 7 * 6 * 5 = 151200 of them with no card out.
        const TPairTally byCard = TallyOpeningFor(rules, left, n, cards);
        ASSERT_TRUE(byCard.Coup);
        EXPECT_EQ(byCard.Coup->Total, deals);
        // EvaluateBets takes an outcome distribution, but both bets settle on the joint events in
        // the opening tally. This one knows nothing of the prefix, so it could not give the EV of
        // a coup in progress.
        const TOutcomeDistribution unused = DistributeShoe(left.Ranks().Values(), n, Table());
        const std::vector<TBetOdds> odds = EvaluateBets(rules, unused, &byCard);
        ASSERT_TRUE(odds[0].Known && odds[1].Known);
        EXPECT_NEAR(static_cast<double>(odds[0].Ev), mixed / static_cast<double>(deals), 1e-12);
        EXPECT_NEAR(static_cast<double>(odds[1].Ev), byRank / static_cast<double>(deals), 1e-12);
        // By rank only the bet without suits is known, at the same EV.
        const TPairTally ranked = TallyOpeningFor(rules, left.Ranks(), n, ranks);
        const std::vector<TBetOdds> rankOdds = EvaluateBets(rules, unused, &ranked);
        EXPECT_FALSE(rankOdds[0].Known);
        ASSERT_TRUE(rankOdds[1].Known);
        EXPECT_NEAR(static_cast<double>(rankOdds[1].Ev), byRank / static_cast<double>(deals),
                    1e-12);
        // Evaluate receives the shoe but not the cards dealt, so it is compared just at the start
        // of a coup.
        if (prefix.empty()) {
            std::vector<long double> ev(2);
            (void)bets.Evaluate(left.Ranks().Values(), n, &byCard, ev);
            EXPECT_NEAR(static_cast<double>(ev[0]), mixed / static_cast<double>(deals), 1e-12);
            EXPECT_NEAR(static_cast<double>(ev[1]), byRank / static_cast<double>(deals), 1e-12);
        }
    }
}

// What no deal can reach, such as a two-card 1 from a Player pair (a pair's
// two-card total is even), and what one can.
TEST(Suits, DealableCoupEvents)
{
    const auto index = [](TOutcome o, TOpening opening) {
        return static_cast<size_t>(CoupEventIndex(OutcomeIndex(o), OpeningIndex(opening)));
    };
    const std::vector<bool>& dealable = DealableCoupEvents();
    EXPECT_FALSE(dealable[index({1, 5, 2, 3}, {TPairEvent::PlayerOnly, false, false, 0})]);
    // 3-3 stands on 6; Banker's 2-3 draws a ten.
    EXPECT_TRUE(dealable[index({6, 5, 2, 3}, {TPairEvent::PlayerOnly, true, false, 0})]);
    // Four faces open at 0-0: both sides draw.
    EXPECT_FALSE(dealable[index({0, 0, 2, 2}, {TPairEvent::None, false, false, 4})]);
    EXPECT_TRUE(dealable[index({0, 0, 3, 3}, {TPairEvent::BothSameRank, true, true, 4})]);
    // No pair contradicts a suited Player pair, so this event has an index but no deal.
    EXPECT_FALSE(dealable[index({0, 0, 3, 3}, {TPairEvent::None, true, false, 4})]);
}

TEST(Suits, PublishedPerfectPairEdges)
{
    // House edges of eight decks, as published for the two pay tables.
    const TSuitCounts shoe = TSuitCounts::Decks(8);
    const TPairTally opening = TallyOpening(shoe, 416);
    TRuleSet rules{
        "perfect",
        {TBet::Default(*FindBet("perfect_pair")), TBet::Default(*FindBet("perfect_pair2"))}};
    const TOutcomeDistribution d = DistributeShoe(shoe.Ranks().Values(), 416, Table());
    const std::vector<TBetOdds> odds = EvaluateBets(rules, d, &opening);
    ASSERT_TRUE(odds[0].Known && odds[1].Known);
    // 5e-5 is half a unit in the fourth decimal, the precision of the published figures.
    EXPECT_NEAR(static_cast<double>(odds[0].Ev), -0.1303, 5e-5);
    EXPECT_NEAR(static_cast<double>(odds[1].Ev), -0.0662, 5e-5);
    // One side: 7 cards of the other 415 are its first card again. Both sides:
    // Banker's first card is Player's again or another, and each pair then
    // takes its own card once more.
    const long double one = 7.0L / 415;
    const long double both = 7.0L / 415 * 6 / 414 * 5 / 413 + 408.0L / 415 * 7 / 414 * 7 / 413;
    EXPECT_NEAR(static_cast<double>(odds[1].Probability[0]), static_cast<double>(both), 1e-15);
    // A perfect pair on at least one side: adding the two single chances counts the deals where
    // both sides have one twice, so these are taken off once.
    EXPECT_NEAR(static_cast<double>(odds[0].Probability[0]),
                static_cast<double>(2 * one - odds[1].Probability[0]), 1e-12);

    std::vector<long double> ev(2);
    const TCompiledTally compiled(Table());
    (void)TCompiledBets(compiled, rules).Evaluate(shoe.Ranks().Values(), 416, &opening, ev);
    EXPECT_NEAR(static_cast<double>(ev[0]), static_cast<double>(odds[0].Ev), 1e-15);
    EXPECT_NEAR(static_cast<double>(ev[1]), static_cast<double>(odds[1].Ev), 1e-15);
}

TEST(Suits, PerfectPairNeedsAShoeByCard)
{
    const TRuleSet rules = *PresetRuleSet("live_pairs");
    EXPECT_TRUE(rules.NeedsSuits());
    EXPECT_TRUE(rules.NeedsOpening());
    EXPECT_FALSE(PresetRuleSet("standard")->NeedsSuits());
    const TRankCounts ranks = TRankCounts::Decks(8);
    const TOutcomeDistribution d = DistributeShoe(ranks.Values(), 416, Table());
    const TPairTally pairs = TallyPairs(ranks, 416);
    const TPairTally byRank = TallyOpening(ranks, 416);
    const TPairTally byCard = TallyOpening(TSuitCounts::Decks(8), 416);
    const TCompiledTally compiled(Table());
    const TCompiledBets bets(compiled, rules);
    // The cast gives the null pointer the type of the others, so that the braced list has one
    // element type. The four cases go from no tally at all to the one by card.
    for (const TPairTally* tally :
         {static_cast<const TPairTally*>(nullptr), &pairs, &byRank, &byCard}) {
        const std::vector<TBetOdds> odds = EvaluateBets(rules, d, tally);
        std::vector<long double> ev(rules.Bets.size());
        (void)bets.Evaluate(ranks.Values(), 416, tally, ev);
        for (size_t i = 0; i < rules.Bets.size(); ++i) {
            const TBetEvents events = rules.Bets[i].Def->Events;
            // In this rule set, bets on the outcome need no tally, bets on pairs take any tally,
            // and the rest need the one by card.
            const bool known = events == TBetEvents::Outcome ||
                               (tally && events == TBetEvents::Pairs) || tally == &byCard;
            SCOPED_TRACE(rules.Bets[i].Def->Id);
            EXPECT_EQ(odds[i].Known, known);
            // EvaluateBets reports a bet it cannot value through Known, Evaluate by a NaN in the
            // bet's slot.
            EXPECT_EQ(std::isnan(ev[i]), !known);
        }
    }
}

TEST(Suits, CardNames)
{
    EXPECT_EQ(CardName(CardIndex(kKing, 0)), "K♠");
    EXPECT_EQ(CardName(CardIndex(10, 2)), "10♦");
    EXPECT_EQ(CardName(CardIndex(1, 3)), "A♣");
    // kCards is one past the last card and has no name.
    EXPECT_EQ(CardName(kCards), "");
    // Solid symbols and single letters in either case name a suit. An outline symbol, a doubled
    // letter and an empty name give no value rather than 0, which would be spades.
    const std::pair<std::string, std::optional<int32_t>> names[] = {{"♠", 0},
                                                                    {"S", 0},
                                                                    {"s", 0},
                                                                    {"♥", 1},
                                                                    {"h", 1},
                                                                    {"D", 2},
                                                                    {"♣", 3},
                                                                    {"c", 3},
                                                                    {"x", std::nullopt},
                                                                    {"", std::nullopt},
                                                                    {"SS", std::nullopt},
                                                                    {"♤", std::nullopt}};
    for (const auto& [name, suit] : names)
        EXPECT_EQ(SuitOfName(name), suit) << name;
    TSuitCounts shoe;
    shoe(kKing, 1) = 2;
    shoe(kKing, 3) = 1;
    EXPECT_EQ(shoe.Ranks()[kKing], 3);
    shoe(2, 0) = -1;
    EXPECT_FALSE(CheckSuitShoe(shoe).Accepted());
}

} // namespace
