// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "BoardHighlight.h"

#include "AccessibleTexts.h"
#include "BoardImage.h"
#include "CursorPos.h"
#include "DesignMode.h"
#include "DevicePixels.h"
#include "Identifiers.h"
#include "KindMenus.h"
#include "LinkGroup.h"
#include "MessageBox.h"
#include "PopupLayout.h"
#include "SetupCtrlsAccessibility.h"
#include "StoredForm.h"
#include "WindowGeometry.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

bool hasClassName(const QObject *object, const char *className)
{
    return object && qstrcmp(object->metaObject()->className(), className) == 0;
}

// Whether a top-level window of the application is a form. Menus, drop-down lists and tool
// tips are windows too in Qt but never forms.
bool isForm(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::SplashScreen:
        return false;
    default:
        return true;
    }
}

bool anyFormHas(const QString &caption, int tag)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (isForm(window) && window->windowTitle() == caption && window->property("Tag").toInt() == tag)
            return true;
    }
    return false;
}

} // namespace

TBoardHighlight::TBoardHighlight(QWidget *owner) : QWidget(owner), FRings(QSize(65, 65))
{
    resize(65, 65);
    // Every paint copies a whole prepared image over the control.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    ApplyKind(htSettings);
    FToldAccessibleState = AccessibleState();
    installSetupCtrlsAccessibility();
}

TBoardHighlight::~TBoardHighlight() = default;

// ---- Properties ----

void TBoardHighlight::SetHighlightType(THighlightType value)
{
    if (value == FHighlightType)
        return;
    ApplyKind(value);
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    tellAccessible(&nameChanged);
}

void TBoardHighlight::ApplyKind(THighlightType value)
{
    FHighlightType = value;
    const THighlightKindInfo &info = highlightKindInfo(value);
    FColor = info.color;
    FIdleStrength = info.idleStrength;
    FActiveStrength = info.activeStrength;
    FLitStrength = info.litStrength;
    // The images keep their look until they are built again (in design mode at every paint).
    update();
}

void TBoardHighlight::SetTitle(const QString &value)
{
    if (value == FTitle)
        return;
    FTitle = value;
    FPlainTitle = StripAmpersands(value);
    FTitleIdent = MakeIdentifier(value);
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    tellAccessible(&nameChanged);
}

void TBoardHighlight::SetAccessibleSpot(const QString &value)
{
    if (value == FAccessibleSpot)
        return;
    FAccessibleSpot = value;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    tellAccessible(&nameChanged);
}

