#pragma once

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QRadioButton;
class TBoardHighlight;
class TBoardImage;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;

// The main window of Settings: the board photograph with its highlights, the hidden radio
// panels that the highlights' popup windows show, the menu bar and the setup supporter.
// Its contents come from the stored description (template_form.cpp); this class holds
// only the references to those components and the handlers they are wired to.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // One reference per stored component, in declaration order.
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Howtousethisprogram1 = nullptr;
    QAction *Exit2 = nullptr;
    QAction *TechnicalSupport1 = nullptr;
    TBoardImage *BoardImage1 = nullptr;
    TRadioPanel *PowerPanel = nullptr;
    TBoardHighlight *OptHighlight = nullptr;
    TRadioPanel *OptPanel = nullptr;
    TThreeJumper *OptJumper0 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label14 = nullptr;
    TSetupSupporter *SetSup = nullptr;
    QRadioButton *BusPowerRadio = nullptr;
    QRadioButton *ExtPowerRadio = nullptr;
    QLabel *Image1 = nullptr;
    TBoardHighlight *USBHighlight = nullptr;
    TBoardHighlight *DataHighlight = nullptr;
    TRadioPanel *USBPanel = nullptr;
    TRadioPanel *DataPanel = nullptr;
    TThreeJumper *BusPowerJumper = nullptr;
    TBoardHighlight *LedHighlight = nullptr;
    TRadioPanel *LEDPanel = nullptr;
    TBoardHighlight *DCINHighlight = nullptr;
    TRadioPanel *DCINPanel = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    TThreeJumper *OptJumper1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    TBoardHighlight *PullHighlight0 = nullptr;
    TBoardHighlight *PullHighlight1 = nullptr;
    TBoardHighlight *PullHighlight2 = nullptr;
    TBoardHighlight *PullHighlight3 = nullptr;
    TRadioPanel *PullPanel = nullptr;
    TThreeJumper *PullJumper = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QComboBox *PullCombo = nullptr;
    TBoardHighlight *PowerHighlight = nullptr;

    // The window's client area: the parent of the board image and the radio panels.
    QWidget *ClientArea() const { return centralWidget(); }

public slots:
    void Exit2Click(QObject *Sender);
    void FormCreate(QObject *Sender);
    void Howtousethisprogram1Click(QObject *Sender);
    void TechnicalSupport1Click(QObject *Sender);
    void Closehelpdialog1Click(QObject *Sender);
    void DisplayClick(QObject *Sender);
    void BusPowerJumperClick(QObject *Sender);
    void BusPowerRadioClick(QObject *Sender);
    void PullPanelEnter(QObject *Sender);
    void PullJumperClick(QObject *Sender);
    void PullComboChange(QObject *Sender);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The stored description, read in this order (template_form.cpp).
    void LoadStoredDescription();
    void LoadWindowSettings();
    void LoadMenu();
    void LoadBoardImage();
    void LoadHighlights();
    void LoadRadioPanels();
    void LoadPanelControls();
    void LoadSetupSupporter();
    void ResolveReferences();
};
