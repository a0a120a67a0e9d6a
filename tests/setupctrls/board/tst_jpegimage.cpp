// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "JpegImage.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QResource>
#include <QtTest>

#include <cstdio>
#include <vector>

#include <jpeglib.h>

// Checks decodeJpeg and loadJpeg in two ways: clean pictures must match plainDecode pixel for
// pixel, and damaged or oversized ones must give a null image. Inputs come from the board
// photograph in the resources or from encode, whose small pictures have a chosen size and scan
// count.
class tst_JpegImage : public QObject
{
    Q_OBJECT

private slots:
    void boardPhotographDecodes();
    void badInputGivesNullImage_data();
    void badInputGivesNullImage();
    void cleanPhotographDecodesAsTheLibraryDoes();
    void scansUpToTheLimit_data();
    void scansUpToTheLimit();
    void rowsOfEveryWidth_data();
    void rowsOfEveryWidth();
    void resourcesLoadStoredOrCompressed_data();
    void resourcesLoadStoredOrCompressed();
};

// The picture as libjpeg gives it without any check of ours: a reference for clean files.
static QImage plainDecode(const QByteArray &data)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    // The standard error handler ends the whole process on a fatal error, so only data known to be
    // whole may be passed to this function.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // The library reads straight from these bytes without copying them, so `data` has to stay
    // alive and unchanged until decompression ends.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // This has to come after jpeg_read_header, which sets a default output colour space, and
    // before jpeg_start_decompress, which fixes it. Blue, green, red, filler is the byte order of
    // Format_RGB32 on a little-endian machine.
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    // The output size is final only once jpeg_start_decompress has run.
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        // Each call moves output_scanline on by the rows it read, and that is what ends the loop.
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// A small photograph-like picture encoded as a JPEG; progressive in `scans` scans when given
// (a DC scan, then each component's AC coefficients in equal bands), baseline otherwise.
static QByteArray encode(int width, int height, int scans = 0)
{
    // Three bytes per pixel in the order red, green, blue match the JCS_RGB input set below. Rows
    // are handed over by pointer, so the padding QImage puts at the end of a row does no harm.
    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null pointer and a zero size make jpeg_mem_dest allocate the buffer itself and enlarge it
    // as needed. Both variables hold their final values only after jpeg_finish_compress.
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. They describe a
    // baseline file, which is what comes out when no scan script is added.
    jpeg_set_defaults(&info);
    std::vector<jpeg_scan_info> script;
    if (scans > 0) {
        // One DC scan plus `bands` scans for each of three components makes 1 + 3 * bands. A count
        // of 31 gives 10 bands and 34 gives 11; a count that does not fit, such as 6, is rounded
        // down, here to 4.
        const int bands = (scans - 1) / 3;
        script.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
        // A progressive AC scan may hold just one component, hence the outer loop. The bands cover
        // coefficients 1 to 63 without gap or overlap: with 10 bands the first is 1 to 6, the
        // second 7 to 12 and the last 57 to 63.
        for (int component = 0; component < 3; ++component)
            for (int band = 0; band < bands; ++band)
                script.push_back(
                    {1, {component, 0, 0, 0}, 1 + band * 63 / bands, (band + 1) * 63 / bands, 0, 0});
        // The library keeps this pointer, so it is taken after the last push_back, which could
        // move the array, and `script` lives until compression is finished.
        info.scan_info = script.data();
        info.num_scans = int(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = picture.scanLine(int(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied before the buffer is freed. Destroying the compressor does not free it;
    // that is left to the caller.
    QByteArray bytes(reinterpret_cast<const char *>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

// The file with the frame header saying another size.
static QByteArray withSize(QByteArray data, int width, int height)
{
    // FF C0 is the frame marker of a baseline file. Progressive files use FF C2, so for those the
    // search fails and the result is empty.
    const qsizetype frame = data.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return {};
    // After the marker come a two-byte length and one byte of precision, so the height starts at
    // offset 5 and the width at 7, high byte first. A width of 4097 is written as 10 01 in hex.
    data[frame + 5] = char(height >> 8);
    data[frame + 6] = char(height & 0xFF);
    data[frame + 7] = char(width >> 8);
    data[frame + 8] = char(width & 0xFF);
    return data;
}

static QByteArray boardPhotograph()
{
    QFile file(QStringLiteral(":/settings/board.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void tst_JpegImage::boardPhotographDecodes()
{
    const QByteArray data = boardPhotograph();
    // boardPhotograph returns an empty array when the resource cannot be opened; this reports that
    // before any decoding is judged.
    QVERIFY(data.size() > 1000);
    const QImage image = setupctrls::decodeJpeg(data);
    QCOMPARE(image.size(), QSize(600, 500));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    // The background of the photograph is white.
    const QColor corner = image.pixelColor(0, 0);
    // JPEG is lossy, so the white corner is only expected to be close to 255 in each channel.
    QVERIFY2(corner.red() > 230 && corner.green() > 230 && corner.blue() > 230, qPrintable(corner.name()));
}

void tst_JpegImage::badInputGivesNullImage_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = boardPhotograph();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated header") << good.left(100);
    QTest::newRow("truncated half") << good.left(good.size() / 2);
    QTest::newRow("missing end") << good.left(good.size() - 200);
    QByteArray garbage(4096, '\0');
    // The fixed seed gives the same garbage and the same flipped bits on each run, so a failure
    // can be repeated.
    QRandomGenerator rng(7);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    QTest::newRow("garbage") << garbage;
    QTest::newRow("garbage after marker") << (QByteArray("\xFF\xD8\xFF\xE0", 4) + garbage);
    const QByteArray end("\xFF\xD9", 2);
    // With an end marker in place the data no longer simply stops, so the loss has to be noticed
    // from the coded data before the marker.
    QTest::newRow("cut in half, end marker after") << (good.left(good.size() / 2) + end);
    // Cut where a scan begins: every scan that is there is whole, but later ones are missing.
    const qsizetype lastScan = good.lastIndexOf(QByteArray("\xFF\xDA", 2));
    QVERIFY(lastScan > 0);
    QTest::newRow("last scan missing, end marker after") << (good.left(lastScan) + end);
    QByteArray flipped = good;
    // A scan header for three components takes 14 bytes with its marker, so 16 bytes on lies in
    // the coded data. The bound below leaves out the last two bytes, which keeps the end marker
    // intact.
    const qsizetype data = good.indexOf(QByteArray("\xFF\xDA", 2)) + 16;
    for (int i = 0; i < 40; ++i) {
        const qsizetype at = data + rng.bounded(int(good.size() - 2 - data));
        flipped[at] = char(flipped[at] ^ (1 << rng.bounded(8)));
    }
    QTest::newRow("40 bits flipped") << flipped;
    // The picture is really 16 x 16; the next rows change only the size its header states.
    const QByteArray small = encode(16, 16);
    QTest::newRow("header claims 16384 x 16384") << withSize(small, 16384, 16384);
    QTest::newRow("header claims 5000 x 4000") << withSize(small, 5000, 4000);
    QTest::newRow("header claims 4097 x 4096") << withSize(small, 4097, 4096);
    // encode makes 1 + 3n scans, so 34 is the next count it can produce after 31, which
    // scansUpToTheLimit expects to decode.
    QTest::newRow("34 scans") << encode(64, 48, 34);
    QTest::newRow("61 scans") << encode(64, 48, 61);
}

void tst_JpegImage::badInputGivesNullImage()
{
    QFETCH(QByteArray, data);
    QVERIFY(setupctrls::decodeJpeg(data).isNull());
}

// Nothing of a clean picture is lost to the checks: the same pixels as libjpeg's own.
void tst_JpegImage::cleanPhotographDecodesAsTheLibraryDoes()
{
    const QByteArray data = boardPhotograph();
    const QImage reference = plainDecode(data);
    QCOMPARE(reference.size(), QSize(600, 500));
    // QImage's comparison covers size and format as well as the pixels.
    QVERIFY(setupctrls::decodeJpeg(data) == reference);
}

void tst_JpegImage::scansUpToTheLimit_data()
{
    QTest::addColumn<int>("scans");
    QTest::newRow("baseline") << 0;
    QTest::newRow("4 scans") << 4;
    QTest::newRow("31 scans") << 31;
}

void tst_JpegImage::scansUpToTheLimit()
{
    QFETCH(int, scans);
    const QByteArray data = encode(64, 48, scans);
    const QImage image = setupctrls::decodeJpeg(data);
    QCOMPARE(image.size(), QSize(64, 48));
    QVERIFY(image == plainDecode(data));
}

void tst_JpegImage::rowsOfEveryWidth_data()
{
    QTest::addColumn<int>("width");
    // The widths include the smallest ones, both neighbours of 64 and an odd large one. The nine
    // rows used with them go one past an 8-row block.
    for (int width : {1, 2, 3, 63, 64, 65, 601})
        QTest::addRow("%d pixels", width) << width;
}

// Every width of picture comes out whole, row by row, in pixels of its own mapping.
void tst_JpegImage::rowsOfEveryWidth()
{
    QFETCH(int, width);
    const QByteArray data = encode(width, 9);
    const QImage image = setupctrls::decodeJpeg(data);
    QCOMPARE(image.size(), QSize(width, 9));
    QVERIFY(image == plainDecode(data));
}

void tst_JpegImage::resourcesLoadStoredOrCompressed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("compressed");
    QTest::newRow("stored as it is") << QStringLiteral(":/settings/board.jpg") << false;
    QTest::newRow("compressed") << QStringLiteral(":/packed/board.jpg") << true;
}

// A resource stored as it is is decoded from the program's memory; a compressed one must be
// unpacked first. Both give the photograph.
void tst_JpegImage::resourcesLoadStoredOrCompressed()
{
    QFETCH(QString, path);
    QFETCH(bool, compressed);
    const QResource resource(path);
    QVERIFY(resource.isValid());
    // Confirms that the resource really is stored the way the row says; otherwise both rows could
    // take the same path through loadJpeg unnoticed.
    QCOMPARE(resource.compressionAlgorithm() != QResource::NoCompression, compressed);
    const QImage image = setupctrls::loadJpeg(path);
    QCOMPARE(image.size(), QSize(600, 500));
    // The reference is the photograph at :/settings/board.jpg in both rows, so the packed copy has
    // to hold the same picture.
    QVERIFY(image == plainDecode(boardPhotograph()));
}

QTEST_GUILESS_MAIN(tst_JpegImage)
#include "tst_jpegimage.moc"
