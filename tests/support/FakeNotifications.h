// tests/support/FakeNotifications.h — the desktop's side of
// org.freedesktop.Notifications, for tests on a private session bus: every
// Notify call is kept with its arguments, and answered with an id as a
// notification daemon does (a new one, or the one it replaces). A test
// registers it on a connection of its own, so that the calls come over the bus.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

struct TNotifyCall
{
    QString App;
    uint Replaces = 0;
    QString Icon, Summary, Body;
    QStringList Actions;
    QVariantMap Hints;
    int Timeout = 0;
};

class TFakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    std::vector<TNotifyCall> Calls;

    // Registers the service on a connection of its own; false when the bus refuses it.
    bool Register(const QString& connection)
    {
        QDBusConnection bus =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection);
        return bus.isConnected() &&
               bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    static void Unregister(const QString& connection)
    {
        QDBusConnection(connection)
            .unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        QDBusConnection::disconnectFromBus(connection);
    }

public slots:
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout)
    {
        Calls.push_back({app, replaces, icon, summary, body, actions, hints, timeout});
        return replaces != 0 ? replaces : 40 + static_cast<uint>(Calls.size());
    }
};
