// korvalo-cli --follow --database: every answered step is in the shoe journal,
// a later run takes up the open shoe where the last one left it, a step the
// journal cannot take is refused and leaves the journal as it was, and a
// journal held by another program is never touched. The journal is read back
// through TJournal and raw SQL, and compared with the shoe a TShoeFollower
// deals from the same events without any journal.
#include "FollowJournal.h"
#include "ExitStatus.h"
#include "Follow.h"
#include "Journal.h"
#include "JournalFiles.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A QString in a failure message as its text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using json = nlohmann::ordered_json;

struct TRun
{
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
};

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TRun FollowOn(std::istream& in, const TFollowOptions& options)
{
    std::ostringstream out, err;
    TRun run;
    run.status = RunFollowMode(options, in, out, err);
    run.lines = Lines(out.str());
    run.err = err.str();
    return run;
}

TRun Follow(const std::string& input, const TFollowOptions& options)
{
    std::istringstream in(input);
    return FollowOn(in, options);
}

// Standard input that runs a hook before it gives a line: what another
// program does to the journal between two events.
class THookedInput : public std::streambuf
{
public:
    THookedInput(std::vector<std::string> lines, std::map<size_t, std::function<void()>> hooks)
        : FLines(std::move(lines)), FHooks(std::move(hooks))
    {
    }

protected:
    int_type underflow() override
    {
        if (FNext == FLines.size())
            return traits_type::eof();
        if (const auto hook = FHooks.find(FNext); hook != FHooks.end())
            hook->second();
        FBuffer = FLines[FNext++] + "\n";
        setg(FBuffer.data(), FBuffer.data(), FBuffer.data() + FBuffer.size());
        return traits_type::to_int_type(FBuffer[0]);
    }

private:
    std::vector<std::string> FLines;
    std::map<size_t, std::function<void()>> FHooks;
    size_t FNext = 0;
    std::string FBuffer;
};

// The shoe the events deal with no journal at all, by the shoe library's own follower.
TShoe Dealt(const std::string& input, const TFollowOptions& options)
{
    TFollowRules rules = FollowRules(options.Rules);
    EXPECT_TRUE(rules.Rules) << rules.Error;
    TShoeFollower follower(FollowTally(), std::move(*rules.Rules),
                           TShoeSetup::FromDecks(options.Decks, options.Cut, options.Suits));
    for (const std::string& line : Lines(input))
        if (const TShoeEventOrError read = ParseShoeEvent(line); read.Event)
            (void)follower.Apply(*read.Event);
    return follower.Shoe();
}

// Each line without its "line" member: the same answer wherever the events were cut.
std::vector<json> Answers(const std::vector<std::string>& lines)
{
    std::vector<json> answers;
    for (const std::string& line : lines) {
        json answer = json::parse(line);
        answer.erase("line");
        answers.push_back(std::move(answer));
    }
    return answers;
}

bool RawSql(const QString& path, const QString& statement)
{
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ok = db.open() && QSqlQuery(db).exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ok;
}

// Every row of every table of the journal, for a check that nothing changed.
QStringList Everything(const QString& path)
{
    QStringList rows;
    for (const char* table : {"shoe", "card", "coup", "ev"})
        rows << Select(path, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
    return rows;
}

class FollowJournal : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    [[nodiscard]] QString File(const char* name) const { return FDir.filePath(name); }

    static TFollowOptions On(const QString& path, const char* rules = "standard")
    {
        TFollowOptions options;
        options.Rules = rules;
        options.Database = path.toStdString();
        return options;
    }

    // The journal read back, without a lock, as an analyst would.
    struct TStored
    {
        std::vector<TJournalShoe> Shoes; // the newest first
        std::vector<TCardRow> Cards;     // of the open shoe of the table
        std::vector<TCoupRow> Coups;
        std::optional<TJournalShoe> Open;
        std::vector<TJournalTable> Tables;
    };
    static TStored Read(const QString& path, const QString& table = {})
    {
        TJournal journal(path);
        TStored stored;
        EXPECT_TRUE(journal.Open(TJournalAccess::ReadOnly).Usable());
        stored.Tables = journal.Tables();
        for (const TJournalTable& named : stored.Tables)
            if (named.Name == table)
                journal.UseTable(named.Id);
        stored.Shoes = journal.Shoes();
        stored.Open = journal.OpenShoe();
        if (stored.Open) {
            stored.Cards = journal.Cards(stored.Open->Id);
            stored.Coups = journal.Coups(stored.Open->Id);
        }
        return stored;
    }

    static void ExpectHolds(const TStored& stored, const TShoe& shoe)
    {
        ASSERT_TRUE(stored.Open);
        EXPECT_EQ(stored.Cards, CardRows(shoe));
        EXPECT_EQ(stored.Coups, CoupRows(shoe));
        EXPECT_EQ(stored.Open->Cards, static_cast<int32_t>(CardRows(shoe).size()));
    }

    QTemporaryDir FDir;
};

