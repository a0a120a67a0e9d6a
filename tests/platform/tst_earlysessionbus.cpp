#include "EarlySessionBus.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The session bus connection is made once per process and kept, so this program holds one
// case: a bus that takes the connection and does not answer until the test lets it (here by
// hanging up). Made while nothing answers, the early connection must leave its caller free.
class tst_EarlySessionBus : public QObject
{
    Q_OBJECT

private slots:
    void connectsBesideItsCaller();
};

// A listening socket standing for the session bus at `path`; -1 when it cannot listen.
static int listenAt(const QByteArray &path)
{
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (server < 0 || size_t(path.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    if (bind(server, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
        listen(server, 4) != 0) {
        close(server);
        return -1;
    }
    return server;
}

// The next connection to `server`, waiting at most `milliseconds`; -1 when none came.
static int acceptWithin(int server, int milliseconds)
{
    pollfd waiting{server, POLLIN, 0};
    if (poll(&waiting, 1, milliseconds) != 1)
        return -1;
    return accept4(server, nullptr, nullptr, SOCK_CLOEXEC);
}

// Whether the peer of `connection` still holds it open: what it sent is read, and no end follows.
static bool peerWaiting(int connection)
{
    char sent[256];
    for (;;) {
        const ssize_t got = recv(connection, sent, sizeof sent, MSG_DONTWAIT);
        if (got > 0)
            continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void tst_EarlySessionBus::connectsBesideItsCaller()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    const int bus = listenAt(path);
    QVERIFY(bus >= 0);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);

    // Returns while the bus has not answered: were the connection made on this thread, the
    // constructor would wait for an answer that never comes until the bus below hangs up.
    platform::EarlySessionBus early;
    const int client = acceptWithin(bus, 30000);
    QVERIFY2(client >= 0, "the connection was not begun");
    // Still waiting for the bus's answer, so the constructor did not wait for the outcome.
    const bool waiting = peerWaiting(client);
    close(client);
    close(bus);
    QVERIFY2(waiting, "the constructor returned only once the connection had failed");

    QVERIFY(!early.connected());
    // The attempt was Qt's own session bus connection: the program's later asks (the
    // screen-reader bridge's) get its outcome at once instead of trying again.
    const QDBusConnection session = QDBusConnection::sessionBus();
    QVERIFY(!session.isConnected());
    QVERIFY(session.lastError().isValid());
}

QTEST_MAIN(tst_EarlySessionBus)
#include "tst_earlysessionbus.moc"
