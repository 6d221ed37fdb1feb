// table/TableAlerts.h — the "bet now" banner, the chimes and the desktop
// notification, following the shoe the window follows.
//
// TTableAlerts follows TTableSession's ShoeChanged: after every step it hands
// the odds of the next coup, whether a coup is being dealt and whether the cut
// card is out to TAlertWatch (alerts/BetAlerts.h), which decides; this class
// only shows the banner it says, and sets off the chime and the notification
// AlertOutputs says, by the user's switches. With several tables it follows
// each with a watch of its own: the banner shows the bets of the table in
// front first, then those of the others, every line naming its table, and a
// table behind the front one notifies the desktop even while the window is
// active, as nobody sees its banner lines scroll past. The switches are three checkable actions of
// the View menu, kept in QSettings under alerts/.
//
// TAlertBanner draws the bets it is handed, one line each, in the window's
// language; it hides while it has none.
#pragma once

#include "BetAlerts.h"

#include <QFrame>
#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QWidget;
class TChimePlayer;
class TDesktopNotifier;
class TTableSession;

class TAlertBanner : public QFrame
{
    Q_OBJECT

public:
    // The line that stands in for it while hidden is made in parent, beside it.
    explicit TAlertBanner(QWidget* parent);

    // The lines the banner has room for, title aside.
    static constexpr int kRoomLines = 2;

    void Show(const std::vector<TAlertBet>& bets);
    [[nodiscard]] const std::vector<TAlertBet>& Bets() const { return FBets; }
    // Every bet's line, as the desktop is told them; hidden, the last shown.
    [[nodiscard]] QString Text() const;
    // The lines drawn, at most kRoomLines, each cut to the width with "…".
    [[nodiscard]] QStringList ShownLines() const;
    // A line beside the banner, in its parent, that stands in its room while
    // it is hidden; the owner lays it out over the banner.
    [[nodiscard]] QLabel* IdleLabel() const { return FIdle; }

    // "Tie: EV +1.2345 %, wins 9.8765 %", after its table's name when it has one.
    [[nodiscard]] static QString BetLine(const TAlertBet& bet);
    [[nodiscard]] static QString NotificationTitle(const std::vector<TAlertBet>& bets);
    [[nodiscard]] static QString NotificationBody(const std::vector<TAlertBet>& bets);
    // The lines for the banner's room: the best bets, and past its room the
    // last line names how many more there are and which.
    [[nodiscard]] static QStringList RoomLines(const std::vector<TAlertBet>& bets);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RetranslateUi();
    void FitRoom();
    void ShowLines();

    QLabel* FTitle;
    QLabel* FLines;
    QLabel* FIdle;
    std::vector<TAlertBet> FBets;
};

class TTableAlerts : public QObject
{
    Q_OBJECT

public:
    // window: whose being active keeps the notification off the desktop.
    // session is the table in front.
    TTableAlerts(TTableSession& session, TAlertBanner& banner, QWidget& window);
    ~TTableAlerts() override;

    // One more table to call bets out for; from then on every line names its table.
    void Follow(TTableSession& session);
    // The table in front, one of those followed.
    void SetFront(TTableSession& session);

    // The switches, for the View menu.
    [[nodiscard]] std::vector<QAction*> Actions() const;
    [[nodiscard]] QAction* ChimeOnPositiveAction() const { return FChimeOnPositive; }
    [[nodiscard]] QAction* ChimeOnCutCardAction() const { return FChimeOnCutCard; }
    [[nodiscard]] QAction* NotifyAction() const { return FNotify; }
    [[nodiscard]] TAlertSwitches Switches() const;
    [[nodiscard]] TChimePlayer* Chimes() const { return FChimes; }
    [[nodiscard]] TDesktopNotifier* Notifier() const { return FNotifier; }
    // The last step's alerts and what they set off.
    [[nodiscard]] const TAlerts& Last() const { return FLast; }
    [[nodiscard]] const TAlertOutputs& LastOutputs() const { return FLastOutputs; }

    void RetranslateUi();

signals:
    // After every step, once the banner shows it and the outputs are set off.
    void Alerted();

private:
    struct TFollowed
    {
        TTableSession* Session;
        TAlertWatch Watch;
        TAlerts Last;
    };
    [[nodiscard]] TAlertState State(const TTableSession& session) const;
    void ShoeChanged(TFollowed& table);
    void ShowBanner();

    TTableSession* FFront;
    TAlertBanner& FBanner;
    QWidget& FWindow;
    // Stable addresses: each is captured by its session's connection.
    std::vector<std::unique_ptr<TFollowed>> FTables;
    TAlerts FLast;
    TAlertOutputs FLastOutputs;
    TChimePlayer* FChimes;
    TDesktopNotifier* FNotifier;
    QAction* FChimeOnPositive;
    QAction* FChimeOnCutCard;
    QAction* FNotify;
};
