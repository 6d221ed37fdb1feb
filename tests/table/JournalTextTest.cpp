// The journal's reasons as the window says them: every reason the plain C++
// gives as a value (a shoe's rows that make no shoe, a set-up, what the
// journal could not do, a lock that cannot be taken) reads in English as the
// plain C++ says it, and every word of it goes through the translation; and a
// damaged journal's reason reaches the window in Traditional Chinese.
#include "FrmTable.h"
#include "Journal.h"
#include "JournalFiles.h"
#include "PastShoesDialog.h"
#include "SharedTables.h"
#include "TableLanguage.h"
#include "TableSession.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Says every text of the session's context as "[source]": what a sentence is
// made of shows in what comes out, and a word left untranslated shows bare.
class TMarkingTranslator : public QTranslator
{
public:
    // An unloaded QTranslator calls itself empty, and installTranslator returns false for an empty
    // one. Saying false here is what lets the QVERIFY around the installation pass.
    [[nodiscard]] bool isEmpty() const override { return false; }
    // The source comes back with its %1 and %2 still in it, so the numbers are filled in
    // afterwards inside the brackets. The disambiguation and the plural number are ignored.
    [[nodiscard]] QString translate(const char* context, const char* source, const char*,
                                    int) const override
    {
        // A null QString means "not found" to Qt, which then asks the next translator and at last
        // falls back to the source text. Texts of other contexts therefore stay unmarked.
        if (qstrcmp(context, "TTableSession") != 0)
            return {};
        return u'[' + QString::fromUtf8(source) + u']';
    }
};

// One text of one context, as a catalogue would hold it; nothing else.
class TOneTextTranslator : public QTranslator
{
public:
    // Only the translation is owned. The context and the source are kept as bare pointers, so they
    // must outlive the translator; string literals do.
    TOneTextTranslator(const char* context, const char* source, QString translation)
        : FContext(context), FSource(source), FTranslation(std::move(translation))
    {
    }
    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* context, const char* source, const char*,
                                    int) const override
    {
        // Both the context and the source must match exactly. Everything else gets a null string,
        // so a catalogue installed earlier still answers for the rest of the sentence.
        return qstrcmp(context, FContext) == 0 && qstrcmp(source, FSource) == 0 ? FTranslation
                                                                                : QString();
    }

private:
    const char* FContext;
    const char* FSource;
    QString FTranslation;
};

// One reason with both of its speakers. The two sides are functions and not finished strings,
// because the same case is asked again after the translator has changed.
struct TTextCase
{
    const char* Name;
    std::function<QString()> Plain;  // the plain C++ side's English
    std::function<QString()> Window; // the window's sentence
    QString English;
    // Brackets within brackets show a phrase that was translated by itself and then put into a
    // translated sentence. Text without brackets of its own was filled in as it stood.
    QString Marked; // under TMarkingTranslator
};

// Fills the fields that most replay cases share; the caller sets Setup, Detail, Entry, slots or
// coups afterwards. Row is a card's number in the card cases and a coup's number in the coup
// cases.
TReplayRefusal Refusal(TReplayFault fault, int32_t row, int32_t have = 0, int32_t want = 0)
{
    TReplayRefusal refusal;
    refusal.Fault = fault;
    refusal.Row = row;
    refusal.Have = have;
    refusal.Want = want;
    return refusal;
}

// The lambdas hold copies of the refusal. They run long after Cases() has returned, when its
// locals and temporaries are gone, so capturing by reference would leave them dangling.
TTextCase Replay(const char* name, const TReplayRefusal& refusal, const char* english,
                 const char* marked)
{
    return {name, [refusal] { return QString::fromStdString(ReplayRefusalText(refusal)); },
            [refusal] { return ReplayMessage(refusal); }, QString::fromUtf8(english),
            QString::fromUtf8(marked)};
}

// Same pattern for a set-up: the check carries the fault and the one number its sentence may name,
// such as 8 for the most decks.
TTextCase Setup(const char* name, TSetupCheck check, const char* english, const char* marked)
{
    return {name, [check] { return QString::fromStdString(SetupFaultText(check)); },
            [check] { return SetupMessage(check); }, QString::fromUtf8(english),
            QString::fromUtf8(marked)};
}

