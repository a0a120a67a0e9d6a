// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

class QIODevice;
class QString;
class QWidget;

// The form reader: a module of its own that Settings loads only when it runs a guide from a form
// file, so that an ordinary start never loads Qt's form-reading library and what that library
// pulls in. It holds nothing of the setup controls: the program hands it the function that
// makes them, so every control of a guide is the program's own.
namespace formreader {

// Makes the program's control of the class named, or none for a class that is not one of them.
using CreateControl = QWidget *(*)(const QString &className, QWidget *parent);

// The name the reading function is looked up by.
inline constexpr char ReadFormSymbol[] = "orbinReadForm";

// Reads the form held in DEVICE; pictures it names are found from WORKING_DIRECTORY. Answers
// the form's top widget, which the caller owns, or none with the reason in ERROR.
using ReadForm = QWidget *(*)(QIODevice *device, const QString &workingDirectory, CreateControl createControl,
                              QString *error);

// The module's file name, and where it lies from the program's folder: installed, then in the
// build tree.
inline constexpr char ModuleFileName[] = "orbin32-formreader.so";

} // namespace formreader
