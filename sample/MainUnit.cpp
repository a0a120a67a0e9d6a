// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "MainUnit.h"

#include "ChannelPictures.h"
#include "DetectUnit.h"
#include "Image.h"
#include "ImageList.h"
#include "LevelPictures.h"
#include "OZMIUSB.h"
#include "SampleTexts.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVariant>

int32_t DeviceIndex = AutoDeviceIndex;
uint32_t OutputMask = 0;
uint32_t DataBits = 0xFFFFFFFF;
bool RedrawNeeded = false;
bool ReconfigureNeeded = false;
QImage LowLit, InputLit, HighLit, LowDim, InputDim, HighDim;
std::array<TImage *, ChannelCount> LowImages = {}, InputImages = {}, HighImages = {};

namespace {

bool TerminateRequested = false;

// The channel a clicked control stands for, from its Tag; -1 for a control that carries
// no channel number.
int ChannelOf(QObject *control)
{
    const int channel = control ? control->property("Tag").toInt() : -1;
    return channel >= 0 && channel < ChannelCount ? channel : -1;
}

uint32_t ChannelBit(int channel)
{
    return uint32_t(1) << channel;
}

using levelpictures::LevelPicture;

const QImage &Bitmap(LevelPicture picture)
{
    switch (picture) {
    case LevelPicture::LowLit:
        return LowLit;
    case LevelPicture::InputLit:
        return InputLit;
    case LevelPicture::HighLit:
        return HighLit;
    case LevelPicture::LowDim:
        return LowDim;
    case LevelPicture::InputDim:
        return InputDim;
    case LevelPicture::HighDim:
        break;
    }
    return HighDim;
}

// Gives a control of the row `row` ('H', 'I' or 'L') a copy of one of the six bitmaps, and
// with it the state that screen readers and its tooltip tell.
void ShowPicture(TImage *control, char row, LevelPicture picture)
{
    control->SetPicture(Bitmap(picture));
    control->SetPictureState(sampletexts::levelPictureState(row, picture));
    control->SetLit(levelpictures::isLit(picture));
}

// Puts up a channel's pictures; a button without one keeps what it shows.
void ShowChannel(int channel, const channelpictures::ChannelPictures &pictures)
{
    if (pictures.low)
        ShowPicture(LowImages[channel], 'L', *pictures.low);
    if (pictures.input)
        ShowPicture(InputImages[channel], 'I', *pictures.input);
    if (pictures.high)
        ShowPicture(HighImages[channel], 'H', *pictures.high);
}

// Sends the direction mask and the data word to the device.
void ConfigureDevice()
{
    DIO_Configure(uint32_t(DeviceIndex), 0, &OutputMask, &DataBits);
}

// The first successful read after failed ones. A device that was unplugged and plugged in
// again has powered up with every channel an input, while the window still shows (and the
// clicks still write to) the outputs the user set. So it gets its directions and output levels
// again. The word sent is the one the window showed before this tick's read, `shownWord`: the
// read has just replaced the output bits with what the powered-up board reads on those (now
// input) channels, and sending that would lose the levels the user set. Then the levels are
// read once more, so that this tick shows what the board does once configured. The configure's
// own result is not examined, as nowhere else: the read that follows tells what the board does.
uint32_t ConfigureAgainAndRead(uint32_t shownWord)
{
    DataBits = shownWord;
    ConfigureDevice();
    return DIO_ReadAll(uint32_t(DeviceIndex), &DataBits);
}

// After a click on Out High or Out Low: an output only needs the new levels; an input
// first becomes an output.
void DriveChannel(int channel)
{
    const uint32_t bit = ChannelBit(channel);
    if (OutputMask & bit) {
        DIO_WriteAll(uint32_t(DeviceIndex), &DataBits);
    } else {
        OutputMask |= bit;
        ConfigureDevice();
    }
}

// Brings every channel's pictures in line with the directions and the levels read back.
void RedrawChannels()
{
    for (int channel = 0; channel < ChannelCount; ++channel)
        ShowChannel(channel, channelpictures::afterRead(OutputMask, DataBits, channel));
}

} // namespace

void TerminateApplication()
{
    TerminateRequested = true;
    // Queued, so that the message loop ends as soon as it starts.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
}

