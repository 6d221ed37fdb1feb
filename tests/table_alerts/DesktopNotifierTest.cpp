// The desktop notification on a private session bus: a fake
// org.freedesktop.Notifications, registered on its own connection, receives
// the Notify call and its arguments as the freedesktop protocol lays them
// out, and a second notification replaces the first by the id it was given.
// Run without a bus, Notify says so and nothing fails.
#include "DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

struct TCall
{
    QString App;
    uint Replaces = 0;
    QString Icon, Summary, Body;
    QStringList Actions;
    QVariantMap Hints;
    int Timeout = 0;
};

} // namespace

// The daemon's side of the protocol, as a desktop implements it.
class TFakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    std::vector<TCall> Calls;

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout)
    {
        Calls.push_back({app, replaces, icon, summary, body, actions, hints, timeout});
        // A new id for a new notification, the same one for a replacement.
        return replaces != 0 ? replaces : 40 + static_cast<uint>(Calls.size());
    }
};

class TDesktopNotifierTest : public QObject
{
    Q_OBJECT

private slots:
    void NotifyReachesTheDaemonWithItsArguments()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QFAIL("no session bus: run under dbus-run-session");
        QDBusConnection daemon = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                               QStringLiteral("fake-daemon"));
        QVERIFY(daemon.isConnected());
        TFakeNotifications fake;
        QVERIFY(daemon.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &fake,
                                      QDBusConnection::ExportAllSlots));
        QVERIFY(daemon.registerService(QStringLiteral("org.freedesktop.Notifications")));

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
        const TCall& call = fake.Calls[0];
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

        daemon.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-daemon"));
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
