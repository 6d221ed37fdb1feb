// shoe/ShoeExport.h — a shoe's coups as CSV and JSON, one row per complete coup.
//
// Each row carries the coup's cards by slot, both totals, the winner, the
// naturals and pairs, the cards left before it and the EV of every bet of the
// rule set as it stood before the coup. The shoe's own facts (when it started
// and ended, its counts, rules and cut card) head the JSON and are left to the
// file name for CSV, which stays one flat table.
#pragma once

#include "Shoe.h"

#include <cstdint>
#include <string>
#include <vector>

struct TShoeFacts
{
    int64_t Id = 0;
    std::string Started; // ISO 8601 UTC
    std::string Ended;   // empty while open
};

// The CSV header and rows, RFC 4180 style with "\r\n" line ends.
[[nodiscard]] std::string ExportCsv(const TShoe& shoe);

// {"shoe": {...}, "coups": [{...}, ...]}, indented.
[[nodiscard]] std::string ExportJson(const TShoe& shoe, const TShoeFacts& facts);

// The column names of a coup row, in order: the CSV header and the JSON keys.
[[nodiscard]] std::vector<std::string> ExportColumns(const TShoe& shoe);
