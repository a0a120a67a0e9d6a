// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardImage.h"

#include "BoardHighlight.h"
#include "DesignMode.h"
#include "DevicePixels.h"
#include "StoredForm.h"
#include "WindowGeometry.h"
#include "WindowPropertyWatch.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

const QEvent::Type TBoardImage::StartGuideEvent = QEvent::Type(QEvent::User + 162);

QRect boardImageDestRect(QSize control, QSize picture, bool stretch, bool center)
{
    if (stretch)
        return QRect(QPoint(0, 0), control);
    if (center)
        return QRect((control.width() - picture.width()) / 2, (control.height() - picture.height()) / 2,
                     picture.width(), picture.height());
    return QRect(QPoint(0, 0), picture);
}

QImage compactPicture(const QImage &picture)
{
    if (picture.format() != QImage::Format_RGB32)
        return picture;
    return picture.convertToFormat(QImage::Format_RGB888);
}

TBoardImage::TBoardImage(QWidget *owner) : QWidget(owner)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button); // the panel's button-face colour
    resize(105, 105);
    // Mouse moves are reported with and without a button held, as OnMouseMove promises.
    setMouseTracking(true);
}

TBoardImage::~TBoardImage() = default;

void TBoardImage::SetScale(bool value)
{
    if (value == FScale)
        return;
    FScale = value;
    PictureChanged();
}

void TBoardImage::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    if (FAutoSize) {
        int w = width();
        int h = height();
        if (CanAutoSize(w, h))
            resize(w, h);
    }
}

void TBoardImage::SetCenter(bool value)
{
    if (value == FCenter)
        return;
    FCenter = value;
    PictureChanged();
}

void TBoardImage::SetStretch(bool value)
{
    if (value == FStretch)
        return;
    FStretch = value;
    PictureChanged();
}

void TBoardImage::SetTransparent(bool value)
{
    if (value == FTransparent)
        return;
    FTransparent = value;
    PictureChanged();
}

void TBoardImage::SetPicture(const QImage &value)
{
    FPicture = value;
    PictureChanged();
}

QPixmap TBoardImage::PicturePixmap() const
{
    return QPixmap::fromImage(FPicture);
}

void TBoardImage::SetPicturePixmap(const QPixmap &value)
{
    SetPicture(value.toImage());
}

QRect TBoardImage::DestRect() const
{
    return boardImageDestRect(size(), FPicture.size(), FStretch, FCenter);
}

bool TBoardImage::CanAutoSize(int &newWidth, int &newHeight) const
{
    const bool hasSize = FPicture.width() > 0 && FPicture.height() > 0;
    if (setupctrls::isInDesignMode(this) && !hasSize)
        return true;
    // A control without Align takes both of the picture's sides.
    newWidth = FPicture.width();
    newHeight = FPicture.height();
    return true;
}

