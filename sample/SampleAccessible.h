// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// What screen readers see of the port control window and its status line: a frame (a plain
// widget made a window would be a mere filler) and a status bar (StatusLabel.h); and of the
// device dialog's panel of buttons: a panel. Once per process; later calls do nothing.
void installSampleAccessibility();