void TBoardHighlight::SetRadioPanel(TRadioPanel *value)
{
    if (value == FRadioPanel)
        return;
    if (!value) {
        FRadioPanel = nullptr;
        return;
    }
    QWidget *parent = parentWidget();
    // Without a parent there are no other highlights to conflict with: the panel is taken as
    // it is, and a later parent does not check it again.
    if (!parent) {
        FRadioPanel = value;
        return;
    }
    const TLinkGroup group(*this);
    const QObjectList siblings = parent->children();
    for (QObject *sibling : siblings) {
        if (sibling == this || !hasClassName(sibling, "TBoardHighlight"))
            continue;
        const auto *other = static_cast<TBoardHighlight *>(sibling);
        if (other->RadioPanel() != value)
            continue;
        // Linked highlights share their panel.
        if (group.links(other))
            continue;
        if (setupctrls::isInDesignMode(parent)) {
            platform::showMessageBox(value->objectName() + QStringLiteral(" has already been assigned to ") +
                                         other->objectName() + QStringLiteral("."),
                                     QStringLiteral("Error"), platform::MB_OK | platform::MB_ICONERROR);
        }
        return;
    }
    FRadioPanel = value;
    if (!setupctrls::isInDesignMode(this) || FLoading)
        return;
    group.forEachLinked([this, value](TBoardHighlight &other) {
        if (&other == this || other.RadioPanel() == value)
            return;
        const QString question =
            objectName() + QStringLiteral("'s RadioPanel property changed. Synchronize linked component ") +
            other.objectName() + QStringLiteral("?");
        if (platform::showMessageBox(question, QStringLiteral("Confirm"),
                                     platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES)
            other.SetLinkedRadioPanel(value);
    });
}

void TBoardHighlight::SetLinkedRadioPanel(TRadioPanel *value)
{
    if (value != FRadioPanel)
        FRadioPanel = value;
}

// ---- The radio panel by name, kept until the form has been loaded ----

QString TBoardHighlight::RadioPanelName() const
{
    if (!FPendingRadioPanel.isEmpty())
        return FPendingRadioPanel;
    return FRadioPanel ? FRadioPanel->objectName() : QString();
}

void TBoardHighlight::SetRadioPanelName(const QString &value)
{
    if (value == RadioPanelName())
        return;
    TRadioPanel *panel = setupctrls::findFormControl<TRadioPanel>(this, value);
    if (FLoading || (!value.isEmpty() && !panel)) {
        // Resolved when the form has been loaded; a name the form does not hold yet leaves the
        // highlight without a panel until then.
        FPendingRadioPanel = value;
        if (!FLoading)
            SetRadioPanel(nullptr);
        return;
    }
    FPendingRadioPanel.clear();
    // A refused panel leaves the old one, and its name.
    SetRadioPanel(panel);
}

void TBoardHighlight::ResolveStoredReferences()
{
    if (FPendingRadioPanel.isEmpty())
        return;
    TRadioPanel *panel = setupctrls::findFormControl<TRadioPanel>(this, FPendingRadioPanel);
    if (!panel)
        return;
    FPendingRadioPanel.clear();
    SetRadioPanel(panel);
}

// ---- Links ----

bool TBoardHighlight::ParentIsBoardImage() const
{
    return hasClassName(parentWidget(), "TBoardImage");
}

QList<TBoardHighlight *> TBoardHighlight::LinkedHighlights() const
{
    return TLinkGroup(*this).members();
}

TPopupForm *TBoardHighlight::GroupPopup() const
{
    if (FPopup)
        return FPopup;
    const TBoardHighlight *builder =
        TLinkGroup(*this).forEachLinked([](const TBoardHighlight &other) { return !other.FPopup; });
    return builder ? builder->FPopup : nullptr;
}

// ---- Screen readers ----

QString TBoardHighlight::AccessibleName() const
{
    return setupctrls::highlightAccessibleName(FPlainTitle, FAccessibleSpot, FHighlightType);
}

QString TBoardHighlight::AccessibleState() const
{
    QString state = setupctrls::highlightStateText(FLit, GroupWindowShown(), GroupPinned());
    const qsizetype linked = LinkedHighlights().size();
    if (linked < 2)
        return state;
    return state + QStringLiteral("; ") + setupctrls::sharedWindowText(FPlainTitle, int(linked));
}

bool TBoardHighlight::GroupWindowShown() const
{
    const TPopupForm *popup = GroupPopup();
    return popup && popup->isVisible();
}

bool TBoardHighlight::GroupPinned() const
{
    const TPopupForm *popup = GroupPopup();
    return popup && popup->isVisible() && popup->Highlight() && popup->Highlight()->Pinned();
}

void TBoardHighlight::TellAccessibleState()
{
    const QString state = AccessibleState();
    const bool windowShown = GroupWindowShown();
    if (state == FToldAccessibleState && windowShown == FToldWindowShown)
        return;
    QAccessible::State changed;
    changed.expanded = windowShown != FToldWindowShown;
    FToldAccessibleState = state;
    FToldWindowShown = windowShown;
    tellAccessibleChange(this, changed);
}

void TBoardHighlight::TellGroupAccessibleState()
{
    bool grouped = false;
    TLinkGroup(*this).forEachLinked([&grouped](TBoardHighlight &other) {
        grouped = true;
        other.TellAccessibleState();
    });
    if (!grouped)
        TellAccessibleState();
    if (TPopupForm *popup = GroupPopup())
        popup->TellAccessibleState();
}

// ---- Painting ----

void TBoardHighlight::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The images are built for the device pixels of the display this paint is for.
    const QTransform toDevice = WindowToDevice(painter.deviceTransform().m11());
    if (setupctrls::isInDesignMode(this)) {
        BuildBitmaps(toDevice);
    } else if (!FPrepared) {
        PrepareOnFirstPaint(toDevice);
        FPrepared = true;
    }
    drawRing(painter, CurrentBitmap(), size(), RingDeviceSize());
}

