// A version-1 journal, as korvalo-table wrote it before the coups carried
// their facts and EVs, upgraded in place: a byte-for-byte copy kept first,
// every old row kept, the facts and EV rows those of the shoe dealt again, a
// shoe that does not deal again left as it was, a failed upgrade rolled back,
// and a read-only open reading it unchanged. A version-2 journal, written by
// the table before it tracked suits, upgraded to the suit columns, and read
// as it stands when opened read-only.
#include "Journal.h"
#include "JournalFiles.h"
#include "SharedTables.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two shoes: 1 ended (ez, three coups), 2 open (standard, a burn, coup 1 and
// two cards of coup 2).
QString Fixture()
{
    return QStringLiteral(KORVALO_FIXTURES "/journal-v1.sqlite");
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int32_t Version(const QString& path)
{
    const QStringList rows = Select(path, QStringLiteral("PRAGMA user_version"));
    return rows.isEmpty() ? -1 : rows[0].toInt();
}

// The rows version 1 had, as version 1 had them.
QStringList OldRows(const QString& path)
{
    return Select(path, QStringLiteral("SELECT 'shoe', id, started, decks, counts, rules, "
                                       "cut_card, ended FROM shoe ORDER BY id")) +
           Select(path, QStringLiteral("SELECT 'card', shoe_id, seq, rank, burned, coup, slot "
                                       "FROM card ORDER BY shoe_id, seq")) +
           Select(path, QStringLiteral("SELECT 'coup', shoe_id, number, player_cards, "
                                       "banker_cards, player_total, banker_total, winner FROM "
                                       "coup ORDER BY shoe_id, number"));
}

QStringList Copies(const QString& path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath())
        .entryList({info.fileName() + QStringLiteral(".v1-*")}, QDir::Files);
}

// The facts and EV rows a shoe of the journal gives when dealt again, as the
// file's queries print them.
QStringList ReplayedFacts(TJournal& journal, int64_t shoeId, QStringList* evs)
{
    QStringList facts;
    const std::optional<TJournalShoe> row = journal.Shoe(shoeId);
    if (!row)
        return facts;
    const std::optional<TShoe> shoe = LoadShoe(journal, *row, Compiled());
    if (!shoe)
        return facts;
    for (const TShoeCoup& coup : shoe->Coups()) {
        if (!coup.Complete)
            continue;
        facts << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(coup.Number)
                     .arg(coup.Outcome.PlayerNatural() ? 1 : 0)
                     .arg(coup.Outcome.BankerNatural() ? 1 : 0)
                     .arg(coup.PlayerPair ? 1 : 0)
                     .arg(coup.BankerPair ? 1 : 0)
                     .arg(coup.CardsLeftBefore);
        for (size_t i = 0; i < shoe->Rules().Bets.size(); ++i) {
            const long double ev = coup.EvBefore[i];
            *evs << QStringLiteral("%1|%2|%3")
                        .arg(coup.Number)
                        .arg(QString::fromLatin1(shoe->Rules().Bets[i].Def->Id))
                        .arg(std::isnan(ev) ? QStringLiteral("NULL")
                                            : QString::number(static_cast<double>(ev), 'g', 17));
        }
    }
    return facts;
}

QStringList StoredFacts(const QString& path, int64_t shoeId)
{
    return Select(path, QStringLiteral("SELECT number, player_natural, banker_natural, "
                                       "player_pair, banker_pair, cards_left FROM coup WHERE "
                                       "shoe_id = %1 ORDER BY number")
                            .arg(shoeId));
}

QStringList StoredEvs(const QString& path, int64_t shoeId)
{
    QStringList rows;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("evs"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            // In the rule set's order of bets, which is the order they were written in.
            query.exec(QStringLiteral("SELECT coup, bet, ev FROM ev WHERE shoe_id = %1 ORDER BY "
                                      "coup, rowid")
                           .arg(shoeId));
            while (query.next())
                rows << QStringLiteral("%1|%2|%3")
                            .arg(query.value(0).toString(), query.value(1).toString(),
                                 query.value(2).isNull()
                                     ? QStringLiteral("NULL")
                                     : QString::number(query.value(2).toDouble(), 'g', 17));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("evs"));
    return rows;
}

} // namespace

class TJournalUpgradeTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(FDir.isValid()); }

    void UpgradeKeepsACopyAndFillsFromTheReplay()
    {
        const QString path = Copy(QStringLiteral("upgrade.sqlite"));
        const QStringList before = OldRows(path);
        QCOMPARE(before.size(), 2 + 26 + 4);
        {
            TJournal journal(path);
            const TJournalOpenResult result = journal.Open();
            QCOMPARE(result.Status, TJournalOpen::Opened);
            QVERIFY(result.KeptCopy.startsWith(path + QStringLiteral(".v1-")));
            QCOMPARE(Copies(path), QStringList{QFileInfo(result.KeptCopy).fileName()});
            QCOMPARE(Bytes(result.KeptCopy), Bytes(Fixture()));

            QCOMPARE(Version(path), kJournalVersion);
            QCOMPARE(OldRows(path), before);
            // The known cards left: the burned 2 is out, its face-down cards
            // are not known. As dealt: coup 1 Player 9 on 4 5, coup 2 a pair of 3s to Player,
            // coup 3 Player 9 again; shoe 2's coup 1 a pair of 2s to Banker.
            QCOMPARE(StoredFacts(path, 1),
                     QStringList({"1|1|0|0|0|51", "2|0|0|1|0|47", "3|1|0|0|0|42"}));
            QCOMPARE(StoredFacts(path, 2), QStringList({"1|0|0|0|1|51"}));
            for (const int64_t shoe : {1, 2}) {
                QStringList evs;
                QCOMPARE(StoredFacts(path, shoe), ReplayedFacts(journal, shoe, &evs));
                QCOMPARE(StoredEvs(path, shoe), evs);
            }
            // Five bets of ez for three coups, five of standard for one.
            QCOMPARE(Select(path, QStringLiteral("SELECT shoe_id, count(*), count(ev) FROM ev "
                                                 "GROUP BY shoe_id ORDER BY shoe_id")),
                     QStringList({"1|15|15", "2|5|5"}));

            // The open shoe goes on, and its next coup is written with its facts.
            const std::optional<TJournalShoe> open = journal.OpenShoe();
            QVERIFY(open.has_value());
            QCOMPARE(open->Id, int64_t{2});
            std::optional<TShoe> shoe = LoadShoe(journal, *open, Compiled());
            QVERIFY(shoe.has_value());
            QVERIFY(journal.Follow(2));
            QVERIFY(shoe->Deal(RankOfName("4")).Accepted()); // Player 4, Banker 9
            QVERIFY(shoe->Deal(RankOfName("4")).Accepted());
            QVERIFY(journal.Sync(*shoe));
            QStringList evs;
            QCOMPARE(StoredFacts(path, 2), ReplayedFacts(journal, 2, &evs));
            QCOMPARE(StoredFacts(path, 2).size(), 2);
            QCOMPARE(StoredEvs(path, 2), evs);
        }
        // Opening again changes nothing and keeps no second copy.
        const QStringList upgraded = Select(path, QStringLiteral("SELECT * FROM coup")) +
                                     Select(path, QStringLiteral("SELECT * FROM ev"));
        {
            TJournal journal(path);
            const TJournalOpenResult result = journal.Open();
            QCOMPARE(result.Status, TJournalOpen::Opened);
            QVERIFY(result.KeptCopy.isEmpty());
        }
        QCOMPARE(Copies(path).size(), 1);
        QCOMPARE(Version(path), kJournalVersion);
        QCOMPARE(Select(path, QStringLiteral("SELECT * FROM coup")) +
                     Select(path, QStringLiteral("SELECT * FROM ev")),
                 upgraded);
    }

    // The statistics of an upgraded journal are the sum of its shoes dealt
    // again; a shoe that does not deal again still counts its wins from its
    // coup rows, but no natural or pair, its facts being NULL.
    void FiguresOfAnUpgradedJournal()
    {
        const QString path = Copy(QStringLiteral("figures.sqlite"));
        TJournal journal(path);
        QCOMPARE(journal.Open().Status, TJournalOpen::Opened);
        TShoeStats sum;
        std::vector<TShoeStats> shoes;
        for (const TJournalShoe& row : journal.Shoes()) {
            const std::optional<TShoe> shoe = LoadShoe(journal, row, Compiled());
            QVERIFY(shoe.has_value());
            shoes.push_back(ShoeStats(*shoe));
            sum.Add(shoes.back());
        }
        // Newest first: shoes[0] is shoe 2, shoes[1] shoe 1.
        QCOMPARE(shoes.size(), size_t{2});
        // Shoe 1 as dealt: Player 9 natural, Banker 9 on three cards with a
        // pair of 3s to Player, Player 9 natural; shoe 2 a pair of 2s to Banker.
        QCOMPARE(sum.Coups, 4);
        QCOMPARE(shoes[1].PlayerWins, 2);
        QCOMPARE(shoes[1].BankerWins, 1);
        QCOMPARE(shoes[1].PlayerNaturals, 2);
        QCOMPARE(shoes[1].PlayerPairs, 1);
        QCOMPARE(shoes[1].LongestPlayer, 1);
        QCOMPARE(shoes[0].BankerPairs, 1);
        const std::optional<TShoeStats> figures = journal.Stats();
        QVERIFY(figures.has_value());
        QCOMPARE(*figures, sum);

        // Shoe 1 made unreadable and upgraded so: its three coups count, its facts do not.
        const QString damaged = Copy(QStringLiteral("figures-damaged.sqlite"));
        QVERIFY(RawSql(damaged, {QStringLiteral("UPDATE card SET rank = 'Z' WHERE shoe_id = 1 "
                                                "AND seq = 5")}));
        TJournal upgraded(damaged);
        QCOMPARE(upgraded.Open().Status, TJournalOpen::Opened);
        const std::optional<TShoeStats> partly = upgraded.Stats();
        QVERIFY(partly.has_value());
        TShoeStats expected = shoes[0];
        expected.Coups += 3;
        expected.PlayerWins += 2;
        expected.BankerWins += 1;
        expected.LongestPlayer = std::max(expected.LongestPlayer, 1);
        expected.LongestBanker = std::max(expected.LongestBanker, 1);
        QCOMPARE(*partly, expected);
    }

    void ShoeThatDoesNotDealAgainStaysAsItWas()
    {
        const QString path = Copy(QStringLiteral("damaged.sqlite"));
        // Card 5 of shoe 1 reads as no card: the shoe cannot be dealt again.
        QVERIFY(RawSql(path, {QStringLiteral("UPDATE card SET rank = 'Z' WHERE shoe_id = 1 AND "
                                             "seq = 5")}));
        const QStringList before = OldRows(path);
        TJournal journal(path);
        QCOMPARE(journal.Open().Status, TJournalOpen::Opened);
        QCOMPARE(Version(path), kJournalVersion);
        QCOMPARE(OldRows(path), before);
        QCOMPARE(StoredFacts(path, 1),
                 QStringList({"1|NULL|NULL|NULL|NULL|NULL", "2|NULL|NULL|NULL|NULL|NULL",
                              "3|NULL|NULL|NULL|NULL|NULL"}));
        QVERIFY(StoredEvs(path, 1).isEmpty());
        QCOMPARE(StoredFacts(path, 2), QStringList({"1|0|0|0|1|51"}));
        QCOMPARE(StoredEvs(path, 2).size(), 5);
    }

    void FailedUpgradeLeavesTheFileAsItWas()
    {
        const QString path = Copy(QStringLiteral("failed.sqlite"));
        // A table in the way of the one the upgrade makes: the upgrade fails
        // after the columns are added, and must take them back.
        QVERIFY(RawSql(path, {QStringLiteral("CREATE TABLE ev(anything)")}));
        const QStringList before = OldRows(path);
        const QStringList schema =
            Select(path, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
        TJournal journal(path);
        const TJournalOpenResult result = journal.Open();
        QCOMPARE(result.Status, TJournalOpen::Failed);
        QVERIFY(!journal.IsOpen());
        QCOMPARE(result.Error.Fault, TJournalFault::NoUpgrade);
        const QString said = JournalErrorText(result.Error);
        QVERIFY2(said.contains(QStringLiteral("cannot upgrade")) &&
                     result.Error.Detail.contains(QStringLiteral("ev")),
                 qPrintable(said));
        QCOMPARE(Version(path), 1);
        QCOMPARE(OldRows(path), before);
        QCOMPARE(Select(path, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name")),
                 schema);
        QVERIFY(!result.KeptCopy.isEmpty());
        QCOMPARE(OldRows(result.KeptCopy), before);
    }

    void LogIsInTheCopy()
    {
        const QString path = Copy(QStringLiteral("logged.sqlite"));
        // Another connection's commit left in the log: the copy must hold it.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        {
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
            query.finish();
            QVERIFY(query.exec(QStringLiteral("UPDATE shoe SET started = 'logged' WHERE id = 1")));
            QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
            TJournal journal(path);
            const TJournalOpenResult result = journal.Open();
            QCOMPARE(result.Status, TJournalOpen::Opened);
            QVERIFY(!QFile::exists(result.KeptCopy + QStringLiteral("-wal")));
            QCOMPARE(
                Select(result.KeptCopy, QStringLiteral("SELECT started FROM shoe WHERE id = 1")),
                QStringList{"logged"});
            QCOMPARE(Version(result.KeptCopy), 1);
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    }

    void ReadOnlyOpenDoesNotUpgrade()
    {
        const QString path = Copy(QStringLiteral("readonly.sqlite"));
        {
            TJournal journal(path);
            QCOMPARE(journal.Open(TJournalAccess::ReadOnly).Status, TJournalOpen::Opened);
            const std::optional<TJournalShoe> open = journal.OpenShoe();
            QVERIFY(open.has_value());
            QCOMPARE(open->Id, int64_t{2});
            QCOMPARE(open->Coups, 1);
            const std::optional<TShoe> shoe = LoadShoe(journal, *open, Compiled());
            QVERIFY(shoe.has_value());
            QCOMPARE(shoe->CardsOut(), 10);
            QCOMPARE(journal.Shoes().size(), size_t{2});
        }
        QCOMPARE(Version(path), 1);
        QVERIFY(Copies(path).isEmpty());
        QCOMPARE(Bytes(path), Bytes(Fixture()));
    }

    // A version-2 journal as the table wrote it before suits were tracked:
    // one open standard shoe, coups 1 and 2 complete and three cards of coup 3.
    void UpgradeFromVersion2AddsTheSuitsAndKeepsEveryRow()
    {
        const QString path = Copy(QStringLiteral("v2.sqlite"), Fixture2(), 2);
        QVERIFY(!path.isEmpty());
        const auto rows = [&] {
            return Select(path, QStringLiteral("SELECT id, started, decks, counts, rules, "
                                               "cut_card, ended FROM shoe")) +
                   Select(path, QStringLiteral("SELECT shoe_id, seq, rank, burned, coup, slot "
                                               "FROM card ORDER BY seq")) +
                   Select(path, QStringLiteral("SELECT * FROM coup")) +
                   Select(path, QStringLiteral("SELECT * FROM ev ORDER BY coup, bet"));
        };
        const QStringList before = rows();
        QCOMPARE(before.size(), 1 + 13 + 2 + 10);
        TShoeSetup suited = TShoeSetup::FromDecks(8, kDefaultCutCard, true);
        {
            TJournal journal(path);
            const TJournalOpenResult result = journal.Open();
            QCOMPARE(result.Status, TJournalOpen::Opened);
            // Columns added with defaults change no row: no copy is kept.
            QVERIFY(result.KeptCopy.isEmpty());
            QCOMPARE(Version(path), kJournalVersion);
            QCOMPARE(rows(), before);
            QCOMPARE(Select(path, QStringLiteral("SELECT suits FROM shoe")), QStringList{"0"});
            QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM card WHERE suit IS NULL")),
                     QStringList{"13"});
            const std::optional<TJournalShoe> open = journal.OpenShoe();
            QVERIFY(open.has_value());
            const std::optional<TShoe> shoe = LoadShoe(journal, *open, Compiled());
            QVERIFY(shoe.has_value());
            QVERIFY(!shoe->TracksSuits());
            QCOMPARE(shoe->CardsOut(), 13);
            QCOMPARE(shoe->CompleteCoups(), 2);

            // A shoe that tracks suits, written into the upgraded file.
            QVERIFY(journal.StartShoe(suited, QStringLiteral("live_pairs")) != 0);
            TShoe dealt(suited, *PresetRuleSet("live_pairs"), Compiled());
            QVERIFY(dealt.Deal(kKing, 0).Accepted());
            QVERIFY(dealt.Deal(kKing, 0).Accepted());
            QVERIFY(dealt.Deal(kKing, 0).Accepted());
            QVERIFY(dealt.Burn(7, 2).Accepted() == false); // no burn inside a coup
            QVERIFY(dealt.Deal(3, 3).Accepted());
            QVERIFY(journal.Sync(dealt));
        }
        QCOMPARE(Select(path, QStringLiteral("SELECT rank || suit FROM card WHERE shoe_id = 2 "
                                             "ORDER BY seq")),
                 QStringList({"KS", "KS", "KS", "3C"}));
        TJournal again(path);
        QCOMPARE(again.Open().Status, TJournalOpen::Opened);
        const std::optional<TJournalShoe> open = again.OpenShoe();
        QVERIFY(open.has_value() && open->Setup.Suits);
        const std::optional<TShoe> shoe = LoadShoe(again, *open, Compiled());
        QVERIFY(shoe.has_value());
        QVERIFY(shoe->TracksSuits());
        QCOMPARE(shoe->LeftCards()(kKing, 0), 5);
        QCOMPARE(shoe->Coups()[0].DealtSuits[3], 3);
        QCOMPARE(shoe->Steps().size(), size_t{4});
    }

    void ReadOnlyOpenOfVersion2ReadsItAsItStands()
    {
        const QString path = Copy(QStringLiteral("v2-readonly.sqlite"), Fixture2(), 2);
        QVERIFY(!path.isEmpty());
        {
            TJournal journal(path);
            QCOMPARE(journal.Open(TJournalAccess::ReadOnly).Status, TJournalOpen::Opened);
            const std::optional<TJournalShoe> open = journal.OpenShoe();
            QVERIFY(open.has_value());
            QVERIFY(!open->Setup.Suits);
            const std::optional<TShoe> shoe = LoadShoe(journal, *open, Compiled());
            QVERIFY(shoe.has_value());
            QCOMPARE(shoe->CardsOut(), 13);
            QCOMPARE(journal.Cards(open->Id).size(), size_t{13});
        }
        QCOMPARE(Version(path), 2);
        QCOMPARE(Bytes(path), Bytes(Fixture2()));
    }

    // A version-3 journal as the table wrote it before it had tables: shoe 1
    // ended (a burn, four face down, two coups), shoe 2 open and tracking
    // suits, one coup complete and two cards of the next.
    void UpgradeFromVersion3PutsEveryShoeAtTheFirstTable()
    {
        const QString path = Copy(QStringLiteral("v3.sqlite"), Fixture3(), 3);
        QVERIFY(!path.isEmpty());
        const auto rows = [&] {
            return Select(path, QStringLiteral("SELECT id, started, decks, counts, rules, "
                                               "cut_card, ended, suits FROM shoe ORDER BY id")) +
                   Select(path, QStringLiteral("SELECT * FROM card ORDER BY shoe_id, seq")) +
                   Select(path, QStringLiteral("SELECT * FROM coup ORDER BY shoe_id, number")) +
                   Select(path, QStringLiteral("SELECT * FROM ev ORDER BY shoe_id, coup, bet"));
        };
        const QStringList before = rows();
        QCOMPARE(before.size(), 2 + 22 + 3 + 17);
        {
            TJournal journal(path);
            const TJournalOpenResult result = journal.Open();
            QCOMPARE(result.Status, TJournalOpen::Opened);
            QVERIFY(result.KeptCopy.isEmpty());
            QCOMPARE(Version(path), kJournalVersion);
            QCOMPARE(rows(), before);
            QCOMPARE(Select(path, QStringLiteral("SELECT DISTINCT table_id FROM shoe")),
                     QStringList{"1"});
            QCOMPARE(journal.Tables(),
                     (std::vector<TJournalTable>{{kFirstTable, QStringLiteral("1")}}));

            // The open shoe is the first table's, and deals again whole.
            const std::optional<TJournalShoe> open = journal.OpenShoe();
            QVERIFY(open.has_value());
            QCOMPARE(open->Id, int64_t{2});
            QCOMPARE(open->Table, kFirstTable);
            std::optional<TShoe> shoe = LoadShoe(journal, *open, Compiled());
            QVERIFY(shoe.has_value());
            QVERIFY(shoe->TracksSuits());
            QCOMPARE(shoe->CardsOut(), 8);
            QCOMPARE(shoe->CompleteCoups(), 1);

            // A second table beside it: its own shoe, the first's left open.
            const int64_t second = journal.TableNamed(QStringLiteral("百家樂 B"));
            QCOMPARE(second, int64_t{2});
            journal.UseTable(second);
            QVERIFY(!journal.OpenShoe().has_value());
            QVERIFY(journal.StartShoe(TShoeSetup::FromDecks(6), QStringLiteral("standard")) != 0);
            TShoe dealt(TShoeSetup::FromDecks(6), *PresetRuleSet("standard"), Compiled());
            QVERIFY(dealt.Deal(kKing).Accepted());
            QVERIFY(journal.Sync(dealt));

            // The first table's shoe goes on where it stopped.
            journal.UseTable(kFirstTable);
            QVERIFY(journal.Follow(open->Id));
            QVERIFY(shoe->Deal(kKing, 1).Accepted());
            QVERIFY(journal.Sync(*shoe));
        }
        QCOMPARE(Select(path, QStringLiteral("SELECT id, table_id, ended IS NULL FROM shoe "
                                             "ORDER BY id")),
                 QStringList({"1|1|0", "2|1|1", "3|2|1"}));
        QCOMPARE(Select(path, QStringLiteral("SELECT count(*) FROM card WHERE shoe_id = 2")),
                 QStringList{"9"});
        TJournal again(path);
        QCOMPARE(again.Open().Status, TJournalOpen::Opened);
        QCOMPARE(again.Tables().size(), size_t{2});
        QCOMPARE(again.Tables()[1].Name, QStringLiteral("百家樂 B"));
        QCOMPARE(again.OpenShoe()->Id, int64_t{2});
        again.UseTable(again.TableNamed(QStringLiteral("  百家樂 B ")));
        QCOMPARE(again.OpenShoe()->Id, int64_t{3});
    }

    void ReadOnlyOpenOfVersion3HasOneTable()
    {
        const QString path = Copy(QStringLiteral("v3-readonly.sqlite"), Fixture3(), 3);
        QVERIFY(!path.isEmpty());
        {
            TJournal journal(path);
            QCOMPARE(journal.Open(TJournalAccess::ReadOnly).Status, TJournalOpen::Opened);
            QCOMPARE(journal.Tables(),
                     (std::vector<TJournalTable>{{kFirstTable, QStringLiteral("1")}}));
            const std::optional<TJournalShoe> open = journal.OpenShoe();
            QVERIFY(open.has_value());
            QCOMPARE(open->Id, int64_t{2});
            QCOMPARE(journal.Shoes().size(), size_t{2});
            // Nothing is made in a file that is only read.
            QCOMPARE(journal.TableNamed(QStringLiteral("new")), int64_t{0});
            QCOMPARE(journal.LastError().Fault, TJournalFault::ReadOnly);
        }
        QCOMPARE(Version(path), 3);
        QCOMPARE(Bytes(path), Bytes(Fixture3()));
    }

private:
    static QString Fixture3() { return QStringLiteral(KORVALO_FIXTURES "/journal-v3.sqlite"); }
    static QString Fixture2() { return QStringLiteral(KORVALO_FIXTURES "/journal-v2.sqlite"); }

    // A fixture copied into the test's own folder, writable.
    QString Copy(const QString& name, const QString& fixture = Fixture(), int32_t version = 1)
    {
        const QString path = FDir.filePath(name);
        // Only the copy is opened, never the fixture itself, which SQLite
        // would give a log beside it even to read it.
        if (!QFile::copy(fixture, path) ||
            !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner) ||
            Version(path) != version)
            return {};
        return path;
    }

    QTemporaryDir FDir;
};

QTEST_GUILESS_MAIN(TJournalUpgradeTest)
#include "JournalUpgradeTest.moc"
