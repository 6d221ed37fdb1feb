// table/TableText.h — how the table's window writes its numbers and names.
//
// Probabilities and EVs in percent with four decimals, EVs always signed so
// that a positive one reads as such without its colour; the names of slots in
// the user's language, and of bets by TableNames.h. Pure formatting: nothing
// here computes odds.
#pragma once

#include "DrawingRules.h"
#include "TableNames.h"

#include <QString>

// 0.458597 -> "45.8597 %"; an unknown value (NaN) gives a dash.
[[nodiscard]] QString PercentText(long double fraction);
// -0.012351 -> "-1.2351 %", 0.021345 -> "+2.1345 %".
[[nodiscard]] QString EvText(long double ev);
// "Player 1", "Banker 3", ...
[[nodiscard]] QString SlotTitle(TSlot slot);
// "A", "2" ... "10", "J", "Q", "K".
[[nodiscard]] QString RankTitle(int32_t rank);
// The rank with its suit's symbol when the card has one (kNoSuit for none): K♠.
[[nodiscard]] QString CardTitle(int32_t rank, int32_t suit);
// What a screen reader says for a bet: "Dragon 7, probability 2.2534 %, EV +2.1345 %".
[[nodiscard]] QString BetSpoken(const TBetDef& def, long double win, long double ev, bool known);
