// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SimSandbox.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

// Gives child programs a board of their own through their environment: the constructor points
// OZMIUSB_STATE into the temporary folder, setScenario adds OZMIUSB_SIM, and each run hands
// m_environment to the process it starts. A change therefore reaches only programs started after
// it. One-shot runs collect the output once the process is done, while a reader that keeps running
// is asked one line at a time.
SimSandbox::SimSandbox() : m_environment(QProcessEnvironment::systemEnvironment())
{
    // Only this sandbox's variables: no board of the user's session may leak in.
    m_environment.remove("OZMIUSB_SIM");
    m_environment.remove("XDG_RUNTIME_DIR");
    m_environment.insert("OZMIUSB_STATE", statePath());
}

void SimSandbox::setScenario(const QString &text)
{
    const QString path = m_dir.filePath("board.sim");
    // Each call rewrites the same path, so a later scenario replaces the earlier one.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        QTest::qFail("cannot write the scenario", __FILE__, __LINE__);
    file.write(text.toUtf8());
    m_environment.insert("OZMIUSB_SIM", path);
}

ReaderRun SimSandbox::runReader(const QStringList &commands) const
{
    QProcess reader;
    reader.setProcessEnvironment(m_environment);
    reader.start(QStringLiteral(OZMIUSB_READER), {});
    reader.waitForStarted();
    reader.write((commands.join('\n') + '\n').toUtf8());
    // The end of input ends the reader's loop; without it the wait would run into its limit.
    reader.closeWriteChannel();
    if (!reader.waitForFinished(30000))
        reader.kill();
    ReaderRun run;
    run.answers = QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(reader.readAllStandardError());
    return run;
}

std::unique_ptr<QProcess> SimSandbox::startReader() const
{
    auto reader = std::make_unique<QProcess>();
    reader->setProcessEnvironment(m_environment);
    reader->start(QStringLiteral(OZMIUSB_READER), {});
    reader->waitForStarted();
    return reader;
}

QString SimSandbox::ask(QProcess &reader, const QString &command, int limitMs)
{
    reader.write((command + '\n').toUtf8());
    return answer(reader, limitMs);
}

QString SimSandbox::answer(QProcess &reader, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    // A read may bring only part of a line, so this waits until a whole one is there; the deadline
    // covers all the waits together.
    while (!reader.canReadLine())
        if (deadline.hasExpired() || !reader.waitForReadyRead(int(deadline.remainingTime())))
            return QStringLiteral("(no answer)");
    return QString::fromUtf8(reader.readLine()).trimmed();
}

ToolRun SimSandbox::runTool(const QStringList &arguments, int limitMs) const
{
    return runRedirected(QStringLiteral(OZMIUSB_SIM_TOOL), arguments, QString(), limitMs);
}

ToolRun SimSandbox::runRedirected(const QString &program, const QStringList &arguments,
                                  const QString &redirections, int limitMs) const
{
    QProcess tool;
    tool.setProcessEnvironment(m_environment);
    // The program becomes $0 and its arguments "$@", so the shell parses only the redirections.
    // With exec the program takes over the shell's process, so the kill and the exit code below
    // are the program's.
    if (redirections.isEmpty())
        tool.start(program, arguments);
    else
        tool.start(QStringLiteral("/bin/sh"),
                   QStringList{"-c", "exec \"$0\" \"$@\" " + redirections, program} + arguments);
    ToolRun run;
    run.finished = tool.waitForFinished(limitMs);
    if (!run.finished) {
        tool.kill();
        tool.waitForFinished();
    }
    // A crashed or killed tool has no exit code of its own and reads as -1.
    run.exitCode = run.finished && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}