QTransform TBoardHighlight::WindowToDevice(qreal ratio) const
{
    // Where the window's paint puts the control now. The board image moves to its centred
    // place during its own first paint, and its highlights painted in the same pass still
    // draw at the old place; at a fractional scale the photograph's pixels fall differently
    // there, so the images are built for the place the next paint shows them at.
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    return QTransform::fromTranslate(offset.x(), offset.y()) * QTransform::fromScale(ratio, ratio);
}

void TBoardHighlight::resizeEvent(QResizeEvent *)
{
    // Images are built once at run time; a control grown afterwards lets its parent show
    // where no image pixel lies.
    const QSizeF image = CurrentBitmap().deviceIndependentSize();
    setAttribute(Qt::WA_OpaquePaintEvent, image.width() >= width() && image.height() >= height());
}

void TBoardHighlight::JoinBoardMenu()
{
    if (FJoinedBoardMenu)
        return;
    FJoinedBoardMenu = true;
    if (ParentIsBoardImage()) {
        FBoardMenu = static_cast<TBoardImage *>(parentWidget())->Menu();
        AddMenuEntries();
    } else {
        FBoardMenu = nullptr;
    }
}

void TBoardHighlight::PrepareOnFirstPaint(const QTransform &toDevice)
{
    BuildBitmaps(toDevice);
    JoinBoardMenu();
}

QImage TBoardHighlight::PixelsBeneath(const QTransform &toDevice, const QRect &deviceArea) const
{
    // Qt cannot read back a paint in progress, so the highlight asks its board image for
    // what it draws under the highlight, mapped to the device as the board's own paint is;
    // any other parent shows its background colour there.
    if (auto *board = qobject_cast<const TBoardImage *>(parentWidget())) {
        const QTransform boardToDevice = QTransform::fromTranslate(-x(), -y()) * toDevice;
        return board->RenderDeviceArea(boardToDevice, deviceArea).convertToFormat(QImage::Format_RGB32);
    }
    QImage beneath(deviceArea.size(), QImage::Format_RGB32);
    const QWidget *parent = parentWidget();
    beneath.fill(parent ? parent->palette().color(parent->backgroundRole())
                        : palette().color(QPalette::Window));
    return beneath;
}

void TBoardHighlight::BuildBitmaps(const QTransform &toDevice)
{
    // The rings are shaded at the display's device pixels, so a scaled display shows the same
    // ellipse finer instead of a stretched copy.
    FRings.build(toDevice, size(), {FColor, FIdleStrength, FActiveStrength, FLitStrength},
                 [this, toDevice](const QRect &deviceArea) { return PixelsBeneath(toDevice, deviceArea); });
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

// ---- Pointer and clicks ----

void TBoardHighlight::enterEvent(QEnterEvent *)
{
    // The pointer's entry is told once, when it comes onto the control. Some platforms tell
    // the window under the pointer of an entry again when another window above it hides (a
    // popup window closed with Esc, say); the pointer has not moved, and the window it rests
    // on stays closed until it leaves and comes back, or a click. On a form being edited the
    // pointer opens nothing.
    if (FPointerInside || setupctrls::isInDesignMode(this))
        return;
    FPointerInside = true;
    CMMouseEnter(false);
}

void TBoardHighlight::leaveEvent(QEvent *)
{
    FPointerInside = false;
    if (!setupctrls::isInDesignMode(this))
        CMMouseLeave(false);
}

void TBoardHighlight::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FMousePressed = true;
    if (OnMouseDown)
        OnMouseDown(this, event);
}

void TBoardHighlight::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(this, event);
}

void TBoardHighlight::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked =
        event->button() == Qt::LeftButton && FMousePressed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        FMousePressed = false;
    if (OnMouseUp)
        OnMouseUp(this, event);
    // A click on a form being edited selects the control there; it pins no window.
    if (clicked && !setupctrls::isInDesignMode(this))
        Click();
}

void TBoardHighlight::CMMouseEnter(bool forwarded)
{
    if (FLit)
        return;
    FLit = true;
    update();
    if (FCreatePopup)
        ShowPopup();
    // Screen readers hear of the group's window when it shows (it tells the whole group).
    TellAccessibleState();
    if (forwarded)
        return;
    // The link group lights together; each forwarded entry stops at its receiver, and this
    // highlight returns at once because it is already lit.
    TLinkGroup(*this).forEachLinked([](TBoardHighlight &other) { other.CMMouseEnter(true); });
}

