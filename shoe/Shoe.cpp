#include "Shoe.h"

#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr std::array<std::string_view, 6> kSlotNames = {"P1", "B1", "P2", "B2", "P3", "B3"};

bool IsPlayerSlot(TSlot slot)
{
    return slot == TSlot::Player1 || slot == TSlot::Player2 || slot == TSlot::Player3;
}

int32_t Sum(const TRankCounts& counts)
{
    int32_t total = 0;
    for (const int32_t count : counts.ByRank)
        total += count;
    return total;
}

} // namespace

std::string_view SlotName(TSlot slot)
{
    const auto index = static_cast<size_t>(slot);
    return index < kSlotNames.size() ? kSlotNames[index] : std::string_view();
}

TSlot SlotOfName(std::string_view name)
{
    for (size_t i = 0; i < kSlotNames.size(); ++i)
        if (kSlotNames[i] == name)
            return static_cast<TSlot>(i);
    return TSlot::None;
}

int32_t TShoeCoup::RankAt(TSlot slot) const
{
    for (int32_t i = 0; i < CardCount; ++i)
        if (DealtSlots[static_cast<size_t>(i)] == slot)
            return Dealt[static_cast<size_t>(i)];
    return 0;
}

std::vector<int32_t> TShoeCoup::Values() const
{
    std::vector<int32_t> values;
    for (int32_t i = 0; i < CardCount; ++i)
        values.push_back(RankValue(Dealt[static_cast<size_t>(i)]));
    return values;
}

std::vector<int32_t> TShoeCoup::Ranks() const
{
    return {Dealt.begin(), Dealt.begin() + CardCount};
}

int32_t TShoeCoup::PlayerTotal() const
{
    int32_t total = 0;
    for (int32_t i = 0; i < CardCount; ++i)
        if (IsPlayerSlot(DealtSlots[static_cast<size_t>(i)]))
            total += RankValue(Dealt[static_cast<size_t>(i)]);
    return total % 10;
}

int32_t TShoeCoup::BankerTotal() const
{
    int32_t total = 0;
    for (int32_t i = 0; i < CardCount; ++i)
        if (!IsPlayerSlot(DealtSlots[static_cast<size_t>(i)]))
            total += RankValue(Dealt[static_cast<size_t>(i)]);
    return total % 10;
}

std::string RefusalText(const TCardEntry& entry)
{
    switch (entry.Refusal) {
    case TRefusal::None:
        return {};
    case TRefusal::NoRank:
        return "not a card";
    case TRefusal::NoneLeft:
        return "no " + std::string(RankName(entry.Rank)) + " left";
    case TRefusal::Empty:
        return "no card left in the shoe";
    case TRefusal::BurnInCoup:
        return "no burn while a coup is being dealt";
    }
    return {};
}

TShoe::TShoe(const TShoeSetup& setup, TRuleSet rules, const TCompiledTally& tally)
    : FSetup(setup), FRules(std::move(rules)), FTally(&tally), FLeft(setup.Counts),
      FCardsLeft(Sum(setup.Counts)), FTotal(FCardsLeft)
{
}

TCardEntry TShoe::Check(int32_t rank) const
{
    if (rank < 1 || rank > kRanks)
        return {TRefusal::NoRank, rank};
    if (FCardsLeft == 0)
        return {TRefusal::Empty, rank};
    if (FLeft[rank] <= 0)
        return {TRefusal::NoneLeft, rank};
    return {TRefusal::None, rank};
}

TCardEntry TShoe::Deal(int32_t rank)
{
    const TCardEntry entry = Check(rank);
    if (!entry.Accepted())
        return entry;
    TDealtCard step;
    step.Rank = rank;
    Apply(step);
    FRedo.clear();
    return entry;
}

TCardEntry TShoe::Burn(int32_t rank)
{
    TCardEntry entry = Check(rank);
    if (entry.Accepted() && CurrentCoup())
        entry.Refusal = TRefusal::BurnInCoup;
    if (!entry.Accepted())
        return entry;
    TDealtCard step;
    step.Rank = rank;
    step.Burned = true;
    step.FaceDown = RankValue(rank);
    Apply(step);
    FRedo.clear();
    return entry;
}

bool TShoe::SetFaceDown(int32_t count)
{
    if (FSteps.empty() || !FSteps.back().Burned || count < 0)
        return false;
    TDealtCard step = FSteps.back();
    Revert();
    step.FaceDown = count;
    Apply(step);
    FRedo.clear();
    return true;
}

