/*
 * Keeps shoes in an SQLite database, with a row for the shoe, its cards and its complete coups,
 * and deals them again from those rows. A writer first takes a lock beside the real file, then
 * opens, checks or creates the database; a reader takes no lock. StartShoe or Follow picks the
 * shoe that Sync writes. Sync compares the shoe in memory with the rows it remembers writing, so
 * one transaction carries a new card as well as an undo. LoadShoe goes the other way: it checks
 * the stored shoe, replays its cards and compares the coups they give with the stored ones.
 */
#include "Journal.h"

#include "RuleFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringList>
#include <QSysInfo>
#include <QUrl>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <limits>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace {

// CreateSchema runs these in order. NULL carries meaning here: a card without rank is face down, a
// burned card has neither coup nor slot, and a shoe without an end is still open. The two-part
// keys let seq and number start at 1 again in each shoe.
const char* const kSchema[] = {
    "CREATE TABLE shoe(id INTEGER PRIMARY KEY, started TEXT NOT NULL, decks INTEGER NOT NULL, "
    "counts TEXT NOT NULL, rules TEXT NOT NULL, cut_card INTEGER NOT NULL, ended TEXT)",
    "CREATE TABLE card(shoe_id INTEGER NOT NULL REFERENCES shoe(id), seq INTEGER NOT NULL, "
    "rank TEXT, burned INTEGER NOT NULL, coup INTEGER, slot TEXT, PRIMARY KEY(shoe_id, seq))",
    "CREATE TABLE coup(shoe_id INTEGER NOT NULL REFERENCES shoe(id), number INTEGER NOT NULL, "
    "player_cards TEXT NOT NULL, banker_cards TEXT NOT NULL, player_total INTEGER NOT NULL, "
    "banker_total INTEGER NOT NULL, winner TEXT NOT NULL, PRIMARY KEY(shoe_id, number))",
};

QString NowUtc()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// The length is passed along because a string_view need not end in a zero byte.
QString RankText(int32_t rank)
{
    const std::string_view name = RankName(rank);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

int32_t RankOfText(const QString& text)
{
    const QByteArray name = text.toLatin1();
    return RankOfName(std::string_view(name.constData(), static_cast<size_t>(name.size())));
}

// A name no other file beside the journal has: the damaged file's new name.
QString AsideName(const QString& path)
{
    // The stamp has no colons or spaces, so it can stand in a file name on its own.
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmssZ"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    // Two files set aside within one second would share a stamp, so the second gets "-2" after it,
    // the third "-3", until the name is free.
    for (int k = 2; QFileInfo::exists(aside); ++k)
        aside = path + QStringLiteral(".damaged-") + stamp + u'-' + QString::number(k);
    return aside;
}

// Qt keeps its database connections under names shared by the whole process, and adding a name
// again replaces the connection there. The counter gives each journal a name of its own, also when
// two are made on different threads.
std::atomic<int> NextConnection{0};

// A stored integer that fits an int32_t, none for text, NULL or anything wider.
std::optional<int32_t> Int32Of(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    // Read through 64 bits first so that a value too wide is seen and refused: 4294967297 cut
    // straight to 32 bits would pass for 1.
    const qlonglong wide = value.toLongLong(&ok);
    if (!ok || wide < std::numeric_limits<int32_t>::min() ||
        wide > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(wide);
}

// Whether a process of this machine runs as pid; one that is not ours to
// signal still runs.
bool ProcessRuns(qint64 pid)
{
    // For kill, 0 and negative numbers mean process groups, and a number beyond pid_t would be cut
    // to some other process's. None of these names a single process to look for.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 sends nothing and only checks that the process is there. A refusal for lack of
    // permission still proves that it exists; only ESRCH says there is none.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// Below this a folder counts as full: SQLite cannot even begin its WAL.
constexpr qint64 kFullDisk = 64 * 1024;

} // namespace

// Builds the reason from what Open found out: the lock's own error first, then a read-only folder
// and a full disk if they apply, so one message can name several causes. LockFailedError is worded
// as a leftover lock because Open has ruled out a live holder by then.
QString LockTroubleText(QLockFile::LockError error, qint64 stalePid, const QString& lockPath,
                        bool folderWritable, qint64 bytesFree)
{
    QString text;
    if (error == QLockFile::LockFailedError)
        text = QStringLiteral("the lock %1 left by a program that has ended (process %2) "
                              "cannot be removed")
                   .arg(lockPath)
                   .arg(stalePid);
    else if (error == QLockFile::PermissionError)
        text = QStringLiteral("the lock %1 cannot be created: permission denied").arg(lockPath);
    else
        text = QStringLiteral("the lock %1 cannot be written").arg(lockPath);
    const QString folder = QFileInfo(lockPath).absolutePath();
    if (!folderWritable)
        text += QStringLiteral("; the folder %1 is read-only").arg(folder);
    // A negative number means the free space is unknown, and then nothing is said about the disk.
    // With 65535 bytes left the disk counts as full, with 65536 it does not.
    if (bytesFree >= 0 && bytesFree < kFullDisk)
        text += QStringLiteral("; the disk is full (%1 bytes free)").arg(bytesFree);
    return text;
}

// Writes the counts in the order of ByRank with one space between them, the form CountsOfText
// reads back. The position alone tells which rank a number belongs to.
QString CountsText(const TRankCounts& counts)
{
    QStringList words;
    for (const int32_t count : counts.ByRank)
        words << QString::number(count);
    return words.join(u' ');
}

// Takes exactly kRanks whole numbers from 0 up; one too few, one too many, a word or a negative
// number gives none. There is no upper limit here: LoadShoe has CheckShoeSetup judge the size of
// the counts.
std::optional<TRankCounts> CountsOfText(const QString& text)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    if (words.size() != kRanks)
        return std::nullopt;
    TRankCounts counts;
    for (int32_t i = 0; i < kRanks; ++i) {
        bool ok = false;
        counts.ByRank[static_cast<size_t>(i)] = words[i].toInt(&ok);
        if (!ok || counts.ByRank[static_cast<size_t>(i)] < 0)
            return std::nullopt;
    }
    return counts;
}

// Touches no file; the path is resolved, locked and opened in Open.
TJournal::TJournal(QString path)
    : FPath(std::move(path)),
      FConnection(QStringLiteral("journal-%1").arg(NextConnection.fetch_add(1)))
{
}

// The connection is closed here in the body, before the members go and the lock file with them, so
// no other writer can get the lock while this one still has the database open.
TJournal::~TJournal()
{
    Close();
}

QString TJournal::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

// The false keeps Qt from opening a closed connection behind the caller's back. The handle
// returned shares the connection, so a caller has to let go of it before Close removes that
// connection.
QSqlDatabase TJournal::Database() const
{
    return QSqlDatabase::database(FConnection, false);
}

// Returns false in every case so that a caller can record the reason and leave in one statement.
bool TJournal::Fail(const QString& what)
{
    FLastError = what;
    return false;
}

// Can be called at any time and more than once, as it acts only on a connection that exists. The
// lock stays held: Open relies on that when it moves a damaged file aside and opens a new one
// under the same lock.
void TJournal::Close()
{
    if (QSqlDatabase::contains(FConnection)) {
        {
            // The inner block ends the handle's life before removeDatabase, which wants no handle
            // to the connection left.
            QSqlDatabase db = Database();
            db.close();
        }
        QSqlDatabase::removeDatabase(FConnection);
    }
    FOpen = false;
}

// Asked after a lock attempt has failed, to tell a program at work from a leftover lock. Whatever
// cannot be settled counts as held, so a doubtful lock is reported as another program's. A lock
// that names no host is judged by its process number alone.
bool TJournal::LockHeldByLiveProgram() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!FLock->getLockInfo(&pid, &host, &application))
        return true; // a lock being written, or one we cannot read: not ours to judge
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return true; // another machine's process cannot be looked for
    return ProcessRuns(pid);
}

