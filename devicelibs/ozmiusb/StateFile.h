// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// The state file that carries one simulated board between the library and the ozmiusb-sim tool.
// No daemon, no sockets, no shared memory: whoever comes first creates the file, and every
// access takes the file's lock, reads the whole board with pread(), and writes it back with
// pwrite() when it changed. The lock is an open-file-description lock (F_OFD_SETLK): the kernel
// owns it and drops it when its holder ends, however it ends, and it is only ever tried, never
// waited on without limit. Nothing another program does to the file (truncating it, replacing
// it, scribbling over it, holding its lock while stopped) can fault or freeze a program: each
// comes back as a result.

#include "SimState.h"

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace ozmiusb {

// $OZMIUSB_STATE when set; else ozmiusb-sim.state in $XDG_RUNTIME_DIR (a private folder of the
// user's session); else /tmp/ozmiusb-sim-UID.state.
std::string statePath();

// Fills the header of a board in memory.
void initialiseHeader(SimState &state);
// False with a message unless the bytes are a state of this layout.
bool checkHeader(const SimState &state, std::string &error);

// How long a library call waits for a lock that another program holds: the holders take it for
// a few system calls, so a lock held longer belongs to a program that is stopped.
constexpr std::chrono::milliseconds kLibraryPatience{5};

// The state file at one path, followed there: when the path comes to name another file (the
// old one removed or replaced), the next access uses the file the path names now, creating it
// when it is gone, so every program and the tool agree on the board at the path.
class StateFile
{
public:
    using Seed = std::function<void(SimState &)>;

    // `seed` fills a board that has to be created.
    StateFile(std::string path, Seed seed);
    ~StateFile();
    StateFile(const StateFile &) = delete;
    StateFile &operator=(const StateFile &) = delete;

    const std::string &path() const { return m_path; }

    // Opens the file at the path, creating it when absent: the new board is seeded in a private
    // temporary file that is then linked into place, so nobody ever reads half a board, and a
    // file somebody else put there first wins. An existing file is used only when it is a
    // regular file (not a symbolic link), owned by this user, closed to others, of the exact
    // size and with the right header; otherwise false and `error` says why.
    bool open(bool &created, std::string &error);

    enum class Status
    {
        Ok,
        Busy,
        Damaged
    };

    // Holds the lock and reads the board, for the lifetime of the object.
    class Access
    {
    public:
        Access(StateFile &file, std::chrono::milliseconds patience);
        ~Access();
        Access(const Access &) = delete;
        Access &operator=(const Access &) = delete;

        Status status() const { return m_status; }
        explicit operator bool() const { return m_status == Status::Ok; }
        // Why the status is not Ok.
        const std::string &error() const { return m_error; }
        // The board as read; only while the status is Ok.
        SimState &board() { return m_board; }
        // Writes the board back. False (and the status Damaged) when the file cannot take it.
        bool write();

    private:
        StateFile &m_file;
        Status m_status = Status::Damaged;
        std::string m_error;
        SimState m_board;
    };

private:
    bool openExisting(int fd, std::string &error);
    void close();
    Status acquire(std::chrono::milliseconds patience, std::string &error);
    void release();

    std::string m_path;
    Seed m_seed;
    uid_t m_user; // the program's, asked once
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace ozmiusb
