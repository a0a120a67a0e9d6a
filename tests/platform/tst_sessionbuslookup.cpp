#include "SessionBusLookup.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <pthread.h>

using platform::SessionBusEnvironment;
using platform::SessionBusLookup;

// The look-up's choice, from a table of environments and files; then, each in a process of its
// own (libdbus reads the session address once per process), what a connection to the session
// bus does where no launcher is installed, with and without the look-up settled first.
class tst_SessionBusLookup : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void connectionWithoutLauncher_data();
    void connectionWithoutLauncher();
    void launcherLeftToLibdbus();
};

void tst_SessionBusLookup::lookup_data()
{
    QTest::addColumn<SessionBusEnvironment>("environment");
    QTest::addColumn<QStringList>("files");       // files that exist, not executable
    QTest::addColumn<QStringList>("executables"); // files that exist and can be run
    QTest::addColumn<SessionBusLookup>("expected");

    const QString path = QStringLiteral("/opt/tools:/usr/local/bin:/usr/bin");
    auto environment = [&path](std::optional<QString> address = std::nullopt, QString runtimeDir = {}) {
        return SessionBusEnvironment{std::move(address), std::nullopt, std::nullopt, std::move(runtimeDir),
                                     path};
    };
    const QStringList none;

    QTest::newRow("address named") << environment(QStringLiteral("unix:path=/run/bus")) << none << none
                                   << SessionBusLookup::Address;
    // An empty address is still the one libdbus takes (and fails on), not a reason to search.
    QTest::newRow("empty address") << environment(QString()) << none << none << SessionBusLookup::Address;
    SessionBusEnvironment starter = environment();
    starter.starterAddress = QStringLiteral("unix:path=/run/starter");
    QTest::newRow("starter address") << starter << none << none << SessionBusLookup::Address;
    SessionBusEnvironment starterType = environment();
    starterType.starterBusType = QStringLiteral("system");
    QTest::newRow("starter bus type") << starterType << none << none << SessionBusLookup::Address;
    QTest::newRow("user bus") << environment(std::nullopt, QStringLiteral("/run/user/1000"))
                              << QStringList{QStringLiteral("/run/user/1000/bus")} << none
                              << SessionBusLookup::UserBus;
    QTest::newRow("runtime dir without bus, launcher")
        << environment(std::nullopt, QStringLiteral("/run/user/1000")) << none
        << QStringList{QStringLiteral("/usr/bin/dbus-launch")} << SessionBusLookup::Launcher;
    // An unset runtime directory does not make "/bus" the user bus.
    QTest::newRow("no runtime dir, file at /bus")
        << environment() << QStringList{QStringLiteral("/bus")} << none << SessionBusLookup::NoLauncher;
    QTest::newRow("launcher on PATH")
        << environment() << none << QStringList{QStringLiteral("/opt/tools/dbus-launch")}
        << SessionBusLookup::Launcher;
    QTest::newRow("launcher in /bin, not on PATH")
        << environment() << none << QStringList{QStringLiteral("/bin/dbus-launch")}
        << SessionBusLookup::Launcher;
    SessionBusEnvironment emptyEntry = environment();
    emptyEntry.path = QStringLiteral("/opt/tools::/usr/bin");
    QTest::newRow("launcher in the current dir through an empty PATH entry")
        << emptyEntry << none << QStringList{QStringLiteral("./dbus-launch")} << SessionBusLookup::Launcher;
    QTest::newRow("launcher not executable")
        << environment() << QStringList{QStringLiteral("/usr/bin/dbus-launch")} << none
        << SessionBusLookup::NoLauncher;
    QTest::newRow("nothing") << environment() << none << none << SessionBusLookup::NoLauncher;
}

void tst_SessionBusLookup::lookup()
{
    QFETCH(SessionBusEnvironment, environment);
    QFETCH(QStringList, files);
    QFETCH(QStringList, executables);
    QFETCH(SessionBusLookup, expected);

    const auto exists = [&](const QString &file) {
        return files.contains(file) || executables.contains(file);
    };
    const auto isExecutable = [&](const QString &file) { return executables.contains(file); };
    QCOMPARE(platform::sessionBusLookup(environment, exists, isExecutable), expected);
}

// The child's report: forks seen, whether the look-up settled, whether the session bus
// connected, the variable's state afterwards.
struct ChildReport
{
    int forks = -1;
    bool settled = false;
    bool connected = true;
    bool addressLeftSet = true;
};

