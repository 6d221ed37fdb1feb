// korvalo-cli --follow: in process for the lines it writes, and as the real
// program fed through a pipe one event at a time, as an adapter feeds it.
#include "Follow.h"

#include "ExitStatus.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Objects keep their keys in the order written, as the bets of a rule set come.
using json = nlohmann::ordered_json;

struct TFollowRun
{
    int status;
    std::vector<json> lines;
    std::string err;
};

TFollowRun Follow(const std::string& input, TFollowOptions options = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunFollowMode(options, in, out, err);
    TFollowRun run{status, {}, err.str()};
    std::istringstream written(out.str());
    for (std::string line; std::getline(written, line);) {
        run.lines.push_back(json::parse(line));
        // Written as text, each line is the bytes the JSON library's own
        // compact dump gives for what it holds: numbers, escapes and order.
        EXPECT_EQ(run.lines.back().dump(), line);
    }
    return run;
}

TEST(Follow, TheFirstShoeTracksSuitsWithTheOption)
{
    const TFollowOptionsOrError read =
        ParseFollowOptions(std::vector<std::string_view>{"--suits", "--rules", "live_pairs"});
    ASSERT_TRUE(read.Options) << read.Error;
    const TFollowRun run = Follow("Kh\nQ\n", *read.Options);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0]["coup"]["cards"]["P1"], "K\u2665");
    EXPECT_TRUE(run.lines[0]["next"]["perfect_pair"]["ev"].is_number());
    EXPECT_EQ(run.lines[1]["error"], "this shoe tracks suits: give the card's suit too");
}

TEST(Follow, AShoeThatTracksSuitsWritesEachCardWithItsSuit)
{
    const TFollowRun run = Follow("shoe 8 rules live_pairs suits\nKs\n2h\nK\u2660\nQ\n");
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[1]["coup"]["cards"], json::parse(R"({"P1":"K\u2660"})"));
    EXPECT_EQ(run.lines[3]["coup"]["cards"]["P2"], "K\u2660");
    // Perfect Pair priced before the coup, and certain once Player holds K♠ twice.
    EXPECT_TRUE(run.lines[0]["next"]["perfect_pair"]["ev"].is_number());
    EXPECT_EQ(run.lines[3]["current"]["bets"]["perfect_pair"]["ev"], 25);
    EXPECT_EQ(run.lines[4]["error"], "this shoe tracks suits: give the card's suit too");
    EXPECT_NE(run.status, 0);
}

