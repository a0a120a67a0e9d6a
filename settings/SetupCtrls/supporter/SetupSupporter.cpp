// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "SetupSupporter.h"

#include "Anchors.h"
#include "CalibDisplay.h"
#include "HelpDocument.h"
#include "HelpForm.h"
#include "IdleHook.h"
#include "LLOZMIWDM.h"
#include "MessageBox.h"
#include "OrbinApplication.h"
#include "PCIForm.h"
#include "StoredFont.h"
#include "SupportTexts.h"
#include "TechForm.h"
#include "WindowGeometry.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimerEvent>

namespace {

// The supporter's hidden window: it receives the timer's ticks and hands every event to the
// supporter's message handler first.
class SupporterWindow : public QObject
{
public:
    // The supporter is also the Qt parent, so this window cannot outlive it.
    explicit SupporterWindow(TSetupSupporter *supporter) : QObject(supporter), m_supporter(supporter) {}

protected:
    // A true result ends the handling here. That matters when a tick has destroyed the supporter
    // and this window with it, since QObject::event must not run on the object afterwards.
    bool event(QEvent *message) override { return m_supporter->WndProc(message) || QObject::event(message); }

private:
    TSetupSupporter *m_supporter;
};

const QString NoCardFound = QStringLiteral("No Card Found");

// A button has one click handler: the new one replaces whatever was connected before.
void setClickHandler(QPushButton *button, const TSetupSupporter::TNotifyEvent &handler)
{
    // The null receiver and method drop every connection to clicked, whoever made it. An empty
    // handler therefore leaves the button without a click action.
    QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
    if (handler)
        QObject::connect(button, &QPushButton::clicked, button, [handler, button] { handler(button); });
}

} // namespace

TSetupSupporter::TSetupSupporter(QWidget *owner) : QObject(owner)
{
    FWindowHandle = new SupporterWindow(this);
}

TSetupSupporter::~TSetupSupporter()
{
    // The timer is only stopped here: starting one, which can throw, is no business of a
    // destructor.
    FCalibrating = false;
    FHelpPending = false;
    if (FTimerId != 0) {
        KillSystemTimer(FTimerId);
        FTimerId = 0;
    }
    // The window is deleted here rather than left to QObject's destructor, which deletes children
    // only after this class's own members are gone. It has to come after the timer is stopped,
    // because KillSystemTimer works through the window.
    delete FWindowHandle;
    FWindowHandle = nullptr;
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent value)
{
    FOnBeginCalib = std::move(value);
    // The restart begins a new 100 ms interval if calibration or the help form is waiting for a
    // tick; otherwise no timer runs.
    UpdateTimer();
}

QWidget *TSetupSupporter::Owner() const
{
    return qobject_cast<QWidget *>(parent());
}

// ---- The one-time build ----

void TSetupSupporter::AppIdle(QObject *, bool &)
{
    // The idle handler is removed before the build, so a later idle call cannot build the forms a
    // second time.
    platform::setIdleHandler({});
    BuildForms();
}

void TSetupSupporter::BuildForms()
{
    QWidget *owner = Owner();
    const QString name = setupctrls::cardName(FCardNameA, FCardNameB, FUseCardNameB);
    const QString series = setupctrls::seriesWord(FbSeries);

    BuildHeaderLabel();

    FHelpForm = new THelpForm(owner);
    FHelpForm->Build(
        setupctrls::helpDocument({FCompanyName, name, series, FMultiPort, bool(OnGetCardString)}),
        platform::screenSize());

    FTechForm = new TTechForm(owner);
    FTechForm->Build(setupctrls::techSupportText(FCompanyName, FCallHow));
    QPushButton *techClose = FTechForm->CloseButton;
    connect(techClose, &QPushButton::clicked, this, [this, techClose] { CloseButtonClick(techClose); });

    // Without a card handler nothing can be asked, so the header is worded as if the card were
    // present.
    bool cardFound = true;
    if (OnGetCardString) {
        AddDisplayPCIEntry(name);
        FPCIForm = new TPCIForm(owner);
        FPCIForm->Build(name);
        QPushButton *pciClose = FPCIForm->CloseButton;
        connect(pciClose, &QPushButton::clicked, this, [this, pciClose] { CloseButtonClick(pciClose); });
        cardFound = ListCards();
    }

    // FPCIForm exists whenever this is reached with false, because only ListCards can clear the
    // flag and the form is built just before it.
    if (!cardFound)
        FPCIForm->PCIMemo->setPlainText(NoCardFound);
    FHeaderLabel->setText(setupctrls::headerText(name, FbSeries, cardFound));

    // The help form is not shown here but by the first timer tick, about 100 ms later, once the
    // build has returned.
    FHelpPending = true;
    UpdateTimer();
}

