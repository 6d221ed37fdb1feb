// The journal when it is not what the window wrote: damaged rows name their
// shoe and the reason and are left as they are; a loaded set-up is checked as
// a new one is; a link does not get round the lock; an undo deletes only its
// own rows; a lock no program holds is told apart from a held one and the
// journal opens read-only; a shoe's end is written with its last coup; and a
// step the journal cannot write is neither shown nor kept.
#include "Journal.h"
#include "JournalFiles.h"
#include "SharedTables.h"
#include "StuckLock.h"
#include "TableSession.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Every row of the file, as text: what "left as it is" is checked against.
QStringList Dump(const QString& path)
{
    QStringList rows;
    {
        // The handle lives in an inner block because Qt wants no QSqlDatabase or QSqlQuery of a
        // connection left when removeDatabase is called. The name "dump" keeps this connection
        // apart from the default one.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dump"));
        db.setDatabaseName(path);
        // Read-only, so that looking at the file cannot change it. A missing file is not created
        // either: open fails and the list comes back empty.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            for (const char* table : {"shoe", "card", "coup"}) {
                // SQLite promises no row order without ORDER BY, and two dumps are compared as
                // lists. The first two columns put cards in order of shoe and seq.
                query.exec(
                    QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)));
                while (query.next()) {
                    QStringList fields{QLatin1String(table)};
                    // NULL is written out as a word because toString would give the same empty
                    // text for NULL and for an empty string. Ended and its callers rely on that
                    // word.
                    for (int c = 0; c < query.record().count(); ++c)
                        fields << (query.value(c).isNull() ? QStringLiteral("NULL")
                                                           : query.value(c).toString());
                    rows << fields.join(u'|');
                }
            }
        }
    }
    // Frees the name, so that the next call can add a connection called "dump" again.
    QSqlDatabase::removeDatabase(QStringLiteral("dump"));
    return rows;
}

// Reads the shoe's end out of a dump: the text "NULL" while the shoe is open, what the journal
// wrote once it is over, and "no such shoe" when the id has no row.
QString Ended(const QString& path, int64_t shoeId)
{
    // Field 0 of a dumped row is the table's name, so section 7 is the seventh column of the shoe
    // table. The bar after the id in the prefix keeps shoe 1 from matching shoe 10.
    for (const QString& row : Dump(path))
        if (row.startsWith(QStringLiteral("shoe|%1|").arg(shoeId)))
            return row.section(u'|', 7, 7);
    return QStringLiteral("no such shoe");
}

// One deck, 43 cards behind the cut card: after the burn's three cards and
// coup 1 it comes out with coup 2's second card, so coup 3 is the last. The
// cards of the three coups, each complete as it ends here.
const char* const kCoup1[] = {"4", "K", "5", "2"};      // Player 9 to 2
// Cards go Player, Banker, Player, Banker. Player has 3 and 3 and stands on 6; Banker has 2 and 3,
// draws the 4 and ends on 9, so the fifth card is B3 and not P3.
const char* const kCoup2[] = {"3", "2", "3", "3", "4"}; // Banker 9 to 6
const char* const kCoup3[] = {"4", "K", "5", "2"};

// One deck is 52 cards, so 43 behind the cut card leave 9 in front of it: 3 for the burn, 4 for
// coup 1 and the first 2 of coup 2. Changing the burn or coup 1 moves the end of the shoe.
TShoeSetup ShortShoe()
{
    return TShoeSetup::FromDecks(1, 43);
}

