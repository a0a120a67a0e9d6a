// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// A guide read at run time from a form file: the setup controls it lays out, the references its
// controls make by name whatever their order in the file, the boxes for a file that is no guide,
// and hostile forms refused with their reason before they crash, hang or exhaust the program.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "GuideForm.h"
#include "GuideLimits.h"
#include "PlatformRecorder.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"

#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// Loads guides from form files through guide::loadGuide and checks either the widgets that come
// out or the one error box that explains a refusal. initTestCase must run first, as Qt Test sees
// to: it fills a temporary folder with a picture and a copy of a good guide, which later methods
// load or refer to. Most bad guides are composed as XML by small helpers, written to a file and
// passed to expectRefusal. A PlatformRecorder made in each loading test catches the message boxes,
// so that a test can count them and read their text. Each limit is tried from both sides, at the
// largest value allowed and just past it, where a table or a pair of tests covers it.
class tst_Guide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void guideFileFromArguments_data();
    void guideFileFromArguments();
    void twoRingsGuide();
    void runsAsLaidOut();
    void notAGuide_data();
    void notAGuide();
    void hostileForm_data();
    void hostileForm();
    void deepestFormLoads();
    void windowFittedToScreen();
    void notRegularFiles_data();
    void notRegularFiles();
    void ringLimits_data();
    void ringLimits();

private:
    void expectRefusal(const QString &path, const QString &message);
    QString writeFile(const QString &name, const QByteArray &contents);
    // Removed with all its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    // Path of the good guide's copy in m_dir, set by initTestCase.
    QString m_guide;
};

// Writes into the shared folder, replacing an older file of that name, and returns the full path,
// or an empty string if the file cannot be opened or takes fewer bytes than given. The file is
// closed on return, so the caller can load it at once.
QString tst_Guide::writeFile(const QString &name, const QByteArray &contents)
{
    QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    return path;
}

void tst_Guide::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The guide's picture lies beside it, as the form names it: blue, unlike the stored photograph.
    QImage picture(400, 280, QImage::Format_RGB32);
    // PNG keeps colours exactly, so twoRingsGuide can compare a pixel with this very colour.
    picture.fill(QColor(40, 60, 150));
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("board.png"))));
    // GUIDES_DIR has to be a string literal, since it is joined to the file name at compile time.
    QFile source(QStringLiteral(GUIDES_DIR "/two_rings.ui"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    m_guide = writeFile(QStringLiteral("two_rings.ui"), source.readAll());
    QVERIFY(!m_guide.isEmpty());
}

// Two answers have to be told apart: no option at all, and an option without a file. The second
// counts as given, with an empty name, which loadGuide then refuses with "no file is named" (see
// notAGuide_data).
void tst_Guide::guideFileFromArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("file");

    QTest::newRow("none") << QStringList({"Settings"}) << false << QString();
    QTest::newRow("file after") << QStringList({"Settings", "--guide", "a.ui"}) << true << "a.ui";
    QTest::newRow("file joined") << QStringList({"Settings", "--guide=/tmp/b c.ui"}) << true << "/tmp/b c.ui";
    QTest::newRow("among others") << QStringList({"Settings", "-style", "fusion", "--guide", "g.ui"}) << true
                                  << "g.ui";
    QTest::newRow("no file") << QStringList({"Settings", "--guide"}) << true << QString();
    // The first argument is the program's own name and is not searched, even when it reads like
    // the option.
    QTest::newRow("program name only") << QStringList({"--guide"}) << false << QString();
}

void tst_Guide::guideFileFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, given);
    QFETCH(QString, file);
    const std::optional<QString> found = guide::guideFile(arguments);
    QCOMPARE(found.has_value(), given);
    // FILE is compared only where an option was expected, because an empty optional must not be
    // dereferenced.
    if (given)
        QCOMPARE(*found, file);
}

