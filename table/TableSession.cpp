/*
 * Keeps one table's shoe, its odds and its journal rows in step, and words the reasons when
 * something is refused. Steps on the shoe go through Try, which works on a copy, has the journal
 * write it and only then adopts it, so a failed write leaves the shown shoe as it was. Resume and
 * NewShoe put a shoe in place; Halt puts a standard one there that takes no step until NewShoe
 * clears FHalt. Adopt works out the odds with each shoe, and the signals ShoeStarted, ShoeChanged
 * and Refused tell the rest of the program.
 */
#include "TableSession.h"

#include "Journal.h"

#include <QCoreApplication>

#include <utility>

// Words a refusal as a sentence of its own, for the user who has just entered the card; None gives
// an empty text.
QString RefusalMessage(const TCardEntry& entry)
{
    // A refused entry may carry a rank that is no card, so the name is looked up only within 1 to
    // kRanks and is otherwise left empty.
    const std::string_view rank =
        entry.Rank >= 1 && entry.Rank <= kRanks ? RankName(entry.Rank) : std::string_view();
    switch (entry.Refusal) {
    case TRefusal::None:
        return {};
    case TRefusal::NoRank:
        return QCoreApplication::translate("TTableSession", "Not a card");
    case TRefusal::NoneLeft:
        return QCoreApplication::translate("TTableSession", "No %1 left")
            .arg(QString::fromLatin1(rank.data(), static_cast<qsizetype>(rank.size())));
    case TRefusal::Empty:
        return QCoreApplication::translate("TTableSession", "No card left in the shoe");
    case TRefusal::BurnInCoup:
        return QCoreApplication::translate("TTableSession", "No burn while a coup is being dealt");
    case TRefusal::ShoeOver:
        return QCoreApplication::translate("TTableSession",
                                           "The shoe is over: Ctrl+N starts a new one");
    case TRefusal::NoSuit:
        return QCoreApplication::translate(
            "TTableSession", "This shoe tracks suits: type S, H, D or C after the rank");
    // This refusal concerns one rank in one suit, so the full card is named; NoneLeft above
    // concerns the whole rank and names that alone.
    case TRefusal::NoneOfCardLeft:
        return QCoreApplication::translate("TTableSession", "No %1 left")
            .arg(QString::fromStdString(CardName(CardIndex(entry.Rank, entry.Suit))));
    case TRefusal::SuitsNotTracked:
        return QCoreApplication::translate("TTableSession", "This shoe does not track suits");
    }
    // The switch has no default, which lets a compiler warn when an enumerator is added without
    // its text. The same holds for the other message functions here.
    return {};
}

