// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The stored description of the port control window: data only. Components are created in
// stored order; the tables hold their property values.

#include "MainUnit.h"

#include "Image.h"
#include "ImageList.h"
#include "LevelPictures.h"
#include "SampleAccessible.h"
#include "SampleTexts.h"
#include "StoredFont.h"
#include "WindowPlacement.h"

#include <QLabel>
#include <QTimer>

namespace {

struct LabelData
{
    const char *name;
    const char *text;
    int left, top, width, height;
    Qt::Alignment alignment;
};

constexpr Qt::Alignment RowCaption = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment BitNumber = Qt::AlignCenter;
constexpr Qt::Alignment PortCaption = Qt::AlignHCenter | Qt::AlignTop;

const LabelData Labels[] = {
    {"Label1", "Out High", 0, 56, 49, 24, RowCaption},
    {"Label2", "Input", 0, 80, 49, 24, RowCaption},
    {"Label3", "Out Low", 0, 104, 49, 24, RowCaption},
    {"Label4", "Out High", 0, 168, 49, 24, RowCaption},
    {"Label5", "Input", 0, 192, 49, 24, RowCaption},
    {"Label6", "Out Low", 0, 216, 49, 24, RowCaption},
    {"Label7", "0", 280, 32, 25, 17, BitNumber},
    {"Label8", "1", 248, 32, 25, 17, BitNumber},
    {"Label9", "2", 216, 32, 25, 17, BitNumber},
    {"Label10", "3", 184, 32, 25, 17, BitNumber},
    {"Label11", "4", 152, 32, 25, 17, BitNumber},
    {"Label12", "5", 120, 32, 25, 17, BitNumber},
    {"Label13", "6", 88, 32, 25, 17, BitNumber},
    {"Label14", "7", 56, 32, 25, 17, BitNumber},
    {"Label15", "0", 568, 32, 25, 17, BitNumber},
    {"Label16", "1", 536, 32, 25, 17, BitNumber},
    {"Label17", "2", 504, 32, 25, 17, BitNumber},
    {"Label18", "3", 472, 32, 25, 17, BitNumber},
    {"Label19", "4", 440, 32, 25, 17, BitNumber},
    {"Label20", "5", 408, 32, 25, 17, BitNumber},
    {"Label21", "6", 376, 32, 25, 17, BitNumber},
    {"Label22", "7", 344, 32, 25, 17, BitNumber},
    {"Label23", "0", 280, 248, 25, 17, BitNumber},
    {"Label24", "1", 248, 248, 25, 17, BitNumber},
    {"Label25", "2", 216, 248, 25, 17, BitNumber},
    {"Label26", "3", 184, 248, 25, 17, BitNumber},
    {"Label27", "4", 152, 248, 25, 17, BitNumber},
    {"Label28", "5", 120, 248, 25, 17, BitNumber},
    {"Label29", "6", 88, 248, 25, 17, BitNumber},
    {"Label30", "7", 56, 248, 25, 17, BitNumber},
    {"Label31", "0", 568, 248, 25, 17, BitNumber},
    {"Label32", "1", 536, 248, 25, 17, BitNumber},
    {"Label33", "2", 504, 248, 25, 17, BitNumber},
    {"Label34", "3", 472, 248, 25, 17, BitNumber},
    {"Label35", "4", 440, 248, 25, 17, BitNumber},
    {"Label36", "5", 408, 248, 25, 17, BitNumber},
    {"Label37", "6", 376, 248, 25, 17, BitNumber},
    {"Label38", "7", 344, 248, 25, 17, BitNumber},
    {"Label39", "Port A", 56, 8, 249, 17, PortCaption},
    {"Label40", "Port B", 344, 8, 249, 17, PortCaption},
    {"Label41", "Port C", 56, 272, 249, 17, PortCaption},
    {"Label42", "Port D", 344, 272, 249, 17, PortCaption},
    {"StatusLabel", "", 248, 136, 153, 25, Qt::AlignCenter},
};

// Places of the image controls. Within a port bit 0 stands at the right, bit 7 at the left.
constexpr int BitLeftPortsAC[8] = {280, 248, 216, 184, 152, 120, 88, 56};
constexpr int BitLeftPortsBD[8] = {568, 536, 504, 472, 440, 408, 376, 344};

struct ImageRowData
{
    char letter;
    void (TMainForm::*handler)(QObject *);
    int topUpperPorts; // ports A and B
    int topLowerPorts; // ports C and D
};

const ImageRowData ImageRows[] = {
    {'H', &TMainForm::LevelImageHClick, 56, 168},
    {'I', &TMainForm::LevelImageIClick, 80, 192},
    {'L', &TMainForm::LevelImageLClick, 104, 216},
};

constexpr int ImageSize = 24;
constexpr QSize OuterSize(633, 324);
constexpr int ReadInterval = 100;

} // namespace