void TSetupSupporter::BuildHeaderLabel()
{
    QWidget *owner = Owner();
    // The label lies on the main window's client area, across its whole width.
    auto *mainWindow = qobject_cast<QMainWindow *>(owner);
    // A main window's central widget is preferred. Any other owner serves as the client area
    // itself, and a null owner gives a label without a parent and with width 0.
    QWidget *client = mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : owner;
    FHeaderLabel = new QLabel(client);
    FHeaderLabel->setObjectName(QStringLiteral("HeaderLabel"));
    FHeaderLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = platform::storedFont(platform::StoredFace::Tahoma);
    font.setPointSize(18);
    font.setBold(true);
    FHeaderLabel->setFont(font);
    QPalette black = FHeaderLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    FHeaderLabel->setPalette(black);
    const int height = client ? QFontMetrics(font, client).height() : QFontMetrics(font).height();
    FHeaderLabel->setGeometry(0, 0, client ? client->width() : 0, height);
    platform::setAnchors(FHeaderLabel, platform::Anchors(platform::Anchor::Left) | platform::Anchor::Top |
                                           platform::Anchor::Right);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    FHeaderLabel->show();
}

void TSetupSupporter::AddDisplayPCIEntry(const QString &cardName)
{
    auto *mainWindow = qobject_cast<QMainWindow *>(Owner());
    // menuWidget() only looks the bar up, whereas menuBar() would create an empty one in a window
    // that has none.
    auto *menuBar = mainWindow ? qobject_cast<QMenuBar *>(mainWindow->menuWidget()) : nullptr;
    if (!menuBar)
        return;
    for (QAction *item : menuBar->actions()) {
        // The comparison includes the mnemonic mark, so an item with the text "File" does not
        // match. Without a match no entry is added.
        if (item->text() != QLatin1String("&File"))
            continue;
        QMenu *fileMenu = item->menu();
        if (!fileMenu) {
            // An item without entries becomes a drop-down menu with the new one as its first.
            fileMenu = new QMenu(item->text(), menuBar);
            fileMenu->setObjectName(item->objectName());
            item->setMenu(fileMenu);
        }
        auto *entry = new QAction(setupctrls::displayPciCaption(cardName), fileMenu);
        entry->setObjectName(QStringLiteral("DisplayPCI"));
        connect(entry, &QAction::triggered, this, [this, entry] { DisplayPCIClick(entry); });
        // In an empty menu value(0, nullptr) yields null, and insertAction then appends; otherwise
        // the entry goes in front of the first one.
        fileMenu->insertAction(fileMenu->actions().value(0, nullptr), entry);
        return;
    }
}

// Returns true once at least one card gives a non-empty line. FPCIForm must already be built,
// since the lines go into its memo.
bool TSetupSupporter::ListCards()
{
    LLOZMIWDM::LoadDriverLibrary();
    // A null function pointer counts as zero cards, and the memo is then left as it was.
    const qint32 count = LLOZMIWDM::GetNumCards ? LLOZMIWDM::GetNumCards() : 0;
    bool cardFound = false;
    if (count <= 0)
        return cardFound;
    FPCIForm->PCIMemo->clear();
    const TPCIEvent getCardString = OnGetCardString; // the handler may replace itself
    for (qint32 cardIndex = 0; cardIndex < count; ++cardIndex) {
        const QString line = getCardString(this, cardIndex);
        // Cards with no text are left out: three cards answering "A", "" and "C" give two lines
        // and true. If all three are empty the result is false, and BuildForms fills in the
        // no-card text.
        if (line.isEmpty())
            continue;
        FPCIForm->PCIMemo->appendPlainText(line);
        cardFound = true;
    }
    return cardFound;
}

