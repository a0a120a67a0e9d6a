// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "JumperTypes.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

// A three-pin header with a shunt, drawn the way a jumper on the board looks from above.
// A click moves the shunt on; owners keep other controls in step through OnClick. All of its
// geometry comes from its own size, in any of four orientations.
class TThreeJumper : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(JumperTypes::TJumperState JumperState READ JumperState WRITE setJumperState)
    Q_PROPERTY(QColor BaseColor READ BaseColor WRITE setBaseColor)
    Q_PROPERTY(QColor PinColor READ PinColor WRITE setPinColor)
    Q_PROPERTY(QColor JumperColor READ JumperColor WRITE setJumperColor)
    Q_PROPERTY(JumperTypes::TOrientationType Orientation READ Orientation WRITE setOrientation)
    Q_PROPERTY(JumperTypes::TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool AllowOpen READ AllowOpen WRITE setAllowOpen)

public:
    using NotifyEvent = std::function<void(QObject *sender)>;
    using MouseEvent = std::function<void(QObject *sender, Qt::MouseButton button,
                                          Qt::KeyboardModifiers shift, int x, int y)>;
    using MouseMoveEvent = std::function<void(QObject *sender, Qt::KeyboardModifiers shift, int x, int y)>;

    explicit TThreeJumper(QWidget *owner = nullptr);
    ~TThreeJumper() override;

    TJumperState JumperState() const { return FJumperState; }
    void SetJumperState(TJumperState value);
    QColor BaseColor() const { return FBaseColor; }
    void SetBaseColor(const QColor &value);
    QColor PinColor() const { return FPinColor; }
    void SetPinColor(const QColor &value);
    QColor JumperColor() const { return FJumperColor; }
    void SetJumperColor(const QColor &value);
    TOrientationType Orientation() const { return FOrientation; }
    void SetOrientation(TOrientationType value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool AllowOpen() const { return FAllowOpen; }
    void SetAllowOpen(bool value);

    // The published properties' setters, under the names Qt gives a property's setter ("set" and
    // the property's name): a form designer then writes them as standard properties, and uic
    // calls them.
    void setJumperState(TJumperState value) { SetJumperState(value); }
    void setBaseColor(const QColor &value) { SetBaseColor(value); }
    void setPinColor(const QColor &value) { SetPinColor(value); }
    void setJumperColor(const QColor &value) { SetJumperColor(value); }
    void setOrientation(TOrientationType value) { SetOrientation(value); }
    void setBorderStyle(TBorderStyle value) { SetBorderStyle(value); }
    void setAllowOpen(bool value) { SetAllowOpen(value); }

    // Moves the shunt on (open -> left -> right -> open, or left <-> right when the open
    // position is not allowed), then raises OnClick, so handlers see the new state.
    // A left-button press and release over the control call it; the second press of a
    // double-click is no click (it raises only OnMouseDown).
    virtual void Click();

    NotifyEvent OnClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;

    // What screen readers call the jumper and the two ends its shunt may sit on (from the
    // labels beside them): the jumper's accessible name says what it is and where the shunt
    // sits, "Pull-up jumper, shunt at +5V", and follows the state.
    void SetAccessibleTexts(const QString &jumper, const QString &leftEnd, const QString &rightEnd);

    // State of the painting, for those who need to know what is on screen.
    bool SwapPending() const { return FSwapPending; }
    bool Painted() const { return FPainted; }
    const QImage &OutBitmap() const { return FOutBitmap; }
    const QImage &WorkBitmap() const { return FWorkBitmap; }
    // What the jumper paints around its base: the colour of a radio panel it sits on,
    // otherwise the button-face colour.
    QColor BackgroundColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Paint();
    QString ComposedAccessibleName() const;
    void TellAccessibleName();

    TOrientationType FOrientation = otUp;
    TJumperState FJumperState = jsOpen;
    QImage FOutBitmap;
    QImage FWorkBitmap;
    bool FSwapPending = false;
    bool FPainted = false;
    QColor FBaseColor;
    QColor FJumperColor;
    QColor FPinColor;
    TBorderStyle FBorderStyle = bsSingle;
    bool FAllowOpen = true;
    // A left press landed on the control; its release over the control is a click.
    bool FLeftPressed = false;
    QString FAccessibleJumper;
    QString FLeftEndName;
    QString FRightEndName;
};
