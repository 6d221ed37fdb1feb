/*
 * Lets local programs feed cards to tables, one line of text at a time. Accept wires up each new
 * socket, Read cuts its bytes into lines and queues them, and Pump later takes lines from the
 * queues and has Serve apply them and Answer reply. The list of clients is shared by these steps,
 * all driven by the event loop. A client's Leaving flag stops further work for it at once, while
 * Gone takes it off the list when its socket reports the disconnect.
 */
#include "TableFeed.h"

#include "TableSession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <deque>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes taken off a socket at a time: a flood is judged as it arrives, not
// after it has been read whole into memory.
constexpr qint64 kReadChunk = 64 * 1024;
// How long a dropped client has to read why before it is cut off.
constexpr int kLeavingMs = 5000;
// How long a socket already in place has to answer before it counts as live.
constexpr int kProbeMs = 1000;

QString Errno()
{
    // errno keeps just the latest failure, so this belongs right after the call that failed.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Whether the path is absolute and names a folder that the effective user owns and can write to.
// The tests run from left to right, so info is read only after stat has filled it. An unset
// variable arrives as an empty path and fails the first test.
bool OwnFolder(const QString& path)
{
    struct stat info
    {
    };
    return !path.isEmpty() && QDir::isAbsolutePath(path) &&
           ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

// What the feed knows of one connection. An empty Table means it feeds nothing, either because
// none was named yet or because Free took it away.
struct TTableFeed::TClient
{
    QLocalSocket* Socket = nullptr;
    TFeedLines Lines;
    std::deque<TFeedLine> Waiting;
    QString Table; // empty until named
    // Turns null by itself when the session is deleted, which is how Serve finds out that a table
    // was closed.
    QPointer<TTableSession> Session;
    QTimer Deadline;
    bool Leaving = false; // told why it goes; nothing more is read or applied
};

TTableFeed::TTableFeed(TOpenTable open, QString path, QObject* parent)
    : QObject(parent), FOpen(std::move(open)), FPath(std::move(path))
{
    // Fires once when the event loop is next free; Pump starts it again if lines are left.
    FPump.setSingleShot(true);
    FPump.setInterval(0);
    connect(&FPump, &QTimer::timeout, this, &TTableFeed::Pump);
}

TTableFeed::~TTableFeed()
{
    for (const std::shared_ptr<TClient>& client : FClients) {
        // Cut off first, so that the abort cannot call back into a feed that is being destroyed.
        client->Socket->disconnect(this);
        client->Socket->abort();
    }
    FClients.clear();
}

QString TTableFeed::DefaultPath()
{
    QString base = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    // The variable is believed only if it names a folder of the user's. Qt's choice goes through
    // the same test before it is used.
    if (!OwnFolder(base))
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (OwnFolder(base))
        return base + QStringLiteral("/korvalo-table/feed");
    // Qt gives no runtime folder when the variable names one that is not
    // there; the temporary folder then holds one of the user's, which Listen
    // refuses if someone else made it first.
    return QDir::tempPath() + QStringLiteral("/korvalo-table-%1/feed").arg(::geteuid());
}

bool TTableFeed::Listening() const
{
    // There is no server until Listen has got past its checks of the folder and of any old socket.
    return FServer && FServer->isListening();
}

// Goes from the outside in: the folder, then whatever already stands at the path, then the new
// socket and its permissions. The socket is made only once the folder is known to be closed to
// others. Calling it again while listening changes nothing and gives true.
bool TTableFeed::Listen(QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (Listening())
        return true;
    const QString folder = QFileInfo(FPath).absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    // Makes the last folder of the path only; its parent must exist. One that is already there is
    // no failure, because the checks below judge it.
    if (::mkdir(folderName.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(tr("the folder %1 cannot be made: %2").arg(folder, Errno()));
    struct stat info
    {
    };
    // lstat does not follow a symbolic link, so a link put in the folder's place fails the next
    // test even if it leads to a folder.
    if (::lstat(folderName.constData(), &info) != 0)
        return refuse(tr("the folder %1 cannot be read: %2").arg(folder, Errno()));
    if (!S_ISDIR(info.st_mode))
        return refuse(tr("%1 is not a folder").arg(folder));
    if (info.st_uid != ::geteuid())
        return refuse(tr("the folder %1 belongs to another user").arg(folder));
    // A folder with mode 0755, say, is set to 0700 and then read again. The mode found afterwards
    // decides, not chmod's word: no bit of 0077 may be left.
    if ((info.st_mode & 0777) != 0700 &&
        (::chmod(folderName.constData(), 0700) != 0 ||
         ::lstat(folderName.constData(), &info) != 0 || (info.st_mode & 0077) != 0))
        return refuse(
            tr("the folder %1 is open to other users and cannot be closed to them").arg(folder));

    const QByteArray socketName = QFile::encodeName(FPath);
    // If nothing stands at the path, lstat fails and the whole step is skipped.
    if (::lstat(socketName.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode))
            return refuse(tr("%1 is in the way and is not a socket").arg(FPath));
        QLocalSocket probe;
        probe.connectToServer(FPath);
        // A server too busy to take the call is alive too: only a refusal means none is there.
        if (probe.waitForConnected(kProbeMs) ||
            probe.error() != QLocalSocket::ConnectionRefusedError) {
            probe.abort();
            // The other server may have ended during the probe and taken its socket with it. The
            // path is then free and listening goes on.
            if (::lstat(socketName.constData(), &info) == 0)
                return refuse(tr("another korvalo-table takes the feed at %1").arg(FPath));
        } else if (!QLocalServer::removeServer(FPath)) {
            return refuse(
                tr("the socket %1 left by an ended program cannot be removed").arg(FPath));
        }
    }

    // Made once and kept when listening fails, so a later try does not connect newConnection a
    // second time.
    if (!FServer) {
        FServer = new QLocalServer(this);
        connect(FServer, &QLocalServer::newConnection, this, &TTableFeed::Accept);
    }
    // Has to be set before listen, which applies it when it makes the socket.
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FPath))
        return refuse(tr("the feed cannot listen at %1: %2").arg(FPath, FServer->errorString()));
    if (::lstat(socketName.constData(), &info) != 0 ||
        ((info.st_mode & 0077) != 0 &&
         (::chmod(socketName.constData(), 0700) != 0 ||
          ::lstat(socketName.constData(), &info) != 0 || (info.st_mode & 0077) != 0))) {
        // Closes the server again, so that Listening does not report a feed that was refused.
        FServer->close();
        return refuse(
            tr("the socket %1 is open to other users and cannot be closed to them").arg(FPath));
    }
    return true;
}

QStringList TTableFeed::FedTables() const
{
    QStringList tables;
    for (const std::shared_ptr<TClient>& client : FClients)
        if (!client->Table.isEmpty())
            tables.append(client->Table);
    return tables;
}

void TTableFeed::Accept()
{
    // One signal can stand for several connections, so they are taken until none is left.
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        auto client = std::make_shared<TClient>();
        client->Socket = socket;
        // The handlers hold a bare pointer. Gone disconnects the socket's and stops the timer
        // before it lets the client go, and it compares the pointer with the list before using it.
        TClient* raw = client.get();
        FClients.push_back(std::move(client));
        connect(socket, &QLocalSocket::readyRead, this, [this, raw] { Read(*raw); });
        // Queued: a socket may say it is gone from inside a write or an abort,
        // while the client is still being served.
        connect(
            socket, &QLocalSocket::disconnected, this, [this, raw] { Gone(raw); },
            Qt::QueuedConnection);
        raw->Deadline.setSingleShot(true);
        connect(&raw->Deadline, &QTimer::timeout, this, [this, raw] {
            if (raw->Table.isEmpty() && !raw->Leaving)
                Drop(*raw, NoTableInTimeError());
        });
        // The timeout is read here, so a change to it applies to clients that connect later.
        raw->Deadline.start(FNamingMs);
        emit ClientsChanged();
    }
}

