// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The main window's form, template.ui, read at run time through the program's form loader (as a
// guide is) and compiled into the program: both give the same highlights, panels, menu entries
// and references.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "GuideForm.h"
#include "PlatformRecorder.h"
#include "RadioPanel.h"
#include "template.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <array>
#include <memory>

namespace {

// Gives position, then size: a widget at 20,10 that is 600 wide and 500 high reads "20,10
// 600x500".
QString describeRect(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// One aspect of a form, as lines of text that compare equal when the aspect is the same.
using Describe = QStringList (*)(const QWidget &form);

// Writes one line per highlight with its fields joined by '|', so the number of lines is the
// number of highlights. The lines follow the order of findChildren, so two forms must also hold
// their highlights in the same order to compare equal. A highlight without a radio panel gives an
// empty fifth field.
QStringList highlights(const QWidget &form)
{
    QStringList lines;
    const QList<TBoardHighlight *> found = form.findChildren<TBoardHighlight *>();
    for (const TBoardHighlight *highlight : found)
        lines << QStringList({highlight->objectName(), describeRect(highlight->geometry()),
                              QString::number(highlight->HighlightType()), highlight->Title(),
                              highlight->RadioPanel() ? highlight->RadioPanel()->objectName() : QString(),
                              highlight->AccessibleSpot(), highlight->parentWidget()->objectName()})
                     .join(QLatin1Char('|'));
    return lines;
}

// Joins a panel's text lines with '/', which keeps a panel to a single line of the description
// however long its text is.
QStringList panels(const QWidget &form)
{
    QStringList lines;
    const QList<TRadioPanel *> found = form.findChildren<TRadioPanel *>();
    for (const TRadioPanel *panel : found)
        lines << QStringList(
                     {panel->objectName(), describeRect(panel->geometry()), panel->Lines().join(u'/')})
                     .join(QLatin1Char('|'));
    return lines;
}

// The stored entries: the menus of the menu bar and the commands in them, before the
// highlights list themselves (at their first paint).
QStringList menuEntries(const QWidget &form)
{
    QStringList lines;
    // Without a bar of this name the list stays empty, and the line count checked in
    // sameAsCompiled then fails instead of a null pointer being used.
    const auto *bar = form.findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    if (!bar)
        return lines;
    const QList<QAction *> menus = bar->actions();
    for (const QAction *menuAction : menus) {
        const QMenu *menu = menuAction->menu();
        // A bar item that opens a menu is described by the menu's object name, a plain item by its
        // own. The commands below are indented by two spaces, which tells them from the menus.
        lines << (menu ? menu->objectName() : menuAction->objectName()) + QLatin1Char('|') +
                     menuAction->text();
        const QList<QAction *> commands = menu ? menu->actions() : QList<QAction *>();
        for (const QAction *command : commands)
            lines << QStringLiteral("  ") + command->objectName() + QLatin1Char('|') + command->text();
    }
    return lines;
}

QStringList boardImage(const QWidget &form)
{
    const auto *board = form.findChild<TBoardImage *>(QStringLiteral("BoardImage1"));
    if (!board)
        return {};
    // The picture enters by its size only, so another picture of the same size would not show as a
    // difference.
    return {describeRect(board->geometry()),
            QStringLiteral("first %1").arg(board->First() ? board->First()->objectName() : QString()),
            QStringLiteral("menu %1").arg(board->Menu() ? board->Menu()->objectName() : QString()),
            QStringLiteral("picture %1x%2").arg(board->Picture().width()).arg(board->Picture().height()),
            QStringLiteral("stretch %1 autosize %2 centred %3")
                .arg(board->Stretch())
                .arg(board->AutoSize())
                .arg(board->CenterOnForm())};
}

struct Aspect
{
    const char *name;
    Describe describe;
    qsizetype lines; // what the stored form holds
};

// The position of a row is its identity: Change::aspect indexes this table, with 0 for highlights,
// 1 for panels, 2 for menu entries and 3 for the board image. Reordering the rows means
// renumbering the changes below.
const std::array<Aspect, 4> Aspects = {{
    {"highlights", highlights, 10},
    {"panels", panels, 7},
    {"menu entries", menuEntries, 5},
    {"board image", boardImage, 5},
}};

// A change to one control of a form, and the aspect that must show it.
struct Change
{
    const char *name;
    // Index into Aspects. Only that aspect is compared, so it has to be the one whose description
    // contains the changed value.
    int aspect;
    void (*apply)(QWidget &form);
};

// Gives null when no descendant has both this type and this name. The changes below use the result
// unchecked, so a control renamed in the form has to be renamed here too.
template <class Control> Control *child(QWidget &form, const char *name)
{
    return form.findChild<Control *>(QString::fromLatin1(name));
}

// The new values must differ from those stored in the form. A change that sets what is already
// there leaves the two descriptions equal, and differenceCaught fails for its row.
const std::array<Change, 9> Changes = {{
    {"highlight moved by a pixel", 0,
     [](QWidget &form) { child<TBoardHighlight>(form, "PullHighlight2")->move(408, 294); }},
    {"highlight of another kind", 0,
     [](QWidget &form) { child<TBoardHighlight>(form, "LedHighlight")->SetHighlightType(htCalibration); }},
    {"highlight retitled", 0,
     [](QWidget &form) { child<TBoardHighlight>(form, "DCINHighlight")->SetTitle(QStringLiteral("DC In")); }},
    {"highlight on another panel", 0,
     [](QWidget &form) {
         // Shows in the description as another object name in the highlight's panel field.
         child<TBoardHighlight>(form, "USBHighlight")
             ->SetLinkedRadioPanel(child<TRadioPanel>(form, "DataPanel"));
     }},
    {"panel resized", 1, [](QWidget &form) { child<TRadioPanel>(form, "OptPanel")->resize(145, 90); }},
    {"panel text", 1,
     [](QWidget &form) {
         child<TRadioPanel>(form, "DataPanel")->SetLines({QStringLiteral("The digital pins.")});
     }},
    {"menu command renamed", 2,
     [](QWidget &form) { child<QAction>(form, "Exit2")->setText(QStringLiteral("E&xit")); }},
    {"another first highlight", 3,
     [](QWidget &form) {
         child<TBoardImage>(form, "BoardImage1")->SetFirst(child<TBoardHighlight>(form, "PullHighlight1"));
     }},
    {"board image moved", 3, [](QWidget &form) { child<TBoardImage>(form, "BoardImage1")->move(135, 2); }},
}};

// Reads the file anew at each call, so a test may alter the form it gets without touching another
// test's. The caller owns the form, and the tests check it for null before use.
std::unique_ptr<QWidget> loadTemplate()
{
    return guide::loadGuide(QStringLiteral(TEMPLATE_UI));
}

} // namespace

class tst_TemplateForm : public QObject
{
    Q_OBJECT

private slots:
    void sameAsCompiled_data();
    void sameAsCompiled();
    void differenceCaught_data();
    void differenceCaught();
};

// The rows carry an index instead of the Aspect itself, because QtTest columns hold only types
// known to Qt's meta-type system.
void tst_TemplateForm::sameAsCompiled_data()
{
    QTest::addColumn<int>("aspect");
    for (int i = 0; i < int(Aspects.size()); ++i)
        QTest::newRow(Aspects.at(i).name) << i;
}

void tst_TemplateForm::sameAsCompiled()
{
    QFETCH(int, aspect);
    const Aspect &row = Aspects.at(aspect);
    // Has to exist before the form is loaded, so that a message box raised while loading is
    // recorded and fails the check below.
    PlatformRecorder recorder;
    const std::unique_ptr<QWidget> loaded = loadTemplate();
    QVERIFY(loaded);
    QVERIFY(recorder.boxes.isEmpty());
    // Never shown, and neither is the loaded form, so no highlight paints and the menus still hold
    // just the stored entries.
    const TMainForm compiled;
    QCOMPARE(loaded->objectName(), compiled.objectName());
    const QStringList expected = row.describe(compiled);
    // Without the fixed count, a describing function that finds nothing in either form would pass
    // by comparing two empty lists.
    QCOMPARE(expected.size(), row.lines);
    QCOMPARE(row.describe(*loaded), expected);
}

void tst_TemplateForm::differenceCaught_data()
{
    QTest::addColumn<int>("change");
    for (int i = 0; i < int(Changes.size()); ++i)
        QTest::newRow(Changes.at(i).name) << i;
}

void tst_TemplateForm::differenceCaught()
{
    // The comparison above tells a form that differs in one value of one control.
    QFETCH(int, change);
    const Change &row = Changes.at(change);
    PlatformRecorder recorder;
    const std::unique_ptr<QWidget> loaded = loadTemplate();
    QVERIFY(loaded);
    const TMainForm compiled;
    const Describe describe = Aspects.at(row.aspect).describe;
    // The two must be equal before the change, so that the difference found afterwards can come
    // only from that change.
    QCOMPARE(describe(*loaded), describe(compiled));
    row.apply(*loaded);
    QVERIFY(describe(*loaded) != describe(compiled));
}

QTEST_MAIN(tst_TemplateForm)
#include "tst_templateform.moc"
