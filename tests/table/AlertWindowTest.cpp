// The "bet now" banner, the chimes and their switches in korvalo-table's
// window, driven by its keys: a one-deck shoe is dealt until the engine says
// a bet is positive for the next coup, and the banner must name every such
// bet, best first, above both layouts, then clear with the next card. The
// chimes are counted as the player signals them; the desktop notification,
// sent only while another window is the active one, is received by a fake
// notification daemon on the private session bus the test runs on.
#include "FrmTable.h"
#include "SharedTables.h"

#include "DeckOrder.h"

#include "CardPad.h"
#include "ChimePlayer.h"
#include "DesktopNotifier.h"
#include "FakeNotifications.h"
#include "Journal.h"
#include "OddsList.h"
#include "TableAlerts.h"
#include "TableLanguage.h"
#include "TableSession.h"
#include "TableText.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

Qt::Key KeyOf(int32_t rank)
{
    switch (rank) {
    case 1:
        return Qt::Key_A;
    case 10:
        return Qt::Key_T;
    case kJack:
        return Qt::Key_J;
    case kQueen:
        return Qt::Key_Q;
    case kKing:
        return Qt::Key_K;
    default:
        return Qt::Key(Qt::Key_0 + rank);
    }
}

// The bets positive for the next coup, the highest EV first, as the engine has them.
std::vector<const TBetDef*> PositiveBets(const TShoe& shoe)
{
    const TCoupOdds next = NextCoupOdds(shoe);
    std::vector<size_t> order;
    for (size_t i = 0; i < next.Bets.size(); ++i)
        if (next.Known && next.Bets[i].Known && next.Bets[i].Ev > 0)
            order.push_back(i);
    std::ranges::stable_sort(order,
                             [&](size_t a, size_t b) { return next.Bets[a].Ev > next.Bets[b].Ev; });
    std::vector<const TBetDef*> defs;
    for (const size_t i : order)
        defs.push_back(shoe.Rules().Bets[i].Def);
    return defs;
}

} // namespace

class TAlertWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("KorvaloTest"));
        QCoreApplication::setApplicationName(QStringLiteral("korvalo-table-alert-test"));
        QVERIFY(FDir.isValid());
        qputenv("XDG_CONFIG_HOME", FDir.filePath(QStringLiteral("config")).toUtf8());
        InstallLanguage(QStringLiteral("en"));
    }

    void init()
    {
        QSettings().clear();
        FJournal = std::make_unique<TJournal>(FDir.filePath(QStringLiteral("alerts.sqlite")));
        QVERIFY(FJournal->Open().Usable());
        FSession = std::make_unique<TTableSession>(Compiled(), FJournal.get());
        FSession->Resume();
        FSession->NewShoe(TShoeSetup::FromDecks(1), QStringLiteral("all"));
        OpenWindow();
        FAlone =
            std::make_unique<TShoe>(TShoeSetup::FromDecks(1), *PresetRuleSet("all"), Compiled());
        FDealt = 0;
    }

    void cleanup()
    {
        FWindow.reset();
        FSession.reset();
        FJournal.reset();
    }

    void BannerNamesThePositiveBetsAndClearsWithTheNextCard()
    {
        QSignalSpy chimed(FWindow->Alerts()->Chimes(), &TChimePlayer::Chimed);
        TAlertBanner* banner = FWindow->AlertBanner();
        QVERIFY(!banner->isVisible());
        const std::vector<const TBetDef*> positive = DealToPositive();
        QVERIFY2(!positive.empty(), "the engine found no positive bet in the deck");
        QVERIFY(banner->isVisible());
        const QStringList lines = banner->Text().split(u'\n');
        QCOMPARE(lines.size(), qsizetype(positive.size()));
        for (size_t i = 0; i < positive.size(); ++i)
            QVERIFY2(lines[qsizetype(i)].startsWith(BetName(*positive[i]) + u':'),
                     qPrintable(lines[qsizetype(i)]));
        // The best bet's EV and chance as the odds list writes them.
        const TCoupOdds next = NextCoupOdds(*FAlone);
        const size_t best = IndexOf(positive[0]);
        QVERIFY(lines[0].contains(EvText(next.Bets[best].Ev)));
        QVERIFY(lines[0].contains(PercentText(next.Win[best])));
        QVERIFY(EvText(next.Bets[best].Ev).startsWith(u'+'));
        // Called out once, on the step it turned.
        QCOMPARE(CountOf(chimed, TChime::BetPositive), 1);

        // The first card of the next coup: the bets for it are made.
        DealNext();
        QVERIFY(FAlone->CurrentCoup());
        QVERIFY(!banner->isVisible());
        QVERIFY(banner->Bets().empty());
        QCOMPARE(CountOf(chimed, TChime::BetPositive), 1);

        // The coup's end shows the banner again as the odds then say; only a
        // bet new to it is called out.
        while (FAlone->CurrentCoup())
            DealNext();
        const std::vector<const TBetDef*> after = PositiveBets(*FAlone);
        QCOMPARE(banner->isVisible(), !after.empty());
        QCOMPARE(banner->Bets().size(), after.size());
        const bool newBet = std::ranges::any_of(after, [&](const TBetDef* def) {
            return std::ranges::find(positive, def) == positive.end();
        });
        QCOMPARE(CountOf(chimed, TChime::BetPositive), newBet ? 2 : 1);
    }

    void BannerIsAboveBothLayouts()
    {
        QVERIFY(!DealToPositive().empty());
        for (const bool compact : {false, true}) {
            FWindow->SetCompact(compact);
            QCoreApplication::processEvents();
            TAlertBanner* banner = FWindow->AlertBanner();
            QVERIFY(banner->isVisible());
            const QRect bannerRect(banner->mapTo(FWindow.get(), QPoint()), banner->size());
            for (QWidget* below : {static_cast<QWidget*>(FWindow->CardPad()),
                                   static_cast<QWidget*>(FWindow->NextCoupOdds())}) {
                QVERIFY(below->isVisible());
                QVERIFY(bannerRect.bottom() < below->mapTo(FWindow.get(), QPoint()).y());
            }
            // Every line shown fits: as many as the room holds, each within the width.
            auto* lines = banner->findChild<QLabel*>(QStringLiteral("AlertBannerLines"));
            QVERIFY(lines);
            const QFontMetrics metrics(lines->font());
            const QStringList shown = banner->ShownLines();
            QVERIFY(!shown.isEmpty() && shown.size() <= TAlertBanner::kRoomLines);
            QVERIFY(lines->height() >=
                    metrics.height() + (shown.size() - 1) * metrics.lineSpacing());
            for (const QString& line : shown)
                QVERIFY2(metrics.horizontalAdvance(line) <= lines->contentsRect().width(),
                         qPrintable(line));
            QVERIFY(lines->width() >= metrics.averageCharWidth() * 20);
        }
        FWindow->SetCompact(false);
    }

    // The banner comes and goes about every coup; the pad and the odds below
    // it stay where they are, so nothing jumps under the player's hands.
    void BannerMovesNothingAsItComesAndGoes()
    {
        const auto where = [this] {
            QCoreApplication::processEvents();
            return QList<QPoint>{FWindow->CardPad()->mapTo(FWindow.get(), QPoint()),
                                 FWindow->NextCoupOdds()->mapTo(FWindow.get(), QPoint())};
        };
        QVERIFY(!DealToPositive().empty());
        QVERIFY(FWindow->AlertBanner()->isVisible());
        const QList<QPoint> shown = where();
        DealNext();
        QVERIFY(!FWindow->AlertBanner()->isVisible());
        QCOMPARE(where(), shown);
    }

    // One bet or many, the banner keeps one height, so that more positive
    // bets never lay the window out again. Past the room, the best bets stand
    // whole and the last line names every other; a line too long for the
    // width is cut, never wrapped onto a line the room does not have.
    void BannerHoldsAnyNumberOfBetsInItsRoom()
    {
        TAlertBanner* banner = FWindow->AlertBanner();
        const std::vector<TAlertBet> all = {{.Id = "dragon7", .Ev = 0.31L, .Win = 0.02L},
                                            {.Id = "tie", .Ev = 0.12L, .Win = 0.1L},
                                            {.Id = "panda8", .Ev = 0.05L, .Win = 0.03L},
                                            {.Id = "player_pair", .Ev = 0.04L, .Win = 0.07L},
                                            {.Id = "banker_pair", .Ev = 0.01L, .Win = 0.07L}};
        const auto names = [](const QString& line, size_t from,
                              const std::vector<TAlertBet>& bets) {
            for (size_t i = from; i < bets.size(); ++i)
                if (!line.contains(BetNameOfId(bets[i].Id, "")))
                    return false;
            return true;
        };
        std::optional<int> height;
        for (size_t count = 1; count <= all.size(); ++count) {
            const std::vector<TAlertBet> bets(all.begin(), all.begin() + static_cast<long>(count));
            banner->Show(bets);
            QCoreApplication::processEvents();
            QVERIFY(banner->isVisible());
            if (!height)
                height = banner->height();
            QCOMPARE(banner->height(), *height);

            const QStringList room = TAlertBanner::RoomLines(bets);
            QCOMPARE(room.size(), std::min<qsizetype>(qsizetype(count), TAlertBanner::kRoomLines));
            QCOMPARE(room[0], TAlertBanner::BetLine(bets[0]));
            if (count > size_t{TAlertBanner::kRoomLines}) {
                const QString& last = room.back();
                QVERIFY2(last.contains(QString::number(count - 1)), qPrintable(last));
                QVERIFY2(names(last, 1, bets), qPrintable(last));
            } else {
                QCOMPARE(room.back(), TAlertBanner::BetLine(bets.back()));
            }
            // What the desktop is told, and a screen reader reads, is every bet whole.
            QCOMPARE(banner->Text().split(u'\n').size(), qsizetype(count));
            QVERIFY(banner->accessibleName().contains(TAlertBanner::BetLine(bets.back())));
        }

        // Narrower than its lines, the banner cuts them with an ellipsis, its room unchanged.
        QWidget narrow;
        auto* layout = new QVBoxLayout(&narrow);
        auto* cut = new TAlertBanner(&narrow);
        layout->addWidget(cut);
        layout->addWidget(cut->IdleLabel());
        layout->addStretch(1);
        cut->Show(all);
        narrow.resize(220, 200);
        narrow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&narrow));
        auto* lines = cut->findChild<QLabel*>(QStringLiteral("AlertBannerLines"));
        const QFontMetrics metrics(lines->font());
        const QStringList room = TAlertBanner::RoomLines(all);
        QVERIFY(metrics.horizontalAdvance(room.back()) > lines->contentsRect().width());
        const QStringList shown = cut->ShownLines();
        QCOMPARE(shown.size(), TAlertBanner::kRoomLines);
        for (const QString& line : shown) {
            QVERIFY2(metrics.horizontalAdvance(line) <= lines->contentsRect().width(),
                     qPrintable(line));
            QVERIFY2(line.endsWith(QChar(0x2026)), qPrintable(line));
        }
        QCOMPARE(cut->height(), *height);
    }

    void CutCardChimesOnceWhenItComesOut()
    {
        QSignalSpy chimed(FWindow->Alerts()->Chimes(), &TChimePlayer::Chimed);
        int32_t cameOutAt = -1;
        int expected = 0;
        while (!FAlone->Ended()) {
            const bool before = FAlone->CutCardOut();
            QVERIFY(DealNext());
            if (!before && FAlone->CutCardOut()) {
                cameOutAt = FDealt;
                ++expected;
            }
            QCOMPARE(CountOf(chimed, TChime::CutCard), expected);
        }
        QVERIFY(cameOutAt > 0);
        QCOMPARE(cameOutAt, FAlone->Total() - FAlone->Setup().CutCard);
        QCOMPARE(CountOf(chimed, TChime::CutCard), 1);
    }

    void SwitchesSilenceEachChimeAndAreKept()
    {
        TTableAlerts* alerts = FWindow->Alerts();
        const std::vector<QAction*> actions = alerts->Actions();
        QCOMPARE(actions.size(), size_t{3});
        // In the View menu, each with its own text.
        QMenu* view = nullptr;
        for (QAction* menu : FWindow->menuBar()->actions())
            if (menu->menu() && menu->menu()->actions().contains(actions[0]))
                view = menu->menu();
        QVERIFY(view);
        for (QAction* action : actions) {
            QVERIFY(view->actions().contains(action));
            QVERIFY(action->isCheckable());
            QVERIFY(action->isChecked());
            QVERIFY(!action->text().isEmpty());
        }
        alerts->ChimeOnPositiveAction()->setChecked(false);
        alerts->ChimeOnCutCardAction()->setChecked(false);
        QSignalSpy chimed(alerts->Chimes(), &TChimePlayer::Chimed);
        QVERIFY(!DealToPositive().empty());
        QVERIFY(FWindow->AlertBanner()->isVisible());
        QVERIFY(!alerts->Last().TurnedPositive.empty());
        QCOMPARE(chimed.count(), 0);
        QVERIFY(!alerts->LastOutputs().ChimePositive);

        // A new window reads the switches as they were left.
        FWindow.reset();
        OpenWindow();
        alerts = FWindow->Alerts();
        QVERIFY(!alerts->ChimeOnPositiveAction()->isChecked());
        QVERIFY(!alerts->ChimeOnCutCardAction()->isChecked());
        QVERIFY(alerts->NotifyAction()->isChecked());
        const TAlertSwitches switches = alerts->Switches();
        QVERIFY(!switches.ChimeOnPositive && !switches.ChimeOnCutCard && switches.NotifyWhenAway);
        // Opened on a positive bet: shown, but nothing is news.
        QVERIFY(FWindow->AlertBanner()->isVisible());
        QVERIFY(!alerts->Last().Any());
    }

    void AwayWindowNotifiesTheDesktop()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: the notification is tested under dbus-run-session");
        TFakeNotifications fake;
        QVERIFY(fake.Register(QStringLiteral("fake-daemon")));
        QWidget elsewhere;
        LookElsewhere(elsewhere);
        const std::vector<const TBetDef*> positive = DealToPositiveByWindow();
        QVERIFY(!positive.empty());
        QVERIFY(FWindow->Alerts()->LastOutputs().Notify);
        QTRY_COMPARE(fake.Calls.size(), size_t{1});
        const TNotifyCall& call = fake.Calls[0];
        const TAlertBanner* banner = FWindow->AlertBanner();
        // The title names the best bet; the body is the banner, every bet
        // with its EV and chance as the engine has them.
        QVERIFY2(call.Summary.contains(BetName(*positive[0])), qPrintable(call.Summary));
        QCOMPARE(call.Body, banner->Text());
        const QStringList lines = call.Body.split(u'\n');
        QCOMPARE(lines.size(), qsizetype(positive.size()));
        const TCoupOdds next = NextCoupOdds(*FAlone);
        for (size_t i = 0; i < positive.size(); ++i) {
            const size_t bet = IndexOf(positive[i]);
            QVERIFY(lines[qsizetype(i)].startsWith(BetName(*positive[i])));
            QVERIFY(lines[qsizetype(i)].contains(EvText(next.Bets[bet].Ev)));
            QVERIFY(lines[qsizetype(i)].contains(PercentText(next.Win[bet])));
        }
        QCOMPARE(call.App, QString::fromLatin1(TDesktopNotifier::kAppName));

        // The next coup's first card clears the banner and tells the desktop nothing.
        DealNextByWindow();
        QVERIFY(!banner->isVisible());
        QTest::qWait(100);
        QCOMPARE(fake.Calls.size(), size_t{1});
        TFakeNotifications::Unregister(QStringLiteral("fake-daemon"));
    }

    void ActiveWindowOrTheSwitchOffKeepsTheDesktopQuiet()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: the notification is tested under dbus-run-session");
        TFakeNotifications fake;
        QVERIFY(fake.Register(QStringLiteral("fake-daemon")));
        FWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
        QSignalSpy chimed(FWindow->Alerts()->Chimes(), &TChimePlayer::Chimed);
        QVERIFY(!DealToPositive().empty());
        QCOMPARE(CountOf(chimed, TChime::BetPositive), 1);
        QVERIFY(!FWindow->Alerts()->LastOutputs().Notify);

        // Away, but with the notification switched off.
        cleanup();
        init();
        FWindow->Alerts()->NotifyAction()->setChecked(false);
        QWidget elsewhere;
        LookElsewhere(elsewhere);
        QVERIFY(!DealToPositiveByWindow().empty());
        QVERIFY(!FWindow->Alerts()->Last().TurnedPositive.empty());
        QVERIFY(!FWindow->Alerts()->LastOutputs().Notify);
        QTest::qWait(200);
        QCOMPARE(fake.Calls.size(), size_t{0});
        TFakeNotifications::Unregister(QStringLiteral("fake-daemon"));
    }

    void NotificationOnlyWhenTheWindowIsAway()
    {
        TTableAlerts* alerts = FWindow->Alerts();
        QSignalSpy alerted(alerts, &TTableAlerts::Alerted);
        QVERIFY(!DealToPositive().empty());
        QVERIFY(!alerts->Last().TurnedPositive.empty());
        QCOMPARE(alerts->LastOutputs().Notify, !FWindow->isActiveWindow());
        QCOMPARE(alerted.count(), FDealt);
        // The title names the best bet, the body every bet with its EV and chance.
        const std::vector<TAlertBet>& bets = alerts->Last().Banner;
        QVERIFY(TAlertBanner::NotificationTitle(bets).contains(BetNameOfId(bets[0].Id, "")));
        QCOMPARE(TAlertBanner::NotificationBody(bets), FWindow->AlertBanner()->Text());
    }

    void BannerSpeaksTheWindowsLanguage()
    {
        QVERIFY(!DealToPositive().empty());
        TAlertBanner* banner = FWindow->AlertBanner();
        const TAlertBet best = banner->Bets().front();
        for (const char* code : {"zh_TW", "zh_CN", "en"}) {
            QVERIFY(InstallLanguage(QString::fromLatin1(code)));
            QVERIFY2(banner->Text().startsWith(BetNameOfId(best.Id, "")),
                     qPrintable(banner->Text()));
            QVERIFY(banner->accessibleName().contains(banner->Text()));
        }
        QCOMPARE(BetNameOfId(best.Id, ""), BetName(*FindBet(best.Id)));
    }

    // A bet a rule file defines has no translation: the banner and the desktop
    // call it by the name the file gives, not by its id; a catalogue bet keeps
    // the name of the window's language.
    void BannerNamesABetOfTheRuleFile()
    {
        const TAlertBet own{
            .Id = "lucky6_house", .Ev = 0.02L, .Win = 0.05L, .Name = "Lucky 6 (house)"};
        QVERIFY2(TAlertBanner::BetLine(own).startsWith(QStringLiteral("Lucky 6 (house): ")),
                 qPrintable(TAlertBanner::BetLine(own)));
        QVERIFY(TAlertBanner::NotificationTitle({own}).contains(QStringLiteral("Lucky 6 (house)")));
        QVERIFY(InstallLanguage(QStringLiteral("zh_TW")));
        const TAlertBet dragon{.Id = "dragon7", .Ev = 0.02L, .Win = 0.02L, .Name = "Dragon 7"};
        QVERIFY(TAlertBanner::BetLine(dragon).startsWith(BetName(*FindBet("dragon7"))));
        QVERIFY(!TAlertBanner::BetLine(dragon).startsWith(QStringLiteral("Dragon 7")));
        QVERIFY(InstallLanguage(QStringLiteral("en")));
    }