void TTableFeed::Read(TClient& client)
{
    while (client.Socket->bytesAvailable() > 0) {
        const QByteArray chunk = client.Socket->read(kReadChunk);
        // A leaving client's bytes are still taken off the socket, but thrown away.
        if (client.Leaving)
            continue;
        std::string_view bytes(chunk.constData(), static_cast<size_t>(chunk.size()));
        while (std::optional<TFeedLine> line = client.Lines.Next(bytes)) {
            // Tested before the line is added: kMaxWaitingLines may wait, and one more gets the
            // client dropped.
            if (client.Waiting.size() >= kMaxWaitingLines) {
                Drop(client, TooManyWaitingError());
                break;
            }
            client.Waiting.push_back(std::move(*line));
        }
    }
    // Nothing is applied here. The timer is left alone if it already runs, so many small reads
    // lead to one Pump.
    if (!client.Waiting.empty() && !FPump.isActive())
        FPump.start();
}

void TTableFeed::Gone(TClient* client)
{
    // Searches by address, so a call for a client already removed finds nothing and does no harm.
    for (auto at = FClients.begin(); at != FClients.end(); ++at) {
        if (at->get() != client)
            continue;
        client->Socket->disconnect(this);
        client->Socket->deleteLater();
        client->Deadline.stop();
        // Comes before the signal, so that its receivers see the list without this client.
        FClients.erase(at);
        emit ClientsChanged();
        return;
    }
}