// Same pattern for the journal. JournalErrorText already gives a QString, so the plain side needs
// no conversion from std::string here.
TTextCase Journal(const char* name, const TJournalError& error, const char* english,
                  const char* marked)
{
    return {name, [error] { return JournalErrorText(error); },
            [error] { return JournalErrorMessage(error); }, QString::fromUtf8(english),
            QString::fromUtf8(marked)};
}

// Builds replay reasons first, then set-ups, then journal errors. Both expected texts are written
// out by hand, so a changed word, a lost number or a moved bracket on either side fails the
// comparison. A new fault needs a case here with both texts.
std::vector<TTextCase> Cases()
{
    std::vector<TTextCase> cases;
    cases.push_back(Replay("decks", Refusal(TReplayFault::Decks, 0),
                           "the decks are not a whole number",
                           "[the decks are not a whole number]"));
    cases.push_back(Replay("counts", Refusal(TReplayFault::Counts, 0),
                           "the counts are not thirteen whole numbers from 0",
                           "[the counts are not thirteen whole numbers from 0]"));
    cases.push_back(Replay("cut card", Refusal(TReplayFault::CutCard, 0),
                           "the cut card is not a whole number",
                           "[the cut card is not a whole number]"));
    TReplayRefusal setup = Refusal(TReplayFault::Setup, 0);
    // The set-up's sentence stands as the whole reason, with nothing around it, hence one pair of
    // brackets. The 46 is the upper limit it names.
    setup.Setup = {TSetupFault::CutCard, 46};
    cases.push_back(Replay(
        "set-up", setup, "the cut card must lie from 1 to 46 cards from the end, or be left out",
        "[the cut card must lie from 1 to 46 cards from the end, or be left out]"));
    TReplayRefusal rules = Refusal(TReplayFault::Rules, 0);
    // The detail is pasted in as it is: in the marked text it has no brackets of its own, unlike
    // the refusal inside a refused card.
    rules.Detail = "no such rule set";
    cases.push_back(Replay("rules", rules,
                           "the rules are neither a preset nor a rule file: no such rule set",
                           "[the rules are neither a preset nor a rule file: no such rule set]"));
    cases.push_back(Replay("first seq", Refusal(TReplayFault::FirstSeq, 1, 2, 1),
                           "the cards begin at seq 2, not 1", "[the cards begin at seq 2, not 1]"));
    // The 5 in the sentence is no field of the refusal: it is one below the 6 that was expected,
    // while 7 is the seq that was found.
    cases.push_back(Replay("seq gap", Refusal(TReplayFault::SeqGap, 6, 7, 6),
                           "the cards skip from seq 5 to 7", "[the cards skip from seq 5 to 7]"));
    cases.push_back(Replay("no card", Refusal(TReplayFault::NoCard, 5),
                           "card 5 is no card: its rank, burned, coup and slot do not fit",
                           "[card 5 is no card: its rank, burned, coup and slot do not fit]"));
    cases.push_back(Replay("face down alone", Refusal(TReplayFault::FaceDownAlone, 1),
                           "card 1 is face down, yet no burn is before it",
                           "[card 1 is face down, yet no burn is before it]"));
    TReplayRefusal burn = Refusal(TReplayFault::BurnRefused, 5);
    // The entry pairs the refusal with the rank it was about. The king reads K in both languages,
    // while the refusal's words are translated by themselves, which gives the inner brackets.
    burn.Entry = {TRefusal::BurnInCoup, kKing};
    cases.push_back(Replay("burn refused", burn,
                           "card 5 (K, burned) is not taken: no burn while a coup is being dealt",
                           "[card 5 (K, burned) is not taken: [no burn while a coup is being "
                           "dealt]]"));
    // Have carries the number of face-down cards here, and Want stays 0 because the sentence names
    // no second number.
    cases.push_back(Replay("face down", Refusal(TReplayFault::FaceDown, 3, 500),
                           "card 3: 500 face down is more than the shoe holds",
                           "[card 3: 500 face down is more than the shoe holds]"));
    TReplayRefusal slot = Refusal(TReplayFault::Slot, 4);
    // The slots appear as B3 and P1 with no brackets of their own: these short names are not sent
    // through the translation.
    slot.WrittenSlot = TSlot::Banker3;
    slot.DealtSlot = TSlot::Player1;
    cases.push_back(Replay("slot", slot, "card 4 is written to B3; the cards before it give P1",
                           "[card 4 is written to B3; the cards before it give P1]"));
    cases.push_back(Replay("coup", Refusal(TReplayFault::Coup, 5, 2, 1),
                           "card 5 is written to coup 2; it is in coup 1",
                           "[card 5 is written to coup 2; it is in coup 1]"));
    // Ranks and refusals together. K, 3 and 10 are filled in bare, but rank 14 reads "no card" and
    // rank 0 "face down"; those are words, so they carry their own brackets. The member named
    // Refusal hides the function of that name only inside this struct, so the loop below can still
    // call it.
    const struct
    {
        TRefusal Refusal;
        int32_t Rank;
        const char* English;
        const char* Marked;
    } refusals[] = {
        {TRefusal::NoneLeft, kKing, "card 9 (K) is not taken: no K left",
         "[card 9 (K) is not taken: [no K left]]"},
        {TRefusal::NoRank, 14, "card 9 (no card) is not taken: not a card",
         "[card 9 ([no card]) is not taken: [not a card]]"},
        {TRefusal::NoRank, 0, "card 9 (face down) is not taken: not a card",
         "[card 9 ([face down]) is not taken: [not a card]]"},
        {TRefusal::Empty, 3, "card 9 (3) is not taken: no card left in the shoe",
         "[card 9 (3) is not taken: [no card left in the shoe]]"},
        {TRefusal::ShoeOver, 10, "card 9 (10) is not taken: the shoe is over",
         "[card 9 (10) is not taken: [the shoe is over]]"},
    };
    // These cases share one name, so a failure is told apart by the text that is printed after it.
    for (const auto& r : refusals) {
        TReplayRefusal card = Refusal(TReplayFault::CardRefused, 9);
        card.Entry = {r.Refusal, r.Rank};
        cases.push_back(Replay("card refused", card, r.English, r.Marked));
    }
    cases.push_back(Replay("coup missing", Refusal(TReplayFault::CoupMissing, 2),
                           "coup 2 is complete in the cards but has no coup row",
                           "[coup 2 is complete in the cards but has no coup row]"));
    cases.push_back(Replay("coup extra", Refusal(TReplayFault::CoupExtra, 3),
                           "coup row 3 has no complete coup in the cards",
                           "[coup row 3 has no complete coup in the cards]"));
    // Have is the number on the row, 3, and Want the number due at that place, 2.
    cases.push_back(Replay("coup number", Refusal(TReplayFault::CoupNumber, 3, 3, 2),
                           "coup row 3 stands where coup 2 should",
                           "[coup row 3 stands where coup 2 should]"));
    TReplayRefusal differs = Refusal(TReplayFault::CoupDiffers, 1);
    // The two coups differ only in the result, tie against player, yet the sentence must give both
    // in full. Each description is a translated phrase of its own, with the result word inside its
    // brackets.
    differs.WrittenCoup = {1, "4 5", "K 2", 9, 2, "tie"};
    differs.DealtCoup = {1, "4 5", "K 2", 9, 2, "player"};
    cases.push_back(
        Replay("coup differs", differs,
               "coup 1 is written as 4 5 | K 2, 9 to 2, tie; its cards give 4 5 | K 2, 9 to 2, "
               "player",
               "[coup 1 is written as [4 5 | K 2, 9 to 2, tie]; its cards give [4 5 | K 2, 9 "
               "to 2, player]]"));

    cases.push_back(Setup("decks", {TSetupFault::Decks, 8},
                          "the decks must be from 0 (any counts) to 8",
                          "[the decks must be from 0 (any counts) to 8]"));
    // One deck and six decks are separate cases because the noun changes: "1 deck" but "6 decks".
    cases.push_back(Setup("one deck", {TSetupFault::CountsOfDecks, 1},
                          "the counts are not those of 1 deck",
                          "[the counts are not those of 1 deck]"));
    cases.push_back(Setup("decks", {TSetupFault::CountsOfDecks, 6},
                          "the counts are not those of 6 decks",
                          "[the counts are not those of 6 decks]"));
    cases.push_back(Setup("negative", {TSetupFault::NegativeCount, 0}, "a count is negative",
                          "[a count is negative]"));
    cases.push_back(Setup("too few", {TSetupFault::TooFewCards, 6}, "a shoe holds at least 6 cards",
                          "[a shoe holds at least 6 cards]"));
    cases.push_back(Setup("too many", {TSetupFault::TooManyCards, 416},
                          "a shoe holds at most 416 cards", "[a shoe holds at most 416 cards]"));
    // No fault must give an empty text on both sides. The marked text is empty too: an empty
    // source sent through the marking translator would come out as "[]".
    cases.push_back(Setup("no setup fault", {}, "", ""));

    // Sets the fields in the order the cases use them; a case that needs a shoe but no path has to
    // pass "" first. Detail, Lock and the coup counts are set by the caller.
    const auto error = [](TJournalFault fault, const char* path = "", int64_t shoe = 0,
                          int64_t found = 0, int64_t expected = 0) {
        TJournalError e;
        e.Fault = fault;
        e.Path = QString::fromUtf8(path);
        e.Shoe = shoe;
        e.Found = found;
        e.Expected = expected;
        return e;
    };
    TJournalError sqlite = error(TJournalFault::Sqlite);
    sqlite.Detail = QStringLiteral("disk full Unable to fetch row");
    // SQLite's words are its own.
    cases.push_back(Journal("sqlite", sqlite, "disk full Unable to fetch row",
                            "disk full Unable to fetch row"));
    cases.push_back(Journal("dangling link", error(TJournalFault::DanglingLink, "/j/a.sqlite"),
                            "/j/a.sqlite is a link to nothing",
                            "[/j/a.sqlite is a link to nothing]"));
    cases.push_back(Journal("no folder", error(TJournalFault::NoFolder, "/j"),
                            "cannot create the folder /j", "[cannot create the folder /j]"));
    cases.push_back(Journal("missing", error(TJournalFault::Missing, "/j/a.sqlite"),
                            "/j/a.sqlite does not exist", "[/j/a.sqlite does not exist]"));
    cases.push_back(Journal("not a journal", error(TJournalFault::NotAJournal, "/j/a.sqlite"),
                            "/j/a.sqlite is not a shoe journal",
                            "[/j/a.sqlite is not a shoe journal]"));
    cases.push_back(Journal("cannot move aside",
                            error(TJournalFault::CannotMoveAside, "/j/a.sqlite"),
                            "cannot move /j/a.sqlite aside", "[cannot move /j/a.sqlite aside]"));
    TJournalError wal = error(TJournalFault::NoWal);
    wal.Detail = QStringLiteral("database is locked");
    cases.push_back(Journal("no WAL", wal, "no WAL mode: database is locked",
                            "[no WAL mode: database is locked]"));
    TJournalError upgrade = error(TJournalFault::NoUpgrade);
    upgrade.Detail = QStringLiteral("table ev already exists");
    cases.push_back(Journal("no upgrade", upgrade,
                            "cannot upgrade the journal: table ev already exists",
                            "[cannot upgrade the journal: table ev already exists]"));
    TJournalError name = error(TJournalFault::NoTableName);
    // The tab must come out as it is, neither escaped nor dropped, between the quotation marks of
    // the sentence.
    name.Detail = QStringLiteral("\tA");
    cases.push_back(
        Journal("no table name", name,
                "\"\tA\" is no table name: 1 to 64 characters, none a control character",
                "[\"\tA\" is no table name: 1 to 64 characters, none a control "
                "character]"));
    cases.push_back(Journal("locked", error(TJournalFault::Locked, "/j/a.sqlite.lock"),
                            "/j/a.sqlite.lock is held by another running program",
                            "[/j/a.sqlite.lock is held by another running program]"));
    cases.push_back(Journal("read-only", error(TJournalFault::ReadOnly),
                            "the journal is open read-only", "[the journal is open read-only]"));
    cases.push_back(Journal("no shoe", error(TJournalFault::NoShoe), "no shoe to write to",
                            "[no shoe to write to]"));
    cases.push_back(Journal("no such shoe", error(TJournalFault::NoSuchShoe, "", 4),
                            "no shoe 4 in the journal", "[no shoe 4 in the journal]"));
    // Found and Expected count card rows, 14 against 13; the coup rows, 3 against 2, have fields
    // of their own because this sentence names both pairs.
    TJournalError differ = error(TJournalFault::RowsDiffer, "", 2, 14, 13);
    differ.FoundCoups = 3;
    differ.ExpectedCoups = 2;
    cases.push_back(Journal("rows differ", differ,
                            "shoe 2 has 14 card rows and 3 coup rows in the journal, not the 13 "
                            "and 2 written from this window",
                            "[shoe 2 has 14 card rows and 3 coup rows in the journal, not the 13 "
                            "and 2 written from this window]"));
    cases.push_back(Journal("undo cards", error(TJournalFault::UndoCards, "", 2, 0, 1),
                            "an undo of shoe 2 would delete 0 card rows, not 1",
                            "[an undo of shoe 2 would delete 0 card rows, not 1]"));
    // The same two fields count coup rows under this fault, where under UndoCards they count card
    // rows. The fault decides what the numbers mean.
    cases.push_back(Journal("undo coups", error(TJournalFault::UndoCoups, "", 2, 2, 1),
                            "an undo of shoe 2 would delete 2 coup rows, not 1",
                            "[an undo of shoe 2 would delete 2 coup rows, not 1]"));
    cases.push_back(Journal("shoe gone", error(TJournalFault::ShoeGone, "", 7),
                            "shoe 7 is no longer in the journal",
                            "[shoe 7 is no longer in the journal]"));
    const QString lock = QStringLiteral("/j/journal.sqlite.lock");
    TJournalError stale = error(TJournalFault::Unlockable);
    // The lock holds the QLockFile error, the process number, the path, whether the folder can be
    // written, and the free bytes. The folder is not writable, so that clause is added; 1 << 20,
    // or 1048576 bytes, adds no clause about the disk. Each clause is translated apart, so the
    // brackets follow one another instead of nesting.
    stale.Lock = {QLockFile::LockFailedError, 4242, lock, false, 1 << 20};
    cases.push_back(Journal("stale lock, read-only folder", stale,
                            "the lock /j/journal.sqlite.lock left by a program that has ended "
                            "(process 4242) cannot be removed; the folder /j is read-only",
                            "[the lock /j/journal.sqlite.lock left by a program that has ended "
                            "(process 4242) cannot be removed][; the folder /j is read-only]"));
    TJournalError denied = error(TJournalFault::Unlockable);
    // A writable folder drops the read-only clause, and 100 free bytes count as a full disk. The
    // process number 0 is not mentioned.
    denied.Lock = {QLockFile::PermissionError, 0, lock, true, 100};
    cases.push_back(Journal("no permission, full disk", denied,
                            "the lock /j/journal.sqlite.lock cannot be created: permission denied; "
                            "the disk is full (100 bytes free)",
                            "[the lock /j/journal.sqlite.lock cannot be created: permission "
                            "denied][; the disk is full (100 bytes free)]"));
    TJournalError unwritable = error(TJournalFault::Unlockable);
    // Both clauses at once, the folder before the disk. Zero free bytes is a known amount and is
    // reported.
    unwritable.Lock = {QLockFile::UnknownError, 0, lock, false, 0};
    cases.push_back(Journal("cannot be written, both", unwritable,
                            "the lock /j/journal.sqlite.lock cannot be written; the folder /j is "
                            "read-only; the disk is full (0 bytes free)",
                            "[the lock /j/journal.sqlite.lock cannot be written][; the folder /j "
                            "is read-only][; the disk is full (0 bytes free)]"));
    TJournalError unknownFree = error(TJournalFault::Unlockable);
    // -1 means the free space is not known. It must not be taken for a small number, or the
    // sentence would claim a full disk.
    unknownFree.Lock = {QLockFile::UnknownError, 0, lock, true, -1};
    cases.push_back(Journal("free space unknown", unknownFree,
                            "the lock /j/journal.sqlite.lock cannot be written",
                            "[the lock /j/journal.sqlite.lock cannot be written]"));
    cases.push_back(Journal("no journal fault", {}, "", ""));
    return cases;
}

} // namespace

