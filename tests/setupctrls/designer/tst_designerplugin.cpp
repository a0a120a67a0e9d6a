// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The setup controls' Qt Designer plugin, loaded from the build tree as Designer loads it, and the
// controls it makes: in design mode they show themselves as they will look and open, pin and
// move nothing, and they guard the radio panels as a form designer does.
//
// The plugin carries its own copy of the controls, so the controls it makes are driven here as
// Designer drives them: by events, published properties and class names. Its message boxes are
// real ones, answered by clicking their buttons.

#include "DesignMode.h"
#include "HighlightKinds.h"
#include "Shading.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPluginLoader>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace {

struct SeenBox
{
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// Answers every modal message box that opens while it lives, with the next scripted button
// (the box's default when none is left), and keeps what each box showed.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QList<QMessageBox::StandardButton> answers = {}) : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            seen.append({box->text(), box->icon(), box->standardButtons()});
            QAbstractButton *button = m_answers.isEmpty()
                                          ? static_cast<QAbstractButton *>(box->defaultButton())
                                          : box->button(m_answers.takeFirst());
            QVERIFY(button);
            button->click();
        });
        m_timer.start();
    }

    QList<SeenBox> seen;

private:
    QList<QMessageBox::StandardButton> m_answers;
    QTimer m_timer;
};

QDesignerCustomWidgetCollectionInterface *loadCollection()
{
    static QPluginLoader loader(QStringLiteral(SETUPCTRLS_DESIGNER_PLUGIN));
    if (!loader.load())
        qWarning() << loader.errorString();
    return qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
}

QDesignerCustomWidgetInterface *designerFor(const QString &className)
{
    QDesignerCustomWidgetCollectionInterface *collection = loadCollection();
    if (!collection)
        return nullptr;
    const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
    for (QDesignerCustomWidgetInterface *widget : widgets) {
        if (widget->name() == className)
            return widget;
    }
    return nullptr;
}

bool popupWindowShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *window : windows) {
        if (qstrcmp(window->metaObject()->className(), "TPopupForm") == 0 && window->isVisible())
            return true;
    }
    return false;
}

// The colour a highlight of the default kind shows at its centre over a uniform background.
QColor ringCentreOver(const QColor &background)
{
    QImage image(65, 65, QImage::Format_RGB32);
    image.fill(background);
    const THighlightKindInfo &info = highlightKindInfo(htSettings);
    ShadeEllipse(image, 64, 64, false, info.color, info.idleStrength);
    return image.pixelColor(32, 32);
}

QPixmap uniformPicture(const QColor &colour)
{
    QPixmap picture(240, 160);
    picture.fill(colour);
    return picture;
}

// A form as Designer holds it: a board image with its highlights and the radio panels beside it,
// every control made by the plugin.
class PluginForm
{
public:
    explicit PluginForm(bool designMode) : m_designMode(designMode)
    {
        form.resize(420, 260);
        board = make("TBoardImage", &form, "BoardImage1");
        board->setProperty("CenterOnForm", false);
        board->setProperty("Picture", uniformPicture(QColor(30, 90, 40)));
        board->move(10, 10);
    }

    QWidget *make(const char *className, QWidget *parent, const char *name)
    {
        QDesignerCustomWidgetInterface *designer = designerFor(QString::fromLatin1(className));
        if (!designer)
            return nullptr;
        QWidget *control = designer->createWidget(parent);
        control->setObjectName(QString::fromLatin1(name));
        if (!m_designMode)
            setupctrls::setDesignMode(control, false);
        return control;
    }

    QWidget *highlight(const char *name, QRect place, const QString &title)
    {
        QWidget *highlight = make("TBoardHighlight", board, name);
        highlight->setGeometry(place);
        highlight->setProperty("Title", title);
        return highlight;
    }

    QWidget *panel(const char *name) { return make("TRadioPanel", &form, name); }

    // Shows the form and lets the plugin finish loading it.
    bool show()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }

    QWidget form;
    QWidget *board = nullptr;

private:
    bool m_designMode;
};

enum class Rule
{
    Hover,
    ClickHighlight,
    ClickJumper,
    RingFollowsPicture,
    PanelConflict,
    SynchroniseYes,
    SynchroniseNo,
    LoadAsksNothing,
};

} // namespace

Q_DECLARE_METATYPE(Rule)

class tst_DesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void loadsAsDesignerLoadsIt();
    void collection_data();
    void collection();
    void madeControlsAreInDesignMode();
    void designModeRules_data();
    void designModeRules();
    void referencesResolvedOnceLoaded();
};

