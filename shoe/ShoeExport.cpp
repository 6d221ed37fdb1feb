/*
 * Writes the finished coups of a shoe as CSV or as JSON, one row or object per coup, with its
 * cards by slot, its result and the EVs recorded when it opened. Both forms walk the slots through
 * kSlots and get the card text from SlotText, so they agree on order and spelling. The JSON also
 * carries a head with the shoe's set-up and the facts the caller passes in. Nothing here changes
 * the shoe.
 */
#include "ShoeExport.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace {

constexpr std::array<TSlot, 6> kSlots = {TSlot::Player1, TSlot::Banker1, TSlot::Player2,
                                         TSlot::Banker2, TSlot::Player3, TSlot::Banker3};

// EVs as plain decimals with enough digits to tell any two bets apart.
std::string EvText(long double ev)
{
    // An unknown EV becomes an empty field, so it cannot be mistaken for an EV of zero.
    if (std::isnan(ev))
        return {};
    char text[40];
    std::snprintf(text, sizeof text, "%.10Lf", ev);
    return text;
}

// The card in a slot: its rank, with its suit in a shoe that tracks suits.
std::string SlotText(const TShoeCoup& coup, TSlot slot)
{
    // Rank 0 marks an empty slot, as P3 is when only the banker draws a third card; the empty text
    // keeps the later columns in place.
    const int32_t rank = coup.RankAt(slot);
    const int32_t suit = coup.SuitAt(slot);
    if (rank == 0)
        return {};
    return suit == kNoSuit ? std::string(RankName(rank)) : CardName(CardIndex(rank, suit));
}

} // namespace

// ExportCsv writes its fields in this same order by hand, so a column added here needs its field
// there at the same position. Fifteen columns are fixed and one follows per bet: three bets make
// eighteen.
std::vector<std::string> ExportColumns(const TShoe& shoe)
{
    std::vector<std::string> columns = {"coup"};
    for (const TSlot slot : kSlots)
        columns.emplace_back(SlotName(slot));
    for (const char* name : {"player_total", "banker_total", "winner", "player_natural",
                             "banker_natural", "player_pair", "banker_pair", "cards_left"})
        columns.emplace_back(name);
    for (const TBet& bet : shoe.Rules().Bets)
        columns.push_back("ev_" + std::string(bet.Def->Id));
    return columns;
}

std::string ExportCsv(const TShoe& shoe)
{
    std::string out;
    const std::vector<std::string> columns = ExportColumns(shoe);
    for (size_t i = 0; i < columns.size(); ++i)
        out += (i ? "," : "") + columns[i];
    out += "\r\n";
    // No field can hold a comma, a quote or a line break, so none is quoted.
    for (const TShoeCoup& coup : shoe.Coups()) {
        // The outcome and pairs are set only once a coup is complete, so one still being dealt
        // would export default values.
        if (!coup.Complete)
            continue;
        out += std::to_string(coup.Number);
        for (const TSlot slot : kSlots)
            out += "," + SlotText(coup, slot);
        out += "," + std::to_string(coup.Outcome.PlayerTotal);
        out += "," + std::to_string(coup.Outcome.BankerTotal);
        out += std::string(",") + std::string(WinnerName(coup.Outcome.Winner()));
        out += coup.Outcome.PlayerNatural() ? ",1" : ",0";
        out += coup.Outcome.BankerNatural() ? ",1" : ",0";
        out += coup.PlayerPair ? ",1" : ",0";
        out += coup.BankerPair ? ",1" : ",0";
        // Counted when the coup opened, before its own cards came out: the same moment the EVs
        // belong to.
        out += "," + std::to_string(coup.CardsLeftBefore);
        for (const long double ev : coup.EvBefore)
            out += "," + EvText(ev);
        out += "\r\n";
    }
    return out;
}

std::string ExportJson(const TShoe& shoe, const TShoeFacts& facts)
{
    using nlohmann::ordered_json;
    ordered_json counts = ordered_json::object();
    // The counts the shoe started with, not those left; ordered_json keeps them in rank order.
    for (int32_t rank = 1; rank <= kRanks; ++rank)
        counts[std::string(RankName(rank))] = shoe.Setup().Counts[rank];
    ordered_json head = {
        {"id", facts.Id},
        {"started", facts.Started},
        {"ended", facts.Ended.empty() ? ordered_json(nullptr) : ordered_json(facts.Ended)},
        {"decks", shoe.Setup().Decks},
        {"counts", counts},
        {"rules", shoe.Rules().Name},
        {"cut_card", shoe.Setup().CutCard},
    };
    ordered_json coups = ordered_json::array();
    for (const TShoeCoup& coup : shoe.Coups()) {
        if (!coup.Complete)
            continue;
        ordered_json row = {{"coup", coup.Number}};
        for (const TSlot slot : kSlots) {
            const std::string card = SlotText(coup, slot);
            row[std::string(SlotName(slot))] =
                card.empty() ? ordered_json(nullptr) : ordered_json(card);
        }
        row["player_total"] = coup.Outcome.PlayerTotal;
        row["banker_total"] = coup.Outcome.BankerTotal;
        row["winner"] = std::string(WinnerName(coup.Outcome.Winner()));
        row["player_natural"] = coup.Outcome.PlayerNatural();
        row["banker_natural"] = coup.Outcome.BankerNatural();
        row["player_pair"] = coup.PlayerPair;
        row["banker_pair"] = coup.BankerPair;
        row["cards_left"] = coup.CardsLeftBefore;
        ordered_json ev = ordered_json::object();
        // Bounded by both lists, so a coup with fewer EVs than the rule set has bets leaves out
        // the rest.
        for (size_t i = 0; i < shoe.Rules().Bets.size() && i < coup.EvBefore.size(); ++i) {
            const long double value = coup.EvBefore[i];
            // JSON has no NaN, so an unknown EV is written as null. The others are narrowed to
            // double, the type the library stores.
            ev[std::string(shoe.Rules().Bets[i].Def->Id)] =
                std::isnan(value) ? ordered_json(nullptr)
                                  : ordered_json(static_cast<double>(value));
        }
        row["ev"] = ev;
        coups.push_back(std::move(row));
    }
    // With its default settings, dump throws if a string is not valid UTF-8, and that includes the
    // Id and times given in facts.
    return ordered_json{{"shoe", head}, {"coups", coups}}.dump(2) + "\n";
}
