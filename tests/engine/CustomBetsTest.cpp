// Bets a rule file defines: catalogue bets written as conditions price exactly
// as the catalogue's own, on the plain and the compiled evaluators alike, on
// full, depleted and lopsided shoes; a file that states a bet wrongly is
// refused with the line that is wrong; and a rule set keeps its own bets alive
// in every copy of it.
#include "Bets.h"
#include "CompiledBets.h"
#include "RuleFile.h"
#include "SharedTables.h"
#include "Suits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Each catalogue bet beside the same bet written as a file would: pairs of
// ids, the catalogue's first. Outcome bets, a pair bet and a face bet; one
// with a line that pushes, one by the cards of both hands, one by margin.
const std::vector<std::pair<std::string, std::string>> kTwins = {
    {"dragon7", "file_dragon7"},
    {"lucky6", "file_lucky6"},
    {"player_natural", "file_player_natural"},
    {"super_lucky7", "file_super_lucky7"},
    {"banker_char_siu", "file_banker_char_siu"},
    {"egalite7", "file_egalite7"},
    {"player_pair", "file_player_pair"},
    {"either_pair", "file_either_pair"},
    {"monkey50", "file_monkey50"},
    {"perfect_pair", "file_perfect_pair"},
    {"perfect_pair2", "file_perfect_pair2"},
};

// Written from the bets' rules as the tables state them, not from the code.
constexpr const char* kTwinFile = R"json({
  "name": "twins",
  "bets": [
    "dragon7", "lucky6", "player_natural", "super_lucky7", "banker_char_siu", "egalite7",
    "player_pair", "either_pair", "monkey50", "perfect_pair", "perfect_pair2",
    {"id": "file_dragon7", "name": "Dragon 7 (file)",
     "lines": [{"line": "win", "pays": 40,
                "when": {"winner": "banker", "banker_total": 7, "banker_cards": 3}}]},
    {"id": "file_lucky6", "name": "Lucky 6 (file)",
     "lines": [{"line": "win_2card_6", "pays": 12,
                "when": {"winner": "banker", "banker_total": 6, "banker_cards": 2}},
               {"line": "win_3card_6", "pays": 23,
                "when": {"winner": "banker", "banker_total": 6, "banker_cards": 3}}]},
    {"id": "file_player_natural", "name": "Player Natural (file)",
     "lines": [{"line": "win", "pays": 4, "when": {"winner": "player", "player_natural": true}},
               {"line": "natural_tie", "pays": 0,
                "when": {"winner": "tie", "player_natural": true, "banker_natural": true}}]},
    {"id": "file_super_lucky7", "name": "Super Lucky 7 (file)",
     "lines": [{"line": "win_4cards", "pays": 30,
                "when": {"winner": "player", "player_total": 7, "banker_total": 6, "cards": 4}},
               {"line": "win_5cards", "pays": 40,
                "when": {"winner": "player", "player_total": 7, "banker_total": 6, "cards": 5}},
               {"line": "win_6cards", "pays": 100,
                "when": {"winner": "player", "player_total": 7, "banker_total": 6, "cards": 6}}]},
    {"id": "file_banker_char_siu", "name": "Banker Char Siu (file)",
     "lines": [{"line": "win_4cards", "pays": 10,
                "when": {"winner": "banker", "banker_total": [7, 8, 9], "margin": 1, "cards": 4}},
               {"line": "win_5cards", "pays": 15,
                "when": {"winner": "banker", "banker_total": [7, 8, 9], "margin": 1, "cards": 5}},
               {"line": "win_6cards", "pays": 50,
                "when": {"winner": "banker", "banker_total": [7, 8, 9], "margin": 1, "cards": 6}}]},
    {"id": "file_egalite7", "name": "Egalite 7 (file)",
     "lines": [{"line": "win", "pays": 45, "when": {"winner": "tie", "player_total": 7}}]},
    {"id": "file_player_pair", "name": "Player Pair (file)",
     "lines": [{"line": "win", "pays": 11, "when": {"player_pair": true}}]},
    {"id": "file_either_pair", "name": "Either Pair (file)",
     "lines": [{"line": "win", "pays": 5, "when": {"player_pair": true}},
               {"line": "banker", "pays": 5, "when": {"banker_pair": true}}]},
    {"id": "file_monkey50", "name": "Monkey 50 (file)",
     "lines": [{"line": "all_faces", "pays": 50, "when": {"opening_faces": 4}},
               {"line": "no_faces", "pays": 1, "when": {"opening_faces": 0}}]},
    {"id": "file_perfect_pair", "name": "Perfect Pair (file)",
     "lines": [{"line": "win", "pays": 25, "when": {"player_suited_pair": true}},
               {"line": "banker", "pays": 25, "when": {"banker_suited_pair": true}}]},
    {"id": "file_perfect_pair2", "name": "Perfect Pair 250 (file)",
     "lines": [{"line": "both", "pays": 250,
                "when": {"player_suited_pair": true, "banker_suited_pair": true}},
               {"line": "one", "pays": 25, "when": {"player_suited_pair": true}},
               {"line": "banker", "pays": 25, "when": {"banker_suited_pair": true}}]}
  ]
})json";

