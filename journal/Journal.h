// journal/Journal.h — the shoe journal: every card of every shoe, in SQLite.
//
// One object owns the connection, the schema and its version (PRAGMA
// user_version), and nothing else in the program writes SQL. The window hands
// it the shoe after each step; Sync writes the difference from what the
// journal already holds (one card row as a rule, a few rows deleted on an
// undo) in a single transaction, and only when that has committed does the
// window show the step. The database runs in WAL mode, so a killed program
// loses nothing it had shown, and the next start finds the open shoe (the
// one without an end) and deals it again from its rows.
//
// Face-down burned cards are rows of their own with no rank; the coup table
// holds each complete coup, written in the same transaction as its last card,
// with its facts (the naturals, the pairs, the cards left before it) and one
// ev row per bet of what that bet was worth before it, so an analyst counts
// them in one SELECT; an undo of the coup deletes them with it.
//
// A version-1 journal, from before the facts and the ev rows, is upgraded in
// place when it is opened to be written: its log is first written into the
// file and a copy kept beside it (journal.sqlite.v1-<time>), then one
// transaction adds the columns and the table and fills them for each shoe
// from the shoe dealt again from its rows. A shoe that cannot be dealt again
// keeps NULL facts and no ev rows, as it was. A failed upgrade rolls back and
// says why; the copy stays. A read-only open reads a version-1 journal as it
// is.
//
// Each complete shoe's row is stamped `ended` in the transaction of its last
// coup (an undo of that coup takes the stamp back), and starting a new shoe
// ends the one being followed; a shoe that cannot be dealt again is never
// followed, so nothing here ends it: it stays as it was written.
//
// The statistics over every shoe come from two queries, the ones the README
// gives an analyst: the coups' counts by winner and facts, and the longest
// streak of each side in any one shoe (ties between wins taken out first, as
// a tie breaks no streak). They add up to the sum of each shoe's figures
// (ShoeStats.h); coups whose facts are NULL (an upgraded shoe that could not
// be dealt again) count as wins but add no natural or pair.
//
// The rows themselves, what a shoe is written as and the checks that deal it
// again, are plain C++ in shoe/ShoeRecord.h; this holds only the SQL. Nothing
// is dealt from rows that have not been checked (ReplayShoe). Sync deletes
// only the followed shoe's rows it wrote and counts them; rows it did not
// write (another writer) roll the step back.
//
// What goes wrong comes back as a value (TJournalError), never as finished
// prose: JournalErrorText says it in plain English for logs, and the window
// says it in its own language. SQLite's own words are carried as they are.
//
// A database from a newer program is left alone; a damaged one is moved aside
// under a new name, never overwritten, and a fresh one started; one that
// another running korvalo-table holds (a lock file beside the real file, a
// symbolic link followed) is refused. A lock that cannot be taken though no
// running program holds it (a read-only folder, a full disk) is told apart,
// and the journal can then be opened read-only: it is read, never written.
#pragma once

#include "FeedLines.h"
#include "ShoeRecord.h"
#include "ShoeStats.h"

#include <QLockFile>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;

inline constexpr int32_t kJournalVersion = 4;
// The table every journal has, and every shoe of a journal from before tables.
inline constexpr int64_t kFirstTable = 1;
// Its name, until the user names it otherwise.
inline constexpr const char* kFirstTableName = "1";
// The longest name a table takes, in characters: the feed's bound.
inline constexpr int32_t kMaxTableName = static_cast<int32_t>(kMaxTableNameChars);

// The counts of every coup in the journal: coups, wins of Banker, Player and
// Tie, naturals of Player and Banker, player and banker pairs.
inline constexpr const char* kJournalCountsQuery =
    "SELECT count(*), coalesce(sum(winner = 'banker'), 0), coalesce(sum(winner = 'player'), 0), "
    "coalesce(sum(winner = 'tie'), 0), coalesce(sum(player_natural), 0), "
    "coalesce(sum(banker_natural), 0), coalesce(sum(player_pair), 0), "
    "coalesce(sum(banker_pair), 0) FROM coup;";
// The longest streak of each side in any one shoe: with the ties taken out,
// a streak is a run of one winner, numbered apart by two row numbers.
inline constexpr const char* kJournalStreaksQuery =
    "SELECT winner, max(run) FROM (SELECT shoe_id, winner, count(*) AS run FROM "
    "(SELECT shoe_id, winner, row_number() OVER (PARTITION BY shoe_id ORDER BY number) - "
    "row_number() OVER (PARTITION BY shoe_id, winner ORDER BY number) AS streak "
    "FROM coup WHERE winner <> 'tie') GROUP BY shoe_id, winner, streak) "
    "GROUP BY winner ORDER BY winner;";

enum class TJournalOpen : int8_t
{
    Opened,     // an existing journal
    Created,    // a new, empty one
    MovedAside, // the old file was damaged; it is now at MovedTo and a new one was created
    Newer,      // written by a newer program: left alone, not opened
    Locked,     // another running program holds it
    Unlockable, // no running program holds it, yet it cannot be locked: Error says why
    Failed,     // cannot be opened or created: Error says why
};

