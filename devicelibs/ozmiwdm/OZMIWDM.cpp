// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The simulated PCI driver library: a number of cards set from the environment, a shared
// port space held in memory, and per-card watchdogs that keep real time.

#define OZMIWDM_BUILDING
#include "OZMIWDM.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

// The number of cards reported without a valid OZMIWDM_CARDS; the test variant built with
// OZMIWDM_NEGATIVE_COUNT reports a negative one.
#ifdef OZMIWDM_NEGATIVE_COUNT
constexpr int32_t DefaultCards = -1;
#else
constexpr int32_t DefaultCards = 1;
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t PortSpaceSize = 0x10000;
constexpr uint32_t FirstCardBase = 0xC000;
constexpr uint32_t CardPortRange = 0x100;
constexpr int32_t AddressableCards = int32_t((PortSpaceSize - FirstCardBase) / CardPortRange);
constexpr int32_t BarCount = 6;
constexpr uint32_t DeviceId = 0x0E08;
constexpr int32_t RoomTemperature = 250; // tenths of a degree Celsius

struct Watchdog
{
    bool running = false;
    bool fired = false;
    uint32_t timeoutMs = 1000;
    uint32_t resetDurationMs = 100;
    Clock::time_point lastPet = Clock::now();
};

struct Card
{
    bool closed = false;
    Watchdog watchdog;
};

std::array<uint8_t, PortSpaceSize> g_ports{};
struct CardEntry
{
    int32_t index;
    Card state;
};
// Cards get their state when first used; any index up to the reported count may come.
std::vector<CardEntry> g_cards;

int32_t cardCount()
{
    const char *text = std::getenv("OZMIWDM_CARDS");
    if (!text || !*text)
        return DefaultCards;
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return DefaultCards;
    return int32_t(value);
}

// The card's state, or null for an index the library does not report.
Card *findCard(int32_t card)
{
    if (card < 0 || card >= cardCount())
        return nullptr;
    for (CardEntry &entry : g_cards) {
        if (entry.index == card)
            return &entry.state;
    }
    g_cards.push_back({card, Card{}});
    return &g_cards.back().state;
}

// The port address of a card-relative offset; outside the port space for a card or offset
// that has none, which the port functions then ignore.
uint32_t relativePort(int32_t card, uint32_t offset)
{
    if (!findCard(card) || card >= AddressableCards || offset >= CardPortRange)
        return PortSpaceSize;
    return FirstCardBase + uint32_t(card) * CardPortRange + offset;
}

// Little-endian reads and writes of 1, 2 or 4 bytes; bytes past the end of the port space
// read as $FF (a floating bus) and take no writes.
uint32_t readPorts(uint32_t port, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const uint64_t address = uint64_t(port) + uint64_t(i);
        const uint32_t byte = address < PortSpaceSize ? g_ports[address] : 0xFF;
        value |= byte << (8 * i);
    }
    return value;
}

void writePorts(uint32_t port, int bytes, uint32_t value)
{
    for (int i = 0; i < bytes; ++i) {
        const uint64_t address = uint64_t(port) + uint64_t(i);
        if (address < PortSpaceSize)
            g_ports[address] = uint8_t(value >> (8 * i));
    }
}

bool expired(const Watchdog &watchdog)
{
    if (watchdog.fired)
        return true;
    if (!watchdog.running)
        return false;
    return Clock::now() - watchdog.lastPet > std::chrono::milliseconds(watchdog.timeoutMs);
}

// Runs an operation on an open card's watchdog.
template <typename Operation> int32_t withWatchdog(int32_t card, Operation operation)
{
    Card *state = findCard(card);
    if (!state)
        return OZMIWDM_BAD_CARD;
    if (state->closed)
        return OZMIWDM_CLOSED;
    operation(state->watchdog);
    return OZMIWDM_OK;
}

} // namespace

