// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "StateFile.h"

#include "Board.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace ozmiusb {

namespace {

std::string systemError(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

// What a state file must be before a byte of it is read: a regular file of this user, closed to
// others, of the size of a board.
bool checkInfo(const struct stat &info, uid_t user, std::string &error)
{
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    if (info.st_uid != user) {
        error = "it belongs to another user";
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        error = "others may open it (its mode must be 0600)";
        return false;
    }
    if (info.st_size != off_t(sizeof(SimState))) {
        error = "it has the wrong size for a simulation state (" + std::to_string(info.st_size) +
                " bytes, not " + std::to_string(sizeof(SimState)) + ")";
        return false;
    }
    return true;
}

bool checkFile(int fd, std::string &error)
{
    struct stat info
    {
    };
    if (fstat(fd, &info) != 0) {
        error = systemError("cannot examine it");
        return false;
    }
    return checkInfo(info, geteuid(), error);
}

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A descriptor of 0, 1 or 2 is the slot of a standard stream its program was started without:
// the program's own text, or a warning of the library, would then land in the file. Such a
// descriptor is moved to 3 or above; -1 (the file closed) when that fails.
int aboveStandardStreams(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return moved;
}

bool readWhole(int fd, SimState &state)
{
    return pread(fd, &state, sizeof state, 0) == ssize_t(sizeof state);
}

bool writeWhole(int fd, const SimState &state)
{
    return pwrite(fd, &state, sizeof state, 0) == ssize_t(sizeof state);
}

bool changeLock(int fd, short type)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET; // the whole file, however long it is
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Tries the lock until it is free or the patience is spent, sleeping a little longer each
// round; never blocks in the kernel.
StateFile::Status takeLock(int fd, std::chrono::milliseconds patience, std::string &error)
{
    if (changeLock(fd, F_WRLCK))
        return StateFile::Status::Ok;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + patience;
    std::chrono::microseconds pause{20};
    for (;;) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            error = systemError("cannot lock it");
            return StateFile::Status::Damaged;
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            error = "another program holds its lock (stopped, perhaps, in a debugger)";
            return StateFile::Status::Busy;
        }
        const auto rest = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
        const auto sleep = std::min(pause, rest);
        const timespec time{time_t(sleep.count() / 1000000), long(sleep.count() % 1000000) * 1000};
        nanosleep(&time, nullptr);
        pause = std::min(pause * 2, std::chrono::microseconds{1000});
        if (changeLock(fd, F_WRLCK))
            return StateFile::Status::Ok;
    }
}

} // namespace

std::string statePath()
{
    const char *explicitPath = std::getenv("OZMIUSB_STATE");
    if (explicitPath && *explicitPath)
        return explicitPath;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/ozmiusb-sim.state";
    return "/tmp/ozmiusb-sim-" + std::to_string(geteuid()) + ".state";
}

void initialiseHeader(SimState &state)
{
    state.version = kStateVersion;
    state.size = sizeof(SimState);
    state.magic = kStateMagic;
}

bool checkHeader(const SimState &state, std::string &error)
{
    if (state.magic != kStateMagic) {
        error = "it is not a simulation state";
        return false;
    }
    if (state.version != kStateVersion || state.size != sizeof(SimState)) {
        error = "it was made by another version of the simulation (version " + std::to_string(state.version) +
                ")";
        return false;
    }
    return true;
}

StateFile::StateFile(std::string path, Seed seed)
    : m_path(std::move(path)), m_seed(std::move(seed)), m_user(geteuid())
{
}

StateFile::~StateFile()
{
    close();
}

void StateFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool StateFile::openExisting(int fd, std::string &error)
{
    SimState state;
    if (!checkFile(fd, error))
        return false;
    if (!readWhole(fd, state)) {
        error = "it was cut short while being read";
        return false;
    }
    if (!checkHeader(state, error) || !checkBoard(state, error))
        return false;
    struct stat info
    {
    };
    fstat(fd, &info);
    m_fd = fd;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    return true;
}