bool TShoe::Undo()
{
    if (FSteps.empty())
        return false;
    FRedo.push_back(FSteps.back());
    Revert();
    return true;
}

bool TShoe::Redo()
{
    if (FRedo.empty())
        return false;
    TDealtCard step = FRedo.back();
    FRedo.pop_back();
    Apply(step);
    return true;
}

void TShoe::OpenCoup()
{
    TShoeCoup coup;
    coup.Number = static_cast<int32_t>(FCoups.size()) + 1;
    coup.LeftBefore = FLeft;
    coup.CardsLeftBefore = FCardsLeft;
    if (FCardsLeft >= kMinCards) {
        const TOutcomeDistribution outcomes = FTally->Distribute(FLeft.Values(), FCardsLeft);
        const TPairTally pairs = TallyPairs(FLeft, FCardsLeft);
        for (const TBetOdds& odds : EvaluateBets(FRules, outcomes, &pairs))
            coup.EvBefore.push_back(odds.Ev);
    } else {
        coup.EvBefore.assign(FRules.Bets.size(), std::numeric_limits<long double>::quiet_NaN());
    }
    FCoups.push_back(std::move(coup));
}

void TShoe::Apply(const TDealtCard& given)
{
    TDealtCard step = given;
    const int32_t cutAt = FTotal - FSetup.CutCard;
    if (!step.Burned && !CurrentCoup())
        OpenCoup();
    --FLeft[step.Rank];
    --FCardsLeft;
    if (step.Burned) {
        step.Coup = 0;
        step.Slot = TSlot::None;
        const int32_t before = FCardsOut;
        FCardsOut += 1 + step.FaceDown;
        // Burns come only between coups, so the next coup is the last but one.
        if (FCutCoup < 0 && before < cutAt && FCardsOut >= cutAt)
            FCutCoup = static_cast<int32_t>(FCoups.size());
    } else {
        TShoeCoup& coup = FCoups.back();
        const std::vector<int32_t> values = coup.Values();
        step.Coup = coup.Number;
        step.Slot = ::NextSlot(values);
        assert(step.Slot != TSlot::None);
        coup.Dealt[static_cast<size_t>(coup.CardCount)] = step.Rank;
        coup.DealtSlots[static_cast<size_t>(coup.CardCount)] = step.Slot;
        ++coup.CardCount;
        if (::NextSlot(coup.Values()) == TSlot::None) {
            coup.Complete = true;
            coup.Outcome = CoupOutcome(coup.Values());
            coup.PlayerPair = coup.Dealt[0] == coup.Dealt[2];
            coup.BankerPair = coup.Dealt[1] == coup.Dealt[3];
        }
        ++FCardsOut;
        if (FCutCoup < 0 && FCardsOut >= cutAt)
            FCutCoup = coup.Number;
    }
    FSteps.push_back(step);
}

void TShoe::Revert()
{
    const TDealtCard step = FSteps.back();
    FSteps.pop_back();
    ++FLeft[step.Rank];
    ++FCardsLeft;
    FCardsOut -= step.Burned ? 1 + step.FaceDown : 1;
    if (!step.Burned) {
        TShoeCoup& coup = FCoups.back();
        --coup.CardCount;
        coup.Dealt[static_cast<size_t>(coup.CardCount)] = 0;
        coup.Complete = false;
        coup.Outcome = {};
        coup.PlayerPair = coup.BankerPair = false;
        if (coup.CardCount == 0)
            FCoups.pop_back();
    }
    if (FCardsOut < FTotal - FSetup.CutCard)
        FCutCoup = -1;
}

int32_t TShoe::CompleteCoups() const
{
    const auto begun = static_cast<int32_t>(FCoups.size());
    return CurrentCoup() ? begun - 1 : begun;
}

const TShoeCoup* TShoe::CurrentCoup() const
{
    if (FCoups.empty() || FCoups.back().Complete)
        return nullptr;
    return &FCoups.back();
}

TSlot TShoe::NextSlot() const
{
    const TShoeCoup* coup = CurrentCoup();
    return coup ? ::NextSlot(coup->Values()) : TSlot::Player1;
}

int32_t TShoe::CardsToCut() const
{
    const int32_t toCut = FTotal - FSetup.CutCard - FCardsOut;
    return toCut > 0 ? toCut : 0;
}

int32_t TShoe::LastCoup() const
{
    return FCutCoup < 0 ? 0 : FCutCoup + 1;
}

bool TShoe::Ended() const
{
    return LastCoup() > 0 && CompleteCoups() >= LastCoup();
}
