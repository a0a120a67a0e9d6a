// A guide read at run time from a form file: the setup controls it lays out, the references its
// controls make by name whatever their order in the file, and the boxes for a file that is no
// guide.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "GuideForm.h"
#include "PlatformRecorder.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"

#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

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

private:
    QString writeFile(const QString &name, const QByteArray &contents);
    QTemporaryDir m_dir;
    QString m_guide;
};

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
    picture.fill(QColor(40, 60, 150));
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("board.png"))));
    QFile source(QStringLiteral(GUIDES_DIR "/two_rings.ui"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    m_guide = writeFile(QStringLiteral("two_rings.ui"), source.readAll());
    QVERIFY(!m_guide.isEmpty());
}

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
    QTest::newRow("program name only") << QStringList({"--guide"}) << false << QString();
}

void tst_Guide::guideFileFromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, given);
    QFETCH(QString, file);
    const std::optional<QString> found = guide::guideFile(arguments);
    QCOMPARE(found.has_value(), given);
    if (given)
        QCOMPARE(*found, file);
}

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
    QVERIFY(board->Menu());

    QCOMPARE(trimPanel->Lines(), QStringList({"Turn the trimmer until the reading is zero."}));
    QCOMPARE(trimPanel->FinalAnchors(),
             platform::Anchors(platform::Anchor::Left) | platform::Anchor::Top | platform::Anchor::Right);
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
    QTRY_VERIFY(trim->Prepared());
    QStringList menus;
    const QList<QAction *> actions = form->findChild<QMenuBar *>(QStringLiteral("GuideMenu"))->actions();
    for (const QAction *action : actions)
        menus << action->text();
    QCOMPARE(menus, QStringList({"&File", "&Calibration", "&Options", "&Help"}));

    trim->CMMouseEnter(false);
    QVERIFY(trim->Popup());
    QTRY_VERIFY(trim->Popup()->isVisible());
    QCOMPARE(trim->Popup()->windowTitle(), QStringLiteral("Trimmer"));
    auto *trimPanel = form->findChild<TRadioPanel *>(QStringLiteral("TrimPanel"));
    QCOMPARE(trimPanel->parentWidget(), trim->Popup());
    QVERIFY(trimPanel->isVisible());
    QVERIFY(recorder.boxes.isEmpty());
}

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
    if (!contents.isEmpty())
        path = writeFile(name, contents);
    else if (!name.isEmpty())
        path = m_dir.filePath(name);
    PlatformRecorder recorder;
    QVERIFY(!guide::loadGuide(path));
    QCOMPARE(recorder.boxes.size(), 1);
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(path) : message;
    if (expected.endsWith(QLatin1Char('.')))
        QCOMPARE(recorder.boxes[0].text, expected);
    else
        QVERIFY2(recorder.boxes[0].text.startsWith(expected), qPrintable(recorder.boxes[0].text));
    QVERIFY(recorder.boxes[0].text.size() > expected.size() + 2 || expected.endsWith(QLatin1Char('.')));
    QVERIFY2(!recorder.boxes[0].text.endsWith(QLatin1String("..")), qPrintable(recorder.boxes[0].text));
    QCOMPARE(recorder.boxes[0].flags, platform::MB_OK | platform::MB_ICONERROR);
}

QTEST_MAIN(tst_Guide)
#include "tst_guide.moc"
