// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "CalibDisplay.h"

#include <utility>

// Stores the three readers and puts one that returns null in place of any missing one, so the
// accessors can call theirs untested, where an empty std::function would throw
// std::bad_function_call.
TCalibDisplay::TCalibDisplay(Reader<QComboBox> readingsBox, Reader<QPushButton> calibButton,
                             Reader<QWidget> promptControl, QObject *parent)
    : QObject(parent),
      FReadingsBox(readingsBox ? std::move(readingsBox) : [] { return static_cast<QComboBox *>(nullptr); }),
      FCalibButton(calibButton ? std::move(calibButton) : [] { return static_cast<QPushButton *>(nullptr); }),
      FPromptControl(promptControl ? std::move(promptControl)
                                   : [] { return static_cast<QWidget *>(nullptr); })
{
}