bool StateFile::open(bool &created, std::string &error)
{
    created = false;
    close();
    // O_NONBLOCK: a FIFO or device put in the file's place must not hang the program.
    // A few rounds cover a file that vanishes between the attempt to create it and to open it.
    for (int round = 0; round < 4; ++round) {
        const int fd =
            aboveStandardStreams(::open(m_path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (fd >= 0) {
            if (openExisting(fd, error))
                return true;
            ::close(fd);
            return false;
        }
        if (errno == ELOOP) {
            error = "it is a symbolic link";
            return false;
        }
        if (errno != ENOENT) {
            error = systemError("cannot open it");
            return false;
        }
        // Built in a temporary file next to the path and linked into place; the link never
        // replaces what is there already.
        std::string temporary = folderOf(m_path) + "/.ozmiusb-sim-XXXXXX";
        const int made = mkostemp(temporary.data(), O_CLOEXEC); // mode 0600
        if (made < 0) {
            error = systemError("cannot create a file in " + folderOf(m_path));
            return false;
        }
        const int kept = aboveStandardStreams(made);
        if (kept < 0) {
            error = systemError("cannot keep it open");
            unlink(temporary.c_str());
            return false;
        }
        SimState state{};
        if (m_seed)
            m_seed(state);
        initialiseHeader(state);
        bool linked = false;
        bool failed = false;
        if (!writeWhole(kept, state)) {
            error = systemError("cannot write it");
            failed = true;
        } else if (link(temporary.c_str(), m_path.c_str()) == 0) {
            linked = true;
        } else if (errno != EEXIST) {
            error = systemError("cannot link it into place");
            failed = true;
        }
        unlink(temporary.c_str());
        if (linked) {
            struct stat info
            {
            };
            fstat(kept, &info);
            m_fd = kept;
            m_device = info.st_dev;
            m_inode = info.st_ino;
            created = true;
            return true;
        }
        ::close(kept);
        if (failed)
            return false;
    }
    error = "it keeps appearing and disappearing";
    return false;
}

StateFile::Status StateFile::acquire(std::chrono::milliseconds patience, std::string &error)
{
    for (int round = 0; round < 4; ++round) {
        bool created = false;
        if (m_fd < 0 && !open(created, error))
            return Status::Damaged;
        const Status locked = takeLock(m_fd, patience, error);
        if (locked != Status::Ok)
            return locked;
        // Under the lock: is this still the file at the path, and still a sound one?
        struct stat info
        {
        };
        if (lstat(m_path.c_str(), &info) != 0 || info.st_dev != m_device || info.st_ino != m_inode) {
            release();
            close(); // removed or replaced: follow the path
            continue;
        }
        if (!checkInfo(info, m_user, error)) {
            release();
            return Status::Damaged;
        }
        return Status::Ok;
    }
    error = "it keeps being replaced";
    return Status::Damaged;
}

void StateFile::release()
{
    changeLock(m_fd, F_UNLCK);
}

StateFile::Access::Access(StateFile &file, std::chrono::milliseconds patience) : m_file(file)
{
    m_status = file.acquire(patience, m_error);
    if (m_status != Status::Ok)
        return;
    if (!readWhole(file.m_fd, m_board)) {
        m_error = "it was cut short";
        m_status = Status::Damaged;
    } else if (!checkHeader(m_board, m_error) || !checkBoard(m_board, m_error)) {
        m_status = Status::Damaged;
    }
    if (m_status != Status::Ok)
        file.release();
}

StateFile::Access::~Access()
{
    if (m_status == Status::Ok)
        m_file.release();
}

bool StateFile::Access::write()
{
    if (m_status != Status::Ok)
        return false;
    if (writeWhole(m_file.m_fd, m_board))
        return true;
    m_error = systemError("cannot write it");
    m_status = Status::Damaged;
    m_file.release();
    return false;
}

} // namespace ozmiusb
