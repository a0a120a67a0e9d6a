#pragma once

class QString;
class QWidget;

namespace accessiblename {

// Gives a widget its accessible name and tells screen readers that it changed: QWidget's own
// setter stores the name without telling anyone, so a live name (a picture's state, the
// status text) would go unnoticed.
void setAndTell(QWidget *widget, const QString &name);

} // namespace accessiblename
