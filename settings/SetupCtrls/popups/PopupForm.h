// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class TBoardHighlight;
enum class PopupControl;

// What happens to a window once its close handler has run.
enum TCloseAction
{
    caNone,
    caHide,
    caFree,
    caMinimize
};

// The small floating window a board highlight opens: its radio panel, a read-only memo with
// the panel's description, three buttons and a status strip. It is built in code the first
// time it is needed, owned by the highlight that built it, and only hidden when closed.
class TPopupForm : public QWidget
{
    Q_OBJECT

public:
    using NotifyEvent = std::function<void(QObject *sender)>;
    using CloseEvent = std::function<void(QObject *sender, TCloseAction &action)>;

    // A sizeable tool window that stays on top, owned by (and freed with) the highlight.
    explicit TPopupForm(TBoardHighlight *highlight);
    ~TPopupForm() override;

    QStatusBar *PopupStatus = nullptr;

    TBoardHighlight *Highlight() const { return FHighlight; }
    bool CloseOnLeave() const { return FCloseOnLeave; }
    void SetCloseOnLeave(bool value);
    int Tag() const;
    void SetTag(int value);

    // The form's own events; the window takes its radio panel's activate and deactivate events.
    NotifyEvent OnActivate;
    NotifyEvent OnDeactivate;
    CloseEvent OnClose;

    // Sizes the window as it opens: the requested client area (or, without a radio panel, the
    // requested outer size), at least 194 x 122 overall; that size is also its minimum.
    void SetFirstSize(QSize requested, bool requestIsOuter);
    // Moves the window's outer top-left to the place, moved back onto the screen if it sticks out.
    void PlaceOnScreen(QPoint place);
    // Creates the status bar, the three buttons and the memo for the present client size,
    // the buttons bound to the highlight's PreviousClick, NextClick and DoneClick. Where the
    // first size is settled only once the window manager tells the frame (the first window of
    // a run), they are laid out again for that size then.
    void CreateControls(int memoHeight);
    // Made visible, brought to the front and activated.
    void ShowAndActivate();

    QPlainTextEdit *StatusMemo() const { return FStatusMemo; }
    QPushButton *PreviousButton() const { return FPreviousButton; }
    QPushButton *NextButton() const { return FNextButton; }
    QPushButton *DoneButton() const { return FDoneButton; }

    // For screen readers: whether the window is pinned and when it closes by itself.
    QString AccessibleState() const;
    void TellAccessibleState();

    // The window frame as far as it is known: the window's own once the platform reports it,
    // otherwise the frame last seen on any popup window, otherwise none.
    QMargins KnownFrame(bool *known = nullptr) const;

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void WMActivate(bool active);
    void CMMouseLeave();
    // The platform may report only the client area's leave. While the pointer is on the window's
    // frame (title bar or border) it is followed until it leaves the frame, which closes a
    // window that closes on leave, or comes back into the client area.
    void FollowPointerOnFrame();
    void PointerOnFrameMoved();
    QMargins OwnFrame(bool *known) const;
    void ApplyFirstSize(QMargins frame);
    void ApplyPlace(QMargins frame);
    QWidget *Control(PopupControl control) const;
    // Places the controls as the table has them for the present client size.
    void LayOutControls();
    void NoteFrame();

    QPointer<TBoardHighlight> FHighlight;
    bool FCloseOnLeave = false;
    QPlainTextEdit *FStatusMemo = nullptr;
    QPushButton *FPreviousButton = nullptr;
    QPushButton *FNextButton = nullptr;
    QPushButton *FDoneButton = nullptr;
    bool FControlsCreated = false;
    int FMemoHeight = 0;
    // The first size and place as asked for at build. Where the window manager reports the
    // frame only after the window is shown, they are applied again once it is known.
    QSize FFirstRequest;
    bool FFirstRequestIsOuter = false;
    std::optional<QPoint> FPlace;
    bool FFramePending = false;
    QString FToldAccessibleState;
    QTimer *FFrameWatch = nullptr;
};