// Gives the table up for other clients but keeps the connection. The name is cleared before the
// signal goes out, and a client that had none causes no signal.
void TTableFeed::Free(TClient& client)
{
    const bool named = !client.Table.isEmpty();
    client.Table.clear();
    client.Session = nullptr;
    if (named)
        emit ClientsChanged();
}

// The answer must come before Leaving is set, since Answer stays silent to a leaving client.
// disconnectFromServer then closes the socket once what was written has gone out.
void TTableFeed::Drop(TClient& client, const std::string& reason)
{
    Answer(client, ErrorAnswer(reason));
    client.Leaving = true;
    client.Waiting.clear();
    client.Deadline.stop();
    Free(client);
    // The timer gets the socket and not the client, which may be gone by then. With the socket as
    // its context the timer lapses if the socket is deleted first.
    QLocalSocket* socket = client.Socket;
    // A client that does not read its last answer is not waited for.
    QTimer::singleShot(kLeavingMs, socket, [socket] { socket->abort(); });
    socket->disconnectFromServer();
}

void TTableFeed::Pump()
{
    QElapsedTimer clock;
    clock.start();
    bool served = true;
    // Ends after a round that served nobody or once kSliceMs has passed. The clock is read between
    // rounds only, so a round begun in time is finished.
    while (served && clock.elapsed() < kSliceMs) {
        served = false;
        // Each client's next line in turn, so that one flooding client cannot
        // hold back the tables of the others.
        const size_t count = FClients.size();
        // The size is compared again at each step because a slot called from Serve may shorten the
        // list; it also keeps the remainder below from dividing by zero.
        for (size_t k = 0; k < count && k < FClients.size(); ++k) {
            // With three clients and FTurn at 4 the round goes 1, 2, 0.
            const std::shared_ptr<TClient> client = FClients[(FTurn + k) % FClients.size()];
            if (client->Leaving || client->Waiting.empty())
                continue;
            // Taken out of the queue before it is served, because serving may drop the client and
            // clear the queue.
            const TFeedLine line = std::move(client->Waiting.front());
            client->Waiting.pop_front();
            Serve(*client, line);
            served = true;
        }
        // Moves on after each round, so the first place passes along within a slice too.
        ++FTurn;
    }
    for (const std::shared_ptr<TClient>& client : FClients)
        if (!client->Leaving && !client->Waiting.empty()) {
            // One client with work left is enough: the timer brings Pump back after other events
            // have had their turn.
            FPump.start();
            return;
        }
}

