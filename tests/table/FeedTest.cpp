// The card feed through real local sockets: a feed listening in a private
// folder of its own, sessions made on demand by name, and clients that talk
// to it as an adapter would, well or badly.
#include "FeedLines.h"
#include "SharedTables.h"
#include "ShoeEvent.h"
#include "TableFeed.h"
#include "TableSession.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Generous: the tests share the machine with builds and other tests.
constexpr int kWaitMs = 30000;

// Turns the event loop, as the program's own does, until done or ms have passed.
bool Until(const std::function<bool()>& done, int ms = kWaitMs)
{
    // Asked before any loop is started, so a condition that already holds costs no wait.
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    // The loop is the receiver, so a deadline that comes after the loop is gone calls nothing.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(5);
    loop.exec();
    // Asked once more, so a timeout gives false unless the condition came true at the last moment.
    // The condition is called many times and must therefore change nothing.
    return done();
}

// The tables a feed opens, made the first time they are named.
class TTables
{
public:
    // The returned function keeps a pointer to this object, so the tables must outlive any feed
    // that was given it.
    TTableFeed::TOpenTable Opener()
    {
        return [this](const QString& name, QString* why) -> TTableSession* {
            // A name set aside for the tests: it stands for a table the program will not open, and
            // the reason given here must reach the client.
            if (name == QStringLiteral("Closed")) {
                *why = QStringLiteral("table Closed is not open here");
                return nullptr;
            }
            // A name seen before gives the session it had, cards and all, so a client that comes
            // later goes on with the same shoe. The session has no journal, so nothing is written
            // to disk.
            std::unique_ptr<TTableSession>& session = FSessions[name];
            if (!session)
                session = std::make_unique<TTableSession>(Compiled(), nullptr);
            // The map keeps ownership; the feed gets a bare pointer that Close can make invalid at
            // any time.
            return session.get();
        };
    }
    // As the window closes a table: the session goes while a client may feed it.
    void Close(const QString& name) { FSessions.erase(name); }
    // nullptr for a table never named.
    TTableSession* operator[](const QString& name) const
    {
        // Uses find because the map's own operator would add an empty entry, and a test that asks
        // whether a table was opened must not create it.
        const auto at = FSessions.find(name);
        return at == FSessions.end() ? nullptr : at->second.get();
    }

private:
    std::map<QString, std::unique_ptr<TTableSession>> FSessions;
};

// An adapter's end of the socket. Everything the feed says is gathered as it
// comes, so that answers written just before a hang-up are still read.
class TClient
{
public:
    explicit TClient(const QString& path)
    {
        // Connected before the connection is made, so no early answer is missed. The function
        // holds this object's address, so a client must stay where it was made.
        QObject::connect(&Socket, &QLocalSocket::readyRead, [this] { Heard += Socket.readAll(); });
        Socket.connectToServer(path);
    }
    [[nodiscard]] bool Connected()
    {
        // Waits by turning the loop. The feed lives on this same thread, and a blocking wait would
        // keep it from answering.
        return Until([this] { return Socket.state() == QLocalSocket::ConnectedState; }, kWaitMs);
    }
    [[nodiscard]] bool HungUp()
    {
        return Until([this] { return Socket.state() == QLocalSocket::UnconnectedState; }, kWaitMs);
    }
    void Send(const QByteArray& bytes) { Socket.write(bytes); }
    // The next answer, without its "\n"; "(no answer)" when none comes in time.
    QString Next()
    {
        // Several answers may have arrived together. One is taken and the rest stay in Heard for
        // the next call.
        if (!Until([this] { return Heard.contains('\n'); }, kWaitMs))
            return QStringLiteral("(no answer)");
        const qsizetype end = Heard.indexOf('\n');
        const QString answer = QString::fromUtf8(Heard.left(end));
        Heard.remove(0, end + 1);
        return answer;
    }
    // Gives the oldest answer not yet read, which is the answer to this line only if the earlier
    // ones have been taken. After a bare Send, call Next for each line before asking again.
    QString Ask(const QByteArray& line)
    {
        Send(line + '\n');
        return Next();
    }

    QLocalSocket Socket;
    // Bytes that have arrived and that Next has not taken. Some tests read it directly to count or
    // check the answers in bulk.
    QByteArray Heard;
};

// lstat looks at the path itself and does not follow a link. The result is 0 when nothing is
// there, which no existing file gives, as its type bits are set.
mode_t ModeOf(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode;
}