void tst_DesignerPlugin::loadsAsDesignerLoadsIt()
{
    QPluginLoader loader(QStringLiteral(SETUPCTRLS_DESIGNER_PLUGIN));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    QCOMPARE(loader.metaData().value(QStringLiteral("IID")).toString(),
             QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
    auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader.instance());
    QVERIFY(collection);
    QStringList names;
    const QList<QDesignerCustomWidgetInterface *> widgets = collection->customWidgets();
    for (const QDesignerCustomWidgetInterface *widget : widgets)
        names << widget->name();
    QCOMPARE(names, QStringList({"TBoardImage", "TBoardHighlight", "TRadioPanel", "TThreeJumper"}));
}

void tst_DesignerPlugin::collection_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("includeFile");
    QTest::addColumn<bool>("container");
    QTest::addColumn<QSize>("defaultSize");

    QTest::newRow("board image") << "TBoardImage"
                                 << "BoardImage.h" << true << QSize(105, 105);
    QTest::newRow("highlight") << "TBoardHighlight"
                               << "BoardHighlight.h" << false << QSize(65, 65);
    QTest::newRow("radio panel") << "TRadioPanel"
                                 << "RadioPanel.h" << true << QSize(194, 100);
    QTest::newRow("jumper") << "TThreeJumper"
                            << "ThreeJumper.h" << false << QSize(43, 18);
}

void tst_DesignerPlugin::collection()
{
    QFETCH(QString, className);
    QFETCH(QString, includeFile);
    QFETCH(bool, container);
    QFETCH(QSize, defaultSize);

    QDesignerCustomWidgetInterface *designer = designerFor(className);
    QVERIFY(designer);
    QCOMPARE(designer->group(), QStringLiteral("Setup Controls"));
    QCOMPARE(designer->includeFile(), includeFile);
    QCOMPARE(designer->isContainer(), container);
    QVERIFY(!designer->toolTip().isEmpty());
    QVERIFY(!designer->whatsThis().isEmpty());
    QVERIFY(!designer->icon().isNull());
    QVERIFY(!designer->icon().pixmap(32, 32).toImage().isNull());

    // The widget Designer drops: its class, and the size it is dropped with.
    const QString xml = designer->domXml();
    QVERIFY(xml.contains(QStringLiteral("<widget class=\"%1\"").arg(className)));
    const QRegularExpression size(QStringLiteral("<width>(\\d+)</width>\\s*<height>(\\d+)</height>"));
    const QRegularExpressionMatch match = size.match(xml);
    QVERIFY(match.hasMatch());
    QCOMPARE(QSize(match.captured(1).toInt(), match.captured(2).toInt()), defaultSize);

    // The control Designer gets is of that class, with that size before Designer sizes it.
    QWidget parent;
    QWidget *control = designer->createWidget(&parent);
    QVERIFY(control);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(control->parentWidget(), &parent);
    QCOMPARE(control->size(), defaultSize);
}

void tst_DesignerPlugin::madeControlsAreInDesignMode()
{
    const QStringList classes = {"TBoardImage", "TBoardHighlight", "TRadioPanel", "TThreeJumper"};
    for (const QString &className : classes) {
        QWidget parent;
        QWidget *control = designerFor(className)->createWidget(&parent);
        QVERIFY2(setupctrls::isInDesignMode(control), qPrintable(className));
        QVERIFY(!setupctrls::isInDesignMode(&parent));
    }
}

void tst_DesignerPlugin::designModeRules_data()
{
    QTest::addColumn<Rule>("rule");
    QTest::addColumn<bool>("designMode");

    const std::pair<const char *, Rule> rules[] = {
        {"hover", Rule::Hover},
        {"click on a highlight", Rule::ClickHighlight},
        {"click on a jumper", Rule::ClickJumper},
        {"ring follows the picture", Rule::RingFollowsPicture},
        {"panel of another highlight", Rule::PanelConflict},
        {"linked panel, synchronise", Rule::SynchroniseYes},
        {"linked panel, keep", Rule::SynchroniseNo},
        {"loading asks nothing", Rule::LoadAsksNothing},
    };
    for (const auto &[name, rule] : rules) {
        QTest::addRow("%s, design mode", name) << rule << true;
        QTest::addRow("%s, run time", name) << rule << false;
    }
}

