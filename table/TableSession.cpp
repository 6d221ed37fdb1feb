#include "TableSession.h"

#include "Journal.h"

#include <QCoreApplication>

#include <utility>

QString RefusalMessage(const TCardEntry& entry)
{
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
    }
    return {};
}

TTableSession::TTableSession(const TCompiledTally& tally, TJournal* journal, QObject* parent)
    : QObject(parent), FTally(tally), FJournal(journal)
{
    FRulesText = QStringLiteral("standard");
    Adopt(TShoe(TShoeSetup{}, *PresetRuleSet("standard"), FTally));
}

namespace {

QString CannotBeWritten(const QString& error)
{
    return QCoreApplication::translate("TTableSession", "The journal cannot be written: %1")
        .arg(error);
}

QString ReadOnlyText()
{
    return QCoreApplication::translate(
        "TTableSession", "The journal is open read-only: it shows the shoe and takes no card");
}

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
    FCurrentOdds = FShoe->CurrentCoup() ? CurrentCoupOdds(*FShoe) : FNextOdds;
}

void TTableSession::Halt(const QString& why)
{
    FHalt = why;
    FShoeId = 0;
    FRulesText = QStringLiteral("standard");
    Adopt(TShoe(TShoeSetup{}, *PresetRuleSet("standard"), FTally));
    emit ShoeStarted();
    emit ShoeChanged();
}

bool TTableSession::Resume()
{
    if (!FJournal || !FJournal->IsOpen()) {
        NewShoe(TShoeSetup{}, QStringLiteral("standard"));
        return false;
    }
    const bool readOnly = FJournal->IsReadOnly();
    const std::optional<TJournalShoe> open = FJournal->OpenShoe();
    QString why;
    std::optional<TShoe> shoe;
    if (open)
        shoe = LoadShoe(*FJournal, *open, FTally, &why);
    if (shoe && !readOnly && !FJournal->Follow(open->Id)) {
        why = FJournal->LastError();
        shoe.reset();
    }
    if (shoe) {
        FShoeId = open->Id;
        FRulesText = open->Rules;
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
    if (readOnly) {
        Halt(ReadOnlyText());
        return false;
    }
    NewShoe(TShoeSetup{}, QStringLiteral("standard"));
    return false;
}

bool TTableSession::NewShoe(const TShoeSetup& setup, const QString& rulesText)
{
    if (FJournal && FJournal->IsOpen() && FJournal->IsReadOnly()) {
        emit Refused(ReadOnlyText());
        return false;
    }
    if (const std::string wrong = CheckShoeSetup(setup); !wrong.empty()) {
        emit Refused(QString::fromStdString(wrong));
        return false;
    }
    QString error;
    const std::optional<TRuleSet> rules = RulesOfText(rulesText, &error);
    if (!rules) {
        emit Refused(error);
        return false;
    }
    if (FJournal && FJournal->IsOpen()) {
        const int64_t id = FJournal->StartShoe(setup, rulesText);
        if (id == 0) {
            emit Refused(CannotBeWritten(FJournal->LastError()));
            return false;
        }
        FShoeId = id;
    } else {
        ++FShoeId;
    }
    FHalt.clear();
    FRulesText = rulesText;
    Adopt(TShoe(setup, *rules, FTally));
    emit ShoeStarted();
    emit ShoeChanged();
    return true;
}

void TTableSession::Reload(const QString& why)
{
    QString broken = QStringLiteral("it is no longer in the journal");
    const std::optional<TJournalShoe> row = FJournal->Shoe(FShoeId);
    std::optional<TShoe> shoe;
    if (row)
        shoe = LoadShoe(*FJournal, *row, FTally, &broken);
    if (shoe && FJournal->Follow(FShoeId)) {
        Adopt(std::move(*shoe));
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
    Halt(BrokenShoeText(id, broken, false));
    emit Refused(FHalt);
}

template <class Step> bool TTableSession::Try(Step&& step)
{
    if (!FHalt.isEmpty()) {
        emit Refused(FHalt);
        return false;
    }
    TShoe next = *FShoe;
    if (!step(next))
        return false;
    if (FJournal && FJournal->IsOpen() && !FJournal->Sync(next)) {
        if (FJournal->Diverged())
            Reload(FJournal->LastError());
        else
            emit Refused(CannotBeWritten(FJournal->LastError()));
        return false;
    }
    Adopt(std::move(next));
    emit ShoeChanged();
    return true;
}

bool TTableSession::Deal(int32_t rank)
{
    return Try([&](TShoe& shoe) {
        const TCardEntry entry = shoe.Deal(rank);
        if (!entry.Accepted())
            emit Refused(RefusalMessage(entry));
        return entry.Accepted();
    });
}

bool TTableSession::Burn(int32_t rank)
{
    return Try([&](TShoe& shoe) {
        const TCardEntry entry = shoe.Burn(rank);
        if (!entry.Accepted())
            emit Refused(RefusalMessage(entry));
        return entry.Accepted();
    });
}

bool TTableSession::SetFaceDown(int32_t count)
{
    return Try([&](TShoe& shoe) { return shoe.SetFaceDown(count); });
}

bool TTableSession::Undo()
{
    return Try([](TShoe& shoe) { return shoe.Undo(); });
}

bool TTableSession::Redo()
{
    return Try([](TShoe& shoe) { return shoe.Redo(); });
}
