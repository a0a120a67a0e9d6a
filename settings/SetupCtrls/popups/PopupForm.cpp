// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "PopupForm.h"

#include "AccessibleTexts.h"
#include "BoardHighlight.h"
#include "CursorPos.h"
#include "PopupLayout.h"
#include "SetupCtrlsAccessibility.h"
#include "StoredFont.h"
#include "WindowGeometry.h"

#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace {

// The frame last seen on a popup window. All popup windows have the same decoration, so a
// window that is about to be shown for the first time can be sized with it.
std::optional<QMargins> &lastSeenFrame()
{
    static std::optional<QMargins> frame;
    return frame;
}

QSize frameExtra(QMargins frame)
{
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

} // namespace

TPopupForm::TPopupForm(TBoardHighlight *highlight)
    : QWidget(highlight, Qt::Window | Qt::Tool | Qt::WindowStaysOnTopHint), FHighlight(highlight)
{
    // Closing hides the window; it lives as long as its highlight. The platform window is
    // created only when the window is first shown: until then move() places the frame's
    // top-left, whatever frame the window manager adds.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The window sets no font of its own: it has the framework's default form font, "MS Sans
    // Serif" 8 point (11 pixels at 96 pixels per inch), with the metric-compatible free faces
    // where it is not installed. Its radio panel and controls take it from the window.
    setFont(platform::formFont());
    installSetupCtrlsAccessibility();
    FToldAccessibleState = AccessibleState();
    // Runs only while the pointer is on the frame of a window that closes on leave.
    FFrameWatch = new QTimer(this);
    FFrameWatch->setInterval(25);
    connect(FFrameWatch, &QTimer::timeout, this, &TPopupForm::PointerOnFrameMoved);
}

TPopupForm::~TPopupForm() = default;

void TPopupForm::SetCloseOnLeave(bool value)
{
    FCloseOnLeave = value;
    // The pointer may have come from the spot straight onto the frame, which the client area
    // never sees.
    if (FCloseOnLeave)
        FollowPointerOnFrame();
    else
        FFrameWatch->stop();
    TellAccessibleState();
}

QString TPopupForm::AccessibleState() const
{
    return setupctrls::popupStateText(FHighlight && FHighlight->Pinned(), FCloseOnLeave);
}

void TPopupForm::TellAccessibleState()
{
    const QString state = AccessibleState();
    if (state == FToldAccessibleState)
        return;
    FToldAccessibleState = state;
    tellAccessibleChange(this);
}

int TPopupForm::Tag() const
{
    return property("Tag").toInt();
}

void TPopupForm::SetTag(int value)
{
    setProperty("Tag", value);
}

QMargins TPopupForm::OwnFrame(bool *known) const
{
    // The platform window knows its frame once the window manager has framed it; a window
    // without a platform window yet (or not framed yet) reports none.
    const QWindow *window = windowHandle();
    const QMargins frame = window && window->handle() ? window->frameMargins() : QMargins();
    *known = !frame.isNull();
    return frame;
}

QMargins TPopupForm::KnownFrame(bool *known) const
{
    bool own = false;
    const QMargins frame = OwnFrame(&own);
    if (known)
        *known = own;
    if (own)
        return frame;
    return lastSeenFrame().value_or(QMargins());
}

void TPopupForm::NoteFrame()
{
    bool known = false;
    const QMargins frame = OwnFrame(&known);
    if (!known)
        return;
    lastSeenFrame() = frame;
    if (FFramePending) {
        // The window manager reported the frame only now that the window is shown: size and
        // place the window as its build asked, with the real frame.
        FFramePending = false;
        ApplyFirstSize(frame);
        ApplyPlace(frame);
    }
}

QWidget *TPopupForm::Control(PopupControl control) const
{
    switch (control) {
    case PopupControl::PopupStatus:
        return PopupStatus;
    case PopupControl::PreviousButton:
        return FPreviousButton;
    case PopupControl::NextButton:
        return FNextButton;
    case PopupControl::DoneButton:
        return FDoneButton;
    case PopupControl::StatusMemo:
        return FStatusMemo;
    }
    return nullptr;
}

void TPopupForm::LayOutControls()
{
    if (!FControlsCreated)
        return;
    // The window's resize may not have reached the anchor keeper yet: the places are for the
    // size the window has now, to be kept from it on.
    for (const PopupControlPlace &place : popupControlPlaces(width(), height(), FMemoHeight)) {
        QWidget *control = Control(place.control);
        control->setGeometry(place.rect);
        platform::refreshAnchors(control);
    }
}

void TPopupForm::SetFirstSize(QSize requested, bool requestIsOuter)
{
    FFirstRequest = requested;
    FFirstRequestIsOuter = requestIsOuter;
    bool known = false;
    const QMargins frame = KnownFrame(&known);
    // With only a remembered frame the window is sized with it; a platform that reports its
    // frame after showing gets one more look then.
    FFramePending = !known && !lastSeenFrame();
    ApplyFirstSize(frame);
}

void TPopupForm::ApplyFirstSize(QMargins frame)
{
    const QSize client = popupFirstClientSize(FFirstRequest, FFirstRequestIsOuter, frame);
    setMinimumSize(client);
    resize(client);
    // The controls are laid out for the first size, not stretched to it by their anchors: the
    // memo keeps its height above the buttons.
    LayOutControls();
}

void TPopupForm::PlaceOnScreen(QPoint place)
{
    FPlace = place;
    ApplyPlace(KnownFrame());
}

