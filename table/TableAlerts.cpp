#include "TableAlerts.h"

#include "ChimePlayer.h"
#include "DesktopNotifier.h"
#include "TableSession.h"
#include "TableText.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QSettings>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

QString NameOf(const TAlertBet& bet)
{
    return BetNameOfId(bet.Id, bet.Name.empty() ? bet.Id : bet.Name);
}

// Each switch with the QSettings key it is kept under.
constexpr const char* kChimeOnPositiveKey = "alerts/chimeOnPositive";
constexpr const char* kChimeOnCutCardKey = "alerts/chimeOnCutCard";
constexpr const char* kNotifyKey = "alerts/notifyWhenAway";

} // namespace

TAlertBanner::TAlertBanner(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("AlertBanner"));
    // Green as a positive EV is in the lists, but a whole band of it, so it is
    // seen from across the room.
    setStyleSheet(QStringLiteral("#AlertBanner { background: #1e7a34; border-radius: 4px; }"
                                 "#AlertBanner QLabel { color: white; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(2);
    FTitle = new QLabel(this);
    FTitle->setObjectName(QStringLiteral("AlertBannerTitle"));
    QFont font = FTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    FTitle->setFont(font);
    layout->addWidget(FTitle);
    FLines = new QLabel(this);
    FLines->setObjectName(QStringLiteral("AlertBannerLines"));
    FLines->setTextFormat(Qt::PlainText);
    // Long lines are cut to the width, never wrapped: the banner is always as
    // tall as its room, so that nothing below it moves when it comes, goes or
    // holds more bets: the window does not jump under the player's hands, and a
    // card repaints what it changed instead of the whole window laid out again.
    FLines->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont lines = FLines->font();
    lines.setBold(true);
    FLines->setFont(lines);
    layout->addWidget(FLines);
    FitRoom();
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    setVisible(false);
    // What the room says while no bet is positive: one quiet line, never
    // taller than the banner, so that its coming and going moves nothing either.
    FIdle = new QLabel(parent);
    FIdle->setObjectName(QStringLiteral("AlertBannerIdle"));
    FIdle->setContentsMargins(10, 0, 10, 0);
    FIdle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QPalette quiet = FIdle->palette();
    quiet.setColor(QPalette::WindowText, quiet.color(QPalette::Disabled, QPalette::WindowText));
    FIdle->setPalette(quiet);
    RetranslateUi();
}

void TAlertBanner::Show(const std::vector<TAlertBet>& bets)
{
    // Hidden, it keeps the lines it last showed: new text would only lay the
    // window out again for nothing seen.
    const bool changed = bets != FBets;
    FBets = bets;
    if (changed && !FBets.empty())
        RetranslateUi();
    setVisible(!FBets.empty());
    FIdle->setVisible(FBets.empty());
}

QString TAlertBanner::Text() const
{
    return NotificationBody(FBets);
}

QStringList TAlertBanner::ShownLines() const
{
    return FLines->text().split(u'\n');
}

QStringList TAlertBanner::RoomLines(const std::vector<TAlertBet>& bets)
{
    QStringList lines;
    const bool overflow = bets.size() > static_cast<size_t>(kRoomLines);
    const size_t whole = overflow ? kRoomLines - 1 : bets.size();
    for (size_t i = 0; i < whole; ++i)
        lines << BetLine(bets[i]);
    if (overflow) {
        QStringList names;
        for (size_t i = whole; i < bets.size(); ++i)
            names << NameOf(bets[i]);
        // Past the room there are always two or more.
        lines << tr("and %1 more: %2")
                     .arg(names.size())
                     .arg(names.join(tr(", ", "between bet names")));
    }
    return lines;
}

void TAlertBanner::FitRoom()
{
    const QFontMetrics metrics(FLines->font());
    FLines->setFixedHeight(metrics.height() + (kRoomLines - 1) * metrics.lineSpacing());
}

void TAlertBanner::ShowLines()
{
    const QFontMetrics metrics(FLines->font());
    const int width = FLines->contentsRect().width();
    QStringList shown;
    for (const QString& line : RoomLines(FBets))
        shown << (width > 0 ? metrics.elidedText(line, Qt::ElideRight, width) : line);
    FLines->setText(shown.join(u'\n'));
}

void TAlertBanner::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    ShowLines();
}

QString TAlertBanner::BetLine(const TAlertBet& bet)
{
    const QString line =
        tr("%1: EV %2, wins %3").arg(NameOf(bet), EvText(bet.Ev), PercentText(bet.Win));
    if (bet.Table.empty())
        return line;
    return tr("%1 · %2", "a table's name, then a bet's line")
        .arg(QString::fromStdString(bet.Table), line);
}

QString TAlertBanner::NotificationTitle(const std::vector<TAlertBet>& bets)
{
    if (bets.empty())
        return {};
    if (!bets.front().Table.empty())
        return tr("Bet now at %1: %2")
            .arg(QString::fromStdString(bets.front().Table), NameOf(bets.front()));
    return tr("Bet now: %1").arg(NameOf(bets.front()));
}

QString TAlertBanner::NotificationBody(const std::vector<TAlertBet>& bets)
{
    QStringList lines;
    for (const TAlertBet& bet : bets)
        lines << BetLine(bet);
    return lines.join(u'\n');
}

