#include "Image.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent)
{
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

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture unscaled at the top-left; whatever it leaves uncovered shows the parent's
    // colour, as a control without a picture does.
    painter.drawImage(0, 0, FPicture);
    const QRect covered(QPoint(0, 0), FPicture.size());
    if (!covered.contains(rect())) {
        const QRegion uncovered = QRegion(rect()).subtracted(covered);
        for (const QRect &part : uncovered)
            painter.fillRect(part, palette().color(backgroundRole()));
    }
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    QWidget::mousePressEvent(event);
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
    if (click && OnClick)
        OnClick(this);
}
