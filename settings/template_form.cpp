// The stored description of the main window of Settings: data only. Components are created
// in stored order; the tables hold their property values.

#include "template.h"

#include "BoardImage.h"
#include "BoardPhoto.h"
#include "DcInputSymbol.h"
#include "RadioPanel.h"
#include "SetupSupporter.h"
#include "StoredFont.h"
#include "ThreeJumper.h"
#include "WindowGeometry.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include <array>
#include <map>
#include <variant>
#include <vector>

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

const QStringList PowerPanelLines = {QStringLiteral(
    "If you have ordered the -P version of this card you can use the provided external power supply "
    "for higher current capabilities. To do so, set the jumper position to VEXT and plug in power "
    "before plugging in the USB cable.")};
const QStringList OptPanelLines = {QStringLiteral("These jumpers are reserved for future options.")};
const QStringList USBPanelLines = {QStringLiteral("The USB connector on this board is a USB type B socket.")};
const QStringList DataPanelLines = {QStringLiteral("The digital pins are on this 50-pin header."),
                                    QStringLiteral(" ")};
const QStringList LEDPanelLines = {QStringLiteral("LED indicates Power and Activity")};
const QStringList DCINPanelLines = {QStringLiteral("DC Input power connector")};
const QStringList PullPanelLines = {QStringLiteral(
    "Each port's digital bits can be pulled up or down, when in input mode or tristated. For pull-ups "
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
    setFont(platform::formFont());
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    QPalette white = client->palette();
    white.setColor(QPalette::Window, Qt::white);
    client->setPalette(white);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    // Nominal bounds of the window's frame, which it has once restored; it opens maximised.
    platform::setNominalOuterBounds(this, QRect(312, 80, 873, 653));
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
    connect(TechnicalSupport1, &QAction::triggered, this,
            [this] { TechnicalSupport1Click(TechnicalSupport1); });
}

void TMainForm::LoadBoardImage()
{
    BoardImage1 = new TBoardImage(ClientArea());
    BoardImage1->setObjectName(QStringLiteral("BoardImage1"));
    BoardImage1->setGeometry(134, 2, 600, 500);
    BoardImage1->SetMenu(MainMenu1);
    BoardImage1->SetAutoSize(false);
    BoardImage1->SetStretch(true);
    BoardImage1->SetPicture(boardphoto::take());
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
    // For screen readers, which of the linked spots this is, as printed beside it on the board.
    const char *spot = "";
};

// The highlights over the photograph, children of BoardImage1, in stored order (which is the
// order they first paint and so the order of their menu entries).
const std::array<HighlightData, 10> Highlights = {{
    {"OptHighlight", &TMainForm::OptHighlight, 96, 23, 44, 44, htOptions, "&Future Options",
     &TMainForm::OptPanel},
    {"LedHighlight", &TMainForm::LedHighlight, 0, 96, 92, 30, htOptions, "LED Light", &TMainForm::LEDPanel},
    {"USBHighlight", &TMainForm::USBHighlight, 0, 185, 109, 77, htOptions, "&USB Connector",
     &TMainForm::USBPanel},
    {"DCINHighlight", &TMainForm::DCINHighlight, 0, 370, 96, 63, htOptions, "DC Input",
     &TMainForm::DCINPanel},
    {"DataHighlight", &TMainForm::DataHighlight, 550, 49, 50, 408, htOptions, "&Digital Connector",
     &TMainForm::DataPanel},
    {"PullHighlight0", &TMainForm::PullHighlight0, 407, 67, 52, 30, htSettings, "&Pull Up/Down",
     &TMainForm::PullPanel, "PORT A (JP4)"},
    {"PullHighlight1", &TMainForm::PullHighlight1, 407, 181, 52, 30, htSettings, "&Pull Up/Down",
     &TMainForm::PullPanel, "PORT B (JP5)"},
    {"PullHighlight2", &TMainForm::PullHighlight2, 407, 294, 52, 30, htSettings, "&Pull Up/Down",
     &TMainForm::PullPanel, "PORT C (JP6)"},
    {"PullHighlight3", &TMainForm::PullHighlight3, 407, 405, 52, 30, htSettings, "&Pull Up/Down",
     &TMainForm::PullPanel, "PORT D (JP7)"},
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
        highlight->SetAccessibleSpot(QString::fromLatin1(data.spot));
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

// ---- The setting controls of the power, option and pull panels ----

namespace {

using Handler = void (TMainForm::*)(QObject *sender);

struct ImageData
{
    const char *name;
    QLabel *TMainForm::*field;
    QRect bounds;
    bool autoSize; // the control takes the picture's size
    QImage (*picture)();
    const char *spokenName; // what screen readers call the picture
};

struct JumperData
{
    const char *name;
    TThreeJumper *TMainForm::*field;
    QRect bounds;
    TJumperState state;
    bool allowOpen;
    Handler onClick;
    // What screen readers call the jumper and the ends its shunt sits on (the labels beside
    // the left and the right pins).
    const char *spokenName;
    const char *leftEnd;
    const char *rightEnd;
};

struct LabelData
{
    const char *name;
    QLabel *TMainForm::*field;
    QRect bounds;
    const char *caption;
    bool autoSize; // the label sizes itself to its text
    Qt::Alignment alignment;
};

struct RadioButtonData
{
    const char *name;
    QRadioButton *TMainForm::*field;
    QRect bounds;
    const char *caption;
    bool checked;
    bool tabStop;
    int tabOrder;
    Handler onClick;
};

struct ComboBoxData
{
    const char *name;
    QComboBox *TMainForm::*field;
    QRect bounds;
    std::array<const char *, 2> items;
    int itemHeight;
    int tabOrder;
    Handler onChange;       // the user picking an item
    const char *spokenName; // what screen readers call the list; its value is the item shown
};

using ControlData = std::variant<ImageData, JumperData, LabelData, RadioButtonData, ComboBoxData>;

struct PanelControlsData
{
    TRadioPanel *TMainForm::*panel;
    Handler onEnter;
    std::vector<ControlData> children; // in creation order
};

constexpr bool AutoSized = true;
constexpr bool FixedSize = false;
constexpr Qt::Alignment TopLeft = Qt::AlignLeft | Qt::AlignTop;

const std::array<PanelControlsData, 3> PanelControls = {{
    {&TMainForm::PowerPanel,
     nullptr,
     {
         ImageData{"Image1",
                   &TMainForm::Image1,
                   {154, 16, 112, 48},
                   AutoSized,
                   dcInputSymbol,
                   "DC input jack symbol, GND at the left, +9V at the right"},
         JumperData{"BusPowerJumper",
                    &TMainForm::BusPowerJumper,
                    {48, 32, 43, 18},
                    jsRight,
                    true,
                    &TMainForm::BusPowerJumperClick,
                    "Power jumper",
                    "VEXT",
                    "VUSB"},
         LabelData{"Label1", &TMainForm::Label1, {32, 8, 28, 13}, "VEXT", AutoSized, TopLeft},
         LabelData{"Label2", &TMainForm::Label2, {80, 8, 29, 13}, "VUSB", AutoSized, TopLeft},
         RadioButtonData{"ExtPowerRadio",
                         &TMainForm::ExtPowerRadio,
                         {16, 80, 121, 17},
                         "External Powered",
                         false,
                         false,
                         1,
                         &TMainForm::BusPowerRadioClick},
         RadioButtonData{"BusPowerRadio",
                         &TMainForm::BusPowerRadio,
                         {16, 64, 121, 17},
                         "USB Bus Powered",
                         true,
                         true,
                         0,
                         &TMainForm::BusPowerRadioClick},
     }},
    {&TMainForm::OptPanel,
     nullptr,
     {
         JumperData{"OptJumper0",
                    &TMainForm::OptJumper0,
                    {48, 24, 43, 18},
                    jsLeft,
                    true,
                    nullptr,
                    "Option 0 jumper",
                    "OFF",
                    "OPT0"},
         LabelData{"Label13",
                   &TMainForm::Label13,
                   {80, 65, 41, 17},
                   "OPT1",
                   FixedSize,
                   Qt::AlignLeft | Qt::AlignVCenter},
         LabelData{"Label14",
                   &TMainForm::Label14,
                   {24, 65, 41, 17},
                   "OFF",
                   FixedSize,
                   Qt::AlignRight | Qt::AlignVCenter},
         JumperData{"OptJumper1",
                    &TMainForm::OptJumper1,
                    {48, 43, 43, 18},
                    jsLeft,
                    true,
                    nullptr,
                    "Option 1 jumper",
                    "OFF",
                    "OPT1"},
         LabelData{"Label3",
                   &TMainForm::Label3,
                   {80, 4, 41, 17},
                   "OPT0",
                   FixedSize,
                   Qt::AlignLeft | Qt::AlignVCenter},
         LabelData{"Label4",
                   &TMainForm::Label4,
                   {24, 4, 41, 17},
                   "OFF",
                   FixedSize,
                   Qt::AlignRight | Qt::AlignVCenter},
     }},
    {&TMainForm::PullPanel,
     &TMainForm::PullPanelEnter,
     {
         JumperData{"PullJumper",
                    &TMainForm::PullJumper,
                    {75, 28, 43, 18},
                    jsLeft,
                    false,
                    &TMainForm::PullJumperClick,
                    "Pull-up jumper",
                    "+5V",
                    "GND"},
         LabelData{"Label5", &TMainForm::Label5, {64, 8, 65, 17}, "PORT x", FixedSize, Qt::AlignCenter},
         LabelData{"Label6", &TMainForm::Label6, {100, 48, 41, 17}, "GND", FixedSize, TopLeft},
         LabelData{
             "Label7", &TMainForm::Label7, {52, 48, 41, 17}, "+5V", FixedSize, Qt::AlignRight | Qt::AlignTop},
         ComboBoxData{"PullCombo",
                      &TMainForm::PullCombo,
                      {8, 72, 177, 21},
                      {"Pull Up", "Pull Down"},
                      13,
                      0,
                      &TMainForm::PullComboChange,
                      "Pull Up/Pull Down"},
     }},
}};

TThreeJumper::NotifyEvent bindHandler(TMainForm &form, Handler handler)
{
    return [&form, handler](QObject *sender) { (form.*handler)(sender); };
}

QWidget *createControl(TMainForm &form, TRadioPanel *panel, const ImageData &data)
{
    auto *image = new QLabel(panel);
    const QPixmap picture = QPixmap::fromImage(data.picture());
    image->setPixmap(picture);
    image->setAccessibleName(QString::fromLatin1(data.spokenName));
    image->setGeometry(data.bounds);
    if (data.autoSize)
        image->resize(picture.size());
    form.*data.field = image;
    return image;
}

QWidget *createControl(TMainForm &form, TRadioPanel *panel, const JumperData &data)
{
    auto *jumper = new TThreeJumper(panel);
    jumper->setGeometry(data.bounds);
    jumper->SetJumperState(data.state);
    jumper->SetAllowOpen(data.allowOpen);
    if (data.onClick)
        jumper->OnClick = bindHandler(form, data.onClick);
    jumper->SetAccessibleTexts(QString::fromLatin1(data.spokenName), QString::fromLatin1(data.leftEnd),
                               QString::fromLatin1(data.rightEnd));
    form.*data.field = jumper;
    return jumper;
}

QWidget *createControl(TMainForm &form, TRadioPanel *panel, const LabelData &data)
{
    auto *label = new QLabel(QString::fromLatin1(data.caption), panel);
    label->setGeometry(data.bounds);
    label->setAlignment(data.alignment);
    // Labels paint the button-face colour behind their text.
    label->setBackgroundRole(QPalette::Button);
    label->setAutoFillBackground(true);
    if (data.autoSize)
        label->resize(label->sizeHint());
    form.*data.field = label;
    return label;
}

QWidget *createControl(TMainForm &form, TRadioPanel *panel, const RadioButtonData &data)
{
    auto *button = new QRadioButton(QString::fromLatin1(data.caption), panel);
    button->setGeometry(data.bounds);
    button->setChecked(data.checked);
    // Qt hands the Tab key's stop to whichever button of the group has the focus, much as
    // the checked button holds it here; the stored value sets where it starts.
    button->setFocusPolicy(data.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    // clicked is raised by the user's clicks (and arrow keys) only, not by setChecked.
    QObject::connect(button, &QRadioButton::clicked, &form,
                     [&form, button, handler = data.onClick] { (form.*handler)(button); });
    form.*data.field = button;
    return button;
}

QWidget *createControl(TMainForm &form, TRadioPanel *panel, const ComboBoxData &data)
{
    auto *combo = new QComboBox(panel); // not editable: a drop-down list without typing
    combo->setGeometry(data.bounds);
    // The list's label for screen readers, which read a list by its label and its value: a
    // label the list is the buddy of. It is not shown; the panel shows the list alone.
    auto *label = new QLabel(QString::fromLatin1(data.spokenName), panel);
    label->setObjectName(QString::fromLatin1(data.name) + QStringLiteral("Label"));
    label->setBuddy(combo);
    label->setVisible(false);
    // The plain item delegate honours a fixed row height; the style's menu-like one does not.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    for (const char *item : data.items) {
        combo->addItem(QString::fromLatin1(item));
        combo->setItemData(combo->count() - 1, QSize(0, data.itemHeight), Qt::SizeHintRole);
    }
    combo->setCurrentIndex(-1); // no item selected until someone picks one
    // activated is the user's pick; selecting from code (setCurrentIndex) does not raise it.
    QObject::connect(combo, &QComboBox::activated, &form,
                     [&form, combo, handler = data.onChange] { (form.*handler)(combo); });
    form.*data.field = combo;
    return combo;
}

// Puts second right after first in the Tab chain. Qt 6.4's setTabOrder leaves the chain as it
// is when the widget that follows first takes no focus, as the labels, jumpers and panels
// here do; that widget is lent a focus policy for the call.
void chainTabOrder(QWidget *first, QWidget *second)
{
    QWidget *following = first->nextInFocusChain();
    const Qt::FocusPolicy policy = following->focusPolicy();
    if (policy == Qt::NoFocus)
        following->setFocusPolicy(Qt::ClickFocus);
    QWidget::setTabOrder(first, second);
    following->setFocusPolicy(policy);
}

} // namespace

void TMainForm::LoadPanelControls()
{
    for (const PanelControlsData &panelData : PanelControls) {
        TRadioPanel *panel = this->*panelData.panel;
        if (panelData.onEnter)
            panel->OnEnter = [this, handler = panelData.onEnter](QObject *sender) {
                (this->*handler)(sender);
            };

        // Controls that take the keyboard focus, by their tab order within the panel.
        std::map<int, QWidget *> tabChain;
        for (const ControlData &child : panelData.children) {
            std::visit(
                [&](const auto &data) {
                    QWidget *control = createControl(*this, panel, data);
                    control->setObjectName(QString::fromLatin1(data.name));
                    if constexpr (requires { data.tabOrder; })
                        tabChain.emplace(data.tabOrder, control);
                },
                child);
        }
        QWidget *previous = nullptr;
        for (const auto &[order, control] : tabChain) {
            if (previous)
                chainTabOrder(previous, control);
            previous = control;
        }
    }
}

void TMainForm::LoadSetupSupporter()
{
    SetSup = new TSetupSupporter(this);
    SetSup->setObjectName(QStringLiteral("SetSup"));
    SetSup->SetCompanyName(QStringLiteral("Velmor"));
    SetSup->SetCardNameA(QStringLiteral("USB-Orbin-32"));
    SetSup->SetCardNameB(QStringLiteral("USB-Orbin32"));
    SetSup->SetCallHow(
        QStringLiteral("Monday through Friday between 8:00 AM and 5:00 PM Central Time at (555) 010-4832"));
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
