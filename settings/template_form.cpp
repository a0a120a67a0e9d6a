// The stored description of the main window of Settings: data only. Components are created
// in stored order; the tables hold their property values.

#include "template.h"

#include "BoardImage.h"
#include "JpegImage.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace {

struct MenuEntryData
{
    const char *name;
    const char *caption;
};

struct RadioPanelData
{
    const char *name;
    TRadioPanel *TMainForm::*field;
    int left, top, width, height;
    QStringList lines;
};

const QStringList PowerPanelLines = {
    QStringLiteral("If you have ordered the -P version of this card you can use the provided external power supply "
                   "for higher current capabilities. To do so, set the jumper position to VEXT and plug in power "
                   "before plugging in the USB cable.")};
const QStringList OptPanelLines = {QStringLiteral("These jumpers are reserved for future options.")};
const QStringList USBPanelLines = {QStringLiteral("The USB connector on this board is a USB type B socket.")};
const QStringList DataPanelLines = {QStringLiteral("The digital pins are on this 50-pin header."), QStringLiteral(" ")};
const QStringList LEDPanelLines = {QStringLiteral("LED indicates Power and Activity")};
const QStringList DCINPanelLines = {QStringLiteral("DC Input power connector")};
const QStringList PullPanelLines = {
    QStringLiteral("Each port's digital bits can be pulled up or down, when in input mode or tristated. For pull-ups "
                   "(most common), install these jumpers in the +5V position. For pull-downs, install these jumpers "
                   "in the GND position.")};

// In creation order, which is also their tab order 1 to 7.
const std::array<RadioPanelData, 7> RadioPanels = {{
    {"PowerPanel", &TMainForm::PowerPanel, 233, 456, 296, 121, PowerPanelLines},
    {"OptPanel", &TMainForm::OptPanel, 336, 16, 145, 89, OptPanelLines},
    {"USBPanel", &TMainForm::USBPanel, -184, 248, 242, 9, USBPanelLines},
    {"DataPanel", &TMainForm::DataPanel, 744, 56, 242, 9, DataPanelLines},
    {"LEDPanel", &TMainForm::LEDPanel, -88, 96, 145, 9, LEDPanelLines},
    {"DCINPanel", &TMainForm::DCINPanel, -72, 400, 113, 9, DCINPanelLines},
    {"PullPanel", &TMainForm::PullPanel, 744, 200, 194, 105, PullPanelLines},
}};

QFont storedFont()
{
    // "MS Sans Serif", 8 point at 96 pixels per inch; the metric-compatible free faces
    // stand in where it is not installed.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    return font;
}

} // namespace

void TMainForm::LoadStoredDescription()
{
    LoadWindowSettings();
    LoadMenu();
    LoadBoardImage();
    LoadHighlights();
    LoadRadioPanels();
    LoadPanelControls();
    LoadSetupSupporter();
    ResolveReferences();
}

void TMainForm::LoadWindowSettings()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Setup"));
    setFont(storedFont());
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    // Nominal bounds before maximising; the window opens maximised.
    setGeometry(312, 80, 873, 653);
    setWindowState(Qt::WindowMaximized);
}

void TMainForm::LoadMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);

    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    Exit2 = File1->addAction(QStringLiteral("&Exit"));
    Exit2->setObjectName(QStringLiteral("Exit2"));
    connect(Exit2, &QAction::triggered, this, [this] { Exit2Click(Exit2); });

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Howtousethisprogram1 = Help1->addAction(QStringLiteral("H&ow to use this program"));
    Howtousethisprogram1->setObjectName(QStringLiteral("Howtousethisprogram1"));
    connect(Howtousethisprogram1, &QAction::triggered, this,
            [this] { Howtousethisprogram1Click(Howtousethisprogram1); });
    TechnicalSupport1 = Help1->addAction(QStringLiteral("&Technical Support"));
    TechnicalSupport1->setObjectName(QStringLiteral("TechnicalSupport1"));
    connect(TechnicalSupport1, &QAction::triggered, this, [this] { TechnicalSupport1Click(TechnicalSupport1); });
}

void TMainForm::LoadBoardImage()
{
    BoardImage1 = new TBoardImage(ClientArea());
    BoardImage1->setObjectName(QStringLiteral("BoardImage1"));
    BoardImage1->setGeometry(134, 2, 600, 500);
    BoardImage1->SetMenu(MainMenu1);
    BoardImage1->SetAutoSize(false);
    BoardImage1->SetStretch(true);
    BoardImage1->SetPicture(setupctrls::loadJpeg(QStringLiteral(":/settings/board.jpg")));
}