void TSetupSupporter::DisplayPCIClick(QObject *)
{
    if (!FPCIForm)
        return;
    FPCIForm->show();
    // Showing a form that is already visible does not bring it forward, so it is raised and
    // activated as well.
    FPCIForm->raise();
    FPCIForm->activateWindow();
}

// Hides the sender's immediate parent, so the button has to be a direct child of its form. The
// form is kept and can be shown again.
void TSetupSupporter::CloseButtonClick(QObject *Sender)
{
    auto *control = qobject_cast<QWidget *>(Sender);
    if (control && control->parentWidget())
        control->parentWidget()->hide();
}

// ---- The hidden window and its timer ----

bool TSetupSupporter::WndProc(QEvent *Message)
{
    // The type is tested first because the cast is valid only for timer events. Other timers'
    // events go on to QObject.
    if (Message->type() != QEvent::Timer || static_cast<QTimerEvent *>(Message)->timerId() != FTimerId)
        return false;
    // A message box opened during a tick runs the event loop, which can deliver another tick. That
    // one is swallowed, so passes never nest.
    if (FInTick)
        return true;
    FInTick = true;
    QPointer<TSetupSupporter> alive(this);
    // Qt does not support exceptions passing through its event dispatch, so they end here as a
    // message. FInTick is still set while the message is open, which holds further ticks back.
    try {
        TimerTick();
    } catch (const std::exception &error) {
        platform::showException(error);
    } catch (...) {
        platform::showException(QStringLiteral("Unknown error"));
    }
    // If the tick destroyed the supporter, its members may no longer be written.
    if (alive)
        FInTick = false;
    return true;
}

int TSetupSupporter::SetSystemTimer(int milliseconds)
{
    return FWindowHandle->startTimer(milliseconds);
}

void TSetupSupporter::KillSystemTimer(int id)
{
    FWindowHandle->killTimer(id);
}

