/*
 * Turns a rule set's bets into flat tables once, then reads each shoe's EVs and winner tally from
 * a short array of counts. The constructor groups the outcomes into sets and stores bets, lines
 * and set numbers as nested index ranges over three vectors. Evaluate and EvaluateMany have the
 * compiled tally fill the set counts, then pass them to FromCounts, which walks those ranges. Both
 * are const and keep the counts on the stack, so the tables stay as the constructor left them.
 */
#include "CompiledBets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

TCompiledBets::TCompiledBets(const TCompiledTally& compiled, const TRuleSet& rules)
    : FCompiled(compiled)
{
    // An outcome's set: its winner and its line in every outcome bet.
    const std::array<bool, kOutcomeCount>& dealable = DealableOutcomes();
    std::map<std::vector<int32_t>, uint16_t> setOfKey;
    std::array<uint16_t, kOutcomeCount> setOf{};
    for (int32_t e = 0; e < kOutcomeCount; ++e) {
        if (!dealable[static_cast<size_t>(e)])
            continue; // counts 0, in set 0 or any other
        std::vector<int32_t> key{static_cast<int32_t>(OutcomeAt(e).Winner())};
        for (const TBet& bet : rules.Bets)
            if (bet.Def->Events == TBetEvents::Outcome)
                key.push_back(bet.Def->LineAt(e));
        // The size is read before the insertion, so a new key gets the next free number, which is
        // also the index its winner takes in FWinner. The two must grow together, because
        // FromCounts looks up a winner by set number.
        const auto [it, added] = setOfKey.emplace(key, static_cast<uint16_t>(setOfKey.size()));
        if (added)
            FWinner.push_back(OutcomeAt(e).Winner());
        setOf[static_cast<size_t>(e)] = it->second;
    }
    // The evaluating methods hold the counts in stack arrays of kMaxSets entries per shoe, so more
    // sets would run past their end.
    if (FWinner.size() > kMaxSets)
        throw std::length_error("more outcome sets than foreseen");
    FSets = compiled.CompileOutcomeSets(setOf, static_cast<uint16_t>(FWinner.size()));

    for (const TBet& bet : rules.Bets) {
        const TBetDef& def = *bet.Def;
        const size_t lose = LoseLine(def);
        // LineEnd stays 0 until the lines are stored. A bet whose lines all pay the same keeps an
        // empty range, and its EV is the losing pay alone.
        TBetLines lines{def.Events, static_cast<uint32_t>(FLines.size()), 0, bet.Pays[lose]};
        for (size_t line = 0; line < def.Lines.size(); ++line) {
            if (line == lose || bet.Pays[line] == bet.Pays[lose])
                continue;
            // Pays is the gain over losing, while Wins looks at the pay itself. With pays of 0.95,
            // 0 and -1 for the loss, the stored gains are 1.95 and 1, and only the first line
            // wins; chances of 0.4 and 0.1 then give -1 + 0.78 + 0.1 = -0.12.
            TLine compiledLine{static_cast<uint32_t>(FLineSets.size()), 0,
                               bet.Pays[line] - bet.Pays[lose], bet.Pays[line] > 0};
            if (def.Events == TBetEvents::Outcome) {
                // Every outcome of a set ends the bet on the same line, so one stands for all.
                std::vector<bool> taken(FWinner.size(), false);
                for (int32_t e = 0; e < kOutcomeCount; ++e) {
                    const uint16_t set = setOf[static_cast<size_t>(e)];
                    // Without taken, a set holding several outcomes would be listed once for each,
                    // and FromCounts would add its whole count every time.
                    if (dealable[static_cast<size_t>(e)] && !taken[set] &&
                        static_cast<size_t>(def.LineAt(e)) == line) {
                        taken[set] = true;
                        FLineSets.push_back(set);
                    }
                }
            } else {
                // Here the entries are event numbers, not set numbers, so FromCounts must use them
                // on the opening counts.
                const int32_t events = EventCount(def.Events);
                for (int32_t e = 0; e < events; ++e)
                    if (static_cast<size_t>(def.LineAt(e)) == line)
                        FLineSets.push_back(static_cast<uint16_t>(e));
            }
            compiledLine.SetEnd = static_cast<uint32_t>(FLineSets.size());
            FLines.push_back(compiledLine);
        }
        lines.LineEnd = static_cast<uint32_t>(FLines.size());
        FBets.push_back(lines);
    }
}

