// The shoe journal: what Sync writes after each step is what a fresh reader
// finds and deals again; a damaged file is moved aside and never overwritten;
// a newer one is left alone; a held one is refused; export rows come from the
// journal as they came from the shoe.
#include "Journal.h"
#include "JournalFiles.h"
#include "SharedTables.h"

#include "ShoeExport.h"
#include "TableSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The card rows and coup rows as a plain reader of the file sees them.
struct TRows
{
    // One string per card row, as "seq rank burned coup slot", with "?" for a NULL rank and "-"
    // for a NULL coup or slot. "3 4 0 1 P1" is the third card out, a 4, not burned, Player's first
    // card in coup 1.
    QStringList Cards;
    // One string per coup row, as "number|player cards|banker cards|player total|banker
    // total|winner". The card lists hold spaces themselves, so the fields are parted by a bar.
    QStringList Coups;
};

// Reads through a connection of its own, so it sees only what the journal has committed, even
// while that journal is still open. When the file cannot be opened, both lists come back empty.
TRows ReadRows(const QString& path, int64_t shoeId)
{
    TRows rows;
    {
        // The inner block ends the life of db and query before removeDatabase below. Qt warns that
        // a connection is still in use, and its queries stop working, if it is removed while such
        // objects live.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        // Connect options take effect only at open(), so they are set before it. Read-only keeps
        // the reader from changing or creating the file under test.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT seq, rank, burned, coup, slot FROM card WHERE "
                                      "shoe_id = %1 ORDER BY seq")
                           .arg(shoeId));
            while (query.next())
                rows.Cards << QStringLiteral("%1 %2 %3 %4 %5")
                                  .arg(query.value(0).toString(),
                                       query.value(1).isNull() ? QStringLiteral("?")
                                                               : query.value(1).toString(),
                                       query.value(2).toString(),
                                       query.value(3).isNull() ? QStringLiteral("-")
                                                               : query.value(3).toString(),
                                       query.value(4).isNull() ? QStringLiteral("-")
                                                               : query.value(4).toString());
            query.exec(QStringLiteral("SELECT number, player_cards, banker_cards, player_total, "
                                      "banker_total, winner FROM coup WHERE shoe_id = %1 ORDER BY "
                                      "number")
                           .arg(shoeId));
            while (query.next())
                rows.Coups << QStringLiteral("%1|%2|%3|%4|%5|%6")
                                  .arg(query.value(0).toString(), query.value(1).toString(),
                                       query.value(2).toString(), query.value(3).toString(),
                                       query.value(4).toString(), query.value(5).toString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return rows;
}

// The cards of a shoe that the file holds without its log, as a copy of the
// file alone would: -1 when the copy has no card table yet.
int CardsInFileAlone(const QString& path, int64_t shoeId, const QString& copy)
{
    // QFile::copy refuses to overwrite, and this function is called again and again with the same
    // copy name, so the last copy has to go first.
    QFile::remove(copy);
    // -2 tells a failed copy apart from the -1 of a copy without a card table. Both are below
    // zero, so neither can pass for a real count.
    if (!QFile::copy(path, copy))
        return -2;
    int cards = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("alone"));
        // SQLite looks for the log under the database's own name plus "-wal". The copy has another
        // name and no log beside it, so rows that are still only in the journal's log do not show
        // up here.
        db.setDatabaseName(copy);
        if (db.open()) {
            QSqlQuery query(db);
            // The query fails when the copy has no card table, and cards stays -1. With the table
            // there but no row for the shoe, count(*) still gives one row, holding 0.
            if (query.exec(
                    QStringLiteral("SELECT count(*) FROM card WHERE shoe_id = %1").arg(shoeId)) &&
                query.next())
                cards = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("alone"));
    return cards;
}

int32_t Rank(const char* name)
{
    return RankOfName(name);
}

// The queries the README gives an analyst, word for word.
const char* const kPairsPerShoe = "SELECT shoe_id, sum(player_pair), sum(banker_pair), count(*) "
                                  "FROM coup GROUP BY shoe_id ORDER BY shoe_id;";
const char* const kNaturals = "SELECT sum(player_natural), sum(banker_natural) FROM coup;";
// The shoe id is fixed in the text, so AnalystQueriesAsDocumented has to make the shoe it checks
// the first one in a fresh file.
const char* const kDragon7 =
    "SELECT coup, ev FROM ev WHERE shoe_id = 1 AND bet = 'dragon7' ORDER BY coup;";
// In SQL a NULL ev makes ev > 0 NULL too, which sum() skips, and count(ev) counts only values that
// are not NULL. A bet with five rows, one of them NULL, therefore reports a count of 4.
const char* const kPositive =
    "SELECT bet, sum(ev > 0), count(ev) FROM ev GROUP BY bet ORDER BY bet;";

} // namespace

