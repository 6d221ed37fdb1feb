#include "BetAlerts.h"

#include <algorithm>

bool PositiveEv(long double ev)
{
    // NaN compares false: an unknown EV is never worth a bet.
    return ev > 0;
}

std::vector<TAlertBet> BannerOf(const TAlertState& state)
{
    std::vector<TAlertBet> banner;
    if (state.CoupInProgress)
        return banner;
    for (const TAlertBet& bet : state.Next)
        if (PositiveEv(bet.Ev)) {
            banner.push_back(bet);
            banner.back().Table = state.Table;
        }
    std::ranges::stable_sort(banner,
                             [](const TAlertBet& a, const TAlertBet& b) { return a.Ev > b.Ev; });
    return banner;
}

TAlerts TAlertWatch::Reset(const TAlertState& now)
{
    FStarted = true;
    FTable = now.Table;
    FCutCardOut = now.CutCardOut;
    TAlerts alerts;
    alerts.Table = now.Table;
    alerts.Banner = BannerOf(now);
    FPositiveBetween.clear();
    for (const TAlertBet& bet : alerts.Banner)
        FPositiveBetween.push_back(bet.Id);
    // Opened during a coup, the watch cannot tell which bets stood positive
    // before it began: those positive when it ends are called out.
    return alerts;
}

TAlerts TAlertWatch::Step(const TAlertState& now)
{
    if (!FStarted || now.Table != FTable) {
        // A table seen for the first time: whatever it shows is news.
        FStarted = true;
        FTable = now.Table;
        FCutCardOut = false;
        FPositiveBetween.clear();
    }
    TAlerts alerts;
    alerts.Table = now.Table;
    alerts.Banner = BannerOf(now);
    alerts.CutCardCameOut = now.CutCardOut && !FCutCardOut;
    FCutCardOut = now.CutCardOut;
    if (now.CoupInProgress)
        return alerts;
    for (const TAlertBet& bet : alerts.Banner)
        if (std::ranges::find(FPositiveBetween, bet.Id) == FPositiveBetween.end())
            alerts.TurnedPositive.push_back(bet);
    FPositiveBetween.clear();
    for (const TAlertBet& bet : alerts.Banner)
        FPositiveBetween.push_back(bet.Id);
    return alerts;
}

TAlertOutputs AlertOutputs(const TAlerts& alerts, const TAlertSwitches& switches, bool windowActive)
{
    const bool positive = !alerts.TurnedPositive.empty();
    return {
        .ChimePositive = positive && switches.ChimeOnPositive,
        .ChimeCutCard = alerts.CutCardCameOut && switches.ChimeOnCutCard,
        .Notify = positive && switches.NotifyWhenAway && !windowActive,
    };
}