// Both tests change the language, which belongs to the whole process, so each has to leave it as
// the next one expects. They share the temporary folder but no journal.
class TJournalTextTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the tests; if a check fails here, they are not run. The names
    // and the variable are set before any window exists, so on Linux settings that Qt looks up
    // under XDG_CONFIG_HOME land in the temporary folder and not in the user's own.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
    }
    // Runs after each test, also one that stopped at a failed check, so Chinese from one test
    // cannot reach the next.
    void cleanup() { InstallLanguage(QStringLiteral("en")); }

    void EveryReasonIsSaidInEnglishAndTranslated()
    {
        InstallLanguage(QStringLiteral("en"));
        // Built once and used in both passes, so the very same reasons are said first in English
        // and then marked.
        const std::vector<TTextCase> cases = Cases();
        for (const TTextCase& c : cases) {
            // A QByteArray, because the message is put together with +, which two plain C strings
            // do not allow.
            const QByteArray name = c.Name;
            QVERIFY2(c.Plain() == c.English, name + ": " + c.Plain().toUtf8());
            QVERIFY2(c.Window() == c.English, name + ": " + c.Window().toUtf8());
        }
        TMarkingTranslator marking;
        // Qt asks the translator installed last first, so the marks win over whatever
        // InstallLanguage has put in.
        QVERIFY(QCoreApplication::installTranslator(&marking));
        for (const TTextCase& c : cases) {
            const QByteArray name = c.Name;
            QVERIFY2(c.Window() == c.Marked, name + ": " + c.Window().toUtf8());
            // The plain side stays English whatever the window speaks.
            QVERIFY2(c.Plain() == c.English, name + ": " + c.Plain().toUtf8());
        }
        QCoreApplication::removeTranslator(&marking);
    }

    // Writes a sound shoe, spoils one card row behind the journal's back, and then reads the
    // reason from the window and from the past shoes, first with the program's catalogue alone and
    // then with the reason translated too.
    void ADamagedJournalIsToldInTraditionalChinese()
    {
        const QString path = FDir.filePath(QStringLiteral("damaged.sqlite"));
        {
            // The inner block ends the life of this journal and its shoe before the raw UPDATE
            // runs and before a second TJournal opens the same path.
            TJournal journal(path);
            QVERIFY(journal.Open().Usable());
            const TShoeSetup setup = TShoeSetup::FromDecks(1);
            // The first shoe of a new journal gets number 1, the number that the sentences below
            // name.
            QVERIFY(journal.StartShoe(setup, QStringLiteral("standard")) == 1);
            // Set-up and rules match those given to StartShoe, so the rows can be dealt again
            // until one of them is spoiled.
            TShoe shoe(setup, *PresetRuleSet("standard"), Compiled());
            // Each card is synced as soon as it is dealt, which gives the rows seq 1 to 5. The
            // cast on kKing gives the list one element type, which a braced list in a range-for
            // needs.
            for (const int32_t rank : {4, int32_t{kKing}, 5, 2, 3})
                QVERIFY(shoe.Deal(rank).Accepted() && journal.Sync(shoe));
        }
        // Row 5 is the last card, the 3, and 'Z' is no rank. The statement names no shoe because
        // the file holds only one.
        QVERIFY(RawSql(path, {QStringLiteral("UPDATE card SET rank = 'Z' WHERE seq = 5")}));

        QVERIFY(InstallLanguage(QStringLiteral("zh_TW")));
        TJournal journal(path);
        // A spoiled card row does not keep the file from opening. It comes to light only when
        // Resume deals the cards again.
        QCOMPARE(journal.Open().Status, TJournalOpen::Opened);
        TTableSession session(Compiled(), &journal);
        // Resume must fail before the window is made, since the window's status line is expected
        // to tell why.
        QVERIFY(!session.Resume());
        TFormTable window(session);
        // Looked up and not written out in Chinese, so the comparison holds whether or not the
        // catalogue has this reason. The 5 is the spoiled card's seq.
        const QString reason =
            QCoreApplication::translate(
                "TTableSession", "card %1 is no card: its rank, burned, coup and slot do not fit")
                .arg(5);
        // Each arg() fills the lowest placeholder left, so 1 goes to %1 and the reason to %2. The
        // reason goes in last and has its own %1 filled already, so the two cannot mix.
        const QString shown =
            QCoreApplication::translate("TTableSession",
                                        "Shoe %1 cannot be dealt again from the journal: %2. It is "
                                        "kept as it was written: Past shoes shows it, and Ctrl+N "
                                        "starts a new shoe beside it.")
                .arg(1)
                .arg(reason);
        QCOMPARE(window.StatusText(), shown);
        // No shoe is being dealt, so the title names none, least of all a shoe 0.
        QCOMPARE(window.windowTitle(),
                 QCoreApplication::translate("TFormTable", "Korvalo Table: no shoe being dealt"));
        // The catalogue is the program's own: the sentence around the reason is Chinese.
        QVERIFY2(shown.startsWith(QStringLiteral("無法從牌局紀錄重現第 1 靴")), qPrintable(shown));

        // The dialog reads the same journal without the session. Its sentence has its own context
        // and ending, but the reason must be the same one, from the session's context.
        TPastShoesDialog dialog(journal, Compiled());
        QCOMPARE(dialog.StatusText(),
                 QCoreApplication::translate("TPastShoesDialog",
                                             "Shoe %1 cannot be dealt again from the journal: %2. "
                                             "Its card rows are shown as written.")
                     .arg(1)
                     .arg(reason));
        QVERIFY(dialog.StatusText().startsWith(QStringLiteral("無法從牌局紀錄重現第 1 靴")));

        // With the reason in the catalogue too, the whole sentence is Chinese.
        TOneTextTranslator reasonInChinese(
            "TTableSession", "card %1 is no card: its rank, burned, coup and slot do not fit",
            QStringLiteral("第 %1 張不是牌：它的牌面、燒牌、局與位置互不相符"));
        // Installed over the zh_TW catalogue and asked before it, this answers for the one reason
        // and leaves the sentence around it to the catalogue. Its text keeps %1, so the 5 still
        // has to be filled in.
        QVERIFY(QCoreApplication::installTranslator(&reasonInChinese));
        // Only the first sentence, up to its full stop. The window and the dialog go on
        // differently after it, so both are checked with startsWith.
        const QString chinese = QStringLiteral(
            "無法從牌局紀錄重現第 1 靴：第 5 張不是牌：它的牌面、燒牌、局與位置互不相符。");
        // A new session, window and dialog, so that their texts are made with the added translator
        // in place and none is left over from before.
        TTableSession again(Compiled(), &journal);
        QVERIFY(!again.Resume());
        TFormTable windowAgain(again);
        QVERIFY2(windowAgain.StatusText().startsWith(chinese),
                 qPrintable(windowAgain.StatusText()));
        TPastShoesDialog dialogAgain(journal, Compiled());
        QVERIFY2(dialogAgain.StatusText().startsWith(chinese),
                 qPrintable(dialogAgain.StatusText()));
        QCoreApplication::removeTranslator(&reasonInChinese);
    }

private:
    // One folder for the whole run, holding the settings and the damaged journal; QTemporaryDir
    // deletes it when the test object goes.
    QTemporaryDir FDir;
};

// Makes the application object before the tests run; the translators and the widgets need it. The
// moc file is included below because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_MAIN(TJournalTextTest)
#include "JournalTextTest.moc"