// Works in a fixed order: the real path, then the lock, then the database. The lock must come
// before OpenFile, because that may create the file or move it aside, which no second writer may
// do at the same time.
TJournalOpenResult TJournal::Open(TJournalAccess access)
{
    TJournalOpenResult result;
    // Kept for the life of the journal: StartShoe and Sync look at it and refuse to write.
    FReadOnly = access == TJournalAccess::ReadOnly;
    const QFileInfo info(FPath);
    // The file itself, through any link to it or to its folder: two paths to
    // one file take one lock.
    if (info.exists()) {
        FRealPath = info.canonicalFilePath();
    } else if (info.isSymLink()) {
        // A link whose target is missing does not count as existing, yet it has no real path to
        // build the lock's name from, so it is refused rather than treated as a new file.
        result.Error = QStringLiteral("%1 is a link to nothing").arg(FPath);
        return result;
    } else {
        // The folder is made for a writer alone; opening for reading leaves the disk as it is.
        if (!FReadOnly && !QDir().mkpath(info.absolutePath())) {
            result.Error = QStringLiteral("cannot create the folder %1").arg(info.absolutePath());
            return result;
        }
        // A file that does not exist yet has no canonical path, so its folder is resolved and the
        // name put back behind it. If the folder is missing as well, which can happen when
        // reading, the plain absolute path stands in.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        FRealPath = (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    }
    // A reader returns before the lock is touched, so it can look into a journal that another
    // program is writing.
    if (FReadOnly) {
        result = OpenFileReadOnly();
        return result;
    }
    FLock = std::make_unique<QLockFile>(FRealPath + QStringLiteral(".lock"));
    // Only a lock whose program has ended is stale, however old it is.
    FLock->setStaleLockTime(0);
    // Zero means one attempt without waiting. QLockFile itself removes a lock whose process has
    // ended, so a failure here means a live holder, a leftover it could not remove, or a lock file
    // that could not be made.
    if (!FLock->tryLock(0)) {
        const QLockFile::LockError error = FLock->error();
        if (error == QLockFile::LockFailedError && LockHeldByLiveProgram()) {
            result.Status = TJournalOpen::Locked;
            result.Error =
                QStringLiteral("%1 is held by another running program").arg(FLock->fileName());
        } else {
            // A lock left behind that cannot be cleared, or one that cannot be
            // made at all: the folder or the disk is at fault, not a program.
            qint64 pid = 0;
            QString host;
            QString application;
            // If the lock cannot be read, pid stays 0 and the other two stay empty; the host and
            // the application are not used in the message.
            FLock->getLockInfo(&pid, &host, &application);
            const QString folder = QFileInfo(FRealPath).absolutePath();
            const QStorageInfo storage(folder);
            // Two questions in one: whether the permissions let this user write to the folder, and
            // whether the whole volume is mounted read-only.
            const bool writable =
                ::access(QFile::encodeName(folder).constData(), W_OK) == 0 && !storage.isReadOnly();
            result.Status = TJournalOpen::Unlockable;
            result.Error = LockTroubleText(error, pid, FLock->fileName(), writable,
                                           storage.isValid() ? storage.bytesAvailable() : -1);
        }
        // The result already holds the lock's name and trouble, so the lock object can go; a later
        // Open makes a new one.
        FLock.reset();
        return result;
    }
    result = OpenFile();
    if (result.Status == TJournalOpen::Failed && !result.MovedTo.isEmpty())
        return result;
    if (result.Status == TJournalOpen::MovedAside) {
        // The second OpenFile replaces the whole result, so the new name of the damaged file has
        // to be copied out first.
        const QString movedTo = result.MovedTo;
        result = OpenFile();
        // A fresh journal after a move is reported as MovedAside, not Created, so the caller
        // learns that older shoes lie under another name. If the second attempt ends in some other
        // way, that outcome is passed on as it is.
        if (result.Status == TJournalOpen::Created) {
            result.Status = TJournalOpen::MovedAside;
            result.MovedTo = movedTo;
        }
    }
    // The lock is held for as long as the journal is usable; a newer or unopenable file gives it
    // back at once, so that another program can try.
    if (!result.Usable())
        FLock.reset();
    return result;
}

// Tries the file in two ways and keeps the first that answers. Unlike OpenFile it never creates,
// moves or repairs anything: a file that does not fit is closed and reported.
TJournalOpenResult TJournal::OpenFileReadOnly()
{
    TJournalOpenResult result;
    if (!QFileInfo::exists(FRealPath)) {
        result.Error = QStringLiteral("%1 does not exist").arg(FPath);
        return result;
    }
    // A WAL database is read through its shared-memory file; where that cannot
    // be made (a read-only folder, nothing writing it), the file is read as
    // it stands.
    const QString uris[] = {FRealPath,
                            QStringLiteral("file:%1?immutable=1")
                                .arg(QString::fromUtf8(QUrl::toPercentEncoding(FRealPath, "/")))};
    // Each entry belongs to the name at the same place above. Only the second name is read as a
    // URI, and it is percent-encoded because a "?" or "%" in the path would otherwise be taken as
    // part of the URI's syntax.
    const QString options[] = {QStringLiteral("QSQLITE_OPEN_READONLY"),
                               QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")};
    for (int k = 0; k < 2; ++k) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
            db.setDatabaseName(uris[k]);
            db.setConnectOptions(options[k]);
            if (!db.open()) {
                result.Error = db.lastError().text();
                Close();
                continue;
            }
        }
        // -1 marks a version that could not be read. SQLite does little on opening and first reads
        // the file when a statement runs, so a successful open alone does not show that this way
        // of reading works.
        int32_t version = -1;
        int32_t tables = 0;
        {
            QSqlQuery query(Database());
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
            // Ends the first statement so that the same query object can run the next one.
            query.finish();
            if (version >= 0 &&
                query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = "
                                          "'table' AND name IN ('shoe', 'card', 'coup')")) &&
                query.next())
                tables = query.value(0).toInt();
            if (version < 0)
                result.Error = query.lastError().text();
        }
        if (version < 0) {
            Close();
            continue;
        }
        // A higher version ends the search, since the other way of opening would read the same
        // number. The version found goes back to the caller with the result.
        if (version > kJournalVersion) {
            Close();
            result.Status = TJournalOpen::Newer;
            result.Version = version;
            return result;
        }
        // Version 0, an older version or a missing table all end here. The query above counts the
        // three names, so 3 means that each table is there.
        if (version != kJournalVersion || tables != 3) {
            Close();
            result.Error = QStringLiteral("%1 is not a shoe journal").arg(FPath);
            return result;
        }
        FOpen = true;
        result.Status = TJournalOpen::Opened;
        // The first way may have failed and left its error behind, which must not go out with a
        // success.
        result.Error.clear();
        return result;
    }
    // Reached when neither way could read the version; Error holds what the last attempt left.
    return result;
}