void TBoardHighlight::CMMouseLeave(bool forwarded)
{
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        if (platform::outerRect(FPopup).contains(platform::cursorPos())) {
            // The pointer moved from the spot into its window: the window stays until the
            // pointer leaves it.
            FPopup->SetCloseOnLeave(true);
            PinPopup();
        } else {
            FPopup->close();
        }
    }
    // Only the closing of the group's window clears the lit state. A group without any window
    // (no popup wanted, or one that another form's caption and Tag kept from being built)
    // would so stay lit for good; it goes dark when the pointer leaves instead.
    if (FLit && !GroupPopup())
        Unlight();
    if (forwarded)
        return;
    TLinkGroup(*this).forEachLinked([](TBoardHighlight &other) { other.CMMouseLeave(true); });
}

void TBoardHighlight::Click()
{
    if (OnClick)
        OnClick(this);
    // A group window closed from the keyboard while the pointer stayed on the spot is hidden
    // and its group dark: the click first brings it back as a new entry would, so that it is
    // a shown window that gets pinned and focused.
    if (TPopupForm *popup = GroupPopup(); popup && popup->isHidden())
        CMMouseEnter(false);
    PinPopup();
}

void TBoardHighlight::PinPopup()
{
    if (FPopup) {
        FPinned = true;
        SetMenuChecked(true);
    }
    TLinkGroup(*this).forEachLinked([](TBoardHighlight &other) { other.PinAndFocus(); });
    TellGroupAccessibleState();
}

void TBoardHighlight::PinAndFocus()
{
    if (!FPopup)
        return;
    FPinned = true;
    SetMenuChecked(true);
    FPopup->raise();
    FPopup->activateWindow();
}

void TBoardHighlight::PopupActivated(bool active)
{
    SetPopupActive(active, true);
}

void TBoardHighlight::SetPopupActive(bool active, bool propagate)
{
    FPopupActive = active;
    raise(); // to the front: last in the parent's child list
    update();
    if (!propagate)
        return;
    // Each linked highlight moves to the end of the child list when visited; the walk goes
    // through the group as it stood, so none is skipped or seen twice.
    TLinkGroup(*this).forEachLinked([this, active](TBoardHighlight &other) {
        if (&other != this)
            other.SetPopupActive(active, false);
    });
}

void TBoardHighlight::Unlight()
{
    FLit = false;
    update();
    TellAccessibleState();
}

// ---- The popup window ----

void TBoardHighlight::ShowPopup()
{
    if (FPopup) {
        // A window that was closed opens unpinned, where and as big as the user left it.
        if (FPopup->isHidden())
            FPinned = false;
        const bool opening = FPopup->isHidden();
        FPopup->ShowAndActivate();
        // Shown again, the window's focus goes to its first control as the window's own, which
        // is no entry into the panel: the settings it shows stay as the user left them.
        if (opening)
            FocusFirstControl(false);
        return;
    }
    // A linked highlight that already built the group's window (its caption and Tag tell)
    // shows it itself when the entry reaches it.
    if (anyFormHas(FPlainTitle, int(FHighlightType)))
        return;
    BuildPopup();
}

void TBoardHighlight::BuildPopup()
{
    auto *popup = new TPopupForm(this);
    FPopup = popup;
    FPinned = false;

    TRadioPanel *panel = FRadioPanel;
    int memoHeight = PopupDefaultMemoHeight;
    QPoint panelPlace;
    if (panel) {
        memoHeight = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        panelPlace = panel->pos();
        popup->SetFirstSize(QSize(panel->width(), panel->height() + memoHeight + PopupRowsBelowMemo), false);
        // The panel moves into the window for good (a new parent hides a widget, so it is
        // shown after the move).
        panel->setParent(popup);
        panel->move(0, 0);
        panel->setVisible(true);
        platform::setAnchors(panel, panel->FinalAnchors());
        panel->SetInPopup(true);
    } else {
        popup->SetFirstSize(PopupOuterSizeWithoutPanel, true);
    }
    popup->setWindowTitle(FPlainTitle);
    popup->SetTag(int(FHighlightType));

    PopupPlacementInput placement;
    placement.hasPanel = panel != nullptr;
    placement.parentIsBoardImage = ParentIsBoardImage();
    placement.panelPlace = panelPlace;
    if (const QWidget *parent = parentWidget()) {
        placement.parentPos = parent->pos();
        placement.parentHeight = parent->height();
        if (placement.parentIsBoardImage) {
            const auto *board = static_cast<const TBoardImage *>(parent);
            placement.parentDesignPos = QPoint(board->DesignLeft(), board->DesignTop());
        }
    }
    const QPoint place = popupPlacement(placement);
    popup->OnClose = [this](QObject *sender, TCloseAction &action) { PopupClose(sender, action); };

    popup->CreateControls(memoHeight);
    if (panel) {
        popup->StatusMemo()->setPlainText(panel->Lines().join(QLatin1Char('\n')));
        panel->SetStatusMemo(popup->StatusMemo());
        // Screen readers call the panel and the text by the spot they are about.
        panel->setAccessibleName(FPlainTitle);
    }
    popup->StatusMemo()->setAccessibleName(FPlainTitle);
    popup->PlaceOnScreen(place);
    popup->ShowAndActivate();
    FocusFirstControl(true);
}

