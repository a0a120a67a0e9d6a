// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "Accessibility.h"
#include "DevicePixels.h"
#include "StoredFont.h"

#include <QAccessibleActionInterface>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTransform>
#include <QWidget>
#include <QtTest>

#include <vector>

// Checks the shared helpers for fonts, scaled drawing and accessibility, mostly from tables of
// inputs and expected results. The font cases work out their expected family from the fonts
// installed on the machine, and skip where none fits. The geometry cases are pure arithmetic. The
// accessibility cases call the helpers directly and count what comes back through callbacks. The
// installed factory and the event sink outlive the case that sets them, so the sink case puts the
// earlier sink back before it ends.
Q_DECLARE_METATYPE(platform::StoredFace)

// The look and screen-reader helpers both programs share.
class tst_LookAndAccess : public QObject
{
    Q_OBJECT

private slots:
    void storedFaceTakesFirstInstalledFamily_data();
    void storedFaceTakesFirstInstalledFamily();
    void deviceArea_data();
    void deviceArea();
    void wholeScale_data();
    void wholeScale();
    void pressButton_data();
    void pressButton();
    void factoryInstalledOnce();
    void changesToldToSink_data();
    void changesToldToSink();
};

namespace {

// The first of `families` that the font database holds (its names may carry " [Foundry]").
QString firstInstalledOf(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    // The wanted families form the outer loop, so their order decides and not the order of the
    // database. The result is spelled as in the list asked for, and is empty when none is
    // installed.
    for (const QString &family : families) {
        for (const QString &name : installed) {
            // A name such as "Helvetica [Cronyx]" is cut to "Helvetica" before comparing; one
            // without a bracket stays whole.
            if (name.section(QStringLiteral(" ["), 0, 0).compare(family, Qt::CaseInsensitive) == 0)
                return family;
        }
    }
    return {};
}

} // namespace

void tst_LookAndAccess::storedFaceTakesFirstInstalledFamily_data()
{
    QTest::addColumn<platform::StoredFace>("face");
    QTest::addColumn<QString>("stored");

    QTest::newRow("MS Sans Serif") << platform::StoredFace::MsSansSerif << QStringLiteral("MS Sans Serif");
    QTest::newRow("Tahoma") << platform::StoredFace::Tahoma << QStringLiteral("Tahoma");
    QTest::newRow("Verdana") << platform::StoredFace::Verdana << QStringLiteral("Verdana");
}

void tst_LookAndAccess::storedFaceTakesFirstInstalledFamily()
{
    QFETCH(platform::StoredFace, face);
    QFETCH(QString, stored);
    const QStringList families = platform::storedFamilies(face);
    QCOMPARE(families.value(0), stored);
    QVERIFY(families.size() >= 2);
    const QString expected = firstInstalledOf(families);
    if (expected.isEmpty())
        QSKIP("neither the stored family nor a stand-in is installed");

    // The font names every family, the stored one first, and draws with the first installed.
    const QFont font = platform::storedFont(face);
    QCOMPARE(font.families(), families);
    // QFont holds what was asked for, while QFontInfo tells what the system matched to it; both
    // are checked.
    QCOMPARE(QFontInfo(font).family(), expected);
    // Sized as the caller asks; the forms' font is 11 pixels high.
    QFont sized = font;
    // The changes go to a copy. Size and weight must not move the match to another family.
    sized.setPointSize(18);
    sized.setBold(true);
    QCOMPARE(QFontInfo(sized).family(), expected);
    QVERIFY(QFontInfo(sized).bold());
    if (face == platform::StoredFace::MsSansSerif) {
        const QFont form = platform::formFont();
        QCOMPARE(form.families(), families);
        QCOMPARE(form.pixelSize(), 11);
        QCOMPARE(QFontInfo(form).family(), expected);
        // The resolved size is checked beside the requested one, because a matched font need not
        // come in the size asked for.
        QCOMPARE(QFontInfo(form).pixelSize(), 11);
    }
}

