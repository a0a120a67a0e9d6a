// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

// An extra function of the stand-in library only, beyond the maker's five: a program that must
// not work on a board nobody else sees looks it up at run time (dlsym) and goes on without it
// when the library in use does not have it.
//
// OZMIUSB_RefusePrivateBoard: when the shared state file cannot be used, every call answers
// code 6 (after one line on standard error saying why) instead of simulating a board of this
// program's own. Called before the first of the five functions; returns 0 when it applies, 1
// when the library already chose its board.

#include <stdint.h>

#define OZMIUSB_REFUSE_PRIVATE_BOARD "OZMIUSB_RefusePrivateBoard"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t (*OZMIUSB_RefusePrivateBoardFunction)(void);

#ifdef __cplusplus
}
#endif
