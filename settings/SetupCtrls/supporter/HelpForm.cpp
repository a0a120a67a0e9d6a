// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "HelpForm.h"

#include "Anchors.h"
#include "BoardImage.h"
#include "FormGeometry.h"
#include "RtfReader.h"
#include "StoredFont.h"
#include "WindowGeometry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTextEdit>

// Shows the instructions and hands over to the board image when the user presses Start. Build
// creates the controls, fills the text box through readRtf and settles the size, which setVisible
// then uses to centre the window over its owner. If the frame is not known at that moment,
// FCentreWhenFramed makes event() centre the window once more later. Start hides the window and
// sends the board image its start event.
THelpForm::THelpForm(QWidget *owner) : TSupportWindow(owner) {}

// Lays the controls out at fixed coordinates first and sets anchors and scale last. Call it once
// per window, as each call creates a new set of controls.
void THelpForm::Build(const QByteArray &helpDocument, QSize screen)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Instructions for Settings utility"));

    HelpLabel = new QLabel(this);
    HelpLabel->setObjectName(QStringLiteral("HelpLabel"));
    HelpLabel->setText(QStringLiteral("How to use this program"));
    HelpLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont labelFont = platform::storedFont(platform::StoredFace::Verdana);
    labelFont.setPointSize(12);
    labelFont.setBold(true);
    HelpLabel->setFont(labelFont);
    // Aligned to the top edge: the whole width, as high as its text.
    HelpLabel->setGeometry(0, 0, width(), HelpLabel->sizeHint().height());

    HelpRich = new QTextEdit(this);
    HelpRich->setObjectName(QStringLiteral("HelpRich"));
    HelpRich->setAccessibleName(HelpLabel->text()); // the caption above it
    HelpRich->setGeometry(0, 24, 305, 73);
    HelpRich->setReadOnly(true);
    // A caret that the arrow keys move, so that screen readers read the text line by line;
    // still read-only (setReadOnly has just taken the keyboard's part away).
    HelpRich->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    HelpRich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette grey = HelpRich->palette();
    grey.setColor(QPalette::Base, QColor(0xDD, 0xDD, 0xDD));
    HelpRich->setPalette(grey);
    setupctrls::readRtf(HelpRich->document(), helpDocument);
    HelpRich->moveCursor(QTextCursor::Start); // the document is read from its top

    StartButton = new QPushButton(this);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    StartButton->setGeometry(0, 105, 173, 25);
    StartButton->setText(QStringLiteral("Start"));
    QWidget::setTabOrder(StartButton, HelpRich);
    StartButton->setFocus();
    SetDefaultButton(StartButton);
    SetCancelButton(StartButton);
    connect(StartButton, &QPushButton::clicked, this, [this] { StartButtonClick(StartButton); });

    // The window takes the text box's width of 305, and the label, sized earlier to the old width,
    // has to be set to the new one.
    resize(HelpRich->width(), height());
    HelpLabel->resize(width(), HelpLabel->height());
    Fit();
    resize(width(), height() + 8);

    // Anchors are set only after the base layout is final, so that the scaling resize at the end
    // is the one the controls follow.
    platform::setAnchors(HelpLabel, platform::Anchors(platform::Anchor::Left) | platform::Anchor::Top |
                                        platform::Anchor::Right);
    platform::setAnchors(HelpRich, platform::AllAnchors);
    // Centred before the button gets its anchor; in a window 305 wide, x becomes (305 - 173) / 2 =
    // 66.
    StartButton->move((width() - StartButton->width()) / 2, StartButton->y());
    platform::setAnchors(StartButton, platform::Anchor::Bottom);

    // Larger screens get a larger window; fonts keep their size and the controls follow
    // their anchors.
    resize(setupctrls::scaledClientSize(size(), setupctrls::helpScaleFactor(screen)));
}

void THelpForm::setVisible(bool visible)
{
    // Only a change from hidden to shown centres the window, so showing it again while it is open
    // leaves it where the user moved it.
    if (visible && isHidden()) {
        CentreOverOwner();
        FCentreWhenFramed = !platform::frameKnown(this);
    }
    TSupportWindow::setVisible(visible);
}

bool THelpForm::event(QEvent *event)
{
    if (FCentreWhenFramed && isVisible() && platform::frameKnown(this)) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::UpdateRequest:
        case QEvent::Paint:
            // Cleared before the move, because move() can deliver a Move event that comes back
            // into this method and would centre again.
            FCentreWhenFramed = false;
            CentreOverOwner();
            break;
        default:
            break;
        }
    }
    return TSupportWindow::event(event);
}

void THelpForm::CentreOverOwner()
{
    const QWidget *owner = parentWidget();
    if (!owner)
        return;
    // The owner may be a child widget, so its top-level window's frame counts. With that frame at
    // x 100 and 1000 wide, a help window 400 wide goes to 100 + 300 = 400; a wider one than the
    // owner starts left of it.
    const QRect ownerFrame = owner->window()->frameGeometry();
    const QSize ownFrame = frameGeometry().size();
    move(ownerFrame.x() + (ownerFrame.width() - ownFrame.width()) / 2,
         ownerFrame.y() + (ownerFrame.height() - ownFrame.height()) / 2);
}

void THelpForm::StartButtonClick(QObject *)
{
    hide();
    QWidget *owner = parentWidget();
    if (!owner)
        return;
    // The board image lies on the main window's client area.
    auto *mainWindow = qobject_cast<QMainWindow *>(owner);
    // Without a central widget the owner itself is searched. Only direct children are looked at,
    // and the first board image found gets the event.
    QWidget *client = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : owner;
    for (QObject *child : client->children()) {
        if (auto *boardImage = qobject_cast<TBoardImage *>(child)) {
            // sendEvent delivers before it returns, so the event can live on the stack; postEvent
            // would need one on the heap.
            QEvent startGuide(TBoardImage::StartGuideEvent);
            QCoreApplication::sendEvent(boardImage, &startGuide);
            return;
        }
    }
}
