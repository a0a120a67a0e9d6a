// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "BoardHighlight.h"

#include <QEvent>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QTransform>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace platform {
class WindowPropertyWatch;
}

// The photograph of the board, holding the highlights as its child controls. It centres
// itself in its parent at every paint, and remembers where it stood before the first
// centring, so popup windows can be placed relative to the stored layout.
class TBoardImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight *First READ First WRITE setFirst DESIGNABLE false)
    Q_PROPERTY(QMenuBar *Menu READ Menu WRITE setMenu DESIGNABLE false)
    Q_PROPERTY(QString FirstName READ FirstName WRITE setFirstName)
    Q_PROPERTY(QString MenuName READ MenuName WRITE setMenuName)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE setCenterOnForm)
    Q_PROPERTY(bool Scale READ Scale WRITE setScale)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE setCenter)
    Q_PROPERTY(QPixmap Picture READ PicturePixmap WRITE setPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)

public:
    // The private message that starts the guided walk.
    static constexpr int WM_STARTGUIDE = 0x04A2;
    static const QEvent::Type StartGuideEvent;

    using NotifyEvent = std::function<void(QObject *sender)>;
    using MouseEvent = std::function<void(QObject *sender, Qt::MouseButton button,
                                          Qt::KeyboardModifiers shift, int x, int y)>;
    using MouseMoveEvent = std::function<void(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TBoardImage(QWidget *owner = nullptr);
    ~TBoardImage() override;

    // The mouse events of a standard control, for users of the control; the program assigns
    // none. A click is a left press and release over the control; the second press of a
    // double-click raises OnDblClick and OnMouseDown, not a second click.
    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;

    TBoardHighlight *First() const { return FFirst; }
    void SetFirst(TBoardHighlight *value) { FFirst = value; }
    QMenuBar *Menu() const { return FMenu; }
    void SetMenu(QMenuBar *value) { FMenu = value; }
    // First and Menu by the names of controls of the form, as a stored form and a form designer
    // give them: taken at once when found, otherwise kept until the form has been loaded
    // (ResolveStoredReferences).
    QString FirstName() const;
    void SetFirstName(const QString &value);
    QString MenuName() const;
    void SetMenuName(const QString &value);
    void ResolveStoredReferences();
    bool CenterOnForm() const { return FCenterOnForm; }
    void SetCenterOnForm(bool value) { FCenterOnForm = value; }
    bool Scale() const { return FScale; }
    void SetScale(bool value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    bool Center() const { return FCenter; }
    void SetCenter(bool value);
    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &value);
    // The picture as a form designer edits it: loaded from a file or a resource.
    QPixmap PicturePixmap() const;
    void SetPicturePixmap(const QPixmap &value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // The published properties' setters, under the names Qt gives a property's setter ("set" and
    // the property's name): a form designer then writes them as standard properties, and uic
    // calls them.
    void setFirst(TBoardHighlight *value) { SetFirst(value); }
    void setMenu(QMenuBar *value) { SetMenu(value); }
    void setFirstName(const QString &value) { SetFirstName(value); }
    void setMenuName(const QString &value) { SetMenuName(value); }
    void setCenterOnForm(bool value) { SetCenterOnForm(value); }
    void setScale(bool value) { SetScale(value); }
    void setAutoSize(bool value) { SetAutoSize(value); }
    void setCenter(bool value) { SetCenter(value); }
    void setPicture(const QPixmap &value) { SetPicturePixmap(value); }
    void setStretch(bool value) { SetStretch(value); }
    void setTransparent(bool value) { SetTransparent(value); }

    // Where the control stood at its first paint, before any centring.
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    bool DesignPosSaved() const { return FDesignPosSaved; }
    // Picture height divided by width; 1.0 until a picture with a positive size is loaded.
    double Ratio() const { return FRatio; }
    bool Drawing() const { return FDrawing; }

    // The rectangle the picture is drawn into.
    QRect DestRect() const;
    // Answers True; sets the proposed size to the picture's as Align allows (see .cpp).
    bool CanAutoSize(int &newWidth, int &newHeight) const;
    // What the control draws under the given rectangle of its client area: its background
    // with the picture over it. Highlights shade their rings from these pixels.
    QImage RenderArea(const QRect &area) const;
    // The same in device pixels: what the control draws, mapped to a device by toDevice (its
    // own coordinates to device pixels, as a paint on a scaled display maps them), under the
    // given rectangle of device pixels. The image has one pixel per device pixel.
    QImage RenderDeviceArea(const QTransform &toDevice, const QRect &deviceArea) const;

    // The guided walk's handler: runs the First highlight's entry, click and leaving.
    void WMStartGuide();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // Paints the picture into the given area of the control, the area of its paint event.
    void Paint(const QRegion &area);
    // Paint's first two steps: the stored position recorded once, then the move to the centre
    // of the parent. Answers the rectangle the control left, empty when it did not move.
    QRect RecordAndCentre();
    void WatchFirstExpose();
    void WatchWindowFrame();
    // Whether the parent's outer size differs from the one the control last centred by.
    bool CentredByStaleSize() const;
    // Asks for a paint, which centres the control, when the parent's outer size has changed.
    void CentreAgainIfStale();
    void PictureChanged();
    // Draws the picture into target; area, where not empty, is all of the control that needs it.
    void DrawPicture(QPainter &painter, const QRect &target, const QRegion &area = QRegion()) const;
    // After a paint, keeps the picture compact (compactPicture) once the paint is on the screen.
    void CompactPictureAfterPaint();

    QImage FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FDrawing = false;
    bool FCompactPending = false;
    double FRatio = 1.0;
    bool FScale = true;
    QPointer<QMenuBar> FMenu;
    bool FCenterOnForm = true;
    bool FDesignPosSaved = false;
    QPointer<TBoardHighlight> FFirst;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    bool FAutoSize = true;
    bool FLeftPressed = false;
    QString FPendingFirst;
    QString FPendingMenu;
    // The window whose first exposure is awaited (see WatchFirstExpose).
    QPointer<QWindow> FFirstExposeWindow;
    // The window whose moves and resizes may tell a new outer size (see WatchWindowFrame), and
    // the parent's outer size the control last centred by.
    QPointer<QWidget> FWatchedWindow;
    QSize FCentredBy;
    platform::WindowPropertyWatch *FFrameProperties = nullptr;
};

// Where an unstretched or stretched picture goes in a control: pure rule behind DestRect.
QRect boardImageDestRect(QSize control, QSize picture, bool stretch, bool center);

// The picture as the control keeps it once it has been drawn: an opaque picture of 32-bit
// pixels (a photograph) in 24-bit pixels, which hold the same colours in a quarter less memory
// and are drawn to the same pixels; any other picture as it is.
QImage compactPicture(const QImage &picture);