void TBoardImage::PictureChanged()
{
    const bool hasSize = FPicture.width() > 0 && FPicture.height() > 0;
    if (hasSize) {
        const double ratio = double(FPicture.height()) / double(FPicture.width());
        FRatio = std::isfinite(ratio) ? ratio : 1.0;
    }
    if (FAutoSize && hasSize)
        setGeometry(x(), y(), FPicture.width(), FPicture.height());
    if (!FPicture.isNull()) {
        // The graphic takes the control's Transparent setting; a transparent picture lets the
        // background show, so the control must not claim to paint every pixel itself.
        const bool graphicTransparent = FTransparent;
        const bool coversControl = FPicture.width() >= width() && FPicture.height() >= height();
        setAttribute(Qt::WA_OpaquePaintEvent, !graphicTransparent && (FStretch || coversControl));
    } else {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    if (!FDrawing)
        update();
}

void TBoardImage::paintEvent(QPaintEvent *event)
{
    Paint(event->region());
    CompactPictureAfterPaint();
}

void TBoardImage::CompactPictureAfterPaint()
{
    // The first paint copies 32-bit pixels onto the window's as they are, the fastest a
    // picture is drawn; the later paints redraw small areas, where converting from 24-bit
    // pixels costs nothing that shows. The conversion waits until the paint has been flushed.
    if (FCompactPending || FPicture.format() != QImage::Format_RGB32)
        return;
    FCompactPending = true;
    QTimer::singleShot(0, this, [this] {
        FCompactPending = false;
        FPicture = compactPicture(FPicture);
    });
}

QRect TBoardImage::RecordAndCentre()
{
    if (!FDesignPosSaved) {
        FDesignLeft = x();
        FDesignTop = y();
        FDesignPosSaved = true;
    }
    if (!FCenterOnForm || !parentWidget() || setupctrls::isInDesignMode(this))
        return {};
    const QSize outer = platform::outerSize(parentWidget());
    FCentredBy = outer;
    const QPoint centred((outer.width() - width()) / 2, (outer.height() - height()) / 2);
    if (centred == pos())
        return {};
    const QRect before = geometry();
    move(centred);
    return before;
}

void TBoardImage::Paint(const QRegion &area)
{
    const bool designing = setupctrls::isInDesignMode(this);
    if (const QRect before = RecordAndCentre(); !before.isEmpty()) {
        // The parent repaints where the control stood and where it stands now, with the
        // control and its highlights: this paint still draws at the old place, and a move
        // made during a paint can carry stale pixels along (Qt scrolls the backing store
        // for an opaque control) instead of repainting them.
        parentWidget()->update(before.united(geometry()));
    }
    QPainter painter(this);
    if (designing) {
        if (FScale)
            resize(width(), int(std::nearbyint(width() * FRatio)));
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
    const bool wasDrawing = FDrawing;
    FDrawing = true;
    try {
        DrawPicture(painter, DestRect(), area);
    } catch (...) {
        FDrawing = wasDrawing;
        throw;
    }
    FDrawing = wasDrawing;
}

void TBoardImage::DrawPicture(QPainter &painter, const QRect &target, const QRegion &area) const
{
    if (FPicture.isNull())
        return;
    // Smooth sampling is for a picture drawn at another size or between device pixels. At its
    // own size on whole device pixels it gives the picture's pixels unchanged, as a plain copy
    // does.
    const QTransform toDevice = painter.deviceTransform();
    const bool wholePixels = target.size() == FPicture.size() && toDevice.type() <= QTransform::TxTranslate &&
                             toDevice.dx() == std::floor(toDevice.dx()) &&
                             toDevice.dy() == std::floor(toDevice.dy());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !wholePixels);
    if (!wholePixels) {
        painter.drawImage(target, FPicture);
        return;
    }
    if (area.rectCount() <= 1) {
        painter.drawImage(target.topLeft(), FPicture);
        return;
    }
    // The opaque rings are cut out of the area to repaint. Clipped to a region of many
    // rectangles, the raster engine draws the picture run of pixels by run of pixels, on
    // threads of its own; clipped to one rectangle it copies whole rows. So each rectangle
    // of the area gets a copy of its own.
    painter.save();
    for (const QRect &rect : area) {
        const QRect part = rect & target;
        if (part.isEmpty())
            continue;
        painter.setClipRect(part);
        painter.drawImage(part.topLeft(), FPicture, part.translated(-target.topLeft()));
    }
    painter.restore();
}

QImage TBoardImage::RenderArea(const QRect &area) const
{
    return RenderDeviceArea(QTransform(), area);
}

QImage TBoardImage::RenderDeviceArea(const QTransform &toDevice, const QRect &deviceArea) const
{
    // A picture stretched by a fractional scale is sampled in fixed-point steps that add up
    // along each row from where the painted row starts, which for the control's own paint is
    // its left edge. Rows drawn from there give the same pixels as that paint.
    QRect drawn = deviceArea;
    if (!devicepixels::isWholeScale(toDevice.m11())) {
        const int pictureLeft = devicepixels::deviceArea(toDevice, size()).left();
        if (pictureLeft < drawn.left())
            drawn.setLeft(pictureLeft);
    }
    QImage result(drawn.size(), QImage::Format_RGB32);
    result.fill(palette().color(QPalette::Button));
    if (drawn.isEmpty())
        return result;
    {
        QPainter painter(&result);
        painter.setWorldTransform(toDevice * QTransform::fromTranslate(-drawn.x(), -drawn.y()));
        DrawPicture(painter, DestRect());
    }
    if (drawn == deviceArea)
        return result;
    return result.copy(deviceArea.translated(-drawn.topLeft()));
}

void TBoardImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    WatchFirstExpose();
    WatchWindowFrame();
}