// Opens or creates the database for writing and judges it before changing anything. A damaged or
// foreign file is moved aside and reported as MovedAside, with nothing open; Open then calls this
// again to make a new one.
TJournalOpenResult TJournal::OpenFile()
{
    TJournalOpenResult result;
    // SQLite takes an empty file for a new database, so a file of 0 bytes counts as not there and
    // gets the tables like a missing one.
    const bool existed = QFileInfo::exists(FRealPath) && QFileInfo(FRealPath).size() > 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
        db.setDatabaseName(FRealPath);
        // A busy database waits a little for the other writer rather than failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            result.Error = db.lastError().text();
            Close();
            return result;
        }
    }
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    bool damaged = false;
    int32_t version = 0;
    // This is the first statement to read the file, so content that is no SQLite database shows up
    // here.
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        damaged = true;
    } else {
        version = query.value(0).toInt();
        query.finish();
        // Has to come before the damage checks: a journal written by a later version must stay
        // where it is and unchanged, even if its tables look strange to this one.
        if (version > kJournalVersion) {
            result.Status = TJournalOpen::Newer;
            result.Version = version;
            // The query and the handle are replaced by empty ones because both hold on to the
            // connection, which Close is about to remove. The other early exits below do the same.
            query = QSqlQuery();
            db = QSqlDatabase();
            Close();
            return result;
        }
        // A sound database answers with a single row, "ok"; anything else in the first row
        // describes a problem.
        if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
            query.value(0).toString() != QStringLiteral("ok"))
            damaged = true;
        query.finish();
        // Counts as damaged so that it is moved aside whole instead of having our tables added to
        // it. A new file also has version 0, but no tables, and passes.
        if (!damaged && version == 0 && existed) {
            // A file with tables but no version is not one of ours.
            if (query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next() &&
                query.value(0).toInt() > 0)
                damaged = true;
            query.finish();
        }
        // The version number alone is not enough: a file with the right number but without one of
        // the three tables would fail at the first read or write.
        if (!damaged && version == kJournalVersion) {
            for (const char* table : {"shoe", "card", "coup"}) {
                if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE "
                                               "type = 'table' AND name = '%1'")
                                    .arg(QLatin1String(table))) ||
                    !query.next() || query.value(0).toInt() != 1)
                    damaged = true;
                query.finish();
            }
        }
    }
    if (damaged) {
        query = QSqlQuery();
        db = QSqlDatabase();
        Close();
        const QString aside = AsideName(FRealPath);
        // Set before the rename, so that Open can tell a damaged file that could not be moved,
        // which has both a name and an error, from an ordinary failure and does not try again.
        result.MovedTo = aside;
        // QFile::rename does not overwrite, so a file that took this name in the meantime is kept
        // and the move fails instead.
        if (!QFile::rename(FRealPath, aside)) {
            result.Error = QStringLiteral("cannot move %1 aside").arg(FRealPath);
            return result;
        }
        // SQLite finds these two by the database's name. The log may hold commits that belong to
        // the old file, and left behind it would lie beside the new journal, so both move along
        // under the matching name.
        for (const char* suffix : {"-wal", "-shm"})
            if (QFileInfo::exists(FRealPath + QLatin1String(suffix)))
                QFile::rename(FRealPath + QLatin1String(suffix), aside + QLatin1String(suffix));
        result.Status = TJournalOpen::MovedAside;
        return result;
    }
    // The statement succeeds even when the mode cannot be changed and answers with the mode in
    // force, so the answer has to be compared. On a file system that cannot do WAL it may say
    // "delete", and the journal is refused.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next() ||
        query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        result.Error = QStringLiteral("no WAL mode: %1").arg(query.lastError().text());
        query = QSqlQuery();
        db = QSqlDatabase();
        Close();
        return result;
    }
    query.finish();
    // In WAL mode a commit at NORMAL is safe against the program dying at
    // any point; only a power cut may take the last commits back.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // SQLite leaves foreign keys unchecked unless each connection asks for them, and ignores the
    // request inside a transaction, so it comes here, before CreateSchema begins one.
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (version == 0) {
        if (!CreateSchema()) {
            result.Error = FLastError;
            query = QSqlQuery();
            db = QSqlDatabase();
            Close();
            return result;
        }
        result.Status = TJournalOpen::Created;
    } else {
        result.Status = TJournalOpen::Opened;
    }
    // Set as the very last step: until then StartShoe and Sync refuse to write.
    FOpen = true;
    return result;
}

