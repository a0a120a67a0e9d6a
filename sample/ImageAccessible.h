// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// Gives every image control its screen-reader interface: a radio button (one of a channel's
// three choices) named by its caption and the state of its picture (the control's accessible
// name), described by what pressing it does, with the action press, which clicks it, bound to
// Space; checked while its picture is lit. Once per process; later calls do nothing.
void installImageAccessibility();
