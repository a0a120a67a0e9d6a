// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

// The PCI driver library as the setup program binds it at run time, and the supporter's card
// listing on top of it. A library, once loaded, stays in the process, so each situation runs
// in a process of its own: CTest starts this program once per situation, with the library
// search path set for it, and names the situation in ORBIN_OZMIWDM_SCENARIO.

#include "IdleHook.h"
#include "LLOZMIWDM.h"
#include "OZMIWDM.h"
#include "PCIForm.h"
#include "PlatformRecorder.h"
#include "SetupSupporter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <stdexcept>
#include <type_traits>

// The binding's signatures are the stand-in library's, all of them.
#define CHECK_SIGNATURE(returns, name, parameters)                                                           \
    static_assert(std::is_same_v<decltype(&::name), LLOZMIWDM::T##name>, #name);
OZMIWDM_ENTRY_POINTS(CHECK_SIGNATURE)
#undef CHECK_SIGNATURE

namespace {

void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The 33 pointers in lookup order.
QList<const void *> boundPointers()
{
#define BOUND_POINTER(returns, name, parameters) reinterpret_cast<const void *>(LLOZMIWDM::name),
    return {OZMIWDM_ENTRY_POINTS(BOUND_POINTER)};
#undef BOUND_POINTER
}

// A main window with a File menu and a supporter that lists cards.
struct ListingOwner
{
    ListingOwner()
    {
        window.setCentralWidget(new QWidget(&window));
        auto *bar = new QMenuBar(&window);
        window.setMenuBar(bar);
        fileMenu = bar->addMenu(QStringLiteral("&File"));
        fileMenu->addAction(QStringLiteral("&Exit"));
        supporter = new TSetupSupporter(&window);
        supporter->SetCardNameA(QStringLiteral("USB-Orbin-32"));
    }

    // Builds with card lines given per card index; answers the indices asked for.
    QList<qint32> build(const QStringList &lines)
    {
        QList<qint32> asked;
        supporter->OnGetCardString = [this, lines, &asked](QObject *sender, qint32 cardIndex) {
            [&] { QCOMPARE(sender, static_cast<QObject *>(supporter)); }();
            asked.append(cardIndex);
            return lines.value(cardIndex);
        };
        supporter->BuildForms();
        return asked;
    }

    QString memo() const { return supporter->PCIForm()->PCIMemo->toPlainText(); }
    QString header() const { return supporter->HeaderLabel()->text(); }

    QMainWindow window;
    QMenu *fileMenu = nullptr;
    TSetupSupporter *supporter = nullptr;
};

} // namespace

class tst_OzmiWdm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // No library on the search path.
    void absentLibraryIsSilent();
    void currentDirectoryIsNotSearched();
    // The stand-in library.
    void standInBindsEveryEntryPoint();
    void standInCardListing_data();
    void standInCardListing();
    void cardStringErrorEndsBuild();
    void standInSimulatesPortsAndWatchdog();
    // The variant lacking RelOutPortDWord.
    void missingEntryPointStillCounts();
    // The variant reporting a negative count.
    void negativeCountIsNoCard();

private:
    // Runs the case only in its situation.
    bool inScenario(const char *scenario);
};

bool tst_OzmiWdm::inScenario(const char *scenario)
{
    return qgetenv("ORBIN_OZMIWDM_SCENARIO") == scenario;
}

#define REQUIRE_SCENARIO(name)                                                                               \
    if (!inScenario(name))                                                                                   \
        QSKIP("runs with the library search path of the \"" name "\" situation");

void tst_OzmiWdm::init()
{
    qunsetenv("OZMIWDM_CARDS");
}

void tst_OzmiWdm::absentLibraryIsSilent()
{
    REQUIRE_SCENARIO("absent");
    LLOZMIWDM::LoadDriverLibrary();
    LLOZMIWDM::LoadDriverLibrary();
    QVERIFY(!LLOZMIWDM::DriverLibraryLoaded);
    for (const void *pointer : boundPointers())
        QCOMPARE(pointer, nullptr);

    PlatformRecorder recorder;
    ListingOwner owner;
    QCOMPARE(owner.build({QStringLiteral("card")}), QList<qint32>{});
    QCOMPARE(owner.memo(), QStringLiteral("No Card Found"));
    QCOMPARE(owner.header(), QStringLiteral("No USB-Orbin-32 Series Card Found"));
    QVERIFY(recorder.boxes.isEmpty()); // nothing is reported
}

void tst_OzmiWdm::currentDirectoryIsNotSearched()
{
    REQUIRE_SCENARIO("absent");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(QStringLiteral(OZMIWDM_STANDIN), folder.filePath(QStringLiteral("libOZMIWDM.so"))));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    LLOZMIWDM::LoadDriverLibrary();
    QDir::setCurrent(before);
    QVERIFY(!LLOZMIWDM::DriverLibraryLoaded);
    QCOMPARE(reinterpret_cast<const void *>(LLOZMIWDM::GetNumCards), nullptr);
}

