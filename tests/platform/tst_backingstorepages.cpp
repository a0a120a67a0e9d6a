#include "BackingStorePages.h"

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

using platform::BackingStorePages;
using platform::PageSpan;
using platform::wholePages;

class tst_BackingStorePages : public QObject
{
    Q_OBJECT

private slots:
    void wholePagesInsideARange_data();
    void wholePagesInsideARange();
    void storeIsInMemoryBeforeTheWindowPaints_data();
    void storeIsInMemoryBeforeTheWindowPaints();
};

namespace {

// The share of the whole pages of `image` that are in memory, from the system (mincore).
double residentShare(const QImage &image)
{
    const auto pageSize = std::size_t(sysconf(_SC_PAGESIZE));
    const auto address = reinterpret_cast<std::uintptr_t>(image.constBits());
    const PageSpan pages = wholePages(address, std::size_t(image.sizeInBytes()), pageSize);
    if (pages.bytes == 0)
        return -1;
    std::vector<unsigned char> resident(pages.bytes / pageSize);
    auto *first = const_cast<uchar *>(image.constBits()) + (pages.start - address);
    if (mincore(first, pages.bytes, resident.data()) != 0)
        return -1;
    std::size_t count = 0;
    for (unsigned char page : resident)
        count += page & 1;
    return double(count) / double(resident.size());
}

// What a main window is made of: a strip that the top-level window paints itself (as behind a
// menu bar), and a client area that covers the rest. The client area paints itself whole (an
// opaque paint event), and notes how much of the backing store is in memory as it begins.
class ClientArea : public QWidget
{
public:
    explicit ClientArea(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    QList<double> shares;
    QList<QSize> storeSizes;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QBackingStore *store = window()->backingStore();
        QPaintDevice *device = store ? store->paintDevice() : nullptr;
        if (device && device->devType() == QInternal::Image) {
            const auto *image = static_cast<const QImage *>(device);
            shares.append(residentShare(*image));
            storeSizes.append(image->size());
        }
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

class MainWindow : public QWidget
{
public:
    MainWindow() : client(new ClientArea(this)) {}

    ClientArea *const client;

protected:
    void resizeEvent(QResizeEvent *) override { client->setGeometry(0, 20, width(), height() - 20); }
};

} // namespace

void tst_BackingStorePages::wholePagesInsideARange_data()
{
    QTest::addColumn<qulonglong>("address");
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<qulonglong>("start");
    QTest::addColumn<qulonglong>("length");
    QTest::newRow("aligned") << 0x10000ull << 0x3000ull << 0x10000ull << 0x3000ull;
    QTest::newRow("starts inside a page") << 0x10010ull << 0x3000ull << 0x11000ull << 0x2000ull;
    QTest::newRow("ends inside a page") << 0x10000ull << 0x2fffull << 0x10000ull << 0x2000ull;
    QTest::newRow("within one page") << 0x10010ull << 0x100ull << 0x11000ull << 0ull;
    QTest::newRow("across one boundary, no whole page") << 0x10800ull << 0x1000ull << 0x11000ull << 0ull;
    QTest::newRow("nothing") << 0x10000ull << 0ull << 0x10000ull << 0ull;
    QTest::newRow("beyond the address space")
        << qulonglong(UINTPTR_MAX - 0xfff) << 0x2000ull << qulonglong(UINTPTR_MAX - 0xfff) << 0ull;
}

void tst_BackingStorePages::wholePagesInsideARange()
{
    QFETCH(qulonglong, address);
    QFETCH(qulonglong, bytes);
    QFETCH(qulonglong, start);
    QFETCH(qulonglong, length);
    const PageSpan pages = wholePages(std::uintptr_t(address), std::size_t(bytes), 0x1000);
    QCOMPARE(qulonglong(pages.bytes), length);
    if (length > 0)
        QCOMPARE(qulonglong(pages.start), start);
}

void tst_BackingStorePages::storeIsInMemoryBeforeTheWindowPaints_data()
{
    QTest::addColumn<bool>("watched");
    // Unwatched, the client area's part of the store is new memory that its paint brings in
    // page by page: this shows that the measure tells the difference here.
    QTest::newRow("unwatched") << false;
    QTest::newRow("watched") << true;
}

void tst_BackingStorePages::storeIsInMemoryBeforeTheWindowPaints()
{
    QFETCH(bool, watched);
    MainWindow window;
    if (watched)
        new BackingStorePages(&window);
    window.resize(700, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const ClientArea &client = *window.client;
    QTRY_VERIFY(!client.shares.isEmpty());
    // A new size is a new store, prepared again.
    window.resize(900, 640);
    QTRY_VERIFY(!client.storeSizes.isEmpty() && client.storeSizes.last().width() >= 900);
    // The first paint into each store: later paints (an expose the window manager caused)
    // find the pages there in any case.
    const double first = client.shares.first();
    const auto resized = std::find_if(client.storeSizes.cbegin(), client.storeSizes.cend(),
                                      [](const QSize &size) { return size.width() >= 900; });
    const double afterResize = client.shares.at(resized - client.storeSizes.cbegin());
    QVERIFY2(first >= 0 && afterResize >= 0, "the system tells no residency here");
    if (watched) {
        QCOMPARE(first, 1.0);
        QCOMPARE(afterResize, 1.0);
    } else {
        QVERIFY2(first < 0.5, qPrintable(QString::number(first)));
        QVERIFY2(afterResize < 0.5, qPrintable(QString::number(afterResize)));
    }
}

QTEST_MAIN(tst_BackingStorePages)
#include "tst_backingstorepages.moc"
