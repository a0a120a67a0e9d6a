/*
 * Checks how block sizes are rounded to pages or large pages, that blocks arrive zeroed, aligned
 * and writable, and that the system may back the big ones with large pages. The size rules are
 * tested as plain arithmetic through mappedSize and inLargePages, without allocating. The last
 * test asks the kernel instead: it reads the system's mode from /sys and the eligibility of each
 * block's mapping from /proc/self/smaps. Where the mode is "never" or cannot be read, that test is
 * skipped.
 */
#include "LargeBlock.h"

#include <QFile>
#include <QtTest>

#include <cstdint>
#include <cstring>

using namespace setupctrls;

class tst_LargeBlock : public QObject
{
    Q_OBJECT

private slots:
    void mappedSizeRoundsToPagesOrLargePages_data();
    void mappedSizeRoundsToPagesOrLargePages();
    void blocksAreZeroedAlignedAndWritable_data();
    void blocksAreZeroedAlignedAndWritable();
    void largeBlocksCanHaveLargePages();
};

namespace {

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;

// The transparent large pages the system offers: "always", "madvise" or "never".
QByteArray largePageMode()
{
    QFile setting(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!setting.open(QIODevice::ReadOnly))
        return "never";
    const QByteArray text = setting.readAll();
    // The setting lists all modes with the active one in brackets. For "always [madvise] never"
    // the brackets are at 7 and 15, so the 7 characters from 8 on give "madvise".
    const qsizetype open = text.indexOf('[');
    const qsizetype close = text.indexOf(']', open);
    return open < 0 || close < 0 ? QByteArray("never") : text.mid(open + 1, close - open - 1);
}

// The "THPeligible" line of the mapping holding `address` in /proc/self/smaps.
QByteArray largePageEligibility(const void *address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    // Remembers whether the last mapping header covered `address`; the attribute lines that follow
    // belong to that mapping.
    bool inside = false;
    // A file of /proc tells no size, so it is read to its end at once.
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray &entry : lines) {
        const QByteArray line = entry.trimmed();
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        bool startOk = false;
        bool endOk = false;
        // A header begins with "start-end " in hex, so its dash comes before its first space. In
        // "1000-3000 rw-p" the dash is at 4 and the space at 9, which gives 1000 and 3000. Other
        // lines fail this test or the hex parsing.
        if (dash > 0 && space > dash) {
            const auto start = std::uintptr_t(line.left(dash).toULongLong(&startOk, 16));
            const auto end = std::uintptr_t(line.mid(dash + 1, space - dash - 1).toULongLong(&endOk, 16));
            if (startOk && endOk) {
                // The end address is the first one past the mapping, so it does not count as
                // inside.
                inside = start <= where && where < end;
                continue;
            }
        }
        if (inside && line.startsWith("THPeligible:"))
            return line.mid(12).trimmed();
    }
    // Reached when no mapping holds the address or its entry has no such line; the empty result
    // then equals neither "0" nor "1".
    return {};
}

} // namespace

