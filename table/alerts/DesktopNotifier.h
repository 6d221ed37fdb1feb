// table/alerts/DesktopNotifier.h — a freedesktop notification, over D-Bus.
//
// Notify calls org.freedesktop.Notifications.Notify on the session bus
// without waiting for the answer, so a slow or missing notification daemon
// never holds up the window. Each notification replaces the one before it
// (its id comes back in the answer), so a run of alerts leaves one on the
// desktop, not a stack. Without a session bus nothing is sent and Notify says
// so; nothing fails.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class TDesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit TDesktopNotifier(QObject* parent = nullptr);

    // False when no session bus could be reached.
    bool Notify(const QString& title, const QString& body);

    // The application's name and icon as the desktop shows them.
    static constexpr const char* kAppName = "Korvalo Table";
    static constexpr const char* kIcon = "io.github.korvalo.KorvaloTable";
    // How long the desktop shows it, in milliseconds.
    static constexpr int32_t kTimeoutMs = 8000;

signals:
    // The daemon's answer: the notification's id, or the error it gave.
    void Delivered(uint32_t id);
    void Failed(const QString& error);

private:
    uint32_t FLastId = 0;
};