// Checks the guide as read, before it is shown. The pointers found here belong to the form and die
// with it at the end of the method.
void tst_Guide::twoRingsGuide()
{
    PlatformRecorder recorder;
    const std::unique_ptr<QWidget> form = guide::loadGuide(m_guide);
    QVERIFY(form);
    QVERIFY(recorder.boxes.isEmpty());
    QCOMPARE(form->windowTitle(), QStringLiteral("Two Rings Guide"));

    auto *board = form->findChild<TBoardImage *>(QStringLiteral("BoardImage1"));
    QVERIFY(board);
    QCOMPARE(board->Picture().size(), QSize(400, 280));
    QCOMPARE(board->Picture().pixelColor(5, 5), QColor(40, 60, 150));
    QCOMPARE(board->geometry(), QRect(20, 10, 400, 280));
    // With centring off, the board keeps the place the form gives it, as the geometry above
    // expects.
    QVERIFY(!board->CenterOnForm());

    auto *serial = form->findChild<TBoardHighlight *>(QStringLiteral("SerialHighlight"));
    auto *trim = form->findChild<TBoardHighlight *>(QStringLiteral("TrimHighlight"));
    QVERIFY(serial && trim);
    QCOMPARE(serial->parentWidget(), board);
    QCOMPARE(serial->HighlightType(), htOptions);
    QCOMPARE(trim->HighlightType(), htCalibration);
    QCOMPARE(serial->PlainTitle(), QStringLiteral("Serial Port"));
    QCOMPARE(trim->geometry(), QRect(240, 150, 70, 70));

    // The panels are stored after the highlights that name them, the menu bar after the board
    // image: all found once the form has been read.
    auto *serialPanel = form->findChild<TRadioPanel *>(QStringLiteral("SerialPanel"));
    auto *trimPanel = form->findChild<TRadioPanel *>(QStringLiteral("TrimPanel"));
    QVERIFY(serialPanel && trimPanel);
    QCOMPARE(serial->RadioPanel(), serialPanel);
    QCOMPARE(trim->RadioPanel(), trimPanel);
    QCOMPARE(board->First(), serial);
    QCOMPARE(board->Menu(), form->findChild<QMenuBar *>(QStringLiteral("GuideMenu")));
    // Checked separately because the comparison above would also hold if both sides were null.
    QVERIFY(board->Menu());

    QCOMPARE(trimPanel->Lines(), QStringList({"Turn the trimmer until the reading is zero."}));
    QCOMPARE(trimPanel->FinalAnchors(),
             platform::Anchors(platform::Anchor::Left) | platform::Anchor::Top | platform::Anchor::Right);
    // isHidden tells whether the panel itself was hidden. isVisible would prove nothing here: it
    // is false for everything in a form not yet shown.
    QVERIFY(serialPanel->isHidden());
    auto *jumper = trimPanel->findChild<TThreeJumper *>(QStringLiteral("TrimJumper"));
    QVERIFY(jumper);
    QCOMPARE(jumper->JumperState(), jsRight);
}

void tst_Guide::runsAsLaidOut()
{
    // Shown, the guide runs: its spots list themselves in its menu bar under their kinds, and a
    // spot entered opens its window with its panel.
    PlatformRecorder recorder;
    const std::unique_ptr<QWidget> form = guide::loadGuide(m_guide);
    QVERIFY(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *trim = form->findChild<TBoardHighlight *>(QStringLiteral("TrimHighlight"));
    // The highlights get ready while the event loop runs, so this waits for it, and the menu bar
    // is read only afterwards.
    QTRY_VERIFY(trim->Prepared());
    QStringList menus;
    const QList<QAction *> actions = form->findChild<QMenuBar *>(QStringLiteral("GuideMenu"))->actions();
    for (const QAction *action : actions)
        menus << action->text();
    // The two kinds used by the guide's rings, calibration and options, stand between File and
    // Help.
    QCOMPARE(menus, QStringList({"&File", "&Calibration", "&Options", "&Help"}));

    // Enters the spot by a direct call, so the test does not depend on where the pointer is.
    trim->CMMouseEnter(false);
    QVERIFY(trim->Popup());
    QTRY_VERIFY(trim->Popup()->isVisible());
    QCOMPARE(trim->Popup()->windowTitle(), QStringLiteral("Trimmer"));
    auto *trimPanel = form->findChild<TRadioPanel *>(QStringLiteral("TrimPanel"));
    // Opening the spot has moved the panel out of the form's layout into the popup window. The
    // search from the form still finds it, so the popup is a descendant of the form.
    QCOMPARE(trimPanel->parentWidget(), trim->Popup());
    QVERIFY(trimPanel->isVisible());
    QVERIFY(recorder.boxes.isEmpty());
}

// A message that ends in a full stop is the whole text expected. One that breaks off after the
// colon is only its beginning, because the reason that follows is worded elsewhere. %1 stands for
// the path.
void tst_Guide::notAGuide_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");

    QTest::newRow("missing") << "missing.ui" << QByteArray() << "The guide \"%1\" cannot be read: ";
    QTest::newRow("no file named") << "" << QByteArray()
                                   << "The guide \"\" cannot be read: no file is named.";
    QTest::newRow("not a form") << "notes.ui" << QByteArray("These are notes, not a form.\n")
                                << "The guide \"%1\" cannot be read: ";
    QTest::newRow("no board image") << "plain.ui"
                                    << QByteArray(
                                           "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Plain\">"
                                           "<widget class=\"TRadioPanel\" name=\"Panel\"/></widget></ui>")
                                    << "The guide \"%1\" holds no board image.";
}