// The window manager may tell a window's new frame only after the window has been resized and
// painted: maximised, a window is first painted at its new client size with the frame it had
// restored. The new frame comes with a later move of the client area, or only as a property of
// the window, which Qt takes without any event of its own. Either way the control looks again,
// and a paint centres it by the outer size as it then is.
void TBoardImage::WatchWindowFrame()
{
    QWidget *top = window();
    if (FWatchedWindow == top || top == this || setupctrls::isInDesignMode(this))
        return;
    if (FWatchedWindow)
        FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = top;
    top->installEventFilter(this);
    delete FFrameProperties;
    FFrameProperties = new platform::WindowPropertyWatch(
        top, [this] { CentreAgainIfStale(); }, this);
}

void TBoardImage::CentreAgainIfStale()
{
    if (CentredByStaleSize())
        update();
}

bool TBoardImage::CentredByStaleSize() const
{
    return FCenterOnForm && FDesignPosSaved && parentWidget() && !setupctrls::isInDesignMode(this) &&
           platform::outerSize(parentWidget()) != FCentredBy;
}

// The first paint of the window comes with its first exposure, and it paints the whole window.
// Taking the first paint's steps just before it (the stored position recorded, the control
// centred) puts the control at its centred place in the window's first frame; otherwise that
// frame shows it at its stored place and a second frame, after the move, at the centre.
void TBoardImage::WatchFirstExpose()
{
    if (FDesignPosSaved || FFirstExposeWindow)
        return;
    QWindow *handle = window()->windowHandle();
    if (!handle || handle->isExposed())
        return;
    FFirstExposeWindow = handle;
    handle->installEventFilter(this);
}

bool TBoardImage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FWatchedWindow && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                      event->type() == QEvent::WindowStateChange)) {
        CentreAgainIfStale();
    }
    if (watched == FFirstExposeWindow && event->type() == QEvent::Expose && FFirstExposeWindow->isExposed()) {
        FFirstExposeWindow->removeEventFilter(this);
        FFirstExposeWindow = nullptr;
        // The exposure that follows repaints the whole window, this control at its new place
        // included, so the move needs no repaint of its own.
        if (isVisible())
            RecordAndCentre();
    }
    return QWidget::eventFilter(watched, event);
}

bool TBoardImage::event(QEvent *event)
{
    if (event->type() == StartGuideEvent) {
        WMStartGuide();
        return true;
    }
    return QWidget::event(event);
}

void TBoardImage::WMStartGuide()
{
    // The First highlight acts as if the pointer had entered it, it had been clicked and the
    // pointer had left it: its group's window opens pinned and focused wherever the pointer is.
    if (!FFirst)
        return;
    FFirst->CMMouseEnter(false);
    FFirst->Click();
    if (FFirst)
        FFirst->CMMouseLeave(false);
}

void TBoardImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        FLeftPressed = true;
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TBoardImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click: the double-click event and a press, but no click
    // when the button comes up.
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        FLeftPressed = false;
        if (OnDblClick)
            OnDblClick(this);
    }
    if (OnMouseDown)
        OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TBoardImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A click is a left press and release both over the control.
    if (event->button() == Qt::LeftButton && FLeftPressed) {
        FLeftPressed = false;
        if (rect().contains(at) && OnClick)
            OnClick(this);
    }
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), at.x(), at.y());
}

void TBoardImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->modifiers(), at.x(), at.y());
}

// ---- References by name, kept until the form has been loaded ----

QString TBoardImage::FirstName() const
{
    if (!FPendingFirst.isEmpty())
        return FPendingFirst;
    return FFirst ? FFirst->objectName() : QString();
}

void TBoardImage::SetFirstName(const QString &value)
{
    FPendingFirst = value;
    FFirst = nullptr;
    ResolveStoredReferences();
}

QString TBoardImage::MenuName() const
{
    if (!FPendingMenu.isEmpty())
        return FPendingMenu;
    return FMenu ? FMenu->objectName() : QString();
}

void TBoardImage::SetMenuName(const QString &value)
{
    FPendingMenu = value;
    FMenu = nullptr;
    ResolveStoredReferences();
}

void TBoardImage::ResolveStoredReferences()
{
    if (auto *first = setupctrls::findFormControl<TBoardHighlight>(this, FPendingFirst)) {
        FFirst = first;
        FPendingFirst.clear();
    }
    if (auto *menu = setupctrls::findFormControl<QMenuBar>(this, FPendingMenu)) {
        FMenu = menu;
        FPendingMenu.clear();
    }
}
