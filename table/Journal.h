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
// A database from a newer program is left alone; a damaged one is moved aside
// under a new name, never overwritten, and a fresh one started; one that
// another running korvalo-table holds (a lock file beside it) is refused.
#pragma once

#include "Shoe.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;
class QSqlDatabase;

inline constexpr int32_t kJournalVersion = 1;

enum class TJournalOpen : int8_t
{
    Opened,     // an existing journal
    Created,    // a new, empty one
    MovedAside, // the old file was damaged; it is now at MovedTo and a new one was created
    Newer,      // written by a newer program: left alone, not opened
    Locked,     // another running program holds it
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
};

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

class TJournal
{
public:
    explicit TJournal(QString path);
    ~TJournal();
    TJournal(const TJournal&) = delete;
    TJournal& operator=(const TJournal&) = delete;

    // Where the journal lives unless --database says otherwise.
    [[nodiscard]] static QString DefaultPath();

    [[nodiscard]] TJournalOpenResult Open();
    [[nodiscard]] bool IsOpen() const { return FOpen; }
    [[nodiscard]] const QString& Path() const { return FPath; }
    [[nodiscard]] QString LastError() const { return FLastError; }

    // The open shoe, if the journal holds one.
    [[nodiscard]] std::optional<TJournalShoe> OpenShoe();
    // Every shoe, the newest first.
    [[nodiscard]] std::vector<TJournalShoe> Shoes();
    [[nodiscard]] std::vector<TJournalCard> Cards(int64_t shoeId);

    // Ends the open shoe, if any, and begins a new one; 0 on failure.
    [[nodiscard]] int64_t StartShoe(const TShoeSetup& setup, const QString& rules);
    // Makes shoeId the shoe that Sync writes, with the rows it holds now.
    bool Follow(int64_t shoeId);
    [[nodiscard]] int64_t FollowedShoe() const { return FShoeId; }
    // Writes what differs between the followed shoe's rows and this shoe, in
    // one transaction; on failure nothing is written and false comes back.
    [[nodiscard]] bool Sync(const TShoe& shoe);

    // The card rows a shoe is written as.
    [[nodiscard]] static std::vector<TJournalCard> CardRows(const TShoe& shoe);
    // Deals a shoe again from its rows; false when they do not make a shoe.
    [[nodiscard]] static bool Replay(const std::vector<TJournalCard>& cards, TShoe& shoe);

private:
    [[nodiscard]] QSqlDatabase Database() const;
    TJournalOpenResult OpenFile();
    bool CreateSchema();
    void Close();
    bool Fail(const QString& what);

    QString FPath;
    QString FConnection;
    std::unique_ptr<QLockFile> FLock;
    bool FOpen = false;
    QString FLastError;
    int64_t FShoeId = 0;
    std::vector<TJournalCard> FWrittenCards;
    int32_t FWrittenCoups = 0;
};

// The rule set a stored text names: a preset, or a rule file's JSON.
[[nodiscard]] std::optional<TRuleSet> RulesOfText(const QString& text, QString* error = nullptr);

// A stored shoe dealt again from its rows, for viewing and export; none when
// its rules or rows do not make a shoe.
[[nodiscard]] std::optional<TShoe> LoadShoe(TJournal& journal, const TJournalShoe& row,
                                            const TCompiledTally& tally);

// The thirteen counts as the journal writes them: "32 32 ... 32".
[[nodiscard]] QString CountsText(const TRankCounts& counts);
[[nodiscard]] std::optional<TRankCounts> CountsOfText(const QString& text);