// Qt Test runs each private slot as a test on one object, so all tests share FDir. Each test has
// to use file names of its own, or it would find another test's journal where it expects a new
// one.
class TJournalTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row. A failed check here skips
    // that test's body, so no test runs without a directory to write in.
    void init() { QVERIFY(FDir.isValid()); }

    // The shoe and the journal do not know each other: the shoe changes first, then Sync brings
    // the rows in line with it. Reading the file after each Sync shows that the step is committed
    // at once, not when the journal closes.
    void StepsAreRowsAtOnce()
    {
        const QString path = FDir.filePath(QStringLiteral("steps.sqlite"));
        TJournal journal(path);
        QCOMPARE(journal.Open().Status, TJournalOpen::Created);
        const int64_t id = journal.StartShoe(TShoeSetup::FromDecks(1), QStringLiteral("standard"));
        QVERIFY(id > 0);
        TShoe shoe(TShoeSetup::FromDecks(1), *PresetRuleSet("standard"), Compiled());

        // A 2 burned with its two face-down cards, then a four-card coup.
        QVERIFY(shoe.Burn(2).Accepted());
        QVERIFY(journal.Sync(shoe));
        // Burned cards have the burned flag set and belong to no coup or slot. The two face-down
        // cards have a NULL rank, since nobody saw them, but still take a sequence number each.
        QCOMPARE(ReadRows(path, id).Cards, QStringList({"1 2 1 - -", "2 ? 1 - -", "3 ? 1 - -"}));
        // Lowering the face-down cards from two to one shortens the list, so Sync must delete row
        // 3 here and not merely append.
        QVERIFY(shoe.SetFaceDown(1));
        QVERIFY(journal.Sync(shoe));
        QCOMPARE(ReadRows(path, id).Cards, QStringList({"1 2 1 - -", "2 ? 1 - -"}));
        // Cards go to Player and Banker in turn: Player gets 4 and 5 for 9, Banker K and 2 for 2.
        // Player's 9 is a natural, so nobody draws and the fourth card closes the coup. Sequence
        // numbers run on from the burned cards, so the coup starts at 3.
        for (const char* card : {"4", "K", "5", "2"}) {
            QVERIFY(shoe.Deal(Rank(card)).Accepted());
            QVERIFY(journal.Sync(shoe));
        }
        TRows rows = ReadRows(path, id);
        QCOMPARE(rows.Cards, QStringList({"1 2 1 - -", "2 ? 1 - -", "3 4 0 1 P1", "4 K 0 1 B1",
                                          "5 5 0 1 P2", "6 2 0 1 B2"}));
        QCOMPARE(rows.Coups, QStringList({"1|4 5|K 2|9|2|player"}));

        // Undo deletes the last row and the coup it closed; redo writes both again.
        QVERIFY(shoe.Undo());
        QVERIFY(journal.Sync(shoe));
        rows = ReadRows(path, id);
        QCOMPARE(rows.Cards.size(), 5);
        QVERIFY(rows.Coups.isEmpty());
        QVERIFY(shoe.Redo());
        QVERIFY(journal.Sync(shoe));
        QCOMPARE(ReadRows(path, id).Coups, QStringList({"1|4 5|K 2|9|2|player"}));

        // Player stands on 6, Banker draws: the fifth card is Banker's.
        for (const char* card : {"3", "2", "3", "3", "4"}) {
            QVERIFY(shoe.Deal(Rank(card)).Accepted());
            QVERIFY(journal.Sync(shoe));
        }
        rows = ReadRows(path, id);
        // Six rows stood before this coup, so its fifth card is number 11. Player has 3 + 3 = 6
        // and stands, Banker has 2 + 3 = 5 and draws the 4, which makes 9. The slot is B3 though
        // Player has no third card.
        QCOMPARE(rows.Cards.last(), QStringLiteral("11 4 0 2 B3"));
        QCOMPARE(rows.Coups.last(), QStringLiteral("2|3 3|2 3 4|6|9|banker"));

        // Undo across the coup boundary, back into coup 1.
        for (int i = 0; i < 6; ++i)
            QVERIFY(shoe.Undo());
        // A single Sync catches up with six undone steps: five cards of coup 2 and the last card
        // of coup 1. Of 11 rows 5 are left, and both coup rows go, since neither coup is complete
        // any more.
        QVERIFY(journal.Sync(shoe));
        rows = ReadRows(path, id);
        QCOMPARE(rows.Cards.size(), 5);
        QVERIFY(rows.Coups.isEmpty());
    }

    // A card's commit only appends to the log; the copy into the file, with
    // its disk flushes, waits for a pause: Checkpoint, which the table calls
    // when nobody is typing, and SQLite itself only past a backstop.
    void CheckpointCopiesTheLogIntoTheFile()
    {
        const QString path = FDir.filePath(QStringLiteral("checkpoint.sqlite"));
        const QString copy = FDir.filePath(QStringLiteral("checkpoint-alone.sqlite"));
        TJournal journal(path);
        QCOMPARE(journal.Open().Status, TJournalOpen::Created);
        const int64_t id = journal.StartShoe(TShoeSetup::FromDecks(8), QStringLiteral("all"));
        QVERIFY(id > 0);
        TShoe shoe(TShoeSetup::FromDecks(8), *PresetRuleSet("all"), Compiled());
        // Well past SQLite's own threshold of 1000 pages, every coup with its EVs.
        const QString log = path + QStringLiteral("-wal");
        int dealt = 0;
        // Each page in the log carries a 24-byte header, so 1100 * 4096 = 4,505,600 bytes hold
        // about 1093 pages of 4096 bytes, still past 1000. The second condition ends the loop if
        // the shoe runs out first.
        while (QFileInfo(log).size() <= 1100 * 4096 && !shoe.Ended()) {
            // Ranks go round from 1 to kKing: dealt = 0 gives 1, kKing - 1 gives kKing, and kKing
            // gives 1 again. Using them evenly keeps any one rank from running out long before the
            // others.
            QVERIFY(shoe.Deal(dealt % kKing + 1).Accepted());
            QVERIFY(journal.Sync(shoe));
            ++dealt;
        }
        // The loop can also stop because the shoe has ended. This check tells the two apart, and
        // prints the number of cards dealt if the log stayed too small.
        QVERIFY2(QFileInfo(log).size() > 1100 * 4096, qPrintable(QString::number(dealt)));
        // The file alone must lack at least one card, or the log has already been copied and the
        // Checkpoint below would prove nothing.
        QVERIFY(CardsInFileAlone(path, id, copy) < dealt);
        QVERIFY(journal.Checkpoint());
        QCOMPARE(CardsInFileAlone(path, id, copy), dealt);
    }

    // The table's session checkpoints once its steps pause, not on a step.
    void SessionCheckpointsWhenTheTablePauses()
    {
        const QString path = FDir.filePath(QStringLiteral("pause.sqlite"));
        const QString copy = FDir.filePath(QStringLiteral("pause-alone.sqlite"));
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        // The session works through a pointer to the journal. Declared after the journal, it is
        // destroyed before it, so the pointer stays good for the session's whole life.
        TTableSession session(Compiled(), &journal);
        session.Resume();
        QVERIFY(session.NewShoe(TShoeSetup::FromDecks(8), QStringLiteral("standard")));
        // Copies the tables and the new shoe into the file before any card is dealt. A copy of the
        // file then has an empty card table and gives 0, not -1, so the counts below are about the
        // cards alone.
        QVERIFY(journal.Checkpoint());
        // Started before the first card, so the time covers all five steps. On a slow machine the
        // check for 0 is left out, because the session may rightly have checkpointed by then.
        QElapsedTimer clock;
        clock.start();
        for (const char* card : {"4", "K", "5", "2", "9"})
            QVERIFY(session.Deal(Rank(card)));
        // In the time the steps took the idle delay cannot have passed twice over.
        if (clock.elapsed() < TTableSession::kCheckpointIdleMs / 2)
            QCOMPARE(CardsInFileAlone(path, session.ShoeId(), copy), 0);
        // QTRY runs the event loop between its tries, which a delayed action in this thread needs
        // in order to happen at all. Every try takes a new copy of the file, and the wait ends as
        // soon as all five cards are in it.
        QTRY_COMPARE_WITH_TIMEOUT(CardsInFileAlone(path, session.ShoeId(), copy), 5,
                                  4 * TTableSession::kCheckpointIdleMs);
    }

    // The first journal lives only in the inner block, because a file that is still held would be
    // refused to the second. The shoe is declared outside it, to be compared with the one dealt
    // again from the rows.
    void ReopenedShoeIsDealtAgain()
    {
        const QString path = FDir.filePath(QStringLiteral("reopen.sqlite"));
        TShoe shoe(TShoeSetup::FromDecks(2, 20), *PresetRuleSet("ez"), Compiled());
        int64_t id = 0;
        {
            TJournal journal(path);
            QVERIFY(journal.Open().Usable());
            id = journal.StartShoe(shoe.Setup(), QStringLiteral("ez"));
            QVERIFY(shoe.Burn(kKing).Accepted());
            // Coup 1 is 4 K 5 2. In coup 2 Player has A + 2 = 3 and draws K, Banker has 2 + A = 3
            // and draws 5. The last 9 opens a third coup, so the reopened shoe must also take up a
            // coup halfway. The burn has no Sync of its own and is written with the first card.
            for (const char* card : {"4", "K", "5", "2", "A", "2", "2", "A", "K", "5", "9"}) {
                QVERIFY(shoe.Deal(Rank(card)).Accepted());
                QVERIFY(journal.Sync(shoe));
            }
        }
        TJournal journal(path);
        QCOMPARE(journal.Open().Status, TJournalOpen::Opened);
        const std::optional<TJournalShoe> open = journal.OpenShoe();
        QVERIFY(open.has_value());
        QCOMPARE(open->Id, id);
        QCOMPARE(open->Setup.Decks, 2);
        QCOMPARE(open->Setup.CutCard, 20);
        QVERIFY(open->Setup.Counts == TRankCounts::Decks(2));
        const std::optional<TShoe> again = LoadShoe(journal, *open, Compiled());
        QVERIFY(again.has_value());
        // With both ends given for both ranges, std::equal also compares their lengths, so a
        // missing or extra step fails the check.
        QVERIFY(std::equal(again->Steps().begin(), again->Steps().end(), shoe.Steps().begin(),
                           shoe.Steps().end()));
        QVERIFY(again->Left() == shoe.Left());
        QCOMPARE(again->CardsOut(), shoe.CardsOut());
        QCOMPARE(again->Rules().Name, shoe.Rules().Name);

        // Export from the journal is export from the shoe.
        QCOMPARE(ExportCsv(*again), ExportCsv(shoe));

        // A new shoe ends the one followed, which stays readable.
        QVERIFY(journal.Follow(open->Id));
        const int64_t next = journal.StartShoe(TShoeSetup{}, QStringLiteral("standard"));
        QVERIFY(next > id);
        QCOMPARE(journal.OpenShoe()->Id, next);
        // The newest shoe comes first, so the shoe that was just ended is at index 1.
        const std::vector<TJournalShoe> shoes = journal.Shoes();
        QCOMPARE(shoes.size(), size_t{2});
        QCOMPARE(shoes[1].Id, id);
        QVERIFY(!shoes[1].Ended.isEmpty());
        QCOMPARE(shoes[1].Coups, 2);
        // The burned king, its ten face-down cards and the 11 dealt ones make 22. The 9 of the
        // unfinished coup counts as a card, but not as a coup in the line above.
        QCOMPARE(shoes[1].Cards, 1 + 10 + 11);
    }

    void RulesFromAFileAreKept()
    {
        // A bet may be given by its id alone or as an object with pays of its own. The list holds
        // one of each, and both must come through.
        const QString text = QStringLiteral(
            R"({"name": "House", "bets": ["banker", {"id": "tie", "pays": {"win": 9}}]})");
        const std::optional<TRuleSet> rules = RulesOfText(text);
        QVERIFY(rules.has_value());
        QCOMPARE(rules->Bets.size(), size_t{2});
        QString error;
        // Text that is neither a known preset nor a readable rule set gives no value and fills in
        // the error. The error pointer may be left out, as in the call above.
        QVERIFY(!RulesOfText(QStringLiteral("no_such_preset"), &error));
        QVERIFY(!error.isEmpty());
    }

    void DamagedFileIsMovedAside()
    {
        const QString path = FDir.filePath(QStringLiteral("damaged.sqlite"));
        // 20 bytes repeated 300 times make 6000, more than a database header, and they do not
        // begin with the mark SQLite expects, so the file cannot be taken for a short or empty
        // database.
        const QByteArray garbage = QByteArray("this is no database\n").repeated(300);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        }
        TJournal journal(path);
        const TJournalOpenResult result = journal.Open();
        QCOMPARE(result.Status, TJournalOpen::MovedAside);
        QVERIFY(result.MovedTo.startsWith(path + QStringLiteral(".damaged-")));
        QFile aside(result.MovedTo);
        QVERIFY(aside.open(QIODevice::ReadOnly));
        // The moved file must hold the same bytes as before, so whatever can be saved from a
        // damaged journal is still there.
        QCOMPARE(aside.readAll(), garbage);
        // A fresh journal took its place and works.
        QVERIFY(journal.IsOpen());
        QVERIFY(journal.StartShoe(TShoeSetup{}, QStringLiteral("standard")) > 0);
    }

    void SecondDamageKeepsTheFirst()
    {
        const QString path = FDir.filePath(QStringLiteral("twice.sqlite"));
        QStringList moved;
        // Each round writes garbage over the same path, then opens it. The second round hits the
        // fresh journal that the first one left there, which was closed at the end of the loop
        // body.
        for (const QByteArray& garbage : {QByteArray(4096, 'x'), QByteArray(4096, 'y')}) {
            {
                QFile file(path);
                // Truncate drops the whole fresh journal, so that nothing but the 4096 garbage
                // bytes is left in the file.
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(garbage);
            }
            TJournal journal(path);
            const TJournalOpenResult result = journal.Open();
            QCOMPARE(result.Status, TJournalOpen::MovedAside);
            moved << result.MovedTo;
        }
        // Both moves can fall within a very short time, so the names must differ even then.
        // Otherwise the second damaged file would take the place of the first.
        QVERIFY(moved[0] != moved[1]);
        QFile first(moved[0]);
        QVERIFY(first.open(QIODevice::ReadOnly));
        QCOMPARE(first.readAll(), QByteArray(4096, 'x'));
    }

    void NewerFileIsLeftAlone()
    {
        const QString path = FDir.filePath(QStringLiteral("newer.sqlite"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(
                QStringLiteral("CREATE TABLE shoe(id INTEGER PRIMARY KEY, future TEXT)")));
            QVERIFY(
                query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kJournalVersion + 1)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        // Taken after the maker's connection is gone, so these are the file's final bytes, to be
        // compared with those after the refused Open.
        const QByteArray bytes = before.readAll();
        before.close();

        TJournal journal(path);
        const TJournalOpenResult result = journal.Open();
        QCOMPARE(result.Status, TJournalOpen::Newer);
        QCOMPARE(result.Version, kJournalVersion + 1);
        QVERIFY(!journal.IsOpen());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
        // Comparing the file alone would miss changes that wait in the log. The log must be absent
        // or empty as well.
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")) ||
                QFileInfo(path + QStringLiteral("-wal")).size() == 0);
    }

    void HeldFileIsRefused()
    {
        const QString path = FDir.filePath(QStringLiteral("held.sqlite"));
        // Held by pointer so that it can be closed in the middle of the test, while the others
        // stay in scope.
        auto first = std::make_unique<TJournal>(path);
        QVERIFY(first->Open().Usable());
        TJournal second(path);
        QCOMPARE(second.Open().Status, TJournalOpen::Locked);
        QVERIFY(!second.IsOpen());
        // Closing the first journal frees the file. The second object still exists when the third
        // opens, which shows that a refused journal holds nothing.
        first.reset();
        TJournal third(path);
        QCOMPARE(third.Open().Status, TJournalOpen::Opened);
    }

    void SchemaAsDocumented()
    {
        const QString path = FDir.filePath(QStringLiteral("schema.sqlite"));
        {
            TJournal journal(path);
            QVERIFY(journal.Open().Usable());
        }
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // user_version is stored in the file, and so is the WAL mode below, which is why a plain
        // connection that sets neither can read both.
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
        QCOMPARE(query.value(0).toInt(), kJournalVersion);
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("wal"));
        const std::vector<std::pair<QString, QStringList>> tables = {
            {"\"table\"", {"id", "name"}},
            {"shoe",
             {"id", "started", "decks", "counts", "rules", "cut_card", "ended", "suits",
              "table_id"}},
            {"card", {"shoe_id", "seq", "rank", "burned", "coup", "slot", "suit"}},
            {"coup",
             {"shoe_id", "number", "player_cards", "banker_cards", "player_total", "banker_total",
              "winner", "player_natural", "banker_natural", "player_pair", "banker_pair",
              "cards_left"}},
            {"ev", {"shoe_id", "coup", "bet", "ev"}},
        };
        for (const auto& [table, columns] : tables) {
            QStringList found;
            QVERIFY(query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
            while (query.next())
                found << query.value(1).toString();
            // table_info lists columns in the order of the table, with the name in field 1. The
            // lists are compared in order, so a moved column fails as a missing one does.
            QCOMPARE(found, columns);
        }
        // The query must let go of the connection first, then db is closed and reset, and only
        // then is the name removed. Here db lives in the function's own scope, so this is done by
        // hand where other tests use a block.
        query = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("schema"));
    }

    void TableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("plain") << "Speed A"
                               << "Speed A";
        QTest::newRow("trimmed") << "  Speed A \t"
                                 << "Speed A";
        QTest::newRow("Chinese") << "極速百家樂 3"
                                 << "極速百家樂 3";
        // 64 is the longest name taken, and the 65 below the first refused. This character takes
        // three bytes in UTF-8, so the row also shows that the limit counts characters and not
        // bytes.
        QTest::newRow("64 characters") << QString(64, u'桌') << QString(64, u'桌');
        QTest::newRow("65 characters") << QString(65, u'x') << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("a control character") << "A\x01B"
                                             << "";
        QTest::newRow("a line end inside") << "A\nB"
                                           << "";
    }

    void TableNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        // All data rows share this file. The first row creates it and later ones reopen it, so the
        // check is for Usable and not for one status, and tables named by earlier rows are still
        // there.
        TJournal journal(FDir.filePath(QStringLiteral("names.sqlite")));
        QVERIFY(journal.Open().Usable());
        const int64_t id = journal.TableNamed(name);
        if (stored.isEmpty()) {
            // A refused name gives id 0, which is no table's id, and the reason is read from
            // LastError.
            QCOMPARE(id, int64_t{0});
            QCOMPARE(journal.LastError().Fault, TJournalFault::NoTableName);
            return;
        }
        // The first table is there without being named, so a named one must get a later id.
        QVERIFY(id > kFirstTable);
        QCOMPARE(journal.TableNamed(stored), id); // the same table, not a second
        bool found = false;
        for (const TJournalTable& table : journal.Tables())
            found = found || (table.Id == id && table.Name == stored);
        QVERIFY(found);
    }

    // Two sessions through one journal, each at its own table: every card goes
    // to its own table's shoe, a new shoe at one ends none at the other, and
    // each takes up its own open shoe again.
    void TablesKeepTheirShoesApart()
    {
        const QString path = FDir.filePath(QStringLiteral("tables.sqlite"));
        int64_t firstShoe = 0;
        int64_t secondShoe = 0;
        int64_t secondTable = 0;
        {
            TJournal journal(path);
            QVERIFY(journal.Open().Usable());
            secondTable = journal.TableNamed(QStringLiteral("B"));
            QVERIFY(secondTable != 0);
            TTableSession first(Compiled(), &journal);
            // The session above names no table and works at the first one, which is table 1 in the
            // rows below. This one is given the id and name of its own.
            TTableSession second(Compiled(), &journal, {secondTable, QStringLiteral("B")});
            QVERIFY(first.NewShoe(TShoeSetup::FromDecks(8), QStringLiteral("standard")));
            QVERIFY(second.NewShoe(TShoeSetup::FromDecks(6), QStringLiteral("ez")));
            const char* const cards[] = {"4", "K", "5", "2", "9", "9"};
            for (size_t k = 0; k < std::size(cards); ++k) {
                QVERIFY(first.Deal(Rank(cards[k])));
                // Only even k reach the second table, so it gets 4, 5 and 9 while the first gets
                // all six cards. The undo below takes the 9 back and leaves "4 5".
                if (k % 2 == 0)
                    QVERIFY(second.Deal(Rank(cards[k])));
            }
            QVERIFY(second.Undo());
            firstShoe = first.ShoeId();
            secondShoe = second.ShoeId();
            // A new shoe at the second table leaves the first's open.
            QVERIFY(second.NewShoe(TShoeSetup::FromDecks(6), QStringLiteral("ez")));
            QVERIFY(second.Deal(Rank("7")));
            // Each row reads id, table, and 1 for a shoe still open. The second table's old shoe
            // has ended with a 0, while the first table's shoe keeps its 1 though a newer shoe was
            // started after it.
            QCOMPARE(Select(path, QStringLiteral("SELECT id, table_id, ended IS NULL FROM shoe "
                                                 "ORDER BY id")),
                     QStringList({QStringLiteral("%1|1|1").arg(firstShoe),
                                  QStringLiteral("%1|%2|0").arg(secondShoe).arg(secondTable),
                                  QStringLiteral("%1|%2|1").arg(secondShoe + 1).arg(secondTable)}));
        }
        // The inner query puts the cards in dealing order before they are joined. A card written
        // to the wrong shoe would show up in one list and be missing from the other.
        QCOMPARE(Select(path, QStringLiteral("SELECT shoe_id, group_concat(rank, ' ') FROM "
                                             "(SELECT * FROM card ORDER BY seq) GROUP BY shoe_id "
                                             "ORDER BY shoe_id")),
                 QStringList({QStringLiteral("%1|4 K 5 2 9 9").arg(firstShoe),
                              QStringLiteral("%1|4 5").arg(secondShoe),
                              QStringLiteral("%1|7").arg(secondShoe + 1)}));
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        // Made and resumed in the opposite order to the first time, so each session must find its
        // shoe by its table and not by who comes first or which shoe is newest.
        TTableSession second(Compiled(), &journal, {secondTable, QStringLiteral("B")});
        TTableSession first(Compiled(), &journal);
        QVERIFY(second.Resume());
        QVERIFY(first.Resume());
        QCOMPARE(first.Shoe().CardsOut(), 6);
        QCOMPARE(second.Shoe().CardsOut(), 1);
        QCOMPARE(second.ShoeId(), secondShoe + 1);
        // Steps after the other table wrote still go to their own shoe.
        QVERIFY(first.Deal(Rank("A")));
        QVERIFY(second.Deal(Rank("A")));
        QVERIFY(first.Undo());
        // The first shoe had 6 cards, and one dealt and one undone leave 6. The second had 1 and
        // now has 2. The undo must take the first table's own last card, though the other table
        // wrote after it.
        QCOMPARE(
            Select(path,
                   QStringLiteral("SELECT count(*) FROM card WHERE shoe_id = %1").arg(firstShoe)),
            QStringList{"6"});
        QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM card WHERE shoe_id = %1")
                                  .arg(secondShoe + 1)),
                 QStringList{"2"});
    }

    void CoupFactsAndEvsGoWithTheCoup()
    {
        const QString path = FDir.filePath(QStringLiteral("facts.sqlite"));
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        QVERIFY(journal.StartShoe(TShoeSetup::FromDecks(1), QStringLiteral("ez")) > 0);
        TShoe shoe(TShoeSetup::FromDecks(1), *PresetRuleSet("ez"), Compiled());
        for (const char* card : {"4", "K", "4"}) {
            QVERIFY(shoe.Deal(Rank(card)).Accepted());
            QVERIFY(journal.Sync(shoe));
        }
        // Three cards do not make a coup, so no EV is stored yet, though three Syncs have run.
        QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM ev")), QStringList{"0"});
        QVERIFY(shoe.Deal(Rank("K")).Accepted()); // Player 8 on a pair of 4s, Banker 0
        QVERIFY(journal.Sync(shoe));
        // Player's 4 + 4 = 8 is a natural, Banker's K + K = 0 is not, and both sides hold a pair.
        // cards_left is 52 and not 48: it counts the cards before the coup, as the EVs do.
        QCOMPARE(Select(path, QStringLiteral("SELECT player_natural, banker_natural, player_pair, "
                                             "banker_pair, cards_left FROM coup")),
                 QStringList{"1|0|1|1|52"});
        // The shoe keeps its EVs as long double, while the file holds them as double. Both sides
        // are written with 12 significant digits so that the lost precision does not count as a
        // difference.
        QStringList evs;
        for (size_t i = 0; i < shoe.Rules().Bets.size(); ++i)
            evs << QStringLiteral("%1|%2")
                       .arg(QString::fromLatin1(shoe.Rules().Bets[i].Def->Id))
                       .arg(static_cast<double>(shoe.Coups()[0].EvBefore[i]), 0, 'g', 12);
        QStringList stored;
        // Ordering by rowid gives the rows as they were inserted, so this also checks that the
        // bets are stored in the rule set's order.
        for (const QString& row :
             Select(path, QStringLiteral("SELECT bet, ev FROM ev WHERE coup = 1 ORDER BY rowid")))
            stored << QStringLiteral("%1|%2")
                          .arg(row.section(u'|', 0, 0))
                          .arg(row.section(u'|', 1, 1).toDouble(), 0, 'g', 12);
        QCOMPARE(stored, evs);
        QCOMPARE(stored.size(), 5);

        // An undo of the coup's last card takes its EVs with its row.
        QVERIFY(shoe.Undo());
        QVERIFY(journal.Sync(shoe));
        QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM ev")), QStringList{"0"});
        QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM coup")), QStringList{"0"});
        QVERIFY(shoe.Redo());
        QVERIFY(journal.Sync(shoe));
        QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM ev")), QStringList{"5"});
    }

    void AnalystQueriesAsDocumented()
    {
        QFile readme(QStringLiteral(KORVALO_README));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        for (const char* sql : {kPairsPerShoe, kNaturals, kDragon7, kPositive})
            QVERIFY2(text.contains(QStringLiteral("```sql\n%1\n```").arg(QLatin1String(sql))), sql);

        const QString path = FDir.filePath(QStringLiteral("analyst.sqlite"));
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        // Shoe 1: one deck, 43 behind the cut card, so its third coup is its
        // last: Player 9 on 4 5, a pair of 3s to Player, Player 9 on 4 5.
        const TShoeSetup first = TShoeSetup::FromDecks(1, 43);
        // kDragon7 asks for shoe 1 by number, so this has to be the first shoe in the file.
        QCOMPARE(journal.StartShoe(first, QStringLiteral("ez")), int64_t{1});
        TShoe one(first, *PresetRuleSet("ez"), Compiled());
        QVERIFY(one.Burn(2).Accepted());
        // The burn takes 3 of the 52 cards and leaves 49. Coup 1 uses 4 and leaves 45, coup 2 uses
        // 5 and leaves 40, which is past the cut card at 43, so coup 3 is the last one dealt.
        for (const char* card : {"4", "K", "5", "2", "3", "2", "3", "3", "4", "4", "K", "5", "2"})
            QVERIFY(one.Deal(Rank(card)).Accepted());
        QVERIFY(one.Ended());
        // One Sync writes the burned cards, all 13 dealt cards and three coups with their EVs. The
        // journal does not need a call after each card.
        QVERIFY(journal.Sync(one));
        // Shoe 2, eight cards: both sides 8 on a pair, then a tie on 7 with
        // four cards left, too few for any EV.
        TShoeSetup eight{0, {}, kNoCutCard};
        for (const char* card : {"4", "9", "7", "K"})
            eight.Counts[Rank(card)] = 2;
        QCOMPARE(journal.StartShoe(eight, QStringLiteral("ez")), int64_t{2});
        // Coup 1 gives each side 8, Player on two 4s and Banker on two 9s. Coup 2 gives each side
        // a 7 and a K, so both stand on 7 and all eight cards are used.
        TShoe two(eight, *PresetRuleSet("ez"), Compiled());
        for (const char* card : {"4", "9", "4", "9", "7", "K", "K", "7"})
            QVERIFY(two.Deal(Rank(card)).Accepted());
        QCOMPARE(two.CompleteCoups(), 2);
        QVERIFY(journal.Sync(two));

        // Shoe 1 has one pair, Player's 3s in coup 2, over three coups. Shoe 2 has a pair on each
        // side in the first of its two. Naturals are Player's 9, 9 and 8 against Banker's single
        // 8.
        QCOMPARE(Select(path, QLatin1String(kPairsPerShoe)), QStringList({"1|1|0|3", "2|1|1|2"}));
        QCOMPARE(Select(path, QLatin1String(kNaturals)), QStringList{"3|1"});

        QStringList dragon7;
        std::map<QString, std::pair<int, int>> positive; // bet: positive, known
        for (const TShoe* shoe : {&one, &two})
            for (const TShoeCoup& coup : shoe->Coups())
                for (size_t i = 0; i < shoe->Rules().Bets.size(); ++i) {
                    const QString bet = QString::fromLatin1(shoe->Rules().Bets[i].Def->Id);
                    const long double ev = coup.EvBefore[i];
                    if (shoe == &one && bet == QStringLiteral("dragon7"))
                        dragon7 << QStringLiteral("%1|%2")
                                       .arg(coup.Number)
                                       .arg(static_cast<double>(ev), 0, 'g', 12);
                    // NaN in the shoe stands for an EV that could not be worked out and is stored
                    // as NULL. It is left out of both counts here, just as sum() and count() leave
                    // out NULL.
                    if (!std::isnan(ev)) {
                        positive[bet].first += ev > 0 ? 1 : 0;
                        ++positive[bet].second;
                    }
                }
        QStringList stored;
        for (const QString& row : Select(path, QLatin1String(kDragon7)))
            stored << QStringLiteral("%1|%2")
                          .arg(row.section(u'|', 0, 0))
                          .arg(row.section(u'|', 1, 1).toDouble(), 0, 'g', 12);
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored, dragon7);

        QStringList counts;
        // std::map goes through the bets in the order of their names, which matches the query's
        // ORDER BY bet, so the two lists can be compared as they are.
        for (const auto& [bet, count] : positive)
            counts << QStringLiteral("%1|%2|%3").arg(bet).arg(count.first).arg(count.second);
        QCOMPARE(counts.size(), 5);
        // Of five coups, four had enough cards to tell; the fifth is NULL.
        for (const QString& row : counts)
            QVERIFY2(row.endsWith(QStringLiteral("|4")), qPrintable(row));
        QCOMPARE(Select(path, QLatin1String(kPositive)), counts);
        // One coup without EVs still has a row for each of the five bets. An unknown EV is stored
        // as NULL and not left out.
        QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM ev WHERE ev IS NULL")),
                 QStringList{"5"});
    }

private:
    // The directory and every journal in it are deleted when the test object is destroyed.
    // Moved-aside files and copies are made inside it too, so they go with it.
    QTemporaryDir FDir;
};

// Makes a QCoreApplication with no window system, which still gives the event loop that the
// checkpoint test waits on. The moc file below is included because the class with Q_OBJECT is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TJournalTest)
#include "JournalTest.moc"
