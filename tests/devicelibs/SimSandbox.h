// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// A simulated board of its own for one test: a private temporary folder holds its state file
// (and scenario), and the reader program and the ozmiusb-sim tool run against it, never against
// the user's board or another test's.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

struct ToolRun
{
    int exitCode = -1; // -1 also when the tool did not end within its time
    bool finished = false;
    QString out;
    QString err;
};

struct ReaderRun
{
    QStringList answers;
    QString err;
};

class SimSandbox
{
public:
    SimSandbox();

    QString statePath() const { return m_dir.filePath("board.state"); }
    QString dirPath() const { return m_dir.path(); }
    // Writes a scenario file that the programs started from now on are given in OZMIUSB_SIM.
    void setScenario(const QString &text);
    QProcessEnvironment environment() const { return m_environment; }

    // Runs the reader over a script of commands and collects its answers.
    ReaderRun runReader(const QStringList &commands) const;
    // Starts a reader that keeps running; ask() gives it one command and waits for the answer,
    // "(no answer)" after `limitMs`.
    std::unique_ptr<QProcess> startReader() const;
    static QString ask(QProcess &reader, const QString &command, int limitMs = 30000);
    // The reader's next answer line.
    static QString answer(QProcess &reader, int limitMs = 30000);

    // Runs the tool; one that has not ended after `limitMs` is killed and counts as not finished.
    ToolRun runTool(const QStringList &arguments, int limitMs = 30000) const;
    // Runs any program on the sandbox's board through the shell, with the shell's redirections
    // of its standard streams (">&-", "2>/dev/full"), and the same time limit.
    ToolRun runRedirected(const QString &program, const QStringList &arguments, const QString &redirections,
                          int limitMs = 30000) const;

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};
