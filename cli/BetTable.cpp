/*
 * Turns the counts of one shoe into the odds of each bet in a rule set, and writes them as a table
 * or CSV. A shoe keeps the finest counts it was given and derives the coarser ones from them, so
 * the outcome distribution can read values while the opening tally reads suits or ranks. BetOddsOf
 * joins the two; the effect of removal calls it once for the whole shoe and once more for each
 * card that can go, then subtracts. There, a bet without odds travels as NaN and ends as an empty
 * cell.
 */
#include "BetTable.h"

#include "DecimalText.h"
#include "OddsReport.h"
#include "TextColumns.h"

#include <cmath>
#include <ostream>

namespace {

constexpr long double kPercent = 100.0L;
constexpr int32_t kTableDecimals = 4;
constexpr int32_t kCsvDecimals = 10;
constexpr int32_t kEorDecimals = 5;

std::string Percent(long double value, int32_t decimals, std::string_view separator)
{
    return FormatFixed(value * kPercent, decimals, separator);
}

std::string ValueName(int32_t value)
{
    return value == kTenValue ? "T" : value == kAce ? "A" : std::to_string(value);
}

std::vector<long double> EvOf(const std::vector<TBetOdds>& odds)
{
    std::vector<long double> ev;
    // NaN holds the bet's place, so indices still match rules.Bets, and it survives the
    // subtraction that gives a removal's change.
    for (const TBetOdds& o : odds)
        ev.push_back(o.Known ? o.Ev : std::nanl(""));
    return ev;
}

} // namespace

std::optional<TBetShoe> TBetShoe::FromCounts(std::span<const int32_t> counts)
{
    TBetShoe shoe;
    // The number of counts alone picks the form. Suits are summed into ranks and ranks into
    // values, so a card shoe has all three filled and a value shoe only Values.
    if (counts.size() == static_cast<size_t>(kCards)) {
        TSuitCounts cards;
        std::copy(counts.begin(), counts.end(), cards.ByCard.begin());
        shoe.Suits = cards;
        shoe.Ranks = cards.Ranks();
        shoe.Values = shoe.Ranks->Values();
        return shoe;
    }
    if (counts.size() == static_cast<size_t>(kRanks)) {
        TRankCounts ranks;
        // Ranks and values count from 1 but the span from 0: counts[0] is rank 1.
        for (int32_t rank = 1; rank <= kRanks; ++rank)
            ranks[rank] = counts[static_cast<size_t>(rank - 1)];
        shoe.Ranks = ranks;
        shoe.Values = ranks.Values();
        return shoe;
    }
    if (counts.size() != static_cast<size_t>(kTenValue))
        return std::nullopt;
    for (int32_t value = kAce; value <= kTenValue; ++value)
        shoe.Values[value] = counts[static_cast<size_t>(value - 1)];
    return shoe;
}

// n has to be the card total of this very shoe, since both the distribution and the opening tally
// are worked out from it.
std::vector<TBetOdds> BetOddsOf(const TRuleSet& rules, const TBetShoe& shoe, int32_t n,
                                const TCompiledTally& compiled)
{
    const TOutcomeDistribution outcomes = compiled.Distribute(shoe.Values, n);
    const std::optional<TPairTally> pairs = OpeningOf(rules, shoe, n);
    return EvaluateBets(rules, outcomes, pairs ? &*pairs : nullptr);
}

std::string_view NeedsText(const TBetDef& def)
{
    // Chosen by the bet alone: one that settles on suits asks for suits even when the shoe lacks
    // ranks too.
    return SettlesOnSuits(def.Events) ? kNeedsSuitsText : kNeedsRanksText;
}

std::optional<TPairTally> OpeningOf(const TRuleSet& rules, const TBetShoe& shoe, int32_t n)
{
    // Suits come first because a card shoe has Ranks set as well, and the rank tally would lose
    // what the suits tell.
    if (shoe.Suits)
        return TallyOpening(*shoe.Suits, n);
    if (shoe.Ranks)
        return TallyOpeningFor(rules, *shoe.Ranks, n);
    return std::nullopt;
}

