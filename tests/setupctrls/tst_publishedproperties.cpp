// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The published properties of the setup controls as a form designer and a stored form see them:
// enumerations and sets by the names of their values, colours and pictures by value.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "RadioPanel.h"
#include "ThreeJumper.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QPixmap>
#include <QtTest>

#include <memory>

namespace {

// A data row must use one of these four names. Another name gives null, and the test reads the
// control's meta object straight away.
std::unique_ptr<QWidget> makeControl(const QByteArray &className)
{
    if (className == "TBoardHighlight")
        return std::make_unique<TBoardHighlight>();
    if (className == "TThreeJumper")
        return std::make_unique<TThreeJumper>();
    if (className == "TRadioPanel")
        return std::make_unique<TRadioPanel>();
    if (className == "TBoardImage")
        return std::make_unique<TBoardImage>();
    return nullptr;
}

// An unknown name gives index -1, for which Qt answers an invalid property. Callers therefore test
// isValid() before they rely on the rest.
QMetaProperty publishedProperty(const QObject *control, const char *name)
{
    const QMetaObject *meta = control->metaObject();
    return meta->property(meta->indexOfProperty(name));
}

} // namespace

// Works through the meta object and setProperty, as a form loader would, and then compares with
// the controls' own C++ getters, so that both ways into a control are held to the same answer.
class tst_PublishedProperties : public QObject
{
    Q_OBJECT

private slots:
    void enumerationsByName_data();
    void enumerationsByName();
    void finalAnchorsAsNamedSet();
    void pictureFromPixmap();
    void panelColourReachesItsJumpers();
};

// One row is one stored value. The keys column is the complete list of names in order of
// declaration, so adding, renaming or reordering a value of the enumeration makes its rows fail.
void tst_PublishedProperties::enumerationsByName_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("stored");
    // What the control's own getter answers after the named value is stored.
    QTest::addColumn<int>("value");

    const QStringList kinds = {"htOptions", "htSettings", "htCalibration"};
    const QStringList states = {"jsOpen", "jsLeft", "jsRight"};
    const QStringList orientations = {"otUp", "otDown", "otLeft", "otRight"};
    const QStringList borders = {"bsNone", "bsSingle"};
    QTest::newRow("kind calibration") << QByteArray("TBoardHighlight") << QByteArray("HighlightType") << kinds
                                      << QByteArray("htCalibration") << int(htCalibration);
    QTest::newRow("kind options") << QByteArray("TBoardHighlight") << QByteArray("HighlightType") << kinds
                                  << QByteArray("htOptions") << int(htOptions);
    QTest::newRow("shunt right") << QByteArray("TThreeJumper") << QByteArray("JumperState") << states
                                 << QByteArray("jsRight") << int(jsRight);
    QTest::newRow("sideways") << QByteArray("TThreeJumper") << QByteArray("Orientation") << orientations
                              << QByteArray("otLeft") << int(otLeft);
    QTest::newRow("half a turn") << QByteArray("TThreeJumper") << QByteArray("Orientation") << orientations
                                 << QByteArray("otDown") << int(otDown);
    QTest::newRow("no outline") << QByteArray("TThreeJumper") << QByteArray("BorderStyle") << borders
                                << QByteArray("bsNone") << int(bsNone);
}

