// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QObject;

// An image control: shows its picture unscaled at its top-left corner and reports a click
// (left button pressed and released over it; a double-click is one click). Its Tag is a number for the
// handlers.
//
// For keyboard and screen-reader users it also carries a caption, what the control stands
// for, and the state its picture shows; together they are its accessible name and its
// tooltip. A control given Tab focus is pressed with Space, and screen readers see it as a
// radio button that can be pressed (ImageAccessible.h).
class TImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)

public:
    explicit TImage(QWidget *parent = nullptr);

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // Giving the control a picture makes its picture a copy of the bitmap.
    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &picture);

    // "Channel 8, port B bit 0, Out High" and "lit" make "Channel 8, port B bit 0, Out High,
    // lit". Setting an unchanged text does nothing, so a picture assigned again costs nothing.
    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    const QString &PictureState() const { return FPictureState; }
    void SetPictureState(const QString &state);
    QString Description() const;

    // Whether the picture shows the choice in force. Screen readers know the control as a radio
    // button that is checked while lit, and speak a change of it on the focused control ("lit"
    // in its name alone is not spoken: Qt 6.4 tells a changed name without the name).
    bool Lit() const { return FLit; }
    void SetLit(bool lit);

    // What a click does: a left-button click, Space on the focused control and a screen
    // reader's press all come here.
    void Click();

    std::function<void(QObject *sender)> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void DescriptionChanged();
    void SetFocusMarked(bool marked);
    // The picture at the display's device pixels, made again only when picture or ratio change.
    const QImage &DevicePicture(qreal ratio);

    int FTag = 0;
    QImage FPicture;
    bool FPressed = false;
    QString FCaption;
    QString FPictureState;
    bool FLit = false;
    bool FSpacePressed = false;
    bool FFocusMarked = false;
    QImage FDevicePicture;
    qint64 FDevicePictureKey = 0;
};
