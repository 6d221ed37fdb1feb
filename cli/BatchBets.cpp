/*
 * Extends the batch rows with one EV column per bet of a rule set, placed between the ratios and
 * the error. A single row and a whole chunk both go through AppendRows, which works in two passes.
 * The first reads and checks the lines and collects the accepted shoes into parallel arrays, which
 * are evaluated in one call; the second writes the rows in input order, finding each accepted
 * line's tally and EVs by the index it was given. Lines of thirteen or 52 counts are reduced to
 * ten values for the count columns and add an opening tally.
 */
#include "BatchBets.h"

#include "BetTable.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The result columns between the counts and the EVs: total to tie_return.
constexpr size_t kHeaderResults = 9;

} // namespace

TBetColumns::TBetColumns(const TCompiledTally& compiled, const TRuleSet& rules)
    : FRules(rules), FBets(compiled, rules)
{
}

std::string TBetColumns::Header() const
{
    // The error column has to stay last, so it is cut off and put back after the EVs:
    // "tie_return,error" becomes "tie_return", one _ev column per bet, then "error".
    std::string header(kBatchHeader.substr(0, kBatchHeader.rfind(",error")));
    for (const TBet& bet : FRules.Bets) {
        header += ',';
        header += bet.Def->Id;
        header += "_ev";
    }
    return header + ",error";
}

namespace {

// A line read for its counts, before anything is evaluated.
struct TShoeLine
{
    bool Skipped = false;
    bool Shoe = false; // ten, thirteen or 52 whole numbers
    bool NegativeRank = false; // or a negative card
    TBatchLine Line;
    std::optional<TRankCounts> Ranks;
    std::optional<TSuitCounts> Suits;
    int32_t Cards = 0; // when CheckShoe accepts the values
    size_t Index = 0;  // its place among the accepted shoes
    bool Accepted = false;
};

TShoeLine ReadBetLine(std::string_view text, bool cut)
{
    TShoeLine read;
    std::array<std::optional<int32_t>, kCards> fields;
    const TBatchFields fieldsRead = ReadBatchFields(text, fields);
    read.Skipped = fieldsRead.Skipped && !cut;
    const bool byCard = fieldsRead.Fields == static_cast<size_t>(kCards);
    const bool byRank = fieldsRead.Fields == static_cast<size_t>(kRanks) || byCard;
    read.Shoe = !cut && fieldsRead.AllWhole && (byRank || fieldsRead.Fields == kTenValue);
    read.Line.Kind = read.Shoe ? TBatchLineKind::Shoe : TBatchLineKind::Malformed;
    // A malformed line of thirteen or 52 fields takes neither branch and leaves its count cells
    // empty, as its fields do not match the ten value columns.
    if (read.Shoe && byRank) {
        // Tested on single cards because a sum can hide one: 5 and -1 of the same rank add up to
        // 4.
        const auto negative = [](int32_t count) { return count < 0; };
        if (byCard) {
            read.Suits.emplace();
            for (size_t card = 0; card < fields.size(); ++card)
                read.Suits->ByCard[card] = *fields[card];
            read.Ranks = read.Suits->Ranks();
            read.NegativeRank =
                std::any_of(read.Suits->ByCard.begin(), read.Suits->ByCard.end(), negative);
        } else {
            read.Ranks.emplace();
            for (int32_t rank = 1; rank <= kRanks; ++rank)
                (*read.Ranks)[rank] = *fields[static_cast<size_t>(rank - 1)];
        }
        const TShoeCounts values = read.Ranks->Values();
        for (int32_t value = kAce; value <= kTenValue; ++value)
            read.Line.Counts[static_cast<size_t>(value - 1)] = values[value];
        // A negative rank or card that the sums would hide is refused all the same.
        read.NegativeRank = read.NegativeRank || std::any_of(read.Ranks->ByRank.begin(),
                                                             read.Ranks->ByRank.end(), negative);
    } else if (!byRank) {
        // A malformed line shows the fields it could read, as the plain batch does.
        std::copy_n(fields.begin(), read.Line.Counts.size(), read.Line.Counts.begin());
    }
    if (read.Shoe && !read.NegativeRank) {
        TShoeCounts counts;
        for (size_t k = 0; k < read.Line.Counts.size(); ++k)
            counts.ByValue[k] = read.Line.Counts[k].value_or(0);
        const TShoeCheck check = CheckShoe(counts);
        read.Accepted = check.Accepted();
        read.Cards = check.CardTotal;
    }
    return read;
}

} // namespace

