// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "Accessibility.h"

// Gives the board-view controls and the windows built in code their screen-reader interfaces
// (highlights, jumpers, popup and supporter windows); once per process, later calls do nothing.
void installSetupCtrlsAccessibility();

// Telling screen readers of changes is shared with the sample (Accessibility.h).
using platform::AccessibleEventSink;
using platform::setAccessibleEventSink;
using platform::tellAccessible;
using platform::tellAccessibleChange;
