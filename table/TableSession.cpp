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

void TTableSession::Adopt(TShoe shoe)
{
    FShoe.emplace(std::move(shoe));
    FNextOdds = NextCoupOdds(*FShoe);
    FCurrentOdds = FShoe->CurrentCoup() ? CurrentCoupOdds(*FShoe) : FNextOdds;
}

bool TTableSession::Resume()
{
    if (FJournal && FJournal->IsOpen()) {
        if (const std::optional<TJournalShoe> open = FJournal->OpenShoe()) {
            if (const std::optional<TRuleSet> rules = RulesOfText(open->Rules)) {
                TShoe shoe(open->Setup, *rules, FTally);
                if (TJournal::Replay(FJournal->Cards(open->Id), shoe) &&
                    FJournal->Follow(open->Id)) {
                    FShoeId = open->Id;
                    FRulesText = open->Rules;
                    Adopt(std::move(shoe));
                    emit ShoeStarted();
                    emit ShoeChanged();
                    return true;
                }
            }
        }
    }
    NewShoe(TShoeSetup{}, QStringLiteral("standard"));
    return false;
}

bool TTableSession::NewShoe(const TShoeSetup& setup, const QString& rulesText)
{
    QString error;
    const std::optional<TRuleSet> rules = RulesOfText(rulesText, &error);
    if (!rules) {
        emit Refused(error);
        return false;
    }
    if (FJournal && FJournal->IsOpen()) {
        const int64_t id = FJournal->StartShoe(setup, rulesText);
        if (id == 0) {
            emit Refused(
                QCoreApplication::translate("TTableSession", "The journal cannot be written: %1")
                    .arg(FJournal->LastError()));
            return false;
        }
        FShoeId = id;
    } else {
        ++FShoeId;
    }
    FRulesText = rulesText;
    Adopt(TShoe(setup, *rules, FTally));
    emit ShoeStarted();
    emit ShoeChanged();
    return true;
}

template <class Step> bool TTableSession::Try(Step&& step)
{
    TShoe next = *FShoe;
    if (!step(next))
        return false;
    if (FJournal && FJournal->IsOpen() && !FJournal->Sync(next)) {
        emit Refused(
            QCoreApplication::translate("TTableSession", "The journal cannot be written: %1")
                .arg(FJournal->LastError()));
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
