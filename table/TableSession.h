// table/TableSession.h — the shoe the window follows, its journal and its odds.
//
// Every step the user takes (a card, a burn, the face-down count, undo, redo,
// a new shoe) comes here. The step is tried on a copy of the shoe, written to
// the journal, and only once the journal has it does the copy become the shoe;
// then the odds of the next coup and of the coup in progress are computed
// from the engine and ShoeChanged tells every panel. A refused card changes
// nothing and comes back as Refused with the shoe's reason; so does a step the
// journal could not write, which is then neither shown nor kept. A shoe that
// is over has no next coup: its odds are unknown, not those of a coup that
// will never be dealt.
//
// The session never ends a shoe the table did not end. An open shoe the
// journal cannot deal again is named with the reason and left as it was
// written; until a new shoe is started beside it, every step is refused with
// that reason (Halted). A read-only journal shows its open shoe and refuses
// every step the same way.
//
// Panels added later plug in here: read Shoe(), NextOdds() and CurrentOdds()
// in a slot connected to ShoeChanged.
#pragma once

#include "Journal.h"
#include "Shoe.h"
#include "ShoeEvent.h"
#include "ShoeOdds.h"
#include "ShoeRecord.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <optional>

class TCompiledTally;
struct TJournalError;

class TTableSession : public QObject
{
    Q_OBJECT

public:
    // journal may be nullptr: the shoe is then kept only in memory. The
    // session deals at table, whose shoes are its rows of the journal; several
    // sessions share one journal, each at its own table.
    TTableSession(const TCompiledTally& tally, TJournal* journal,
                  TJournalTable table = {kFirstTable, QString::fromLatin1(kFirstTableName)},
                  QObject* parent = nullptr);

    // Takes up the journal's open shoe, or starts the default shoe when there
    // is none. When the open shoe cannot be dealt again it is left alone, and
    // Halted says which and why. True when an open shoe was resumed.
    bool Resume();
    // Ends the current shoe and starts a new one; rules is a preset name or the
    // text of a rule file, as the journal stores it.
    bool NewShoe(const TShoeSetup& setup, const QString& rules);

    // suit for a shoe that tracks suits, kNoSuit for one that does not.
    bool Deal(int32_t rank, int32_t suit = kNoSuit);
    bool Burn(int32_t rank, int32_t suit = kNoSuit);
    bool SetFaceDown(int32_t count);
    // Any event of the event language, as if typed: a feed's cards go the
    // way of the keyboard's. When refused, why says so in plain English for
    // the shoe's own refusals (a feed's client reads it), else as Refused does.
    bool Apply(const TShoeEvent& event, QString* why = nullptr);
    bool Undo();
    bool Redo();

    [[nodiscard]] const TShoe& Shoe() const { return *FShoe; }
    [[nodiscard]] const TCoupOdds& NextOdds() const { return FNextOdds; }
    [[nodiscard]] const TCoupOdds& CurrentOdds() const { return FCurrentOdds; }
    [[nodiscard]] int64_t ShoeId() const { return FShoeId; }
    [[nodiscard]] const TJournalTable& Table() const { return FTable; }
    [[nodiscard]] const QString& RulesText() const { return FRulesText; }
    [[nodiscard]] const TCompiledTally& Tally() const { return FTally; }
    [[nodiscard]] TJournal* Journal() const { return FJournal; }
    // Why every step is refused now (a read-only journal, an open shoe that
    // cannot be dealt again); empty while steps are taken.
    [[nodiscard]] const QString& Halted() const { return FHalt; }
    // How long after the last step the journal's log is copied into its file.
    static constexpr int kCheckpointIdleMs = 1500;

signals:
    // After every change of the shoe, once the journal holds it and the odds are new.
    void ShoeChanged();
    // A new shoe replaced the old one (ShoeChanged follows).
    void ShoeStarted();
    // A card the shoe would not take, or a step the journal could not write.
    void Refused(const QString& reason);

private:
    template <class Step> bool Try(Step&& step);
    void Adopt(TShoe shoe);
    // Shows the default shoe, written nowhere, with every step refused for why.
    void Halt(const QString& why);
    // After a step the journal found changed under it: the followed shoe as
    // the journal now holds it.
    void Reload(const QString& why);

    const TCompiledTally& FTally;
    TJournal* FJournal;
    TJournalTable FTable;
    std::optional<TShoe> FShoe;
    TCoupOdds FNextOdds;
    TCoupOdds FCurrentOdds;
    int64_t FShoeId = 0;
    QString FRulesText;
    QString FHalt;
    // Restarted by every step written: the copy's disk flushes come in a
    // pause of the table, not in a key's wait for its repaint.
    QTimer FCheckpoint;
};

// The text of a refusal in the user's language.
[[nodiscard]] QString RefusalMessage(const TCardEntry& entry);

// The reasons the plain C++ gives as values, in the user's language: why a
// set-up makes no shoe, why a shoe's rows cannot be dealt again (each a clause
// that the sentences naming the shoe take in), and what the journal could not
// do. SQLite's and the rule reader's own words are quoted as they come.
[[nodiscard]] QString SetupMessage(const TSetupCheck& check);
[[nodiscard]] QString ReplayMessage(const TReplayRefusal& refusal);
[[nodiscard]] QString JournalErrorMessage(const TJournalError& error);