// Why a lock that no running program holds cannot be taken.
struct TLockTrouble
{
    // LockFailedError: a lock left by a program that has ended cannot be
    // removed; PermissionError: none can be created; else none can be written.
    QLockFile::LockError Error = QLockFile::UnknownError;
    qint64 StalePid = 0; // the ended program's process, for LockFailedError
    QString LockPath;
    bool FolderWritable = true;
    qint64 BytesFree = -1; // -1 when not known

    // Below 64 KiB a folder counts as full: SQLite cannot even begin its WAL.
    [[nodiscard]] bool DiskFull() const { return BytesFree >= 0 && BytesFree < 64 * 1024; }
    [[nodiscard]] QString Folder() const;
};

enum class TJournalFault : int8_t
{
    None,
    Sqlite,          // SQLite refused: Detail is its own text
    DanglingLink,    // Path is a link to nothing
    NoFolder,        // the folder Path cannot be created
    Missing,         // Path does not exist (opening read-only)
    NotAJournal,     // Path is a database, but no shoe journal
    CannotMoveAside, // the damaged Path cannot be moved aside
    NoWal,           // SQLite would not take WAL mode: Detail is its text
    Locked,          // the lock Path is held by another running program
    Unlockable,      // no running program holds the lock, yet it cannot be taken: Lock says why
    ReadOnly,        // the journal is open read-only
    NoShoe,          // no shoe is followed, so there is none to write to
    NoSuchShoe,      // Shoe is not in the journal
    RowsDiffer,      // Shoe has Found card and FoundCoups coup rows, not the Expected written here
    UndoCards,       // an undo of Shoe would delete Found card rows, not Expected
    UndoCoups,       // an undo of Shoe would delete Found coup rows, not Expected
    ShoeGone,        // Shoe is no longer in the journal
    NoUpgrade,       // an older journal could not be upgraded: Detail is why (SQLite's text)
    NoTableName,     // Detail is no table name
};

struct TJournalError
{
    TJournalFault Fault = TJournalFault::None;
    QString Path;
    QString Detail;
    int64_t Shoe = 0;
    int64_t Found = 0;
    int64_t Expected = 0;
    int64_t FoundCoups = 0;
    int64_t ExpectedCoups = 0;
    TLockTrouble Lock;

    [[nodiscard]] bool Ok() const { return Fault == TJournalFault::None; }
};

// The error in plain English, e.g. "no shoe 4 in the journal".
[[nodiscard]] QString JournalErrorText(const TJournalError& error);
// Why a lock cannot be taken in plain English: the lock's error, whether a
// lock left by an ended program is in the way, and what the folder says
// (read-only, the free space).
[[nodiscard]] QString LockTroubleText(const TLockTrouble& trouble);

struct TJournalOpenResult
{
    TJournalOpen Status = TJournalOpen::Failed;
    QString MovedTo;
    TJournalError Error; // for Locked, Unlockable and Failed
    int32_t Version = 0; // the database's user_version, for Newer
    // Where the copy of a version-1 journal was kept before it was upgraded;
    // empty when none was upgraded. The copy stays when the upgrade fails.
    QString KeptCopy;

    [[nodiscard]] bool Usable() const
    {
        return Status == TJournalOpen::Opened || Status == TJournalOpen::Created ||
               Status == TJournalOpen::MovedAside;
    }
};

enum class TJournalAccess : int8_t
{
    ReadWrite, // locked, written after every step
    ReadOnly,  // not locked, never written, not even its WAL mode
};

// Whether a name, trimmed, can name a table: 1 to kMaxTableName characters,
// none a control character.
[[nodiscard]] bool IsTableName(const QString& trimmed);

// A table of the journal: a name, and the shoes dealt at it one after another.
struct TJournalTable
{
    int64_t Id = 0;
    QString Name;

    friend bool operator==(const TJournalTable&, const TJournalTable&) = default;
};

// A shoe row.
struct TJournalShoe
{
    int64_t Id = 0;
    int64_t Table = kFirstTable;
    QString Started; // ISO 8601 UTC
    QString Ended;   // empty while the shoe is open
    TShoeRow Row;    // as stored, to be dealt again through ReplayShoe
    // What Row reads as, a column that does not read as 0 (the cut card as
    // none): for showing the row, never for dealing it.
    TShoeSetup Setup;
    int32_t Coups = 0;
    int32_t Cards = 0;

    // A preset name, or the text of a rule file.
    [[nodiscard]] QString Rules() const { return QString::fromStdString(Row.Rules); }
};

class TJournal
{
public:
    explicit TJournal(QString path);
    ~TJournal();
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    // Where the journal lives unless --database says otherwise.
    [[nodiscard]] static QString DefaultPath();

    [[nodiscard]] TJournalOpenResult Open(TJournalAccess access = TJournalAccess::ReadWrite);
    [[nodiscard]] bool IsOpen() const { return FOpen; }
    [[nodiscard]] bool IsReadOnly() const { return FReadOnly; }
    [[nodiscard]] const QString& Path() const { return FPath; }
    [[nodiscard]] const TJournalError& LastError() const { return FLastError; }
    // The last Sync found rows it had not written, or missed rows it had:
    // something else changed the file, and the shoe must be read again.
    [[nodiscard]] bool Diverged() const { return FDiverged; }

