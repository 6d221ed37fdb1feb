/*
 * Sends a desktop notification by an asynchronous D-Bus call and reports the outcome by signal.
 * Notify returns while the call is pending; the watcher's handler later keeps the id from the
 * reply in FLastId, which the next call passes on as the one to replace.
 */
#include "DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

TDesktopNotifier::TDesktopNotifier(QObject* parent) : QObject(parent) {}

bool TDesktopNotifier::Notify(const QString& title, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(kIcon));
    // Order and types must match the D-Bus method's signature, so the id stays a uint32_t and the
    // timeout an int32_t. An id of 0 replaces nothing.
    call << QString::fromLatin1(kAppName) << FLastId << QString::fromLatin1(kIcon) << title << body
         << QStringList() << hints << kTimeoutMs;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<uint32_t> reply = *w;
        if (reply.isError()) {
            emit Failed(reply.error().message());
        } else {
            FLastId = reply.value();
            emit Delivered(FLastId);
        }
        w->deleteLater();
    });
    return true;
}