// A burn with its face-down cards, coups of two and three cards, refusals
// among them and an undo: the journal holds each card and coup the answers
// showed, and the answers are those of a run without a journal.
TEST_F(FollowJournal, EveryAnsweredStepIsInTheJournal)
{
    const std::string input = "burn 3\nfacedown 2\nK\n5\nQ\n4\n# a comment\n\nKs\n2\n3\n"
                              "unseen 2\nfacedown 1\n7\nundo\n8\nA\n9\n6\n";
    const QString path = File("steps.sqlite");
    const TRun run = Follow(input, On(path));
    TFollowOptions plain = On(path);
    plain.Database.clear();
    const TRun without = Follow(input, plain);
    EXPECT_EQ(run.status, kExitRefusedEvents);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.lines, without.lines);

    const TStored stored = Read(path);
    ASSERT_EQ(stored.Shoes.size(), 1u);
    ExpectHolds(stored, Dealt(input, plain));
    EXPECT_GE(stored.Coups.size(), 2u);
    EXPECT_EQ(stored.Open->Rules(), QStringLiteral("standard"));
    EXPECT_EQ(stored.Open->Setup.Decks, kDefaultDecks);
    EXPECT_TRUE(stored.Open->Ended.isEmpty());
    // Each coup's facts go in with it: one EV row per bet of the rules.
    const QStringList evs = Select(path, QStringLiteral("SELECT count(*) FROM ev"));
    EXPECT_EQ(evs, QStringList{QString::number(stored.Coups.size() *
                                               PresetRuleSet("standard")->Bets.size())});
}

// Cut anywhere, a second run continues the first: its answers are the ones
// a single run gives from there (cards out, coup numbers, slots), and the
// journal then holds one shoe, the one the events deal in one go.
TEST_F(FollowJournal, ASecondRunTakesUpTheOpenShoe)
{
    std::vector<std::string> events = {"burn 5", "facedown 5"};
    const char* const names[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    std::mt19937_64 random(11);
    for (int i = 0; i < 60; ++i)
        events.emplace_back(names[random() % 13]);
    events.insert(events.begin() + 20, "undo");
    std::string all;
    for (const std::string& event : events)
        all += event + "\n";
    const TShoe whole = Dealt(all, On({}));
    TFollowOptions plain = On({});
    plain.Database.clear();
    const std::vector<json> single = Answers(Follow(all, plain).lines);
    ASSERT_EQ(single.size(), events.size());

    // Within the burn, mid-coup, just after an undo, between coups.
    for (const size_t cut : {size_t{1}, size_t{3}, size_t{4}, size_t{21}, size_t{40}}) {
        SCOPED_TRACE("cut after " + std::to_string(cut));
        const QString path = File(("cut-" + std::to_string(cut) + ".sqlite").c_str());
        std::string first, second;
        for (size_t i = 0; i < events.size(); ++i)
            (i < cut ? first : second) += events[i] + "\n";
        const TRun one = Follow(first, On(path));
        const TRun two = Follow(second, On(path));
        EXPECT_EQ(one.status, kExitOk) << one.err;
        EXPECT_EQ(two.status, kExitOk) << two.err;
        EXPECT_EQ(two.err, "");
        std::vector<json> joined = Answers(one.lines);
        for (json& answer : Answers(two.lines))
            joined.push_back(std::move(answer));
        EXPECT_EQ(joined, single);
        // The second run numbers its own lines from 1.
        ASSERT_FALSE(two.lines.empty());
        EXPECT_EQ(json::parse(two.lines[0])["line"], 1);

        const TStored stored = Read(path);
        EXPECT_EQ(stored.Shoes.size(), 1u);
        ExpectHolds(stored, whole);
    }
}

// An undo takes back the card's row, and with a coup's last card the coup's
// row and its EVs, in this run or in one that took the shoe up.
TEST_F(FollowJournal, AnUndoRemovesTheRowsOfTheStepTakenBack)
{
    const QString path = File("undo.sqlite");
    const std::string coup = "K\n5\nQ\n4\n";
    ASSERT_EQ(Follow(coup, On(path)).status, kExitOk);
    const TStored before = Read(path);
    ASSERT_EQ(before.Coups.size(), 1u);
    const auto count = [&](const char* table) {
        return Select(path, QStringLiteral("SELECT count(*) FROM %1").arg(table));
    };
    ASSERT_NE(count("ev"), QStringList{"0"});

    const struct
    {
        const char* name;
        const char* events;
    } cases[] = {
        {"the coup's last card, in a run that took the shoe up", "undo\n"},
        {"a card of the next coup", "4\n9\nundo\n"},
        {"back into the coup before", "undo\nundo\n"},
    };
    std::string dealt = coup;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Follow(c.events, On(path)).status, kExitOk);
        dealt += c.events;
        const TShoe shoe = Dealt(dealt, On(path));
        ExpectHolds(Read(path), shoe);
        EXPECT_EQ(count("ev"), QStringList{QString::number(
                                   shoe.CompleteCoups() * PresetRuleSet("standard")->Bets.size())});
    }
    EXPECT_EQ(Read(path).Cards.size(), 2u);
    EXPECT_EQ(count("coup"), QStringList{"0"});
}