namespace {

// The length goes along because a string_view need not end in a zero.
QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A refusal as a clause inside a sentence about a stored card.
QString RefusalClause(const TCardEntry& entry)
{
    // These stay in lower case and leave out advice such as which key to press, because
    // ReplayMessage sets them after a colon: "card 12 (face down, burned) is not taken: the shoe
    // is over".
    switch (entry.Refusal) {
    case TRefusal::None:
        return {};
    case TRefusal::NoRank:
        return QCoreApplication::translate("TTableSession", "not a card");
    case TRefusal::NoneLeft:
        return QCoreApplication::translate("TTableSession", "no %1 left")
            .arg(Latin1(RankName(entry.Rank)));
    case TRefusal::Empty:
        return QCoreApplication::translate("TTableSession", "no card left in the shoe");
    case TRefusal::BurnInCoup:
        return QCoreApplication::translate("TTableSession", "no burn while a coup is being dealt");
    case TRefusal::ShoeOver:
        return QCoreApplication::translate("TTableSession", "the shoe is over");
    case TRefusal::NoSuit:
        return QCoreApplication::translate("TTableSession", "the card has no suit");
    case TRefusal::NoneOfCardLeft:
        return QCoreApplication::translate("TTableSession", "no %1 left")
            .arg(QString::fromStdString(CardName(CardIndex(entry.Rank, entry.Suit))));
    case TRefusal::SuitsNotTracked:
        return QCoreApplication::translate("TTableSession", "the shoe does not track suits");
    }
    return {};
}

// Takes ranks as they stand in stored rows, so nothing is assumed about their range: 0 reads "face
// down", -1 or kRanks + 1 reads "no card", and only 1 to kRanks reach RankName.
QString CardClause(int32_t rank)
{
    if (rank == 0)
        return QCoreApplication::translate("TTableSession", "face down");
    if (rank < 1 || rank > kRanks)
        return QCoreApplication::translate("TTableSession", "no card");
    return Latin1(RankName(rank));
}

// Words the written and the dealt coup alike, so that the two can be compared within one sentence.
// Totals of 9 and 6 read "9 to 6", the player's first.
QString CoupClause(const TCoupRow& coup)
{
    // The cards and the winner are quoted as stored.
    return QCoreApplication::translate("TTableSession", "%1 | %2, %3 to %4, %5")
        .arg(QString::fromStdString(coup.PlayerCards), QString::fromStdString(coup.BankerCards))
        .arg(coup.PlayerTotal)
        .arg(coup.BankerTotal)
        .arg(QString::fromStdString(coup.Winner));
}

// Builds one clause for the cause and then adds what is known of the folder and the disk. The
// additions are independent of the cause and of each other, so both can follow it, each with its
// own semicolon.
QString LockMessage(const TLockTrouble& trouble)
{
    QString text;
    // Here a failed lock means a file left by a process that has ended. A journal held by a
    // running program is reported as TJournalFault::Locked and does not come this way.
    if (trouble.Error == QLockFile::LockFailedError)
        text = QCoreApplication::translate("TTableSession",
                                           "the lock %1 left by a program that has ended "
                                           "(process %2) cannot be removed")
                   .arg(trouble.LockPath)
                   .arg(trouble.StalePid);
    else if (trouble.Error == QLockFile::PermissionError)
        text = QCoreApplication::translate("TTableSession",
                                           "the lock %1 cannot be created: permission denied")
                   .arg(trouble.LockPath);
    else
        text = QCoreApplication::translate("TTableSession", "the lock %1 cannot be written")
                   .arg(trouble.LockPath);
    if (!trouble.FolderWritable)
        text += QCoreApplication::translate("TTableSession", "; the folder %1 is read-only")
                    .arg(trouble.Folder());
    if (trouble.DiskFull())
        text += QCoreApplication::translate("TTableSession", "; the disk is full (%1 bytes free)")
                    .arg(trouble.BytesFree);
    return text;
}

} // namespace

// check.Number means something else for each fault: the most decks, the decks the counts should
// match, the fewest or most cards, or the farthest place of the cut card. A new fault has to fill
// it to suit its text.
QString SetupMessage(const TSetupCheck& check)
{
    switch (check.Fault) {
    case TSetupFault::None:
        return {};
    case TSetupFault::Decks:
        return QCoreApplication::translate("TTableSession",
                                           "the decks must be from 0 (any counts) to %1")
            .arg(check.Number);
    case TSetupFault::CountsOfDecks:
        // One deck has a text of its own because the other is worded in the plural.
        if (check.Number == 1)
            return QCoreApplication::translate("TTableSession",
                                               "the counts are not those of 1 deck");
        return QCoreApplication::translate("TTableSession", "the counts are not those of %1 decks")
            .arg(check.Number);
    case TSetupFault::NegativeCount:
        return QCoreApplication::translate("TTableSession", "a count is negative");
    case TSetupFault::TooFewCards:
        return QCoreApplication::translate("TTableSession", "a shoe holds at least %1 cards")
            .arg(check.Number);
    case TSetupFault::TooManyCards:
        return QCoreApplication::translate("TTableSession", "a shoe holds at most %1 cards")
            .arg(check.Number);
    case TSetupFault::CutCard:
        return QCoreApplication::translate(
                   "TTableSession",
                   "the cut card must lie from 1 to %1 cards from the end, or be left out")
            .arg(check.Number);
    case TSetupFault::SuitsOfCounts:
        return QCoreApplication::translate("TTableSession",
                                           "suits can be tracked only in a shoe of full decks");
    }
    return {};
}

