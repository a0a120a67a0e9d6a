// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

#include <array>

// Where everything sits on the board photograph, in picture pixels (600 x 500, about 6.3 pixels
// per millimetre, so a 2.54 mm pin pitch is 16 pixels). Only data: the painters read it.
namespace boardphoto {

constexpr int PictureWidth = 600;
constexpr int PictureHeight = 500;
constexpr qreal PinPitch = 16.0;     // 2.54 mm headers
constexpr qreal FinePinPitch = 13.0; // the 2 mm option headers

// The spots that the setup guide rings. Each part is drawn with its body inside the ring's
// rectangle, so the guide's highlights land on them.
enum SpotId
{
    OptionJumpers,
    Led,
    UsbSocket,
    DcJack,
    DataHeader,
    PullJumper0,
    PullJumper1,
    PullJumper2,
    PullJumper3,
    PowerJumper,
    SpotCount
};

struct Spot
{
    const char *name;
    QRect highlight; // the ring's rectangle
    QRectF body;     // the part's body (for a jumper: its pin strip)
};

extern const std::array<Spot, SpotCount> Spots;

// The four ports: a bus buffer chip, a row of series resistors, the pull jumper and the rows
// of the 50-pin header that carry the port's eight lines.
struct Port
{
    const char *label;      // silkscreen over the pull jumper
    const char *jumperName; // designator of the pull jumper
    const char *chipName;   // designator of the buffer chip
    SpotId jumper;
    qreal centreY;      // the port's band: its jumper, chip and lanes are centred here
    int firstHeaderRow; // row of the header (0 = top) of the port's first line
};

extern const std::array<Port, 4> Ports;

// Lanes of the port's eight lines, as offsets from the port's centre: four pass above the pull
// jumper and four below it.
extern const std::array<qreal, 8> LaneOffsets;

constexpr QRectF BoardOutline(14, 8, 583, 482);
constexpr qreal BoardCornerRadius = 9.0;
extern const std::array<QPointF, 4> MountingHoles;

// The 50-pin header: 25 rows of two pins.
constexpr int HeaderRows = 25;
QPointF headerPin(int row, int column);

// Chips and other parts that are not spots (bodies, without leads).
constexpr QRectF UsbChip(132, 206, 40, 40);    // USB interface, 32 leads
constexpr QRectF Controller(212, 148, 64, 64); // controller, 64 leads
constexpr QRectF Crystal(134, 270, 58, 22);    // the controller's clock
constexpr QRectF Regulator(128, 326, 40, 22);  // 5 V regulator, tab on top
constexpr QRectF InputDiode(108, 392, 22, 13); // reverse-polarity diode after the DC jack
constexpr QPointF BulkCapacitor(158, 410);     // centres of the two electrolytic capacitors
constexpr QPointF OutputCapacitor(205, 440);
constexpr qreal CapacitorRadius = 17.0;
constexpr qreal BufferChipLeft = 300.0; // the four port buffers, 20 leads each
constexpr QSizeF BufferChipSize(32, 80);
constexpr qreal ResistorColumn = 476.0; // left end of the series resistors
constexpr QPointF Fiducials[] = {{120, 472}, {500, 20}};

} // namespace boardphoto