// Creates the tables and sets the version in one transaction. If the program died between the two,
// the file would have tables with version 0, which the next OpenFile takes for foreign and moves
// aside.
bool TJournal::CreateSchema()
{
    QSqlDatabase db = Database();
    if (!db.transaction())
        return Fail(db.lastError().text());
    QSqlQuery query(db);
    for (const char* statement : kSchema)
        if (!query.exec(QLatin1String(statement))) {
            const QString error = query.lastError().text();
            db.rollback();
            return Fail(error);
        }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kJournalVersion)) ||
        !db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return Fail(error);
    }
    return true;
}

namespace {

// Reads the columns by position, in the order of kShoeColumns. A bad value does not drop the row:
// the shoe still appears in lists with 0, empty counts or no cut card in its place, and Unreadable
// says why, which makes LoadShoe refuse it.
TJournalShoe ShoeOfQuery(const QSqlQuery& query)
{
    TJournalShoe shoe;
    shoe.Id = query.value(0).toLongLong();
    shoe.Started = query.value(1).toString();
    const std::optional<int32_t> decks = Int32Of(query.value(2));
    const std::optional<TRankCounts> counts = CountsOfText(query.value(3).toString());
    const std::optional<int32_t> cut = Int32Of(query.value(5));
    shoe.Setup.Decks = decks.value_or(0);
    shoe.Setup.Counts = counts.value_or(TRankCounts{});
    shoe.Rules = query.value(4).toString();
    shoe.Setup.CutCard = cut.value_or(kNoCutCard);
    shoe.Ended = query.value(6).isNull() ? QString() : query.value(6).toString();
    shoe.Coups = query.value(7).toInt();
    shoe.Cards = query.value(8).toInt();
    if (!decks)
        shoe.Unreadable = QStringLiteral("the decks are not a whole number");
    else if (!counts)
        shoe.Unreadable = QStringLiteral("the counts are not thirteen whole numbers from 0");
    else if (!cut)
        shoe.Unreadable = QStringLiteral("the cut card is not a whole number");
    return shoe;
}

// The order of these columns is the one ShoeOfQuery counts by, so both change together. The two
// inner queries count the shoe's coup and card rows, as columns 7 and 8. The text ends in a space
// so that WHERE or ORDER BY can follow directly.
const char* const kShoeColumns =
    "SELECT id, started, decks, counts, rules, cut_card, ended, "
    "(SELECT count(*) FROM coup WHERE coup.shoe_id = shoe.id), "
    "(SELECT count(*) FROM card WHERE card.shoe_id = shoe.id) FROM shoe ";

QString WinnerText(TWinner winner)
{
    const std::string_view name = WinnerName(winner);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// For Replay's messages, which may have to name a card that has no rank. The range is checked
// before RankText is asked.
QString CardText(const TJournalCard& card)
{
    if (card.Rank == 0)
        return QStringLiteral("face down");
    if (card.Rank < 1 || card.Rank > kRanks)
        return QStringLiteral("no card");
    return RankText(card.Rank);
}

} // namespace

// More than one shoe can be without an end, since StartShoe ends just the one being followed; the
// highest id, the one started last, is taken. A failed query gives none, just as a journal without
// an open shoe does.
std::optional<TJournalShoe> TJournal::OpenShoe()
{
    QSqlQuery query(Database());
    if (!query.exec(QLatin1String(kShoeColumns) +
                    QStringLiteral("WHERE ended IS NULL ORDER BY id DESC LIMIT 1")) ||
        !query.next())
        return std::nullopt;
    return ShoeOfQuery(query);
}

std::optional<TJournalShoe> TJournal::Shoe(int64_t shoeId)
{
    QSqlQuery query(Database());
    query.prepare(QLatin1String(kShoeColumns) + QStringLiteral("WHERE id = ?"));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return ShoeOfQuery(query);
}

// Newest first. A query that fails gives an empty list, like a journal without shoes.
std::vector<TJournalShoe> TJournal::Shoes()
{
    std::vector<TJournalShoe> shoes;
    QSqlQuery query(Database());
    if (query.exec(QLatin1String(kShoeColumns) + QStringLiteral("ORDER BY id DESC")))
        while (query.next())
            shoes.push_back(ShoeOfQuery(query));
    return shoes;
}

// Returns a card for every row, in order of seq, and marks a row that makes no sense instead of
// leaving it out. A gap would shift the cards after it; the mark lets Replay refuse the shoe and
// name the card.
std::vector<TJournalCard> TJournal::Cards(int64_t shoeId)
{
    std::vector<TJournalCard> cards;
    QSqlQuery query(Database());
    query.prepare(QStringLiteral(
        "SELECT seq, rank, burned, coup, slot FROM card WHERE shoe_id = ? ORDER BY seq"));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec())
        return cards;
    while (query.next()) {
        TJournalCard card;
        // An unreadable seq becomes 0, which Replay refuses because it counts from 1.
        card.Seq = Int32Of(query.value(0)).value_or(0);
        const std::optional<int32_t> burned = Int32Of(query.value(2));
        card.Burned = burned.value_or(0) != 0;
        const QByteArray slot = query.value(4).toString().toLatin1();
        card.Slot =
            SlotOfName(std::string_view(slot.constData(), static_cast<size_t>(slot.size())));
        if (query.value(1).isNull()) {
            card.Rank = 0;
        } else {
            const int32_t rank = RankOfText(query.value(1).toString());
            // Text that names no rank must not become 0, since 0 means face down and would pass
            // for a proper burned card.
            card.Rank = rank >= 1 && rank <= kRanks ? rank : kUnreadableRank;
        }
        const std::optional<int32_t> coup = Int32Of(query.value(3));
        card.Coup = coup.value_or(0);
        // A row whose columns disagree with its kind is no card: a burned card
        // has no coup and no slot, a coup card has both and a face.
        const bool fits =
            (burned == 0 || burned == 1) &&
            (card.Burned ? query.value(3).isNull() && query.value(4).isNull()
                         : coup.has_value() && card.Slot != TSlot::None && card.Rank != 0);
        // A row marked as burned that also has a coup, say 3, lands here, and so does a coup card
        // without a slot. An unreadable burned value equals neither 0 nor 1 and fails as well.
        if (!fits)
            card.Rank = kUnreadableRank;
        cards.push_back(card);
    }
    return cards;
}

