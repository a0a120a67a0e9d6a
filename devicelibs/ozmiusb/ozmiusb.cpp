// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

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
// index, a broken scenario or state file) ends the program: every one gets a result code. Nor
// does anything another program does to the state file: a damaged file answers kErrState, a
// lock held longer than kLibraryPatience kErrBusy, and the next call tries again.
//
// A state file that cannot be used at the start leaves the program a board of its own, with a
// warning, so a long-running program still runs; a program that calls the extra function of
// OZMIUSBSim.h first gets result kErrState from every call instead.

#include "OZMIUSB.h"
#include "OZMIUSBSim.h"

#include "Board.h"
#include "Scenario.h"
#include "StateFile.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#define OZMIUSB_API extern "C" __attribute__((visibility("default")))

namespace {

using namespace ozmiusb;

struct Simulation
{
    // The shared board; null when the state file cannot be used at the start.
    std::unique_ptr<StateFile> file;
    // The board of a program that cannot use the state file: its own, in its own memory.
    SimState privateBoard{};
    // What seeding the board from the scenario had to say, told once after the seeding.
    std::string report;
};

// Calls of this program one at a time: the file's lock belongs to the open file, which all
// threads of the program share, so it cannot keep them apart.
std::mutex g_calls;

// Set by OZMIUSB_RefusePrivateBoard before the board is chosen.
std::atomic<bool> g_refusePrivateBoard{false};
std::atomic<bool> g_boardChosen{false};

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

void tellReport(Simulation &simulation)
{
    // Each problem of the scenario once, however often the board was seeded on the way.
    std::fputs(simulation.report.c_str(), stderr);
    simulation.report.clear();
}

Simulation *openSimulation()
{
    auto simulation = std::make_unique<Simulation>();
    const char *scenario = scenarioPath();
    Simulation *self = simulation.get();
    const auto seed = [self, scenario](SimState &state) {
        self->report.clear();
        seedFromScenarioFile(state, scenario, "ozmiusb: ", self->report);
    };
    simulation->file = std::make_unique<StateFile>(statePath(), seed);
    bool created = false;
    std::string error;
    const bool opened = simulation->file->open(created, error);
    if (!opened && g_refusePrivateBoard) {
        // Kept: every call tries the file again and answers kErrState while it cannot be used.
        std::fprintf(stderr, "ozmiusb: cannot use the state file %s: %s\n", simulation->file->path().c_str(),
                     error.c_str());
    } else if (!opened) {
        std::fprintf(stderr,
                     "ozmiusb: cannot use the state file %s: %s; this program simulates a board of its own\n",
                     simulation->file->path().c_str(), error.c_str());
        simulation->file.reset();
        seed(simulation->privateBoard);
        initialiseHeader(simulation->privateBoard);
    } else if (!created) {
        StateFile::Access access(*simulation->file, kLibraryPatience);
        if (access)
            noteOtherScenario(access.board(), simulation->file->path(), scenario);
    }
    tellReport(*simulation);
    return simulation.release();
}

Simulation *openSimulationSafely() noexcept
{
    try {
        return openSimulation();
    } catch (...) {
        // Out of memory while reading a scenario: the default board, in this program only.
        static Simulation fallback;
        setDefaultBoard(fallback.privateBoard);
        initialiseHeader(fallback.privateBoard);
        return &fallback;
    }
}

// Runs `use(board, changed)` on the board under its lock and writes the board back when `use`
// changed it. A lock held too long gives kErrBusy, a file that cannot be read or written
// kErrState; the board is then not touched.
Simulation &currentSimulation() noexcept
{
    static Simulation *const simulation = [] {
        g_boardChosen = true;
        return openSimulationSafely();
    }();
    return *simulation;
}

template <typename Use> uint32_t withBoard(Use &&use) noexcept
{
    Simulation *const simulation = &currentSimulation();
    const std::lock_guard<std::mutex> calls(g_calls);
    bool changed = false;
    if (!simulation->file)
        return use(simulation->privateBoard, changed);
    StateFile::Access access(*simulation->file, kLibraryPatience);
    if (!simulation->report.empty())
        tellReport(*simulation); // the file was gone and a new board was seeded
    if (access.status() == StateFile::Status::Busy)
        return kErrBusy;
    if (!access)
        return kErrState;
    const uint32_t result = use(access.board(), changed);
    if (changed && !access.write())
        return kErrState;
    return result;
}

} // namespace

OZMIUSB_API uint32_t OZMIUSB_RefusePrivateBoard(void)
{
    if (g_boardChosen)
        return 1;
    g_refusePrivateBoard = true;
    return 0;
}

OZMIUSB_API uint32_t GetDevices(void)
{
    uint32_t present = 0;
    withBoard([&present](SimState &state, bool &) {
        present = presentDevices(state);
        return kOk;
    });
    return present;
}

OZMIUSB_API uint32_t QueryDeviceInfo(uint32_t deviceIndex, uint32_t *productId, uint32_t *nameLength,
                                     char *name, void * /*reserved1*/, void * /*reserved2*/)
{
    // A null name is allowed with a capacity of 0: the caller only asks for the length.
    if (!productId || !nameLength || (!name && *nameLength != 0))
        return kErrNullPointer;
    return withBoard([&](SimState &state, bool &) {
        return queryDeviceInfo(state, deviceIndex, *productId, *nameLength, name);
    });
}

// The flag is accepted and ignored: the board has a single way of being configured.
OZMIUSB_API uint32_t DIO_Configure(uint32_t deviceIndex, uint32_t /*flag*/, uint32_t *outputMask,
                                   uint32_t *data)
{
    if (!outputMask || !data)
        return kErrNullPointer;
    return withBoard([&](SimState &state, bool &changed) {
        changed = true;
        return configureDevice(state, deviceIndex, *outputMask, *data);
    });
}

OZMIUSB_API uint32_t DIO_WriteAll(uint32_t deviceIndex, uint32_t *data)
{
    if (!data)
        return kErrNullPointer;
    return withBoard([&](SimState &state, bool &changed) {
        changed = true;
        return writeLatch(state, deviceIndex, *data);
    });
}

OZMIUSB_API uint32_t DIO_ReadAll(uint32_t deviceIndex, uint32_t *data)
{
    if (!data)
        return kErrNullPointer;
    return withBoard([&](SimState &state, bool &changed) {
        uint32_t levels = 0;
        const uint32_t result = readLevels(state, deviceIndex, levels, changed);
        if (result == kOk)
            *data = levels;
        return result;
    });
}
