// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "StatusText.h"

#include "Board.h"

#include <cstdio>
#include <cstring>

namespace ozmiusb {

namespace {

// Renders a simulator state as plain text, without changing the state or printing anything.
// statusText starts with the state file's path and the outcome of the reserved index, adds a
// legend, then goes through the slots in order. An empty slot takes one line; for another,
// deviceText computes the channel levels once and gives the same value to the hex summary and to
// each row of the port table, then adds the read behaviour and the wires.
std::string format(const char *pattern, auto... values)
{
    // snprintf cuts whatever passes 159 characters, so patterns must stay short. The reads line,
    // with three ten-digit numbers, comes to about 100.
    char text[160];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

std::string reservedLine(const SimState &state)
{
    if (state.refuseReserved)
        return "Index -3: refused\n";
    uint32_t slot = 0;
    if (resolveIndex(state, kReservedIndex, slot) != kOk)
        return "Index -3: no plugged device of product $8004\n";
    return format("Index -3: selects slot %u\n", slot);
}

// One port: its four bytes, then each channel from bit 7 to bit 0.
std::string portLine(const SimDevice &device, uint32_t port, uint32_t levels)
{
    // Port 2 shifts by 16, so the word $00AB0000 gives $AB.
    const auto byteOf = [port](uint32_t word) { return (word >> (8 * port)) & 0xFFu; };
    std::string line =
        format("  port %c  $%02X  $%02X    $%02X      $%02X    ", char('A' + port), byteOf(device.directions),
               byteOf(device.latch), byteOf(device.outside), byteOf(levels));
    for (int bit = 7; bit >= 0; --bit) {
        const uint32_t mask = 1u << (8 * port + uint32_t(bit));
        const bool high = levels & mask;
        line += ' ';
        line += (device.directions & mask) ? (high ? 'H' : 'L') : (high ? '1' : '0');
    }
    return line + "\n";
}

std::string readsLine(const SimDevice &device)
{
    if (device.failCode == 0)
        return "  reads: succeed\n";
    return format("  reads: fail with code %u (hex $%08X) from read %u on; %u read%s since\n",
                  device.failCode, device.failCode, device.failFrom, device.readCount,
                  device.readCount == 1 ? "" : "s");
}

std::string wiresLine(const SimDevice &device)
{
    std::string line = "  wires:";
    if (!device.nets[0])
        return line + " none\n";
    // The list ends at the first zero mask or at kMaxNets, so a net stored after a gap is not
    // shown. Masks $00000101 and $00030000 print as "A0-B0, C0-C1".
    for (uint32_t i = 0; i < kMaxNets && device.nets[i]; ++i) {
        line += i ? ", " : " ";
        bool first = true;
        for (uint32_t bit = 0; bit < kChannelCount; ++bit) {
            if (!(device.nets[i] & (1u << bit)))
                continue;
            line += format("%s%c%u", first ? "" : "-", char('A' + bit / 8), bit % 8);
            first = false;
        }
    }
    return line + "\n";
}

std::string deviceText(const SimDevice &device, uint32_t slot)
{
    // Leaves before the other fields are read, so an empty slot shows none of their contents.
    if (device.slot == SlotState::Empty)
        return format("Slot %u: empty\n", slot);
    const uint32_t levels = channelLevels(device);
    // The name goes in whole (up to 255 characters), past the fixed-size formatting.
    std::string text = format("Slot %u: \"", slot) +
                       std::string(device.name, strnlen(device.name, kNameCapacity - 1)) +
                       format("\", product $%04X, %s\n", device.productId,
                              device.slot == SlotState::Plugged ? "plugged in" : "unplugged");
    text += format("  directions $%08X  latch $%08X  outside $%08X  levels $%08X\n", device.directions,
                   device.latch, device.outside, levels);
    text += "          dir  latch  outside  levels  7 6 5 4 3 2 1 0\n";
    for (uint32_t port = 0; port < 4; ++port)
        text += portLine(device, port, levels);
    return text + readsLine(device) + wiresLine(device);
}

} // namespace

std::string statusText(const SimState &state, const std::string &path)
{
    std::string text = "State file: " + path + "\n" + reservedLine(state);
    text += "Channels from bit 7 to 0: H/L an output driving high/low, 1/0 an input reading high/low\n";
    for (uint32_t slot = 0; slot < kSlotCount; ++slot)
        text += deviceText(state.devices[slot], slot);
    return text;
}

} // namespace ozmiusb