void tst_LookAndAccess::deviceArea_data()
{
    QTest::addColumn<QTransform>("toDevice");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("area");

    QTest::newRow("unscaled") << QTransform() << QSize(10, 6) << QRect(0, 0, 10, 6);
    QTest::newRow("unscaled, moved") << QTransform::fromTranslate(7, 3) << QSize(10, 6) << QRect(7, 3, 10, 6);
    QTest::newRow("double") << QTransform(2, 0, 0, 2, 10, 20) << QSize(5, 3) << QRect(10, 20, 10, 6);
    // At 1.25 edges fall between device pixels: the control gets the pixels from its rounded
    // left edge to its rounded right edge, so the same size covers different counts.
    QTest::newRow("1.25 at 0") << QTransform(1.25, 0, 0, 1.25, 0, 0) << QSize(10, 10) << QRect(0, 0, 13, 13);
    // The left edge 1.25 rounds to 1 and the right edge 1.25 + 12.5 = 13.75 rounds to 14, which
    // leaves 13 pixels. In the next row 2.5 rounds up to 3 and the right edge is exactly 15, which
    // leaves 12.
    QTest::newRow("1.25 at 1.25") << QTransform(1.25, 0, 0, 1.25, 1.25, 1.25) << QSize(10, 10)
                                  << QRect(1, 1, 13, 13);
    QTest::newRow("1.25 at 2.5") << QTransform(1.25, 0, 0, 1.25, 2.5, 2.5) << QSize(10, 10)
                                 << QRect(3, 3, 12, 12);
    // The two directions differ: across, the edges 1.5 and 3 become 2 and 3, one pixel; down, 0
    // and 1.5 become 0 and 2, two pixels.
    QTest::newRow("1.5, one pixel") << QTransform(1.5, 0, 0, 1.5, 1.5, 0) << QSize(1, 1) << QRect(2, 0, 1, 2);
    // An empty control keeps its place: the position (5, 5) is compared as well as the size.
    QTest::newRow("empty") << QTransform(1.25, 0, 0, 1.25, 5, 5) << QSize(0, 0)
                           << QRect(QPoint(5, 5), QSize(0, 0));
}

void tst_LookAndAccess::deviceArea()
{
    QFETCH(QTransform, toDevice);
    QFETCH(QSize, size);
    QFETCH(QRect, area);
    QCOMPARE(devicepixels::deviceArea(toDevice, size), area);
}

void tst_LookAndAccess::wholeScale_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("deviceLength24");

    QTest::newRow("1") << qreal(1) << true << 24;
    QTest::newRow("2") << qreal(2) << true << 48;
    QTest::newRow("1.25") << qreal(1.25) << false << 30;
    QTest::newRow("1.5") << qreal(1.5) << false << 36;
    QTest::newRow("1.75") << qreal(1.75) << false << 42;
    // 24 × 1.3 = 31.2, which rounds to 31.
    QTest::newRow("1.3 rounds the length") << qreal(1.3) << false << 31;
    // A ratio that misses a whole number by a tiny floating-point error still counts as whole,
    // from above and from below.
    QTest::newRow("2, within rounding") << qreal(2.0000000001) << true << 48;
    QTest::newRow("2, within rounding below") << qreal(1.9999999999) << true << 48;
    QTest::newRow("2.5, halfway between") << qreal(2.5) << false << 60;
    QTest::newRow("0.5") << qreal(0.5) << false << 12;
    // Zero and negative numbers do not count as whole scales, although they are integers. The
    // length is still plain multiplication, so -1 gives -24.
    QTest::newRow("0") << qreal(0) << false << 0;
    QTest::newRow("negative") << qreal(-1) << false << -24;
}

void tst_LookAndAccess::wholeScale()
{
    QFETCH(qreal, ratio);
    QFETCH(bool, whole);
    QFETCH(int, deviceLength24);
    QCOMPARE(devicepixels::isWholeScale(ratio), whole);
    QCOMPARE(devicepixels::deviceLength(24, ratio), deviceLength24);
}

void tst_LookAndAccess::pressButton_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("presses");

    QTest::newRow("enabled") << true << QString() << 1;
    QTest::newRow("enabled, bound to Space") << true << QStringLiteral("Space") << 1;
    QTest::newRow("disabled") << false << QString() << 0;
    QTest::newRow("disabled, bound to Space") << false << QStringLiteral("Space") << 0;
}

