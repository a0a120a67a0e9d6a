// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SetupCtrlsPlugin.h"

#include "DesignMode.h"
#include "HighlightKinds.h"
#include "Shading.h"
#include "StoredForm.h"
#include "ThreeJumper.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace {

// Offers the setup controls to Qt Designer, one designer object for each entry of a table. The
// collection's constructor builds these objects, and Designer then asks them for texts, icons,
// starting XML and new instances. The class name in an entry drives the rest: it selects the icon
// drawing, goes into the XML and tells createSetupControl what to make. A new control starts in
// design mode and in its loading state, which a zero-delay timer ends after the form has been
// read.
constexpr int IconSize = 32;

QImage ringIcon(THighlightType kind, const QColor &background)
{
    // ShadeEllipse works on 32-bit pixel rows and blends with the colours already there, so the
    // format must stay 32-bit and the background has to be filled in first.
    QImage icon(IconSize, IconSize, QImage::Format_RGB32);
    icon.fill(background);
    const THighlightKindInfo &info = highlightKindInfo(kind);
    // The arguments are the last column and row, not the size: with 31 and 31 the ellipse spans
    // pixels 0..31 and touches all four sides of the icon.
    ShadeEllipse(icon, IconSize - 1, IconSize - 1, true, info.color, info.activeStrength);
    return icon;
}

// Matches the class name by exact text, so renaming a control in the table without renaming it
// here leaves it with a fully transparent icon. The highlight returns early because its ring is
// blended into a QImage, while the other icons go through a QPainter.
QIcon iconFor(const QString &className)
{
    if (className == QLatin1String("TBoardHighlight"))
        return QIcon(QPixmap::fromImage(ringIcon(htSettings, QColor(0x1e, 0x5a, 0x32))));
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (className == QLatin1String("TBoardImage")) {
        // A green board with a yellow and a blue ring on it.
        painter.fillRect(QRect(1, 5, 30, 22), QColor(0x1e, 0x5a, 0x32));
        painter.setPen(QColor(0xc8, 0xa0, 0x3c));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so 29 x 21
        // here covers the same columns 1..30 and rows 5..26 as the 30 x 22 fill.
        painter.drawRect(QRect(1, 5, 29, 21));
        painter.setPen(QPen(Qt::yellow, 2));
        painter.drawEllipse(QRect(5, 9, 10, 10));
        painter.setPen(QPen(QColor(0x40, 0x80, 0xff), 2));
        painter.drawEllipse(QRect(17, 13, 9, 9));
    } else if (className == QLatin1String("TRadioPanel")) {
        // A panel face with two lines of text and a radio button.
        painter.fillRect(QRect(1, 3, 30, 26), QColor(0xd4, 0xd0, 0xc8));
        painter.setPen(Qt::darkGray);
        painter.drawRect(QRect(1, 3, 29, 25));
        painter.drawLine(5, 9, 26, 9);
        painter.drawLine(5, 13, 22, 13);
        // Set only after the frame and the text lines are drawn; with this brush active earlier,
        // drawRect would paint over the panel face.
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRect(5, 18, 7, 7));
        painter.setBrush(Qt::black);
        // Both circles share the centre (8.5, 21.5): 5 + 7/2 and 7 + 3/2 across, 18 + 7/2 and 20 +
        // 3/2 down. Moving one means moving the other.
        painter.drawEllipse(QRect(7, 20, 3, 3));
    } else if (className == QLatin1String("TThreeJumper")) {
        // The jumper draws itself, shunt on the left pair.
        TThreeJumper jumper;
        // Fourteen rows drawn from row 9 leave nine free rows above and nine below in the 32-pixel
        // icon.
        jumper.resize(IconSize, 14);
        jumper.SetJumperState(jsLeft);
        jumper.render(&painter, QPoint(0, 9));
    }
    return QIcon(pixmap);
}

} // namespace

TSetupControlDesigner::TSetupControlDesigner(const Description &description, QObject *parent)
    : QObject(parent), FDescription(description)
{
}

