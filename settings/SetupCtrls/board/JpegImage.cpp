// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "JpegImage.h"

#include "JpegLibrary.h"

#include <QDebug>
#include <QFile>
#include <QResource>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <sys/mman.h>

#include <jerror.h>

namespace setupctrls {
namespace {

// What a photograph of a board could need, and far more: pictures beyond it are refused before
// any allocation, so a garbage header cannot ask for gigabytes, and a stream of more scans than
// any encoder writes cannot make the decoder go over the whole picture again and again.
constexpr JDIMENSION MaxSide = 16384;
constexpr unsigned long long MaxPixels = 4096ull * 4096ull;
constexpr int MaxScans = 32;

struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf escape;
};

struct Progress
{
    jpeg_progress_mgr base;
    jmp_buf *escape;
};

void onFatalError(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorManager *>(info->err)->escape, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning. All but three of them say the data is corrupt or missing, and the
    // decoder would go on with a picture made up in part: the decoding ends there instead.
    if (level >= 0)
        return;
    const int code = info->err->msg_code;
    if (code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC)
        return;
    longjmp(reinterpret_cast<ErrorManager *>(info->err)->escape, 1);
}

void onProgress(j_common_ptr info)
{
    auto *progress = reinterpret_cast<Progress *>(info->progress);
    if (!info->is_decompressor)
        return;
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans)
        longjmp(*progress->escape, 1);
}

// The picture's pixels lie in pages of their own, mapped and filled with pages in one call:
// a page fault for every page as the rows come out costs about twice as much CPU time. The
// mapping starts with a header that holds its length, for unmapping; the rows follow it.
constexpr size_t PixelsHeader = 16; // keeps the rows 32-bit aligned, as QImage needs them

unsigned char *mapPixels(size_t bytes)
{
    const size_t length = PixelsHeader + bytes;
    void *block =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    std::memcpy(block, &length, sizeof length);
    return static_cast<unsigned char *>(block) + PixelsHeader;
}

void unmapPixels(void *pixels)
{
    if (!pixels)
        return;
    unsigned char *block = static_cast<unsigned char *>(pixels) - PixelsHeader;
    size_t length = 0;
    std::memcpy(&length, block, sizeof length);
    munmap(block, length);
}

// Rows of 32-bit pixels, as the window's own: Qt copies them onto it as they are.
size_t rowBytes(JDIMENSION width)
{
    return size_t(width) * 4;
}

// A progressive picture is whole when every coefficient of every component has been refined to
// its last bit; a stream that stops between scans leaves some that never were.
bool progressionComplete(const jpeg_decompress_struct &info)
{
    if (!info.progressive_mode || !info.coef_bits)
        return true;
    for (int component = 0; component < info.num_components; ++component)
        for (int k = 0; k < DCTSIZE2; ++k)
            if (info.coef_bits[component][k] != 0)
                return false;
    return true;
}

// Plain C-style decoding: only trivially destructible objects live between setjmp and the
// longjmp that a libjpeg error performs. On success *pixels is a block from mapPixels of
// height rows of width 32-bit pixels in the byte order B, G, R, X.
bool decodePixels(const JpegLibrary &jpeg, const unsigned char *data, unsigned long size,
                  unsigned char **pixels, int *width, int *height)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    Progress progress;
    unsigned char *volatile buffer = nullptr;

    info.err = jpeg.jpeg_std_error(&errors.base);
    errors.base.error_exit = onFatalError;
    errors.base.emit_message = onMessage;
    progress.base.progress_monitor = onProgress;
    progress.escape = &errors.escape;
    if (setjmp(errors.escape)) {
        jpeg.jpeg_destroy_decompress(&info);
        unmapPixels(buffer);
        return false;
    }
    jpeg.jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
    info.progress = &progress.base;
    jpeg.jpeg_mem_src(&info, data, size);
    if (jpeg.jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 ||
        info.image_height == 0 || info.image_width > MaxSide || info.image_height > MaxSide ||
        static_cast<unsigned long long>(info.image_width) * info.image_height > MaxPixels) {
        jpeg.jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_BGRX;
    jpeg.jpeg_calc_output_dimensions(&info);
    const size_t stride = rowBytes(info.output_width);
    buffer = mapPixels(stride * info.output_height);
    if (!buffer) {
        jpeg.jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg.jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = buffer + stride * info.output_scanline;
        jpeg.jpeg_read_scanlines(&info, &row, 1);
    }
    // The coefficients' refinement is read before the decoder is finished: finishing frees the
    // picture's working memory, that table with it. A progressive picture was read to its end
    // before its first row came out, so the table is final here.
    const bool complete = progressionComplete(info);
    jpeg.jpeg_finish_decompress(&info);
    *width = int(info.output_width);
    *height = int(info.output_height);
    jpeg.jpeg_destroy_decompress(&info);
    if (!complete) {
        unmapPixels(buffer);
        return false;
    }
    *pixels = buffer;
    return true;
}

} // namespace

QImage decodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    const JpegLibrary jpeg;
    if (!jpeg.isLoaded()) {
        qWarning().noquote() << "Cannot decode a JPEG picture:" << jpeg.error();
        return {};
    }
    unsigned char *pixels = nullptr;
    int width = 0;
    int height = 0;
    if (!decodePixels(jpeg, reinterpret_cast<const unsigned char *>(data.constData()),
                      static_cast<unsigned long>(data.size()), &pixels, &width, &height))
        return {};
    return QImage(pixels, width, height, qsizetype(rowBytes(JDIMENSION(width))), QImage::Format_RGB32,
                  unmapPixels, pixels);
}

QImage loadJpeg(const QString &path)
{
    // A resource stored as it is lies in the program's own memory: it is decoded from there,
    // not from a copy. A compressed one is read through QFile, which unpacks it.
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        if (resource.isValid() && resource.data() &&
            resource.compressionAlgorithm() == QResource::NoCompression)
            return decodeJpeg(QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                      qsizetype(resource.size())));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}

} // namespace setupctrls
