// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "HelpForm.h"
#include "PCIForm.h"
#include "TechForm.h"

#include <QLabel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <stdexcept>

class QEvent;
class QComboBox;
class QPushButton;
class QWidget;
class TCalibDisplay;

// The system ran out of a resource it needs, such as a timer.
class EOutOfResources : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The part of a setup guide that does not depend on the board picture: the header line on
// the main window, the help and technical-support windows, the optional installed-cards
// window fed by the PCI driver library, and the calibration passes driven by its timer.
// It builds everything at the first idle moment after the main window exists (AppIdle).
class TSetupSupporter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CompanyName READ CompanyName WRITE SetCompanyName)
    Q_PROPERTY(QString CardNameA READ CardNameA WRITE SetCardNameA)
    Q_PROPERTY(QString CardNameB READ CardNameB WRITE SetCardNameB)
    Q_PROPERTY(bool UseCardNameB READ UseCardNameB WRITE SetUseCardNameB)
    Q_PROPERTY(QString CallHow READ CallHow WRITE SetCallHow)
    Q_PROPERTY(bool MultiPort READ MultiPort WRITE SetMultiPort)
    Q_PROPERTY(quint8 Channels READ Channels WRITE SetChannels)
    Q_PROPERTY(bool ChangeButtons READ ChangeButtons WRITE SetChangeButtons)
    Q_PROPERTY(bool bSeries READ bSeries WRITE SetbSeries)

public:
    using TNotifyEvent = std::function<void(QObject *Sender)>;
    using TPCIEvent = std::function<QString(QObject *Sender, qint32 CardIndex)>;
    using TCalibEvent = std::function<QString(QObject *Sender, quint8 Channel, bool &ItsAllBad)>;

    // The owner is the main window, which frees the supporter.
    explicit TSetupSupporter(QWidget *owner);
    ~TSetupSupporter() override;

    QString CompanyName() const { return FCompanyName; }
    void SetCompanyName(const QString &value) { FCompanyName = value; }
    QString CardNameA() const { return FCardNameA; }
    void SetCardNameA(const QString &value) { FCardNameA = value; }
    QString CardNameB() const { return FCardNameB; }
    void SetCardNameB(const QString &value) { FCardNameB = value; }
    bool UseCardNameB() const { return FUseCardNameB; }
    void SetUseCardNameB(bool value) { FUseCardNameB = value; }
    QString CallHow() const { return FCallHow; }
    void SetCallHow(const QString &value) { FCallHow = value; }
    bool MultiPort() const { return FMultiPort; }
    void SetMultiPort(bool value) { FMultiPort = value; }
    quint8 Channels() const { return FChannels; }
    void SetChannels(quint8 value) { FChannels = value; }
    bool ChangeButtons() const { return FChangeButtons; }
    void SetChangeButtons(bool value) { FChangeButtons = value; }
    bool bSeries() const { return FbSeries; }
    void SetbSeries(bool value) { FbSeries = value; }

    // Events. OnGetCardString assigned means the installed-cards features exist.
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;
    const TNotifyEvent &OnBeginCalib() const { return FOnBeginCalib; }
    void SetOnBeginCalib(TNotifyEvent value);

    // The windows and the header, once built; none before.
    TPCIForm *PCIForm() const { return FPCIForm; }
    THelpForm *HelpForm() const { return FHelpForm; }
    TTechForm *TechForm() const { return FTechForm; }
    QLabel *HeaderLabel() const { return FHeaderLabel; }

    // The application's idle handler: unhooks itself and builds, so it runs once.
    void AppIdle(QObject *Sender, bool &Done);
    void BuildForms();
    void DisplayPCIClick(QObject *Sender);
    void CloseButtonClick(QObject *Sender);

    // The hidden window's message handler: answers True for a message it handled.
    bool WndProc(QEvent *Message);
    void UpdateTimer();
    void TimerTick();
    bool HelpPending() const { return FHelpPending; }
    bool TimerRunning() const { return FTimerId != 0; }

    // ---- Calibration ----
    bool Calibrating() const { return FCalibrating; }
    void SetCalibrating(bool Value);
    // Registers a display from the places where the owner keeps its controls (see
    // TCalibDisplay); the supporter owns the entry.
    void AddCalibDisplay(TCalibDisplay *display);
    const QList<TCalibDisplay *> &CalibDisplays() const { return FCalibDisplays; }
    // Switches calibration on: the display buttons (with ChangeButtons) become "Stop" buttons
    // running OnStopButtonClick, and passes begin at the next tick.
    void StartCalibration(QObject *Sender);
    // Gives the buttons back their start state (with ChangeButtons) and leaves calibrating.
    void StopCalibration(QObject *Sender);
    // One calibration pass, as each tick runs it while calibrating.
    void CalibrationPass();
    // Writes one channel's line into every readings box.
    void ShowChannel(quint8 Channel, const QString &Text);

protected:
    // The timer of the hidden window: starting answers its id, or 0 when no timer is left.
    virtual int SetSystemTimer(int milliseconds);
    virtual void KillSystemTimer(int id);

private:
    QWidget *Owner() const;
    void BuildHeaderLabel();
    void AddDisplayPCIEntry(const QString &cardName);
    bool ListCards();
    void SetCalibButtons(const TNotifyEvent &handler, const QString &caption);

    QString FCompanyName;
    QString FCardNameA;
    QString FCardNameB;
    bool FUseCardNameB = false;
    QString FCallHow;
    bool FMultiPort = false;
    quint8 FChannels = 8;
    bool FChangeButtons = true;
    bool FbSeries = true;
    bool FHelpPending = false;
    bool FCalibrating = false;
    QObject *FWindowHandle = nullptr;
    int FTimerId = 0;
    // Set while a tick runs, its message boxes and its error display included: ticks that
    // arrive meanwhile are dropped, so passes never overlap or pile up behind an open box.
    bool FInTick = false;
    TNotifyEvent FOnBeginCalib;
    QPointer<QLabel> FHeaderLabel;
    QPointer<TPCIForm> FPCIForm;
    QPointer<THelpForm> FHelpForm;
    QPointer<TTechForm> FTechForm;
    QList<TCalibDisplay *> FCalibDisplays;
};