// Explains why stored rows do not give a shoe when dealt again. Row is the card or coup row
// concerned, Have what was found there and Want what the cards before it call for; which of them
// are used depends on the fault.
QString ReplayMessage(const TReplayRefusal& refusal)
{
    switch (refusal.Fault) {
    case TReplayFault::None:
        return {};
    case TReplayFault::Decks:
        return QCoreApplication::translate("TTableSession", "the decks are not a whole number");
    case TReplayFault::Counts:
        return QCoreApplication::translate("TTableSession",
                                           "the counts are not thirteen whole numbers from 0");
    case TReplayFault::CutCard:
        return QCoreApplication::translate("TTableSession", "the cut card is not a whole number");
    case TReplayFault::Setup:
        // The stored setup was readable but broke a rule of its own, so it is worded as it would
        // be for a new shoe.
        return SetupMessage(refusal.Setup);
    case TReplayFault::Rules:
        return QCoreApplication::translate("TTableSession",
                                           "the rules are neither a preset nor a rule file: %1")
            .arg(QString::fromStdString(refusal.Detail));
    case TReplayFault::FirstSeq:
        return QCoreApplication::translate("TTableSession", "the cards begin at seq %1, not 1")
            .arg(refusal.Have);
    case TReplayFault::SeqGap:
        // Row is the seq that was due, so the last good one is Row - 1: with Row 5 and Have 7 the
        // text reads "from seq 4 to 7". The number is widened before the subtraction.
        return QCoreApplication::translate("TTableSession", "the cards skip from seq %1 to %2")
            .arg(int64_t{refusal.Row} - 1)
            .arg(refusal.Have);
    case TReplayFault::NoCard:
        return QCoreApplication::translate(
                   "TTableSession",
                   "card %1 is no card: its rank, burned, coup and slot do not fit")
            .arg(refusal.Row);
    case TReplayFault::FaceDownAlone:
        return QCoreApplication::translate("TTableSession",
                                           "card %1 is face down, yet no burn is before it")
            .arg(refusal.Row);
    case TReplayFault::BurnRefused:
        // arg fills the lowest-numbered marker left, so the row number takes %1 and the pair after
        // it %2 and %3. Changing the order of the calls would swap the values.
        return QCoreApplication::translate("TTableSession", "card %1 (%2, burned) is not taken: %3")
            .arg(refusal.Row)
            .arg(CardClause(refusal.Entry.Rank), RefusalClause(refusal.Entry));
    case TReplayFault::FaceDown:
        // Have is a number of face-down cards here, not a seq or a coup.
        return QCoreApplication::translate("TTableSession",
                                           "card %1: %2 face down is more than the shoe holds")
            .arg(refusal.Row)
            .arg(refusal.Have);
    case TReplayFault::Slot:
        return QCoreApplication::translate("TTableSession",
                                           "card %1 is written to %2; the cards before it give %3")
            .arg(refusal.Row)
            .arg(Latin1(SlotName(refusal.WrittenSlot)), Latin1(SlotName(refusal.DealtSlot)));
    case TReplayFault::Coup:
        return QCoreApplication::translate("TTableSession",
                                           "card %1 is written to coup %2; it is in coup %3")
            .arg(refusal.Row)
            .arg(refusal.Have)
            .arg(refusal.Want);
    case TReplayFault::CardRefused:
        return QCoreApplication::translate("TTableSession", "card %1 (%2) is not taken: %3")
            .arg(refusal.Row)
            .arg(CardClause(refusal.Entry.Rank), RefusalClause(refusal.Entry));
    case TReplayFault::CoupMissing:
        return QCoreApplication::translate("TTableSession",
                                           "coup %1 is complete in the cards but has no coup row")
            .arg(refusal.Row);
    case TReplayFault::CoupExtra:
        return QCoreApplication::translate("TTableSession",
                                           "coup row %1 has no complete coup in the cards")
            .arg(refusal.Row);
    case TReplayFault::CoupNumber:
        // Row is the number written on the coup row and Want the one due at that place: 4 and 3
        // read "coup row 4 stands where coup 3 should".
        return QCoreApplication::translate("TTableSession",
                                           "coup row %1 stands where coup %2 should")
            .arg(refusal.Row)
            .arg(refusal.Want);
    case TReplayFault::CoupDiffers:
        return QCoreApplication::translate("TTableSession",
                                           "coup %1 is written as %2; its cards give %3")
            .arg(refusal.Row)
            .arg(CoupClause(refusal.WrittenCoup), CoupClause(refusal.DealtCoup));
    }
    return {};
}