TEST(Follow, AnswersEachEventWithItsLineAndSkipsCommentsAndBlankLines)
{
    TFollowOptions options;
    options.Rules = "standard";
    const TFollowRun run =
        Follow("# a shoe\nburn 3\nfacedown 2\n\nK\n5\nQ\n4\nKs\nundo\nJ\n", options);
    EXPECT_EQ(run.status, kExitRefusedEvents);
    EXPECT_EQ(run.err, "");
    ASSERT_EQ(run.lines.size(), 9u);
    std::vector<int> numbers;
    for (const json& line : run.lines)
        numbers.push_back(line["line"]);
    EXPECT_EQ(numbers, (std::vector<int>{2, 3, 5, 6, 7, 8, 9, 10, 11}));

    // The burn: a three turned up and two face down are out; only the three is known.
    EXPECT_EQ(run.lines[0]["step"], "burn 3");
    EXPECT_EQ(run.lines[0]["cards_out"], 4);
    EXPECT_EQ(run.lines[0]["known_left"]["3"], 31);
    EXPECT_EQ(run.lines[1]["cards_out"], 3);
    EXPECT_FALSE(run.lines[1].contains("current"));

    // Cards go to the slots the drawing rules give them; Banker's natural 9 ends the coup.
    EXPECT_EQ(run.lines[2]["coup"],
              json::parse(R"({"number":1,"complete":false,"cards":{"P1":"K"}})"));
    EXPECT_TRUE(run.lines[2].contains("current"));
    const json& natural = run.lines[5]["coup"];
    EXPECT_EQ(natural["cards"], json::parse(R"({"P1":"K","B1":"5","P2":"Q","B2":"4"})"));
    EXPECT_EQ(natural["complete"], true);
    EXPECT_EQ(natural["winner"], "banker");
    EXPECT_FALSE(run.lines[5].contains("current"));
    EXPECT_EQ(run.lines[5]["known_left"]["K"], 31);

    // A suited card is refused by a shoe that does not track suits, and changes
    // nothing; undo takes back the 4.
    EXPECT_EQ(
        run.lines[6],
        json::parse(
            R"({"line":9,"error":"this shoe does not track suits: give the card's rank alone"})"));
    EXPECT_EQ(run.lines[7]["coup"]["cards"].size(), 3u);
    EXPECT_EQ(run.lines[7]["known_left"]["4"], 32);
    EXPECT_EQ(run.lines[8]["coup"]["cards"]["B2"], "J");

    // Every bet of the rule set, in its order, with its chance and EV.
    std::vector<std::string> bets;
    for (const auto& [id, figures] : run.lines[0]["next"].items()) {
        bets.push_back(id);
        EXPECT_TRUE(figures["win"].is_number() && figures["ev"].is_number()) << id;
    }
    EXPECT_EQ(bets,
              (std::vector<std::string>{"banker", "player", "tie", "player_pair", "banker_pair"}));
    EXPECT_EQ(run.lines[0]["positive"], json::array());
}

TEST(Follow, ExitsZeroWhenEveryEventIsTakenAndListsPositiveBets)
{
    // Ten-valued cards only: nothing but 0-0 ties, so the Tie bet pays at once.
    TFollowOptions options;
    options.Rules = "standard";
    options.Decks = 1;
    options.Cut = 0;
    std::string input;
    for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9"})
        for (int copy = 0; copy < 4; ++copy)
            input += std::string("unseen 1\n") + "# " + rank + "\n";
    const TFollowRun run = Follow(input, options);
    EXPECT_EQ(run.status, kExitOk);
    ASSERT_EQ(run.lines.size(), 36u);
    // Unseen cards leave the known counts: nothing is known to have gone.
    EXPECT_EQ(run.lines.back()["cards_out"], 36);
    EXPECT_EQ(run.lines.back()["known_left"]["A"], 4);
    EXPECT_EQ(run.lines.back()["positive"], json::array());

    // A shoe of faces alone, counted as known: the next coup is surely a tie.
    TFollowOptions faces = options;
    std::string burns;
    for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9"})
        for (int copy = 0; copy < 4; ++copy)
            burns += std::string("burn ") + rank + "\nfacedown 0\n";
    const TFollowRun known = Follow(burns, faces);
    EXPECT_EQ(known.status, kExitOk);
    const json& last = known.lines.back();
    EXPECT_EQ(last["known_left"]["K"], 4);
    EXPECT_EQ(last["next"]["tie"]["win"], 1.0);
    // Four ranks of four cards: a pair comes three times in fifteen and pays 11.
    EXPECT_NEAR(last["next"]["player_pair"]["win"].get<double>(), 3.0 / 15, 1e-15);
    EXPECT_EQ(last["positive"], json::parse(R"(["tie","player_pair","banker_pair"])"));
}

TEST(Follow, NextCoupFiguresAreThoseOfTheBetsModeForTheKnownCards)
{
    const TFollowRun run = Follow("burn 8\nK\n7\n2\n9\n4\nundo\nA\n3\n6\n");
    ASSERT_EQ(run.status, kExitOk);
    for (const size_t at : {size_t{0}, size_t{4}, run.lines.size() - 1}) {
        const json& line = run.lines[at];
        SCOPED_TRACE(line["step"].get<std::string>());
        std::vector<std::string> args = {"--bets", "--csv", "--rules", "all"};
        for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
            args.push_back(std::to_string(line["known_left"][rank].get<int>()));
        const TProgramRun bets = RunProgram(args);
        ASSERT_EQ(bets.status, kExitOk) << bets.err;
        std::istringstream rows(bets.out);
        std::string row;
        std::getline(rows, row); // the header
        int compared = 0;
        while (std::getline(rows, row)) {
            // bet,line,pays,probability,ev: the EV is the bet's on each of its rows.
            const std::string bet = row.substr(0, row.find(','));
            const double ev = std::stod(row.substr(row.rfind(',') + 1));
            ASSERT_TRUE(line["next"].contains(bet)) << bet;
            EXPECT_NEAR(line["next"][bet]["ev"].get<double>(), ev, 6e-11) << bet;
            ++compared;
        }
        EXPECT_GT(compared, 40);
    }
}

TEST(Follow, RefusesHostileLinesAndReadsOn)
{
    const std::string longLine(1 << 20, 'K');
    const TFollowRun run = Follow(longLine + "\nK\n\xff\xfe\nshoe 8 rules ../rules.json\n5\n");
    EXPECT_EQ(run.status, kExitRefusedEvents);
    ASSERT_EQ(run.lines.size(), 5u);
    EXPECT_EQ(run.lines[0],
              json::parse(R"({"line":1,"error":"the line is longer than 256 bytes"})"));
    EXPECT_EQ(run.lines[1]["coup"]["cards"]["P1"], "K");
    EXPECT_EQ(run.lines[2]["error"], "the line is not UTF-8");
    EXPECT_NE(run.lines[3]["error"].get<std::string>().find("a preset only"), std::string::npos);
    EXPECT_EQ(run.lines[4]["coup"]["cards"]["B1"], "5");
}

// A whole one-deck shoe without a cut card, dealt to its last card in the
// order a seeded shuffle gives, with a burn, face-down cards, unseen cards,
// undos and a new shoe of other rules: every kind of line, down to the shoe
// too short for another coup, whose next coup has no figures.
TEST(Follow, EveryKindOfLineIsWrittenAsTheLibraryWould)
{
    const char* const names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::vector<std::string> deck;
    for (int copy = 0; copy < 4; ++copy)
        for (const char* name : names)
            deck.emplace_back(name);
    std::mt19937_64 random(3);
    std::shuffle(deck.begin(), deck.end(), random);
    std::string input = "shoe 1 rules all cut 0\nburn 3\nfacedown 2\n";
    int dealt = 3;
    for (size_t i = 0; i < deck.size() && dealt < 52; ++i, ++dealt) {
        input += deck[i] + "\n";
        if (i == 10)
            input += "undo\n" + deck[i] + "\n";
    }
    input += "Q\nshoe 8 rules ez\nunseen 5\nK\n9\n";
    const TFollowRun run = Follow(input);
    ASSERT_GT(run.lines.size(), size_t{50});
    size_t empty = 0;
    size_t current = 0;
    for (const json& line : run.lines) {
        if (line.contains("next") && line["next"].empty())
            ++empty;
        if (line.contains("current"))
            ++current;
    }
    EXPECT_GT(empty, size_t{0});
    EXPECT_GT(current, size_t{10});
}

TEST(Follow, OptionsAreCheckedBeforeAnythingIsRead)
{
    const std::pair<std::vector<std::string_view>, const char*> cases[] = {
        {{"--decks", "9"}, "--decks must be a whole number from 1 to 8"},
        {{"--decks"}, "--decks needs a value"},
        {{"--cut", "-1"}, "--cut must be a whole number of cards"},
        {{"--decks", "1", "--cut", "47"}, "the first shoe cannot start"},
        {{"--journal", "x.sqlite"}, "unknown option for --follow: --journal"},
        {{"--database"}, "--database needs a value"},
        {{"--database", ""}, "--database must be the path of a shoe journal"},
        {{"--table", "North"}, "--table goes with --database"},
        {{"--database", "x.sqlite", "--table", ""}, "--table must be the name of a table"},
    };
    for (const auto& [args, error] : cases) {
        const TFollowOptionsOrError read = ParseFollowOptions(args);
        EXPECT_FALSE(read.Options);
        EXPECT_NE(read.Error.find(error), std::string::npos) << read.Error;
    }
    const TProgramRun run = RunProgram({"--follow", "--rules", "no-such-rules"}, "K\n");
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("no-such-rules"), std::string::npos);
}

TEST(Follow, TheJournalOptionsAreReadTogether)
{
    const TFollowOptionsOrError read = ParseFollowOptions(std::vector<std::string_view>{
        "--table", "North", "--rules", "ez", "--database", "j.sqlite", "--decks", "6"});
    ASSERT_TRUE(read.Options) << read.Error;
    EXPECT_EQ(read.Options->Database, "j.sqlite");
    EXPECT_EQ(read.Options->Table, "North");
    EXPECT_EQ(read.Options->Rules, "ez");
    EXPECT_EQ(read.Options->Decks, 6);
    const TFollowOptionsOrError plain = ParseFollowOptions(std::vector<std::string_view>{});
    ASSERT_TRUE(plain.Options);
    EXPECT_EQ(plain.Options->Database, "");
    EXPECT_EQ(plain.Options->Table, "");
}

#ifndef KORVALO_CLI_JOURNAL
// Built without Qt, the program says so, and reads and writes nothing.
TEST(Follow, WithoutTheJournalDatabaseIsRefused)
{
    const std::string path = ::testing::TempDir() + "/korvalo-no-journal.sqlite";
    const TProgramRun run = RunProgram({"--follow", "--database", path}, "K\n");
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "korvalo-cli: " + std::string(kNoJournalError) + "\n");
    EXPECT_FALSE(std::ifstream(path).good());
}
#endif

