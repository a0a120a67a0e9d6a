#pragma once

#include <QAccessible>

#include <functional>

class QObject;

// Gives the board-view controls and the windows built in code their screen-reader interfaces
// (highlights, jumpers, popup and supporter windows); once per process, later calls do nothing.
void installSetupCtrlsAccessibility();

// Tells screen readers of a change. Qt passes such events on only while a screen reader
// listens; tests put a recorder of their own in its place (an empty one restores Qt's
// passing on) and get the previous one back.
using AccessibleEventSink = std::function<void(QAccessibleEvent *event)>;
AccessibleEventSink setAccessibleEventSink(AccessibleEventSink sink);
void tellAccessible(QAccessibleEvent *event);

// Tells screen readers that an object's description changed, and which of its states with it.
void tellAccessibleChange(QObject *object, QAccessible::State changedStates = {});
