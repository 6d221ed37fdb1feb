/*
 * Computes the exact expectations of Banker, Player and Tie for a shoe, then again for the shoe
 * with one card of each value taken out, and writes both with their differences. EffectOfRemoval
 * tallies the shoes and turns each tally into ratios through ExpectationsOf. Rows then makes text
 * cells of the result, which the table and CSV writers share, so the two formats show the same
 * figures. A value that cannot be removed carries a note in place of figures.
 */
#include "EffectOfRemoval.h"

#include "OddsReport.h"
#include "TextColumns.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Wide enough for 195 B and 100 Total at any accepted shoe.
__extension__ using TWide = __int128;

constexpr long double kPercent = 100.0L;
constexpr int32_t kDecimals = 5;

// Each operand is rounded only here, after the integer arithmetic is finished.
long double Ratio(TWide numerator, TWide denominator)
{
    return static_cast<long double>(numerator) / static_cast<long double>(denominator);
}

TExpectations Difference(const TExpectations& a, const TExpectations& b)
{
    return {a.Banker - b.Banker, a.Player - b.Player, a.Tie - b.Tie};
}

std::string Label(int32_t value)
{
    if (value == kAce)
        return "A";
    if (value == kTenValue)
        return "T";
    return std::to_string(value);
}

std::string Percent(long double value, std::string_view separator)
{
    return FormatFixed(value * kPercent, kDecimals, separator);
}

// The cells of one row: card, count, then either six figures or one note.
using TRow = TTextRow;

// The shoe row has five cells and a removable value eight. A value that cannot be removed has two
// cells and a note, and the writers have to cope with all three lengths.
std::vector<TRow> Rows(const TEffectOfRemoval& effect, std::string_view separator)
{
    const auto figures = [&](const TExpectations& e) {
        return std::vector<std::string>{Percent(e.Banker, separator), Percent(e.Player, separator),
                                        Percent(e.Tie, separator)};
    };
    std::vector<TRow> rows;
    TRow shoe{{"shoe", std::to_string(effect.CardTotal)}, {}};
    for (std::string& cell : figures(effect.Shoe))
        shoe.Cells.push_back(std::move(cell));
    rows.push_back(std::move(shoe));
    for (const TRemoval& removal : effect.Removals) {
        TRow row{{Label(removal.Value), std::to_string(removal.Count)}, {}};
        if (!removal.Unremovable.empty()) {
            row.Note = removal.Unremovable;
        } else {
            for (std::string& cell : figures(removal.After))
                row.Cells.push_back(std::move(cell));
            for (std::string& cell : figures(removal.Change))
                row.Cells.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

// With 45 Banker wins, 44 Player wins and 11 ties, Banker is (8775 - 8900) / 10000 = -0.0125,
// Player (88 - 89) / 100 = -0.01 and Tie (99 - 100) / 100 = -0.01. The total must not be 0.
TExpectations ExpectationsOf(const TShoeTally& tally)
{
    const TWide b = tally.BankerWins;
    const TWide p = tally.PlayerWins;
    const TWide t = tally.Ties;
    const TWide total = tally.Total;
    // 1.95 B as 195 B / 100 keeps the Banker numerator an exact integer.
    return {Ratio(195 * b - 100 * (b + p), 100 * total), Ratio(2 * p - (b + p), total),
            Ratio(9 * t - total, total)};
}

TEffectOfRemoval EffectOfRemoval(const TShoeCounts& counts, int32_t n,
                                 const TCompiledTally& compiled)
{
    TEffectOfRemoval effect{n, ExpectationsOf(compiled.Tally(counts, n)), {}};
    for (int32_t value = kAce; value <= kTenValue; ++value) {
        TRemoval& removal = effect.Removals[static_cast<size_t>(value - 1)];
        // After and Change start as zeros and stay so when the value cannot be removed, so
        // Unremovable has to be read before them.
        removal = {value, counts[value], {}, {}, {}};
        if (counts[value] == 0) {
            removal.Unremovable = kNoneToRemoveText;
            continue;
        }
        TShoeCounts fewer = counts;
        --fewer[value];
        // The check runs on the reduced shoe, since a shoe that was accepted can fall below the
        // minimum once a card is gone.
        const TShoeCheck check = CheckShoe(fewer);
        if (!check.Accepted()) {
            removal.Unremovable = kTooFewToRemoveText;
            continue;
        }
        removal.After = ExpectationsOf(compiled.Tally(fewer, check.CardTotal));
        removal.Change = Difference(removal.After, effect.Shoe);
    }
    return effect;
}

void WriteEorTable(const TEffectOfRemoval& effect, std::string_view separator, std::ostream& out)
{
    out << "Expectation per unit staked, in percent; the changes are for one card of the value "
           "removed.\n";
    WriteTextColumns({"card", "count", "banker", "player", "tie", "banker change", "player change",
                      "tie change"},
                     Rows(effect, separator), out);
}

void WriteEorCsv(const TEffectOfRemoval& effect, std::ostream& out)
{
    out << "card,count,banker,player,tie,banker_change,player_change,tie_change,note\n";
    for (const TRow& row : Rows(effect, ".")) {
        std::string line;
        // Missing cells still get their comma, which keeps the note in the ninth column: a ten
        // that is absent gives T,0 followed by seven commas and the note. The notes hold no comma,
        // so they need no quotes.
        for (size_t k = 0; k < 8; ++k) {
            if (k < row.Cells.size())
                line += row.Cells[k];
            line += ',';
        }
        out << line << row.Note << '\n';
    }
}