std::vector<TJournalCoup> TJournal::Coups(int64_t shoeId)
{
    std::vector<TJournalCoup> coups;
    QSqlQuery query(Database());
    query.prepare(
        QStringLiteral("SELECT number, player_cards, banker_cards, player_total, "
                       "banker_total, winner FROM coup WHERE shoe_id = ? ORDER BY number"));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec())
        return coups;
    while (query.next()) {
        TJournalCoup coup;
        coup.Number = Int32Of(query.value(0)).value_or(0);
        coup.PlayerCards = query.value(1).toString();
        coup.BankerCards = query.value(2).toString();
        // A total that cannot be read becomes -1, which no dealt coup has, so CheckCoups reports
        // the row instead of taking it for a match.
        coup.PlayerTotal = Int32Of(query.value(3)).value_or(-1);
        coup.BankerTotal = Int32Of(query.value(4)).value_or(-1);
        coup.Winner = query.value(5).toString();
        coups.push_back(coup);
    }
    return coups;
}

// Ends the followed shoe and writes the new one in a single transaction, so the old one is not
// closed without the new one being there. Returns the new id, or 0 on failure, with the reason
// left in FLastError.
int64_t TJournal::StartShoe(const TShoeSetup& setup, const QString& rules)
{
    if (!FOpen || FReadOnly) {
        Fail(QStringLiteral("the journal is open read-only"));
        return 0;
    }
    QSqlDatabase db = Database();
    if (!db.transaction()) {
        Fail(db.lastError().text());
        return 0;
    }
    QSqlQuery query(db);
    bool ok = true;
    if (FShoeId != 0) {
        // Only the shoe the table was dealing is ended; one that could not be
        // dealt again stays as it was written.
        query.prepare(QStringLiteral("UPDATE shoe SET ended = ? WHERE id = ? AND ended IS NULL"));
        query.addBindValue(NowUtc());
        query.addBindValue(QVariant::fromValue(FShoeId));
        ok = query.exec();
    }
    query.prepare(QStringLiteral("INSERT INTO shoe(started, decks, counts, rules, cut_card, ended) "
                                 "VALUES(?, ?, ?, ?, ?, NULL)"));
    query.addBindValue(NowUtc());
    query.addBindValue(setup.Decks);
    query.addBindValue(CountsText(setup.Counts));
    query.addBindValue(rules);
    query.addBindValue(setup.CutCard);
    ok = ok && query.exec();
    const int64_t id = ok ? query.lastInsertId().toLongLong() : 0;
    // On failure the members below stay as they were, so the earlier shoe is still the one
    // followed, and the rollback leaves its row open.
    if (!ok || !db.commit()) {
        Fail(query.lastError().isValid() ? query.lastError().text() : db.lastError().text());
        db.rollback();
        return 0;
    }
    // Changed only after the commit: from here on Sync takes the new shoe to have no card rows and
    // no coup rows in the file.
    FShoeId = id;
    FWrittenCards.clear();
    FWrittenCoups = 0;
    FWrittenEnded = false;
    return id;
}

// Takes up a shoe already in the journal. What counts as written is read from the file itself, so
// the next Sync adds only what the shoe in memory has beyond it. If the shoe is not found, the one
// followed before stays.
bool TJournal::Follow(int64_t shoeId)
{
    const std::optional<TJournalShoe> row = Shoe(shoeId);
    if (!row)
        return Fail(QStringLiteral("no shoe %1 in the journal").arg(shoeId));
    FShoeId = shoeId;
    FWrittenCards = Cards(shoeId);
    FWrittenCoups = row->Coups;
    FWrittenEnded = !row->Ended.isEmpty();
    FDiverged = false;
    return true;
}

// Changes nothing in the file. Sync then refuses until StartShoe or Follow names a shoe, and a
// StartShoe that comes next leaves the former one without an end.
void TJournal::Unfollow()
{
    FShoeId = 0;
    FWrittenCards.clear();
    FWrittenCoups = 0;
    FWrittenEnded = false;
}

// Turns the shoe's steps into the rows the journal should hold. A burn is one step but several
// rows: a 5 burned with two cards face down gives seq 1 for the 5 and seq 2 and 3 for cards
// without a rank. Replay folds them together again.
std::vector<TJournalCard> TJournal::CardRows(const TShoe& shoe)
{
    std::vector<TJournalCard> rows;
    for (const TDealtCard& step : shoe.Steps()) {
        TJournalCard card;
        // Numbered by the rows so far, not by the steps, since one burn can take several numbers.
        // A row's seq is therefore its index plus 1, which Sync relies on.
        card.Seq = static_cast<int32_t>(rows.size()) + 1;
        card.Rank = step.Rank;
        card.Burned = step.Burned;
        card.Coup = step.Coup;
        card.Slot = step.Slot;
        rows.push_back(card);
        for (int32_t k = 0; step.Burned && k < step.FaceDown; ++k) {
            TJournalCard faceDown;
            faceDown.Seq = static_cast<int32_t>(rows.size()) + 1;
            faceDown.Burned = true;
            rows.push_back(faceDown);
        }
    }
    return rows;
}