// Runs this test program again as a child that connects to the session bus (after settling
// the look-up when `settle`), in an environment with no bus address, no user bus and a PATH
// of one empty directory.
static std::optional<ChildReport> runChild(bool settle, const QString &pathDir, const QString &runtimeDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "DBUS_STARTER_ADDRESS", "DBUS_STARTER_BUS_TYPE"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("PATH"), pathDir);
    // libdbus searches for the launcher only with a display to start it for.
    if (environment.value(QStringLiteral("DISPLAY")).isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97"));
    environment.insert(QStringLiteral("ORBIN_SESSIONBUS_CHILD"),
                       settle ? QStringLiteral("settle") : QStringLiteral("plain"));
    // In a sanitizer build: libdbus's failed launcher search leaves a buffer of its own behind,
    // which is not this program's leak.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       sanitizer + (sanitizer.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    return ChildReport{fields[0].toInt(), fields[1] == "1", fields[2] == "1", fields[3] == "1"};
}

static bool fileExists(const QString &file)
{
    return QFileInfo::exists(file);
}

static bool executableFile(const QString &file)
{
    return QFileInfo(file).isExecutable();
}

// Whether the look-up finds a launcher with `pathDir` for PATH: one installed on this machine.
static bool launcherInstalledHere(const QString &pathDir)
{
    const SessionBusEnvironment environment{std::nullopt, std::nullopt, std::nullopt, QString(), pathDir};
    return platform::sessionBusLookup(environment, fileExists, executableFile) == SessionBusLookup::Launcher;
}

void tst_SessionBusLookup::connectionWithoutLauncher_data()
{
    QTest::addColumn<bool>("settle");
    QTest::newRow("settled first") << true;
    QTest::newRow("not settled (control)") << false;
}

void tst_SessionBusLookup::connectionWithoutLauncher()
{
    QFETCH(bool, settle);
    QTemporaryDir pathDir;
    QTemporaryDir runtimeDir;
    QVERIFY(pathDir.isValid() && runtimeDir.isValid());
    if (launcherInstalledHere(pathDir.path()))
        QSKIP("a dbus-launch is installed on this machine");

    const std::optional<ChildReport> report = runChild(settle, pathDir.path(), runtimeDir.path());
    QVERIFY2(report, "the child did not report");
    QVERIFY(!report->connected);
    QVERIFY2(!report->addressLeftSet, "the environment was not left as it was");
    QCOMPARE(report->settled, settle);
    if (settle) {
        QCOMPARE(report->forks, 0);
        return;
    }
    // Without the settling, libdbus forks for the launcher's search, wherever it can tell
    // which machine it runs on (it names the bus after the machine's id).
    if (!QFileInfo::exists(QStringLiteral("/etc/machine-id")) &&
        !QFileInfo::exists(QStringLiteral("/var/lib/dbus/machine-id")))
        QSKIP("no machine id here: libdbus gives up before searching");
    QVERIFY2(report->forks > 0, "the control did not fork: the settled case proves nothing");
}

void tst_SessionBusLookup::launcherLeftToLibdbus()
{
    QTemporaryDir pathDir;
    QVERIFY(pathDir.isValid());
    const QString launcher = pathDir.filePath(QStringLiteral("dbus-launch"));
    QFile script(launcher);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 1\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    QVERIFY(launcherInstalledHere(pathDir.path()));
}

static std::atomic<int> forksSeen{0};

// The child's side of connectionWithoutLauncher: prints its report and ends.
static int childMain(bool settle)
{
    pthread_atfork([] { ++forksSeen; }, nullptr, nullptr);
    const bool settled = settle && platform::settleSessionBusWithoutLauncher();
    const bool addressLeftSet = std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr;
    int argc = 1;
    char name[] = "tst_sessionbuslookup";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const bool connected = QDBusConnection::sessionBus().isConnected();
    std::printf("%d %d %d %d\n", forksSeen.load(), settled ? 1 : 0, connected ? 1 : 0,
                addressLeftSet ? 1 : 0);
    std::fflush(stdout);
    return 0;
}

int main(int argc, char *argv[])
{
    const QByteArray child = qgetenv("ORBIN_SESSIONBUS_CHILD");
    if (!child.isEmpty())
        return childMain(child == "settle");
    QCoreApplication app(argc, argv);
    tst_SessionBusLookup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessionbuslookup.moc"