void TMainForm::LoadStoredDescription()
{
    LoadWindowSettings();
    LoadLabels();
    LoadLevelImages();
    LoadReadTime();
    LoadImageList();
}

void TMainForm::LoadWindowSettings()
{
    // Before the window is named: naming it tells screen readers, which makes its interface.
    installSampleAccessibility();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Sample"));
    setAccessibleName(QStringLiteral("Sample"));
    setFont(platform::formFont());
    // The stored place (311, 81) is not used: the window opens centred on the screen.
    WindowPlacement::placeCentred(this, OuterSize);
}

void TMainForm::LoadLabels()
{
    for (const LabelData &data : Labels) {
        const QString text = QString::fromLatin1(data.text);
        const bool status = qstrcmp(data.name, "StatusLabel") == 0;
        QLabel *label = status ? new TStatusLabel(text, this) : new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(data.name));
        label->setGeometry(data.left, data.top, data.width, data.height);
        label->setAlignment(data.alignment);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    StatusLabel = findChild<TStatusLabel *>(QStringLiteral("StatusLabel"), Qt::FindDirectChildrenOnly);
}

// The pictures are created channel by channel, and within a channel row by row, which is the
// order Tab walks them: port A to port D, bit 0 to bit 7 within a port (the order of the channel
// numbers, which screen readers say first), and Out High, Input, Out Low within a bit, top to
// bottom. Tab reaches them; a click does not take the focus, so the mouse changes nothing of
// the look.
void TMainForm::LoadLevelImages()
{
    for (int channel = 0; channel < ChannelCount; ++channel) {
        const int port = channel / 8;
        const int bit = channel % 8;
        const bool leftPort = port == 0 || port == 2;
        const bool upperPort = port < 2;
        const int left = leftPort ? BitLeftPortsAC[bit] : BitLeftPortsBD[bit];
        for (const ImageRowData &row : ImageRows) {
            auto *image = new TImage(this);
            image->setObjectName(QStringLiteral("LevelImage%1%2").arg(channel).arg(QLatin1Char(row.letter)));
            image->SetTag(channel);
            image->SetCaption(sampletexts::levelImageCaption(channel, row.letter));
            image->setAccessibleDescription(sampletexts::levelImageAction(row.letter));
            image->setFocusPolicy(Qt::TabFocus);
            image->setGeometry(left, upperPort ? row.topUpperPorts : row.topLowerPorts, ImageSize, ImageSize);
            const auto handler = row.handler;
            image->OnClick = [this, handler](QObject *sender) { (this->*handler)(sender); };
        }
    }
}

void TMainForm::LoadReadTime()
{
    // Disabled here; the window preparation starts it.
    ReadTime = new QTimer(this);
    ReadTime->setObjectName(QStringLiteral("ReadTime"));
    ReadTime->setInterval(ReadInterval);
    connect(ReadTime, &QTimer::timeout, this, [this] { ReadTimeTimer(ReadTime); });
}

void TMainForm::LoadImageList()
{
    using levelpictures::LevelPicture;
    LevelImages = new TImageList(ImageSize, ImageSize, this);
    LevelImages->setObjectName(QStringLiteral("LevelImages"));
    for (LevelPicture picture : {LevelPicture::LowLit, LevelPicture::InputLit, LevelPicture::HighLit,
                                 LevelPicture::LowDim, LevelPicture::InputDim, LevelPicture::HighDim})
        LevelImages->Add(levelpictures::drawLevelPicture(picture));
}