// Words a journal fault for use inside a longer sentence; CannotBeWritten and BrokenShoeText put
// it after a colon. Which fields of the error are read depends on its fault.
QString JournalErrorMessage(const TJournalError& error)
{
    switch (error.Fault) {
    case TJournalFault::None:
        return {};
    case TJournalFault::Sqlite:
        // The database's own text is passed on as it is, without translation.
        return error.Detail;
    case TJournalFault::DanglingLink:
        return QCoreApplication::translate("TTableSession", "%1 is a link to nothing")
            .arg(error.Path);
    case TJournalFault::NoFolder:
        return QCoreApplication::translate("TTableSession", "cannot create the folder %1")
            .arg(error.Path);
    case TJournalFault::Missing:
        return QCoreApplication::translate("TTableSession", "%1 does not exist").arg(error.Path);
    case TJournalFault::NotAJournal:
        return QCoreApplication::translate("TTableSession", "%1 is not a shoe journal")
            .arg(error.Path);
    case TJournalFault::CannotMoveAside:
        return QCoreApplication::translate("TTableSession", "cannot move %1 aside").arg(error.Path);
    case TJournalFault::NoWal:
        return QCoreApplication::translate("TTableSession", "no WAL mode: %1").arg(error.Detail);
    case TJournalFault::NoUpgrade:
        return QCoreApplication::translate("TTableSession", "cannot upgrade the journal: %1")
            .arg(error.Detail);
    case TJournalFault::NoTableName:
        return QCoreApplication::translate("TTableSession",
                                           "\"%1\" is no table name: 1 to %2 characters, none a "
                                           "control character")
            .arg(error.Detail)
            .arg(kMaxTableName);
    case TJournalFault::Locked:
        return QCoreApplication::translate("TTableSession", "%1 is held by another running program")
            .arg(error.Path);
    case TJournalFault::Unlockable:
        return LockMessage(error.Lock);
    case TJournalFault::ReadOnly:
        return QCoreApplication::translate("TTableSession", "the journal is open read-only");
    case TJournalFault::NoShoe:
        return QCoreApplication::translate("TTableSession", "no shoe to write to");
    case TJournalFault::NoSuchShoe:
        return QCoreApplication::translate("TTableSession", "no shoe %1 in the journal")
            .arg(error.Shoe);
    case TJournalFault::RowsDiffer:
        // Found and FoundCoups are what the journal holds, Expected and ExpectedCoups what this
        // window wrote. With 12 and 2 found against 11 and 2 expected, one card row was added from
        // elsewhere.
        return QCoreApplication::translate("TTableSession",
                                           "shoe %1 has %2 card rows and %3 coup rows in the "
                                           "journal, not the %4 and %5 written from this window")
            .arg(error.Shoe)
            .arg(error.Found)
            .arg(error.FoundCoups)
            .arg(error.Expected)
            .arg(error.ExpectedCoups);
    case TJournalFault::UndoCards:
        // Found is the number of rows the undo would hit and Expected the number it should.
        return QCoreApplication::translate("TTableSession",
                                           "an undo of shoe %1 would delete %2 card rows, not %3")
            .arg(error.Shoe)
            .arg(error.Found)
            .arg(error.Expected);
    case TJournalFault::UndoCoups:
        return QCoreApplication::translate("TTableSession",
                                           "an undo of shoe %1 would delete %2 coup rows, not %3")
            .arg(error.Shoe)
            .arg(error.Found)
            .arg(error.Expected);
    case TJournalFault::ShoeGone:
        return QCoreApplication::translate("TTableSession", "shoe %1 is no longer in the journal")
            .arg(error.Shoe);
    }
    return {};
}

// A standard shoe is adopted at once, so FShoe holds a value before Resume or NewShoe is called;
// Try and Adopt use it without a test. No signal is sent, as nobody can be connected yet.
// PresetRuleSet is taken at its word here, so the "standard" preset has to exist.
TTableSession::TTableSession(const TCompiledTally& tally, TJournal* journal, TJournalTable table,
                             QObject* parent)
    : QObject(parent), FTally(tally), FJournal(journal), FTable(std::move(table))
{
    FRulesText = QStringLiteral("standard");
    Adopt(TShoe(TShoeSetup{}, *PresetRuleSet("standard"), FTally));
    // Each journalled step starts this single shot again, so the checkpoint runs once the table
    // has been idle for kCheckpointIdleMs and not between two quick cards.
    FCheckpoint.setSingleShot(true);
    FCheckpoint.setInterval(kCheckpointIdleMs);
    connect(&FCheckpoint, &QTimer::timeout, this, [this] {
        // Asked again when the timer fires, because the journal may have been closed since it was
        // started.
        if (FJournal && FJournal->IsOpen())
            (void)FJournal->Checkpoint();
    });
}

