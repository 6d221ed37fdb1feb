// table/Journal.h — the shoe journal: every card of every shoe, in SQLite.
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
// holds each complete coup, written in the same transaction as its last card.
//
// Each complete shoe's row is stamped `ended` in the transaction of its last
// coup (an undo of that coup takes the stamp back), and starting a new shoe
// ends the one being followed; a shoe that cannot be dealt again is never
// followed, so nothing here ends it: it stays as it was written.
//
// Nothing is dealt from rows that have not been checked: a shoe's set-up as a
// new one is (CheckShoeSetup), its rules, every card row against the replay
// (rank, seq from 1 without a gap, slot, coup) and every coup row against the
// coup the cards make. Sync deletes only the followed shoe's rows it wrote and
// counts them; rows it did not write (another writer) roll the step back.
//
// A database from a newer program is left alone; a damaged one is moved aside
// under a new name, never overwritten, and a fresh one started; one that
// another running korvalo-table holds (a lock file beside the real file, a
// symbolic link followed) is refused. A lock that cannot be taken though no
// running program holds it (a read-only folder, a full disk) is told apart,
// and the journal can then be opened read-only: it is read, never written.
#pragma once

#include "Shoe.h"

#include <QLockFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;

inline constexpr int32_t kJournalVersion = 1;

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

struct TJournalOpenResult
{
    TJournalOpen Status = TJournalOpen::Failed;
    QString MovedTo;
    QString Error;
    int32_t Version = 0; // the database's user_version, for Newer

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

// A shoe row.
struct TJournalShoe
{
    int64_t Id = 0;
    QString Started; // ISO 8601 UTC
    QString Ended;   // empty while the shoe is open
    TShoeSetup Setup;
    QString Rules; // a preset name, or the text of a rule file
    int32_t Coups = 0;
    int32_t Cards = 0;
    // What in the row itself does not read (counts that are not thirteen
    // whole numbers, a number out of range); empty when it all does.
    QString Unreadable;
};

// A rank a card row holds that is no rank, or a row whose columns disagree
// with its kind: such a row replays as nothing.
inline constexpr int32_t kUnreadableRank = -1;

// A card row; Rank 0 for a face-down card.
struct TJournalCard
{
    int32_t Seq = 0;
    int32_t Rank = 0;
    bool Burned = false;
    int32_t Coup = 0; // 0 for a burned card
    TSlot Slot = TSlot::None;

    friend bool operator==(const TJournalCard&, const TJournalCard&) = default;
};

// A coup row, as the journal writes it.
struct TJournalCoup
{
    int32_t Number = 0;
    QString PlayerCards; // "4 5"
    QString BankerCards;
    int32_t PlayerTotal = 0;
    int32_t BankerTotal = 0;
    QString Winner; // banker, player or tie

    friend bool operator==(const TJournalCoup&, const TJournalCoup&) = default;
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
    [[nodiscard]] QString LastError() const { return FLastError; }
    // The last Sync found rows it had not written, or missed rows it had:
    // something else changed the file, and the shoe must be read again.
    [[nodiscard]] bool Diverged() const { return FDiverged; }

    // The open shoe, if the journal holds one: the newest without an end.
    [[nodiscard]] std::optional<TJournalShoe> OpenShoe();
    [[nodiscard]] std::optional<TJournalShoe> Shoe(int64_t shoeId);
    // Every shoe, the newest first.
    [[nodiscard]] std::vector<TJournalShoe> Shoes();
    [[nodiscard]] std::vector<TJournalCard> Cards(int64_t shoeId);
    [[nodiscard]] std::vector<TJournalCoup> Coups(int64_t shoeId);

    // Ends the followed shoe, if it is open, and begins a new one; any other
    // open shoe is left as it is. 0 on failure.
    [[nodiscard]] int64_t StartShoe(const TShoeSetup& setup, const QString& rules);
    // Makes shoeId the shoe that Sync writes, with the rows it holds now.
    bool Follow(int64_t shoeId);
    [[nodiscard]] int64_t FollowedShoe() const { return FShoeId; }
    // Follows no shoe: StartShoe then ends none.
    void Unfollow();
    // Writes what differs between the followed shoe's rows and this shoe, in
    // one transaction, with the shoe's end when its last coup is complete; on
    // failure nothing is written and false comes back.
    [[nodiscard]] bool Sync(const TShoe& shoe);

    // The card rows and coup rows a shoe is written as.
    [[nodiscard]] static std::vector<TJournalCard> CardRows(const TShoe& shoe);
    [[nodiscard]] static std::vector<TJournalCoup> CoupRows(const TShoe& shoe);
    // Deals a shoe again from its rows; false, with the first row that does
    // not fit and why, when they do not make a shoe.
    [[nodiscard]] static bool Replay(const std::vector<TJournalCard>& cards, TShoe& shoe,
                                     QString* error = nullptr);
    // Empty when the coup rows are those the replayed shoe's coups make.
    [[nodiscard]] static QString CheckCoups(const std::vector<TJournalCoup>& coups,
                                            const TShoe& shoe);

private:
    [[nodiscard]] QSqlDatabase Database() const;
    TJournalOpenResult OpenFile();
    TJournalOpenResult OpenFileReadOnly();
    [[nodiscard]] bool LockHeldByLiveProgram() const;
    bool CreateSchema();
    void Close();
    bool Fail(const QString& what);

    QString FPath;
    QString FRealPath; // FPath with every link followed: what is locked and opened
    QString FConnection;
    std::unique_ptr<QLockFile> FLock;
    bool FOpen = false;
    bool FReadOnly = false;
    bool FDiverged = false;
    QString FLastError;
    int64_t FShoeId = 0;
    std::vector<TJournalCard> FWrittenCards;
    int32_t FWrittenCoups = 0;
    bool FWrittenEnded = false;
};

// Why a lock that no running program holds cannot be taken, in plain English:
// the lock's error, whether a lock left by an ended program is in the way,
// and what the folder says (read-only, the free space).
[[nodiscard]] QString LockTroubleText(QLockFile::LockError error, qint64 stalePid,
                                      const QString& lockPath, bool folderWritable,
                                      qint64 bytesFree);

// The rule set a stored text names: a preset, or a rule file's JSON.
[[nodiscard]] std::optional<TRuleSet> RulesOfText(const QString& text, QString* error = nullptr);

// A stored shoe dealt again from its rows, for viewing, export and resuming;
// none, with the reason in error, when its set-up, its rules or its rows do
// not make a shoe. No shoe is built from a set-up that was not checked.
[[nodiscard]] std::optional<TShoe> LoadShoe(TJournal& journal, const TJournalShoe& row,
                                            const TCompiledTally& tally, QString* error = nullptr);

// The thirteen counts as the journal writes them: "32 32 ... 32".
[[nodiscard]] QString CountsText(const TRankCounts& counts);
[[nodiscard]] std::optional<TRankCounts> CountsOfText(const QString& text);
