// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <functional>

// The message box of the programs: a text, a caption and a flag word in the classic
// message-box encoding, answering with the id of the button pressed. Every box of both
// programs goes through showMessageBox(), so tests can put a recorder in its place.
namespace platform {

// Buttons (low nibble).
inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_OKCANCEL = 0x00000001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr unsigned MB_YESNOCANCEL = 0x00000003;
inline constexpr unsigned MB_YESNO = 0x00000004;
inline constexpr unsigned MB_RETRYCANCEL = 0x00000005;
// Icons.
inline constexpr unsigned MB_ICONERROR = 0x00000010;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONWARNING = 0x00000030;
inline constexpr unsigned MB_ICONINFORMATION = 0x00000040;
// Default button.
inline constexpr unsigned MB_DEFBUTTON2 = 0x00000100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x00000200;
// Window behaviour.
inline constexpr unsigned MB_SETFOREGROUND = 0x00010000;
inline constexpr unsigned MB_TOPMOST = 0x00040000;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

using MessageBoxFunction = std::function<int(const QString &text, const QString &caption, unsigned flags)>;

// Shows the box (or calls the replacement) and answers the id of the button pressed.
int showMessageBox(const QString &text, const QString &caption, unsigned flags);

// Replaces the box; an empty function restores the real one. Answers the previous replacement.
MessageBoxFunction setMessageBoxFunction(MessageBoxFunction replacement);

// The real box, without any replacement.
int execMessageBox(const QString &text, const QString &caption, unsigned flags);

} // namespace platform