bool ApplicationTerminated()
{
    return TerminateRequested;
}

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    LoadStoredDescription();
    FormCreate(this);
}

TMainForm::~TMainForm()
{
    // The controls go with the window; the tables must not point at them afterwards.
    LowImages.fill(nullptr);
    InputImages.fill(nullptr);
    HighImages.fill(nullptr);
}

void TMainForm::FormCreate(QObject *)
{
    LowLit = InputLit = HighLit = LowDim = InputDim = HighDim = QImage();
    DeviceIndex = AutoDeviceIndex;
    OutputMask = 0;
    DataBits = 0xFFFFFFFF;
    ReconfigureNeeded = false;
    if (DIO_Configure(uint32_t(DeviceIndex), 0, &OutputMask, &DataBits) != 0) {
        TDetectForm DetectForm(this);
        if (DetectForm.exec() != QDialog::Accepted) {
            TerminateApplication();
            return;
        }
        DeviceIndex = DetectForm.SelectedDevice;
        // The chosen device is configured; a failure here shows in the reads that follow.
        ConfigureDevice();
    }
    PrepareWindow();
}

void TMainForm::PrepareWindow()
{
    for (int channel = 0; channel < ChannelCount; ++channel) {
        const QString stem = QStringLiteral("LevelImage") + QString::number(channel);
        LowImages[channel] = findChild<TImage *>(stem + QLatin1Char('L'), Qt::FindDirectChildrenOnly);
        InputImages[channel] = findChild<TImage *>(stem + QLatin1Char('I'), Qt::FindDirectChildrenOnly);
        HighImages[channel] = findChild<TImage *>(stem + QLatin1Char('H'), Qt::FindDirectChildrenOnly);
    }
    LevelImages->GetBitmap(0, LowLit);
    LevelImages->GetBitmap(1, InputLit);
    LevelImages->GetBitmap(2, HighLit);
    LevelImages->GetBitmap(3, LowDim);
    LevelImages->GetBitmap(4, InputDim);
    LevelImages->GetBitmap(5, HighDim);
    // The look of an input channel before its first reading.
    for (int channel = 0; channel < ChannelCount; ++channel)
        ShowChannel(channel, channelpictures::chosen('I'));
    RedrawNeeded = true;
    ReadTime->start();
}

void TMainForm::LevelImageHClick(QObject *Sender)
{
    const int channel = ChannelOf(Sender);
    if (channel < 0)
        return;
    DataBits |= ChannelBit(channel);
    ShowChannel(channel, channelpictures::chosen('H'));
    DriveChannel(channel);
    RedrawNeeded = true;
}

void TMainForm::LevelImageLClick(QObject *Sender)
{
    const int channel = ChannelOf(Sender);
    if (channel < 0)
        return;
    DataBits &= ~ChannelBit(channel);
    ShowChannel(channel, channelpictures::chosen('L'));
    DriveChannel(channel);
    RedrawNeeded = true;
}

void TMainForm::LevelImageIClick(QObject *Sender)
{
    const int channel = ChannelOf(Sender);
    if (channel < 0)
        return;
    OutputMask &= ~ChannelBit(channel);
    // Sent even when the channel was an input already: a click repeats the call.
    ConfigureDevice();
    ShowChannel(channel, channelpictures::chosen('I'));
    RedrawNeeded = true;
}

void TMainForm::ReadTimeTimer(QObject *)
{
    // The word the window shows: the levels it drives on outputs and the levels last read.
    const uint32_t previous = DataBits;
    uint32_t result = DIO_ReadAll(uint32_t(DeviceIndex), &DataBits);
    if (result == 0 && ReconfigureNeeded)
        result = ConfigureAgainAndRead(previous);
    StatusLabel->ShowStatus(sampletexts::readStatusText(result));
    if (result != 0) {
        // A failed read answers no levels, whatever the library left in the word: the word
        // keeps the levels the window shows, which the clicks and the configuration after the
        // device's return send.
        DataBits = previous;
        ReconfigureNeeded = true;
        return; // the pictures keep their look; a pending redraw waits for a good read
    }
    ReconfigureNeeded = false;
    if (DataBits != previous)
        RedrawNeeded = true;
    if (RedrawNeeded) {
        RedrawChannels();
        RedrawNeeded = false;
    }
}
