// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QPixmap>

// The board photograph of the main window. Decoding it takes longer than anything else the
// window's first paint needs, and it needs neither the display nor the GUI thread, so the
// program starts it on the start-up worker's thread, to run beside the application object's
// start and the window's build.
namespace boardphoto {

// Starts decoding the photograph on the start-up worker's thread (StartupWorker.h). Call it
// before the main window, at the earliest before the application object; a second call
// starts nothing.
void startDecoding();

// The decoded photograph: waits for the decode that startDecoding began, or, without one,
// decodes it now. Each decode started is taken once.
QImage take();

// A picture the compiled main window names by its file beside the form (the form's pixmap
// function): the photograph is the one decoded above, handed over without decoding it again on
// the GUI thread; another picture is read from the program's resources under its file name.
QPixmap formPixmap(const char *fileName);

} // namespace boardphoto