void AppendFraction(std::string& out, long double value)
{
    AppendFixedDouble(out, static_cast<double>(value), kCsvDecimals);
}

std::string FormatFraction(long double value)
{
    std::string text;
    AppendFraction(text, value);
    return text;
}

std::string FormatPays(long double pays, std::string_view separator)
{
    std::string text = FormatFixed(pays, 6, separator);
    const size_t point = text.find(separator);
    // Zeros are trimmed only behind a separator, so a whole number such as 100 could not lose its
    // own. 0.950000 becomes 0.95; 11.000000 becomes "11." and then, with nothing left behind the
    // separator, 11. Using separator.size() allows for one of several bytes.
    if (point != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.size() == point + separator.size())
            text.erase(point);
    }
    return text;
}

void WriteBetTable(const TRuleSet& rules, const std::vector<TBetOdds>& odds,
                   std::string_view separator, std::ostream& out)
{
    std::vector<TTextRow> rows;
    for (size_t b = 0; b < rules.Bets.size(); ++b) {
        const TBet& bet = rules.Bets[b];
        const TBetDef& def = *bet.Def;
        // Without odds the bet gets a single row, its id and the note, in place of one row per
        // line.
        if (!odds[b].Known) {
            rows.push_back({{std::string(def.Id)}, std::string(NeedsText(def))});
            continue;
        }
        for (size_t line = 0; line < def.Lines.size(); ++line) {
            TTextRow row;
            row.Cells = {line == 0 ? std::string(def.Id) : std::string(),
                         std::string(def.Lines[line].Name), FormatPays(bet.Pays[line], separator),
                         Percent(odds[b].Probability[line], kTableDecimals, separator)};
            // The EV belongs to the bet as a whole, so it stands on the first line only, like the
            // id.
            if (line == 0)
                row.Cells.push_back(Percent(odds[b].Ev, kTableDecimals, separator));
            rows.push_back(std::move(row));
        }
    }
    out << "Rule set " << rules.Name
        << ". Probability of each way a bet ends and its EV per unit staked, in percent; "
           "a push counts as a bet made.\n";
    WriteTextColumns({"bet", "line", "pays", "probability", "EV"}, rows, out, 2);
}

void WriteBetCsv(const TRuleSet& rules, const std::vector<TBetOdds>& odds, std::ostream& out)
{
    out << "bet,line,pays,probability,ev\n";
    for (size_t b = 0; b < rules.Bets.size(); ++b) {
        const TBet& bet = rules.Bets[b];
        const TBetDef& def = *bet.Def;
        for (size_t line = 0; line < def.Lines.size(); ++line) {
            out << def.Id << ',' << def.Lines[line].Name << ',' << FormatPays(bet.Pays[line], ".")
                << ',';
            // A bet without odds keeps its rows here; the lone comma leaves both probability and
            // ev empty, so the column count holds.
            if (odds[b].Known)
                out << FormatFraction(odds[b].Probability[line]) << ','
                    << FormatFraction(odds[b].Ev);
            else
                out << ',';
            out << '\n';
        }
    }
}

