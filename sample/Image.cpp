// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Image.h"

#include "Accessibility.h"
#include "DevicePixels.h"
#include "ImageAccessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    installImageAccessibility();
    // The control paints every one of its pixels itself, so nothing beneath it needs
    // painting first when its picture changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::SetPicture(const QImage &picture)
{
    // QImage shares its pixels until one side writes, so the copy is cheap and the
    // control's picture never changes with the bitmap it came from.
    FPicture = picture;
    update();
}

void TImage::SetCaption(const QString &caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    DescriptionChanged();
}

void TImage::SetPictureState(const QString &state)
{
    if (state == FPictureState)
        return;
    FPictureState = state;
    DescriptionChanged();
}

void TImage::SetLit(bool lit)
{
    if (lit == FLit)
        return;
    FLit = lit;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent change(this, checked);
    platform::tellAccessible(&change);
}

QString TImage::Description() const
{
    if (FPictureState.isEmpty())
        return FCaption;
    if (FCaption.isEmpty())
        return FPictureState;
    return FCaption + QStringLiteral(", ") + FPictureState;
}

void TImage::DescriptionChanged()
{
    const QString description = Description();
    // QWidget tells screen readers of a changed name itself.
    setAccessibleName(description);
    setToolTip(description);
}

void TImage::Click()
{
    if (OnClick)
        OnClick(this);
}

const QImage &TImage::DevicePicture(qreal ratio)
{
    if (FDevicePictureKey != FPicture.cacheKey() || FDevicePicture.devicePixelRatio() != ratio) {
        FDevicePicture = devicepixels::scaledToDevicePixels(FPicture, ratio);
        FDevicePictureKey = FPicture.cacheKey();
    }
    return FDevicePicture;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture at the top-left, pixel for pixel in device pixels: on a scaled display the
    // painter would otherwise stretch it, and at fractional ratios blur it.
    const qreal ratio = painter.device()->devicePixelRatio();
    const QImage &picture = ratio == 1.0 ? FPicture : DevicePicture(ratio);
    painter.drawImage(QPointF(0, 0), picture);
    // Whatever it leaves uncovered shows the parent's colour, as a control without a picture does.
    const QRect covered(QPoint(0, 0), FPicture.size());
    if (!covered.contains(rect())) {
        const QRegion uncovered = QRegion(rect()).subtracted(covered);
        for (const QRect &part : uncovered)
            painter.fillRect(part, palette().color(backgroundRole()));
    }
    if (FFocusMarked && hasFocus()) {
        // A dotted square around the symbol's box, on the face of the button: keyboard users
        // see where they are, and nobody else sees anything new.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 0, Qt::DotLine));
        painter.drawRect(QRect(3, 3, width() - 7, height() - 7));
    }
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    QWidget::mousePressEvent(event);
}

void TImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click makes no second click.
    if (event->button() == Qt::LeftButton) {
        FPressed = false;
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A click needs the press and the release over the control, as a button does.
    const bool click = FPressed && rect().contains(event->position().toPoint());
    FPressed = false;
    if (click)
        Click();
}

void TImage::keyPressEvent(QKeyEvent *event)
{
    // Using the keyboard on a control shows where the focus is, as on a button.
    SetFocusMarked(true);
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // Pressed on the way down, clicked on the way up, as a button is; held down, it
        // repeats nothing.
        if (!event->isAutoRepeat())
            FSpacePressed = true;
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TImage::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        const bool click = FSpacePressed;
        FSpacePressed = false;
        event->accept();
        if (click)
            Click();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TImage::focusInEvent(QFocusEvent *event)
{
    // Focus moved by the keyboard is marked; focus a window hands its first control when it
    // is activated is not, until a key is pressed there. A window activated again gives back
    // the focus as it was, marked or not.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        SetFocusMarked(true);
    QWidget::focusInEvent(event);
}

void TImage::focusOutEvent(QFocusEvent *event)
{
    FSpacePressed = false;
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        SetFocusMarked(false);
    QWidget::focusOutEvent(event);
}

void TImage::SetFocusMarked(bool marked)
{
    if (marked == FFocusMarked)
        return;
    FFocusMarked = marked;
    update();
}