// The focus goes to the first control of the panel that Tab reaches (the list, the jumper or
// the radio button), else (no panel, or one without such a control) to the Done button, which
// screen readers hear described by the spot's text. Only the first opening's focusing counts as
// the focus entering the panel.
void TBoardHighlight::FocusFirstControl(bool asEntry)
{
    if (!FPopup)
        return;
    TRadioPanel *panel = FRadioPanel && FRadioPanel->window() == FPopup ? FRadioPanel.data() : nullptr;
    if (!panel) {
        FPopup->DoneButton()->setFocus();
        return;
    }
    for (QWidget *widget = panel->nextInFocusChain(); widget != panel && panel->isAncestorOf(widget);
         widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(panel) && widget->isEnabled()) {
            if (asEntry)
                widget->setFocus(Qt::TabFocusReason);
            else
                panel->FocusWithoutEntry(widget, Qt::TabFocusReason);
            return;
        }
    }
    FPopup->DoneButton()->setFocus(Qt::TabFocusReason);
}

void TBoardHighlight::PopupClose(QObject *, TCloseAction &)
{
    SetMenuChecked(false);
    if (FPopup)
        FPopup->SetCloseOnLeave(false);
    Unlight();
    TLinkGroup(*this).forEachLinked([](TBoardHighlight &other) { other.Unlight(); });
    // The action stays at its default: the window is hidden, never freed, and stays pinned
    // until it is shown again.
}

void TBoardHighlight::DoneClick(QObject *)
{
    if (FPopup)
        FPopup->close();
}

// ---- Menus and the walk ----

TBoardHighlight *TBoardHighlight::EntryHighlight(const QAction *entry)
{
    return TKindMenus::entryHighlight(entry);
}

void TBoardHighlight::AddMenuEntries()
{
    TKindMenus(FBoardMenu, FHighlightType).addEntry(this);
}

void TBoardHighlight::SetMenuChecked(bool value)
{
    TKindMenus(FBoardMenu, FHighlightType).setChecked(FTitle, value);
}

void TBoardHighlight::MenuItemClick(QObject *sender)
{
    const auto *entry = qobject_cast<const QAction *>(sender);
    if (entry && entry->isChecked()) {
        if (FPopup) {
            FPopup->close();
            return;
        }
        TLinkGroup(*this).forEachLinked([sender](TBoardHighlight &other) {
            if (other.FPopup)
                other.MenuItemClick(sender);
        });
        return;
    }
    // Opens (building if needed), pins and focuses the group's window; the leaving closes
    // nothing because the window is pinned by then.
    CMMouseEnter(false);
    PinPopup();
    CMMouseLeave(false);
}

void TBoardHighlight::PreviousClick(QObject *)
{
    Step(-1);
}

void TBoardHighlight::NextClick(QObject *)
{
    Step(+1);
}

void TBoardHighlight::Step(int direction)
{
    // The walk goes through the entries that highlights made; any other entry of the kind
    // menu has no window to open and is stepped over.
    const QAction *target = TKindMenus(FBoardMenu, FHighlightType).step(FTitle, direction);
    if (!target)
        return;
    QPointer<TBoardHighlight> next = EntryHighlight(target);
    if (FPopup)
        FPopup->close();
    if (next)
        next->MenuItemClick(this);
}
