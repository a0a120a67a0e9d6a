// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// A form that sets every published property of the setup controls, written as a form designer
// writes it (qualified enumeration keys, a set of anchors, a picture file, references by name)
// and compiled by uic: it builds as it is, and each value reaches the control's own property.

#include "BoardHighlight.h"
#include "BoardImage.h"
#include "RadioPanel.h"
#include "StoredForm.h"
#include "ThreeJumper.h"
#include "ui_every_property.h"

#include <QMainWindow>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_CompiledForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void propertyValues_data();
    void propertyValues();
    void pictureAndReferences();

private:
    // The form's picture lies in the folder the form is built in, as uic's code reads it.
    QTemporaryDir m_dir;
    QMainWindow m_window;
    Ui::EveryProperty m_form{};
};

void tst_CompiledForm::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(200, 100, 50));
    QVERIFY(picture.save(m_dir.filePath(QStringLiteral("picture.png"))));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
    m_form.setupUi(&m_window);
    QVERIFY(QDir::setCurrent(previous));
    setupctrls::resolveStoredReferences(&m_window);
}

void tst_CompiledForm::propertyValues_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    const auto row = [](const char *control, const char *property, const QVariant &expected) {
        QTest::addRow("%s.%s", control, property)
            << QString::fromLatin1(control) << QByteArray(property) << expected;
    };
    row("Board", "CenterOnForm", false);
    row("Board", "Scale", false);
    row("Board", "AutoSize", false);
    row("Board", "Center", true);
    row("Board", "Stretch", true);
    row("Board", "Transparent", true);
    row("Board", "FirstName", QStringLiteral("Ring"));
    row("Board", "MenuName", QStringLiteral("Menu"));
    row("Ring", "CreatePopup", false);
    row("Ring", "HighlightType", QVariant::fromValue(htCalibration));
    row("Ring", "RadioPanelName", QStringLiteral("Panel"));
    row("Ring", "Title", QStringLiteral("&Trimmer"));
    row("Ring", "AccessibleSpot", QStringLiteral("R12"));
    row("Panel", "RadioEnabled", true);
    row("Panel", "Lines", QStringList({QStringLiteral("First line"), QStringLiteral("Second line")}));
    row("Panel", "MemoHeight", 40);
    row("Panel", "FinalAnchors",
        QVariant::fromValue(TRadioPanel::TAnchors(TRadioPanel::akLeft | TRadioPanel::akBottom)));
    row("Panel", "Color", QColor(16, 32, 48));
    row("Panel", "InPopup", true);
    row("Jumper", "JumperState", QVariant::fromValue(jsRight));
    row("Jumper", "BaseColor", QColor(1, 2, 3));
    row("Jumper", "PinColor", QColor(4, 5, 6));
    row("Jumper", "JumperColor", QColor(7, 8, 9));
    row("Jumper", "Orientation", QVariant::fromValue(otLeft));
    row("Jumper", "BorderStyle", QVariant::fromValue(bsNone));
    row("Jumper", "AllowOpen", false);
}

void tst_CompiledForm::propertyValues()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);
    const QWidget *found = m_window.findChild<QWidget *>(control);
    QVERIFY(found);
    QCOMPARE(found->property(property.constData()), expected);
    // A property whose setter is not named as Qt names one is written by Qt Designer with
    // stdset="0", which uic then sets by name through the meta-object instead of calling it.
    const QMetaObject *meta = found->metaObject();
    QVERIFY(meta->property(meta->indexOfProperty(property.constData())).hasStdCppSet());
}

void tst_CompiledForm::pictureAndReferences()
{
    QCOMPARE(m_form.Board->Picture().size(), QSize(30, 20));
    QCOMPARE(m_form.Board->Picture().pixelColor(3, 3), QColor(200, 100, 50));
    // Named before the controls they name were made, resolved once the form has been built.
    QCOMPARE(m_form.Board->First(), m_form.Ring);
    QCOMPARE(m_form.Board->Menu(), m_form.Menu);
    QCOMPARE(m_form.Ring->RadioPanel(), m_form.Panel);
    QCOMPARE(m_form.Ring->PlainTitle(), QStringLiteral("Trimmer"));
}

QTEST_MAIN(tst_CompiledForm)
#include "tst_compiledform.moc"