namespace {

struct HighlightData
{
    const char *name;
    TBoardHighlight *TMainForm::*field;
    int left, top, width, height;
    THighlightType kind;
    const char *title;
    TRadioPanel *TMainForm::*radioPanel; // resolved once every panel exists
};

// The highlights over the photograph, children of BoardImage1, in stored order (which is the
// order they first paint and so the order of their menu entries).
const std::array<HighlightData, 10> Highlights = {{
    {"OptHighlight", &TMainForm::OptHighlight, 96, 23, 44, 44, htOptions, "&Future Options", &TMainForm::OptPanel},
    {"LedHighlight", &TMainForm::LedHighlight, 0, 96, 92, 30, htOptions, "LED Light", &TMainForm::LEDPanel},
    {"USBHighlight", &TMainForm::USBHighlight, 0, 185, 109, 77, htOptions, "&USB Connector", &TMainForm::USBPanel},
    {"DCINHighlight", &TMainForm::DCINHighlight, 0, 370, 96, 63, htOptions, "DC Input", &TMainForm::DCINPanel},
    {"DataHighlight", &TMainForm::DataHighlight, 550, 49, 50, 408, htOptions, "&Digital Connector",
     &TMainForm::DataPanel},
    {"PullHighlight0", &TMainForm::PullHighlight0, 407, 67, 52, 30, htSettings, "&Pull Up/Down", &TMainForm::PullPanel},
    {"PullHighlight1", &TMainForm::PullHighlight1, 407, 181, 52, 30, htSettings, "&Pull Up/Down", &TMainForm::PullPanel},
    {"PullHighlight2", &TMainForm::PullHighlight2, 407, 294, 52, 30, htSettings, "&Pull Up/Down", &TMainForm::PullPanel},
    {"PullHighlight3", &TMainForm::PullHighlight3, 407, 405, 52, 30, htSettings, "&Pull Up/Down", &TMainForm::PullPanel},
    {"PowerHighlight", &TMainForm::PowerHighlight, 21, 267, 63, 41, htSettings, "&External Power",
     &TMainForm::PowerPanel},
}};

} // namespace

void TMainForm::LoadHighlights()
{
    for (const HighlightData &data : Highlights) {
        auto *highlight = new TBoardHighlight(BoardImage1);
        highlight->SetLoading(true);
        highlight->setObjectName(QString::fromLatin1(data.name));
        highlight->setGeometry(data.left, data.top, data.width, data.height);
        highlight->SetHighlightType(data.kind);
        highlight->SetTitle(QString::fromLatin1(data.title));
        this->*data.field = highlight;
    }
}

void TMainForm::LoadRadioPanels()
{
    QWidget *previous = nullptr;
    for (const RadioPanelData &data : RadioPanels) {
        auto *panel = new TRadioPanel(ClientArea());
        panel->setObjectName(QString::fromLatin1(data.name));
        panel->setGeometry(data.left, data.top, data.width, data.height);
        panel->SetLines(data.lines);
        this->*data.field = panel;
        if (previous)
            setTabOrder(previous, panel);
        previous = panel;
    }
}

void TMainForm::LoadPanelControls()
{
}

void TMainForm::LoadSetupSupporter()
{
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(QStringLiteral("SetSup"));
    SetSup->SetCompanyName(QStringLiteral("Velmor"));
    SetSup->SetCardNameA(QStringLiteral("USB-Orbin-32"));
    SetSup->SetCardNameB(QStringLiteral("USB-Orbin32"));
    SetSup->SetCallHow(QStringLiteral("Monday through Friday between 8:00 AM and 5:00 PM Central Time at (555) 010-4832"));
    SetSup->SetMultiPort(true);
    SetSup->SetChannels(4);
    SetSup->SetChangeButtons(true);
}

void TMainForm::ResolveReferences()
{
    // The panels are stored after the board image, so the highlights take them only now, when
    // every title is known: the four linked pull highlights may then share their panel.
    for (const HighlightData &data : Highlights) {
        TBoardHighlight *highlight = this->*data.field;
        highlight->SetRadioPanel(this->*data.radioPanel);
        highlight->SetLoading(false);
    }
    BoardImage1->SetFirst(PullHighlight0);
}