std::vector<TJournalCoup> TJournal::CoupRows(const TShoe& shoe)
{
    std::vector<TJournalCoup> rows;
    for (const TShoeCoup& coup : shoe.Coups()) {
        // A coup still being dealt has no result yet; its cards are in the card rows alone until
        // the last one comes.
        if (!coup.Complete)
            break;
        QStringList player;
        QStringList banker;
        // The slots are asked in dealing order. Rank 0 means that no card lies there, as for a
        // third card not drawn, and is left out, so the text holds just the cards dealt.
        for (const TSlot slot : {TSlot::Player1, TSlot::Player2, TSlot::Player3})
            if (coup.RankAt(slot) != 0)
                player << RankText(coup.RankAt(slot));
        for (const TSlot slot : {TSlot::Banker1, TSlot::Banker2, TSlot::Banker3})
            if (coup.RankAt(slot) != 0)
                banker << RankText(coup.RankAt(slot));
        rows.push_back({coup.Number, player.join(u' '), banker.join(u' '), coup.Outcome.PlayerTotal,
                        coup.Outcome.BankerTotal, WinnerText(coup.Outcome.Winner())});
    }
    return rows;
}

// Deals the stored cards into shoe one by one and stops at the first that does not fit. The shoe
// must be new and empty, because seq, slot and coup are all checked from the beginning. After a
// refusal it is left partly dealt; LoadShoe throws it away. The error pointer may be null.
bool TJournal::Replay(const std::vector<TJournalCard>& cards, TShoe& shoe, QString* error)
{
    const auto refuse = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    for (size_t i = 0; i < cards.size(); ++i) {
        const TJournalCard& card = cards[i];
        const int32_t seq = static_cast<int32_t>(i) + 1;
        // The rows must run 1, 2, 3 without a gap. After 4, a 6 is refused with both numbers
        // named, since a card between them is missing.
        if (card.Seq != seq)
            return refuse(i == 0 ? QStringLiteral("the cards begin at seq %1, not 1").arg(card.Seq)
                                 : QStringLiteral("the cards skip from seq %1 to %2")
                                       .arg(cards[i - 1].Seq)
                                       .arg(card.Seq));
        if (card.Rank == kUnreadableRank)
            return refuse(QStringLiteral("card %1 is no card: its rank, burned, coup and slot "
                                         "do not fit")
                              .arg(seq));
        if (card.Burned && card.Rank == 0) {
            // Counted with the face-up card before it, which must be a burn too.
            if (i == 0 || !cards[i - 1].Burned)
                return refuse(
                    QStringLiteral("card %1 is face down, yet no burn is before it").arg(seq));
            continue;
        }
        if (card.Burned) {
            // Looks ahead without moving i. For a 5 burned at seq 1 with face-down cards at 2 and
            // 3 it counts 2, burns the 5 and sets two face down; the loop then meets rows 2 and 3
            // and passes over them above.
            int32_t faceDown = 0;
            while (i + 1 + static_cast<size_t>(faceDown) < cards.size() &&
                   cards[i + 1 + static_cast<size_t>(faceDown)].Burned &&
                   cards[i + 1 + static_cast<size_t>(faceDown)].Rank == 0)
                ++faceDown;
            const TCardEntry entry = shoe.Burn(card.Rank);
            if (!entry.Accepted())
                return refuse(QStringLiteral("card %1 (%2, burned) is not taken: %3")
                                  .arg(seq)
                                  .arg(CardText(card), QString::fromStdString(RefusalText(entry))));
            if (!shoe.SetFaceDown(faceDown))
                return refuse(QStringLiteral("card %1: %2 face down is more than the shoe holds")
                                  .arg(seq)
                                  .arg(faceDown));
        } else {
            // Asked before the card is dealt, since dealing moves the shoe on to its next slot.
            // With two coups complete, the next card must be written to coup 3.
            const TSlot slot = shoe.NextSlot();
            const int32_t coup = shoe.CompleteCoups() + 1;
            if (slot != card.Slot) {
                const std::string_view want = SlotName(slot);
                const std::string_view have = SlotName(card.Slot);
                return refuse(
                    QStringLiteral("card %1 is written to %2; the cards before it give %3")
                        .arg(seq)
                        .arg(
                            QString::fromLatin1(have.data(), static_cast<qsizetype>(have.size())),
                            QString::fromLatin1(want.data(), static_cast<qsizetype>(want.size()))));
            }
            if (card.Coup != coup)
                return refuse(QStringLiteral("card %1 is written to coup %2; it is in coup %3")
                                  .arg(seq)
                                  .arg(card.Coup)
                                  .arg(coup));
            // The shoe itself has the last word: a card that fits by number and slot can still be
            // refused, and its reason goes into the message.
            const TCardEntry entry = shoe.Deal(card.Rank);
            if (!entry.Accepted())
                return refuse(QStringLiteral("card %1 (%2) is not taken: %3")
                                  .arg(seq)
                                  .arg(CardText(card), QString::fromStdString(RefusalText(entry))));
        }
    }
    return true;
}