TShoeTally TCompiledBets::Evaluate(const TShoeCounts& counts, int32_t n, const TPairTally* pairs,
                                   std::span<long double> ev, std::span<long double> win) const
{
    if (ev.size() < FBets.size() || (!win.empty() && win.size() < FBets.size()))
        throw std::invalid_argument("fewer EV places than bets");
    std::array<int64_t, kMaxSets> count;
    FCompiled.CountOutcomeSets(FSets, counts, n, count.data());
    return FromCounts(count.data(), 1, n, pairs, ev.data(), win.empty() ? nullptr : win.data());
}

void TCompiledBets::EvaluateMany(std::span<const TShoeCounts> counts, std::span<const int32_t> n,
                                 std::span<const TPairTally* const> pairs,
                                 std::span<long double> ev, std::span<TShoeTally> tallies,
                                 TLaneKernel kernel) const
{
    const size_t shoes = counts.size();
    if (n.size() != shoes || (!pairs.empty() && pairs.size() != shoes) ||
        ev.size() < shoes * FBets.size() || tallies.size() < shoes)
        throw std::invalid_argument("the shoes, their card totals and the places disagree");
    constexpr size_t kLanes = TCompiledTally::kLanes;
    std::array<int64_t, kMaxSets * kLanes> count;
    for (size_t first = 0; first < shoes; first += kLanes) {
        const size_t lanes = std::min(kLanes, shoes - first);
        FCompiled.CountOutcomeSetsMany(FSets, counts.subspan(first, lanes), n.subspan(first, lanes),
                                       count.data(), kernel);
        for (size_t lane = 0; lane < lanes; ++lane) {
            // Set k of this shoe lies at k * kLanes + lane, hence the shifted pointer and the
            // stride. In a short last block only the lanes with a shoe are read.
            const size_t s = first + lane;
            tallies[s] =
                FromCounts(count.data() + lane, kLanes, n[s], pairs.empty() ? nullptr : pairs[s],
                           ev.data() + s * FBets.size());
        }
    }
}

TShoeTally TCompiledBets::FromCounts(const int64_t* count, size_t stride, int32_t n,
                                     const TPairTally* pairs, long double* ev,
                                     long double* win) const
{
    TShoeTally tally{SequenceCount(n), 0, 0, 0};
    for (size_t set = 0; set < FWinner.size(); ++set)
        (FWinner[set] == TWinner::Banker   ? tally.BankerWins
         : FWinner[set] == TWinner::Player ? tally.PlayerWins
                                           : tally.Ties) += count[set * stride];

    const auto outcomeTotal = static_cast<long double>(tally.Total);
    for (size_t b = 0; b < FBets.size(); ++b) {
        const TBetLines& bet = FBets[b];
        const bool onRanks = SettlesOnRanks(bet.Events);
        // This check must come before pairs is dereferenced below, since it may be null.
        if (!Settles(pairs, bet.Events)) {
            ev[b] = std::numeric_limits<long double>::quiet_NaN();
            if (win)
                win[b] = ev[b];
            continue;
        }
        long double sum = 0;
        int64_t wins = 0;
        const std::span<const int64_t> opening =
            onRanks ? EventCounts(*pairs, bet.Events) : std::span<const int64_t>();
        for (uint32_t l = bet.LineBegin; l < bet.LineEnd; ++l) {
            int64_t lineCount = 0;
            for (uint32_t i = FLines[l].SetBegin; i < FLines[l].SetEnd; ++i)
                lineCount += onRanks ? opening[FLineSets[i]] : count[FLineSets[i] * stride];
            sum += FLines[l].Pays * static_cast<long double>(lineCount);
            if (FLines[l].Wins)
                wins += lineCount;
        }
        // Opening events are counted against a total of their own, so their shares must not be
        // divided by the outcomes' total.
        const long double total =
            onRanks ? static_cast<long double>(EventTotal(*pairs, bet.Events)) : outcomeTotal;
        ev[b] = bet.LosePays + sum / total;
        // The lines left out pay what the loss does, and a loss never pays.
        if (win)
            win[b] = static_cast<long double>(wins) / total;
    }
    return tally;
}
