/*
 * Runs a follow whose steps are kept in a journal on disk. The run opens the journal, settles on a
 * table, takes up that table's open shoe if there is one, and then hands FollowEvents a keeper
 * that turns its calls into journal calls. The journal is a local of the run, and the keeper only
 * borrows it. Failures before the first event end the run with an exit status and a message on
 * err, while later ones go back to FollowEvents as text.
 */
#include "FollowJournal.h"

#include "ExitStatus.h"
#include "Journal.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <ostream>
#include <utility>

namespace {

// QString converts to UTF-8 here, so paths and table names reach err in that encoding whatever the
// locale.
std::string Text(const QString& text)
{
    return text.toStdString();
}

class TJournalKeeper final : public TFollowKeeper
{
public:
    explicit TJournalKeeper(TJournal& journal) : FJournal(journal) {}

    // StartShoe answers with the new shoe's id, and 0 means none was begun. The empty string
    // returned otherwise is the caller's sign that the shoe is kept.
    std::string Begin(const TShoeSetup& setup, const std::string& rules) override
    {
        if (FJournal.StartShoe(setup, QString::fromStdString(rules)) == 0)
            return Refusal();
        FUnsaved = true;
        return {};
    }

    std::string Keep(const TShoe& shoe) override
    {
        if (!FJournal.Sync(shoe))
            return Refusal();
        FUnsaved = true;
        return {};
    }

    // Copies at most once per interval while input goes on. With 1500 ms, a step kept 400 ms after
    // the last copy waits for a later call, unless over is true, which skips the wait. With
    // nothing kept since the last copy it returns at once, even at the end.
    void Rest(bool over) override
    {
        const auto now = std::chrono::steady_clock::now();
        if (!FUnsaved ||
            (!over && now - FLastCheckpoint < std::chrono::milliseconds(kFollowCheckpointMs)))
            return;
        // A failed copy loses nothing: the log keeps every commit for the next one.
        (void)FJournal.Checkpoint();
        FUnsaved = false;
        // This is the time taken on entry, so the interval counts from the start of a copy, not
        // from its end.
        FLastCheckpoint = now;
    }

private:
    // Reads the journal's last error, so it must be called straight after the call that failed,
    // before another journal call can replace it.
    std::string Refusal() const
    {
        std::string why = Text(JournalErrorText(FJournal.LastError()));
        // A refusal always says something, even when SQLite said nothing.
        if (why.empty())
            why = "no reason given";
        if (FJournal.Diverged())
            return "the journal was changed by something else, so the step is not taken: " + why;
        return "the journal cannot be written: " + why;
    }

    TJournal& FJournal;
    bool FUnsaved = false; // commits since the last checkpoint
    std::chrono::steady_clock::time_point FLastCheckpoint = std::chrono::steady_clock::now();
};

// The journal opened to be written; false, with the reason said on err, when it cannot be.
bool OpenJournal(TJournal& journal, std::ostream& err)
{
    const TJournalOpenResult opened = journal.Open();
    const std::string path = Text(journal.Path());
    // There is no default case, so a compiler can warn when a new status is left out. Failed
    // breaks out to the general message below.
    switch (opened.Status) {
    case TJournalOpen::Opened:
    case TJournalOpen::Created:
        return true;
    case TJournalOpen::MovedAside:
        err << "korvalo-cli: the shoe journal " << path << " was damaged; it has been moved to "
            << Text(opened.MovedTo) << " and a new journal started\n";
        return true;
    case TJournalOpen::Newer:
        err << "korvalo-cli: the shoe journal " << path
            << " was written by a newer program (journal version " << opened.Version
            << "); it has not been changed\n";
        return false;
    case TJournalOpen::Locked:
        err << "korvalo-cli: the shoe journal " << path
            << " is in use by another running program (korvalo-table, or korvalo-cli "
               "--follow); nothing was written\n";
        return false;
    case TJournalOpen::Unlockable:
        err << "korvalo-cli: the shoe journal " << path
            << " cannot be locked, though no running program holds it: "
            << Text(LockTroubleText(opened.Error.Lock)) << "; nothing was written\n";
        return false;
    case TJournalOpen::Failed:
        break;
    }
    err << "korvalo-cli: the shoe journal " << path
        << " cannot be opened: " << Text(JournalErrorText(opened.Error)) << '\n';
    return false;
}

// Falls back to the table's number when no listed table has the used id, so a message can still
// name it.
std::string TableName(TJournal& journal)
{
    for (const TJournalTable& table : journal.Tables())
        if (table.Id == journal.UsedTable())
            return Text(table.Name);
    return std::to_string(journal.UsedTable());
}

} // namespace

int RunFollowJournal(const TFollowOptions& options, std::istream& in, std::ostream& out,
                     std::ostream& err)
{
    // A rule set that cannot be read is a usage error, found before the journal is touched.
    TFollowRules rules = FollowRules(options.Rules);
    if (!rules.Rules) {
        err << "korvalo-cli: " << rules.Error << '\n';
        return kExitUsage;
    }
    TJournal journal(QFile::decodeName(QByteArray::fromStdString(options.Database)));
    if (!OpenJournal(journal, err))
        return kExitIoFailed;
    const std::string path = Text(journal.Path());
    if (!options.Table.empty()) {
        const int64_t table = journal.TableNamed(QString::fromStdString(options.Table));
        // A name the journal will not accept is the user's mistake and exits as usage; any other
        // failure to find or make the table counts as an I/O failure.
        if (table == 0 && journal.LastError().Fault == TJournalFault::NoTableName) {
            err << "korvalo-cli: --table: " << Text(JournalErrorText(journal.LastError())) << '\n';
            return kExitUsage;
        }
        if (table == 0) {
            err << "korvalo-cli: the shoe journal " << path << " has no table \"" << options.Table
                << "\" and cannot make one: " << Text(JournalErrorText(journal.LastError()))
                << '\n';
            return kExitIoFailed;
        }
        // Must come before OpenShoe, which takes no table argument and looks at the one in use.
        journal.UseTable(table);
    }

    TFollowStart start{std::move(*rules.Rules),
                       std::move(rules.Text),
                       TShoeSetup::FromDecks(options.Decks, options.Cut, options.Suits),
                       {}};
    if (const std::optional<TJournalShoe> open = journal.OpenShoe()) {
        // Called only on the failure paths, so the table list is not read for a message nobody
        // needs.
        const auto named = [&] {
            return "korvalo-cli: shoe " + std::to_string(open->Id) + " at table \"" +
                   TableName(journal) + "\" of the shoe journal " + path;
        };
        TReplayRefusal refusal;
        start.TakenUp = LoadShoe(journal, *open, FollowTally(), &refusal);
        if (!start.TakenUp) {
            // Left open and as written: it is the user's to look at, not ours to end.
            err << named() << " cannot be dealt again from its rows: " << ReplayRefusalText(refusal)
                << "; it is left as it was, and nothing was read\n";
            return kExitIoFailed;
        }
        if (!journal.Follow(open->Id)) {
            err << named() << " cannot be followed: " << Text(JournalErrorText(journal.LastError()))
                << '\n';
            return kExitIoFailed;
        }
    }
    TJournalKeeper keeper(journal);
    return FollowEvents(std::move(start), &keeper, in, out, err);
}