namespace {

QString CannotBeWritten(const TJournalError& error)
{
    return QCoreApplication::translate("TTableSession", "The journal cannot be written: %1")
        .arg(JournalErrorMessage(error));
}

// Serves both as the halt text of a read-only session and as NewShoe's refusal, so the two read
// the same.
QString ReadOnlyText()
{
    return QCoreApplication::translate(
        "TTableSession", "The journal is open read-only: it shows the shoe and takes no card");
}

// The read-only text does not offer Ctrl+N, since NewShoe refuses on such a journal.
QString BrokenShoeText(int64_t id, const QString& why, bool readOnly)
{
    if (readOnly)
        return QCoreApplication::translate("TTableSession",
                                           "Shoe %1 cannot be dealt again from the journal: %2. "
                                           "The journal is open read-only; Past shoes shows the "
                                           "shoe as it was written.")
            .arg(id)
            .arg(why);
    return QCoreApplication::translate("TTableSession",
                                       "Shoe %1 cannot be dealt again from the journal: %2. It is "
                                       "kept as it was written: Past shoes shows it, and Ctrl+N "
                                       "starts a new shoe beside it.")
        .arg(id)
        .arg(why);
}

} // namespace

// The one place where FShoe is replaced, so that both odds belong to the shoe held. It sends no
// signal: its callers first finish setting the halt, the number and the rules, then emit.
void TTableSession::Adopt(TShoe shoe)
{
    FShoe.emplace(std::move(shoe));
    if (FShoe->Ended()) {
        // No coup follows: nothing to bet on, so nothing shown as worth it.
        FNextOdds = TCoupOdds{};
        FCurrentOdds = TCoupOdds{};
        return;
    }
    FNextOdds = NextCoupOdds(*FShoe);
    // Between two coups there is no current one, and the odds of the next stand in for it.
    FCurrentOdds = FShoe->CurrentCoup() ? CurrentCoupOdds(*FShoe) : FNextOdds;
}

// Leaves the session showing a standard shoe that stands for nothing in the journal, hence the
// number 0. FHalt must not be empty, as Try takes an empty text for a running session. The stored
// rows are not touched.
void TTableSession::Halt(const QString& why)
{
    FHalt = why;
    FShoeId = 0;
    FRulesText = QStringLiteral("standard");
    Adopt(TShoe(TShoeSetup{}, *PresetRuleSet("standard"), FTally));
    emit ShoeStarted();
    emit ShoeChanged();
}

// True only when the table's stored shoe was taken up again. False covers a fresh shoe as well as
// a halted session, so a caller that needs to tell them apart has to look at the halt text.
bool TTableSession::Resume()
{
    // With no open journal there is nothing to take up, and the shoe started here lives in memory
    // only.
    if (!FJournal || !FJournal->IsOpen()) {
        NewShoe(TShoeSetup{}, QStringLiteral("standard"));
        return false;
    }
    // Several tables can share one journal object, so each has to name its own table before it
    // asks for or writes a shoe; otherwise it would work on the table used last.
    FJournal->UseTable(FTable.Id);
    const bool readOnly = FJournal->IsReadOnly();
    const std::optional<TJournalShoe> open = FJournal->OpenShoe();
    QString why;
    std::optional<TShoe> shoe;
    if (open) {
        TReplayRefusal refusal;
        shoe = LoadShoe(*FJournal, *open, FTally, &refusal);
        why = ReplayMessage(refusal);
    }
    // A read-only session writes nothing and so needs no Follow. Where Follow fails, the shoe is
    // dropped although it was dealt again correctly, which leads to the halt below with the
    // journal's reason.
    if (shoe && !readOnly && !FJournal->Follow(open->Id)) {
        why = JournalErrorMessage(FJournal->LastError());
        shoe.reset();
    }
    if (shoe) {
        FShoeId = open->Id;
        FRulesText = open->Rules();
        // A read-only shoe is shown with its odds, yet the halt text makes Try refuse every step
        // on it.
        FHalt = readOnly ? ReadOnlyText() : QString();
        Adopt(std::move(*shoe));
        emit ShoeStarted();
        emit ShoeChanged();
        return true;
    }
    if (open) {
        // Left open and unchanged: it is the user's to look at, not ours to end.
        Halt(BrokenShoeText(open->Id, why, readOnly));
        return false;
    }
    // There is no open shoe to show, and starting one would mean writing.
    if (readOnly) {
        Halt(ReadOnlyText());
        return false;
    }
    NewShoe(TShoeSetup{}, QStringLiteral("standard"));
    return false;
}

