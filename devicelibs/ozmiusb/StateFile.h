#pragma once

// The state file that carries one simulated board between the library and the ozmiusb-sim tool:
// a small file mapped into memory by each, with a process-shared robust lock inside. No daemon,
// no sockets: whoever comes first creates it, everyone maps the same bytes.

#include "SimState.h"

#include <functional>
#include <string>

namespace ozmiusb {

// $OZMIUSB_STATE when set; else ozmiusb-sim.state in $XDG_RUNTIME_DIR (a private folder of the
// user's session); else /tmp/ozmiusb-sim-UID.state.
std::string statePath();

// Fills the header and sets up the lock: process-shared and robust when `shared`.
void initialiseHeader(SimState &state, bool shared);
// False with a message unless the bytes are a state of this layout.
bool checkHeader(const SimState &state, std::string &error);

// Maps the state file at `path`, creating it when absent: the new board is seeded by `seed` in a
// private temporary file that is then linked into place, so nobody ever maps half a board, and
// a file somebody else put there first wins. An existing file is used only when it is a
// regular file (not a symbolic link), owned by this user, closed to others, of the exact size
// and with the right header; otherwise nullptr and `error` says why.
SimState *mapStateFile(const std::string &path, const std::function<void(SimState &)> &seed, bool &created,
                       std::string &error);
void unmapStateFile(SimState *state);

// Holds the state's lock. A holder that died is survived: its last update is small enough
// to be taken as done. Fails only when the lock cannot be recovered.
class StateLock {
public:
    explicit StateLock(SimState &state);
    ~StateLock();
    StateLock(const StateLock &) = delete;
    StateLock &operator=(const StateLock &) = delete;
    explicit operator bool() const { return m_locked; }

private:
    SimState &m_state;
    bool m_locked;
};

} // namespace ozmiusb