QString TSetupControlDesigner::group() const
{
    return QStringLiteral("Setup Controls");
}

QIcon TSetupControlDesigner::icon() const
{
    return iconFor(FDescription.className);
}

// The form editor is not used; the flag only lets isInitialized answer true afterwards.
void TSetupControlDesigner::initialize(QDesignerFormEditorInterface *)
{
    FInitialized = true;
}

QWidget *TSetupControlDesigner::createWidget(QWidget *parent)
{
    QWidget *control = setupctrls::createSetupControl(FDescription.className, parent);
    setupctrls::setDesignMode(control, true);
    // The designer creates every control of a form it reads, and sets their properties, in one
    // go; the form has been loaded once the event loop runs again.
    setupctrls::beginLoading(control);
    // The control is also the timer's context object, so if it is deleted before the event loop
    // runs, the lambda is dropped and its captured pointer is never used. The parents are walked
    // here rather than at creation, so the search sees the parent the control has by then.
    QTimer::singleShot(0, control, [control] {
        // The designer's form window holds the form being edited: every control on it is in
        // design mode, and references by name are looked up there.
        for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
            // Compared by name through the meta-object, which needs no Designer form window
            // header. The nearest match ends the walk.
            if (w->inherits("QDesignerFormWindowInterface")) {
                setupctrls::setDesignMode(w, true);
                setupctrls::markEditedForm(w);
                break;
            }
        }
        // Runs after the form window is marked, so that the place for looking up names is known
        // when loading ends. It stands outside the loop because a control without a form window
        // above it must leave the loading state too.
        setupctrls::finishLoading(control);
    });
    return control;
}

// The object name is the class name without its first letter. For TThreeJumper the XML holds class
// TThreeJumper, name ThreeJumper and a 43 x 18 geometry.
QString TSetupControlDesigner::domXml() const
{
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(FDescription.className, FDescription.className.mid(1))
        .arg(FDescription.defaultSize.width())
        .arg(FDescription.defaultSize.height());
}

// Entries are filled by position, so their values must follow the field order of Description. The
// last value is what isContainer reports, true for the board image and the radio panel.
TSetupCtrlsCollection::TSetupCtrlsCollection(QObject *parent) : QObject(parent)
{
    // Default sizes are the ones the controls give themselves when made.
    const QList<TSetupControlDesigner::Description> descriptions = {
        {QStringLiteral("TBoardImage"), QStringLiteral("BoardImage.h"),
         QStringLiteral("Board photograph holding the highlights"),
         QStringLiteral("The photograph of the board. Drop highlights onto it; name the first highlight of "
                        "the guided walk in FirstName and the menu bar the highlights list themselves in "
                        "in MenuName."),
         QSize(105, 105), true},
        {QStringLiteral("TBoardHighlight"), QStringLiteral("BoardHighlight.h"),
         QStringLiteral("Ring over one spot of the board photograph"),
         QStringLiteral("A tinted ring in the colour of its kind over the photograph beneath it. At run time "
                        "it lights up under the pointer and opens a window showing its radio panel "
                        "(RadioPanelName). Highlights with the same Title and kind are linked."),
         QSize(65, 65), false},
        {QStringLiteral("TRadioPanel"), QStringLiteral("RadioPanel.h"),
         QStringLiteral("Panel shown in a highlight's window"),
         QStringLiteral("Holds the description lines and the setting controls (jumpers, labels, radio "
                        "buttons) that a highlight's window shows. Hidden until a window takes it."),
         QSize(194, 100), true},
        {QStringLiteral("TThreeJumper"), QStringLiteral("ThreeJumper.h"),
         QStringLiteral("Three-pin jumper with a shunt"),
         QStringLiteral("A three-pin header drawn from above; a click moves the shunt on at run time."),
         QSize(43, 18), false},
    };
    // Each designer object keeps its own copy of the description, so the local table may go away.
    // The collection is their QObject parent and deletes them; FWidgets only lists them.
    for (const TSetupControlDesigner::Description &description : descriptions)
        FWidgets.append(new TSetupControlDesigner(description, this));
}