// All checks come before the first write, so a refused setup or rule text leaves the journal, the
// shoe shown and a standing halt as they were. Each refusal emits its reason and returns false.
bool TTableSession::NewShoe(const TShoeSetup& setup, const QString& rulesText)
{
    if (FJournal && FJournal->IsOpen() && FJournal->IsReadOnly()) {
        emit Refused(ReadOnlyText());
        return false;
    }
    if (const TSetupCheck check = CheckSetup(setup); !check.Ok()) {
        emit Refused(SetupMessage(check));
        return false;
    }
    QString error;
    const std::optional<TRuleSet> rules = RulesOfText(rulesText, &error);
    if (!rules) {
        emit Refused(error);
        return false;
    }
    if (FJournal && FJournal->IsOpen()) {
        FJournal->UseTable(FTable.Id);
        // StartShoe answers 0 when it could not write; up to this point no member of the session
        // has changed.
        const int64_t id = FJournal->StartShoe(setup, rulesText);
        if (id == 0) {
            emit Refused(CannotBeWritten(FJournal->LastError()));
            return false;
        }
        FShoeId = id;
    } else {
        // Without a journal to number the shoes they are simply counted, so that each still
        // differs from the one before.
        ++FShoeId;
    }
    // A new shoe is the way out of a halt, so the text is cleared before the signals go out and
    // listeners find a running session.
    FHalt.clear();
    FRulesText = rulesText;
    Adopt(TShoe(setup, *rules, FTally));
    emit ShoeStarted();
    emit ShoeChanged();
    return true;
}

// Called by Try once the journal's rows are no longer those this session wrote. The pending step
// is given up and the shoe is rebuilt from the rows; if that fails, the session halts. FJournal is
// used without a test, which holds because Try has checked it.
void TTableSession::Reload(const QString& why)
{
    // Stands when the row itself is gone; a row that cannot be dealt again replaces it with its
    // own reason.
    QString broken = QCoreApplication::translate("TTableSession", "it is no longer in the journal");
    FJournal->UseTable(FTable.Id);
    const std::optional<TJournalShoe> row = FJournal->Shoe(FShoeId);
    std::optional<TShoe> shoe;
    if (row) {
        TReplayRefusal refusal;
        shoe = LoadShoe(*FJournal, *row, FTally, &refusal);
        if (!shoe)
            broken = ReplayMessage(refusal);
    }
    if (shoe && FJournal->Follow(FShoeId)) {
        Adopt(std::move(*shoe));
        // Only ShoeChanged is sent, without ShoeStarted: it is still the same shoe, with other
        // cards.
        emit ShoeChanged();
        emit Refused(QCoreApplication::translate("TTableSession",
                                                 "The journal was changed by something else (%1): "
                                                 "the step is not taken, and shoe %2 is read "
                                                 "again as the journal holds it")
                         .arg(why)
                         .arg(FShoeId));
        return;
    }
    const int64_t id = FShoeId;
    FJournal->Unfollow();
    // Passing false is right here, because Resume halts a session on a read-only journal and Try
    // turns its steps away before any write.
    Halt(BrokenShoeText(id, broken, false));
    emit Refused(FHalt);
}

// The way in for every step on the current shoe. The step gets a copy to change and returns
// whether it took; it has to emit its own reason for a refusal, as Try adds none for it. True
// means the journal, where one is open, and FShoe both hold the result.
template <class Step> bool TTableSession::Try(Step&& step)
{
    if (!FHalt.isEmpty()) {
        emit Refused(FHalt);
        return false;
    }
    // A step may change its shoe and still fail, or the write after it may; the copy is then
    // dropped and FShoe has seen nothing of it.
    TShoe next = *FShoe;
    if (!step(next))
        return false;
    if (FJournal)
        FJournal->UseTable(FTable.Id);
    // Sync is handed the shoe as it is after the step, not the step itself, so a card, an undo and
    // a redo share this one call.
    if (FJournal && FJournal->IsOpen() && !FJournal->Sync(next)) {
        // Rows changed from outside would make later steps fail as well, so the shoe is read
        // again. After any other failure the step is refused and can be tried again on the same
        // shoe.
        if (FJournal->Diverged())
            Reload(JournalErrorMessage(FJournal->LastError()));
        else
            emit Refused(CannotBeWritten(FJournal->LastError()));
        return false;
    }
    if (FJournal && FJournal->IsOpen())
        FCheckpoint.start();
    Adopt(std::move(next));
    emit ShoeChanged();
    return true;
}

