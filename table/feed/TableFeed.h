// table/feed/TableFeed.h — the card feed: a local socket any adapter can drive.
//
// korvalo-table listens with a QLocalServer on
// $XDG_RUNTIME_DIR/korvalo-table/feed (Qt's runtime folder when that variable
// is unset or names no folder of the user's, korvalo-table-UID in the
// temporary folder when Qt has none), never on a network port. The
// folder is made 0700 and the socket is the user's alone; a folder another
// user owns, or whose group and other access cannot be taken away, is refused.
// A socket left by a program that has ended (no server answers on it) is
// removed; one a live korvalo-table answers on is left to it, and this feed
// stays off.
//
// The conversation, one UTF-8 line each way ended by "\n" (a "\r" before it is
// allowed), is shoe/FeedLines.h's:
//
//   table NAME        first; answered "ok table NAME"
//   an event          any line of the event language (shoe/ShoeEvent.h); a card is
//                     answered "ok coup N SLOT", the others "ok burn",
//                     "ok facedown N", "ok unseen N", "ok undo", "ok shoe D", and a
//                     comment or blank line "ok"
//   refused           "error REASON": the shoe is unchanged and the client stays
//
// A line past kMaxEventBytes is refused, the rest of it skipped as it comes
// and never kept; an event before the table is named, a second "table" line, and a
// table another connected client feeds are refused. A client that names no
// table within the naming timeout (10 s) is told so and disconnected.
//
// Reading never waits for applying: bytes are taken as they arrive and each
// complete line joins its client's queue. A client with more than
// kMaxWaitingLines lines waiting is flooding; it is told so and disconnected,
// its waiting lines dropped unapplied. The queues are applied in slices of a
// few milliseconds, taking turns among the clients, and a zero timer carries
// on after the event loop has had its turn, so that a flood never stops the
// window's timers and repaints. A client that reads none of its answers is cut
// off once they pile up past a bound, since they would otherwise pile up in
// memory without end.
//
// Each table is found or opened by name through the function the feed is made
// with, and every event goes through TTableSession::Apply, exactly as if typed:
// journalled, priced and shown. Several clients feed several tables at once; a
// client's disconnect frees its table for another.
#pragma once

#include "FeedLines.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;
class TTableSession;

class TTableFeed : public QObject
{
    Q_OBJECT

public:
    // Finds or opens the table of that name; nullptr, with why set, when it cannot.
    using TOpenTable = std::function<TTableSession*(const QString& name, QString* why)>;

    static constexpr int kDefaultNamingMs = 10000;
    // The slice of applying between two turns of the event loop.
    static constexpr int kSliceMs = 4;
    // Answers a client has left unread, past which it is cut off.
    static constexpr qint64 kMaxUnreadAnswerBytes = 1 << 20;

    explicit TTableFeed(TOpenTable open, QString path = DefaultPath(), QObject* parent = nullptr);
    ~TTableFeed() override;

    // $XDG_RUNTIME_DIR/korvalo-table/feed, or the same in Qt's runtime folder,
    // or, when there is none, korvalo-table-UID/feed in the temporary folder.
    [[nodiscard]] static QString DefaultPath();

    // True once listening; otherwise false, with why the feed is off.
    [[nodiscard]] bool Listen(QString* why = nullptr);
    [[nodiscard]] bool Listening() const;
    [[nodiscard]] const QString& Path() const { return FPath; }

    // How long a new client has to name its table.
    void SetNamingTimeout(int ms) { FNamingMs = ms; }

    // The connected clients, and the tables they feed, client by client.
    [[nodiscard]] int Clients() const { return static_cast<int>(FClients.size()); }
    [[nodiscard]] QStringList FedTables() const;

signals:
    // A client came or went, or named its table.
    void ClientsChanged();
    // A table took an event from its client.
    void Fed(const QString& table);

private:
    struct TClient;

    void Accept();
    void Read(TClient& client);
    void Gone(TClient* client);
    // Tells the client why and lets it go once the answer is written.
    void Drop(TClient& client, const std::string& reason);
    void Pump();
    void Serve(TClient& client, const TFeedLine& line);
    void Answer(TClient& client, const std::string& answer);
    [[nodiscard]] bool Taken(const QString& table, const TTableSession* session) const;
    void Free(TClient& client);

    TOpenTable FOpen;
    QString FPath;
    QLocalServer* FServer = nullptr;
    // Shared, so that a slice holds the client it serves whatever a slot does meanwhile.
    std::vector<std::shared_ptr<TClient>> FClients;
    size_t FTurn = 0; // whose line is applied first in the next slice
    QTimer FPump;
    int FNamingMs = kDefaultNamingMs;
};
