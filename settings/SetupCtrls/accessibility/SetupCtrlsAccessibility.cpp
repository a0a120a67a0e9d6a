#include "SetupCtrlsAccessibility.h"

#include "BoardHighlight.h"
#include "BoardHighlightAccessible.h"
#include "FormAccessible.h"
#include "ThreeJumper.h"
#include "ThreeJumperAccessible.h"

#include <QAccessibleWidget>

#include <utility>

namespace {

// A container with a role of its own, named by its accessible name or else by a fixed one.
class TContainerAccessible : public QAccessibleWidget
{
public:
    TContainerAccessible(QWidget *widget, QAccessible::Role role, QString name = {})
        : QAccessibleWidget(widget, role), FName(std::move(name))
    {
    }

    QString text(QAccessible::Text textType) const override
    {
        if (textType == QAccessible::Name && widget()->accessibleName().isEmpty())
            return FName;
        return QAccessibleWidget::text(textType);
    }

private:
    QString FName;
};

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
    // Plain containers would be unnamed fillers: the photograph holding the highlights, the
    // panel of a spot's controls (named by its spot when its window takes it), and a window's
    // client area (named after its window).
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("QSizeGrip"))
        // AT-SPI knows no grip: the drawn grip is a picture (one that can be dragged).
        return new TContainerAccessible(widget, QAccessible::Graphic, QStringLiteral("Size grip"));
    if (className == QLatin1String("TBoardImage"))
        return new TContainerAccessible(widget, QAccessible::Graphic, QStringLiteral("Board photograph"));
    if (className == QLatin1String("TRadioPanel"))
        return new TContainerAccessible(widget, QAccessible::Pane);
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String("ClientArea"))
        return new TContainerAccessible(widget, QAccessible::Pane, widget->window()->windowTitle());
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
