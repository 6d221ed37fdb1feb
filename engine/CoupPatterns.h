// engine/CoupPatterns.h — every coup the drawing rules allow, independent of any shoe.
//
// The enumerator walks the two-card starts of both sides (each stored once as an
// ascending pair, with a weight that counts its orderings), applies the fixed
// third-card rules and appends one entry per distinct coup with its outcome.
// The table is built once and then only read: the shoe tally weighs every entry
// by how often the current shoe can deal it.
#pragma once

#include "DrawingRules.h"

#include <cstdint>
#include <vector>

struct TCoupPattern
{
    int32_t Player1; // first card dealt
    int32_t Banker1; // second card dealt
    int32_t Player2; // third card dealt, >= Player1
    int32_t Banker2; // fourth card dealt, >= Banker1
    int32_t Player3; // kNoCard when Player stands
    int32_t Banker3; // kNoCard when Banker stands
    int32_t Weight;  // orderings of the two-card starts: 1, 2 or 4
    char Outcome;    // 'B', 'P' or 'T'
};

using TCoupPatterns = std::vector<TCoupPattern>;

inline constexpr int32_t kPatternCount = 103411;

// The enumerator's partial coup. It lives only while a table is being built,
// so that the table's owner keeps nothing but the finished entries.
class TPatternBuilder
{
public:
    explicit TPatternBuilder(TCoupPatterns& patterns) : FPatterns(patterns) {}

    // Runs the enumeration from the given stage (1 to 6); any other stage does nothing.
    void AddPatterns(int32_t stage);

private:
    void AddTwoCardCoups(); // stage 4
    void AddPlayerDraws();  // stage 5
    void AddBankerDraws();  // stage 6
    void AppendPattern();

    TCoupPatterns& FPatterns;
    int32_t Player1 = 0;
    int32_t Banker1 = 0;
    int32_t Player2 = 0;
    int32_t Banker2 = 0;
    int32_t Player3 = 0;
    int32_t Banker3 = 0;
    int32_t Weight = 0;
};

// Fills an empty table with all kPatternCount coups in enumeration order.
// A table that already holds entries is left as it is, so it is built at most once.
void BuildPatterns(TCoupPatterns& patterns);

// A newly built table, for callers that keep their own for the whole run.
[[nodiscard]] inline TCoupPatterns BuiltPatterns()
{
    TCoupPatterns patterns;
    BuildPatterns(patterns);
    return patterns;
}
