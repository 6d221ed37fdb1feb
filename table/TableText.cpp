/*
 * Turns probabilities, EVs, slots, cards and bets into the text a window shows or a screen reader
 * speaks. The functions keep no state: the percent texts share Fixed for their digits, CardTitle
 * builds on RankTitle, and BetSpoken joins a bet's name with PercentText and EvText. Words are
 * translated at each call, so text already made must be asked for again after a language change.
 */
#include "TableText.h"

#include "Suits.h"

#include "Ranks.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace {

// Numbers keep ASCII digits and a full stop whatever the language, as the calculator's do.
QString Fixed(long double value)
{
    return QString::number(static_cast<double>(value), 'f', 4);
}

} // namespace

QString PercentText(long double fraction)
{
    if (std::isnan(fraction))
        return QStringLiteral("–");
    return Fixed(100 * fraction) + QStringLiteral(" %");
}

QString EvText(long double ev)
{
    if (std::isnan(ev))
        return QStringLiteral("–");
    // Rounded first, so that a tiny negative EV does not show as "+-0.0000".
    const QString digits = Fixed(std::fabs(100 * ev));
    // The sign follows the rounded digits: an EV of -0.0000003 is 0.00003 percent, prints as
    // 0.0000 and gets "±", while -0.012351 gives "-1.2351 %".
    const bool zero = digits == QStringLiteral("0.0000");
    return (zero     ? QStringLiteral("±")
            : ev > 0 ? QStringLiteral("+")
                     : QStringLiteral("-")) +
           digits + QStringLiteral(" %");
}

QString SlotTitle(TSlot slot)
{
    switch (slot) {
    case TSlot::Player1:
        return QCoreApplication::translate("Slot", "Player 1");
    case TSlot::Banker1:
        return QCoreApplication::translate("Slot", "Banker 1");
    case TSlot::Player2:
        return QCoreApplication::translate("Slot", "Player 2");
    case TSlot::Banker2:
        return QCoreApplication::translate("Slot", "Banker 2");
    case TSlot::Player3:
        return QCoreApplication::translate("Slot", "Player 3");
    case TSlot::Banker3:
        return QCoreApplication::translate("Slot", "Banker 3");
    case TSlot::None:
        break;
    }
    return QCoreApplication::translate("Slot", "the next coup");
}

QString RankTitle(int32_t rank)
{
    const std::string_view name = RankName(rank);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString CardTitle(int32_t rank, int32_t suit)
{
    const std::string_view symbol = SuitSymbol(suit);
    return RankTitle(rank) +
           QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

QString BetSpoken(const TBetDef& def, long double win, long double ev, bool known)
{
    if (!known)
        return QCoreApplication::translate("Bet", "%1, not known").arg(BetName(def));
    // The three-argument arg fills the places in one pass, so a percent sign inside a name or a
    // value is not taken for another place.
    return QCoreApplication::translate("Bet", "%1, probability %2, EV %3")
        .arg(BetName(def), PercentText(win), EvText(ev));
}
