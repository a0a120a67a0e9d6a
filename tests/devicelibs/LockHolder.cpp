// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "LockHolder.h"

#include "SimSandbox.h"

#include <QFile>
#include <QTest>

#include <signal.h>

// Steers the holder process through its standard streams, signals and /proc. The kill here works
// on a stopped holder too, since SIGKILL needs no SIGCONT first.
LockHolder::~LockHolder()
{
    if (m_process.state() != QProcess::NotRunning) {
        signal(SIGKILL);
        m_process.waitForFinished(5000);
    }
}

bool LockHolder::start(const QProcessEnvironment &environment, const QString &state, const QString &mode)
{
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral(OZMIUSB_LOCK_HOLDER), {state, mode});
    return SimSandbox::answer(m_process, 10000) == "held";
}

bool LockHolder::waitStopped()
{
    // At most 200 looks 10 ms apart, about two seconds. In stat the state letter follows the
    // program name in parentheses, so ") T " means stopped.
    for (int i = 0; i < 200; ++i) {
        QFile status(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (status.open(QIODevice::ReadOnly) && status.readAll().contains(") T "))
            return true;
        QTest::qWait(10);
    }
    return false;
}

void LockHolder::signal(int number)
{
    ::kill(pid_t(m_process.processId()), number);
}

bool LockHolder::release()
{
    m_process.closeWriteChannel();
    return m_process.waitForFinished(5000) && m_process.exitCode() == 0;
}