// The rules, one check each, run on a form in design mode and on one at run time.
namespace {

void checkPointer(PluginForm &f, Rule rule, bool designMode)
{
    QWidget *spot = f.highlight("PowerHighlight", QRect(20, 20, 65, 65), QStringLiteral("Power"));
    QVERIFY(f.show());
    const QPoint centre(32, 32);
    QEnterEvent enter(centre, spot->mapTo(&f.form, centre), spot->mapToGlobal(centre));
    QCoreApplication::sendEvent(spot, &enter);
    if (rule == Rule::ClickHighlight) {
        // Clicked, a running spot's window stays once the pointer has left the spot.
        QTest::mouseClick(spot, Qt::LeftButton, {}, centre);
        QTest::mouseMove(&f.form, QPoint(400, 250));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(spot, &leave);
    }
    QCoreApplication::processEvents();
    QCOMPARE(popupWindowShown(), !designMode);
}

void checkJumperClick(PluginForm &f, bool designMode)
{
    QWidget *jumper = f.make("TThreeJumper", &f.form, "PullJumper");
    jumper->move(300, 200);
    QVERIFY(f.show());
    QCOMPARE(jumper->property("JumperState").toInt(), 0);
    QTest::mouseClick(jumper, Qt::LeftButton, {}, QPoint(10, 9));
    QCOMPARE(jumper->property("JumperState").toInt(), designMode ? 0 : 1);
}

void checkRingRepaint(PluginForm &f, bool designMode)
{
    QWidget *spot = f.highlight("PowerHighlight", QRect(20, 20, 65, 65), QStringLiteral("Power"));
    QVERIFY(f.show());
    const QPoint centre = spot->mapTo(&f.form, QPoint(32, 32));
    QCOMPARE(f.form.grab().toImage().pixelColor(centre), ringCentreOver(QColor(30, 90, 40)));
    // Another photograph under the ring: the ring is shaded from it at the next paint while
    // the form is edited; a running program keeps the ring it built at its first paint.
    f.board->setProperty("Picture", uniformPicture(QColor(200, 200, 200)));
    const QColor expected = ringCentreOver(designMode ? QColor(200, 200, 200) : QColor(30, 90, 40));
    QCOMPARE(f.form.grab().toImage().pixelColor(centre), expected);
}

void checkPanelConflict(PluginForm &f, bool designMode)
{
    f.panel("PowerPanel");
    f.panel("PullPanel");
    QWidget *power = f.highlight("PowerHighlight", QRect(20, 20, 65, 65), QStringLiteral("Power"));
    QWidget *pull = f.highlight("PullHighlight0", QRect(100, 20, 65, 65), QStringLiteral("&Pull Up/Down"));
    QVERIFY(f.show());
    BoxAnswerer answerer;
    power->setProperty("RadioPanelName", QStringLiteral("PowerPanel"));
    pull->setProperty("RadioPanelName", QStringLiteral("PullPanel"));
    QVERIFY(answerer.seen.isEmpty());
    // The power spot's panel given to the pull spot: refused, the pull spot keeps its own.
    pull->setProperty("RadioPanelName", QStringLiteral("PowerPanel"));
    QCOMPARE(pull->property("RadioPanelName").toString(), QStringLiteral("PullPanel"));
    QCOMPARE(power->property("RadioPanelName").toString(), QStringLiteral("PowerPanel"));
    if (designMode) {
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text,
                 QStringLiteral("PowerPanel has already been assigned to PowerHighlight."));
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Critical);
        QCOMPARE(answerer.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    } else {
        QVERIFY(answerer.seen.isEmpty());
    }
}