void tst_OzmiWdm::standInBindsEveryEntryPoint()
{
    REQUIRE_SCENARIO("standin");
    LLOZMIWDM::LoadDriverLibrary();
    QVERIFY(LLOZMIWDM::DriverLibraryLoaded);
    const QList<const void *> bound = boundPointers();
    QCOMPARE(bound.size(), 33);
    for (int i = 0; i < bound.size(); ++i)
        QVERIFY2(bound[i], LLOZMIWDM::EntryPointNames[size_t(i)]);
    // Bound once: later calls change nothing.
    LLOZMIWDM::LoadDriverLibrary();
    QCOMPARE(boundPointers(), bound);
    // The count follows the library's own setting.
    qputenv("OZMIWDM_CARDS", "5");
    QCOMPARE(LLOZMIWDM::GetNumCards(), 5);
    qunsetenv("OZMIWDM_CARDS");
    QCOMPARE(LLOZMIWDM::GetNumCards(), 1);
}

void tst_OzmiWdm::standInCardListing_data()
{
    QTest::addColumn<QByteArray>("cards");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<qint32>>("asked");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QString>("header");
    QTest::newRow("three cards, second line empty")
        << QByteArray("3") << QStringList{"Card 0 at C000", "", "Card 2 at C200"} << QList<qint32>{0, 1, 2}
        << "Card 0 at C000\nCard 2 at C200"
        << "USB-Orbin-32 Series Settings Program";
    QTest::newRow("every line empty")
        << QByteArray("3") << QStringList{"", "", ""} << QList<qint32>{0, 1, 2} << "No Card Found"
        << "No USB-Orbin-32 Series Card Found";
    QTest::newRow("no cards") << QByteArray("0") << QStringList{"never asked"} << QList<qint32>{}
                              << "No Card Found"
                              << "No USB-Orbin-32 Series Card Found";
    QTest::newRow("negative count") << QByteArray("-4") << QStringList{"never asked"} << QList<qint32>{}
                                    << "No Card Found"
                                    << "No USB-Orbin-32 Series Card Found";
}

void tst_OzmiWdm::standInCardListing()
{
    REQUIRE_SCENARIO("standin");
    QFETCH(QByteArray, cards);
    QFETCH(QStringList, lines);
    QFETCH(QList<qint32>, asked);
    QFETCH(QString, memo);
    QFETCH(QString, header);
    qputenv("OZMIWDM_CARDS", cards);
    ListingOwner owner;
    QCOMPARE(owner.build(lines), asked);
    QCOMPARE(owner.memo(), memo);
    QCOMPARE(owner.header(), header);
    QVERIFY(owner.supporter->PCIForm()->isVisible());
    QCOMPARE(owner.fileMenu->actions().value(0)->text(),
             QStringLiteral("Display USB-Orbin-32 Cards Installed"));
}

// An error from OnGetCardString leaves the build where it is and reaches the standard
// exception box; the application goes on.
void tst_OzmiWdm::cardStringErrorEndsBuild()
{
    REQUIRE_SCENARIO("standin");
    qputenv("OZMIWDM_CARDS", "3");
    PlatformRecorder recorder;
    ListingOwner owner;
    QList<qint32> asked;
    owner.supporter->OnGetCardString = [&](QObject *, qint32 cardIndex) -> QString {
        asked.append(cardIndex);
        if (cardIndex == 1)
            throw std::runtime_error("Card 1 does not answer");
        return QStringLiteral("Card %1").arg(cardIndex);
    };
    platform::setIdleHandler([&owner] {
        bool done = true;
        owner.supporter->AppIdle(owner.supporter, done);
    });
    runEventLoop(300);
    QCOMPARE(asked, (QList<qint32>{0, 1}));
    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, QStringLiteral("Card 1 does not answer."));
    QCOMPARE(owner.memo(), QStringLiteral("Card 0"));
    QCOMPARE(owner.header(), QString()); // its text comes after the listing
    QVERIFY(!owner.supporter->HelpPending());
    QVERIFY(owner.supporter->HelpForm()->isHidden());
}