TBetEffect BetEffectOfRemoval(const TRuleSet& rules, const TBetShoe& shoe, int32_t n,
                              const TCompiledTally& compiled)
{
    TBetEffect effect{n, EvOf(BetOddsOf(rules, shoe, n, compiled)), {}};
    // The finest counts present decide what one card means: 52 cards, thirteen ranks or ten
    // values.
    const int32_t cards = shoe.Suits ? kCards : shoe.Ranks ? kRanks : kTenValue;
    for (int32_t card = 1; card <= cards; ++card) {
        // Each removal starts from the full shoe, so the cards taken out never add up.
        TBetShoe fewer = shoe;
        TBetRemoval removal;
        if (shoe.Suits) {
            // card runs from 1 in all three forms, but CardName and ByCard count from 0, hence the
            // card - 1 here and not for ranks or values.
            removal.Card = CardName(card - 1);
            removal.Count = shoe.Suits->ByCard[static_cast<size_t>(card - 1)];
            --fewer.Suits->ByCard[static_cast<size_t>(card - 1)];
            // The coarser counts must be derived again after the removal, or the distribution
            // would still see the full shoe.
            fewer.Ranks = fewer.Suits->Ranks();
            fewer.Values = fewer.Ranks->Values();
        } else if (shoe.Ranks) {
            removal.Card = RankName(card);
            removal.Count = (*shoe.Ranks)[card];
            --(*fewer.Ranks)[card];
            fewer.Values = fewer.Ranks->Values();
        } else {
            removal.Card = ValueName(card);
            removal.Count = shoe.Values[card];
            --fewer.Values[card];
        }
        const TShoeCheck check = CheckShoe(fewer.Values);
        // Tested before the check's verdict: taking from a count of zero left -1 in fewer, which a
        // value summed from several ranks can hide from CheckShoe.
        if (removal.Count == 0) {
            removal.Unremovable = "cannot be removed: none in the shoe";
        } else if (!check.Accepted()) {
            removal.Unremovable = "cannot be removed: fewer than six cards would remain";
        } else {
            // The smaller shoe goes in with its own total, not with n.
            removal.Ev = EvOf(BetOddsOf(rules, fewer, check.CardTotal, compiled));
            for (size_t b = 0; b < removal.Ev.size(); ++b)
                removal.Change.push_back(removal.Ev[b] - effect.Ev[b]);
        }
        effect.Removals.push_back(std::move(removal));
    }
    return effect;
}

namespace {

std::string EorCell(long double value, std::string_view separator)
{
    return std::isnan(value) ? std::string() : Percent(value, kEorDecimals, separator);
}

std::vector<TTextRow> EorRows(const TBetEffect& effect, std::string_view separator)
{
    std::vector<TTextRow> rows;
    // The first row holds the shoe's EVs themselves; the rows after it hold differences from them.
    TTextRow shoe{{"shoe", std::to_string(effect.CardTotal)}, {}};
    for (const long double ev : effect.Ev)
        shoe.Cells.push_back(EorCell(ev, separator));
    rows.push_back(std::move(shoe));
    for (const TBetRemoval& removal : effect.Removals) {
        TTextRow row{{removal.Card, std::to_string(removal.Count)},
                     std::string(removal.Unremovable)};
        // An unremovable card has an empty Change, so its row stops after the two leading cells
        // and the note says why.
        for (const long double change : removal.Change)
            row.Cells.push_back(EorCell(change, separator));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

void WriteBetEorTable(const TRuleSet& rules, const TBetEffect& effect, std::string_view separator,
                      std::ostream& out)
{
    std::vector<std::string> header{"card", "count"};
    for (const TBet& bet : rules.Bets)
        header.emplace_back(bet.Def->Id);
    out << "Rule set " << rules.Name
        << ". The shoe's EV per unit staked, in percent (a push counts as a bet made), then the "
           "change in it when one card is removed; pair bets need rank counts, Perfect Pair counts by "
           "card.\n";
    WriteTextColumns(header, EorRows(effect, separator), out);
}

void WriteBetEorCsv(const TRuleSet& rules, const TBetEffect& effect, std::ostream& out)
{
    out << "card,count";
    for (const TBet& bet : rules.Bets)
        out << ',' << bet.Def->Id;
    out << ",note\n";
    for (const TTextRow& row : EorRows(effect, ".")) {
        out << row.Cells[0] << ',' << row.Cells[1];
        // The first two cells are card and count, so bet b sits at b + 2. Short rows are filled
        // with empty fields to keep the note in the last column: with three bets, a count of 0 is
        // followed by four commas and then the note.
        for (size_t b = 0; b < rules.Bets.size(); ++b)
            out << ',' << (b + 2 < row.Cells.size() ? row.Cells[b + 2] : std::string());
        out << ',' << row.Note << '\n';
    }
}