// Works the coups out again from the dealt shoe and compares them with the stored rows one by one.
// Returns an empty text if they agree, otherwise the first difference.
QString TJournal::CheckCoups(const std::vector<TJournalCoup>& coups, const TShoe& shoe)
{
    const std::vector<TJournalCoup> dealt = CoupRows(shoe);
    const auto text = [](const TJournalCoup& coup) {
        return QStringLiteral("%1 | %2, %3 to %4, %5")
            .arg(coup.PlayerCards, coup.BankerCards)
            .arg(coup.PlayerTotal)
            .arg(coup.BankerTotal)
            .arg(coup.Winner);
    };
    // Runs to the end of the longer list, so a coup without a row and a row without a coup are
    // both found; the two checks that follow keep either index from running past its end.
    for (size_t i = 0; i < coups.size() || i < dealt.size(); ++i) {
        if (i >= coups.size())
            return QStringLiteral("coup %1 is complete in the cards but has no coup row")
                .arg(dealt[i].Number);
        if (i >= dealt.size())
            return QStringLiteral("coup row %1 has no complete coup in the cards")
                .arg(coups[i].Number);
        if (coups[i].Number != dealt[i].Number)
            return QStringLiteral("coup row %1 stands where coup %2 should")
                .arg(coups[i].Number)
                .arg(dealt[i].Number);
        if (!(coups[i] == dealt[i]))
            return QStringLiteral("coup %1 is written as %2; its cards give %3")
                .arg(dealt[i].Number)
                .arg(text(coups[i]), text(dealt[i]));
    }
    return {};
}

// Brings the file to the state of shoe: keeps the rows both have in common from the start, deletes
// the written ones after them and inserts the new ones. A deal, an undo and a redo all take this
// one path. Either the whole change is committed or none of it, and the remembered state follows
// only after the commit.
bool TJournal::Sync(const TShoe& shoe)
{
    FDiverged = false;
    if (!FOpen || FShoeId == 0)
        return Fail(QStringLiteral("no shoe to write to"));
    if (FReadOnly)
        return Fail(QStringLiteral("the journal is open read-only"));
    const std::vector<TJournalCard> rows = CardRows(shoe);
    // The number of leading rows that are alike. With six cards written, then the last one undone
    // and another dealt, same is 5: seq 6 is deleted and written anew.
    size_t same = 0;
    while (same < rows.size() && same < FWrittenCards.size() && rows[same] == FWrittenCards[same])
        ++same;

    // The coups whose last card lies in the unchanged rows stand as written.
    int32_t coupsKept = 0;
    // Coups ending at seq 4 and 9 with same at 7 give 1: the second has lost a card or had one
    // changed, so its row must go. It never exceeds the coups written, as a coup not in the file
    // cannot be kept.
    for (const TShoeCoup& coup : shoe.Coups()) {
        if (!coup.Complete || coupsKept >= FWrittenCoups)
            break;
        int32_t last = 0; // 1-based seq of the coup's last card
        for (const TJournalCard& row : rows)
            if (row.Coup == coup.Number)
                last = row.Seq;
        if (static_cast<size_t>(last) > same)
            break;
        ++coupsKept;
    }

    QSqlDatabase db = Database();
    if (!db.transaction())
        return Fail(db.lastError().text());
    QSqlQuery query(db);
    QString diverged;
    // Rows counted before anything is deleted: another writer's rows are
    // never taken for ours.
    const auto count = [&](const char* table) -> int64_t {
        // Returns -1 on failure, which no real count can be. A table name cannot be bound as a
        // value, so it goes into the text; the callers pass fixed names.
        query.prepare(
            QStringLiteral("SELECT count(*) FROM %1 WHERE shoe_id = ?").arg(QLatin1String(table)));
        query.addBindValue(QVariant::fromValue(FShoeId));
        if (!query.exec() || !query.next())
            return -1;
        const int64_t rowsNow = query.value(0).toLongLong();
        query.finish();
        return rowsNow;
    };
    const int64_t cardsThere = count("card");
    // The second count is skipped after a failed first one, so that the query still holds the
    // error for the message below.
    const int64_t coupsThere = cardsThere < 0 ? -1 : count("coup");
    bool ok = cardsThere >= 0 && coupsThere >= 0;
    // The file must hold just as many rows as were last written from here. If it does not, nothing
    // is deleted or inserted, and the message gives both pairs of numbers.
    if (ok &&
        (cardsThere != static_cast<int64_t>(FWrittenCards.size()) || coupsThere != FWrittenCoups))
        diverged = QStringLiteral("shoe %1 has %2 card rows and %3 coup rows in the journal, "
                                  "not the %4 and %5 written from this window")
                       .arg(FShoeId)
                       .arg(cardsThere)
                       .arg(coupsThere)
                       .arg(FWrittenCards.size())
                       .arg(FWrittenCoups);
    ok = ok && diverged.isEmpty();
    if (ok && same < FWrittenCards.size()) {
        query.prepare(QStringLiteral("DELETE FROM card WHERE shoe_id = ? AND seq > ?"));
        query.addBindValue(QVariant::fromValue(FShoeId));
        // Since seq is the index plus 1, the last row kept has seq equal to same, and the rows
        // above it go.
        query.addBindValue(static_cast<int>(same));
        ok = query.exec();
        const int expected = static_cast<int>(FWrittenCards.size() - same);
        // A second check on the same rule: with six cards written and four kept, two rows must go.
        // Another number means that the rows are not numbered as remembered, and the deletion is
        // rolled back.
        if (ok && query.numRowsAffected() != expected)
            diverged = QStringLiteral("an undo of shoe %1 would delete %2 card rows, not %3")
                           .arg(FShoeId)
                           .arg(query.numRowsAffected())
                           .arg(expected);
        ok = ok && diverged.isEmpty();
    }
    if (ok && coupsKept < FWrittenCoups) {
        query.prepare(QStringLiteral("DELETE FROM coup WHERE shoe_id = ? AND number > ?"));
        query.addBindValue(QVariant::fromValue(FShoeId));
        query.addBindValue(coupsKept);
        ok = query.exec();
        if (ok && query.numRowsAffected() != FWrittenCoups - coupsKept)
            diverged = QStringLiteral("an undo of shoe %1 would delete %2 coup rows, not %3")
                           .arg(FShoeId)
                           .arg(query.numRowsAffected())
                           .arg(FWrittenCoups - coupsKept);
        ok = ok && diverged.isEmpty();
    }
    if (ok && same < rows.size()) {
        query.prepare(QStringLiteral(
            "INSERT INTO card(shoe_id, seq, rank, burned, coup, slot) VALUES(?, ?, ?, ?, ?, ?)"));
        // Prepared once and run per card; after each run the bound values start again at the first
        // place, so their order must stay that of the column list.
        for (size_t i = same; ok && i < rows.size(); ++i) {
            const TJournalCard& row = rows[i];
            query.addBindValue(QVariant::fromValue(FShoeId));
            query.addBindValue(row.Seq);
            // Rank 0 is written as NULL, and so are the coup of a burned card and an empty slot
            // name. Cards expects this pattern and would mark the row as unreadable without it.
            query.addBindValue(row.Rank == 0 ? QVariant() : QVariant(RankText(row.Rank)));
            query.addBindValue(row.Burned ? 1 : 0);
            query.addBindValue(row.Burned ? QVariant() : QVariant(row.Coup));
            const std::string_view slot = SlotName(row.Slot);
            query.addBindValue(slot.empty()
                                   ? QVariant()
                                   : QVariant(QString::fromLatin1(
                                         slot.data(), static_cast<qsizetype>(slot.size()))));
            ok = query.exec();
        }
    }
    const std::vector<TJournalCoup> coupRows = CoupRows(shoe);
    int32_t coupsNow = coupsKept;
    if (ok) {
        query.prepare(QStringLiteral(
            "INSERT INTO coup(shoe_id, number, player_cards, banker_cards, player_total, "
            "banker_total, winner) VALUES(?, ?, ?, ?, ?, ?, ?)"));
        for (const TJournalCoup& coup : coupRows) {
            if (!ok)
                break;
            // Coups up to coupsKept still have their rows; inserting one again would break the
            // primary key.
            if (coup.Number <= coupsKept)
                continue;
            query.addBindValue(QVariant::fromValue(FShoeId));
            query.addBindValue(coup.Number);
            query.addBindValue(coup.PlayerCards);
            query.addBindValue(coup.BankerCards);
            query.addBindValue(coup.PlayerTotal);
            query.addBindValue(coup.BankerTotal);
            query.addBindValue(coup.Winner);
            ok = query.exec();
            coupsNow = coup.Number;
        }
    }
    // The shoe ends with its last coup, in the same transaction; an undo of
    // that coup opens it again.
    const bool ended = shoe.Ended();
    // Written only when the state changes, so later calls leave the time of the end as it was. An
    // undo puts NULL back, and OpenShoe can find the shoe again.
    if (ok && ended != FWrittenEnded) {
        query.prepare(QStringLiteral("UPDATE shoe SET ended = ? WHERE id = ?"));
        query.addBindValue(ended ? QVariant(NowUtc()) : QVariant());
        query.addBindValue(QVariant::fromValue(FShoeId));
        ok = query.exec();
        // No row changed means that the shoe's own row is gone, so the cards would belong to
        // nothing.
        if (ok && query.numRowsAffected() != 1)
            diverged = QStringLiteral("shoe %1 is no longer in the journal").arg(FShoeId);
        ok = ok && diverged.isEmpty();
    }
    if (!ok || !db.commit()) {
        // A divergence comes first because no SQL statement has failed then and there is no other
        // error to show. The text is taken before the rollback, which can replace the connection's
        // last error.
        const QString error = !diverged.isEmpty()           ? diverged
                              : query.lastError().isValid() ? query.lastError().text()
                                                            : db.lastError().text();
        db.rollback();
        // Lets the caller tell a file that holds other rows than expected from a write that merely
        // failed. The remembered rows stay unchanged in both cases, as the rollback leaves the
        // file unchanged too.
        FDiverged = !diverged.isEmpty();
        return Fail(error);
    }
    FWrittenCards = rows;
    FWrittenCoups = coupsNow;
    FWrittenEnded = ended;
    return true;
}