// Whatever the shoe or the language refuses writes nothing: not a row, and
// no shoe at all when nothing was ever taken.
TEST_F(FollowJournal, ARefusedEventWritesNothing)
{
    const QString path = File("refused.sqlite");
    const std::string refusals =
        "facedown 2\nKs\nshoe 9\nburn X\n" + std::string(300, 'K') + "\nshoe 8 rules nothing\n";
    // Nothing to take back yet, either.
    const TRun none = Follow("undo\n" + refusals, On(path));
    EXPECT_EQ(none.status, kExitRefusedEvents);
    ASSERT_EQ(none.lines.size(), 7u);
    for (const std::string& line : none.lines)
        EXPECT_TRUE(json::parse(line).contains("error")) << line;
    EXPECT_TRUE(Read(path).Shoes.empty());

    ASSERT_EQ(Follow("burn 2\nK\n5\n", On(path)).status, kExitOk);
    const QStringList kept = Everything(path);
    const TRun more = Follow(refusals + "unseen 3\n", On(path));
    EXPECT_EQ(more.status, kExitRefusedEvents);
    for (const std::string& line : more.lines)
        EXPECT_TRUE(json::parse(line).contains("error")) << line;
    EXPECT_EQ(Everything(path), kept);
}

// A step the journal cannot commit (another program holds SQLite's write
// lock) is refused with SQLite's reason and the shoe stays as it was; the
// next step, once the journal is free, goes in after it, whether the step
// refused was a card, the first card (which begins the shoe) or a shoe line.
TEST_F(FollowJournal, AStepTheJournalCannotWriteIsRefused)
{
    const struct
    {
        const char* name;
        std::vector<std::string> events;
        size_t blocked;
    } cases[] = {
        {"a card", {"K", "5", "Q", "4", "9"}, 2},
        {"the first card", {"K", "5", "Q"}, 0},
        // Ending the shoe before the new one is what SQLite refuses here.
        {"a shoe line", {"K", "shoe 6 rules ez", "5", "Q"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = File((std::string(c.name) + ".sqlite").c_str());
        QSqlDatabase holder;
        THookedInput input(
            c.events, {{c.blocked,
                        [&] {
                            holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                               QStringLiteral("holder"));
                            holder.setDatabaseName(path);
                            ASSERT_TRUE(holder.open());
                            ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
                        }},
                       {c.blocked + 1, [&] {
                            ASSERT_TRUE(QSqlQuery(holder).exec(QStringLiteral("ROLLBACK")));
                            holder.close();
                        }}});
        std::istream in(&input);
        const TRun run = FollowOn(in, On(path));
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        EXPECT_EQ(run.status, kExitRefusedEvents);
        ASSERT_EQ(run.lines.size(), c.events.size());
        const json refused = json::parse(run.lines[c.blocked]);
        EXPECT_EQ(refused["line"], c.blocked + 1);
        const std::string error = refused.value("error", "");
        const std::string prefix = "the journal cannot be written: ";
        EXPECT_TRUE(error.starts_with(prefix)) << refused;
        // SQLite's own words are passed on.
        EXPECT_NE(error.find("locked"), std::string::npos) << refused;

        // The rest is what the events without the refused one give, with no journal.
        std::string taken;
        std::vector<std::string> answered;
        for (size_t i = 0; i < c.events.size(); ++i)
            if (i != c.blocked) {
                taken += c.events[i] + "\n";
                answered.push_back(run.lines[i]);
            }
        TFollowOptions plain = On(path);
        plain.Database.clear();
        EXPECT_EQ(Answers(answered), Answers(Follow(taken, plain).lines));
        const TStored stored = Read(path);
        EXPECT_EQ(stored.Shoes.size(), 1u);
        ExpectHolds(stored, Dealt(taken, On(path)));
    }
}

// Rows another program wrote into the followed shoe make every later step
// refused with what was found, and none of ours is mixed into its rows; a
// new start deals the shoe as the journal then holds it.
TEST_F(FollowJournal, RowsWrittenBehindItsBackRefuseTheStep)
{
    const QString path = File("diverged.sqlite");
    THookedInput input({"K", "5", "Q", "4"},
                       {{2, [&] {
                             ASSERT_TRUE(
                                 RawSql(path, QStringLiteral("INSERT INTO card(shoe_id, seq, rank, "
                                                             "burned, coup, slot) VALUES((SELECT "
                                                             "max(id) FROM shoe), 3, '9', 0, 1, "
                                                             "'P2')")));
                         }}});
    std::istream in(&input);
    const TRun run = FollowOn(in, On(path));
    EXPECT_EQ(run.status, kExitRefusedEvents);
    ASSERT_EQ(run.lines.size(), 4u);
    for (const size_t refused : {size_t{2}, size_t{3}}) {
        const std::string error = json::parse(run.lines[refused]).value("error", "");
        EXPECT_NE(error.find("changed by something else"), std::string::npos) << error;
    }
    EXPECT_EQ(Select(path, QStringLiteral("SELECT rank FROM card ORDER BY seq")),
              (QStringList{"K", "5", "9"}));
    // Started again, the program takes the shoe up as the journal holds it.
    const TRun again = Follow("4\n", On(path));
    EXPECT_EQ(again.status, kExitOk) << again.err;
    ExpectHolds(Read(path), Dealt("K\n5\n9\n4\n", On(path)));
}

// A shoe line ends the followed shoe in the journal and begins the next with
// its own decks, cut card and rules; a rule file's rules are kept as its text,
// so that a later run deals the shoe again by them.
TEST_F(FollowJournal, AShoeLineEndsTheShoeAndBeginsTheNext)
{
    const QString rules = File("mine.json");
    const std::string ruleText = R"({"name": "Mine", "bets": ["banker", "player", "tie"]})";
    std::ofstream(rules.toStdString()) << ruleText;
    const QString path = File("shoes.sqlite");
    const std::string first = "K\n5\nQ\n4\nshoe 6 rules ez cut 20\n9\nshoe 1 cut 0\nK\n";
    const TRun run = Follow(first, On(path, rules.toUtf8().constData()));
    ASSERT_EQ(run.status, kExitOk) << run.err;
    TStored stored = Read(path);
    ASSERT_EQ(stored.Shoes.size(), 3u);
    // The newest first.
    EXPECT_EQ(stored.Shoes[2].Rules().toStdString(), ruleText);
    EXPECT_FALSE(stored.Shoes[2].Ended.isEmpty());
    EXPECT_EQ(stored.Shoes[1].Rules(), QStringLiteral("ez"));
    EXPECT_EQ(stored.Shoes[1].Setup.Decks, 6);
    EXPECT_EQ(stored.Shoes[1].Setup.CutCard, 20);
    EXPECT_FALSE(stored.Shoes[1].Ended.isEmpty());
    // A shoe line naming no rules takes --rules.
    EXPECT_EQ(stored.Shoes[0].Rules().toStdString(), ruleText);
    EXPECT_EQ(stored.Shoes[0].Setup.Decks, 1);
    EXPECT_TRUE(stored.Shoes[0].Ended.isEmpty());
    ASSERT_TRUE(stored.Open);
    EXPECT_EQ(stored.Open->Id, stored.Shoes[0].Id);

    // Taken up with other --rules given: the open shoe keeps its own.
    const TRun again = Follow("5\n", On(path, "all"));
    ASSERT_EQ(again.status, kExitOk) << again.err;
    const json line = json::parse(again.lines.at(0));
    std::vector<std::string> bets;
    for (const auto& [id, figures] : line["next"].items())
        bets.push_back(id);
    EXPECT_EQ(bets, (std::vector<std::string>{"banker", "player", "tie"}));
    ExpectHolds(Read(path), Dealt(first + "5\n", On(path, rules.toUtf8().constData())));
}

// Tables keep their shoes apart: a run at one never takes up another's shoe,
// and the first table is the one without --table.
TEST_F(FollowJournal, TablesKeepTheirShoesApart)
{
    const QString path = File("tables.sqlite");
    TFollowOptions north = On(path);
    north.Table = "North";
    TFollowOptions south = On(path, "ez");
    south.Table = "South 南";
    TFollowOptions first = On(path);
    const struct
    {
        const TFollowOptions* options;
        const char* events;
    } runs[] = {
        {&north, "burn 4\nK\n5\n"}, {&south, "9\n"},       {&first, "2\n3\n"},
        {&north, "Q\n4\n"},         {&south, "undo\n7\n"}, {&first, "shoe 6\nA\n"},
    };
    std::map<std::string, std::string> dealt;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.options->Table + ": " + run.events);
        const TRun done = Follow(run.events, *run.options);
        EXPECT_EQ(done.status, kExitOk) << done.err;
        dealt[run.options->Table] += run.events;
    }
    const TStored stored = Read(path);
    std::vector<QString> names;
    for (const TJournalTable& table : stored.Tables)
        names.push_back(table.Name);
    EXPECT_EQ(names, (std::vector<QString>{QString::fromUtf8(kFirstTableName), "North",
                                           QString::fromUtf8("South 南")}));
    for (const TFollowOptions* options : {&north, &south, &first}) {
        SCOPED_TRACE(options->Table);
        const QString table = options->Table.empty() ? QString::fromUtf8(kFirstTableName)
                                                     : QString::fromStdString(options->Table);
        ExpectHolds(Read(path, table), Dealt(dealt[options->Table], *options));
    }
    // Two shoes at the first table, the one taken up ended by the shoe line,
    // and one open at each table.
    EXPECT_EQ(stored.Shoes.size(), 4u);
    std::map<int64_t, int> open;
    for (const TJournalShoe& shoe : stored.Shoes)
        open[shoe.Table] += shoe.Ended.isEmpty() ? 1 : 0;
    EXPECT_EQ(open.size(), 3u);
    for (const auto& [table, shoes] : open)
        EXPECT_EQ(shoes, 1) << "table " << table;

    TFollowOptions nameless = On(path);
    nameless.Table = std::string(kMaxTableName + 1, 'x');
    const QStringList before = Everything(path);
    const TRun refused = Follow("K\n", nameless);
    EXPECT_EQ(refused.status, kExitUsage);
    EXPECT_TRUE(refused.lines.empty());
    EXPECT_NE(refused.err.find("--table: \"" + nameless.Table + "\" is no table name"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(Everything(path), before);
}

// An open shoe whose rows do not deal again is named with the first row that
// does not fit; nothing is read, answered or written.
TEST_F(FollowJournal, AnOpenShoeThatCannotBeDealtAgainIsRefused)
{
    const QString path = File("broken.sqlite");
    ASSERT_EQ(Follow("K\n5\nQ\n", On(path)).status, kExitOk);
    ASSERT_TRUE(RawSql(path, QStringLiteral("UPDATE card SET slot = 'B3' WHERE seq = 2")));
    const QStringList before = Everything(path);
    TJournal journal(path);
    ASSERT_TRUE(journal.Open(TJournalAccess::ReadOnly).Usable());
    const std::optional<TJournalShoe> open = journal.OpenShoe();
    ASSERT_TRUE(open);
    const TReplayed replayed =
        ReplayShoe(open->Row, journal.Cards(open->Id), journal.Coups(open->Id), FollowTally());
    ASSERT_FALSE(replayed.Shoe);

    const TRun run = Follow("4\n", On(path));
    EXPECT_EQ(run.status, kExitIoFailed);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.err.find("cannot be dealt again"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(ReplayRefusalText(replayed.Refusal)), std::string::npos) << run.err;
    EXPECT_EQ(Everything(path), before);
}

// Held by another program, the journal is refused before any event is read,
// by this process's own run and by the real program.
TEST_F(FollowJournal, AJournalHeldByAnotherProgramIsRefused)
{
    const QString path = File("held.sqlite");
    ASSERT_EQ(Follow("K\n", On(path)).status, kExitOk);
    const QStringList before = Everything(path);
    {
        TJournal holder(path);
        ASSERT_TRUE(holder.Open().Usable());
        const TRun run = Follow("5\n", On(path));
        EXPECT_EQ(run.status, kExitIoFailed);
        EXPECT_TRUE(run.lines.empty());
        EXPECT_NE(run.err.find("is in use by another running program"), std::string::npos)
            << run.err;
        const TProgramRun program =
            RunProgram({"--follow", "--database", path.toStdString()}, "5\n");
        EXPECT_EQ(program.status, kExitIoFailed);
        EXPECT_EQ(program.out, "");
        EXPECT_NE(program.err.find("is in use by another running program"), std::string::npos)
            << program.err;
    }
    EXPECT_EQ(Everything(path), before);
    EXPECT_EQ(Follow("5\n", On(path)).status, kExitOk);
}

// The real program fed through a pipe, as an adapter feeds it: each answer
// comes once its step is committed, so the journal holds the step while the
// program waits for the next; a second program on the same journal is
// refused all the while.
TEST_F(FollowJournal, TheProgramWritesEachStepBeforeItsAnswer)
{
    const QString path = File("pipe.sqlite");
    TChild cli({"--follow", "--rules", "standard", "--database", path.toStdString()},
               TChildStream::Pipe, TChildStream::Pipe, TChildStream::Pipe);
    std::string out;
    std::string fed;
    int answered = 0;
    for (const char* event : {"burn 5\n", "facedown 0\n", "7\n", "9\n", "nine\n", "Q\n"}) {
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
        fed += event;
        // Read while the program holds the journal open and waits.
        ExpectHolds(Read(path), Dealt(fed, On(path)));
    }
    const TProgramRun second = RunProgram({"--follow", "--database", path.toStdString()}, "K\n");
    EXPECT_EQ(second.status, kExitIoFailed);
    EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
    cli.CloseInput();
    EXPECT_EQ(cli.Wait(std::chrono::seconds(30)), kExitRefusedEvents);
    EXPECT_EQ(TChild::ReadAll(cli.ErrorFd(), std::chrono::seconds(5)), "");
    ExpectHolds(Read(path), Dealt(fed, On(path)));
}

// A feed that pauses has its log copied into the file while the program
// waits: the file alone, without the log beside it, then holds every card.
TEST_F(FollowJournal, APauseInTheFeedCopiesTheLogIntoTheFile)
{
    const QString path = File("idle.sqlite");
    TChild cli({"--follow", "--database", path.toStdString()}, TChildStream::Pipe,
               TChildStream::Pipe, TChildStream::Pipe);
    std::string out;
    const auto feed = [&](const char* event) {
        ASSERT_TRUE(cli.Write(event));
        const size_t before = static_cast<size_t>(std::count(out.begin(), out.end(), '\n'));
        TChild::ReadUntil(
            cli.OutputFd(), out,
            [&](const std::string& text) {
                return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) > before;
            },
            std::chrono::seconds(30));
    };
    feed("K\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(kFollowCheckpointMs + 300));
    feed("5\n");
    // The file alone, copied as a backup that forgets the log would copy it.
    const QString copy = File("idle-copy.sqlite");
    QStringList cards;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (cards != QStringList{"K", "5"} && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        cards = Select(copy, QStringLiteral("SELECT rank FROM card ORDER BY seq"), false);
    }
    EXPECT_EQ(cards, (QStringList{"K", "5"}));
    cli.CloseInput();
    EXPECT_EQ(cli.Wait(std::chrono::seconds(30)), kExitOk);
}

} // namespace