// Reports a parse failure with EXPECT rather than ASSERT, because the fatal macros return without
// a value and so need a void function. An empty rule set is returned then.
TRuleSet Twins()
{
    const TRuleSetOrError read = ParseRuleSet(kTwinFile, "twins.json");
    EXPECT_TRUE(read.Rules) << read.Error;
    return read.Rules ? *read.Rules : TRuleSet{};
}

// The index found here also addresses the results, since EvaluateBets and TCompiledBets::Evaluate
// give one result per bet in the order of rules.Bets. A missing id records a failure and yields 0,
// so read that failure before any comparison that follows it.
size_t IndexOf(const TRuleSet& rules, const std::string& id)
{
    for (size_t b = 0; b < rules.Bets.size(); ++b)
        if (rules.Bets[b].Def->Id == id)
            return b;
    ADD_FAILURE() << "no bet " << id;
    return 0;
}

// Eight decks, shoes dealt down at random, and shoes of a few cards only.
std::vector<TSuitCounts> Shoes()
{
    std::vector<TSuitCounts> shoes{TSuitCounts::Decks(8), TSuitCounts::Decks(1)};
    std::mt19937_64 random(19);
    for (int trial = 0; trial < 12; ++trial) {
        TSuitCounts cards;
        // The first six trials draw 0 to 8 of each card, as in eight decks dealt down; the last
        // six draw 0 or 1, which leaves shoes of few cards.
        for (int32_t& count : cards.ByCard)
            count = std::uniform_int_distribution<int32_t>(0, trial < 6 ? 8 : 1)(random);
        // The extra kMinCards cards keep a shoe acceptable even if every draw above came out 0,
        // and they tilt it towards one card. Ranks start at 1 and suits at 0: trial 0 adds to rank
        // 1, suit 0, and trial 1 to rank 2, suit 1.
        cards(trial % kRanks + 1, trial % kSuits) += kMinCards;
        shoes.push_back(cards);
    }
    return shoes;
}

} // namespace

