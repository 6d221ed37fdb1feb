/*
 * Keeps shoes, their cards, coups and EVs in an SQLite database through Qt's SQL classes, each
 * TJournal under a connection name of its own. Open resolves the path, takes a lock file for a
 * writer and hands over to OpenFile or OpenFileReadOnly, which check the file's version and
 * tables; the writer's side also sets a damaged file aside and upgrades an older one. StartShoe or
 * Follow then chooses the shoe followed at the current table, and Sync writes the difference
 * between a live shoe and the rows remembered for it in one transaction. The remembered rows
 * change after the commit, so a failed write leaves memory and file in step. Failures travel as a
 * TJournalError, which JournalErrorText puts into words.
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
#include <QSysInfo>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace {

// Written after its coup and deleted before it, so the foreign key holds at
// every statement.
constexpr const char* kEvTable =
    "CREATE TABLE ev(shoe_id INTEGER NOT NULL, coup INTEGER NOT NULL, bet TEXT NOT NULL, "
    "ev REAL, PRIMARY KEY(shoe_id, coup, bet), "
    "FOREIGN KEY(shoe_id, coup) REFERENCES coup(shoe_id, number))";

// "table" is a word of SQL, so the table of tables is always written quoted.
constexpr const char* kTableTable =
    "CREATE TABLE \"table\"(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)";

// CreateSchema runs these in this order and in one transaction; the first table's row can go in
// only once its table is there. A change here also needs an upgrade step for older journals, a
// higher kJournalVersion and, for a new table, its name in HasTables.
const char* const kSchema[] = {
    kTableTable,
    "INSERT INTO \"table\"(id, name) VALUES(1, '1')",
    "CREATE TABLE shoe(id INTEGER PRIMARY KEY, started TEXT NOT NULL, decks INTEGER NOT NULL, "
    "counts TEXT NOT NULL, rules TEXT NOT NULL, cut_card INTEGER NOT NULL, ended TEXT, "
    "suits INTEGER NOT NULL DEFAULT 0, table_id INTEGER REFERENCES \"table\"(id))",
    "CREATE TABLE card(shoe_id INTEGER NOT NULL REFERENCES shoe(id), seq INTEGER NOT NULL, "
    "rank TEXT, burned INTEGER NOT NULL, coup INTEGER, slot TEXT, suit TEXT, "
    "PRIMARY KEY(shoe_id, seq))",
    "CREATE TABLE coup(shoe_id INTEGER NOT NULL REFERENCES shoe(id), number INTEGER NOT NULL, "
    "player_cards TEXT NOT NULL, banker_cards TEXT NOT NULL, player_total INTEGER NOT NULL, "
    "banker_total INTEGER NOT NULL, winner TEXT NOT NULL, player_natural INTEGER, "
    "banker_natural INTEGER, player_pair INTEGER, banker_pair INTEGER, cards_left INTEGER, "
    "PRIMARY KEY(shoe_id, number))",
    kEvTable,
};

// Version 1 to 2: the coup's facts go last, where a new journal has them too;
// NULL stands for a coup whose shoe cannot be dealt again to give them.
const char* const kUpgradeFrom1[] = {
    "ALTER TABLE coup ADD COLUMN player_natural INTEGER",
    "ALTER TABLE coup ADD COLUMN banker_natural INTEGER",
    "ALTER TABLE coup ADD COLUMN player_pair INTEGER",
    "ALTER TABLE coup ADD COLUMN banker_pair INTEGER",
    "ALTER TABLE coup ADD COLUMN cards_left INTEGER",
    kEvTable,
};

// Version 2 to 3: whether a shoe tracks suits, and each card's suit (S, H, D
// or C; NULL where it was not tracked), last where a new journal has them too.
const char* const kUpgradeFrom2[] = {
    "ALTER TABLE shoe ADD COLUMN suits INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE card ADD COLUMN suit TEXT",
};

// Version 3 to 4: the tables a journal follows. Every shoe so far was dealt
// at the one table there was; a column added with a REFERENCES clause must
// start as NULL, so the shoes are then given to it.
const char* const kUpgradeFrom3[] = {
    kTableTable,
    "INSERT INTO \"table\"(id, name) VALUES(1, '1')",
    "ALTER TABLE shoe ADD COLUMN table_id INTEGER REFERENCES \"table\"(id)",
    "UPDATE shoe SET table_id = 1",
};

// The tables each version has; anything short of them is no journal.
bool HasTables(QSqlQuery& query, int32_t version)
{
    // A version 1 file is asked for three tables, version 2 or 3 for ev as well, and version 4 for
    // all five.
    QStringList tables = version >= 2 ? QStringList{"shoe", "card", "coup", "ev"}
                                      : QStringList{"shoe", "card", "coup"};
    if (version >= 4)
        tables.append(QStringLiteral("table"));
    for (const QString& table : tables) {
        // The names come from the fixed list above, so they can stand in the statement's text
        // without being bound. The count is 1 for a table that is there and 0 otherwise.
        const bool there =
            query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                      "AND name = '%1'")
                           .arg(table)) &&
            query.next() && query.value(0).toInt() == 1;
        query.finish();
        if (!there)
            return false;
    }
    return true;
}

// The tally an upgrade deals the stored shoes with: built only when a journal
// needs one, as it is slow to build.
const TCompiledTally& UpgradeTally()
{
    // Built at the first call and kept till the program ends, so a second upgrade in the same run
    // does not pay for it again.
    static const TCompiledTally tally(BuiltPatterns());
    return tally;
}

QString NowUtc()
{
    // Whole seconds with a closing Z, so the stored texts sort in the order of time.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

QString RankText(int32_t rank)
{
    const std::string_view name = RankName(rank);
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

int32_t RankOfText(const QString& text)
{
    // The bytes need a name of their own: the view points into them and would dangle on a
    // temporary.
    const QByteArray name = text.toLatin1();
    return RankOfName(std::string_view(name.constData(), static_cast<size_t>(name.size())));
}

// A name no other file beside the journal has, e.g. the damaged file's new
// name (".damaged-").
QString AsideName(const QString& path, const QString& tag = QStringLiteral(".damaged-"))
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmssZ"));
    // The stamp counts whole seconds, so a second file set aside within one second finds the name
    // taken and gets "-2" at its end, the next one "-3".
    QString aside = path + tag + stamp;
    for (int k = 2; QFileInfo::exists(aside); ++k)
        aside = path + tag + stamp + u'-' + QString::number(k);
    return aside;
}

// Numbers the connections of the whole program: Qt replaces a connection when another is added
// under the same name, so two journals must not share one.
std::atomic<int> NextConnection{0};

// A stored integer that fits an int32_t, none for text, NULL or anything wider.
std::optional<int32_t> Int32Of(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    // Text that is no number clears ok. A value such as 3000000000 converts well enough but lies
    // above the int32_t maximum of 2147483647, so it gives none too.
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
    // To kill, 0 and negative numbers mean groups of processes, so the answer would not be about
    // one program; a number wider than pid_t would be cut by the cast and name some other process.
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 delivers nothing and only checks that the process is there. A refusal for lack of
    // rights also proves that it is, so just ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

} // namespace

QString TLockTrouble::Folder() const
{
    return QFileInfo(LockPath).absolutePath();
}

QString LockTroubleText(const TLockTrouble& trouble)
{
    QString text;
    // Open reports a lock that failed this way as Unlockable only after LockHeldByLiveProgram has
    // said no, which is why the text may say that the program has ended.
    if (trouble.Error == QLockFile::LockFailedError)
        text = QStringLiteral("the lock %1 left by a program that has ended (process %2) "
                              "cannot be removed")
                   .arg(trouble.LockPath)
                   .arg(trouble.StalePid);
    else if (trouble.Error == QLockFile::PermissionError)
        text = QStringLiteral("the lock %1 cannot be created: permission denied")
                   .arg(trouble.LockPath);
    else
        text = QStringLiteral("the lock %1 cannot be written").arg(trouble.LockPath);
    // This clause and the one about the disk are added to whichever text was chosen above, so one
    // message can carry both.
    if (!trouble.FolderWritable)
        text += QStringLiteral("; the folder %1 is read-only").arg(trouble.Folder());
    if (trouble.DiskFull())
        text += QStringLiteral("; the disk is full (%1 bytes free)").arg(trouble.BytesFree);
    return text;
}

// Which fields are read depends on the fault: Path for files and folders, Detail for SQLite's own
// words and for a bad table name, Shoe and the counts for rows. Whoever makes an error has to fill
// the fields its text uses. The switch has no default, so a compiler that warns of unhandled
// enumerators points here when a fault is added.
QString JournalErrorText(const TJournalError& error)
{
    switch (error.Fault) {
    case TJournalFault::None:
        return {};
    case TJournalFault::Sqlite:
        return error.Detail;
    case TJournalFault::DanglingLink:
        return QStringLiteral("%1 is a link to nothing").arg(error.Path);
    case TJournalFault::NoFolder:
        return QStringLiteral("cannot create the folder %1").arg(error.Path);
    case TJournalFault::Missing:
        return QStringLiteral("%1 does not exist").arg(error.Path);
    case TJournalFault::NotAJournal:
        return QStringLiteral("%1 is not a shoe journal").arg(error.Path);
    case TJournalFault::CannotMoveAside:
        return QStringLiteral("cannot move %1 aside").arg(error.Path);
    case TJournalFault::NoWal:
        return QStringLiteral("no WAL mode: %1").arg(error.Detail);
    case TJournalFault::NoUpgrade:
        return QStringLiteral("cannot upgrade the journal: %1").arg(error.Detail);
    case TJournalFault::Locked:
        return QStringLiteral("%1 is held by another running program").arg(error.Path);
    case TJournalFault::Unlockable:
        return LockTroubleText(error.Lock);
    case TJournalFault::ReadOnly:
        return QStringLiteral("the journal is open read-only");
    case TJournalFault::NoShoe:
        return QStringLiteral("no shoe to write to");
    case TJournalFault::NoSuchShoe:
        return QStringLiteral("no shoe %1 in the journal").arg(error.Shoe);
    case TJournalFault::RowsDiffer:
        return QStringLiteral("shoe %1 has %2 card rows and %3 coup rows in the journal, "
                              "not the %4 and %5 written from this window")
            .arg(error.Shoe)
            .arg(error.Found)
            .arg(error.FoundCoups)
            .arg(error.Expected)
            .arg(error.ExpectedCoups);
    case TJournalFault::UndoCards:
        return QStringLiteral("an undo of shoe %1 would delete %2 card rows, not %3")
            .arg(error.Shoe)
            .arg(error.Found)
            .arg(error.Expected);
    case TJournalFault::UndoCoups:
        return QStringLiteral("an undo of shoe %1 would delete %2 coup rows, not %3")
            .arg(error.Shoe)
            .arg(error.Found)
            .arg(error.Expected);
    case TJournalFault::ShoeGone:
        return QStringLiteral("shoe %1 is no longer in the journal").arg(error.Shoe);
    case TJournalFault::NoTableName:
        return QStringLiteral("\"%1\" is no table name: 1 to %2 characters, none a control "
                              "character")
            .arg(error.Detail)
            .arg(kMaxTableName);
    }
    return {};
}

namespace {

TJournalError Error(TJournalFault fault, const QString& path = {})
{
    TJournalError error;
    error.Fault = fault;
    error.Path = path;
    return error;
}

TJournalError SqliteError(const QString& text)
{
    TJournalError error = Error(TJournalFault::Sqlite);
    error.Detail = text;
    return error;
}

// What found and expected count depends on the fault: card rows for RowsDiffer and UndoCards, coup
// rows for UndoCoups. For RowsDiffer, Sync fills in the two coup counts itself.
TJournalError ShoeError(TJournalFault fault, int64_t shoe, int64_t found = 0, int64_t expected = 0)
{
    TJournalError error = Error(fault);
    error.Shoe = shoe;
    error.Found = found;
    error.Expected = expected;
    return error;
}

} // namespace

// Nothing is opened, created or locked here: the path is stored and a connection name taken, and
// the file is first touched by Open.
TJournal::TJournal(QString path)
    : FPath(std::move(path)),
      FConnection(QStringLiteral("journal-%1").arg(NextConnection.fetch_add(1)))
{
}

TJournal::~TJournal()
{
    Close();
}

// The folder need not exist yet, as Open makes it when the journal is opened for writing.
QString TJournal::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite");
}

QSqlDatabase TJournal::Database() const
{
    // The false keeps Qt from opening a closed connection by itself when the handle is asked for,
    // so opening stays with the Open methods.
    return QSqlDatabase::database(FConnection, false);
}

// Stores the error and gives back false, so a method can end with "return Fail(...)" in one step.
bool TJournal::Fail(TJournalError error)
{
    FLastError = std::move(error);
    return false;
}

bool TJournal::FailSql(const QString& sqliteText)
{
    return Fail(SqliteError(sqliteText));
}

// Drops the connection and may be called again without effect. FLock is left alone: the lock lasts
// until the object goes or a later Open replaces it.
void TJournal::Close()
{
    if (QSqlDatabase::contains(FConnection)) {
        {
            // The handle lives in a block of its own, because removeDatabase wants no QSqlDatabase
            // or QSqlQuery to be using the connection any more.
            QSqlDatabase db = Database();
            db.close();
        }
        QSqlDatabase::removeDatabase(FConnection);
    }
    FOpen = false;
}

// Tells the two kinds of failed lock apart for Open: true becomes Locked, false becomes
// Unlockable. Whatever is in doubt counts as held, so the lock of a running program is not
// reported as one left behind. FLock must be set.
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

// Finds the real file, takes the lock if the journal is to be written, then opens the database. A
// damaged file is moved away and a new journal made in its place within the same call.
TJournalOpenResult TJournal::Open(TJournalAccess access)
{
    TJournalOpenResult result;
    FReadOnly = access == TJournalAccess::ReadOnly;
    const QFileInfo info(FPath);
    // The file itself, through any link to it or to its folder: two paths to
    // one file take one lock.
    if (info.exists()) {
        FRealPath = info.canonicalFilePath();
    } else if (info.isSymLink()) {
        // exists() looks through links, so a link whose target is missing comes out as false and
        // lands here. Without this branch a new file would be planned at the link's own name.
        result.Error = Error(TJournalFault::DanglingLink, FPath);
        return result;
    } else {
        // mkpath also succeeds where the folder is already there. A read-only open makes no
        // folder.
        if (!FReadOnly && !QDir().mkpath(info.absolutePath())) {
            result.Error = Error(TJournalFault::NoFolder, info.absolutePath());
            return result;
        }
        // The file is not there yet, so its folder is resolved in its place: with /a a link to /b,
        // the file /a/x becomes /b/x and takes the same lock. canonicalFilePath is empty for a
        // folder that does not exist, as can happen when reading, and then the absolute path
        // serves.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        FRealPath = (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    }
    // A reader takes no lock, so a journal can be read while another program writes it.
    if (FReadOnly) {
        result = OpenFileReadOnly();
        return result;
    }
    FLock = std::make_unique<QLockFile>(FRealPath + QStringLiteral(".lock"));
    // Only a lock whose program has ended is stale, however old it is.
    FLock->setStaleLockTime(0);
    // A timeout of 0 makes one attempt and does not wait, so a second program learns at once that
    // the journal is taken.
    if (!FLock->tryLock(0)) {
        const QLockFile::LockError error = FLock->error();
        if (error == QLockFile::LockFailedError && LockHeldByLiveProgram()) {
            result.Status = TJournalOpen::Locked;
            result.Error = Error(TJournalFault::Locked, FLock->fileName());
        } else {
            // A lock left behind that cannot be cleared, or one that cannot be
            // made at all: the folder or the disk is at fault, not a program.
            qint64 pid = 0;
            QString host;
            QString application;
            // The result is not needed: where the lock's contents cannot be read, pid stays 0.
            FLock->getLockInfo(&pid, &host, &application);
            const QString folder = QFileInfo(FRealPath).absolutePath();
            const QStorageInfo storage(folder);
            // Both are asked: the user's right to write in the folder, and a volume that is not
            // mounted read-only.
            const bool writable =
                ::access(QFile::encodeName(folder).constData(), W_OK) == 0 && !storage.isReadOnly();
            result.Status = TJournalOpen::Unlockable;
            result.Error = Error(TJournalFault::Unlockable);
            // This is filled while FLock still exists, since the lock's name comes from it. A free
            // space of -1 means that it could not be told, as distinct from 0 bytes.
            result.Error.Lock = {error, pid, FLock->fileName(), writable,
                                 storage.isValid() ? storage.bytesAvailable() : -1};
        }
        FLock.reset();
        return result;
    }
    result = OpenFile();
    if (result.Status == TJournalOpen::Failed && !result.MovedTo.isEmpty())
        return result;
    // The damaged file is out of the way, so the second call finds nothing under the name and
    // reports Created. The caller is told MovedAside in its place, with the name the old file now
    // has, because a plain Created would hide that an older journal was there.
    if (result.Status == TJournalOpen::MovedAside) {
        const QString movedTo = result.MovedTo;
        result = OpenFile();
        if (result.Status == TJournalOpen::Created) {
            result.Status = TJournalOpen::MovedAside;
            result.MovedTo = movedTo;
        }
    }
    // Without a usable journal the lock is given up, so another program, or a later try, can take
    // it.
    if (!result.Usable())
        FLock.reset();
    return result;
}

// Opens without writing: no upgrade, no moving aside, no new file. Two ways are tried in turn, and
// one that cannot open the file or read its version leaves its error in the result and gives way
// to the next; if both fail, the last error is returned.
TJournalOpenResult TJournal::OpenFileReadOnly()
{
    TJournalOpenResult result;
    if (!QFileInfo::exists(FRealPath)) {
        result.Error = Error(TJournalFault::Missing, FPath);
        return result;
    }
    // A WAL database is read through its shared-memory file; where that cannot
    // be made (a read-only folder, nothing writing it), the file is read as
    // it stands.
    const QString uris[] = {FRealPath,
                            QStringLiteral("file:%1?immutable=1")
                                .arg(QString::fromUtf8(QUrl::toPercentEncoding(FRealPath, "/")))};
    // The second name is a URI and is understood as one only with QSQLITE_OPEN_URI. Its path is
    // percent-encoded, slashes apart, so that a "?" or "#" in a folder's name does not end the
    // path early.
    const QString options[] = {QStringLiteral("QSQLITE_OPEN_READONLY"),
                               QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI")};
    for (int k = 0; k < 2; ++k) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
            db.setDatabaseName(uris[k]);
            db.setConnectOptions(options[k]);
            if (!db.open()) {
                result.Error = SqliteError(db.lastError().text());
                Close();
                continue;
            }
        }
        // SQLite puts off reading the file until the first statement, so an open that succeeded
        // proves little. Reading the version is the real test, and -1 marks that it failed.
        int32_t version = -1;
        bool tables = false;
        {
            QSqlQuery query(Database());
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
            query.finish();
            if (version < 0)
                result.Error = SqliteError(query.lastError().text());
            else
                tables = HasTables(query, version);
        }
        if (version < 0) {
            Close();
            continue;
        }
        // A later version may have other tables, so this is decided on the number alone, before
        // the tables count for anything.
        if (version > kJournalVersion) {
            Close();
            result.Status = TJournalOpen::Newer;
            result.Version = version;
            return result;
        }
        // A version-1 journal is read as it stands: upgrading it would write it.
        if (version < 1 || !tables) {
            // No second try here: the file could be read and its content is wrong, which the other
            // way of opening it would not change.
            Close();
            result.Error = Error(TJournalFault::NotAJournal, FPath);
            return result;
        }
        FOpen = true;
        // The file's own version is kept, and the queries choose their columns by it, so an older
        // journal can be listed without being changed.
        FVersion = version;
        result.Status = TJournalOpen::Opened;
        // Clears what a failed first way may have left behind.
        result.Error = {};
        return result;
    }
    return result;
}

// The writer's open, called with the lock held because it may rename, create or upgrade the file.
// The order is: read the version, check the file, move it aside if damaged, set up the connection,
// then create or upgrade the tables.
TJournalOpenResult TJournal::OpenFile()
{
    TJournalOpenResult result;
    // This is asked before the database is opened, since SQLite may create the file. An empty file
    // counts as new, not as a foreign one.
    const bool existed = QFileInfo::exists(FRealPath) && QFileInfo(FRealPath).size() > 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
        db.setDatabaseName(FRealPath);
        // A busy database waits a little for the other writer rather than failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        if (!db.open()) {
            result.Error = SqliteError(db.lastError().text());
            Close();
            return result;
        }
    }
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    bool damaged = false;
    int32_t version = 0;
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        damaged = true;
    } else {
        version = query.value(0).toInt();
        // Set before any upgrade runs: FillFacts reads the shoes through ShoeColumns and Cards,
        // which must ask for the columns the file has so far.
        FVersion = version;
        query.finish();
        if (version > kJournalVersion) {
            result.Status = TJournalOpen::Newer;
            result.Version = version;
            // The query and the handle are emptied before Close, as both use the connection that
            // Close removes.
            query = QSqlQuery();
            db = QSqlDatabase();
            Close();
            return result;
        }
        // quick_check answers with the single word "ok" or with rows that name faults. It skips
        // the comparison of indexes with their tables that integrity_check makes, which keeps
        // opening quick.
        if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next() ||
            query.value(0).toString() != QStringLiteral("ok"))
            damaged = true;
        query.finish();
        // A database that was just made also has version 0, so the number alone does not tell a
        // new journal from some other program's file.
        if (!damaged && version == 0 && existed) {
            // A file with tables but no version is not one of ours.
            if (query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && query.next() &&
                query.value(0).toInt() > 0)
                damaged = true;
            query.finish();
        }
        if (!damaged && version >= 1 && !HasTables(query, version))
            damaged = true;
    }
    if (damaged) {
        query = QSqlQuery();
        db = QSqlDatabase();
        Close();
        const QString aside = AsideName(FRealPath);
        result.MovedTo = aside;
        if (!QFile::rename(FRealPath, aside)) {
            result.Error = Error(TJournalFault::CannotMoveAside, FRealPath);
            return result;
        }
        // The log and its shared-memory file go along under the matching name. Left behind, the
        // log would lie beside the new journal, and the damaged file would be without the commits
        // still in it.
        for (const char* suffix : {"-wal", "-shm"})
            if (QFileInfo::exists(FRealPath + QLatin1String(suffix)))
                QFile::rename(FRealPath + QLatin1String(suffix), aside + QLatin1String(suffix));
        result.Status = TJournalOpen::MovedAside;
        return result;
    }
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next() ||
        query.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        result.Error = Error(TJournalFault::NoWal);
        result.Error.Detail = query.lastError().text();
        query = QSqlQuery();
        db = QSqlDatabase();
        Close();
        return result;
    }
    query.finish();
    // In WAL mode a commit at NORMAL is safe against the program dying at
    // any point; only a power cut may take the last commits back.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // SQLite keeps this setting per connection and ignores it inside a transaction, so it is set
    // here, before the schema or an upgrade opens one.
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    query.exec(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(kCheckpointPages));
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
        // Each step up to the next version, in its own transaction, in turn.
        query = QSqlQuery();
        // A version 1 file goes through all three steps, a version 3 file through the last alone.
        // If a later step fails, the earlier ones stay committed with their version number, and
        // the next Open goes on from there.
        bool upgraded = true;
        if (version == 1) {
            const QString copy = AsideName(FRealPath, QStringLiteral(".v1-"));
            // Emptied first, so that a copy from an earlier call is not reported. The name is
            // passed on even if the upgrade then fails, because the copy is on the disk by that
            // time.
            FKeptCopy.clear();
            upgraded = UpgradeFrom1(copy);
            result.KeptCopy = FKeptCopy;
            version = 2;
        }
        if (upgraded && version == 2) {
            upgraded = UpgradeFrom2();
            version = 3;
        }
        if (upgraded && version == 3)
            upgraded = UpgradeFrom3();
        if (!upgraded) {
            result.Error = FLastError;
            db = QSqlDatabase();
            Close();
            return result;
        }
        result.Status = TJournalOpen::Opened;
    }
    FOpen = true;
    // From here on the queries use the columns of the newest version.
    FVersion = kJournalVersion;
    return result;
}

// Makes the tables and sets the version in one transaction, so a failure on the way leaves the
// file without either and the next Open can begin again.
bool TJournal::CreateSchema()
{
    QSqlDatabase db = Database();
    if (!db.transaction())
        return FailSql(db.lastError().text());
    QSqlQuery query(db);
    for (const char* statement : kSchema)
        if (!query.exec(QLatin1String(statement))) {
            // The text is taken before the rollback, which would otherwise come between the
            // failure and its words.
            const QString error = query.lastError().text();
            db.rollback();
            return FailSql(error);
        }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kJournalVersion)) ||
        !db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        return FailSql(error);
    }
    return true;
}

// Keeps a copy of the whole file, then adds the columns, fills in the facts and raises the version
// in one transaction. Every failure is reported as NoUpgrade with the reason in Detail; a copy
// already made stays.
bool TJournal::UpgradeFrom1(const QString& copy)
{
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    const auto fail = [&](const QString& why) {
        TJournalError error;
        error.Fault = TJournalFault::NoUpgrade;
        error.Detail = why;
        return Fail(std::move(error));
    };
    // The log written into the file first, so the copy is the whole journal;
    // a reader in the middle of it would leave part of the log out.
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !query.next())
        return fail(query.lastError().text());
    // The first column of a checkpoint's answer is its busy flag. Anything but 0 means that part
    // of the log may still be outside the file, and a copy made now would miss it.
    if (query.value(0).toInt() != 0)
        return fail(QStringLiteral("another program is reading it"));
    query.finish();
    // QFile::copy does not overwrite, so it relies on the caller's name being free, which
    // AsideName looks for.
    if (!QFile::copy(FRealPath, copy))
        return fail(QStringLiteral("cannot keep a copy at %1").arg(copy));
    FKeptCopy = copy;

    if (!db.transaction())
        return fail(db.lastError().text());
    bool ok = true;
    for (const char* statement : kUpgradeFrom1)
        if (ok && !query.exec(QLatin1String(statement)))
            ok = false;
    QString why = ok ? QString() : query.lastError().text();
    query.finish();
    // FillFacts leaves its reason in FLastError. It is fetched here because fail() below puts a
    // NoUpgrade error in its place.
    if (ok && !FillFacts()) {
        ok = false;
        why = FLastError.Detail;
    }
    // The number is raised last and within the transaction, so a file that says 2 has its new
    // columns and the facts that could be filled in.
    if (ok && !query.exec(QStringLiteral("PRAGMA user_version = 2"))) {
        ok = false;
        why = query.lastError().text();
    }
    if (ok && !db.commit()) {
        ok = false;
        why = db.lastError().text();
    }
    if (!ok) {
        // The query is let go before the rollback, so that no statement is active while it runs.
        query = QSqlQuery();
        db.rollback();
        return fail(why);
    }
    return true;
}

// Runs one step's statements and sets the new version, all in one transaction. It suits steps that
// need nothing worked out by the program; one that does, such as version 1 to 2, has a method of
// its own.
bool TJournal::UpgradeInPlace(const char* const* statements, size_t count, int32_t version)
{
    QSqlDatabase db = Database();
    if (!db.transaction()) {
        TJournalError error;
        error.Fault = TJournalFault::NoUpgrade;
        error.Detail = db.lastError().text();
        return Fail(std::move(error));
    }
    QSqlQuery query(db);
    bool ok = true;
    // After the first failure nothing more is run, so the query still holds the error of the
    // statement that failed when it is read below.
    for (size_t k = 0; k < count; ++k)
        ok = ok && query.exec(QLatin1String(statements[k]));
    ok = ok && query.exec(QStringLiteral("PRAGMA user_version = %1").arg(version));
    const QString why = query.lastError().text();
    query.finish();
    if (ok && db.commit())
        return true;
    TJournalError error;
    error.Fault = TJournalFault::NoUpgrade;
    // If ok is still true the statements went through and it was the commit that failed, so the
    // reason is the database's, not the query's.
    error.Detail = ok ? db.lastError().text() : why;
    query = QSqlQuery();
    db.rollback();
    return Fail(std::move(error));
}

bool TJournal::UpgradeFrom2()
{
    // Columns added with their defaults: every row stays as it was, so no copy is kept.
    return UpgradeInPlace(kUpgradeFrom2, std::size(kUpgradeFrom2), 3);
}

bool TJournal::UpgradeFrom3()
{
    // One table made and a column every shoe gets the same value in: no row
    // loses anything, so no copy is kept.
    return UpgradeInPlace(kUpgradeFrom3, std::size(kUpgradeFrom3), 4);
}

// Deals every stored shoe again to get facts that version 1 did not store. It runs inside the
// transaction of UpgradeFrom1, after the columns and the ev table have been made.
bool TJournal::FillFacts()
{
    // Shoes() has read its whole list before the loop starts, so no open SELECT is in the way of
    // the writes.
    for (const TJournalShoe& row : Shoes()) {
        const std::vector<TCardRow> cards = Cards(row.Id);
        const std::vector<TCoupRow> coups = Coups(row.Id);
        const TReplayed replayed = ReplayShoe(row.Row, cards, coups, UpgradeTally());
        if (!replayed.Shoe)
            continue; // left as it was written
        if (!WriteFacts(row.Id, CoupFactRows(*replayed.Shoe), 0))
            return false;
    }
    return true;
}

// Fills the fact columns of coup rows that are already there and adds their EVs, for coups
// numbered above after. With after at 40 and facts for coups 1 to 42, it writes 41 and 42; 0
// writes them all. The caller must hold a transaction, since a failure halfway leaves earlier
// coups written.
bool TJournal::WriteFacts(int64_t shoeId, const std::vector<TCoupFacts>& facts, int32_t after)
{
    QSqlQuery update(Database());
    QSqlQuery insert(Database());
    update.prepare(
        QStringLiteral("UPDATE coup SET player_natural = ?, banker_natural = ?, player_pair = ?, "
                       "banker_pair = ?, cards_left = ? WHERE shoe_id = ? AND number = ?"));
    insert.prepare(QStringLiteral("INSERT INTO ev(shoe_id, coup, bet, ev) VALUES(?, ?, ?, ?)"));
    for (const TCoupFacts& coup : facts) {
        if (coup.Number <= after)
            continue;
        update.addBindValue(coup.PlayerNatural ? 1 : 0);
        update.addBindValue(coup.BankerNatural ? 1 : 0);
        update.addBindValue(coup.PlayerPair ? 1 : 0);
        update.addBindValue(coup.BankerPair ? 1 : 0);
        update.addBindValue(coup.CardsLeft);
        update.addBindValue(QVariant::fromValue(shoeId));
        update.addBindValue(coup.Number);
        if (!update.exec())
            return FailSql(update.lastError().text());
        // Updating a missing row is no error to SQL, so the count is checked: the coup's row must
        // have been inserted first, and the key allows no more than one.
        if (update.numRowsAffected() != 1)
            return FailSql(
                QStringLiteral("no row for coup %1 of shoe %2").arg(coup.Number).arg(shoeId));
        for (const TEvRow& ev : coup.Evs) {
            insert.addBindValue(QVariant::fromValue(shoeId));
            insert.addBindValue(coup.Number);
            insert.addBindValue(QString::fromStdString(ev.Bet));
            // NULL where too few cards were left to tell, as the export leaves it empty.
            insert.addBindValue(ev.Ev ? QVariant(*ev.Ev) : QVariant(QMetaType(QMetaType::Double)));
            if (!insert.exec())
                return FailSql(insert.lastError().text());
        }
    }
    return true;
}

namespace {

TJournalShoe ShoeOfQuery(const QSqlQuery& query)
{
    TJournalShoe shoe;
    shoe.Id = query.value(0).toLongLong();
    shoe.Started = query.value(1).toString();
    shoe.Row.Decks = Int32Of(query.value(2));
    shoe.Row.Counts = query.value(3).toString().toStdString();
    shoe.Row.Rules = query.value(4).toString().toStdString();
    shoe.Row.CutCard = Int32Of(query.value(5));
    shoe.Row.Suits = query.value(9).toInt() != 0;
    shoe.Setup.Suits = shoe.Row.Suits;
    shoe.Setup.Decks = shoe.Row.Decks.value_or(0);
    shoe.Setup.Counts = CountsOfText(shoe.Row.Counts).value_or(TRankCounts{});
    shoe.Setup.CutCard = shoe.Row.CutCard.value_or(kNoCutCard);
    // An empty text means a shoe not yet ended, which is how Follow reads it.
    shoe.Ended = query.value(6).isNull() ? QString() : query.value(6).toString();
    shoe.Coups = query.value(7).toInt();
    shoe.Cards = query.value(8).toInt();
    shoe.Table = query.value(10).toLongLong();
    return shoe;
}

// A shoe's table: before version 4 every shoe was dealt at the first.
QString TableColumn(int32_t version)
{
    // The text serves both as a selected column and in OpenShoe's WHERE. In an older journal it is
    // a plain number, so the condition holds for every shoe when the first table is asked for and
    // for none otherwise.
    return version >= 4 ? QStringLiteral("table_id") : QString::number(kFirstTable);
}

// Before version 3 no shoe tracked suits.
QString ShoeColumns(int32_t version)
{
    // Every version gets the same eleven columns in the same order, constants taking the place of
    // those a journal lacks, so ShoeOfQuery can read them all by fixed positions.
    return QStringLiteral("SELECT id, started, decks, counts, rules, cut_card, ended, "
                          "(SELECT count(*) FROM coup WHERE coup.shoe_id = shoe.id), "
                          "(SELECT count(*) FROM card WHERE card.shoe_id = shoe.id), %1, %2 "
                          "FROM shoe ")
        .arg(version >= 3 ? QStringLiteral("suits") : QStringLiteral("0"), TableColumn(version));
}

} // namespace

// The newest shoe of the current table that has no end. Older ones may be open too, as StartShoe
// ends just the shoe it was following. None is also the answer when the query fails.
std::optional<TJournalShoe> TJournal::OpenShoe()
{
    QSqlQuery query(Database());
    query.prepare(ShoeColumns(FVersion) +
                  QStringLiteral("WHERE ended IS NULL AND %1 = ? ORDER BY id DESC LIMIT 1")
                      .arg(TableColumn(FVersion)));
    // As a qlonglong: a long would be bound as text, which the constant of an
    // older journal's column does not equal.
    query.addBindValue(static_cast<qlonglong>(FTable));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return ShoeOfQuery(query);
}

bool IsTableName(const QString& trimmed)
{
    // The length is counted in UTF-16 units, so a character outside the basic plane counts as two.
    // Spaces at either end are refused, not cut off; TableNamed trims before it asks.
    return !trimmed.isEmpty() && trimmed.size() <= kMaxTableName && trimmed == trimmed.trimmed() &&
           std::none_of(trimmed.cbegin(), trimmed.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

std::vector<TJournalTable> TJournal::Tables()
{
    // Such a journal has no table of tables, so the one it was dealt at is made up here to match
    // what TableColumn answers.
    if (FVersion < 4)
        return {{kFirstTable, QString::fromLatin1(kFirstTableName)}};
    std::vector<TJournalTable> tables;
    QSqlQuery query(Database());
    // On failure the list is empty and the reason is in FLastError.
    if (query.exec(QStringLiteral("SELECT id, name FROM \"table\" ORDER BY id")))
        while (query.next())
            tables.push_back({query.value(0).toLongLong(), query.value(1).toString()});
    else
        FailSql(query.lastError().text());
    return tables;
}

// Gives the id of the table with this name, adding it if it is new, or 0 with FLastError set.
int64_t TJournal::TableNamed(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!IsTableName(trimmed)) {
        TJournalError error = Error(TJournalFault::NoTableName);
        error.Detail = name;
        Fail(std::move(error));
        return 0;
    }
    // Known names are looked up before the right to write is checked, so a read-only journal still
    // finds its tables. The comparison heeds upper and lower case.
    for (const TJournalTable& table : Tables())
        if (table.Name == trimmed)
            return table.Id;
    if (!FOpen || FReadOnly || FVersion < 4) {
        Fail(Error(TJournalFault::ReadOnly));
        return 0;
    }
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("INSERT INTO \"table\"(name) VALUES(?)"));
    query.addBindValue(trimmed);
    if (!query.exec()) {
        FailSql(query.lastError().text());
        return 0;
    }
    return query.lastInsertId().toLongLong();
}

int64_t TJournal::FollowedShoe() const
{
    // Looked up with find, as operator[] would add an entry and cannot be used in a const method.
    // 0 means that no shoe is followed.
    const auto found = FFollowed.find(FTable);
    return found == FFollowed.end() ? 0 : found->second.Shoe;
}

std::optional<TJournalShoe> TJournal::Shoe(int64_t shoeId)
{
    QSqlQuery query(Database());
    query.prepare(ShoeColumns(FVersion) + QStringLiteral("WHERE id = ?"));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return ShoeOfQuery(query);
}

// Newest first, each with the counts of its cards and coups. A failing query gives an empty list.
std::vector<TJournalShoe> TJournal::Shoes()
{
    std::vector<TJournalShoe> shoes;
    QSqlQuery query(Database());
    if (query.exec(ShoeColumns(FVersion) + QStringLiteral("ORDER BY id DESC")))
        while (query.next())
            shoes.push_back(ShoeOfQuery(query));
    return shoes;
}

// Reads a shoe's cards in the order dealt. A row that makes no sense is kept and marked with
// kUnreadableRank, not dropped, because Follow takes this list as the rows the file holds and Sync
// compares its length with the count in the file.
std::vector<TCardRow> TJournal::Cards(int64_t shoeId)
{
    std::vector<TCardRow> cards;
    QSqlQuery query(Database());
    query.prepare(QStringLiteral("SELECT seq, rank, burned, coup, slot, %1 FROM card "
                                 "WHERE shoe_id = ? ORDER BY seq")
                      .arg(FVersion >= 3 ? QStringLiteral("suit") : QStringLiteral("NULL")));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec())
        return cards;
    while (query.next()) {
        TCardRow card;
        card.Seq = Int32Of(query.value(0)).value_or(0);
        const std::optional<int32_t> burned = Int32Of(query.value(2));
        card.Burned = burned.value_or(0) != 0;
        const QByteArray slot = query.value(4).toString().toLatin1();
        card.Slot =
            SlotOfName(std::string_view(slot.constData(), static_cast<size_t>(slot.size())));
        if (query.value(1).isNull()) {
            // NULL is a card whose face was not seen. The check below lets that pass for a burned
            // card only.
            card.Rank = 0;
        } else {
            const int32_t rank = RankOfText(query.value(1).toString());
            card.Rank = rank >= 1 && rank <= kRanks ? rank : kUnreadableRank;
        }
        const std::optional<int32_t> coup = Int32Of(query.value(3));
        card.Coup = coup.value_or(0);
        // A missing suit is fine, as it may not have been tracked. One that is there must be
        // readable and belong to a card with a rank.
        bool suitFits = true;
        if (!query.value(5).isNull()) {
            const QByteArray suit = query.value(5).toString().toUtf8();
            const std::optional<int32_t> read =
                SuitOfName(std::string_view(suit.constData(), static_cast<size_t>(suit.size())));
            card.Suit = read.value_or(kNoSuit);
            suitFits = read.has_value() && card.Rank != 0;
        }
        // A row whose columns disagree with its kind is no card: a burned card
        // has no coup and no slot, a coup card has both and a face.
        const bool fits =
            (burned == 0 || burned == 1) &&
            (card.Burned ? query.value(3).isNull() && query.value(4).isNull()
                         : coup.has_value() && card.Slot != TSlot::None && card.Rank != 0);
        if (!fits || !suitFits)
            card.Rank = kUnreadableRank;
        cards.push_back(card);
    }
    return cards;
}

std::vector<TCoupRow> TJournal::Coups(int64_t shoeId)
{
    std::vector<TCoupRow> coups;
    QSqlQuery query(Database());
    query.prepare(
        QStringLiteral("SELECT number, player_cards, banker_cards, player_total, "
                       "banker_total, winner FROM coup WHERE shoe_id = ? ORDER BY number"));
    query.addBindValue(QVariant::fromValue(shoeId));
    if (!query.exec())
        return coups;
    while (query.next()) {
        TCoupRow coup;
        coup.Number = Int32Of(query.value(0)).value_or(0);
        coup.PlayerCards = query.value(1).toString().toStdString();
        coup.BankerCards = query.value(2).toString().toStdString();
        // A total of 0 is a real one, so -1 marks a total that cannot be read.
        coup.PlayerTotal = Int32Of(query.value(3)).value_or(-1);
        coup.BankerTotal = Int32Of(query.value(4)).value_or(-1);
        coup.Winner = query.value(5).toString().toStdString();
        coups.push_back(coup);
    }
    return coups;
}

// Counts over all coups except those of one shoe, with two queries: the totals first, then the
// longest runs. None means that a query failed or that the journal is closed, with the reason in
// FLastError.
std::optional<TShoeStats> TJournal::Stats(int64_t exceptShoe)
{
    if (!FOpen) {
        Fail(Error(TJournalFault::NoShoe));
        return std::nullopt;
    }
    // The queries an analyst is shown, over the coups of every shoe but one
    // when asked (shoe ids start at 1, so 0 leaves none out).
    const auto overShoes = [](const char* sql) {
        // The replacement works on the exact words "FROM coup", so the two queries must keep that
        // spelling: without a match no shoe would be left out and the :except value would have no
        // place to go.
        return QString::fromLatin1(sql).replace(
            QLatin1String("FROM coup"),
            QLatin1String("FROM (SELECT * FROM coup WHERE shoe_id <> :except)"));
    };
    TShoeStats stats;
    QSqlQuery query(Database());
    const auto run = [&](const char* sql) {
        if (!query.prepare(overShoes(sql)))
            return false;
        query.bindValue(QStringLiteral(":except"), QVariant::fromValue<qint64>(exceptShoe));
        return query.exec();
    };
    if (!run(kJournalCountsQuery) || !query.next()) {
        FailSql(query.lastError().text());
        return std::nullopt;
    }
    // The order must be that of the columns in kJournalCountsQuery, since each is stored by
    // position. A sum over no rows is NULL in SQL and becomes 0 here.
    int32_t* const counts[] = {&stats.Coups,       &stats.BankerWins,     &stats.PlayerWins,
                               &stats.Ties,        &stats.PlayerNaturals, &stats.BankerNaturals,
                               &stats.PlayerPairs, &stats.BankerPairs};
    for (int c = 0; c < 8; ++c)
        *counts[c] = Int32Of(query.value(c)).value_or(0);
    query.finish();
    if (!run(kJournalStreaksQuery)) {
        FailSql(query.lastError().text());
        return std::nullopt;
    }
    // Rows for a winner other than these two are passed over, and a side without a row keeps its
    // starting value.
    while (query.next()) {
        const QString winner = query.value(0).toString();
        const int32_t run = Int32Of(query.value(1)).value_or(0);
        if (winner == QLatin1String("banker"))
            stats.LongestBanker = run;
        else if (winner == QLatin1String("player"))
            stats.LongestPlayer = run;
    }
    return stats;
}

// Ends the shoe followed at the current table and adds the new one in the same transaction, so the
// table is not left with the old shoe closed and no new one. Returns the new id, or 0 with
// FLastError set.
int64_t TJournal::StartShoe(const TShoeSetup& setup, const QString& rules)
{
    TFollowed& followed = FFollowed[FTable];
    if (!FOpen || FReadOnly) {
        Fail(Error(TJournalFault::ReadOnly));
        return 0;
    }
    QSqlDatabase db = Database();
    if (!db.transaction()) {
        FailSql(db.lastError().text());
        return 0;
    }
    QSqlQuery query(db);
    bool ok = true;
    // A shoe that Sync has already ended keeps its time, because the statement asks for ended to
    // be NULL. Finding no row to change is therefore no failure.
    if (followed.Shoe != 0) {
        // Only the shoe the table was dealing is ended; one that could not be
        // dealt again stays as it was written.
        query.prepare(QStringLiteral("UPDATE shoe SET ended = ? WHERE id = ? AND ended IS NULL"));
        query.addBindValue(NowUtc());
        query.addBindValue(QVariant::fromValue(followed.Shoe));
        ok = query.exec();
    }
    // The first failure's words, before the next prepare clears them.
    QString why = ok ? QString() : query.lastError().text();
    if (ok) {
        query.prepare(QStringLiteral(
            "INSERT INTO shoe(started, decks, counts, rules, cut_card, ended, suits, "
            "table_id) VALUES(?, ?, ?, ?, ?, NULL, ?, ?)"));
        query.addBindValue(NowUtc());
        query.addBindValue(setup.Decks);
        query.addBindValue(QString::fromStdString(CountsText(setup.Counts)));
        query.addBindValue(rules);
        query.addBindValue(setup.CutCard);
        query.addBindValue(setup.Suits ? 1 : 0);
        query.addBindValue(static_cast<qlonglong>(FTable));
        ok = query.exec();
        if (!ok)
            why = query.lastError().text();
    }
    const int64_t id = ok ? query.lastInsertId().toLongLong() : 0;
    if (ok && !db.commit()) {
        ok = false;
        why = db.lastError().text();
    }
    if (!ok) {
        query = QSqlQuery();
        db.rollback();
        FailSql(why);
        return 0;
    }
    // Changed only after the commit: if anything above fails, the old shoe is still the one
    // followed.
    followed.Shoe = id;
    followed.Cards.clear();
    followed.Coups = 0;
    followed.Ended = false;
    return id;
}

// Takes up a stored shoe again by reading its rows as the state that the next Sync compares with.
// The live shoe passed to Sync should be the one dealt from these rows, or the difference is
// written over them.
bool TJournal::Follow(int64_t shoeId)
{
    TFollowed& followed = FFollowed[FTable];
    // Looked up before anything is changed, so an unknown id leaves the shoe followed until now in
    // place.
    const std::optional<TJournalShoe> row = Shoe(shoeId);
    if (!row)
        return Fail(ShoeError(TJournalFault::NoSuchShoe, shoeId));
    followed.Shoe = shoeId;
    followed.Cards = Cards(shoeId);
    followed.Coups = row->Coups;
    followed.Ended = !row->Ended.isEmpty();
    FDiverged = false;
    return true;
}

// Forgets the shoe in memory and writes nothing. If it had not ended it stays open in the file,
// where OpenShoe can find it again.
void TJournal::Unfollow()
{
    TFollowed& followed = FFollowed[FTable];
    followed.Shoe = 0;
    followed.Cards.clear();
    followed.Coups = 0;
    followed.Ended = false;
}

// Makes the followed shoe's rows match the live shoe. Card rows are compared from the start, rows
// past the common part are deleted and the live ones inserted. With 10 rows stored and an undo
// leaving the first 9, one row is deleted and none added. Everything happens in one transaction,
// and the remembered state moves on only after its commit.
bool TJournal::Sync(const TShoe& shoe)
{
    TFollowed& followed = FFollowed[FTable];
    FDiverged = false;
    if (!FOpen || followed.Shoe == 0)
        return Fail(Error(TJournalFault::NoShoe));
    if (FReadOnly)
        return Fail(Error(TJournalFault::ReadOnly));
    const std::vector<TCardRow> rows = CardRows(shoe);
    // The number of leading rows that are equal, which is also the seq of the last row kept, as
    // seq starts at 1. If card 8 of 10 was changed, same is 7: rows 8 to 10 are deleted and the
    // live ones written from 8 on.
    size_t same = 0;
    while (same < rows.size() && same < followed.Cards.size() && rows[same] == followed.Cards[same])
        ++same;

    // The coups whose last card lies in the unchanged rows stand as written.
    std::vector<int32_t> lastSeq; // by coup number: the 1-based seq of its last card
    // A later card of the same coup overwrites the earlier one's seq, so the last stays. Burned
    // cards belong to no coup and are passed over; index 0 goes unused.
    for (const TCardRow& row : rows) {
        if (row.Coup <= 0)
            continue;
        if (lastSeq.size() <= static_cast<size_t>(row.Coup))
            lastSeq.resize(static_cast<size_t>(row.Coup) + 1, 0);
        lastSeq[static_cast<size_t>(row.Coup)] = row.Seq;
    }
    // A coup is kept if it is complete, was written before and has its last card among the
    // unchanged rows. With coups ending at seq 5 and 11 and same at 9, the first is kept and the
    // second is written anew. The first that fails ends the search, as later coups lie on later
    // cards.
    int32_t coupsKept = 0;
    for (const TShoeCoup& coup : shoe.Coups()) {
        if (!coup.Complete || coupsKept >= followed.Coups)
            break;
        const int32_t last = static_cast<size_t>(coup.Number) < lastSeq.size()
                                 ? lastSeq[static_cast<size_t>(coup.Number)]
                                 : 0;
        if (static_cast<size_t>(last) > same)
            break;
        ++coupsKept;
    }

    QSqlDatabase db = Database();
    if (!db.transaction())
        return FailSql(db.lastError().text());
    QSqlQuery query(db);
    TJournalError diverged;
    // Rows counted before anything is deleted: another writer's rows are
    // never taken for ours.
    const auto count = [&](const char* table) -> int64_t {
        // A table's name cannot be bound as a value, so it goes into the text; both names come
        // from the calls below.
        query.prepare(
            QStringLiteral("SELECT count(*) FROM %1 WHERE shoe_id = ?").arg(QLatin1String(table)));
        query.addBindValue(QVariant::fromValue(followed.Shoe));
        if (!query.exec() || !query.next())
            return -1;
        const int64_t rowsNow = query.value(0).toLongLong();
        query.finish();
        return rowsNow;
    };
    // Counted inside the transaction, so the numbers compared and the rows changed belong to one
    // state of the file. A count of -1 means that the query failed.
    const int64_t cardsThere = count("card");
    const int64_t coupsThere = cardsThere < 0 ? -1 : count("coup");
    bool ok = cardsThere >= 0 && coupsThere >= 0;
    // A difference in either number stops the write before any row is touched, and the error
    // carries all four counts.
    if (ok && (cardsThere != static_cast<int64_t>(followed.Cards.size()) ||
               coupsThere != followed.Coups)) {
        diverged = ShoeError(TJournalFault::RowsDiffer, followed.Shoe, cardsThere,
                             static_cast<int64_t>(followed.Cards.size()));
        diverged.FoundCoups = coupsThere;
        diverged.ExpectedCoups = followed.Coups;
    }
    ok = ok && diverged.Ok();
    if (ok && same < followed.Cards.size()) {
        query.prepare(QStringLiteral("DELETE FROM card WHERE shoe_id = ? AND seq > ?"));
        query.addBindValue(QVariant::fromValue(followed.Shoe));
        query.addBindValue(static_cast<int>(same));
        ok = query.exec();
        // With 10 rows remembered and same at 7, exactly 3 must go. Another number means that the
        // stored seqs are not those remembered, and the rollback below puts the rows back.
        const int expected = static_cast<int>(followed.Cards.size() - same);
        if (ok && query.numRowsAffected() != expected)
            diverged = ShoeError(TJournalFault::UndoCards, followed.Shoe, query.numRowsAffected(),
                                 expected);
        ok = ok && diverged.Ok();
    }
    if (ok && coupsKept < followed.Coups) {
        // The EVs go with their coups, before them for the foreign key.
        query.prepare(QStringLiteral("DELETE FROM ev WHERE shoe_id = ? AND coup > ?"));
        query.addBindValue(QVariant::fromValue(followed.Shoe));
        query.addBindValue(coupsKept);
        ok = query.exec();
    }
    if (ok && coupsKept < followed.Coups) {
        query.prepare(QStringLiteral("DELETE FROM coup WHERE shoe_id = ? AND number > ?"));
        query.addBindValue(QVariant::fromValue(followed.Shoe));
        query.addBindValue(coupsKept);
        ok = query.exec();
        // The EVs above are deleted without such a check, since their number depends on the bets;
        // the coups are numbered one by one, so theirs is known.
        if (ok && query.numRowsAffected() != followed.Coups - coupsKept)
            diverged = ShoeError(TJournalFault::UndoCoups, followed.Shoe, query.numRowsAffected(),
                                 followed.Coups - coupsKept);
        ok = ok && diverged.Ok();
    }
    if (ok && same < rows.size()) {
        query.prepare(
            QStringLiteral("INSERT INTO card(shoe_id, seq, rank, burned, coup, slot, suit) "
                           "VALUES(?, ?, ?, ?, ?, ?, ?)"));
        for (size_t i = same; ok && i < rows.size(); ++i) {
            const TCardRow& row = rows[i];
            query.addBindValue(QVariant::fromValue(followed.Shoe));
            query.addBindValue(row.Seq);
            // NULL stands for a face not seen, and a burned card below gets no coup. Cards() tests
            // these same rules when it reads, so a change here has to be made there too.
            query.addBindValue(row.Rank == 0 ? QVariant() : QVariant(RankText(row.Rank)));
            query.addBindValue(row.Burned ? 1 : 0);
            query.addBindValue(row.Burned ? QVariant() : QVariant(row.Coup));
            const std::string_view slot = SlotName(row.Slot);
            query.addBindValue(slot.empty()
                                   ? QVariant()
                                   : QVariant(QString::fromLatin1(
                                         slot.data(), static_cast<qsizetype>(slot.size()))));
            query.addBindValue(row.Suit == kNoSuit
                                   ? QVariant()
                                   : QVariant(QString(QChar::fromLatin1(SuitLetter(row.Suit)))));
            ok = query.exec();
        }
    }
    // Ends up as the number of the last coup written and is remembered as how many there are. The
    // two agree because coups are numbered from 1 without gaps.
    int32_t coupsNow = coupsKept;
    // Most cards end no coup: the coups' rows are made only when one is new.
    if (ok && shoe.CompleteCoups() > coupsKept) {
        const std::vector<TCoupRow> coupRows = CoupRows(shoe);
        query.prepare(QStringLiteral(
            "INSERT INTO coup(shoe_id, number, player_cards, banker_cards, player_total, "
            "banker_total, winner) VALUES(?, ?, ?, ?, ?, ?, ?)"));
        for (const TCoupRow& coup : coupRows) {
            if (!ok)
                break;
            if (coup.Number <= coupsKept)
                continue;
            query.addBindValue(QVariant::fromValue(followed.Shoe));
            query.addBindValue(coup.Number);
            query.addBindValue(QString::fromStdString(coup.PlayerCards));
            query.addBindValue(QString::fromStdString(coup.BankerCards));
            query.addBindValue(coup.PlayerTotal);
            query.addBindValue(coup.BankerTotal);
            query.addBindValue(QString::fromStdString(coup.Winner));
            ok = query.exec();
            coupsNow = coup.Number;
        }
    }
    // Each new coup's facts and EVs, in the same transaction as its row.
    TJournalError factsError;
    // This has to come after the coup rows, which it updates and which the EVs' foreign key needs.
    // It uses queries of its own, so its error is copied here; the query in this method knows
    // nothing of it.
    if (ok && coupsNow > coupsKept && !WriteFacts(followed.Shoe, CoupFactRows(shoe), coupsKept)) {
        ok = false;
        factsError = FLastError;
    }
    // The shoe ends with its last coup, in the same transaction; an undo of
    // that coup opens it again.
    const bool ended = shoe.Ended();
    if (ok && ended != followed.Ended) {
        query.prepare(QStringLiteral("UPDATE shoe SET ended = ? WHERE id = ?"));
        // NULL takes the end back when an undo has removed the shoe's last coup.
        query.addBindValue(ended ? QVariant(NowUtc()) : QVariant());
        query.addBindValue(QVariant::fromValue(followed.Shoe));
        ok = query.exec();
        if (ok && query.numRowsAffected() != 1)
            diverged = ShoeError(TJournalFault::ShoeGone, followed.Shoe);
        ok = ok && diverged.Ok();
    }
    if (!ok || !db.commit()) {
        // The most telling reason wins: rows that were not as remembered, then the facts, then a
        // failed statement, and last the commit. It is gathered before the rollback, which could
        // change the database's last error.
        TJournalError error = !diverged.Ok()                ? diverged
                              : !factsError.Ok()            ? factsError
                              : query.lastError().isValid() ? SqliteError(query.lastError().text())
                                                            : SqliteError(db.lastError().text());
        db.rollback();
        // Lets the caller tell a file that no longer holds the remembered rows from a plain SQL
        // failure, which may pass.
        FDiverged = !diverged.Ok();
        return Fail(std::move(error));
    }
    // Taken over only now that the commit has succeeded; the next Sync measures its difference
    // from here.
    followed.Cards = rows;
    followed.Coups = coupsNow;
    followed.Ended = ended;
    return true;
}

// Moves the log's commits into the main file where it can. False covers a closed or read-only
// journal, a failed statement and a busy answer.
bool TJournal::Checkpoint()
{
    if (!FOpen || FReadOnly)
        return false;
    QSqlQuery query(Database());
    // PASSIVE: a reader in another program is neither waited for nor disturbed.
    // Nothing is lost when it fails: the log holds every commit till the next.
    return query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")) && query.next() &&
           query.value(0).toInt() == 0;
}

std::optional<TRuleSet> RulesOfText(const QString& text, QString* error)
{
    // Needs a name of its own, as the parser is given a view into it. The caller's error is
    // written only on failure and may be null.
    const std::string utf8 = text.toStdString();
    TRuleSetOrError parsed = RulesOfText(std::string_view(utf8));
    if (!parsed.Rules && error)
        *error = QString::fromStdString(parsed.Error);
    return std::move(parsed.Rules);
}

// Rebuilds a live shoe by dealing the stored cards again under the stored setup and rules, with
// the coup rows handed over beside them. If that is refused there is no shoe, and the refusal says
// why; it may be null and is left untouched on success.
std::optional<TShoe> LoadShoe(TJournal& journal, const TJournalShoe& row,
                              const TCompiledTally& tally, TReplayRefusal* refusal)
{
    const std::vector<TCardRow> cards = journal.Cards(row.Id);
    const std::vector<TCoupRow> coups = journal.Coups(row.Id);
    TReplayed replayed = ReplayShoe(row.Row, cards, coups, tally);
    if (!replayed.Shoe && refusal)
        *refusal = std::move(replayed.Refusal);
    return std::move(replayed.Shoe);
}
