// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Board.h"

#include <algorithm>
#include <cstring>

namespace ozmiusb {

namespace {

// Works out what the simulated devices do when the library operations reach them or their outside
// world changes. A library call first turns its index into a slot through resolveIndex, then reads
// or changes that slot's SimDevice. Loopback wires live in device.nets as disjoint channel masks
// packed from entry 0, with the first zero entry ending the list. The wiring functions keep that
// form, channelLevels relies on it, and checkBoard tests a state for it before the other functions
// work on it.
int netOf(const SimDevice &device, uint32_t channel)
{
    const uint32_t bit = 1u << channel;
    for (uint32_t i = 0; i < kMaxNets && device.nets[i]; ++i)
        if (device.nets[i] & bit)
            return int(i);
    return -1;
}

uint32_t netCount(const SimDevice &device)
{
    uint32_t count = 0;
    while (count < kMaxNets && device.nets[count])
        ++count;
    return count;
}

// Removes net i and keeps the list packed.
void dropNet(SimDevice &device, uint32_t i)
{
    // The last group moves into the freed entry, so the order of groups isn't kept and an index
    // held from before the call may name another group. When i is the last entry it is copied onto
    // itself and then cleared.
    const uint32_t count = netCount(device);
    device.nets[i] = device.nets[count - 1];
    device.nets[count - 1] = 0;
}

} // namespace

void clearBoard(SimState &state)
{
    std::memset(state.devices, 0, sizeof state.devices);
    // The memset also zeroed outside, which would read as every line held low, so the pull-ups are
    // set after it.
    for (SimDevice &device : state.devices)
        device.outside = ~0u; // every line pulled up
    state.refuseReserved = 0;
}

void setDefaultBoard(SimState &state)
{
    clearBoard(state);
    placeDevice(state.devices[0], kBoardProduct, kBoardName);
}

void placeDevice(SimDevice &device, uint32_t productId, std::string_view name)
{
    device.slot = SlotState::Plugged;
    device.productId = productId;
    // One byte of the field is kept for the NUL, which the memset below provides. It also wipes
    // the rest of a longer earlier name. checkBoard refuses a name with no NUL in its field.
    const size_t length = std::min<size_t>(name.size(), kNameCapacity - 1);
    std::memset(device.name, 0, sizeof device.name);
    std::memcpy(device.name, name.data(), length);
    powerUp(device);
}

void powerUp(SimDevice &device)
{
    // Every channel an input, so a program that used the device before it was unplugged has
    // to configure it again; the register is cleared, as after any power-up.
    device.directions = 0;
    device.latch = 0;
}

uint32_t channelLevels(const SimDevice &device)
{
    const uint32_t outputs = device.directions;
    // First pass, as if nothing were wired: outputs take their latch bit and inputs their outside
    // level. The loop then corrects only the inputs that sit on a wire. With channels 0 and 1
    // wired, directions 0b01 and latch 0b01, channel 0 drives the group high and channel 1 reads 1
    // whatever its outside level is.
    uint32_t levels = (device.latch & outputs) | (device.outside & ~outputs);
    for (uint32_t i = 0; i < kMaxNets && device.nets[i]; ++i) {
        const uint32_t net = device.nets[i];
        const uint32_t drivers = net & outputs;
        // Driven: low wins when outputs disagree (a short pulls the line down). Undriven: the
        // outside levels of the group, and one line held low pulls the whole group low.
        const bool high = drivers ? (device.latch & drivers) == drivers : (device.outside & net) == net;
        // Only inputs take the group's level. An output keeps reporting its own latch bit, even
        // when another output pulls the group low.
        const uint32_t inputs = net & ~outputs;
        levels = high ? (levels | inputs) : (levels & ~inputs);
    }
    return levels;
}

// Both channel numbers must be below 32, as they are used as shift counts. There are three cases:
// neither channel is wired yet, one group can take the pair, or two groups become one.
bool wireChannels(SimDevice &device, uint32_t a, uint32_t b)
{
    const int netA = netOf(device, a);
    const int netB = netOf(device, b);
    const uint32_t pair = (1u << a) | (1u << b);
    if (netA < 0 && netB < 0) {
        const uint32_t count = netCount(device);
        if (count >= kMaxNets)
            return false;
        device.nets[count] = pair;
    } else if (netA < 0 || netB < 0 || netA == netB) {
        // netOf gives -1 for an unwired channel, so max picks the group that exists. When both are
        // already in the same group the OR changes nothing.
        device.nets[std::max(netA, netB)] |= pair;
    } else {
        // The merge must come before dropNet, which overwrites entry netB. If netA was the last
        // entry, the merged mask moves to netB's place, so neither index may be used afterwards.
        device.nets[netA] |= device.nets[netB];
        dropNet(device, uint32_t(netB));
    }
    return true;
}

void unwireChannel(SimDevice &device, uint32_t a)
{
    const int net = netOf(device, a);
    if (net < 0)
        return;
    device.nets[net] &= ~(1u << a);
    const uint32_t rest = device.nets[net];
    // Clearing the lowest set bit leaves zero when only one was set: 0b0100 & 0b0011 is 0, while
    // 0b0110 & 0b0101 is 0b0100 and the group stays.
    if ((rest & (rest - 1)) == 0) // a single channel left
        dropNet(device, uint32_t(net));
}

uint32_t wiredGroup(const SimDevice &device, uint32_t a)
{
    const int net = netOf(device, a);
    return net < 0 ? 0 : device.nets[net];
}

namespace {

// Entries before the first zero must be real groups, and those after it must be zero. A group
// behind a gap would be skipped by the loops that stop at a zero entry.
bool checkNets(const SimDevice &device, std::string &error)
{
    uint32_t wired = 0;
    const uint32_t count = netCount(device);
    for (uint32_t i = 0; i < kMaxNets; ++i) {
        const uint32_t net = device.nets[i];
        if (i >= count) {
            if (net != 0) {
                error = "its wire table has a gap";
                return false;
            }
            continue;
        }
        if ((net & (net - 1)) == 0) {
            error = "a wire of its table joins fewer than two channels";
            return false;
        }
        // Channels seen in earlier groups collect in wired, so one overlap test per entry covers
        // every pair of groups. netOf returns the first match and depends on a channel being in
        // one group at most.
        if (wired & net) {
            error = "a channel of its wire table is on two wires";
            return false;
        }
        wired |= net;
    }
    return true;
}

} // namespace

bool checkBoard(const SimState &state, std::string &error)
{
    if (state.refuseReserved > 1) {
        error = "its setting for the reserved index is out of range";
        return false;
    }
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
        const SimDevice &device = state.devices[slot];
        std::string problem;
        // Compared as a number because a state read from a file can hold a value that is no
        // enumerator.
        if (uint32_t(device.slot) > uint32_t(SlotState::Unplugged))
            problem = "its state is out of range";
        else if (std::memchr(device.name, '\0', sizeof device.name) == nullptr)
            problem = "its name is not ended";
        else
            checkNets(device, problem);
        // checkNets reports through problem, so its return value isn't needed here. The first bad
        // slot ends the check.
        if (!problem.empty()) {
            error = "its board is out of range (slot " + std::to_string(slot) + ": " + problem + ")";
            return false;
        }
    }
    return true;
}