// Keeps at most one timer, running only while calibration is on or the help form is pending.
// Callers change the flags first and then call this; an id of 0 means no timer.
void TSetupSupporter::UpdateTimer()
{
    if (FTimerId != 0) {
        KillSystemTimer(FTimerId);
        FTimerId = 0;
    }
    if (!FCalibrating && !FHelpPending)
        return;
    FTimerId = SetSystemTimer(100);
    if (FTimerId == 0)
        throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::SetCalibrating(bool Value)
{
    // Setting the same value again must not restart the interval.
    if (Value == FCalibrating)
        return;
    FCalibrating = Value;
    UpdateTimer();
}

void TSetupSupporter::TimerTick()
{
    // The help form takes a whole tick. If calibration is on too, UpdateTimer starts a new
    // interval and the first pass comes with the next tick.
    if (FHelpPending) {
        if (FHelpForm) {
            FHelpForm->show();
            FHelpForm->raise();
            FHelpForm->activateWindow();
        }
        FHelpPending = false;
        UpdateTimer();
    } else if (FCalibrating) {
        // A tick that was already under way when calibration stopped runs no pass.
        CalibrationPass();
    }
}

// ---- Calibration ----

void TSetupSupporter::AddCalibDisplay(TCalibDisplay *display)
{
    if (!display || FCalibDisplays.contains(display))
        return;
    // The supporter becomes the display's parent and deletes it along with itself.
    display->setParent(this);
    FCalibDisplays.append(display);
    // A display deleted earlier by someone else takes itself off the list, so the loops over it
    // meet no dangling pointer. Only the pointer value is compared, as the display is already
    // being destroyed.
    connect(display, &QObject::destroyed, this, [this, display] { FCalibDisplays.removeAll(display); });
}

void TSetupSupporter::SetCalibButtons(const TNotifyEvent &handler, const QString &caption)
{
    for (TCalibDisplay *display : FCalibDisplays) {
        if (QPushButton *button = display->CalibButton()) {
            setClickHandler(button, handler);
            button->setText(caption);
        }
    }
}

void TSetupSupporter::StartCalibration(QObject *)
{
    if (FChangeButtons)
        SetCalibButtons(OnStopButtonClick, QStringLiteral("Stop"));
    SetCalibrating(true);
}

void TSetupSupporter::StopCalibration(QObject *)
{
    // The buttons are switched even if calibration is already off; CalibrationPass relies on this
    // after it has stopped the timer itself.
    if (FChangeButtons)
        SetCalibButtons(OnStartButtonClick, QStringLiteral("Start"));
    SetCalibrating(false);
}

void TSetupSupporter::CalibrationPass()
{
    QPointer<TSetupSupporter> alive(this); // a message box runs the event loop
    if (const TNotifyEvent beginCalib = FOnBeginCalib)
        beginCalib(this);
    // Read after the begin handler has run, so a handler assigned there already serves this pass.
    const TCalibEvent getCalibString = OnGetCalibString; // a handler may replace itself
    if (!getCalibString) {
        // The timer is stopped before the box opens, because ticks would otherwise go on arriving
        // while it waits for an answer.
        SetCalibrating(false);
        platform::showMessageBox(
            QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."),
            QStringLiteral("OnGetCalibString Not Assigned"),
            platform::MB_ICONWARNING | platform::MB_SETFOREGROUND | platform::MB_TOPMOST);
        if (alive)
            StopCalibration(this);
        return;
    }
    for (TCalibDisplay *display : FCalibDisplays) {
        if (QWidget *prompt = display->PromptControl())
            prompt->hide();
    }
    // The flag starts true and is passed along to each channel's call; if it is still true after
    // the last one, the pass counts as a total failure. With FChannels at 0 no call is made and
    // the failure message appears.
    bool itsAllBad = true;
    for (int channel = 0; channel < FChannels; ++channel) {
        const QString text = getCalibString(this, quint8(channel), itsAllBad);
        ShowChannel(quint8(channel), text);
    }
    if (!itsAllBad)
        return;
    SetCalibrating(false);
    // MB_DEFBUTTON2 makes Cancel the default, so pressing Enter does not retry.
    const int answer = platform::showMessageBox(
        QStringLiteral(
            "Total A/D failure. The card may not be installed, or it may be installed at a different "
            "base address."),
        QStringLiteral("Total A/D failure"),
        platform::MB_RETRYCANCEL | platform::MB_ICONWARNING | platform::MB_DEFBUTTON2 |
            platform::MB_SETFOREGROUND | platform::MB_TOPMOST);
    if (!alive)
        return;
    // Retry only restarts the timer, as the buttons have not been changed since the start.
    // Otherwise StopCalibration puts them back to "Start".
    if (answer == platform::IDRETRY)
        SetCalibrating(true);
    else
        StopCalibration(this);
}

// The channel number is also the row index: channel 3 with the text "1.25" replaces the fourth
// item with "Channel 3", a tab and "1.25". The rows must exist beforehand, since none are added
// here.
void TSetupSupporter::ShowChannel(quint8 Channel, const QString &Text)
{
    const QString line = QStringLiteral("Channel ") + QString::number(Channel) + QLatin1Char('\t') + Text;
    for (TCalibDisplay *display : FCalibDisplays) {
        QComboBox *readings = display->ReadingsBox();
        if (!readings)
            continue;
        // setItemText would silently ignore a missing row. With 8 items, channels 0 to 7 fit and
        // channel 8 throws, which ends the pass and is reported by WndProc.
        if (Channel >= readings->count())
            throw std::out_of_range("List index out of bounds (" + std::to_string(Channel) + ")");
        readings->setItemText(Channel, line);
    }
}