// `mapped` is the size with the 64 bytes added and rounded up, and `large` tells whether the block
// is meant for large pages. Rows come in pairs on both sides of a limit.
void tst_LargeBlock::mappedSizeRoundsToPagesOrLargePages_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<qulonglong>("mapped");
    QTest::addColumn<bool>("large");
    // 64 bytes of every mapping keep its size.
    QTest::newRow("nothing") << 0ull << 4096ull << false;
    QTest::newRow("fills one page") << qulonglong(4096 - 64) << 4096ull << false;
    // 4033 + 64 = 4097, one byte more than a page, so two pages are needed.
    QTest::newRow("one byte over") << qulonglong(4096 - 63) << 8192ull << false;
    // The quarter is measured on the requested bytes: with the 64 added the total is already over
    // 512 KiB, yet the block stays in ordinary pages and takes one page more.
    QTest::newRow("under a quarter of a large page")
        << qulonglong(512 * KiB - 1) << qulonglong(512 * KiB + 4096) << false;
    QTest::newRow("a quarter") << qulonglong(512 * KiB) << qulonglong(2 * MiB) << true;
    QTest::newRow("the photograph's coefficients") << 933888ull << qulonglong(2 * MiB) << true;
    QTest::newRow("the photograph") << 1200000ull << qulonglong(2 * MiB) << true;
    // The total is 2 MiB + 1. So small a remainder gets one ordinary page instead of a second
    // large one.
    QTest::newRow("one byte over a large page")
        << qulonglong(2 * MiB - 63) << qulonglong(2 * MiB + 4096) << true;
    // 2133888 + 64 is 36800 bytes over 2 MiB, which takes 9 pages of 4096.
    QTest::newRow("the photograph and its coefficients")
        << qulonglong(1200000 + 933888) << qulonglong(2 * MiB + 9 * 4096ull) << true;
    // Past the first large page the 64 bytes do count: the remainder is exactly 512 KiB, so it is
    // rounded up to a whole large page. One byte less, in the next row, stays in ordinary pages.
    QTest::newRow("a quarter over a large page")
        << qulonglong(2 * MiB + 512 * KiB - 64) << qulonglong(4 * MiB) << true;
    QTest::newRow("just under a quarter over")
        << qulonglong(2 * MiB + 512 * KiB - 65) << qulonglong(2 * MiB + 512 * KiB) << true;
    // Rounding this up would pass the largest std::size_t, and a size of 0 reports that.
    // inLargePages looks at the request alone and still says true.
    QTest::newRow("beyond any mapping") << qulonglong(SIZE_MAX - 1000) << 0ull << true;
}

void tst_LargeBlock::mappedSizeRoundsToPagesOrLargePages()
{
    QFETCH(qulonglong, bytes);
    QFETCH(qulonglong, mapped);
    QFETCH(bool, large);
    QCOMPARE(qulonglong(largeblock::mappedSize(std::size_t(bytes))), mapped);
    QCOMPARE(largeblock::inLargePages(std::size_t(bytes)), large);
}

void tst_LargeBlock::blocksAreZeroedAlignedAndWritable_data()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::newRow("one byte") << 1ull;
    QTest::newRow("small") << 100000ull;
    QTest::newRow("the photograph") << 1200000ull;
    QTest::newRow("several large pages") << qulonglong(5 * MiB + 3);
}

void tst_LargeBlock::blocksAreZeroedAlignedAndWritable()
{
    QFETCH(qulonglong, bytes);
    const std::size_t size = std::size_t(bytes);
    auto *block = static_cast<unsigned char *>(largeblock::allocate(size));
    QVERIFY(block);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(block) % 64, std::uintptr_t(0));
    std::size_t nonZero = 0;
    // Reads the whole block and counts, so that one comparison afterwards covers every byte. It
    // has to run before the memset below.
    for (std::size_t i = 0; i < size; ++i)
        nonZero += block[i] != 0;
    QCOMPARE(nonZero, std::size_t(0));
    std::memset(block, 0xA5, size);
    QCOMPARE(block[size - 1], 0xA5);
    // No size is passed, since the mapping keeps its own. The null release after it has to do
    // nothing.
    largeblock::release(block);
    largeblock::release(nullptr);
    // The same request for which mappedSize gives 0 has to come back as null.
    QVERIFY(!largeblock::allocate(SIZE_MAX - 1000));
}

void tst_LargeBlock::largeBlocksCanHaveLargePages()
{
    if (largePageMode() == "never")
        QSKIP("This system offers no transparent large pages.");
    void *large = largeblock::allocate(1200000);
    // This block runs 36800 bytes past a large page with its 64 bytes, and it still has to be
    // eligible.
    void *spilling = largeblock::allocate(1200000 + 933888);
    void *small = largeblock::allocate(100000);
    QVERIFY(large && spilling && small);
    QCOMPARE(largePageEligibility(large), QByteArray("1"));
    QCOMPARE(largePageEligibility(spilling), QByteArray("1"));
    // Only in "madvise" mode does eligibility depend on what the program asked for. In "always"
    // mode the system decides by itself, so nothing is expected of the small block.
    if (largePageMode() == "madvise")
        QCOMPARE(largePageEligibility(small), QByteArray("0"));
    largeblock::release(large);
    largeblock::release(spilling);
    largeblock::release(small);
}

QTEST_GUILESS_MAIN(tst_LargeBlock)
#include "tst_largeblock.moc"
