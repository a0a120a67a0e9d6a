// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "HighlightKinds.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "RingImages.h"

#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QMouseEvent;
class QPainter;
class QTransform;

// The marker over one spot of the board photograph: a tinted elliptical ring in the colour of
// its kind. It lights up when the pointer enters it, opens its popup window, keeps that window
// open when clicked, and lists itself in the board image's menu. Highlights of one board
// image with the same Title and kind are linked: they light, open, pin and go dark together
// and share one popup window and one menu entry.
class TBoardHighlight : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE setCreatePopup)
    Q_PROPERTY(HighlightKinds::THighlightType HighlightType READ HighlightType WRITE setHighlightType)
    Q_PROPERTY(TRadioPanel *RadioPanel READ RadioPanel WRITE setRadioPanel DESIGNABLE false)
    Q_PROPERTY(QString RadioPanelName READ RadioPanelName WRITE setRadioPanelName)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QString AccessibleSpot READ AccessibleSpot WRITE setAccessibleSpot)

public:
    using NotifyEvent = std::function<void(QObject *sender)>;
    using MouseEvent = std::function<void(QObject *sender, QMouseEvent *event)>;

    explicit TBoardHighlight(QWidget *owner = nullptr);
    ~TBoardHighlight() override;

    bool CreatePopup() const { return FCreatePopup; }
    void SetCreatePopup(bool value) { FCreatePopup = value; }
    THighlightType HighlightType() const { return FHighlightType; }
    void SetHighlightType(THighlightType value);
    TRadioPanel *RadioPanel() const { return FRadioPanel; }
    // Refuses a panel that an unlinked highlight of the same parent already has.
    void SetRadioPanel(TRadioPanel *value);
    // Sets the panel without any check.
    void SetLinkedRadioPanel(TRadioPanel *value);
    // The panel by the name of a control of the form, as a stored form and a form designer
    // give it: taken through SetRadioPanel when the name is found and the form is not being
    // loaded, otherwise kept until the form has been loaded (ResolveStoredReferences). Reads
    // the panel's name, or the name still waiting.
    QString RadioPanelName() const;
    void SetRadioPanelName(const QString &value);
    void ResolveStoredReferences();
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &value);
    // Which spot of its kind the highlight marks, in the words printed beside it on the board
    // ("PORT A (JP4)"): what screen readers tell linked highlights apart by. Empty for a spot
    // of its own.
    const QString &AccessibleSpot() const { return FAccessibleSpot; }
    void SetAccessibleSpot(const QString &value);

    // The published properties' setters, under the names Qt gives a property's setter ("set" and
    // the property's name): a form designer then writes them as standard properties, and uic
    // calls them.
    void setCreatePopup(bool value) { SetCreatePopup(value); }
    void setHighlightType(THighlightType value) { SetHighlightType(value); }
    void setRadioPanel(TRadioPanel *value) { SetRadioPanel(value); }
    void setRadioPanelName(const QString &value) { SetRadioPanelName(value); }
    void setTitle(const QString &value) { SetTitle(value); }
    void setAccessibleSpot(const QString &value) { SetAccessibleSpot(value); }

    // While set, the highlight is being read from a stored description: assigning a radio panel
    // then asks no questions. The description clears it once all references are resolved.
    bool Loading() const { return FLoading; }
    void SetLoading(bool value) { FLoading = value; }

    NotifyEvent OnClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseMove;
    MouseEvent OnMouseUp;

    // The pointer entered or left the highlight (forwarded = passed on by a linked highlight).
    void CMMouseEnter(bool forwarded);
    void CMMouseLeave(bool forwarded);
    // The click: OnClick, then pinning.
    virtual void Click();
    void PinPopup();
    void PinAndFocus();
    // Called by the popup window on every activation change.
    void PopupActivated(bool active);
    void SetPopupActive(bool active, bool propagate);
    void Unlight();

    // The popup window.
    void ShowPopup();
    void PopupClose(QObject *sender, TCloseAction &action);
    void DoneClick(QObject *sender);

    // The menu entries and the walk through a kind.
    void AddMenuEntries();
    void SetMenuChecked(bool value);
    void MenuItemClick(QObject *sender);
    void PreviousClick(QObject *sender);
    void NextClick(QObject *sender);

    // State, for the board image, the popup window and tests.
    bool Lit() const { return FLit; }
    bool Pinned() const { return FPinned; }
    bool PopupActive() const { return FPopupActive; }
    bool Prepared() const { return FPrepared; }
    TPopupForm *Popup() const { return FPopup; }
    const QString &PlainTitle() const { return FPlainTitle; }
    const QString &TitleIdent() const { return FTitleIdent; }
    QMenuBar *BoardMenu() const { return FBoardMenu; }
    TColor Color() const { return FColor; }
    float IdleStrength() const { return FIdleStrength; }
    float ActiveStrength() const { return FActiveStrength; }
    float LitStrength() const { return FLitStrength; }
    const QImage &IdleBitmap() const { return FRings.idle(); }
    // The active and lit images are shaded when first asked for.
    const QImage &ActiveBitmap() const { return FRings.active(); }
    const QImage &LitBitmap() const { return FRings.lit(); }
    // The image the highlight shows now. The images have one pixel per device pixel of the
    // display they were built for (their device pixel ratio says which).
    const QImage &CurrentBitmap() const { return FRings.current(FPopupActive, FLit); }
    // The device pixels the ring spans in the images.
    QSize RingDeviceSize() const { return FRings.ringDeviceSize(); }

    // For screen readers: the highlight's name ("Pull Up/Down, PORT A (JP4), jumper to set")
    // and its state ("lit, window pinned", with the window it shares with the others of its
    // group), and whether its group's window is shown and pinned.
    QString AccessibleName() const;
    QString AccessibleState() const;
    bool GroupWindowShown() const;
    bool GroupPinned() const;
    // Tells screen readers of changed states of the group and its window; also called by the
    // window when it shows or hides.
    void TellGroupAccessibleState();

    // The highlights linked with this one, itself included, in child-list order; empty when the
    // parent is not a board image.
    QList<TBoardHighlight *> LinkedHighlights() const;
    // The highlight that a menu entry runs, or none for entries no highlight made.
    static TBoardHighlight *EntryHighlight(const QAction *entry);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void JoinBoardMenu();
    void PrepareOnFirstPaint(const QTransform &toDevice);
    void BuildBitmaps(const QTransform &toDevice);
    QImage PixelsBeneath(const QTransform &toDevice, const QRect &deviceArea) const;
    QTransform WindowToDevice(qreal ratio) const;
    void BuildPopup();
    void FocusFirstControl(bool asEntry);
    bool ParentIsBoardImage() const;
    TPopupForm *GroupPopup() const;
    void Step(int direction);
    void ApplyKind(THighlightType value);
    void TellAccessibleState();

    TRingImages FRings;
    float FIdleStrength = 0;
    float FActiveStrength = 0;
    float FLitStrength = 0;
    TColor FColor = 0;
    // Starts at 0 so that the constructor's SetHighlightType(htSettings) fills the colours.
    THighlightType FHighlightType = htOptions;
    bool FLit = false;
    QPointer<TPopupForm> FPopup;
    QString FTitle;
    QString FPlainTitle;
    QString FTitleIdent;
    QString FAccessibleSpot;
    QPointer<QMenuBar> FBoardMenu;
    bool FPrepared = false;
    bool FJoinedBoardMenu = false;
    bool FCreatePopup = true;
    bool FPinned = false;
    QPointer<TRadioPanel> FRadioPanel;
    bool FPopupActive = false;
    bool FLoading = false;
    QString FPendingRadioPanel;
    bool FMousePressed = false;
    // The platform told of the pointer's entry and not yet of its leaving.
    bool FPointerInside = false;
    QString FToldAccessibleState;
    bool FToldWindowShown = false;
};
