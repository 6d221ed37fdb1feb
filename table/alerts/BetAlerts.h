// table/alerts/BetAlerts.h — when korvalo-table calls out a bet, in plain C++.
//
// After every step the window hands a TAlertState: every bet's EV and chance
// of winning for the next coup, whether a coup is being dealt and whether the
// cut card is out. TAlertWatch turns the run of states into what the alerts
// show and say:
//
// - The banner: every bet whose EV for the next coup is above 0, best first,
//   while no coup is being dealt. The first card of a coup clears it, since
//   the bets for that coup are made; once the coup is complete it shows again
//   as the odds then say.
// - "Turned positive": the bets of the banner that were not positive the last
//   time the table stood between coups. A bet that stays positive from one
//   coup to the next, or through a burn, is called out once; one that turns
//   positive during a coup is called out when that coup ends, if it still is.
// - "Cut card came out": the step on which the cut card came out.
//
// A state names the table it comes from (empty for the one table a window
// follows), and the alerts and each bet of the banner carry that name on, so
// that several tables share the banner, the sounds and the notifications. A
// watch follows one table: a state of another table starts it afresh.
//
// TAlertSwitches and AlertOutputs then say which of the sounds and the
// desktop notification an alert sets off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One bet for the next coup.
struct TAlertBet
{
    std::string Id;      // as in rule files: dragon7
    long double Ev = 0;  // per unit staked; NaN when unknown
    long double Win = 0; // the chance it ends on a line that pays
    // As the rule set names it, for a bet that a rule file defines and
    // no translation knows; empty for the catalogue's.
    std::string Name = {};
    // The table it is for, as the state names it; empty for the one table.
    std::string Table = {};

    friend bool operator==(const TAlertBet&, const TAlertBet&) = default;
};

// Where a table stands after a step.
struct TAlertState
{
    std::string Table;           // empty: the one table the window follows
    std::vector<TAlertBet> Next; // every bet of the rule set; empty when no coup follows
    bool CoupInProgress = false;
    bool CutCardOut = false;
};

// What a step shows and sets off.
struct TAlerts
{
    std::string Table;
    std::vector<TAlertBet> Banner;         // empty: no banner
    std::vector<TAlertBet> TurnedPositive; // of Banner, in its order
    bool CutCardCameOut = false;

    [[nodiscard]] bool Any() const { return !TurnedPositive.empty() || CutCardCameOut; }
};

// The one test of a bet worth making: an EV above 0 (an unknown one is not).
[[nodiscard]] bool PositiveEv(long double ev);

// The banner of a state: its positive bets, the highest EV first, the rule
// set's order among equals; nothing while a coup is being dealt.
[[nodiscard]] std::vector<TAlertBet> BannerOf(const TAlertState& state);

class TAlertWatch
{
public:
    // The state a window opens on: its banner, but nothing called out, since
    // nothing changed in front of the user.
    TAlerts Reset(const TAlertState& now);
    // The state after a step, against the ones before it.
    TAlerts Step(const TAlertState& now);

private:
    bool FStarted = false;
    std::string FTable;
    bool FCutCardOut = false;
    // The ids of the bets positive when the table last stood between coups.
    std::vector<std::string> FPositiveBetween;
};

// Which alerts the user wants.
struct TAlertSwitches
{
    bool ChimeOnPositive = true;
    bool ChimeOnCutCard = true;
    bool NotifyWhenAway = true;
};

// What an alert sets off, by the switches and whether the window is the
// active one: the desktop is told only when the user looks elsewhere.
struct TAlertOutputs
{
    bool ChimePositive = false;
    bool ChimeCutCard = false;
    bool Notify = false;

    friend bool operator==(const TAlertOutputs&, const TAlertOutputs&) = default;
};

[[nodiscard]] TAlertOutputs AlertOutputs(const TAlerts& alerts, const TAlertSwitches& switches,
                                         bool windowActive);
