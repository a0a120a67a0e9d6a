// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include "StatusLabel.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <cstdint>

class QTimer;
class TImage;
class TImageList;

// ---- The device state, one instance per process ----
// Channel n of the device is bit n of every 32-bit word; ports A, B, C and D are channels
// 0-7, 8-15, 16-23 and 24-31.

inline constexpr int ChannelCount = 32;

// The device index with which the program first tries to configure a device without
// asking the user.
inline constexpr int32_t AutoDeviceIndex = -3;

// The device index passed to every library call after start-up: -3, or the row chosen in
// the selection dialog.
extern int32_t DeviceIndex;
// Direction of each channel: bit set = output.
extern uint32_t OutputMask;
// The levels to drive on outputs and the levels last read back, in one word.
extern uint32_t DataBits;
// The level images must be brought up to date at the next successful read.
extern bool RedrawNeeded;
// A read failed since the device was last configured: it may have been unplugged and have come
// back powered up with every channel an input, so the next successful read configures it again.
extern bool ReconfigureNeeded;
// The six level pictures, copied out of the window's image list.
extern QImage LowLit, InputLit, HighLit, LowDim, InputDim, HighDim;
// The image controls of the rows "Out Low", "Input" and "Out High", by channel.
extern std::array<TImage *, ChannelCount> LowImages, InputImages, HighImages;

// The application's request to end, made before its message loop runs: the loop ends as
// soon as it starts, and the main window is never shown.
void TerminateApplication();
bool ApplicationTerminated();

// The port control window "Sample": the 32 channels as four ports of eight, each channel a
// column of three picture buttons (Out High, Input, Out Low), and the status of the last
// read between the upper and the lower ports. Its components come from the stored
// description (MainUnit_form.cpp); the 96 image controls and 42 labels are found by their
// names (LevelImage0H ... LevelImage31L, Label1 ... Label42), and the image controls also
// through the module's three tables.
class TMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    TStatusLabel *StatusLabel = nullptr;
    QTimer *ReadTime = nullptr;
    TImageList *LevelImages = nullptr;

public slots:
    void FormCreate(QObject *Sender);
    void LevelImageHClick(QObject *Sender);
    void LevelImageIClick(QObject *Sender);
    void LevelImageLClick(QObject *Sender);
    void ReadTimeTimer(QObject *Sender);

private:
    // The stored description, read in this order (MainUnit_form.cpp).
    void LoadStoredDescription();
    void LoadWindowSettings();
    void LoadLabels();
    void LoadLevelImages();
    void LoadReadTime();
    void LoadImageList();

    // The last step of FormCreate, once a device is configured.
    void PrepareWindow();
};
