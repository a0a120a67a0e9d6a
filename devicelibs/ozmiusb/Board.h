// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// What the simulated board does: the five library operations and the changes of its outside
// world, as plain functions on a SimState. They take no lock; the callers hold the state's lock.

#include "SimState.h"

#include <string>
#include <string_view>

namespace ozmiusb {

// The board a fresh simulation starts with: one "USB-Orbin-32" (product $8004) plugged in at
// index 0, every other slot empty. Leaves the header and the lock alone.
void setDefaultBoard(SimState &state);
// Every slot empty, nothing refused.
void clearBoard(SimState &state);

// Puts a device into a slot, plugged in and freshly powered up. Names longer than 255
// characters are cut.
void placeDevice(SimDevice &device, uint32_t productId, std::string_view name);
// A device coming out of power-up: every channel an input, the output register cleared.
// The outside world (levels, wires) and injected failures stay as they were.
void powerUp(SimDevice &device);

// The levels DIO_ReadAll answers: an output reads the level it drives; an input reads its
// outside level, or, when wired, the level of its wired group.
uint32_t channelLevels(const SimDevice &device);

// Joins channels a and b (0-31) with a loopback wire; joining groups merges them. False, with
// nothing changed, when the wire table has no room for another group (never on a sound board:
// 16 groups of two or more hold every channel).
bool wireChannels(SimDevice &device, uint32_t a, uint32_t b);
// Takes channel a off its wire; a group left with a single channel is no group any more.
void unwireChannel(SimDevice &device, uint32_t a);
// The mask of the channels wired with channel a (a included), 0 when a is not wired.
uint32_t wiredGroup(const SimDevice &device, uint32_t a);

// False with a message unless the body of a state (read from a file that anybody may have
// written) is one the operations here can work on: every slot state known, every name ended
// within its field, the wire groups packed, of two channels or more each and apart.
bool checkBoard(const SimState &state, std::string &error);

// Reads fail with `code` from the read `from` on (1 = every read), counting from now.
void injectReadFailure(SimDevice &device, uint32_t code, uint32_t from);
void clearReadFailure(SimDevice &device);

// The slot a device index selects, or the error code when none: -3 selects the first plugged
// device of product $8004.
uint32_t resolveIndex(const SimState &state, uint32_t index, uint32_t &slot);

// The library functions, without the pointer checks of the exported layer.
uint32_t presentDevices(const SimState &state);
uint32_t queryDeviceInfo(const SimState &state, uint32_t index, uint32_t &productId, uint32_t &nameLength,
                         char *name);
uint32_t configureDevice(SimState &state, uint32_t index, uint32_t outputMask, uint32_t data);
uint32_t writeLatch(SimState &state, uint32_t index, uint32_t data);
// `changed` is set when the read changed the board (it counts reads while failures are injected).
uint32_t readLevels(SimState &state, uint32_t index, uint32_t &data, bool &changed);

} // namespace ozmiusb