// The definitions below have C linkage, as their declarations made from the list of entry points
// in OZMIWDM.h: a definition whose parameters or result differ from the list's does not compile.
extern "C" {

int32_t GetNumCards(void)
{
    return cardCount();
}

int32_t QueryCardInfo(int32_t card, uint32_t *deviceId, uint32_t *irq, uint32_t *slot)
{
    Card *state = findCard(card);
    if (!state)
        return OZMIWDM_BAD_CARD;
    if (!deviceId || !irq || !slot)
        return OZMIWDM_BAD_ARGUMENT;
    *deviceId = DeviceId;
    *irq = 10 + uint32_t(card % 5);
    *slot = uint32_t(card);
    return OZMIWDM_OK;
}

int32_t QueryBARBase(int32_t card, int32_t bar, uint32_t *base)
{
    if (!findCard(card))
        return OZMIWDM_BAD_CARD;
    if (!base || bar < 0 || bar >= BarCount)
        return OZMIWDM_BAD_ARGUMENT;
    // Only BAR 0 decodes ports in the simulation; the others are unassigned.
    *base = (bar == 0 && card < AddressableCards) ? FirstCardBase + uint32_t(card) * CardPortRange : 0;
    return OZMIWDM_OK;
}

int32_t WaitForIRQ(int32_t card)
{
    return findCard(card) ? OZMIWDM_NO_IRQ : OZMIWDM_BAD_CARD;
}

int32_t COSWaitForIRQ(int32_t card, uint32_t portCount, uint8_t *portData)
{
    if (!findCard(card))
        return OZMIWDM_BAD_CARD;
    if (portCount > 0 && !portData)
        return OZMIWDM_BAD_ARGUMENT;
    return OZMIWDM_NO_IRQ;
}

int32_t WDGHandleIRQ(int32_t card, uint32_t)
{
    return findCard(card) ? OZMIWDM_NO_IRQ : OZMIWDM_BAD_CARD;
}

int32_t AbortRequest(int32_t card)
{
    // Nothing ever waits in the simulation, so there is nothing to abort.
    return findCard(card) ? OZMIWDM_OK : OZMIWDM_BAD_CARD;
}

int32_t CloseCard(int32_t card)
{
    Card *state = findCard(card);
    if (!state)
        return OZMIWDM_BAD_CARD;
    state->closed = true;
    state->watchdog.running = false;
    return OZMIWDM_OK;
}

int32_t WDGInit(int32_t card)
{
    Card *state = findCard(card);
    if (!state)
        return OZMIWDM_BAD_CARD;
    *state = Card{};
    return OZMIWDM_OK;
}

int32_t WDGSetTimeout(int32_t card, uint32_t milliseconds)
{
    return withWatchdog(card, [&](Watchdog &w) { w.timeoutMs = milliseconds; });
}

int32_t WDGSetResetDuration(int32_t card, uint32_t milliseconds)
{
    return withWatchdog(card, [&](Watchdog &w) { w.resetDurationMs = milliseconds; });
}

int32_t WDGPet(int32_t card)
{
    return withWatchdog(card, [](Watchdog &w) {
        if (!expired(w))
            w.lastPet = Clock::now();
    });
}

int32_t WDGReadTemp(int32_t card, int32_t *tenthsCelsius)
{
    if (!tenthsCelsius)
        return findCard(card) ? OZMIWDM_BAD_ARGUMENT : OZMIWDM_BAD_CARD;
    return withWatchdog(card, [&](Watchdog &) { *tenthsCelsius = RoomTemperature; });
}

int32_t WDGReadStatus(int32_t card, uint32_t *status)
{
    if (!status)
        return findCard(card) ? OZMIWDM_BAD_ARGUMENT : OZMIWDM_BAD_CARD;
    return withWatchdog(card, [&](Watchdog &w) {
        *status = (w.running ? OZMIWDM_WDG_RUNNING : 0u) | (expired(w) ? OZMIWDM_WDG_EXPIRED : 0u);
    });
}

int32_t WDGStart(int32_t card)
{
    return withWatchdog(card, [](Watchdog &w) {
        w.running = true;
        w.fired = false;
        w.lastPet = Clock::now();
    });
}

int32_t WDGStop(int32_t card)
{
    return withWatchdog(card, [](Watchdog &w) {
        w.fired = expired(w);
        w.running = false;
    });
}

int32_t EmergencyReboot(int32_t card)
{
    // The simulated watchdog fires at once instead of resetting the machine.
    return withWatchdog(card, [](Watchdog &w) { w.fired = true; });
}

uint8_t InPortB(uint32_t port)
{
    return uint8_t(readPorts(port, 1));
}

void OutPortB(uint32_t port, uint8_t value)
{
    writePorts(port, 1, value);
}

uint16_t InPort(uint32_t port)
{
    return uint16_t(readPorts(port, 2));
}

void OutPort(uint32_t port, uint16_t value)
{
    writePorts(port, 2, value);
}

uint32_t InPortL(uint32_t port)
{
    return readPorts(port, 4);
}

void OutPortL(uint32_t port, uint32_t value)
{
    writePorts(port, 4, value);
}

// The driver offers the 32-bit access under two names.
uint32_t InPortDWord(uint32_t port)
{
    return readPorts(port, 4);
}

void OutPortDWord(uint32_t port, uint32_t value)
{
    writePorts(port, 4, value);
}

uint8_t RelInPortB(int32_t card, uint32_t offset)
{
    return uint8_t(readPorts(relativePort(card, offset), 1));
}

void RelOutPortB(int32_t card, uint32_t offset, uint8_t value)
{
    writePorts(relativePort(card, offset), 1, value);
}

uint16_t RelInPort(int32_t card, uint32_t offset)
{
    return uint16_t(readPorts(relativePort(card, offset), 2));
}

void RelOutPort(int32_t card, uint32_t offset, uint16_t value)
{
    writePorts(relativePort(card, offset), 2, value);
}

uint32_t RelInPortL(int32_t card, uint32_t offset)
{
    return readPorts(relativePort(card, offset), 4);
}

void RelOutPortL(int32_t card, uint32_t offset, uint32_t value)
{
    writePorts(relativePort(card, offset), 4, value);
}

uint32_t RelInPortDWord(int32_t card, uint32_t offset)
{
    return readPorts(relativePort(card, offset), 4);
}

#if !defined(OZMIWDM_WITHOUT_RELOUTPORTDWORD)
void RelOutPortDWord(int32_t card, uint32_t offset, uint32_t value)
{
    writePorts(relativePort(card, offset), 4, value);
}
#endif

} // extern "C"