// The refusal is emitted from inside the step, while FShoe is still the old shoe. A refused card
// never reaches the journal.
bool TTableSession::Deal(int32_t rank, int32_t suit)
{
    return Try([&](TShoe& shoe) {
        const TCardEntry entry = shoe.Deal(rank, suit);
        if (!entry.Accepted())
            emit Refused(RefusalMessage(entry));
        return entry.Accepted();
    });
}

bool TTableSession::Burn(int32_t rank, int32_t suit)
{
    return Try([&](TShoe& shoe) {
        const TCardEntry entry = shoe.Burn(rank, suit);
        if (!entry.Accepted())
            emit Refused(RefusalMessage(entry));
        return entry.Accepted();
    });
}

// A count the shoe does not accept gives false without a Refused signal, so the caller has nothing
// but the return value to go by.
bool TTableSession::SetFaceDown(int32_t count)
{
    return Try([&](TShoe& shoe) { return shoe.SetFaceDown(count); });
}

// Takes a step described by an event and gives the caller the reason as text too, where Deal and
// Burn leave it to the signal. The signals are sent all the same, so the window shows what was
// refused.
bool TTableSession::Apply(const TShoeEvent& event, QString* why)
{
    // The first refusal said, whichever step said it: the halt, the journal, the shoe.
    QString said;
    // Listens to the session's own signal for the length of this call, since NewShoe and Try give
    // their reasons no other way. The lambda holds a reference to the local text, so it has to be
    // disconnected before the function returns.
    const QMetaObject::Connection heard =
        connect(this, &TTableSession::Refused, this, [&said](const QString& reason) {
            if (said.isEmpty())
                said = reason;
        });
    // Holds the reason in the wording of the shoe's own code, apart from the translated message
    // the user sees. It stays empty when the refusal came from elsewhere, such as a halt, where
    // the step is not even run.
    std::string plain;
    bool taken = true;
    switch (event.Kind) {
    // An event that asks for nothing counts as taken, without a signal or a write.
    case TShoeEventKind::Nothing:
        break;
    case TShoeEventKind::NewShoe: {
        const TNewShoeOrError made = NewShoeOfEvent(event);
        if (!made.Setup) {
            plain = made.Error;
            emit Refused(QString::fromStdString(plain));
            taken = false;
        } else {
            // An event without rules keeps those of the present shoe; after a halt these are the
            // standard ones.
            taken = NewShoe(*made.Setup,
                            event.Rules.empty() ? FRulesText : QString::fromStdString(event.Rules));
        }
        break;
    }
    case TShoeEventKind::Card:
    case TShoeEventKind::Burn:
        taken = Try([&](TShoe& shoe) {
            const TCardEntry entry = event.Kind == TShoeEventKind::Card
                                         ? shoe.Deal(event.Rank, event.Suit)
                                         : shoe.Burn(event.Rank, event.Suit);
            if (!entry.Accepted()) {
                plain = RefusalText(entry);
                emit Refused(RefusalMessage(entry));
            }
            return entry.Accepted();
        });
        break;
    case TShoeEventKind::FaceDown:
    case TShoeEventKind::Unseen:
    case TShoeEventKind::Undo:
        // These three share one path because ApplyShoeStep tells them apart by the event itself.
        taken = Try([&](TShoe& shoe) {
            TFollowResult result = ApplyShoeStep(shoe, event);
            if (!result.Accepted) {
                plain = std::move(result.Error);
                emit Refused(QString::fromStdString(plain));
            }
            return result.Accepted;
        });
        break;
    }
    disconnect(heard);
    // On success the caller's text is left as it was. On a refusal the plain reason goes first: a
    // refused card gives RefusalText, while a failed write gives the message heard through the
    // signal.
    if (!taken && why)
        *why = plain.empty() ? said : QString::fromStdString(plain);
    return taken;
}

// Goes through Try like a card, so the journal's rows are taken back before the window shows the
// earlier shoe. When the shoe has nothing to give it returns false and says nothing.
bool TTableSession::Undo()
{
    return Try([](TShoe& shoe) { return shoe.Undo(); });
}

// The session holds no list of undone steps; whether one can be redone is for the copied shoe to
// answer, and the journal then writes it like a new step.
bool TTableSession::Redo()
{
    return Try([](TShoe& shoe) { return shoe.Redo(); });
}