// A journal at path with one shoe: a burned 2 (two face down), then coups 1
// and 2 and the first card of coup 3. Its id.
int64_t WriteShoe(const QString& path)
{
    // The journal is local, so its lock is given up when the function returns. Callers depend on
    // this, as they open the same file again at once.
    TJournal journal(path);
    if (!journal.Open().Usable())
        return 0;
    const int64_t id = journal.StartShoe(ShortShoe(), QStringLiteral("standard"));
    // The shoe is built from the same set-up and preset as the journal's row, since the cards
    // written below must fit that row when they are dealt again.
    TShoe shoe(ShortShoe(), *PresetRuleSet("standard"), Compiled());
    // The burn is one step of the shoe but three rows of the card table. Once anything fails, ok
    // stays false and the short circuit keeps later cards from being dealt or written.
    bool ok = shoe.Burn(2).Accepted() && journal.Sync(shoe);
    for (const char* card : kCoup1)
        ok = ok && shoe.Deal(RankOfName(card)).Accepted() && journal.Sync(shoe);
    for (const char* card : kCoup2)
        ok = ok && shoe.Deal(RankOfName(card)).Accepted() && journal.Sync(shoe);
    // This 4 is kCoup3[0], so a test that finishes the coup goes on from kCoup3[1].
    ok = ok && shoe.Deal(4).Accepted() && journal.Sync(shoe);
    // Zero stands for failure at any point; callers check for an id above it before they use the
    // file.
    return ok ? id : 0;
}

} // namespace