void TBetColumns::AppendRows(std::span<const TText> texts, std::string& out,
                             std::vector<std::optional<TBatchRow>>& rows) const
{
    // Every accepted shoe of the lines first, then all of them at once, side by side.
    std::vector<TShoeLine> lines;
    std::vector<TShoeCounts> counts;
    std::vector<int32_t> cards;
    std::vector<TPairTally> pairs;
    std::vector<size_t> pairOf;
    for (size_t k = 0; k < texts.size(); ++k) {
        TShoeLine read = ReadBetLine(texts[k].first, texts[k].second);
        if (read.Accepted) {
            read.Index = counts.size();
            TShoeCounts values;
            for (size_t v = 0; v < read.Line.Counts.size(); ++v)
                values.ByValue[v] = *read.Line.Counts[v];
            counts.push_back(values);
            cards.push_back(read.Cards);
            // Positions are kept instead of pointers because pairs may move its elements as it
            // grows; pointers are taken only once it is complete. SIZE_MAX marks a ten-count line,
            // which has no opening tally.
            pairOf.push_back(read.Ranks ? pairs.size() : SIZE_MAX);
            // Suits is tested first because a 52-count line has Ranks as well.
            if (read.Suits)
                pairs.push_back(TallyOpening(*read.Suits, read.Cards));
            else if (read.Ranks)
                pairs.push_back(TallyOpeningFor(FRules, *read.Ranks, read.Cards));
        }
        lines.push_back(std::move(read));
    }
    std::vector<const TPairTally*> pairsOf;
    for (const size_t p : pairOf)
        pairsOf.push_back(p == SIZE_MAX ? nullptr : &pairs[p]);
    const size_t bets = FRules.Bets.size();
    // One block of bets per shoe: with three bets, the second bet of the shoe at Index 2 is at 2 *
    // 3 + 1 = 7.
    std::vector<long double> ev(counts.size() * bets);
    std::vector<TShoeTally> tallies(counts.size());
    FBets.EvaluateMany(counts, cards, pairsOf, ev, tallies);

    rows.clear();
    for (const TShoeLine& line : lines) {
        if (line.Skipped) {
            rows.emplace_back();
            continue;
        }
        // Handled before AppendBatchResults, which sees only the ten sums and could accept them.
        // Nine result commas plus one per bet bring the error under its own column.
        if (line.NegativeRank) {
            for (const std::optional<int32_t>& count : line.Line.Counts) {
                out += std::to_string(count.value_or(0));
                out += ',';
            }
            out += std::string(kHeaderResults + bets, ',');
            rows.push_back(FinishBatchRow({false, kNegativeCountText}, out));
            continue;
        }
        TBatchRow row = AppendBatchResults(
            line.Line, [&](const TShoeCounts&, int32_t) { return tallies[line.Index]; }, out);
        if (!line.Shoe)
            row.Error = kNotAShoeLineText;
        for (size_t b = 0; b < bets; ++b) {
            // NaN stands for no value and leaves the cell empty, whether the shoe was refused or a
            // bet came out as NaN; Complete and Error are not changed by it.
            const long double value = line.Accepted ? ev[line.Index * bets + b] : std::nanl("");
            if (!std::isnan(value))
                AppendFraction(out, value);
            out += ',';
        }
        rows.push_back(FinishBatchRow(row, out));
    }
}

std::optional<TBatchRow> TBetColumns::Row(std::string_view text, bool cut, std::string& out) const
{
    std::vector<std::optional<TBatchRow>> rows;
    const TText line(text, cut);
    AppendRows(std::span(&line, 1), out, rows);
    // AppendRows adds one entry per text, even for a skipped line, so front() exists.
    return rows.front();
}

void TBetColumns::ChunkRows(const TBatchChunk& chunk, std::string& out,
                            std::vector<std::optional<TBatchRow>>& rows) const
{
    std::vector<TText> texts;
    for (size_t k = 0; k < chunk.Lines.size(); ++k)
        texts.emplace_back(chunk.Line(k), chunk.Lines[k].Cut);
    AppendRows(texts, out, rows);
}
