// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// Which X display a program opens, chosen from its arguments and environment as the application
// object chooses, and the reason a display cannot be opened.

#include "DisplayCheck.h"

#include <QtTest>

#include <map>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using Environment = std::map<std::string, std::string>;
// The test data tables carry whole environments as column values, which Qt Test stores through the
// meta-type system. The alias keeps the comma of the map's template arguments out of the macro,
// which would read it as a second argument. From a row, the arguments and environment go through
// choose() to platform::displayChoice(); its result is then either put into words by tried() or
// handed to platform::displayProblem(), which gives the reason as text.
Q_DECLARE_METATYPE(Environment)

class tst_DisplayCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: choice_data() fills the table, and choice() then runs once for
    // each of its rows. problem_data() and problem() pair the same way.
    void choice_data();
    void choice();
    void problem_data();
    void problem();
    void waylandThatAnswers();
};

namespace {

// What a choice tries, in one line: "X :3", "Wayland /run/user/1/wayland-0 then X :0", "none".
QString tried(const platform::DisplayChoice &choice)
{
    // Without the checked flag the other fields are not looked at, so "none" stands for a choice
    // that leads to no display check.
    if (!choice.checked)
        return QStringLiteral("none");
    QStringList parts;
    // An empty socket leaves "Wayland " with a trailing space, which trimmed() removes; the bare
    // word therefore means that no socket path was found. An empty X display gives a bare "X" in
    // the same way. Wayland is put first here, so the text shows which displays were chosen and
    // not an order read from the choice.
    if (choice.usesWayland)
        parts << QStringLiteral("Wayland %1").arg(QString::fromStdString(choice.waylandSocket)).trimmed();
    if (choice.usesX)
        parts << QStringLiteral("X %1").arg(QString::fromStdString(choice.display)).trimmed();
    return parts.join(QStringLiteral(" then "));
}

// Makes the choice from the given map instead of the process environment, so the rows do not
// depend on the session the tests run in.
platform::DisplayChoice choose(const QStringList &arguments, const Environment &environment)
{
    std::vector<std::string> argumentList;
    for (const QString &argument : arguments)
        argumentList.push_back(argument.toStdString());
    return platform::displayChoice(argumentList, [&environment](const char *name) -> const char * {
        const auto found = environment.find(name);
        // A missing variable gives null and one set to nothing gives "", as getenv does. The
        // pointer leads into the map's own string, so it holds while the caller's map lives.
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

} // namespace

void tst_DisplayCheck::choice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("tried");

    const Environment onX{{"DISPLAY", ":3"}};
    QTest::newRow("a desktop on X") << QStringList{"Settings"} << onX << "X :3";
    // With no display named, X is still what gets checked, under an empty name. A DISPLAY set to
    // nothing counts the same in the next row.
    QTest::newRow("no display") << QStringList{"Settings"} << Environment{} << "X";
    QTest::newRow("empty display") << QStringList{"Settings"} << Environment{{"DISPLAY", ""}} << "X";
    QTest::newRow("-display wins") << QStringList{"Settings", "-display", "remote:1"} << onX << "X remote:1";
    // One dash or two make no difference, and the last value wins: ":8" over the earlier ":7" and
    // over ":3" from DISPLAY.
    QTest::newRow("--display, last one")
        << QStringList{"Settings", "--display", ":7", "-display", ":8"} << onX << "X :8";
    QTest::newRow("-display without a value") << QStringList{"Settings", "-display"} << onX << "X :3";
    // The first argument is the program's name and never an option. Were it read as one, this row
    // would give "X :9".
    QTest::newRow("program named -display") << QStringList{"-display", ":9"} << onX << "X :3";
    // The tests' platform needs no display; nor does a list with it to fall back on.
    QTest::newRow("offscreen") << QStringList{"Settings"} << Environment{{"QT_QPA_PLATFORM", "offscreen"}}
                               << "none";
    QTest::newRow("offscreen to fall back on")
        << QStringList{"Settings"} << Environment{{"QT_QPA_PLATFORM", "xcb;offscreen"}} << "none";
    // What follows the colon are options of the platform plugin, so "xcb:nomitshm" still means X.
    QTest::newRow("xcb with options")
        << QStringList{"Settings"} << Environment{{"QT_QPA_PLATFORM", "xcb:nomitshm"}, {"DISPLAY", ":1"}}
        << "X :1";
    QTest::newRow("-platform over the environment") << QStringList{"Settings", "-platform", "offscreen"}
                                                    << Environment{{"QT_QPA_PLATFORM", "xcb"}} << "none";
    // The option outweighs both variables: offscreen would have given "none", and WAYLAND_DISPLAY
    // would have put Wayland first. DISPLAY is not set, hence the bare "X".
    QTest::newRow("--platform xcb") << QStringList{"Settings", "--platform", "xcb"}
                                    << Environment{{"QT_QPA_PLATFORM", "offscreen"}, {"WAYLAND_DISPLAY", "w"}}
                                    << "X";
    // A Wayland session: Wayland first, then X.
    QTest::newRow("wayland display") << QStringList{"Settings"}
                                     << Environment{{"WAYLAND_DISPLAY", "wayland-1"},
                                                    {"XDG_RUNTIME_DIR", "/run/user/7"},
                                                    {"DISPLAY", ":0"}}
                                     << "Wayland /run/user/7/wayland-1 then X :0";
    // The session type alone is enough to choose Wayland; the socket then takes the default name
    // wayland-0 in the runtime folder.
    QTest::newRow("wayland session, default name")
        << QStringList{"Settings"}
        << Environment{{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", "/run/u"}}
        << "Wayland /run/u/wayland-0 then X";
    // An absolute path is taken as it stands, with no need for a runtime folder.
    QTest::newRow("wayland socket path")
        << QStringList{"Settings"} << Environment{{"WAYLAND_DISPLAY", "/tmp/compositor"}}
        << "Wayland /tmp/compositor then X";
    QTest::newRow("wayland without runtime folder")
        << QStringList{"Settings"} << Environment{{"WAYLAND_DISPLAY", "wayland-0"}} << "Wayland then X";
    QTest::newRow("x11 session") << QStringList{"Settings"}
                                 << Environment{{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}} << "X :0";
    // Wayland asked for by name leaves nothing to fall back on, so X is not tried although DISPLAY
    // is set.
    QTest::newRow("wayland only") << QStringList{"Settings", "-platform", "wayland"}
                                  << Environment{{"XDG_RUNTIME_DIR", "/r"}, {"DISPLAY", ":0"}}
                                  << "Wayland /r/wayland-0";
}

void tst_DisplayCheck::choice()
{
    QFETCH(QStringList, arguments);
    QFETCH(Environment, environment);
    QFETCH(QString, tried);
    // The fetched column hides the function of the same name, so the call needs the leading
    // colons.
    QCOMPARE(::tried(choose(arguments, environment)), tried);
}

void tst_DisplayCheck::problem_data()
{
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("problem");

    // An empty text means that nothing stands in the way of opening a window.
    QTest::newRow("not on X") << Environment{{"QT_QPA_PLATFORM", "offscreen"}} << "";
    QTest::newRow("none named") << Environment{}
                                << "cannot open a window: no X display is named (DISPLAY is not set)";
    QTest::newRow("not a display name")
        << Environment{{"DISPLAY", "no display here"}}
        << "cannot open a window: the X display \"no display here\" is no display name";
    // Displays of no server: their sockets' folder does not exist.
    QTest::newRow("no X server")
        << Environment{{"DISPLAY", "unix:/nonexistent/orbin-test:0"}}
        << "cannot open a window: the X display \"unix:/nonexistent/orbin-test:0\" does not "
           "answer or refuses the connection";
    QTest::newRow("neither Wayland nor X") << Environment{{"WAYLAND_DISPLAY", "/nonexistent/orbin-wayland"}}
                                           << "cannot open a window: the Wayland display "
                                              "\"/nonexistent/orbin-wayland\" does not answer, and no X "
                                              "display is named (DISPLAY is not set)";
    // The message gives the display's name and not the socket path built from it, and has no part
    // about X, since X was not to be tried.
    QTest::newRow("Wayland only")
        << Environment{{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", "/nonexistent"}}
        << "cannot open a window: the Wayland display \"wayland-0\" does not answer";
}

void tst_DisplayCheck::problem()
{
    QFETCH(Environment, environment);
    QFETCH(QString, problem);
    QCOMPARE(QString::fromStdString(platform::displayProblem(choose({"Settings"}, environment))), problem);
}

void tst_DisplayCheck::waylandThatAnswers()
{
    // A compositor's socket that accepts connections: the program goes on to its window, with no
    // X display named at all.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QFile::encodeName(dir.filePath(QStringLiteral("wayland-7"))).toStdString();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that at least one zero of the cleared address remains after the copy to
    // end the path.
    QVERIFY(path.size() < sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(listener >= 0);
    // A failed check returns from the function early, and the guard closes the socket then too. It
    // runs before the temporary folder declared above it is removed.
    const auto closeListener = qScopeGuard([listener] { ::close(listener); });
    QCOMPARE(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    // Nothing here calls accept(): the system completes a connection to a listening socket by
    // queuing it, so the check can succeed on this same thread.
    QCOMPARE(::listen(listener, 1), 0);
    const Environment session{{"WAYLAND_DISPLAY", "wayland-7"},
                              {"XDG_RUNTIME_DIR", dir.path().toStdString()}};
    QCOMPARE(QString::fromStdString(platform::displayProblem(choose({"Settings"}, session))), QString());
}

// No GUI application is created, so the test itself needs no display to run.
QTEST_GUILESS_MAIN(tst_DisplayCheck)
#include "tst_displaycheck.moc"
