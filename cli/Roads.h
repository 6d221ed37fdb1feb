// cli/Roads.h — korvalo-cli --roads: the five roads and the ask-road of a run of coups, as JSON.
//
// The whole input is read and checked before anything is written, so a bad
// token leaves standard output empty. Each token is a result, B, P or T,
// optionally followed by "." and the pair flags b and/or p ("B", "P.p",
// "T.bp"). The roads are computed by roads/ and written as one JSON object:
// {"rows":6,"bead_plate":[…],"big_road":[…],"big_eye_boy":[…],"small_road":[…],
//  "cockroach_pig":[…],"ask":{"banker":{…},"player":{…}}}, each road's marks in
// the order they were placed, at their drawn 0-based cells.
#pragma once

#include "ShoeRoads.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

// One token of the input, or nothing when it is not a coup.
[[nodiscard]] std::optional<TCoup> ParseCoupToken(std::string_view token);

// Writes the JSON object of the roads to out, without a line end.
void WriteRoadsJson(const TRoads& roads, std::ostream& out);

// Reads coups until the end of in and writes their roads to out, on one line.
// Returns kExitOk; kExitUsage for a bad token (its 1-based position on err) or
// rows outside 1..kMaxRoadRows; kExitIoFailed for input that cannot be read or
// output that cannot be written.
[[nodiscard]] int RunRoads(std::istream& in, std::ostream& out, std::ostream& err, int32_t rows);