// Qt makes one object for the whole run, so the tests share one folder. Each test, and each data
// row that writes a journal, needs a file name of its own or it would meet rows written before it.
class TDamagedJournalTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(FDir.isValid()); }

    // Each data row is a set of SQL statements run on a sound journal, and the words the refusal
    // must then contain. The statements should break one rule at a time, or an earlier check may
    // answer in place of the one meant.
    void DamagedShoeIsNamedAndLeftOpen_data()
    {
        // Rows 1 to 3 are the burn; 4 to 7 coup 1, 8 to 12 coup 2, 13 coup 3.
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QString>("reason");
        const auto row = [](const char* name, QStringList damage, const char* reason) {
            QTest::newRow(name) << damage << QString::fromUtf8(reason);
        };
        row("rank that is none", {"UPDATE card SET rank = 'Z' WHERE seq = 5"}, "card 5 is no card");
        row("rank of a burn", {"UPDATE card SET rank = '11' WHERE seq = 1"}, "card 1 is no card");
        row("suit that is none", {"UPDATE card SET suit = 'X' WHERE seq = 5"}, "card 5 is no card");
        row("suit of a face-down card", {"UPDATE card SET suit = 'S' WHERE seq = 2"},
            "card 2 is no card");
        // S is a real suit, unlike the X above, so the row passes as a card. It is refused because
        // the shoe's set-up tracks no suits.
        row("suit in a shoe that tracks none", {"UPDATE card SET suit = 'S' WHERE seq = 5"},
            "does not track suits");
        row("gap in seq", {"DELETE FROM card WHERE seq = 6"}, "skip from seq 5 to 7");
        // The two updates add one in all: seq 1 becomes 101 and then 2. Going by way of 101 to 113
        // means no row is given a number that another row still holds halfway through.
        row("seq from 2", {"UPDATE card SET seq = seq + 100", "UPDATE card SET seq = seq - 99"},
            "begin at seq 2");
        // Card 4 is the first after the three burn rows, so the cards before it make it P1 of coup
        // 1.
        row("slot", {"UPDATE card SET slot = 'B3' WHERE seq = 4"},
            "card 4 is written to B3; the cards before it give P1");
        row("coup of a card", {"UPDATE card SET coup = 2 WHERE seq = 5"},
            "card 5 is written to coup 2; it is in coup 1");
        row("burn with a coup", {"UPDATE card SET coup = 1 WHERE seq = 2"}, "card 2 is no card");
        row("rules no preset", {"UPDATE shoe SET rules = 'no_such_rules'"},
            "the rules are neither a preset nor a rule file");
        row("rules no rule file", {"UPDATE shoe SET rules = '{\"name\": \"House\", \"bets\": '"},
            "the rules are neither a preset nor a rule file");
        row("counts too few", {"UPDATE shoe SET counts = '4 4 4 4 4 4 4 4 4 4 4 4'"},
            "the counts are not thirteen whole numbers");
        row("counts too many", {"UPDATE shoe SET counts = '4 4 4 4 4 4 4 4 4 4 4 4 4 4'"},
            "the counts are not thirteen whole numbers");
        // 9999999999 does not fit in 32 bits, so it is refused as a number. 2000000000 in the next
        // row does fit, and is stopped later by the limit on cards. Decks is 0 in both, so the
        // counts are not held against a number of decks.
        row("counts wider than a number",
            {"UPDATE shoe SET decks = 0, counts = '4 4 4 4 4 4 4 4 4 4 4 4 9999999999'"},
            "the counts are not thirteen whole numbers");
        row("counts past the engine",
            {"UPDATE shoe SET decks = 0, counts = '4 4 4 4 4 4 4 4 4 4 4 4 2000000000'"},
            "a shoe holds at most 416 cards");
        // Decks stays 1 here, so the counts must be exactly those of one deck. Five kings make 53
        // cards.
        row("counts not of the decks", {"UPDATE shoe SET counts = '4 4 4 4 4 4 4 4 4 4 4 4 5'"},
            "the counts are not those of 1 deck");
        row("decks past the most", {"UPDATE shoe SET decks = 9"}, "the decks must be from 0");
        // SQLite keeps text it cannot turn into a number even in a column meant for integers, so a
        // reader has to check the type as well as the range.
        row("decks as text", {"UPDATE shoe SET decks = 'eight'"},
            "the decks are not a whole number");
        row("cut card past the shoe", {"UPDATE shoe SET cut_card = 100000"},
            "the cut card must lie from 1 to 46 cards from the end");
        row("cut card negative", {"UPDATE shoe SET cut_card = -5"},
            "the cut card must lie from 1 to 46 cards from the end");
        // The counts still add up to 52, with eight queens and no king, so the set-up passes by
        // itself. The fault shows when the cards are dealt again and card 5, the K of coup 1, has
        // nothing to be taken from.
        row("a rank the counts lack",
            {"UPDATE shoe SET decks = 0, counts = '4 4 4 4 4 4 4 4 4 4 4 8 0'"},
            "card 5 (K) is not taken: no K left");
        // Cards and totals in the row are right and only the winner is not, which shows that the
        // stored result is compared with the one worked out from the cards.
        row("coup winner", {"UPDATE coup SET winner = 'tie' WHERE number = 1"},
            "coup 1 is written as 4 5 | K 2, 9 to 2, tie; its cards give 4 5 | K 2, 9 to 2, "
            "player");
        row("coup missing", {"DELETE FROM coup WHERE number = 2"},
            "coup 2 is complete in the cards but has no coup row");
        // Coup 3 has one card in the journal, so a result for it cannot come from the cards.
        row("coup extra",
            {"INSERT INTO coup(shoe_id, number, player_cards, banker_cards, player_total, "
             "banker_total, winner) VALUES(1, 3, '4', 'K', 4, 0, 'player')"},
            "coup row 3 has no complete coup in the cards");
    }

    void DamagedShoeIsNamedAndLeftOpen()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, reason);
        const QString path = FDir.filePath(
            QStringLiteral("damaged-%1.sqlite")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
        const int64_t id = WriteShoe(path);
        // The id must be 1 exactly: the refusal text and the row prefixes further down are written
        // for shoe 1.
        QCOMPARE(id, int64_t{1});
        QVERIFY(RawSql(path, damage));
        // Taken after the damage, so this is the state that must survive resuming, refused steps
        // and a new shoe.
        const QStringList before = Dump(path);

        TJournal journal(path);
        // Opening succeeds because it does not look at the cards. The damage comes to light when
        // Resume deals them again.
        QCOMPARE(journal.Open().Status, TJournalOpen::Opened);
        TTableSession session(Compiled(), &journal);
        QVERIFY(!session.Resume());
        QVERIFY2(session.Halted().startsWith(QStringLiteral("Shoe 1 cannot be dealt again")),
                 qPrintable(session.Halted()));
        QVERIFY2(session.Halted().contains(reason), qPrintable(session.Halted()));
        // Not even the rows before the damaged one are shown: a shoe is resumed whole or not at
        // all.
        QVERIFY(session.Shoe().Steps().empty());
        QCOMPARE(Dump(path), before);

        // Viewing and export go through the same checks.
        const std::optional<TJournalShoe> open = journal.OpenShoe();
        QVERIFY(open.has_value());
        QCOMPARE(open->Id, id);
        TReplayRefusal refusal;
        QVERIFY(!LoadShoe(journal, *open, Compiled(), &refusal));
        const QString why = QString::fromStdString(ReplayRefusalText(refusal));
        QVERIFY2(why.contains(reason), qPrintable(why));

        // Every step is refused with the reason, and nothing is written.
        QSignalSpy refused(&session, &TTableSession::Refused);
        QVERIFY(!session.Deal(5));
        QVERIFY(!session.Undo());
        QCOMPARE(refused.count(), 2);
        // The signal carries the same text as Halted, so what the user is told on a step agrees
        // with the standing message.
        QCOMPARE(refused[0][0].toString(), session.Halted());
        QCOMPARE(Dump(path), before);

        // A new shoe begins beside it, and the damaged one stays as it was.
        QVERIFY(session.NewShoe(TShoeSetup{}, QStringLiteral("standard")));
        QVERIFY(session.Halted().isEmpty());
        QVERIFY(session.ShoeId() > id);
        QVERIFY(session.Deal(5));
        QCOMPARE(Ended(path, id), QStringLiteral("NULL"));
        // The file now holds the new shoe's rows as well, so both dumps are cut down to shoe 1
        // before they are compared.
        QStringList damaged;
        for (const QString& line : Dump(path))
            if (line.startsWith(QStringLiteral("shoe|1|")) ||
                line.startsWith(QStringLiteral("card|1|")) ||
                line.startsWith(QStringLiteral("coup|1|")))
                damaged << line;
        QStringList damagedBefore;
        for (const QString& line : before)
            if (line.startsWith(QStringLiteral("shoe|1|")) ||
                line.startsWith(QStringLiteral("card|1|")) ||
                line.startsWith(QStringLiteral("coup|1|")))
                damagedBefore << line;
        QCOMPARE(damaged, damagedBefore);
    }

    // The control for the test above: the same file without damage is resumed. Its 11 steps are 1
    // burn, 4 and 5 cards of two coups and 1 card of the third, against 13 card rows.
    void SoundShoeIsResumed()
    {
        const QString path = FDir.filePath(QStringLiteral("sound.sqlite"));
        const int64_t id = WriteShoe(path);
        QVERIFY(id > 0);
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        TTableSession session(Compiled(), &journal);
        QVERIFY(session.Resume());
        QVERIFY(session.Halted().isEmpty());
        QCOMPARE(session.ShoeId(), id);
        QCOMPARE(session.Shoe().Steps().size(), size_t{1 + 4 + 5 + 1});
    }

    void EndIsWrittenWithTheLastCoup()
    {
        const QString path = FDir.filePath(QStringLiteral("ended.sqlite"));
        const int64_t id = WriteShoe(path);
        QVERIFY(id > 0);
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        TTableSession session(Compiled(), &journal);
        QVERIFY(session.Resume());
        QVERIFY(session.NextOdds().Known);
        // Starts at 1 because WriteShoe dealt the first card of coup 3. The end is looked at
        // before each card, so it is known to be written by the last one and no sooner.
        for (size_t i = 1; i < std::size(kCoup3); ++i) {
            QCOMPARE(Ended(path, id), QStringLiteral("NULL"));
            QVERIFY(session.Deal(RankOfName(kCoup3[i])));
        }
        QVERIFY(session.Shoe().Ended());
        QVERIFY(Ended(path, id) != QStringLiteral("NULL"));
        QCOMPARE(journal.Coups(id).size(), size_t{3});
        // Nothing follows a shoe that is over: no odds of a coup never dealt.
        QVERIFY(!session.NextOdds().Known);
        QVERIFY(!session.CurrentOdds().Known);

        // A card after the end is refused and not written.
        const QStringList over = Dump(path);
        QSignalSpy refused(&session, &TTableSession::Refused);
        QVERIFY(!session.Deal(5));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused[0][0].toString(),
                 QStringLiteral("The shoe is over: Ctrl+N starts a new one"));
        QCOMPARE(Dump(path), over);

        // Undo of the last coup opens the shoe again; redo ends it again.
        QVERIFY(session.Undo());
        QCOMPARE(Ended(path, id), QStringLiteral("NULL"));
        QVERIFY(session.NextOdds().Known);
        QVERIFY(session.Redo());
        QVERIFY(Ended(path, id) != QStringLiteral("NULL"));

        // A new shoe begins; the ended one is not resumed.
        QVERIFY(session.NewShoe(TShoeSetup{}, QStringLiteral("standard")));
        QVERIFY(journal.OpenShoe()->Id > id);
    }

    void NoCutCardDealsToTheEnd()
    {
        const QString path = FDir.filePath(QStringLiteral("nocut.sqlite"));
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        TTableSession session(Compiled(), &journal);
        TShoeSetup setup;
        // With 0 decks the shoe is made from Counts alone, here eight kings.
        setup.Decks = 0;
        setup.Counts = TRankCounts{};
        setup.Counts[kKing] = 8;
        setup.CutCard = kNoCutCard;
        QVERIFY(session.NewShoe(setup, QStringLiteral("standard")));
        // Kings only: every coup is 0 to 0 with four cards and both sides draw, six cards.
        while (!session.Shoe().Ended())
            QVERIFY(session.Deal(kKing));
        // One coup takes six of the eight kings. The two left cannot make another coup, which
        // needs at least four, so the shoe ends without a cut card.
        QCOMPARE(session.Shoe().CardsLeft(), 2);
        QVERIFY(Ended(path, session.ShoeId()) != QStringLiteral("NULL"));
    }

    // Each row names the write that SQLite refuses and the step that leads to it. Dealing the last
    // card writes a card, a coup and the shoe's end, so the rows "coup" and "end" fail after other
    // rows of the same step were sent.
    void StepTheJournalCannotWriteIsNeitherShownNorKept_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("step");
        QTest::newRow("card") << "BEFORE INSERT ON card"
                              << "deal";
        QTest::newRow("coup") << "BEFORE INSERT ON coup"
                              << "last card";
        QTest::newRow("end") << "BEFORE UPDATE ON shoe"
                             << "last card";
        QTest::newRow("undo") << "BEFORE DELETE ON card"
                              << "undo";
    }

    void StepTheJournalCannotWriteIsNeitherShownNorKept()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, step);
        const QString path = FDir.filePath(
            QStringLiteral("fails-%1.sqlite").arg(QString::fromLatin1(QTest::currentDataTag())));
        const int64_t id = WriteShoe(path);
        QVERIFY(id > 0);
        // Held by pointer so that it can be closed before the fresh reader opens the file. The
        // session keeps the bare pointer, so no call may be made on it after the reset.
        auto journal = std::make_unique<TJournal>(path);
        QVERIFY(journal->Open().Usable());
        TTableSession session(Compiled(), journal.get());
        QVERIFY(session.Resume());
        // Coup 3 short of its last card, so that one card writes a coup and the end.
        QVERIFY(session.Deal(kKing));
        QVERIFY(session.Deal(5));
        // A copy, because the shoe's own steps are what a wrongly kept step would change.
        const std::vector<TDealtCard> steps(session.Shoe().Steps().begin(),
                                            session.Shoe().Steps().end());
        const QStringList before = Dump(path);

        // The disk refuses the write from now on, as a full one would.
        QVERIFY(RawSql(path, {QStringLiteral("CREATE TRIGGER refuse %1 BEGIN "
                                             "SELECT RAISE(ABORT, 'disk full'); END")
                                  .arg(trigger)}));
        QSignalSpy refused(&session, &TTableSession::Refused);
        QSignalSpy changed(&session, &TTableSession::ShoeChanged);
        // Every row but "undo" deals the 2, which completes coup 3 as 4 5 against K 2.
        const bool taken = step == QStringLiteral("undo") ? session.Undo() : session.Deal(2);
        QVERIFY(!taken);
        QCOMPARE(refused.count(), 1);
        QVERIFY2(
            refused[0][0].toString().startsWith(QStringLiteral("The journal cannot be written")),
            qPrintable(refused[0][0].toString()));
        QVERIFY(refused[0][0].toString().contains(QStringLiteral("disk full")));
        // No change is announced for a step that was refused, so no view redraws for it.
        QCOMPARE(changed.count(), 0);
        QVERIFY(std::equal(steps.begin(), steps.end(), session.Shoe().Steps().begin(),
                           session.Shoe().Steps().end()));
        QVERIFY(!session.Shoe().Ended());
        QCOMPARE(Dump(path), before);

        // A fresh reader deals the old shoe again, exactly.
        journal.reset();
        TJournal fresh(path);
        QVERIFY(fresh.Open().Usable());
        const std::optional<TJournalShoe> open = fresh.OpenShoe();
        QVERIFY(open.has_value());
        QCOMPARE(open->Id, id);
        const std::optional<TShoe> again = LoadShoe(fresh, *open, Compiled());
        QVERIFY(again.has_value());
        QVERIFY(
            std::equal(steps.begin(), steps.end(), again->Steps().begin(), again->Steps().end()));
    }

    // The first journal holds its lock throughout, and the same file is then tried through a link
    // to it and through a link to its folder. A lock named after the path as given would be a
    // different file in both cases and would stop nobody.
    void LinkDoesNotGetRoundTheLock()
    {
        const QString real = FDir.filePath(QStringLiteral("real.sqlite"));
        const QString link = FDir.filePath(QStringLiteral("link.sqlite"));
        const QString folderLink = FDir.filePath(QStringLiteral("folder-link"));
        TJournal first(real);
        QVERIFY(first.Open().Usable());
        QVERIFY(QFile::link(real, link));
        QVERIFY(QFile::link(FDir.path(), folderLink));
        for (const QString& path : {link, folderLink + QStringLiteral("/real.sqlite")}) {
            TJournal second(path);
            QCOMPARE(second.Open().Status, TJournalOpen::Locked);
            QVERIFY(!second.IsOpen());
        }
    }

    void UndoDeletesOnlyTheRowsItWrote()
    {
        const QString path = FDir.filePath(QStringLiteral("undo.sqlite"));
        const int64_t id = WriteShoe(path);
        QVERIFY(id > 0);
        TJournal journal(path);
        QVERIFY(journal.Open().Usable());
        TTableSession session(Compiled(), &journal);
        QVERIFY(session.Resume());
        QCOMPARE(session.Shoe().Steps().size(), size_t{11});

        // Another writer, behind the lock's back, adds coup 3's second card.
        QVERIFY(RawSql(
            path,
            {QStringLiteral("INSERT INTO card VALUES(%1, 14, 'K', 0, 3, 'B1', NULL)").arg(id)}));
        const QStringList before = Dump(path);
        QSignalSpy refused(&session, &TTableSession::Refused);
        QVERIFY(!session.Undo());
        QCOMPARE(Dump(path), before);
        QCOMPARE(refused.count(), 1);
        QVERIFY2(refused[0][0].toString().contains(QStringLiteral("changed by something else")),
                 qPrintable(refused[0][0].toString()));
        // The shoe is read again as the journal holds it, the other card in it.
        QCOMPARE(session.Shoe().Steps().size(), size_t{12});
        QCOMPARE(session.Shoe().Steps().back().Rank, kKing);
        // Now that the king has been read in, it is the session's last step and may be undone,
        // which leaves the 13 rows WriteShoe made.
        QVERIFY(session.Undo());
        QCOMPARE(journal.Cards(id).size(), size_t{13});

        // A row that is no card: the shoe cannot be read again, and stays as it is.
        QVERIFY(RawSql(
            path,
            {QStringLiteral("INSERT INTO card VALUES(%1, 14, 'Z', 0, 3, 'B1', NULL)").arg(id)}));
        const QStringList damaged = Dump(path);
        QVERIFY(!session.Deal(kKing));
        QCOMPARE(Dump(path), damaged);
        QVERIFY2(session.Halted().contains(QStringLiteral("card 14 is no card")),
                 qPrintable(session.Halted()));
        QVERIFY(session.NewShoe(TShoeSetup{}, QStringLiteral("standard")));
        QCOMPARE(Ended(path, id), QStringLiteral("NULL"));
    }

    // The lock error travels as an int and is cast back in the test. A pid of 0 goes with the rows
    // in which no lock was left behind, and their texts name no process.
    void LockTroubleSaysWhatIsWrong_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("stale in a read-only folder")
            << int(QLockFile::LockFailedError) << qint64{4242} << false << qint64{1}
            << QStringList{"left by a program that has ended (process 4242)", "read-only"};
        QTest::newRow("stale on a full disk")
            << int(QLockFile::LockFailedError) << qint64{4242} << true << qint64{0}
            << QStringList{"process 4242", "the disk is full (0 bytes free)"};
        QTest::newRow("no lock in a read-only folder")
            << int(QLockFile::PermissionError) << qint64{0} << false << qint64{1}
            << QStringList{"cannot be created: permission denied", "read-only"};
        QTest::newRow("no lock on a full disk")
            << int(QLockFile::UnknownError) << qint64{0} << true << qint64{100}
            << QStringList{"cannot be written", "the disk is full (100 bytes free)"};
    }

    void LockTroubleSaysWhatIsWrong()
    {
        QFETCH(int, error);
        QFETCH(qint64, pid);
        QFETCH(bool, writable);
        QFETCH(qint64, free);
        QFETCH(QStringList, says);
        const QString text =
            LockTroubleText({static_cast<QLockFile::LockError>(error), pid,
                             QStringLiteral("/j/journal.sqlite.lock"), writable, free});
        for (const QString& words : says)
            QVERIFY2(text.contains(words), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("another")), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("read-only")), !writable);
        // The disk counts as full below 65536 free bytes. All four rows lie under that, so each
        // text must speak of it, while "read-only" must appear just where the folder cannot be
        // written.
        QCOMPARE(text.contains(QStringLiteral("full")), free < 64 * 1024);
    }

    void StuckLockIsNoOtherProgramAndOpensReadOnly()
    {
        const QString path = FDir.filePath(QStringLiteral("stuck.sqlite"));
        const int64_t id = WriteShoe(path);
        QVERIFY(id > 0);
        QVERIFY(LeaveStuckLock(path, FDir.path()));
        QFile main(path);
        QVERIFY(main.open(QIODevice::ReadOnly));
        // The bytes are kept besides the dump because a dump shows only the rows of three tables.
        // Any other change to the file would show here.
        const QByteArray bytes = main.readAll();
        main.close();
        const QStringList before = Dump(path);

        TJournal journal(path);
        const TJournalOpenResult result = journal.Open();
        QCOMPARE(result.Status, TJournalOpen::Unlockable);
        QCOMPARE(result.Error.Fault, TJournalFault::Unlockable);
        QVERIFY2(JournalErrorText(result.Error)
                     .contains(QStringLiteral("left by a program that has ended")),
                 qPrintable(JournalErrorText(result.Error)));
        QVERIFY(!journal.IsOpen());

        // The same object may be opened again after the refusal, this time without asking for the
        // lock.
        QCOMPARE(journal.Open(TJournalAccess::ReadOnly).Status, TJournalOpen::Opened);
        QVERIFY(journal.IsReadOnly());
        TTableSession session(Compiled(), &journal);
        QVERIFY(session.Resume());
        QCOMPARE(session.ShoeId(), id);
        QCOMPARE(session.Shoe().Steps().size(), size_t{11});
        // Resume succeeds and Halted is set all the same: the shoe can be seen, but no step can be
        // taken on it.
        QVERIFY(session.Halted().contains(QStringLiteral("read-only")));
        QSignalSpy refused(&session, &TTableSession::Refused);
        QVERIFY(!session.Deal(5));
        QVERIFY(!session.Undo());
        QVERIFY(!session.NewShoe(TShoeSetup{}, QStringLiteral("standard")));
        QCOMPARE(refused.count(), 3);
        for (const QList<QVariant>& signal : refused)
            QVERIFY(signal[0].toString().contains(QStringLiteral("read-only")));
        QCOMPARE(session.Shoe().Steps().size(), size_t{11});
        // These calls go to the journal directly, past the session, to show that it refuses writes
        // by itself. Following a shoe is still allowed, since it writes nothing.
        QCOMPARE(journal.StartShoe(TShoeSetup{}, QStringLiteral("standard")), int64_t{0});
        QVERIFY(journal.Follow(id));
        QVERIFY(!journal.Sync(session.Shoe()));

        QCOMPARE(Dump(path), before);
        QVERIFY(main.open(QIODevice::ReadOnly));
        QCOMPARE(main.readAll(), bytes);
    }

private:
    // One folder for the whole run, deleted with its files when the test object goes.
    QTemporaryDir FDir;
};

// The guiless main makes a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TDamagedJournalTest)
#include "DamagedJournalTest.moc"