// Each answer comes out while the writer still holds the next event back.
TEST(FollowProgram, AnswersEachEventBeforeTheNextArrives)
{
    TChild cli({"--follow", "--rules", "standard"}, TChildStream::Pipe, TChildStream::Pipe,
               TChildStream::Pipe);
    std::string out;
    int answered = 0;
    for (const char* event : {"burn 5\n", "7\n", "9\n", "nine\n", "Q\n"}) {
        ASSERT_TRUE(cli.Write(event));
        TChild::ReadUntil(
            cli.OutputFd(), out,
            [&](const std::string& text) {
                return static_cast<int>(std::count(text.begin(), text.end(), '\n')) > answered;
            },
            std::chrono::seconds(30));
        ++answered;
        ASSERT_EQ(static_cast<int>(std::count(out.begin(), out.end(), '\n')), answered)
            << "no answer to " << event;
    }
    cli.CloseInput();
    EXPECT_EQ(cli.Wait(std::chrono::seconds(30)), kExitRefusedEvents);
    std::istringstream lines(out);
    std::vector<json> read;
    for (std::string line; std::getline(lines, line);)
        read.push_back(json::parse(line));
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[2]["coup"]["cards"], json::parse(R"({"P1":"7","B1":"9"})"));
    EXPECT_EQ(read[3]["line"], 4);
    EXPECT_TRUE(read[3].contains("error"));
    EXPECT_EQ(read[4]["coup"]["cards"]["P2"], "Q");
}

} // namespace