void TPopupForm::ApplyPlace(QMargins frame)
{
    if (!FPlace)
        return;
    // move() places the frame's top-left, which is the window's Left and Top.
    move(keepOnScreen(*FPlace, size() + frameExtra(frame), platform::screenSize()));
}

void TPopupForm::CreateControls(int memoHeight)
{
    FMemoHeight = memoHeight;
    const auto places = popupControlPlaces(width(), height(), memoHeight);
    for (const PopupControlPlace &place : places) {
        QWidget *control = nullptr;
        switch (place.control) {
        case PopupControl::PopupStatus: {
            PopupStatus = new QStatusBar(this);
            // One status panel without a bevel that nothing ever writes into: the bar's own
            // empty face, with no empty label in it for screen readers to stumble on.
            PopupStatus->setAccessibleName(QStringLiteral("Window status"));
            control = PopupStatus;
            break;
        }
        case PopupControl::PreviousButton:
        case PopupControl::NextButton:
        case PopupControl::DoneButton: {
            auto *button = new QPushButton(QString::fromLatin1(place.caption), this);
            button->setAutoDefault(false); // no key is bound to the buttons
            QPointer<TBoardHighlight> highlight = FHighlight;
            void (TBoardHighlight::*handler)(QObject *) = &TBoardHighlight::DoneClick;
            if (place.control == PopupControl::PreviousButton) {
                handler = &TBoardHighlight::PreviousClick;
                FPreviousButton = button;
            } else if (place.control == PopupControl::NextButton) {
                handler = &TBoardHighlight::NextClick;
                FNextButton = button;
            } else {
                FDoneButton = button;
            }
            connect(button, &QPushButton::clicked, this, [highlight, handler, button] {
                if (highlight)
                    (highlight->*handler)(button);
            });
            control = button;
            break;
        }
        case PopupControl::StatusMemo:
            FStatusMemo = new QPlainTextEdit(this);
            FStatusMemo->setReadOnly(true);
            // Read line by line with the arrow keys, as the help text is.
            FStatusMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            FStatusMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // The Done button, which has the focus when the panel has no control that takes
            // it, is described by the whole text: a screen reader reads it as the window opens
            // (on a focused text it reads only the line at the caret).
            connect(FStatusMemo, &QPlainTextEdit::textChanged, this, [this] {
                FDoneButton->setAccessibleDescription(
                    setupctrls::popupTextDescription(FStatusMemo->toPlainText()));
            });
            control = FStatusMemo;
            break;
        }
        control->setObjectName(QString::fromLatin1(place.name));
        control->setGeometry(place.rect);
        platform::setAnchors(control, place.anchors);
    }
    FControlsCreated = true;
}

void TPopupForm::ShowAndActivate()
{
    show();
    raise();
    activateWindow();
}

bool TPopupForm::event(QEvent *event)
{
    // Any event may be the first after the window manager framed the window.
    if (FFramePending)
        NoteFrame();
    switch (event->type()) {
    case QEvent::WindowActivate:
        WMActivate(true);
        break;
    case QEvent::WindowDeactivate:
        WMActivate(false);
        break;
    case QEvent::Leave:
        CMMouseLeave();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        NoteFrame();
        break;
    case QEvent::Show:
        NoteFrame();
        if (FHighlight)
            FHighlight->TellGroupAccessibleState();
        break;
    case QEvent::Hide:
        FFrameWatch->stop();
        if (FHighlight)
            FHighlight->TellGroupAccessibleState();
        break;
    default:
        break;
    }
    // Qt's own handling of activation only repaints in the active colours and restores the
    // focused control, which the window keeps when the user activates it by its caption.
    return QWidget::event(event);
}

void TPopupForm::WMActivate(bool active)
{
    if (FHighlight)
        FHighlight->PopupActivated(active);
    const NotifyEvent &handler = active ? OnActivate : OnDeactivate;
    if (handler)
        handler(this);
}

void TPopupForm::CMMouseLeave()
{
    // Leaving one control for another, or for the window's own frame, keeps the window.
    if (!FCloseOnLeave)
        return;
    if (platform::outerRect(this).contains(platform::cursorPos())) {
        FollowPointerOnFrame();
        return;
    }
    close();
}

void TPopupForm::FollowPointerOnFrame()
{
    if (!FCloseOnLeave || !isVisible())
        return;
    const QPoint pointer = platform::cursorPos();
    // In the client area the platform reports the next leave itself.
    if (geometry().contains(pointer) || !platform::outerRect(this).contains(pointer))
        return;
    if (!FFrameWatch->isActive())
        FFrameWatch->start();
}

void TPopupForm::PointerOnFrameMoved()
{
    if (!FCloseOnLeave || !isVisible()) {
        FFrameWatch->stop();
        return;
    }
    const QPoint pointer = platform::cursorPos();
    if (geometry().contains(pointer)) {
        FFrameWatch->stop(); // back in the client area
        return;
    }
    if (platform::outerRect(this).contains(pointer))
        return; // still on the frame
    FFrameWatch->stop();
    close();
}

void TPopupForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes the window wherever the pointer is, as its Done button does. The window's
    // controls pass the key on unless they use it themselves (an open drop-down list closes
    // itself first).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPopupForm::closeEvent(QCloseEvent *event)
{
    TCloseAction action = caHide;
    if (OnClose)
        OnClose(this, action);
    switch (action) {
    case caNone:
        event->ignore();
        break;
    case caHide:
        event->accept();
        break;
    case caFree:
        event->accept();
        deleteLater();
        break;
    case caMinimize:
        event->ignore();
        showMinimized();
        break;
    }
}
