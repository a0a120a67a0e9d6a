#pragma once

#include <QLabel>

// The window's status line ("OK", "Error 3"): a label that screen readers know as the window's
// status bar. Its accessible name ("Status: Error 3") changes once per change of the text,
// which screen readers hear as the status bar's name changing.
class TStatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TStatusLabel(const QString &text, QWidget *parent = nullptr) : QLabel(text, parent) {}
};

// What screen readers see of the port control window and its status line: a frame (a plain
// widget made a window would be a mere filler) and a status bar; and of the device dialog's
// panel of buttons: a panel. Once per process; later calls do nothing.
void installSampleAccessibility();