// The rules column holds either a whole rule set, known by its opening brace, or the name of a
// preset. Gives none if neither can be made of it.
std::optional<TRuleSet> RulesOfText(const QString& text, QString* error)
{
    const QByteArray utf8 = text.toUtf8();
    // The view points into utf8, which therefore has to be a named variable that lives as long as
    // the parsing does.
    const std::string_view view(utf8.constData(), static_cast<size_t>(utf8.size()));
    TRuleSetOrError parsed = text.trimmed().startsWith(u'{')
                                 ? ParseRuleSet(view, "rules")
                                 : TRuleSetOrError{PresetRuleSet(view), "no such rule set"};
    // Whether it worked is told by Rules alone: for a preset the error text is filled in even when
    // the name was found.
    if (!parsed.Rules && error)
        *error = QString::fromStdString(parsed.Error);
    return std::move(parsed.Rules);
}

// Deals a stored shoe again, with each check resting on the one before: readable columns, a valid
// setup, known rules, cards that replay and coups that match. The first failure gives none, with
// its reason in error. Nothing is written and the shoe is not followed; that takes a call to
// Follow.
std::optional<TShoe> LoadShoe(TJournal& journal, const TJournalShoe& row,
                              const TCompiledTally& tally, QString* error)
{
    const auto refuse = [error](const QString& why) -> std::optional<TShoe> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!row.Unreadable.isEmpty())
        return refuse(row.Unreadable);
    // Checked exactly as a new shoe is: TShoe would refuse it, and counts
    // nobody checked could overflow the engine's sums.
    if (const std::string wrong = CheckShoeSetup(row.Setup); !wrong.empty())
        return refuse(QString::fromStdString(wrong));
    QString why;
    const std::optional<TRuleSet> rules = RulesOfText(row.Rules, &why);
    if (!rules)
        return refuse(
            QStringLiteral("the rules are neither a preset nor a rule file: %1").arg(why));
    // The setup and the rules have passed by now, so the empty shoe is made here, and Replay fills
    // it from the first card.
    TShoe shoe(row.Setup, *rules, tally);
    if (!TJournal::Replay(journal.Cards(row.Id), shoe, &why))
        return refuse(why);
    // CheckCoups answers with an empty text when all is well, so here a text that is not empty is
    // the failure. It catches a coup row changed on its own, which the cards alone would not show.
    if (why = TJournal::CheckCoups(journal.Coups(row.Id), shoe); !why.isEmpty())
        return refuse(why);
    return shoe;
}