void tst_PublishedProperties::enumerationsByName()
{
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, property);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, stored);
    QFETCH(int, value);

    const std::unique_ptr<QWidget> control = makeControl(className);
    const QMetaProperty meta = publishedProperty(control.get(), property);
    QVERIFY(meta.isValid());
    QVERIFY(meta.isEnumType());
    // Qt answers isEnumType() with true for flag types as well, so this line is what tells a plain
    // enumeration from a set.
    QVERIFY(!meta.isFlagType());
    const QMetaEnum enumerator = meta.enumerator();
    QVERIFY(enumerator.isValid());
    QStringList names;
    for (int i = 0; i < enumerator.keyCount(); ++i) {
        names << QString::fromLatin1(enumerator.key(i));
        // The values must count up from zero without gaps: for JumperState, jsOpen is 0, jsLeft 1
        // and jsRight 2.
        QCOMPARE(enumerator.value(i), i);
    }
    QCOMPARE(names, keys);

    // A stored form names the value; the control takes it through its setter.
    QVERIFY(control->setProperty(property, QString::fromLatin1(stored)));
    const QVariant read = control->property(property);
    QCOMPARE(read.toInt(), value);
    QCOMPARE(QByteArray(enumerator.valueToKey(read.toInt())), stored);
    // The casts are unchecked and rest on the rows above: a class other than TBoardHighlight is
    // taken for TThreeJumper, and a property not named here for BorderStyle. A row for another
    // class or property needs its own branch.
    if (className == "TBoardHighlight")
        QCOMPARE(int(static_cast<TBoardHighlight *>(control.get())->HighlightType()), value);
    else if (property == "JumperState")
        QCOMPARE(int(static_cast<TThreeJumper *>(control.get())->JumperState()), value);
    else if (property == "Orientation")
        QCOMPARE(int(static_cast<TThreeJumper *>(control.get())->Orientation()), value);
    else
        QCOMPARE(int(static_cast<TThreeJumper *>(control.get())->BorderStyle()), value);
}

// Checks the default set first and then a replaced one, in both cases as text and as the control's
// own value.
void tst_PublishedProperties::finalAnchorsAsNamedSet()
{
    TRadioPanel panel;
    const QMetaProperty meta = publishedProperty(&panel, "FinalAnchors");
    QVERIFY(meta.isFlagType());
    const QMetaEnum set = meta.enumerator();
    QCOMPARE(set.keysToValue("akLeft|akTop"), int(platform::DefaultAnchors.toInt()));
    // The sets are compared as text, so the order of the names and the separator count as well as
    // the bits.
    QCOMPARE(QByteArray(set.valueToKeys(meta.read(&panel).toInt())), QByteArray("akLeft|akTop"));

    QVERIFY(panel.setProperty("FinalAnchors", set.keysToValue("akRight|akBottom")));
    // Writing replaces the set. The default left and top anchors must be gone, not joined by the
    // new ones.
    QCOMPARE(panel.FinalAnchors(), platform::Anchors(platform::Anchor::Right) | platform::Anchor::Bottom);
    QCOMPARE(QByteArray(set.valueToKeys(panel.property("FinalAnchors").toInt())),
             QByteArray("akRight|akBottom"));
}

void tst_PublishedProperties::pictureFromPixmap()
{
    // A designer loads the picture from a file as a pixmap; the control keeps it as its picture,
    // with its size and ratio, and sizes itself to it.
    TBoardImage image;
    // Width and height differ, so that swapping them anywhere would show.
    QPixmap picture(300, 120);
    picture.fill(Qt::darkGreen);
    QVERIFY(image.setProperty("Picture", picture));
    QCOMPARE(image.Picture().size(), QSize(300, 120));
    QCOMPARE(image.Picture().pixelColor(10, 10), QColor(Qt::darkGreen));
    // The ratio is height over width, here 120 / 300 = 0.4.
    QCOMPARE(image.Ratio(), 120.0 / 300.0);
    QCOMPARE(image.size(), QSize(300, 120));
    // Reading must give back a pixmap, though the getter above hands out an image with readable
    // pixels.
    const QPixmap read = image.property("Picture").value<QPixmap>();
    QCOMPARE(read.size(), QSize(300, 120));
    QCOMPARE(read.toImage().pixelColor(5, 5), QColor(Qt::darkGreen));
}

void tst_PublishedProperties::panelColourReachesItsJumpers()
{
    TRadioPanel panel;
    // The jumper is a child of the panel, which deletes it. It must exist before the colour is
    // set, because the test is about a change reaching jumpers already on the panel.
    auto *jumper = new TThreeJumper(&panel);
    QVERIFY(panel.setProperty("Color", QColor(0x20, 0x40, 0x60)));
    QCOMPARE(panel.property("Color").value<QColor>(), QColor(0x20, 0x40, 0x60));
    QCOMPARE(jumper->BackgroundColor(), QColor(0x20, 0x40, 0x60));
}

// Widgets and pixmaps need a full application object, unlike plain images.
QTEST_MAIN(tst_PublishedProperties)
#include "tst_publishedproperties.moc"