// Finds a table by its name or by its session. A null session is never compared, as it would match
// a client whose table has been closed.
bool TTableFeed::Taken(const QString& table, const TTableSession* session) const
{
    for (const std::shared_ptr<TClient>& client : FClients)
        if (!client->Leaving && !client->Table.isEmpty() &&
            (client->Table == table || (session && client->Session == session)))
            return true;
    return false;
}

// Takes one line through to its answer, and each way out sends one. A refusal leaves the client
// connected and free to send its next line.
void TTableFeed::Serve(TClient& client, const TFeedLine& line)
{
    const TFeedRequest request = ReadFeedLine(line);
    if (request.Kind == TFeedRequestKind::Refused) {
        Answer(client, ErrorAnswer(request.Error));
        return;
    }
    if (request.Kind == TFeedRequestKind::Table) {
        const QString name = QString::fromStdString(request.Name);
        if (!client.Table.isEmpty()) {
            Answer(client, ErrorAnswer(TableNamedAlreadyError(client.Table.toStdString())));
            return;
        }
        // Asked before opening, so that a name already in use does not open anything.
        if (Taken(name, nullptr)) {
            Answer(client, ErrorAnswer(TableTakenError(request.Name)));
            return;
        }
        QString why;
        // A feed made without an opener ends up in the same refusal as a table that cannot be
        // opened.
        TTableSession* session = FOpen ? FOpen(name, &why) : nullptr;
        if (!session) {
            Answer(client, ErrorAnswer(why.isEmpty() ? "table " + request.Name + " cannot be opened"
                                                     : why.toStdString()));
            return;
        }
        // Two names the opener takes for one table are one table.
        if (Taken(name, session)) {
            Answer(client, ErrorAnswer(TableTakenError(request.Name)));
            return;
        }
        client.Table = name;
        client.Session = session;
        // The client has named its table in time, so the naming deadline no longer applies.
        client.Deadline.stop();
        Answer(client, TableAnswer(request.Name));
        emit ClientsChanged();
        return;
    }
    // Comes before the test for a table, so comments and blank lines are accepted even before one
    // is named.
    if (request.Event.Kind == TShoeEventKind::Nothing) {
        Answer(client, NothingAnswer());
        return;
    }
    if (client.Table.isEmpty()) {
        Answer(client, ErrorAnswer(NoTableYetError()));
        return;
    }
    if (!client.Session) {
        // Copied first because Free clears the name. Afterwards the client counts as unnamed and
        // may send a new table line.
        const std::string table = client.Table.toStdString();
        Free(client);
        Answer(client, ErrorAnswer("table " + table + " is closed; name another"));
        return;
    }
    QString why;
    if (!client.Session->Apply(request.Event, &why)) {
        Answer(client, ErrorAnswer(why.isEmpty() ? std::string("the table refused it")
                                                 : why.toStdString()));
        return;
    }
    // Built after Apply, from the shoe as the event left it.
    Answer(client, EventAnswer(request.Event, client.Session->Shoe()));
    emit Fed(client.Table);
}

void TTableFeed::Answer(TClient& client, const std::string& answer)
{
    if (client.Leaving)
        return;
    QByteArray line(answer.data(), static_cast<qsizetype>(answer.size()));
    line.append('\n');
    client.Socket->write(line);
    // Counts what is still unsent, this answer included. Exactly 1 << 20 bytes, 1048576, are still
    // allowed; one more cuts the client off without a message, as it is not reading.
    if (client.Socket->bytesToWrite() > kMaxUnreadAnswerBytes) {
        client.Leaving = true;
        client.Waiting.clear();
        Free(client);
        // Throws the unsent bytes away. The socket's disconnected signal is queued, so Gone runs
        // later and the client stays valid for the caller.
        client.Socket->abort();
    }
}
