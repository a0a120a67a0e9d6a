#include "SetupCtrlsAccessibility.h"

#include "BoardHighlight.h"
#include "BoardHighlightAccessible.h"
#include "FormAccessible.h"
#include "ThreeJumper.h"
#include "ThreeJumperAccessible.h"

#include <utility>

namespace {

QAccessibleInterface *setupCtrlsAccessibleFactory(const QString &className, QObject *object)
{
    // Asked once for each class of an object's ancestry, most derived first.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TBoardHighlight"))
        return new TBoardHighlightAccessible(static_cast<TBoardHighlight *>(object));
    if (className == QLatin1String("TThreeJumper"))
        return new TThreeJumperAccessible(static_cast<TThreeJumper *>(object));
    // Windows made from a plain widget would otherwise be a mere client area.
    if (className == QLatin1String("TPopupForm") || className == QLatin1String("TSupportWindow"))
        return new TFormAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installSetupCtrlsAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(setupCtrlsAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

namespace {

AccessibleEventSink &eventSink()
{
    static AccessibleEventSink sink;
    return sink;
}

} // namespace

AccessibleEventSink setAccessibleEventSink(AccessibleEventSink sink)
{
    return std::exchange(eventSink(), std::move(sink));
}

void tellAccessible(QAccessibleEvent *event)
{
    if (eventSink()) {
        eventSink()(event);
        return;
    }
    // Qt makes (and keeps) the object's screen-reader interface for every event it is given,
    // even when no screen reader listens; the stored window tells its highlights and jumpers
    // of their names while it is being built, so that would cost every start.
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(event);
}

void tellAccessibleChange(QObject *object, QAccessible::State changedStates)
{
    QAccessibleEvent description(object, QAccessible::DescriptionChanged);
    tellAccessible(&description);
    if (changedStates == QAccessible::State())
        return;
    QAccessibleStateChangeEvent states(object, changedStates);
    tellAccessible(&states);
}