void tst_LookAndAccess::pressButton()
{
    QFETCH(bool, enabled);
    QFETCH(QString, key);
    QFETCH(int, presses);
    QWidget control;
    // The widget offers its focus action only if it can take the focus, which a plain QWidget by
    // default cannot. The check on that action below rests on this.
    control.setFocusPolicy(Qt::StrongFocus);
    control.setEnabled(enabled);
    int pressed = 0;
    // The callback counts into a local variable, and the accessible object, declared last, goes
    // before the control and the counter it refers to.
    platform::TPressButtonAccessible accessible(
        &control, [&pressed] { ++pressed; }, key);
    const QString press = QAccessibleActionInterface::pressAction();

    QCOMPARE(accessible.role(), QAccessible::Button);
    QCOMPARE(accessible.actionNames().value(0), press);
    // The press action is offered once, so a reader of the list does not meet it twice.
    QCOMPARE(accessible.actionNames().count(press), 1);
    // The widget's own actions follow (taking the focus, while it is enabled).
    QCOMPARE(accessible.actionNames().contains(QAccessibleActionInterface::setFocusAction()), enabled);
    // Without a key the list must be empty, not a list holding one empty string.
    QCOMPARE(accessible.keyBindingsForAction(press), key.isEmpty() ? QStringList() : QStringList{key});

    accessible.doAction(press);
    // The press runs within doAction(), so the count can be read at once. A disabled control
    // ignores it and stays at 0.
    QCOMPARE(pressed, presses);
    // Another action is the widget's own, never a press.
    accessible.doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(pressed, presses);
}

namespace {

// The factory is a plain function without state of its own, so its count is kept here.
int factoryAsks = 0;

QAccessibleInterface *countingFactory(const QString &className, QObject *object)
{
    // Qt asks factories about an object's class and then its base classes. A plain QObject has one
    // class, so one query asks an installed factory once; the object name keeps other objects out
    // of the count.
    if (className == QLatin1String("QObject") && object && object->objectName() == QLatin1String("Counted"))
        ++factoryAsks;
    // Null declines the object, so Qt goes on to the next factory. A second entry of this one
    // would therefore be asked as well and bring the count to 2.
    return nullptr;
}

} // namespace

void tst_LookAndAccess::factoryInstalledOnce()
{
    platform::installAccessibleFactory(countingFactory);
    platform::installAccessibleFactory(countingFactory);
    QObject counted;
    counted.setObjectName(QStringLiteral("Counted"));
    // Cleared right before the query, so that earlier asks do not count.
    factoryAsks = 0;
    QAccessible::queryAccessibleInterface(&counted);
    // Asked once for its class: installed once however often it was installed.
    QCOMPARE(factoryAsks, 1);
}

void tst_LookAndAccess::changesToldToSink_data()
{
    QTest::addColumn<bool>("checkedChanged");
    QTest::addColumn<std::vector<int>>("events");

    // The description change is told in both rows; a state change follows it only when some state
    // is marked as changed.
    QTest::newRow("description only") << false << std::vector<int>{int(QAccessible::DescriptionChanged)};
    QTest::newRow("description and state")
        << true << std::vector<int>{int(QAccessible::DescriptionChanged), int(QAccessible::StateChanged)};
}

void tst_LookAndAccess::changesToldToSink()
{
    QFETCH(bool, checkedChanged);
    QFETCH(std::vector<int>, events);
    QObject object;
    std::vector<int> told;
    bool checkedTold = false;
    const platform::AccessibleEventSink previous =
        platform::setAccessibleEventSink([&](QAccessibleEvent *event) {
            // A failed comparison returns from this lambda alone, so the event is then missing
            // from the recorded list as well.
            QCOMPARE(event->object(), &object);
            told.push_back(int(event->type()));
            if (event->type() == QAccessible::StateChanged)
                checkedTold = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().checked;
        });
    QAccessible::State changed;
    changed.checked = checkedChanged;
    platform::tellAccessibleChange(&object, changed);
    // The recorder is handed back when another takes its place.
    const platform::AccessibleEventSink recorder = platform::setAccessibleEventSink(previous);
    QVERIFY(bool(recorder));
    // The order counts too: the description change has to come before the state change.
    QVERIFY(told == events);
    // The event must name the checked state as the one that changed, not merely be of the state
    // kind.
    QCOMPARE(checkedTold, checkedChanged);
}

QTEST_MAIN(tst_LookAndAccess)

#include "tst_lookandaccess.moc"
