#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QObject;

// An image control: shows its picture unscaled at its top-left corner and reports a click
// (left button pressed and released over it). Its Tag is a number for the handlers.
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

    std::function<void(QObject *sender)> OnClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int FTag = 0;
    QImage FPicture;
    bool FPressed = false;
};
