// The desktop notification on a private session bus: a fake
// org.freedesktop.Notifications, registered on its own connection, receives
// the Notify call and its arguments as the freedesktop protocol lays them
// out, and a second notification replaces the first by the id it was given.
// Run without a bus, Notify says so and nothing fails.
#include "DesktopNotifier.h"
#include "FakeNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTest>

class TDesktopNotifierTest : public QObject
{
    Q_OBJECT

private slots:
    void NotifyReachesTheDaemonWithItsArguments()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QFAIL("no session bus: run under dbus-run-session");
        TFakeNotifications fake;
        QVERIFY(fake.Register(QStringLiteral("fake-daemon")));

        TDesktopNotifier notifier;
        QSignalSpy delivered(&notifier, &TDesktopNotifier::Delivered);
        QSignalSpy failed(&notifier, &TDesktopNotifier::Failed);
        const QString title = QStringLiteral("Bet now: 和");
        const QString body = QStringLiteral("和: EV +3.1200 %, wins 9.5100 %\n"
                                            "Dragon 7: EV +1.0000 %, wins 2.2500 %");
        QVERIFY(notifier.Notify(title, body));
        QVERIFY(delivered.wait(5000));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(delivered.at(0).at(0).value<uint32_t>(), 41U);
        QCOMPARE(fake.Calls.size(), size_t{1});
        const TNotifyCall& call = fake.Calls[0];
        QCOMPARE(call.App, QString::fromLatin1(TDesktopNotifier::kAppName));
        QCOMPARE(call.Replaces, 0U);
        QCOMPARE(call.Icon, QString::fromLatin1(TDesktopNotifier::kIcon));
        QCOMPARE(call.Summary, title);
        QCOMPARE(call.Body, body);
        QVERIFY(call.Actions.isEmpty());
        QCOMPARE(call.Hints.value(QStringLiteral("desktop-entry")).toString(),
                 QStringLiteral("io.github.korvalo.KorvaloTable"));
        QCOMPARE(call.Timeout, TDesktopNotifier::kTimeoutMs);
        QVERIFY(call.Timeout > 0);

        // The next alert takes the place of the one still shown.
        QVERIFY(notifier.Notify(QStringLiteral("Bet now: Tie"), QStringLiteral("Tie")));
        QVERIFY(delivered.wait(5000));
        QCOMPARE(fake.Calls.size(), size_t{2});
        QCOMPARE(fake.Calls[1].Replaces, 41U);
        QCOMPARE(fake.Calls[1].Summary, QStringLiteral("Bet now: Tie"));

        TFakeNotifications::Unregister(QStringLiteral("fake-daemon"));
    }

    void NoDaemonOnTheBusIsAFailureNotACrash()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QFAIL("no session bus: run under dbus-run-session");
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.Notifications")));
        TDesktopNotifier notifier;
        QSignalSpy failed(&notifier, &TDesktopNotifier::Failed);
        QVERIFY(notifier.Notify(QStringLiteral("Bet now: Tie"), QStringLiteral("Tie")));
        QVERIFY(failed.wait(5000));
        QVERIFY(!failed.at(0).at(0).toString().isEmpty());
    }

    // Run on its own, with the bus address pointing nowhere.
    void WithoutABusNothingIsSent()
    {
        QVERIFY(!QDBusConnection::sessionBus().isConnected());
        TDesktopNotifier notifier;
        QSignalSpy delivered(&notifier, &TDesktopNotifier::Delivered);
        QSignalSpy failed(&notifier, &TDesktopNotifier::Failed);
        QVERIFY(!notifier.Notify(QStringLiteral("Bet now: Tie"), QStringLiteral("Tie")));
        QTest::qWait(50);
        QCOMPARE(delivered.count() + failed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TDesktopNotifierTest)
#include "DesktopNotifierTest.moc"