    // The tables, in the order they were made; a journal always has its first.
    [[nodiscard]] std::vector<TJournalTable> Tables();
    // The table of that name (1 to kMaxTableName characters, trimmed, none a
    // control character), made when there is none; 0 with LastError when the
    // name is no name or the table cannot be made.
    [[nodiscard]] int64_t TableNamed(const QString& name);
    // The table OpenShoe, StartShoe, Follow, Unfollow, Sync and FollowedShoe
    // act on: the first table until told otherwise. Each table keeps its own
    // followed shoe, so several tables are written through one journal.
    void UseTable(int64_t tableId) { FTable = tableId; }
    [[nodiscard]] int64_t UsedTable() const { return FTable; }

    // The open shoe of the table in use, if it has one: its newest without an end.
    [[nodiscard]] std::optional<TJournalShoe> OpenShoe();
    [[nodiscard]] std::optional<TJournalShoe> Shoe(int64_t shoeId);
    // Every shoe, the newest first.
    [[nodiscard]] std::vector<TJournalShoe> Shoes();
    // A card row whose columns do not read is there with kUnreadableRank.
    [[nodiscard]] std::vector<TCardRow> Cards(int64_t shoeId);
    [[nodiscard]] std::vector<TCoupRow> Coups(int64_t shoeId);
    // The figures of all the journal's shoes, or of all but exceptShoe; none,
    // with LastError, when the queries fail.
    [[nodiscard]] std::optional<TShoeStats> Stats(int64_t exceptShoe = 0);

    // Ends the followed shoe, if it is open, and begins a new one; any other
    // open shoe is left as it is. 0 on failure.
    [[nodiscard]] int64_t StartShoe(const TShoeSetup& setup, const QString& rules);
    // Makes shoeId the shoe that Sync writes, with the rows it holds now.
    bool Follow(int64_t shoeId);
    [[nodiscard]] int64_t FollowedShoe() const;
    // Follows no shoe: StartShoe then ends none.
    void Unfollow();
    // Writes what differs between the followed shoe's rows and this shoe, in
    // one transaction, with the shoe's end when its last coup is complete; on
    // failure nothing is written and false comes back.
    [[nodiscard]] bool Sync(const TShoe& shoe);
    // Copies the log's committed pages into the file, as far as no reader
    // holds them back, with the disk flushes that takes. Its owner calls it
    // while nobody waits: a card's commit only appends to the log, and the
    // log is copied by SQLite itself only once it has grown past
    // kCheckpointPages, a backstop for a table that never pauses.
    bool Checkpoint();
    static constexpr int kCheckpointPages = 8000;

private:
    [[nodiscard]] QSqlDatabase Database() const;
    TJournalOpenResult OpenFile();
    TJournalOpenResult OpenFileReadOnly();
    // Keeps a copy at copy, then upgrades in one transaction.
    bool UpgradeFrom1(const QString& copy);
    bool UpgradeFrom2();
    bool UpgradeFrom3();
    // Runs statements and sets the version in one transaction; NoUpgrade on failure.
    bool UpgradeInPlace(const char* const* statements, size_t count, int32_t version);
    // Each shoe that deals again: its coups' facts and EVs.
    bool FillFacts();
    // The facts and EVs of the coups after the first after of shoeId.
    bool WriteFacts(int64_t shoeId, const std::vector<TCoupFacts>& facts, int32_t after);
    [[nodiscard]] bool LockHeldByLiveProgram() const;
    bool CreateSchema();
    void Close();
    bool Fail(TJournalError error);
    bool FailSql(const QString& sqliteText);

    QString FPath;
    QString FRealPath; // FPath with every link followed: what is locked and opened
    QString FConnection;
    std::unique_ptr<QLockFile> FLock;
    bool FOpen = false;
    // Of the file as open: an older one read without upgrading lacks the newer columns.
    int32_t FVersion = kJournalVersion;
    bool FReadOnly = false;
    bool FDiverged = false;
    TJournalError FLastError;
    QString FKeptCopy; // the copy an upgrade kept, for the open's result
    // What Sync last wrote of each table's followed shoe, so it writes only
    // the difference and notices rows it did not write.
    struct TFollowed
    {
        int64_t Shoe = 0;
        std::vector<TCardRow> Cards;
        int32_t Coups = 0;
        bool Ended = false;
    };
    std::map<int64_t, TFollowed> FFollowed;
    int64_t FTable = kFirstTable;
};

// The rule set a stored text names, for the window: RulesOfText with its
// reason as text.
[[nodiscard]] std::optional<TRuleSet> RulesOfText(const QString& text, QString* error = nullptr);

// A stored shoe dealt again from its rows (ReplayShoe), for viewing, export
// and resuming; none, with the reason in refusal, when its set-up, its rules
// or its rows do not make a shoe.
[[nodiscard]] std::optional<TShoe> LoadShoe(TJournal& journal, const TJournalShoe& row,
                                            const TCompiledTally& tally,
                                            TReplayRefusal* refusal = nullptr);