private:
    void OpenWindow()
    {
        FWindow = std::make_unique<TFormTable>(*FSession);
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    }

    // Another window takes the focus: the table's window is not the active one.
    void LookElsewhere(QWidget& elsewhere)
    {
        elsewhere.resize(200, 100);
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!FWindow->isActiveWindow());
    }

    size_t IndexOf(const TBetDef* def) const
    {
        const auto& bets = FAlone->Rules().Bets;
        return static_cast<size_t>(
            std::ranges::find_if(bets, [def](const TBet& bet) { return bet.Def == def; }) -
            bets.begin());
    }

    // Deals the next card of the order by its key, and to the shoe alone; by
    // the window's EnterRank, as its keys do, while the window is not active
    // and its keys do not reach it.
    bool DealNext(bool byKey = true)
    {
        const std::vector<int32_t> order = DeckOrder();
        if (FDealt >= static_cast<int32_t>(order.size()))
            return false;
        const int32_t rank = order[static_cast<size_t>(FDealt++)];
        if (byKey)
            QTest::keyClick(FWindow.get(), KeyOf(rank));
        else
            FWindow->EnterRank(rank);
        const bool dealt = FAlone->Deal(rank).Accepted();
        [&] { QCOMPARE(FSession->Shoe().Steps().size(), FAlone->Steps().size()); }();
        return dealt;
    }

    bool DealNextByWindow() { return DealNext(false); }

    // Deals until, between coups, the engine has a bet positive for the next coup.
    std::vector<const TBetDef*> DealToPositive(bool byKey = true)
    {
        while (DealNext(byKey) && !FAlone->Ended())
            if (!FAlone->CurrentCoup())
                if (std::vector<const TBetDef*> positive = PositiveBets(*FAlone); !positive.empty())
                    return positive;
        return {};
    }

    std::vector<const TBetDef*> DealToPositiveByWindow() { return DealToPositive(false); }

    static int CountOf(const QSignalSpy& spy, TChime chime)
    {
        return static_cast<int>(std::ranges::count_if(spy, [chime](const QList<QVariant>& args) {
            return args.at(0).value<TChime>() == chime;
        }));
    }

    QTemporaryDir FDir;
    std::unique_ptr<TJournal> FJournal;
    std::unique_ptr<TTableSession> FSession;
    std::unique_ptr<TFormTable> FWindow;
    std::unique_ptr<TShoe> FAlone;
    int32_t FDealt = 0;
};

QTEST_MAIN(TAlertWindowTest)
#include "AlertWindowTest.moc"