// Lines are tried in order and the first that matches takes the coup, which the twins depend on.
// file_either_pair pays 5 on player_pair and then 5 on banker_pair, so two pairs still pay 5 once;
// file_perfect_pair2 puts the line for both pairs first, or they would pay 25 instead of 250.
TEST(CustomBets, CatalogueBetsWrittenAsConditionsPriceTheSame)
{
    const TRuleSet rules = Twins();
    ASSERT_EQ(rules.Bets.size(), 2 * kTwins.size());
    // Eleven twins make 22 bets, and Custom holds just the 11 the file defines.
    ASSERT_EQ(rules.Custom.size(), kTwins.size());
    const TCompiledBets compiled(Compiled(), rules);
    for (const TSuitCounts& cards : Shoes()) {
        // One shoe is needed at three levels: by card for suited pairs, by rank for the check and
        // by value for the outcomes. Deriving each from cards keeps the total the same for all of
        // them.
        const TRankCounts ranks = cards.Ranks();
        const TShoeCheck check = CheckRankShoe(ranks);
        ASSERT_TRUE(check.Accepted());
        const TOutcomeDistribution d = DistributeShoe(ranks.Values(), check.CardTotal, Table());
        const TPairTally pairs = TallyOpening(cards, check.CardTotal);
        const std::vector<TBetOdds> plain = EvaluateBets(rules, d, &pairs);
        // Evaluate writes into this vector, so it must already hold one slot per bet.
        std::vector<long double> fast(rules.Bets.size());
        compiled.Evaluate(ranks.Values(), check.CardTotal, &pairs, fast);
        for (const auto& [ours, theirs] : kTwins) {
            SCOPED_TRACE(theirs);
            const TBetOdds& a = plain[IndexOf(rules, ours)];
            const TBetOdds& b = plain[IndexOf(rules, theirs)];
            // Without this, two bets that could not be priced might pass as equal.
            ASSERT_TRUE(a.Known && b.Known);
            // The same counts under the same pays: equal to the last bit.
            EXPECT_EQ(a.Ev, b.Ev);
            // Within one evaluator the twins must agree exactly; between the two evaluators the
            // next check allows 1e-15 for different rounding. EXPECT_NEAR works on double, hence
            // the casts.
            EXPECT_EQ(fast[IndexOf(rules, ours)], fast[IndexOf(rules, theirs)]);
            EXPECT_NEAR(static_cast<double>(fast[IndexOf(rules, theirs)]),
                        static_cast<double>(b.Ev), 1e-15);
        }
    }
}

// Checks that missing input makes a bet unknown, not wrongly priced: with no pair tally the pair
// and face bets stay unknown, while a tally by rank settles player_pair but not the suited pairs.
TEST(CustomBets, APairBetNeedsRanks)
{
    const TRuleSet rules = Twins();
    EXPECT_TRUE(rules.NeedsRanks());
    // Eight decks hold 8 * 52 = 416 cards, the total that has to go with these counts.
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    // file_lucky6 depends only on the winner, the totals and the number of cards, which the
    // outcome distribution covers, so it stays priced without a pair tally.
    const std::vector<TBetOdds> odds = EvaluateBets(rules, d, nullptr);
    EXPECT_FALSE(odds[IndexOf(rules, "file_player_pair")].Known);
    EXPECT_FALSE(odds[IndexOf(rules, "file_monkey50")].Known);
    EXPECT_TRUE(odds[IndexOf(rules, "file_lucky6")].Known);
    // A suited pair needs the shoe by card; by rank it is as unknown as Perfect Pair.
    EXPECT_TRUE(rules.NeedsSuits());
    const TPairTally byRank = TallyOpening(TRankCounts::Decks(8), 416);
    const std::vector<TBetOdds> ranked = EvaluateBets(rules, d, &byRank);
    EXPECT_TRUE(ranked[IndexOf(rules, "file_player_pair")].Known);
    EXPECT_FALSE(ranked[IndexOf(rules, "file_perfect_pair")].Known);
    EXPECT_FALSE(ranked[IndexOf(rules, "perfect_pair")].Known);
}

TEST(CustomBets, ACopyKeepsTheBetsAlive)
{
    TRuleSet copy;
    {
        // Def refers to a definition held outside TBet, and the inner braces destroy read before
        // copy is used. If copy did not share or own the definitions, the lookups below would read
        // freed memory.
        const TRuleSet read = Twins();
        copy = read;
    }
    const size_t b = IndexOf(copy, "file_lucky6");
    EXPECT_EQ(copy.Bets[b].Def->Name, "Lucky 6 (file)");
    // The file gives two lines, win_2card_6 and win_3card_6; the third, lose, is added by the
    // parser and comes last.
    EXPECT_EQ(copy.Bets[b].Def->Lines.size(), 3u);
    EXPECT_EQ(copy.Bets[b].Def->Lines.back().Name, "lose");
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    EXPECT_TRUE(EvaluateBets(copy, d, nullptr)[b].Known);
}