void checkSynchronise(PluginForm &f, Rule rule, bool designMode)
{
    f.panel("PullPanel");
    f.panel("SparePanel");
    const QString title = QStringLiteral("&Pull Up/Down");
    QWidget *first = f.highlight("PullHighlight0", QRect(20, 20, 40, 40), title);
    QWidget *second = f.highlight("PullHighlight1", QRect(70, 20, 40, 40), title);
    QVERIFY(f.show());
    const QMessageBox::StandardButton answer =
        rule == Rule::SynchroniseYes ? QMessageBox::Yes : QMessageBox::No;
    BoxAnswerer answerer({QMessageBox::Yes, answer});
    first->setProperty("RadioPanelName", QStringLiteral("PullPanel"));
    // The second spot is offered the first one's panel, and takes it on Yes.
    if (designMode) {
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen[0].text, QStringLiteral("PullHighlight0's RadioPanel property changed. "
                                                       "Synchronize linked component PullHighlight1?"));
        QCOMPARE(answerer.seen[0].icon, QMessageBox::Question);
        QCOMPARE(answerer.seen[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(second->property("RadioPanelName").toString(), QStringLiteral("PullPanel"));
    } else {
        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(second->property("RadioPanelName").toString(), QString());
        second->setProperty("RadioPanelName", QStringLiteral("PullPanel"));
    }
    // Linked spots may share a panel; moving one of them to another panel asks again.
    second->setProperty("RadioPanelName", QStringLiteral("SparePanel"));
    QCOMPARE(second->property("RadioPanelName").toString(), QStringLiteral("SparePanel"));
    const bool synchronised = designMode && rule == Rule::SynchroniseYes;
    QCOMPARE(first->property("RadioPanelName").toString(),
             synchronised ? QStringLiteral("SparePanel") : QStringLiteral("PullPanel"));
    QCOMPARE(answerer.seen.size(), designMode ? 2 : 0);
    if (designMode)
        QCOMPARE(answerer.seen[1].text, QStringLiteral("PullHighlight1's RadioPanel property changed. "
                                                       "Synchronize linked component PullHighlight0?"));
}

void checkLoading(PluginForm &f)
{
    // As a form file is read: highlights name panels that are made after them, and linked
    // highlights name different panels; nothing is asked, and each gets the one it names.
    BoxAnswerer answerer;
    const QString title = QStringLiteral("&Pull Up/Down");
    QWidget *first = f.highlight("PullHighlight0", QRect(20, 20, 40, 40), title);
    first->setProperty("RadioPanelName", QStringLiteral("PullPanel"));
    QWidget *second = f.highlight("PullHighlight1", QRect(70, 20, 40, 40), title);
    second->setProperty("RadioPanelName", QStringLiteral("SparePanel"));
    QWidget *pullPanel = f.panel("PullPanel");
    QWidget *sparePanel = f.panel("SparePanel");
    QVERIFY(f.show());
    QTRY_COMPARE(first->property("RadioPanel").value<QObject *>(), pullPanel);
    QCOMPARE(second->property("RadioPanel").value<QObject *>(), sparePanel);
    QCOMPARE(first->property("RadioPanelName").toString(), QStringLiteral("PullPanel"));
    QCOMPARE(second->property("RadioPanelName").toString(), QStringLiteral("SparePanel"));
    QTest::qWait(20);
    QVERIFY(answerer.seen.isEmpty());
}

} // namespace

void tst_DesignerPlugin::designModeRules()
{
    QFETCH(Rule, rule);
    QFETCH(bool, designMode);

    PluginForm f(designMode);
    QVERIFY(f.board);
    switch (rule) {
    case Rule::Hover:
    case Rule::ClickHighlight:
        checkPointer(f, rule, designMode);
        break;
    case Rule::ClickJumper:
        checkJumperClick(f, designMode);
        break;
    case Rule::RingFollowsPicture:
        checkRingRepaint(f, designMode);
        break;
    case Rule::PanelConflict:
        checkPanelConflict(f, designMode);
        break;
    case Rule::SynchroniseYes:
    case Rule::SynchroniseNo:
        checkSynchronise(f, rule, designMode);
        break;
    case Rule::LoadAsksNothing:
        checkLoading(f);
        break;
    }
}

void tst_DesignerPlugin::referencesResolvedOnceLoaded()
{
    // The board image names its first highlight and its menu bar before either exists.
    PluginForm f(true);
    f.board->setProperty("FirstName", QStringLiteral("PullHighlight0"));
    f.board->setProperty("MenuName", QStringLiteral("MenuBar"));
    QWidget *first = f.highlight("PullHighlight0", QRect(20, 20, 40, 40), QStringLiteral("&Pull Up/Down"));
    auto *menu = new QMenuBar(&f.form);
    menu->setObjectName(QStringLiteral("MenuBar"));
    QCOMPARE(f.board->property("FirstName").toString(), QStringLiteral("PullHighlight0"));
    QVERIFY(f.show());
    QTRY_COMPARE(f.board->property("First").value<QObject *>(), first);
    QCOMPARE(f.board->property("Menu").value<QObject *>(), menu);
    // Renamed in the designer, the highlight stays the first; a name the form does not hold
    // leaves no first highlight, and is kept.
    first->setObjectName(QStringLiteral("PowerHighlight"));
    QCOMPARE(f.board->property("FirstName").toString(), QStringLiteral("PowerHighlight"));
    f.board->setProperty("FirstName", QStringLiteral("NoSuchHighlight"));
    QCOMPARE(f.board->property("First").value<QObject *>(), nullptr);
    QCOMPARE(f.board->property("FirstName").toString(), QStringLiteral("NoSuchHighlight"));
}

QTEST_MAIN(tst_DesignerPlugin)
#include "tst_designerplugin.moc"
