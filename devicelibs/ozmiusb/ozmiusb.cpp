// The five functions of the USB device library, answered by a simulated board.
//
// The board lives in the state file of StateFile.h, shared with the ozmiusb-sim tool and with
// every other program that uses the same file. The library reads two variables of its own
// environment, once, at its first call:
//   OZMIUSB_STATE  the state file (default: see statePath())
//   OZMIUSB_SIM    a scenario file that seeds the board when the state file does not exist yet.
//                  An existing state file wins, so a second program joins the running board
//                  instead of resetting it; `ozmiusb-sim reset` seeds it again.
// Nothing here throws past the C interface, and no caller's mistake (a null pointer, a bad
// index, a broken scenario or state file) ends the program: every one gets a result code.

#include "OZMIUSB.h"

#include "Board.h"
#include "Scenario.h"
#include "StateFile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#define OZMIUSB_API extern "C" __attribute__((visibility("default")))

namespace {

using namespace ozmiusb;

// The board of a program that cannot use the state file: its own, in its own memory.
SimState g_privateBoard;

const char *scenarioPath()
{
    const char *path = std::getenv("OZMIUSB_SIM");
    return path && *path ? path : nullptr;
}

// A program that joins a running board seeded from another scenario is told so, since its own
// scenario does not apply.
void noteOtherScenario(const SimState &state, const std::string &statePath, const char *scenario)
{
    std::string text;
    std::string error;
    if (scenario && readScenarioFile(scenario, text, error) && scenarioHash(text) != state.seedHash)
        std::fprintf(stderr,
                     "ozmiusb: the board in %s was not seeded from %s; `ozmiusb-sim reset` seeds it again\n",
                     statePath.c_str(), scenario);
}

SimState *openSimulation()
{
    const char *scenario = scenarioPath();
    std::string report;
    const auto seed = [&](SimState &state) {
        report.clear();
        seedFromScenarioFile(state, scenario, "ozmiusb: ", report);
    };
    const std::string path = statePath();
    bool created = false;
    std::string error;
    SimState *state = mapStateFile(path, seed, created, error);
    if (!state) {
        std::fprintf(stderr, "ozmiusb: cannot use the state file %s: %s; this program simulates a board of its own\n",
                     path.c_str(), error.c_str());
        seed(g_privateBoard);
        initialiseHeader(g_privateBoard, false);
        state = &g_privateBoard;
    } else if (!created) {
        noteOtherScenario(*state, path, scenario);
    }
    // Each problem of the scenario once, however often the board was seeded on the way.
    std::fputs(report.c_str(), stderr);
    return state;
}

SimState *openSimulationSafely() noexcept
{
    try {
        return openSimulation();
    } catch (...) {
        // Out of memory while reading a scenario: the default board, in this program only.
        setDefaultBoard(g_privateBoard);
        initialiseHeader(g_privateBoard, false);
        return &g_privateBoard;
    }
}

SimState &simulation() noexcept
{
    static SimState *const state = openSimulationSafely();
    return *state;
}

} // namespace

OZMIUSB_API uint32_t GetDevices(void)
{
    SimState &state = simulation();
    const StateLock lock(state);
    return lock ? presentDevices(state) : 0;
}

OZMIUSB_API uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameLength, char *name,
                                     void * /*reserved1*/, void * /*reserved2*/)
{
    // A null name is allowed with a capacity of 0: the caller only asks for the length.
    if (!productId || !nameLength || (!name && *nameLength != 0))
        return kErrNullPointer;
    SimState &state = simulation();
    const StateLock lock(state);
    if (!lock)
        return kErrState;
    return queryDeviceInfo(state, deviceIndex, *productId, *nameLength, name);
}

// The flag is accepted and ignored: the board has a single way of being configured.
OZMIUSB_API uint32_t DIO_Configure(uint32_t deviceIndex, uint32_t /*flag*/, uint32_t *outputMask, uint32_t *data)
{
    if (!outputMask || !data)
        return kErrNullPointer;
    SimState &state = simulation();
    const StateLock lock(state);
    if (!lock)
        return kErrState;
    return configureDevice(state, deviceIndex, *outputMask, *data);
}

OZMIUSB_API uint32_t DIO_WriteAll(uint32_t deviceIndex, uint32_t *data)
{
    if (!data)
        return kErrNullPointer;
    SimState &state = simulation();
    const StateLock lock(state);
    if (!lock)
        return kErrState;
    return writeLatch(state, deviceIndex, *data);
}

OZMIUSB_API uint32_t DIO_ReadAll(uint32_t deviceIndex, uint32_t *data)
{
    if (!data)
        return kErrNullPointer;
    SimState &state = simulation();
    const StateLock lock(state);
    if (!lock)
        return kErrState;
    return readLevels(state, deviceIndex, *data);
}