void tst_OzmiWdm::standInSimulatesPortsAndWatchdog()
{
    REQUIRE_SCENARIO("standin");
    LLOZMIWDM::LoadDriverLibrary();
    qputenv("OZMIWDM_CARDS", "2");
    uint32_t base = 0;
    QCOMPARE(LLOZMIWDM::QueryBARBase(1, 0, &base), OZMIWDM_OK);
    QCOMPARE(base, 0xC100u);
    QCOMPARE(LLOZMIWDM::QueryBARBase(2, 0, &base), OZMIWDM_BAD_CARD);
    QCOMPARE(LLOZMIWDM::QueryBARBase(0, 6, &base), OZMIWDM_BAD_ARGUMENT);
    uint32_t deviceId = 0;
    uint32_t irq = 0;
    uint32_t slot = 9;
    QCOMPARE(LLOZMIWDM::QueryCardInfo(1, &deviceId, &irq, &slot), OZMIWDM_OK);
    QCOMPARE(slot, 1u);
    QCOMPARE(LLOZMIWDM::QueryCardInfo(0, nullptr, &irq, &slot), OZMIWDM_BAD_ARGUMENT);

    // Relative ports land in the card's range of the port space, little-endian.
    LLOZMIWDM::RelOutPortDWord(1, 0x10, 0x11223344);
    QCOMPARE(LLOZMIWDM::InPortDWord(0xC110), 0x11223344u);
    QCOMPARE(LLOZMIWDM::InPortB(0xC110), uint8_t(0x44));
    QCOMPARE(LLOZMIWDM::RelInPort(1, 0x12), uint16_t(0x1122));
    LLOZMIWDM::OutPortB(0xC003, 0xA5);
    QCOMPARE(LLOZMIWDM::RelInPortB(0, 3), uint8_t(0xA5));
    // Outside a card's range nothing is written and reads float high.
    LLOZMIWDM::RelOutPortB(0, 0x100, 0x77);
    QCOMPARE(LLOZMIWDM::InPortB(0xC100), uint8_t(0x00)); // card 1's offset 0 untouched by card 0
    QCOMPARE(LLOZMIWDM::RelInPortL(7, 0), 0xFFFFFFFFu);
    QCOMPARE(LLOZMIWDM::InPortL(0xFFFE), 0xFFFF0000u | LLOZMIWDM::InPort(0xFFFE));

    // The watchdog: running, expiring without petting, stopped.
    QCOMPARE(LLOZMIWDM::WDGInit(0), OZMIWDM_OK);
    QCOMPARE(LLOZMIWDM::WDGSetTimeout(0, 30), OZMIWDM_OK);
    QCOMPARE(LLOZMIWDM::WDGStart(0), OZMIWDM_OK);
    uint32_t status = 0;
    QCOMPARE(LLOZMIWDM::WDGReadStatus(0, &status), OZMIWDM_OK);
    QCOMPARE(status, OZMIWDM_WDG_RUNNING);
    QTest::qSleep(80);
    QCOMPARE(LLOZMIWDM::WDGReadStatus(0, &status), OZMIWDM_OK);
    QCOMPARE(status, OZMIWDM_WDG_RUNNING | OZMIWDM_WDG_EXPIRED);
    QCOMPARE(LLOZMIWDM::WDGStop(0), OZMIWDM_OK);
    QCOMPARE(LLOZMIWDM::WDGReadStatus(0, &status), OZMIWDM_OK);
    QCOMPARE(status, OZMIWDM_WDG_EXPIRED);
    int32_t temperature = 0;
    QCOMPARE(LLOZMIWDM::WDGReadTemp(0, &temperature), OZMIWDM_OK);
    QCOMPARE(temperature, 250);
    QCOMPARE(LLOZMIWDM::WaitForIRQ(0), OZMIWDM_NO_IRQ);
    QCOMPARE(LLOZMIWDM::CloseCard(0), OZMIWDM_OK);
    QCOMPARE(LLOZMIWDM::WDGStart(0), OZMIWDM_CLOSED);
    QCOMPARE(LLOZMIWDM::WDGPet(5), OZMIWDM_BAD_CARD);
}

void tst_OzmiWdm::missingEntryPointStillCounts()
{
    REQUIRE_SCENARIO("missing-entry");
    qputenv("OZMIWDM_CARDS", "2");
    LLOZMIWDM::LoadDriverLibrary();
    QVERIFY(!LLOZMIWDM::DriverLibraryLoaded);
    QVERIFY(LLOZMIWDM::GetNumCards);
    QVERIFY(LLOZMIWDM::RelInPortDWord);
    QCOMPARE(reinterpret_cast<const void *>(LLOZMIWDM::RelOutPortDWord), nullptr);
    QCOMPARE(boundPointers().count(nullptr), 1);
    // Partly bound: the next call looks everything up again, with the same outcome.
    LLOZMIWDM::LoadDriverLibrary();
    QVERIFY(!LLOZMIWDM::DriverLibraryLoaded);
    QVERIFY(LLOZMIWDM::GetNumCards);

    ListingOwner owner;
    QCOMPARE(owner.build({QStringLiteral("first"), QStringLiteral("second")}), (QList<qint32>{0, 1}));
    QCOMPARE(owner.memo(), QStringLiteral("first\nsecond"));
    QCOMPARE(owner.header(), QStringLiteral("USB-Orbin-32 Series Settings Program"));
}

void tst_OzmiWdm::negativeCountIsNoCard()
{
    REQUIRE_SCENARIO("negative-count");
    LLOZMIWDM::LoadDriverLibrary();
    QVERIFY(LLOZMIWDM::DriverLibraryLoaded);
    QVERIFY(LLOZMIWDM::GetNumCards() < 0);
    ListingOwner owner;
    owner.supporter->SetbSeries(false);
    QCOMPARE(owner.build({QStringLiteral("never")}), QList<qint32>{});
    QCOMPARE(owner.memo(), QStringLiteral("No Card Found"));
    QCOMPARE(owner.header(), QStringLiteral("No USB-Orbin-32 Found"));
}

QTEST_MAIN(tst_OzmiWdm)
#include "tst_ozmiwdm.moc"