TEST(CustomBets, FileBetsGoByTheirOwnPays)
{
    // A bet the file defines pays what its lines say.
    std::string text = kTwinFile;
    // The first match is the line of file_dragon7. file_super_lucky7 has a line at 40 too, but
    // further down, so it keeps its pay. Moving bets around in kTwinFile could change which one is
    // edited.
    const std::string from = R"("pays": 40,)";
    // If the text were absent, find would give npos and replace would throw std::out_of_range, so
    // a reworded kTwinFile can't pass unnoticed.
    text.replace(text.find(from), from.size(), R"("pays": 50,)");
    const TRuleSetOrError read = ParseRuleSet(text, "fifty.json");
    ASSERT_TRUE(read.Rules) << read.Error;
    const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
    const std::vector<TBetOdds> odds = EvaluateBets(*read.Rules, d, nullptr);
    const TBetOdds& built = odds[IndexOf(*read.Rules, "dragon7")];
    const TBetOdds& file = odds[IndexOf(*read.Rules, "file_dragon7")];
    EXPECT_EQ(built.Probability, file.Probability);
    // 50 against 40 on the same chance of winning.
    EXPECT_NEAR(static_cast<double>(file.Ev - built.Ev),
                static_cast<double>(10 * built.Probability[0]), 1e-15);
}