// A socket file no server listens on, as a program that ended without
// cleaning up leaves it.
bool LeaveStaleSocket(const QString& path)
{
    // bind makes the socket's file and close does not remove it. As listen is never called, a
    // later connect finds the file and is turned away.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // A name as long as the field is refused too, which keeps one zero byte at the end of the
    // path. The zeroed address supplies that byte.
    if (static_cast<size_t>(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// One line as the client sends it, without its newline, and the exact answer it must get.
struct TAnswered
{
    QByteArray Line;
    QString Answer;
};

// The lines, each answered as expected, in order.
void Expect(TClient& client, const QList<TAnswered>& lines)
{
    // A failed QCOMPARE returns from this function only. The test is marked as failed, but its
    // caller goes on with the next statement.
    for (const TAnswered& line : lines)
        QCOMPARE(client.Ask(line.Line), line.Answer);
}

} // namespace

// Qt runs init and cleanup around each test, so each begins with no feed, no tables and no socket
// folder. A test calls Start itself, because some must first prepare the folder or the file the
// feed will find.
class TFeedTest : public QObject
{
    Q_OBJECT

    QTemporaryDir FDir;
    // Lies in a subfolder that init does not make, so the feed's own creation of the folder is
    // exercised as well.
    QString FPath;
    std::unique_ptr<TTables> FTables;
    // Declared after FTables and so destroyed before it, since the feed holds the opener that
    // points there.
    std::unique_ptr<TTableFeed> FFeed;

    void Start()
    {
        FTables = std::make_unique<TTables>();
        FFeed = std::make_unique<TTableFeed>(FTables->Opener(), FPath);
        QString why;
        QVERIFY2(FFeed->Listen(&why), qPrintable(why));
    }

private slots:
    void init()
    {
        QVERIFY(FDir.isValid());
        FPath = FDir.filePath(QStringLiteral("korvalo-table/feed"));
    }

    void cleanup()
    {
        // The feed goes first, as it still refers to the sessions the tables own. The folder is
        // then removed so that no socket or changed permission reaches the next test.
        FFeed.reset();
        FTables.reset();
        QDir(FDir.filePath(QStringLiteral("korvalo-table"))).removeRecursively();
    }

    void TheHandshakeAndEachEventAreAnswered()
    {
        Start();
        QSignalSpy fed(FFeed.get(), &TTableFeed::Fed);
        QSignalSpy clients(FFeed.get(), &TTableFeed::ClientsChanged);
        TClient client(FPath);
        QVERIFY(client.Connected());
        // Player 2 2 draws an ace; Banker 3 3 stands on 6; the 9 opens coup 2.
        Expect(client, {
                           {"table Main", "ok table Main"},
                           {"burn 7", "ok burn"},
                           {"facedown 5", "ok facedown 5"},
                           {"2", "ok coup 1 P1"},
                           {"3\r", "ok coup 1 B1"},
                           {"2", "ok coup 1 P2"},
                           {"3", "ok coup 1 B2"},
                           {"a", "ok coup 1 P3"},
                           {"9", "ok coup 2 P1"},
                           {"# a note", "ok"},
                           {"", "ok"},
                           {"undo", "ok undo"},
                           {"unseen 4", "ok unseen 4"},
                       });
        QCOMPARE(FFeed->FedTables(), QStringList{QStringLiteral("Main")});
        QVERIFY(clients.size() >= 2); // connected, then named
        TTableSession* main = (*FTables)[QStringLiteral("Main")];
        QVERIFY(main);
        const TShoe& shoe = main->Shoe();
        QCOMPARE(shoe.Coups().size(), size_t{1});
        QVERIFY(shoe.Coups()[0].Complete);
        QCOMPARE(shoe.Coups()[0].Ranks(), (std::vector<int32_t>{2, 3, 2, 3, kAce}));
        // The correction changed the burn's own step, which is still the first one, and added no
        // step after it.
        QCOMPARE(shoe.Steps().front().FaceDown, 5);
        QCOMPARE(shoe.Steps().back().Rank, 0); // the unseen cards
        // One burned card, 5 face down, 5 in the coup and 4 unseen make 15. The 9 was undone and
        // does not count.
        QCOMPARE(shoe.CardsOut(), 1 + 5 + 5 + 4);
        // Every event the table took, and none of the comments.
        QCOMPARE(fed.size(), 10);
        QCOMPARE(fed.first().first().toString(), QStringLiteral("Main"));

        // A new shoe on a table already named goes into the same session: main stays valid and
        // shows the new set-up with no card out.
        QCOMPARE(client.Ask("shoe 6 rules ez cut 20"), QStringLiteral("ok shoe 6"));
        QCOMPARE(main->Shoe().Setup().Decks, 6);
        QCOMPARE(main->Shoe().CardsOut(), 0);
    }

    void ARefusalKeepsTheClientAndTheShoe()
    {
        Start();
        TClient client(FPath);
        QVERIFY(client.Connected());
        Expect(client, {
                           {"A", "error name the table first: table NAME"},
                           {"# before the name", "ok"},
                           {"table", "error a table needs a name: table NAME"},
                           {"table Closed", "error table Closed is not open here"},
                           {"table Main", "ok table Main"},
                           {"2", "ok coup 1 P1"},
                       });
        TTableSession* main = (*FTables)[QStringLiteral("Main")];
        QVERIFY(main);
        // Copied now, so that each refused line can be checked against the shoe as it was before
        // the first of them.
        const std::vector<TDealtCard> before(main->Shoe().Steps().begin(),
                                             main->Shoe().Steps().end());
        const int32_t cardsOut = main->Shoe().CardsOut();
        // Coup 1 has one card at this point. That matters for the burn and the unseen cards, which
        // other tests here send between coups and have accepted.
        const QByteArray refused[] = {
            "table Other", "11",         "burn",
            "burn 7",      "facedown 2", "K\xE2\x99\xA0",
            "unseen 3",    "shoe 9",     "shoe 8 rules nowhere",
            "two words",
        };
        for (const QByteArray& line : refused) {
            const QString answer = client.Ask(line);
            // "error " is six characters long, so a longer answer is one that gives a reason.
            QVERIFY2(answer.startsWith(QStringLiteral("error ")) && answer.size() > 6,
                     qPrintable(QString::fromUtf8(line) + QStringLiteral(" -> ") + answer));
            QCOMPARE(main->Shoe().CardsOut(), cardsOut);
            QVERIFY(std::equal(before.begin(), before.end(), main->Shoe().Steps().begin(),
                               main->Shoe().Steps().end()));
        }
        QCOMPARE(client.Ask("table Other"),
                 QStringLiteral("error this client feeds table Main already"));
        // Still connected, still feeding its table.
        QCOMPARE(client.Ask("3"), QStringLiteral("ok coup 1 B1"));
        QCOMPARE(main->Shoe().CardsOut(), cardsOut + 1);
        // The refused name must not have reached the opener, or an empty table would have been
        // made for it.
        QVERIFY(!(*FTables)[QStringLiteral("Other")]);
    }

    void TwoClientsFeedTwoTablesAtOnce()
    {
        Start();
        TClient east(FPath);
        TClient west(FPath);
        QVERIFY(east.Connected());
        QVERIFY(west.Connected());
        QCOMPARE(east.Ask("table East"), QStringLiteral("ok table East"));
        // Everything after "table " is the name, so it may hold a space and letters outside ASCII.
        QCOMPARE(west.Ask("table \xE8\xA5\xBF 2"), QStringLiteral("ok table \u897F 2"));
        // Both write before either reads: the feed takes turns.
        east.Send("9\n9\n9\n9\n");
        // K and 9 give Player 9, Q and 8 give Banker 8, so the coup is over after four cards and
        // the burn behind it is allowed.
        west.Send("K\nQ\n9\n8\nburn 4\n");
        for (const char* slot : {"P1", "B1", "P2", "B2"})
            QCOMPARE(east.Next(), QStringLiteral("ok coup 1 %1").arg(QLatin1String(slot)));
        for (const char* slot : {"P1", "B1", "P2", "B2"})
            QCOMPARE(west.Next(), QStringLiteral("ok coup 1 %1").arg(QLatin1String(slot)));
        QCOMPARE(west.Next(), QStringLiteral("ok burn"));
        QCOMPARE(FFeed->Clients(), 2);
        QCOMPARE(FFeed->FedTables().size(), 2);
        const TShoe& eastShoe = (*FTables)[QStringLiteral("East")]->Shoe();
        const TShoe& westShoe = (*FTables)[QStringLiteral("\u897F 2")]->Shoe();
        QCOMPARE(eastShoe.Coups()[0].Ranks(), (std::vector<int32_t>{9, 9, 9, 9}));
        QCOMPARE(westShoe.Coups()[0].Ranks(), (std::vector<int32_t>{kKing, kQueen, 9, 8}));
        QVERIFY(westShoe.Steps().back().Burned);
        QCOMPARE(eastShoe.CardsOut(), 4);
    }

    void ATakenTableIsRefusedUntilItsClientLeaves()
    {
        Start();
        // Held by pointer so that the test can make this client leave while the others stay.
        auto first = std::make_unique<TClient>(FPath);
        QVERIFY(first->Connected());
        QCOMPARE(first->Ask("table Main"), QStringLiteral("ok table Main"));
        TClient second(FPath);
        QVERIFY(second.Connected());
        QCOMPARE(second.Ask("table Main"),
                 QStringLiteral("error table Main is fed by another client"));
        // The failed attempt leaves the second client without a table, not with half a claim on
        // Main.
        QCOMPARE(second.Ask("A"), QStringLiteral("error name the table first: table NAME"));
        // Another name is free.
        QCOMPARE(second.Ask("table Side"), QStringLiteral("ok table Side"));
        QCOMPARE(first->Ask("4"), QStringLiteral("ok coup 1 P1"));

        QSignalSpy clients(FFeed.get(), &TTableFeed::ClientsChanged);
        first.reset();
        // The feed learns of the hang-up through the event loop, so the count is waited for and
        // not read at once.
        QTRY_COMPARE_WITH_TIMEOUT(FFeed->Clients(), 1, kWaitMs);
        QVERIFY(!clients.isEmpty());
        QCOMPARE(FFeed->FedTables(), QStringList{QStringLiteral("Side")});
        TClient third(FPath);
        QVERIFY(third.Connected());
        QCOMPARE(third.Ask("table Main"), QStringLiteral("ok table Main"));
        // The table goes on from where the first client left it.
        QCOMPARE(third.Ask("5"), QStringLiteral("ok coup 1 B1"));
        // One card came from the first client and one from the third, on the same session.
        QCOMPARE((*FTables)[QStringLiteral("Main")]->Shoe().CardsOut(), 2);
    }

    void ATableClosedUnderItsClientIsSaidAndFreed()
    {
        Start();
        TClient client(FPath);
        QVERIFY(client.Connected());
        QCOMPARE(client.Ask("table Main"), QStringLiteral("ok table Main"));
        QCOMPARE(client.Ask("6"), QStringLiteral("ok coup 1 P1"));
        FTables->Close(QStringLiteral("Main"));
        // The session is gone when this line arrives, so the feed has to notice that before it
        // uses its pointer. The card is refused and the client is kept, free to name a table
        // again.
        QCOMPARE(client.Ask("7"), QStringLiteral("error table Main is closed; name another"));
        QVERIFY(FFeed->FedTables().isEmpty());
        QCOMPARE(client.Ask("table Main"), QStringLiteral("ok table Main"));
        // P1 and not B1: naming the table again made a new session, and the 6 went with the old
        // one.
        QCOMPARE(client.Ask("7"), QStringLiteral("ok coup 1 P1"));
    }

    void AClientThatReadsNoAnswerIsCutOff()
    {
        Start();
        // A bare socket, so that nothing reads what the feed writes back.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        // Closes the descriptor on each way out, as a failed QVERIFY returns from the middle of
        // the test.
        const auto closeIt = qScopeGuard([fd] { ::close(fd); });
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(FPath);
        std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
        QVERIFY(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        const QByteArray table = "table Main\n";
        // MSG_NOSIGNAL turns a write to a closed connection into an error. Without it SIGPIPE
        // would end the whole test program once the feed hangs up.
        QVERIFY(::send(fd, table.constData(), table.size(), MSG_NOSIGNAL) == table.size());
        QVERIFY(Until([this] { return FFeed->FedTables().size() == 1; }));
        // Lines well within the bound each time, each refused at length, until
        // the answers no one reads pass what the feed keeps for a client.
        QByteArray batch;
        for (int i = 0; i < 1000; ++i)
            batch += "X\n";
        // The size of one answer is worked out with the functions the feed's answers come from,
        // plus one for the newline, so a change of wording does not upset the counts below.
        const qint64 answer = qint64(ErrorAnswer(ParseShoeEvent("X").Error).size()) + 1;
        // Four times the batches whose answers would fill the bound. It only stops the loop if the
        // feed fails to cut the client off.
        const int most = int(4 * TTableFeed::kMaxUnreadAnswerBytes / (answer * 1000));
        int sent = 0;
        while (FFeed->Clients() == 1 && sent < most) {
            // MSG_DONTWAIT is needed because the feed reads on this thread, so a send that blocked
            // would wait for ever. A short or failed write means the way is full or closed, and
            // the loop ends.
            if (::send(fd, batch.constData(), batch.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
                batch.size())
                break;
            ++sent;
            // Until the feed has answered them all, as far as it can tell.
            Until([] { return false; }, 20);
        }
        QVERIFY(Until([this] { return FFeed->Clients() == 0; }));
        // Checks the other side of the bound: the client must not be cut off before its unread
        // answers could have reached what the feed allows.
        QVERIFY2(sent >= int(TTableFeed::kMaxUnreadAnswerBytes / (answer * 1000)),
                 qPrintable(QStringLiteral("cut off after %1 lines").arg(sent * 1000)));
        QVERIFY(FFeed->FedTables().isEmpty());
        // The table is free again, for a client that listens.
        TClient next(FPath);
        QVERIFY(next.Connected());
        QCOMPARE(next.Ask("table Main"), QStringLiteral("ok table Main"));
    }

    void AnOverlongLineIsRefusedAndSkipped()
    {
        Start();
        TClient client(FPath);
        QVERIFY(client.Connected());
        QCOMPARE(client.Ask("table Main"), QStringLiteral("ok table Main"));
        // The "#" and 255 letters make exactly 256 bytes, the longest line taken. A carriage
        // return at the end is not counted, but one more letter is.
        const QByteArray atBound = "#" + QByteArray(kMaxEventBytes - 1, 'x');
        QCOMPARE(client.Ask(atBound), QStringLiteral("ok"));
        QCOMPARE(client.Ask(atBound + '\r'), QStringLiteral("ok"));
        QCOMPARE(client.Ask(atBound + 'x'), QStringLiteral("error line longer than 256 bytes"));
        // A card hidden past the bound is never read as one.
        QCOMPARE(client.Ask(QByteArray(kMaxEventBytes, ' ') + "K"),
                 QStringLiteral("error line longer than 256 bytes"));
        // Megabytes of one line: one refusal, written as they come.
        client.Send("# ");
        for (int i = 0; i < 16; ++i)
            client.Send(QByteArray(256 * 1024, 'y'));
        // The empty line sends just the newline that ends the 4 MiB before it.
        QCOMPARE(client.Ask(QByteArray()), QStringLiteral("error line longer than 256 bytes"));
        // Asking for a card right after shows that the long line had a single answer. A second
        // refusal would be read here in place of this one.
        QCOMPARE(client.Ask("7"), QStringLiteral("ok coup 1 P1"));
        QCOMPARE((*FTables)[QStringLiteral("Main")]->Shoe().CardsOut(), 1);
    }

    void InvalidUtf8IsRefusedInANameAndInAnEvent()
    {
        Start();
        TClient client(FPath);
        QVERIFY(client.Connected());
        // C0 80 is an overlong form of the zero byte, FF occurs nowhere in UTF-8, and E7 99 is a
        // three-byte letter cut short. The last name is valid UTF-8 but holds an escape character.
        Expect(client, {
                           {"table Main\xC0\x80", "error the table name is not UTF-8"},
                           {"table \xFF", "error the table name is not UTF-8"},
                           {"table \xE7\x99", "error the table name is not UTF-8"},
                           {"table a\x1B[31m", "error the table name holds a control character"},
                       });
        const QByteArray name = "\xE7\x99\xBE\xE5\xAE\xB6\xE6\xA8\x82 1";
        QCOMPARE(client.Ask("table " + name), QStringLiteral("ok table \u767E\u5BB6\u6A02 1"));
        QCOMPARE(client.Ask("K\xFF"), QStringLiteral("error the line is not UTF-8"));
        // ED A0 80 would be a lone surrogate, U+D800, which UTF-8 does not allow.
        QCOMPARE(client.Ask("burn \xED\xA0\x80"), QStringLiteral("error the line is not UTF-8"));
        QCOMPARE((*FTables)[QString::fromUtf8(name)]->Shoe().CardsOut(), 0);
        QCOMPARE(client.Ask("K"), QStringLiteral("ok coup 1 P1"));
    }

    void ASilentClientIsToldAndLetGo()
    {
        Start();
        // Shortened before either client connects, so that it holds for both of them.
        FFeed->SetNamingTimeout(300);
        TClient silent(FPath);
        TClient prompt(FPath);
        QVERIFY(silent.Connected());
        QVERIFY(prompt.Connected());
        QCOMPARE(prompt.Ask("table Main"), QStringLiteral("ok table Main"));
        // A comment is no name.
        QCOMPARE(silent.Ask("# hello"), QStringLiteral("ok"));
        // Next and not Ask: this answer comes from the timeout, without a line from the client. It
        // must arrive before the hang-up.
        QCOMPARE(silent.Next(), QStringLiteral("error no table named in time"));
        QVERIFY(silent.HungUp());
        QTRY_COMPARE_WITH_TIMEOUT(FFeed->Clients(), 1, kWaitMs);
        // The client that named its table in time stays past the timeout.
        QTest::qWait(600);
        QCOMPARE(prompt.Socket.state(), QLocalSocket::ConnectedState);
        QCOMPARE(prompt.Ask("Q"), QStringLiteral("ok coup 1 P1"));
    }

    void AFloodIsDroppedWhileTheLoopKeepsTurning()
    {
        Start();
        // The loop's own timer: its longest wait between ticks is how long
        // the window would have gone unpainted.
        QTimer tick;
        tick.setInterval(10);
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            // A turn of the loop that takes too long delays the next tick, so the largest gap
            // between two ticks measures it.
            longest = std::max(longest, now - last);
            last = now;
        });

        TClient flood(FPath);
        QVERIFY(flood.Connected());
        QCOMPARE(flood.Ask("table Main"), QStringLiteral("ok table Main"));
        QByteArray events;
        const char* const ranks[] = {"A\n", "2\n", "3\n",  "4\n", "5\n", "6\n", "7\n",
                                     "8\n", "9\n", "10\n", "J\n", "Q\n", "K\n"};
        // A million valid cards, far more than a shoe can hold. Many would be refused even if the
        // feed took every line.
        for (int i = 0; i < 1000000; ++i)
            events += ranks[i % 13];
        clock.start();
        tick.start();
        flood.Send(events);
        QVERIFY(flood.HungUp());
        tick.stop();
        QVERIFY2(longest < 200, qPrintable(QStringLiteral("%1 ms without a tick").arg(longest)));

        QStringList answers = QString::fromUtf8(flood.Heard).split(QLatin1Char('\n'));
        // Each answer ends with a newline, so the split leaves one empty piece at the end. It is
        // taken off so that last() below is a real answer.
        QCOMPARE(answers.takeLast(), QString()); // the last answer's end
        QVERIFY(!answers.isEmpty());
        QCOMPARE(answers.last(), QStringLiteral("error too many events waiting"));
        // Fewer answers than lines shows that the waiting events were dropped and not worked off
        // first.
        QVERIFY(answers.size() < 1000000);
        // Nothing half-applied: every card the table holds was answered, and no other.
        const qsizetype taken =
            answers.filter(QRegularExpression(QStringLiteral("^ok coup \\d+ [PB][123]$"))).size();
        QCOMPARE(qsizetype((*FTables)[QStringLiteral("Main")]->Shoe().Steps().size()), taken);
        QCOMPARE(FFeed->Clients(), 0);
        QVERIFY(FFeed->FedTables().isEmpty());
    }

    void WaitingBacklogsAreAppliedInSlices()
    {
        Start();
        QTimer tick;
        tick.setInterval(10);
        QElapsedTimer clock;
        qint64 last = 0;
        qint64 longest = 0;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        // Each within the bound and sent at once, together more than the loop
        // could apply in one turn: every line is taken, the clients in turns.
        constexpr int kClients = 8;
        constexpr int kLines = 4000;
        // Held by pointers because a client cannot be copied or moved when the vector grows.
        std::vector<std::unique_ptr<TClient>> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.push_back(std::make_unique<TClient>(FPath));
            QVERIFY(clients.back()->Connected());
            QCOMPARE(clients.back()->Ask("table T" + QByteArray::number(c)),
                     QStringLiteral("ok table T%1").arg(c));
        }
        // A new shoe and the first coup of it, Player 2 2 against Banker 3 3
        // and the ace Player draws.
        QByteArray events;
        // 500 rounds of eight lines make the 4000. The ninth line starts a new shoe, so no round
        // depends on how many cards the rounds before it took.
        for (int i = 0; i < kLines / 8; ++i)
            events += "shoe 8\nburn 5\n2\n3\n2\n3\nA\n# again\n";
        clock.start();
        tick.start();
        // Everything is sent before the loop is turned again, so all eight clients have work
        // waiting at once.
        for (const std::unique_ptr<TClient>& client : clients)
            client->Send(events);
        for (const std::unique_ptr<TClient>& client : clients)
            QVERIFY(Until([&] { return client->Heard.count('\n') >= kLines; }, kWaitMs));
        tick.stop();
        QVERIFY2(longest < 200, qPrintable(QStringLiteral("%1 ms without a tick").arg(longest)));
        const QString expected[] = {
            QStringLiteral("ok shoe 8"),    QStringLiteral("ok burn"),
            QStringLiteral("ok coup 1 P1"), QStringLiteral("ok coup 1 B1"),
            QStringLiteral("ok coup 1 P2"), QStringLiteral("ok coup 1 B2"),
            QStringLiteral("ok coup 1 P3"), QStringLiteral("ok"),
        };
        for (int c = 0; c < kClients; ++c) {
            const QStringList answers =
                QString::fromUtf8(clients[c]->Heard).split(QLatin1Char('\n'));
            // One more than the lines, for the empty piece after the last newline.
            QCOMPARE(answers.size(), kLines + 1);
            for (int i = 0; i < kLines; ++i)
                QCOMPARE(answers[i], expected[i % 8]);
            QCOMPARE(clients[c]->Socket.state(), QLocalSocket::ConnectedState);
            const TShoe& shoe = (*FTables)[QStringLiteral("T%1").arg(c)]->Shoe();
            QCOMPARE(shoe.CardsOut(), 1 + 5 + 5); // the burn and its face-down cards, the coup
        }
    }

    void TheFolderAndTheSocketAreTheUsersAlone()
    {
        // A folder left open to others is closed to them.
        QVERIFY(QDir().mkpath(QFileInfo(FPath).absolutePath()));
        // Set with chmod because the mode mkpath gives depends on the umask.
        QVERIFY(::chmod(QFile::encodeName(QFileInfo(FPath).absolutePath()).constData(), 0777) == 0);
        Start();
        const mode_t folder = ModeOf(QFileInfo(FPath).absolutePath());
        QVERIFY(S_ISDIR(folder));
        QCOMPARE(folder & 0777, mode_t{0700});
        const mode_t socket = ModeOf(FPath);
        QVERIFY(S_ISSOCK(socket));
        // 0077 picks out the bits of the group and of others, none of which may be set.
        QCOMPARE(socket & 0077, mode_t{0});
        QVERIFY(socket & S_IRUSR);
        QVERIFY(socket & S_IWUSR);
        TClient client(FPath);
        QVERIFY(client.Connected());
        QCOMPARE(client.Ask("table Main"), QStringLiteral("ok table Main"));
    }

    void AFolderOfAnotherUserIsRefused()
    {
        // Skipped for an ordinary user, who could not set the test up: chown to a foreign user
        // needs root.
        if (::geteuid() != 0)
            QSKIP("only root can give a folder to another user");
        const QString folder = QFileInfo(FPath).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);
        TTables tables;
        TTableFeed feed(tables.Opener(), FPath);
        QString why;
        QVERIFY(!feed.Listen(&why));
        QVERIFY2(why.contains(QStringLiteral("another user")), qPrintable(why));
        QVERIFY(!feed.Listening());
        // Nothing was made at the path, so the refusal came before the feed put a socket in a
        // folder it does not own.
        QCOMPARE(ModeOf(FPath), mode_t{0});
    }

    void AFileThatIsNoSocketIsLeftInPlace()
    {
        QVERIFY(QDir().mkpath(QFileInfo(FPath).absolutePath()));
        QFile file(FPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("notes");
        file.close();
        TTables tables;
        TTableFeed feed(tables.Opener(), FPath);
        QString why;
        QVERIFY(!feed.Listen(&why));
        QVERIFY2(why.contains(QStringLiteral("not a socket")), qPrintable(why));
        // The refusal alone is not enough. The contents are read back to show that the file was
        // not removed or emptied on the way.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("notes"));
    }

    void ALiveFeedIsNotStolen()
    {
        Start();
        TClient early(FPath);
        QVERIFY(early.Connected());
        QCOMPARE(early.Ask("table Main"), QStringLiteral("ok table Main"));
        TTables otherTables;
        // A second feed on the same path with tables of its own, so that it can be told which of
        // the two a client reached.
        TTableFeed other(otherTables.Opener(), FPath);
        QString why;
        QVERIFY(!other.Listen(&why));
        QVERIFY2(why.contains(QStringLiteral("another korvalo-table")), qPrintable(why));
        QVERIFY(!other.Listening());
        // The first feed still has its socket, its clients and new ones.
        QVERIFY(S_ISSOCK(ModeOf(FPath)));
        QCOMPARE(early.Ask("8"), QStringLiteral("ok coup 1 P1"));
        TClient late(FPath);
        QVERIFY(late.Connected());
        QCOMPARE(late.Ask("table Side"), QStringLiteral("ok table Side"));
        // The late client's table was opened by the first feed and not by the second, so the path
        // still leads to the first.
        QVERIFY(!otherTables[QStringLiteral("Side")]);
        QVERIFY((*FTables)[QStringLiteral("Side")]);
    }

    void AStaleSocketIsReplaced()
    {
        QVERIFY(QDir().mkpath(QFileInfo(FPath).absolutePath()));
        QVERIFY(LeaveStaleSocket(FPath));
        QVERIFY(S_ISSOCK(ModeOf(FPath)));
        {
            // Makes sure that the file is a dead socket, or the test would show nothing. A
            // blocking wait will do here because no feed is running on this thread yet.
            QLocalSocket probe;
            probe.connectToServer(FPath);
            QVERIFY(!probe.waitForConnected(1000));
        }
        Start();
        TClient client(FPath);
        QVERIFY(client.Connected());
        QCOMPARE(client.Ask("table Main"), QStringLiteral("ok table Main"));
    }

    void TheDefaultPathIsInTheRuntimeFolder()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray temp = qgetenv("TMPDIR");
        // qgetenv gives an empty value both for a variable that is empty and for one that is not
        // set, so this is asked separately and the guard can put back the right one.
        const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
        const auto restore = qScopeGuard([&] {
            hadRuntime ? qputenv("XDG_RUNTIME_DIR", runtime) : qunsetenv("XDG_RUNTIME_DIR");
            hadTemp ? qputenv("TMPDIR", temp) : qunsetenv("TMPDIR");
        });
        QVERIFY(::chmod(QFile::encodeName(FDir.path()).constData(), 0700) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(FDir.path()));
        QCOMPARE(TTableFeed::DefaultPath(), FDir.path() + QStringLiteral("/korvalo-table/feed"));
        // A variable that names a file, not a folder, is passed over for a
        // folder under TMPDIR.
        QFile file(FDir.filePath(QStringLiteral("nowhere")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("TMPDIR", QFile::encodeName(FDir.path()));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(file.fileName()));
        const QString fallback = TTableFeed::DefaultPath();
        QVERIFY2(!fallback.contains(QStringLiteral("nowhere")), qPrintable(fallback));
        // The slash ends the folder's name, so a neighbour whose name merely begins the same way
        // does not pass.
        QVERIFY2(fallback.startsWith(FDir.path() + QLatin1Char('/')), qPrintable(fallback));
        QVERIFY(fallback.endsWith(QStringLiteral("/feed")));
        // And the feed listens there.
        TTables tables;
        TTableFeed feed(tables.Opener(), fallback);
        QString why;
        QVERIFY2(feed.Listen(&why), qPrintable(why));
        QCOMPARE(ModeOf(QFileInfo(fallback).absolutePath()) & 0777, mode_t{0700});
    }

    void TheReplayScriptFeedsAShoeFile()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 is not installed");
        const QString script = QStringLiteral(KORVALO_SOURCE_DIR "/contrib/feed-shoe.py");
        const QString example = QStringLiteral(KORVALO_SOURCE_DIR "/contrib/example.shoe");
        Start();
        // Runs the script against the feed under test and returns its exit code, or -1 if it did
        // not start, did not finish in time or crashed. errors is filled only when the process has
        // ended.
        const auto run = [&](const QStringList& arguments, QByteArray* errors) {
            QProcess process;
            process.start(python,
                          QStringList{script, QStringLiteral("--socket"), FPath} + arguments);
            if (!process.waitForStarted(kWaitMs))
                return -1;
            // The feed answers on this thread's loop: wait by turning it.
            if (!Until([&] { return process.state() == QProcess::NotRunning; }, kWaitMs))
                return -1;
            *errors = process.readAllStandardError();
            return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        };
        QByteArray errors;
        // The script's exit codes as used here are 0 when all was taken, 1 when a line or the
        // table was refused, and 2 when no feed could be reached.
        QCOMPARE(run({QStringLiteral("Script"), example}, &errors), 0);
        QVERIFY2(errors.isEmpty(), errors.constData());

        // The same file, line by line into a session of its own.
        TTableSession direct(Compiled(), nullptr);
        QFile file(example);
        QVERIFY(file.open(QIODevice::ReadOnly));
        int lines = 0;
        while (!file.atEnd()) {
            // chopped removes the newline without looking at it, so the example file must end with
            // one or its last event loses a character.
            const QByteArray line = file.readLine().chopped(1);
            const TShoeEventOrError read = ParseShoeEvent(line.toStdString());
            QVERIFY2(read.Event, read.Error.c_str());
            QVERIFY(direct.Apply(*read.Event));
            ++lines;
        }
        // Two empty shoes would compare as equal, so the file must hold enough events for the
        // comparison to mean something.
        QVERIFY(lines > 10);
        const TShoe& fed = (*FTables)[QStringLiteral("Script")]->Shoe();
        QVERIFY(fed.CompleteCoups() >= 3);
        QVERIFY(std::equal(fed.Steps().begin(), fed.Steps().end(), direct.Shoe().Steps().begin(),
                           direct.Shoe().Steps().end()));

        // A refused line is said on stderr, and the run goes on to its end.
        QTemporaryDir dir;
        QFile bad(dir.filePath(QStringLiteral("bad.shoe")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("4\nX\n5\n");
        bad.close();
        QCOMPARE(run({QStringLiteral("Bad"), bad.fileName()}, &errors), 1);
        QVERIFY2(errors.contains("bad.shoe:2: X: error not a card"), errors.constData());
        // The 4 and the 5 were dealt and the X between them was not, so a refused line costs no
        // other.
        QCOMPARE((*FTables)[QStringLiteral("Bad")]->Shoe().CardsOut(), 2);
        // A table taken: refused at once. No feed: the connection fails.
        TClient holder(FPath);
        QVERIFY(holder.Connected());
        QCOMPARE(holder.Ask("table Held"), QStringLiteral("ok table Held"));
        QCOMPARE(run({QStringLiteral("Held"), example}, &errors), 1);
        QVERIFY2(errors.contains("is fed by another client"), errors.constData());
        QCOMPARE((*FTables)[QStringLiteral("Held")]->Shoe().CardsOut(), 0);
        // Takes the feed away while holder is still connected, so the next run finds nothing to
        // connect to.
        FFeed.reset();
        QCOMPARE(run({QStringLiteral("Script"), example}, &errors), 2);
    }
};

QTEST_GUILESS_MAIN(TFeedTest)
#include "FeedTest.moc"