void tst_Guide::notAGuide()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);

    QString path;
    // Three cases: a row with contents gets a file, a row with only a name gets the path of a file
    // that does not exist, and a row with neither keeps the empty path.
    if (!contents.isEmpty())
        path = writeFile(name, contents);
    else if (!name.isEmpty())
        path = m_dir.filePath(name);
    PlatformRecorder recorder;
    QVERIFY(!guide::loadGuide(path));
    QCOMPARE(recorder.boxes.size(), 1);
    // The row without a file name has no %1 to fill, and QString::arg would print a warning about
    // it.
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(path) : message;
    if (expected.endsWith(QLatin1Char('.')))
        QCOMPARE(recorder.boxes[0].text, expected);
    else
        QVERIFY2(recorder.boxes[0].text.startsWith(expected), qPrintable(recorder.boxes[0].text));
    // Where only the beginning is known, more than two further characters must follow, so a box
    // that stops after "cannot be read: " fails.
    QVERIFY(recorder.boxes[0].text.size() > expected.size() + 2 || expected.endsWith(QLatin1Char('.')));
    // A reason that already ends in a full stop must not get a second one.
    QVERIFY2(!recorder.boxes[0].text.endsWith(QLatin1String("..")), qPrintable(recorder.boxes[0].text));
    QCOMPARE(recorder.boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

namespace {

// For sizes that are sound numbers. windowGeometry builds the same property from text, so that a
// row can also put "tall" where a number belongs.
QByteArray geometry(int width, int height)
{
    return "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>" + QByteArray::number(width) +
           "</width><height>" + QByteArray::number(height) + "</height></rect></property>";
}

QByteArray windowGeometry(const QByteArray &width, const QByteArray &height)
{
    return "<property name=\"geometry\"><rect><x>0</x><y>0</y><width>" + width + "</width><height>" + height +
           "</height></rect></property>";
}

// The name comes back in the refusal's text, so rows that check it pass a telling one.
QByteArray ring(const QByteArray &name, int width, int height)
{
    return "<widget class=\"TBoardHighlight\" name=\"" + name + "\">" + geometry(width, height) + "</widget>";
}

// A relative file name is looked up beside the guide, so the picture must lie in the folder the
// form is written to.
QByteArray picture(const QByteArray &file)
{
    return "<property name=\"Picture\"><pixmap>" + file + "</pixmap></property>";
}

// A guide: a window holding a board image, its contents between WIDGETS_AROUND plain widgets
// nested in one another.
QByteArray guideForm(const QByteArray &window, const QByteArray &board, int widgetsAround = 0)
{
    // WINDOW and BOARD are ready-made XML and are inserted as they are. WIDGETSAROUND sets the
    // depth of nesting: each level opens one more widget here and closes it again below.
    QByteArray form = "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"Guide\">" + window;
    for (int level = 0; level < widgetsAround; ++level)
        form += "<widget class=\"QWidget\" name=\"Level" + QByteArray::number(level) + "\">";
    form += "<widget class=\"TBoardImage\" name=\"Board\">" + board + "</widget>";
    for (int level = 0; level < widgetsAround; ++level)
        form += "</widget>";
    return form + "</widget></ui>";
}

// A sound window size, so that a refusal comes from the part a row is about and not from the
// window.
const QByteArray AWindow = windowGeometry("440", "340");
// A board whose deepest element (a ring's width) lies four levels below the board image, itself
// below the form's top, the window and the plain widgets around it: at 256 levels, the limit.
const QByteArray DeepestBoard = ring("Widest", guide::MaxRingSide, guide::MaxRingSide);
// The count: ui, window and board image are 3 levels, and the ring with its property, rect and
// width 4 more. With a limit of 256 this leaves 249 plain widgets, and 3 + 249 + 4 = 256. One
// widget more gives 257, which must be refused.
constexpr int DeepestLevels = guide::MaxFormNesting - 7;

} // namespace

// Expects no form and exactly one error box whose text starts with MESSAGE and ends in a single
// full stop. A failed check leaves only this helper, not the method that called it, so the callers
// make it their last step.
void tst_Guide::expectRefusal(const QString &path, const QString &message)
{
    PlatformRecorder recorder;
    QVERIFY(!guide::loadGuide(path));
    QCOMPARE(recorder.boxes.size(), 1);
    QVERIFY2(recorder.boxes[0].text.startsWith(message), qPrintable(recorder.boxes[0].text));
    QVERIFY2(recorder.boxes[0].text.endsWith(QLatin1Char('.')) && !recorder.boxes[0].text.endsWith(".."),
             qPrintable(recorder.boxes[0].text));
    QCOMPARE(recorder.boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

// Some messages stop early and match only the beginning of the box's text. The first rows are
// refused with "cannot be read", those about resulting sizes with "cannot be shown".
void tst_Guide::hostileForm_data()
{
    QTest::addColumn<QByteArray>("form");
    // The box's text after the guide's name.
    QTest::addColumn<QString>("message");

    // Deep enough to overflow the form reader's stack: refused before any of it is read.
    QTest::newRow("nested 30000 deep") << guideForm(AWindow, QByteArray(), 30000)
                                       << " cannot be read: its elements nest more than 256 levels deep.";
    // The deepest guide that loads (deepestFormLoads) with one level more.
    QTest::newRow("one level too deep") << guideForm(AWindow, DeepestBoard, DeepestLevels + 1)
                                        << " cannot be read: its elements nest more than 256 levels deep.";
    // A window of no width or height is never mapped: nothing would show.
    QTest::newRow("width 0")
        << guideForm(windowGeometry("0", "340"), QByteArray())
        << " cannot be read: it gives its window the width \"0\", and a window needs a width "
           "and a height of at least 1 pixel.";
    QTest::newRow("negative width") << guideForm(windowGeometry("-40", "340"), QByteArray())
                                    << " cannot be read: it gives its window the width \"-40\"";
    // The height is quoted in the message just as the form spells it, although it is no number.
    QTest::newRow("unparsable height") << guideForm(windowGeometry("440", "tall"), QByteArray())
                                       << " cannot be read: it gives its window the height \"tall\"";
    // The geometry asks for 440 x 340, but a maximum size of 0 x 0 overrules it. Looking at the
    // geometry alone would miss this.
    QTest::newRow("no size allowed")
        << guideForm(AWindow +
                         "<property name=\"maximumSize\"><size><width>0</width><height>0</height></size>"
                         "</property>",
                     QByteArray())
        << " cannot be shown: it gives its window a size of 0 x 0 pixels, and a window needs a width and a "
           "height of at least 1 pixel.";
    // A ring's images are as large as the ring: 16000 x 16000 took 2 GB.
    QTest::newRow("ring 16000 x 16000")
        << guideForm(AWindow, ring("Huge", 16000, 16000))
        << " cannot be shown: its ring \"Huge\" is 16000 x 16000 pixels, and a "
           "ring may be at most 2048 pixels wide and high.";
    // The ring states no geometry. Its minimum size pushes the width to 40000, while the height
    // stays at 65, being above the minimum of 40. The limit therefore has to apply to the size the
    // ring ends up with.
    QTest::newRow("ring grown by its minimum size")
        << guideForm(AWindow,
                     "<widget class=\"TBoardHighlight\" name=\"Grown\"><property name=\"minimumSize\">"
                     "<size><width>40000</width><height>40</height></size></property></widget>")
        << " cannot be shown: its ring \"Grown\" is 40000 x 65 pixels";
    // Each ring is within 2048 x 2048 by itself; only the sum is too large. 2 x 4000000 + 100 =
    // 8000100 shows that the small ring C is counted too, although A and B alone already pass the
    // limit.
    QTest::newRow("many large rings")
        << guideForm(AWindow, ring("A", 2000, 2000) + ring("B", 2000, 2000) + ring("C", 10, 10))
        << " cannot be shown: its rings together cover 8000100 pixels, and the rings of a guide may cover at "
           "most 4194304 (2048 x 2048).";
}

// The path is filled into the prefix alone, and the row's message is appended unchanged.
void tst_Guide::hostileForm()
{
    QFETCH(QByteArray, form);
    QFETCH(QString, message);
    const QString path = writeFile(QStringLiteral("hostile.ui"), form);
    QVERIFY(!path.isEmpty());
    expectRefusal(path, QStringLiteral("The guide \"%1\"").arg(path) + message);
}

// The counterpart of the row "one level too deep": the same board with one plain widget less must
// load without a box.
void tst_Guide::deepestFormLoads()
{
    // Elements nested as deep as allowed, a picture and a ring as large as allowed: the guide
    // is read, and shows.
    const QString path = writeFile(QStringLiteral("deepest.ui"),
                                   guideForm(AWindow, picture("board.png") + DeepestBoard, DeepestLevels));
    PlatformRecorder recorder;
    const std::unique_ptr<QWidget> form = guide::loadGuide(path);
    // value(0) yields an empty box when there is none, so the failure text can be built even while
    // the check holds. Indexing with [0] would then be out of range.
    QVERIFY2(recorder.boxes.isEmpty(), qPrintable(recorder.boxes.value(0).text));
    QVERIFY(form);
    auto *board = form->findChild<TBoardImage *>(QStringLiteral("Board"));
    QVERIFY(board);
    QCOMPARE(board->Picture().size(), QSize(400, 280));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

// An oversized window is not refused but made smaller, unlike an oversized ring.
void tst_Guide::windowFittedToScreen()
{
    // A window of 30000 x 30000 (its backing store took 3.5 GB), at least as large as that: shown
    // within the screen's free area.
    const QString path = writeFile(
        QStringLiteral("huge_window.ui"),
        guideForm(windowGeometry("30000", "30000") +
                      "<property name=\"minimumSize\"><size><width>20000</width><height>100</height></size>"
                      "</property>",
                  picture("board.png")));
    PlatformRecorder recorder;
    const std::unique_ptr<QWidget> form = guide::loadGuide(path);
    QVERIFY(form);
    QVERIFY(recorder.boxes.isEmpty());
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    QCOMPARE(form->size(), available);
    // The minimum has to shrink as well, or it would force the width back to 20000. Each side is
    // cut by itself: the height of 100 fits and stays. This takes a free area narrower than 20000
    // pixels and at least 100 high.
    QCOMPARE(form->minimumSize(), QSize(available.width(), 100));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Checked again once the window is up, and only as an upper bound, since the window system may
    // settle on another size.
    QVERIFY(form->width() <= available.width() && form->height() <= available.height());
}

// GUIDEKIND is "fifo", "folder" or "form" for something made in the test's own folder; anything
// else is used as the path itself, like /dev/zero. Only "form" rows may name a picture, because
// the test then writes a guide to that path, and opening the FIFO for writing would block.
void tst_Guide::notRegularFiles_data()
{
    QTest::addColumn<QString>("guideKind");
    QTest::addColumn<QByteArray>("pictureName");
    QTest::addColumn<QString>("message");

    // The guide itself; a FIFO with no writer blocked the program in open() for ever.
    QTest::newRow("guide is a FIFO") << "fifo" << QByteArray()
                                     << " cannot be read: it is not a regular file.";
    QTest::newRow("guide is a folder")
        << "folder" << QByteArray() << " cannot be read: it is not a regular file.";
    QTest::newRow("guide is a device")
        << "/dev/zero" << QByteArray() << " cannot be read: it is not a regular file.";
    // Its board image's picture: once a blank board with no word to the user, or a hang.
    QTest::newRow("picture is a FIFO")
        << "form" << QByteArray("pipe.png")
        << " cannot be shown: its picture \"pipe.png\" cannot be read: it is not a "
           "regular file.";
    QTest::newRow("picture is a device")
        << "form" << QByteArray("/dev/zero")
        << " cannot be shown: its picture \"/dev/zero\" cannot be read: it is not "
           "a regular file.";
    // The reason is the system's wording for a file that does not exist, so this row relies on
    // English system messages.
    QTest::newRow("picture is missing")
        << "form" << QByteArray("missing.png")
        << " cannot be shown: its picture \"missing.png\" cannot be read: No such "
           "file or directory.";
    // The message breaks off at the bracket, where further detail follows. expectRefusal still
    // checks that the whole text ends in one full stop.
    QTest::newRow("picture is text")
        << "form" << QByteArray("notes.png")
        << " cannot be shown: its picture \"notes.png\" cannot be read: it is no "
           "picture the program can read (";
    QTest::newRow("picture too large")
        << "form" << QByteArray("huge.png")
        << " cannot be shown: its picture \"huge.png\" cannot be read: it is 40000 x "
           "40000 pixels, more than the ";
}

void tst_Guide::notRegularFiles()
{
    QFETCH(QString, guideKind);
    QFETCH(QByteArray, pictureName);
    QFETCH(QString, message);

    // A fresh folder for each row, so the FIFOs and files of one row cannot clash with those of
    // the next.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Real FIFOs with no writer: opened the ordinary way, either blocks until the test times out.
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("guide.ui"))).constData(), 0600), 0);
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.ui")));
    QFile notes(dir.filePath(QStringLiteral("notes.png")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("These are notes, not a picture.\n") > 0);
    // Closing writes out the buffered text. Otherwise the file could still be empty when the guide
    // is loaded.
    notes.close();
    // A picture whose header asks for 40000 x 40000 pixels, 6 GB decoded.
    QVERIFY(QFile::copy(QStringLiteral(GUIDES_DIR "/huge.png"), dir.filePath(QStringLiteral("huge.png"))));

    // The form goes into the same folder as the pictures, which is why the rows can name them
    // without a path.
    QString path = guideKind;
    if (guideKind == QLatin1String("fifo"))
        path = dir.filePath(QStringLiteral("guide.ui"));
    else if (guideKind == QLatin1String("folder"))
        path = dir.filePath(QStringLiteral("folder.ui"));
    else if (guideKind == QLatin1String("form"))
        path = dir.filePath(QStringLiteral("pictured.ui"));
    if (!pictureName.isEmpty()) {
        // Declared inside this block so that the file is closed, and its contents written out,
        // before expectRefusal loads it.
        QFile form(path);
        QVERIFY(form.open(QIODevice::WriteOnly) && form.write(guideForm(AWindow, picture(pictureName))) > 0);
    }
    expectRefusal(path, QStringLiteral("The guide \"%1\"").arg(path) + message);
}

// Calls the rule directly, without a form. Two limits apply: 2048 pixels a side, and 4194304
// pixels for all rings together.
void tst_Guide::ringLimits_data()
{
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("the program's own rings") << QList<QSize>(10, QSize(65, 65)) << true;
    QTest::newRow("one ring as large as allowed") << QList<QSize>{{2048, 2048}} << true;
    // The area is only 20490 pixels, so nothing but the limit on a side can refuse this ring; the
    // next row does the same for the height.
    QTest::newRow("one pixel too wide") << QList<QSize>{{2049, 10}} << false;
    QTest::newRow("one pixel too high") << QList<QSize>{{10, 2049}} << false;
    // 2048 x 1024 is 2097152, and twice that is exactly the 4194304 allowed. The single pixel
    // added in the next row makes 4194305 and has to be refused.
    QTest::newRow("two halves fill the area") << QList<QSize>{{2048, 1024}, {1024, 2048}} << true;
    QTest::newRow("one pixel past the area") << QList<QSize>{{2048, 1024}, {1024, 2048}, {1, 1}} << false;
    // A size with a zero or negative side is no problem to report.
    QTest::newRow("empty rings") << QList<QSize>{{0, 0}, {-5, 100}} << true;
}

void tst_Guide::ringLimits()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(bool, allowed);
    QList<guide::Ring> rings;
    for (const QSize &size : sizes)
        rings.append({QStringLiteral("Ring"), size});
    // An empty answer means that the rings are within the limits; otherwise it holds the reason.
    QCOMPARE(guide::ringsProblem(rings).isEmpty(), allowed);
}

QTEST_MAIN(tst_Guide)
#include "tst_guide.moc"