void injectReadFailure(SimDevice &device, uint32_t code, uint32_t from)
{
    device.failCode = code;
    // Reads are counted from 1, so a from of 0 is taken as 1 and the very next read fails.
    device.failFrom = std::max(from, 1u);
    device.readCount = 0;
}

void clearReadFailure(SimDevice &device)
{
    device.failCode = 0;
    device.failFrom = 0;
    device.readCount = 0;
}

uint32_t resolveIndex(const SimState &state, uint32_t index, uint32_t &slot)
{
    // This has to come before the range check: -3 as an unsigned index is 4294967293 and would be
    // refused as a bad index. slot is written only when the result is kOk.
    if (index == kReservedIndex) {
        if (state.refuseReserved)
            return kErrReservedRefused;
        for (uint32_t i = 0; i < kSlotCount; ++i) {
            const SimDevice &device = state.devices[i];
            if (device.slot == SlotState::Plugged && device.productId == kBoardProduct) {
                slot = i;
                return kOk;
            }
        }
        return kErrNoMatch;
    }
    if (index >= kSlotCount)
        return kErrBadIndex;
    if (state.devices[index].slot != SlotState::Plugged)
        return kErrNoDevice;
    slot = index;
    return kOk;
}

uint32_t presentDevices(const SimState &state)
{
    uint32_t mask = 0;
    for (uint32_t i = 0; i < kSlotCount; ++i)
        if (state.devices[i].slot == SlotState::Plugged)
            mask |= 1u << i;
    return mask;
}

