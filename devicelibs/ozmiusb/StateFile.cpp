#include "StateFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace ozmiusb {

namespace {

std::string systemError(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

// Checks what the file descriptor holds before a single byte of it is mapped.
bool checkFile(int fd, std::string &error)
{
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        error = systemError("cannot examine it");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    if (info.st_uid != geteuid()) {
        error = "it belongs to another user";
        return false;
    }
    if ((info.st_mode & 077) != 0) {
        error = "others may open it (its mode must be 0600)";
        return false;
    }
    if (info.st_size != off_t(sizeof(SimState))) {
        error = "it has the wrong size for a simulation state (" + std::to_string(info.st_size) + " bytes, not " +
                std::to_string(sizeof(SimState)) + ")";
        return false;
    }
    return true;
}

SimState *mapFile(int fd, std::string &error)
{
    void *memory = mmap(nullptr, sizeof(SimState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        error = systemError("cannot map it");
        return nullptr;
    }
    return static_cast<SimState *>(memory);
}

SimState *openExisting(int fd, std::string &error)
{
    if (!checkFile(fd, error))
        return nullptr;
    SimState *state = mapFile(fd, error);
    if (state && !checkHeader(*state, error)) {
        unmapStateFile(state);
        return nullptr;
    }
    return state;
}

std::string folderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

enum class Creation { Created, Exists, Failed };

// Builds a seeded board in a temporary file next to `path` and links it into place; the link
// never replaces what is there already.
Creation createFile(const std::string &path, const std::function<void(SimState &)> &seed, SimState *&state,
                    std::string &error)
{
    std::string temporary = folderOf(path) + "/.ozmiusb-sim-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC); // mode 0600
    if (fd < 0) {
        error = systemError("cannot create a file in " + folderOf(path));
        return Creation::Failed;
    }
    SimState *made = nullptr;
    if (ftruncate(fd, off_t(sizeof(SimState))) != 0)
        error = systemError("cannot size it");
    else
        made = mapFile(fd, error);
    close(fd);
    Creation result = Creation::Failed;
    if (made) {
        seed(*made);
        initialiseHeader(*made, true);
        if (link(temporary.c_str(), path.c_str()) == 0) {
            result = Creation::Created;
        } else {
            result = errno == EEXIST ? Creation::Exists : Creation::Failed;
            if (result == Creation::Failed)
                error = systemError("cannot link it into place");
            unmapStateFile(made);
            made = nullptr;
        }
    }
    unlink(temporary.c_str());
    state = made;
    return result;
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

void initialiseHeader(SimState &state, bool shared)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    if (shared) {
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
    }
    pthread_mutex_init(&state.lock, &attributes);
    pthread_mutexattr_destroy(&attributes);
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
        error = "it was made by another version of the simulation (version " + std::to_string(state.version) + ")";
        return false;
    }
    return true;
}

SimState *mapStateFile(const std::string &path, const std::function<void(SimState &)> &seed, bool &created,
                       std::string &error)
{
    created = false;
    // O_NONBLOCK: a FIFO or device put in the file's place must not hang the program.
    // A few rounds cover a file that vanishes between the attempt to create it and to open it.
    for (int round = 0; round < 4; ++round) {
        const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            SimState *state = openExisting(fd, error);
            close(fd);
            return state;
        }
        if (errno == ELOOP) {
            error = "it is a symbolic link";
            return nullptr;
        }
        if (errno != ENOENT) {
            error = systemError("cannot open it");
            return nullptr;
        }
        SimState *state = nullptr;
        switch (createFile(path, seed, state, error)) {
        case Creation::Created:
            created = true;
            return state;
        case Creation::Failed:
            return nullptr;
        case Creation::Exists:
            break;
        }
    }
    error = "it keeps appearing and disappearing";
    return nullptr;
}

void unmapStateFile(SimState *state)
{
    if (state)
        munmap(state, sizeof(SimState));
}

StateLock::StateLock(SimState &state)
    : m_state(state)
{
    int result = pthread_mutex_lock(&state.lock);
    if (result == EOWNERDEAD)
        result = pthread_mutex_consistent(&state.lock);
    m_locked = result == 0;
}

StateLock::~StateLock()
{
    if (m_locked)
        pthread_mutex_unlock(&m_state.lock);
}

} // namespace ozmiusb