TEST(CustomBets, WrongDefinitionsAreRefusedWithTheLine)
{
    // Puts the bet's text after a plain catalogue bet, so what is refused is the bet under test.
    const auto file = [](const std::string& bet) { return R"({"bets": ["banker", )" + bet + "]}"; };
    // The text in more goes between the end of the first line and the end of the list, so it must
    // open with a comma and hold whole further lines.
    const auto one = [&](const std::string& when, const std::string& more = "") {
        return file(
            R"({"id": "mine", "name": "Mine", "lines": [{"line": "win", "pays": 5, "when": )" +
            when + "}" + more + "]}");
    };
    struct TCase
    {
        std::string Text;
        // A fragment of the message, looked up by find, so a case pins as much of the wording as
        // it writes out. The first spells out bet, line number and line name; others stop at the
        // part that matters.
        std::string Says;
    };
    // Values outside what a coup can produce are refused, and so are conditions that contradict
    // each other. A suited pair is itself a pair; with both pairs of one rank the opening holds 0
    // or 4 faces, so 2 can't occur; a tie has margin 0, so 3 can't; and four faces give Player 0,
    // which is no natural. Line numbers in the messages count from 1.
    const std::vector<TCase> cases = {
        {one(R"({"winer": "player"})"), "bet 'mine': line 1 ('win'): unknown condition 'winer'"},
        {one(R"({"player_total": 10})"),
         "line 1 ('win'): 'player_total' takes whole numbers from 0 to 9"},
        {one(R"({"player_total": [1, 2.5]})"), "'player_total' takes whole numbers from 0 to 9"},
        {one(R"({"player_cards": 1})"), "'player_cards' takes whole numbers from 2 to 3"},
        {one(R"({"cards": [7]})"), "'cards' takes whole numbers from 4 to 6"},
        {one(R"({"opening_faces": 5})"), "'opening_faces' takes whole numbers from 0 to 4"},
        {one(R"({"margin": []})"), "'margin' lists no value"},
        {one(R"({"winner": "dragon"})"), "\"winner\" is \"banker\", \"player\" or \"tie\""},
        {one(R"({"player_natural": 1})"), "'player_natural' is true or false"},
        {one(R"({"player_suited_pair": true, "player_pair": false})"), "can never match"},
        {one(R"({"pairs_same_rank": true, "opening_faces": 2})"), "can never match"},
        // A natural of nine is never a three-card hand; a 9-9 tie is never won.
        {one(R"({"player_total": 9, "player_cards": 2, "player_natural": false})"),
         "line 1 ('win'): can never match"},
        {one(R"({"winner": "tie", "margin": 3})"), "can never match"},
        // The second line asks what the first has already taken.
        {one(R"({"winner": "player"})",
             R"(, {"line": "again", "pays": 2, "when": {"winner": "player", "player_total": 8}})"),
         "line 2 ('again'): can never match"},
        // A pair's two cards make an even total, and K-K opens at 0.
        {one(R"({"player_pair": true, "player_total": [1, 3], "player_cards": 2})"),
         "can never match"},
        {one(R"({"opening_faces": 4, "player_natural": true})"), "can never match"},
        {one(R"({"winner": "player"})", R"(, {"line": "win", "pays": 2, "when": {}})"),
         "line 2 ('win'): the name is taken"},
        {one(R"({"winner": "player"})", R"(, {"line": "lose", "pays": 2, "when": {}})"),
         "the name is taken by the line every bet loses on"},
        {file(
             R"({"id": "mine", "name": "Mine", "lines": [{"line": "win", "pays": -2, "when": {}}]})"),
         "line 1 ('win'): the pay "},
        {file(R"({"id": "mine", "name": "Mine", "lines": [{"line": "win", "when": {}}]})"),
         "\"pays\" must be a number"},
        {file(R"({"id": "mine", "name": "Mine", "lines": [{"line": "win", "pays": 1}]})"),
         "line 1 ('win'): no \"when\""},
        {file(
             R"({"id": "mine", "name": "Mine", "lines": [{"line": "Win!", "pays": 1, "when": {}}]})"),
         "\"line\" must be a name of small letters"},
        {file(
             R"({"id": "mine", "name": "Mine", "lines": [{"line": "win", "pays": 1, "when": {}, "odds": 1}]})"),
         "unknown key 'odds'"},
        {file(R"({"id": "mine", "name": "Mine", "lines": []})"),
         "\"lines\" must be a non-empty list"},
        {file(R"({"id": "mine", "lines": [{"line": "win", "pays": 1, "when": {}}]})"),
         "bet 'mine': \"name\" must be a non-empty string"},
        {file(
             R"({"id": "dragon7", "name": "Mine", "lines": [{"line": "win", "pays": 1, "when": {}}]})"),
         "the id is a bet Korvalo already has"},
        {file(
             R"({"id": "My Bet", "name": "Mine", "lines": [{"line": "win", "pays": 1, "when": {}}]})"),
         "\"id\" must be a name of small letters"},
        {file(
             R"({"id": "mine", "name": "Mine", "pays": {}, "lines": [{"line": "win", "pays": 1, "when": {}}]})"),
         "unknown key 'pays'"},
        {file(
             R"({"id": "mine", "name": "A", "lines": [{"line": "win", "pays": 1, "when": {"winner": "tie"}}]},
                 {"id": "mine", "name": "B", "lines": [{"line": "win", "pays": 1, "when": {"winner": "tie"}}]})"),
         "the bet 'mine' is listed twice"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TRuleSetOrError read = ParseRuleSet(c.Text, "mine.json");
        EXPECT_FALSE(read.Rules);
        EXPECT_TRUE(read.Error.starts_with("mine.json: ")) << read.Error;
        EXPECT_NE(read.Error.find(c.Says), std::string::npos) << read.Error;
    }
}

// Each row compares one bet of a file with its catalogue counterpart; naturals-house.json appears
// twice because two of its bets are compared.
TEST(CustomBets, TheReadmeFilesPriceAsTheCatalogue)
{
    // The two files the README walks through, read as a user's would be.
    for (const auto& [path, ours, theirs] :
         std::vector<std::tuple<std::string, std::string, std::string>>{
             {"lucky6-house.json", "lucky6", "lucky6_house"},
             {"naturals-house.json", "player_natural", "player_natural_house"},
             {"naturals-house.json", "monkey50", "monkey50_house"}}) {
        SCOPED_TRACE(path);
        const TRuleSetOrError read =
            LoadRuleSet(std::string(KORVALO_SOURCE_DIR) + "/docs/rules/" + path);
        ASSERT_TRUE(read.Rules) << read.Error;
        TRuleSet rules = *read.Rules;
        // Appended last, so its result is odds.back() and the indexes of the file's own bets don't
        // move. FindBet's result is dereferenced at once, so ours must be an id the catalogue has.
        rules.Bets.push_back(TBet::Default(*FindBet(ours)));
        // The monkey50 row depends on the opening cards and would be unknown without this tally;
        // the other two rows don't need it.
        const TPairTally pairs = TallyPairs(TRankCounts::Decks(8), 416);
        const TOutcomeDistribution d = DistributeShoe(TShoeCounts::Decks(8), 416, Table());
        const std::vector<TBetOdds> odds = EvaluateBets(rules, d, &pairs);
        EXPECT_EQ(odds[IndexOf(rules, theirs)].Ev, odds.back().Ev);
    }
}
