// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The lock holder program (ozmiusb_lock_holder) running in a process of its own: a program
// caught in the middle of a library call, stopped or merely slow, for tests of what the others
// do meanwhile. Killed when the object goes.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

class LockHolder
{
public:
    LockHolder() = default;
    ~LockHolder();
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    // Starts the holder in `mode` ("stop" or "wait") and waits until it holds the lock.
    bool start(const QProcessEnvironment &environment, const QString &state, const QString &mode);
    // Waits until the holder has stopped itself.
    bool waitStopped();
    void signal(int number);
    // "wait" mode: lets go of the lock (its standard input ends) and waits for the holder's end.
    bool release();
    QProcess &process() { return m_process; }

private:
    QProcess m_process;
};