uint32_t queryDeviceInfo(const SimState &state, uint32_t index, uint32_t &productId, uint32_t &nameLength,
                         char *name)
{
    // nameLength carries the buffer's size in and the name's length out, so the size is saved
    // before anything overwrites it.
    const uint32_t capacity = name ? nameLength : 0;
    uint32_t slot = 0;
    const uint32_t result = resolveIndex(state, index, slot);
    if (result != kOk) {
        // Callers commonly ignore this result: leave them an empty name and no product.
        productId = 0;
        nameLength = 0;
        if (capacity > 0)
            name[0] = '\0';
        return result;
    }
    const SimDevice &device = state.devices[slot];
    const uint32_t length = uint32_t(strnlen(device.name, kNameCapacity - 1));
    // Never more than the capacity; the name is NUL-terminated only when the NUL fits too, and
    // the length returned is the whole name's, so a caller can see that it was cut.
    if (capacity > 0) { // a null name comes with no capacity
        // For a 12-character name, a capacity of 8 copies 8 bytes without a NUL, 12 copies the
        // whole name without a NUL, and 13 adds it. All three return a length of 12.
        std::memcpy(name, device.name, std::min(length, capacity));
        if (length < capacity)
            name[length] = '\0';
    }
    productId = device.productId;
    nameLength = length;
    return kOk;
}

uint32_t configureDevice(SimState &state, uint32_t index, uint32_t outputMask, uint32_t data)
{
    uint32_t slot = 0;
    const uint32_t result = resolveIndex(state, index, slot);
    if (result != kOk)
        return result;
    state.devices[slot].directions = outputMask;
    state.devices[slot].latch = data;
    return kOk;
}

uint32_t writeLatch(SimState &state, uint32_t index, uint32_t data)
{
    uint32_t slot = 0;
    const uint32_t result = resolveIndex(state, index, slot);
    if (result != kOk)
        return result;
    // The whole register is written, as on the device; input channels simply do not drive it.
    state.devices[slot].latch = data;
    return kOk;
}

uint32_t readLevels(SimState &state, uint32_t index, uint32_t &data, bool &changed)
{
    uint32_t slot = 0;
    const uint32_t result = resolveIndex(state, index, slot);
    if (result != kOk)
        return result;
    SimDevice &device = state.devices[slot];
    if (device.failCode != 0) {
        // The counter stops at its maximum instead of wrapping to 0, which would make failing
        // reads succeed again. Once it stands still the state no longer changes, so changed is
        // left alone.
        if (device.readCount != ~0u) {
            ++device.readCount;
            changed = true;
        }
        // The count already includes this read: with failFrom 3, the first two reads give levels
        // and the third and later ones fail. A failing read leaves data untouched.
        if (device.readCount >= device.failFrom)
            return device.failCode;
    }
    data = channelLevels(device);
    return kOk;
}

} // namespace ozmiusb
