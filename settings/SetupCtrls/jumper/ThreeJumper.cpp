// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "ThreeJumper.h"

#include "AccessibleTexts.h"
#include "DesignMode.h"
#include "DevicePixels.h"
#include "JumperDrawing.h"
#include "JumperGeometry.h"
#include "RadioPanel.h"
#include "SetupCtrlsAccessibility.h"
#include "SpokenNotice.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>

TThreeJumper::TThreeJumper(QWidget *owner)
    : QWidget(owner), FBaseColor(0x80, 0x80, 0x80) // gray
      ,
      FJumperColor(0x80, 0x00, 0x00) // maroon
      ,
      FPinColor(0xFF, 0xFF, 0x00) // yellow
{
    // The platform's "replicatable" style (the control may be drawn as a copy of itself)
    // has no counterpart here: every jumper paints itself.
    resize(43, 18);
    // Mouse moves are reported with and without a button held, as OnMouseMove promises.
    setMouseTracking(true);
    installSetupCtrlsAccessibility();
    FAccessibleJumper = QStringLiteral("Jumper");
    setAccessibleName(ComposedAccessibleName());
}

TThreeJumper::~TThreeJumper() = default;

void TThreeJumper::SetJumperState(TJumperState value)
{
    // The open position is refused silently while it is not allowed. Never raises OnClick.
    if (value == FJumperState || (value == jsOpen && !FAllowOpen))
        return;
    FJumperState = value;
    update();
    TellAccessibleName();
}

void TThreeJumper::SetAllowOpen(bool value)
{
    if (value == FAllowOpen)
        return;
    FAllowOpen = value;
    if (!FAllowOpen && FJumperState == jsOpen)
        SetJumperState(jsLeft);
    update();
}

void TThreeJumper::SetOrientation(TOrientationType value)
{
    if (value == FOrientation)
        return;
    if (isSideways(value) != isSideways(FOrientation))
        FSwapPending = true;
    FOrientation = value;
    update();
}

void TThreeJumper::SetBaseColor(const QColor &value)
{
    if (value == FBaseColor)
        return;
    FBaseColor = value;
    update();
}

void TThreeJumper::SetPinColor(const QColor &value)
{
    if (value == FPinColor)
        return;
    FPinColor = value;
    update();
}

void TThreeJumper::SetJumperColor(const QColor &value)
{
    if (value == FJumperColor)
        return;
    FJumperColor = value;
    update();
}

void TThreeJumper::SetBorderStyle(TBorderStyle value)
{
    if (value == FBorderStyle)
        return;
    FBorderStyle = value;
    update();
}

void TThreeJumper::SetAccessibleTexts(const QString &jumper, const QString &leftEnd, const QString &rightEnd)
{
    FAccessibleJumper = jumper;
    FLeftEndName = leftEnd;
    FRightEndName = rightEnd;
    TellAccessibleName();
}

QString TThreeJumper::ComposedAccessibleName() const
{
    return setupctrls::jumperAccessibleName(FAccessibleJumper, FJumperState, FLeftEndName, FRightEndName);
}

void TThreeJumper::TellAccessibleName()
{
    const QString name = ComposedAccessibleName();
    if (name == accessibleName())
        return;
    // QWidget's setter stores the name without telling anyone.
    setAccessibleName(name);
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    tellAccessible(&nameChanged);
}

void TThreeJumper::Click()
{
    switch (FJumperState) {
    case jsOpen:
        SetJumperState(jsLeft);
        break;
    case jsLeft:
        SetJumperState(jsRight);
        break;
    case jsRight:
        SetJumperState(FAllowOpen ? jsOpen : jsLeft);
        break;
    }
    // Qt 6.4 tells screen readers of the changed name without the name, so the new position
    // that the name says is spoken (through the notice made when the jumper was first shown).
    platform::sayBeside(this, accessibleName());
    if (OnClick)
        OnClick(this);
}

QColor TThreeJumper::BackgroundColor() const
{
    // Decided by the parent's exact class, not by inheritance.
    const QWidget *parent = parentWidget();
    if (parent && std::strcmp(parent->metaObject()->className(), "TRadioPanel") == 0)
        return static_cast<const TRadioPanel *>(parent)->Color();
    return QGuiApplication::palette().color(QPalette::Button);
}

void TThreeJumper::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The notice that speaks a press is there before the first press, not made by it.
    if (!setupctrls::isInDesignMode(this))
        platform::noticeBeside(this);
}

void TThreeJumper::paintEvent(QPaintEvent *)
{
    Paint();
}

void TThreeJumper::Paint()
{
    QPainter painter(this);
    // The drawing is made in whole device pixels, so that a scaled display gets a crisp
    // jumper computed from its actual size rather than a stretched copy of the 96-dpi one.
    // At a fractional scale a control may start between two device pixels; its picture
    // starts at the nearest one.
    const QTransform toDevice = painter.deviceTransform();
    const QRect area = devicepixels::deviceArea(toDevice, size());
    const QPoint alignedOrigin = area.topLeft();
    const QSize devicePixels = area.size();

    const QSize working = setupctrls::workingSize(FOrientation, devicePixels);
    if (FWorkBitmap.size() != working)
        FWorkBitmap = QImage(working, QImage::Format_RGB32);
    // The pure drawing functions keep no pen or brush between calls, so there is no canvas
    // state to save before drawing and restore after it.
    setupctrls::JumperLook look;
    look.State = FJumperState;
    look.Border = FBorderStyle;
    look.Background = BackgroundColor().rgb();
    look.Base = FBaseColor.rgb();
    look.Pin = FPinColor.rgb();
    look.Shunt = FJumperColor.rgb();
    setupctrls::drawJumperHorizontal(FWorkBitmap, look);
    FOutBitmap = setupctrls::orientJumperImage(FWorkBitmap, FOrientation);

    // One device pixel per picture pixel: the world transform undoes the device mapping and
    // puts the picture's origin on the aligned device pixel.
    painter.setWorldTransform(QTransform::fromTranslate(alignedOrigin.x(), alignedOrigin.y()) *
                              toDevice.inverted());
    painter.drawImage(QPoint(0, 0), FOutBitmap);
    painter.end();

    // The width/height exchange comes after the copy, once nothing paints on the control:
    // the copy in the old shape is replaced by the repaint that the new size brings.
    if (FSwapPending) {
        FSwapPending = false;
        // Before the first paint the stored size already fits the stored orientation.
        if (FPainted)
            resize(height(), width());
    }
    FPainted = true;
}

void TThreeJumper::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        FLeftPressed = true;
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TThreeJumper::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is a press that makes no click: a double-click moves
    // the shunt on once.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        FLeftPressed = false;
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TThreeJumper::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A click is a left press and release both over the control.
    if (event->button() == Qt::LeftButton && FLeftPressed) {
        FLeftPressed = false;
        // On a form being edited a click selects the jumper; the shunt stays.
        if (rect().contains(at) && !setupctrls::isInDesignMode(this))
            Click();
    }
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TThreeJumper::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), at.x(), at.y());
}
