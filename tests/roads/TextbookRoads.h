// A second reading of the roads, straight from the results and the way the
// rules are taught at the table, for the tests to compare against: the Big
// Road's columns rebuilt from scratch for every coup, and each derived mark
// read off the grid of filled Big Road cells ("is the cell k columns to the
// left filled, and the one above it?") rather than from column lengths.
#pragma once

#include "ShoeRoads.h"

#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace oracle {

// Letters B, P, T, each optionally followed by the pair flags b and/or p: "BbTPpbB".
inline std::vector<TCoup> Coups(std::string_view text)
{
    std::vector<TCoup> coups;
    for (const char c : text) {
        if (c == 'b') {
            coups.back().BankerPair = true;
        } else if (c == 'p') {
            coups.back().PlayerPair = true;
        } else {
            const TCoupResult result = c == 'B'   ? TCoupResult::Banker
                                       : c == 'P' ? TCoupResult::Player
                                                  : TCoupResult::Tie;
            coups.push_back({result, false, false});
        }
    }
    return coups;
}

// The lengths of the Big Road's logical columns for the first `count` coups.
inline std::vector<int> ColumnLengths(const std::vector<TCoup>& coups, size_t count)
{
    std::vector<int> lengths;
    std::optional<TCoupResult> last;
    for (size_t i = 0; i < count; ++i) {
        if (coups[i].Result == TCoupResult::Tie)
            continue;
        if (coups[i].Result == last)
            ++lengths.back();
        else
            lengths.push_back(1);
        last = coups[i].Result;
    }
    return lengths;
}

// Column n (1-based) has an entry at depth m (1-based).
inline bool Filled(const std::vector<int>& lengths, int n, int m)
{
    return n >= 1 && n <= static_cast<int>(lengths.size()) && lengths[n - 1] >= m;
}

// The mark road k gives the newest Big Road entry, when the columns are `lengths`.
inline std::optional<TMarkKind> NewestMark(const std::vector<int>& lengths, int k)
{
    const int n = static_cast<int>(lengths.size());
    const int m = lengths.back();
    // Before the second cell of column k + 1 (or, that cell empty, the first of column k + 2).
    if (n < k + 1 || (n == k + 1 && !Filled(lengths, k + 1, 2)))
        return std::nullopt;
    bool red = false;
    if (m == 1) {
        // The previous column ends at depth d: the column k further left must end there too.
        const int d = lengths[n - 2];
        red = Filled(lengths, n - 1 - k, d) && !Filled(lengths, n - 1 - k, d + 1);
    } else {
        // Look left k columns at this row and the row above: alike is red.
        red = Filled(lengths, n - k, m) == Filled(lengths, n - k, m - 1);
    }
    return red ? TMarkKind::Red : TMarkKind::Blue;
}

// Every mark road k holds after the coups, recomputed from scratch at each entry.
inline std::vector<TMarkKind> DerivedMarks(const std::vector<TCoup>& coups, int k)
{
    std::vector<TMarkKind> marks;
    for (size_t i = 0; i < coups.size(); ++i) {
        if (coups[i].Result == TCoupResult::Tie)
            continue;
        if (const auto mark = NewestMark(ColumnLengths(coups, i + 1), k))
            marks.push_back(*mark);
    }
    return marks;
}

// Cells of a road whose marks are `kinds`, on a plain set of taken cells.
inline std::vector<std::pair<int, int>> Layout(const std::vector<TMarkKind>& kinds, int rows)
{
    std::set<std::pair<int, int>> taken;
    std::vector<std::pair<int, int>> cells;
    int start = -1;
    int col = 0;
    int row = 0;
    bool turned = false;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (i == 0 || kinds[i] != kinds[i - 1]) {
            col = start + 1;
            row = 0;
            while (taken.count({col, row}))
                ++col;
            start = col;
            turned = false;
        } else if (!turned && row + 1 < rows && !taken.count({col, row + 1})) {
            ++row;
        } else {
            turned = true;
            do
                ++col;
            while (taken.count({col, row}));
        }
        taken.insert({col, row});
        cells.emplace_back(col, row);
    }
    return cells;
}

} // namespace oracle