void TAlertBanner::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    if (event->type() == QEvent::FontChange) {
        FitRoom();
        ShowLines();
    }
    QFrame::changeEvent(event);
}

void TAlertBanner::RetranslateUi()
{
    FIdle->setText(tr("No bet is positive for the next coup"));
    FTitle->setText(tr("Bet now"));
    ShowLines();
    // Read whole, each bet, whatever the room shows.
    setAccessibleName(FTitle->text() + QStringLiteral(": ") + Text());
    FLines->setAccessibleName(Text());
}

TTableAlerts::TTableAlerts(TTableSession& session, TAlertBanner& banner, QWidget& window)
    : QObject(&window), FFront(&session), FBanner(banner), FWindow(window),
      FChimes(new TChimePlayer(this)), FNotifier(new TDesktopNotifier(this))
{
    const QSettings settings;
    const auto makeSwitch = [&](const char* key) {
        auto* action = new QAction(&window);
        action->setCheckable(true);
        action->setChecked(settings.value(QLatin1String(key), true).toBool());
        connect(action, &QAction::toggled, this,
                [key](bool on) { QSettings().setValue(QLatin1String(key), on); });
        return action;
    };
    FChimeOnPositive = makeSwitch(kChimeOnPositiveKey);
    FChimeOnCutCard = makeSwitch(kChimeOnCutCardKey);
    FNotify = makeSwitch(kNotifyKey);
    RetranslateUi();
    Follow(session);
}

TTableAlerts::~TTableAlerts() = default;

void TTableAlerts::Follow(TTableSession& session)
{
    for (const std::unique_ptr<TFollowed>& table : FTables)
        if (table->Session == &session)
            return;
    FTables.push_back(std::make_unique<TFollowed>(TFollowed{&session, {}, {}}));
    TFollowed& table = *FTables.back();
    // A table opens on its banner with nothing called out. The second table
    // makes the first name itself: its watch starts again under the name.
    if (FTables.size() == 2)
        FTables.front()->Last = FTables.front()->Watch.Reset(State(*FTables.front()->Session));
    table.Last = table.Watch.Reset(State(session));
    FLast = table.Last;
    ShowBanner();
    connect(&session, &TTableSession::ShoeChanged, this, [this, &table] { ShoeChanged(table); });
}

void TTableAlerts::SetFront(TTableSession& session)
{
    FFront = &session;
    ShowBanner();
}

std::vector<QAction*> TTableAlerts::Actions() const
{
    return {FChimeOnPositive, FChimeOnCutCard, FNotify};
}

TAlertSwitches TTableAlerts::Switches() const
{
    return {.ChimeOnPositive = FChimeOnPositive->isChecked(),
            .ChimeOnCutCard = FChimeOnCutCard->isChecked(),
            .NotifyWhenAway = FNotify->isChecked()};
}

TAlertState TTableAlerts::State(const TTableSession& session) const
{
    const TShoe& shoe = session.Shoe();
    const TCoupOdds& next = session.NextOdds();
    constexpr long double kUnknown = std::numeric_limits<long double>::quiet_NaN();
    TAlertState state;
    // One table of several names itself.
    if (FTables.size() > 1)
        state.Table = session.Table().Name.toStdString();
    state.CoupInProgress = shoe.CurrentCoup() != nullptr;
    state.CutCardOut = shoe.CutCardOut();
    if (next.Known)
        for (size_t i = 0; i < shoe.Rules().Bets.size() && i < next.Bets.size(); ++i)
            state.Next.push_back({.Id = std::string(shoe.Rules().Bets[i].Def->Id),
                                  .Ev = next.Bets[i].Known ? next.Bets[i].Ev : kUnknown,
                                  .Win = next.Win[i],
                                  .Name = std::string(shoe.Rules().Bets[i].Def->Name)});
    return state;
}

void TTableAlerts::ShowBanner()
{
    // The front table's bets first, then every other table's in the order opened.
    std::vector<TAlertBet> bets;
    for (const std::unique_ptr<TFollowed>& table : FTables)
        if (table->Session == FFront)
            bets = table->Last.Banner;
    for (const std::unique_ptr<TFollowed>& table : FTables)
        if (table->Session != FFront)
            bets.insert(bets.end(), table->Last.Banner.begin(), table->Last.Banner.end());
    FBanner.Show(bets);
}

void TTableAlerts::ShoeChanged(TFollowed& table)
{
    table.Last = table.Watch.Step(State(*table.Session));
    FLast = table.Last;
    ShowBanner();
    // A table behind the front one is away from the user, active window or not.
    const bool seen = table.Session == FFront && FWindow.isActiveWindow();
    FLastOutputs = AlertOutputs(FLast, Switches(), seen);
    if (FLastOutputs.ChimePositive)
        FChimes->Play(TChime::BetPositive);
    if (FLastOutputs.ChimeCutCard)
        FChimes->Play(TChime::CutCard);
    if (FLastOutputs.Notify)
        FNotifier->Notify(TAlertBanner::NotificationTitle(FLast.Banner),
                          TAlertBanner::NotificationBody(FLast.Banner));
    emit Alerted();
}

void TTableAlerts::RetranslateUi()
{
    FChimeOnPositive->setText(tr("Chime when a bet turns &positive"));
    FChimeOnCutCard->setText(tr("Chime when the c&ut card comes out"));
    FNotify->setText(tr("&Notify the desktop when away"));
}
