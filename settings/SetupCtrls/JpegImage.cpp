#include "JpegImage.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

namespace setupctrls {
namespace {

// Larger pictures are refused before any allocation, so a garbage header cannot ask for
// gigabytes.
constexpr JDIMENSION MaxSide = 16384;

struct ErrorManager
{
    jpeg_error_mgr base;
    jmp_buf escape;
    bool truncated;
};

void onFatalError(j_common_ptr info)
{
    longjmp(reinterpret_cast<ErrorManager *>(info->err)->escape, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Level -1 is a warning; a premature end of data means the picture is incomplete.
    auto *errors = reinterpret_cast<ErrorManager *>(info->err);
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        errors->truncated = true;
}

// Plain C-style decoding: only trivially destructible objects live between setjmp and the
// longjmp that a libjpeg error performs. On success *pixels is a malloc'ed block of
// width * height 32-bit pixels in the byte order B, G, R, X.
bool decodePixels(const unsigned char *data, unsigned long size, unsigned char **pixels, int *width, int *height)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    unsigned char *volatile buffer = nullptr;

    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onFatalError;
    errors.base.emit_message = onMessage;
    errors.truncated = false;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0
        || info.image_width > MaxSide || info.image_height > MaxSide) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 4;
    buffer = static_cast<unsigned char *>(std::malloc(stride * info.output_height));
    if (!buffer) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = buffer + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const bool complete = !errors.truncated;
    *width = int(info.output_width);
    *height = int(info.output_height);
    jpeg_destroy_decompress(&info);
    if (!complete) {
        std::free(buffer);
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
    unsigned char *pixels = nullptr;
    int width = 0;
    int height = 0;
    if (!decodePixels(reinterpret_cast<const unsigned char *>(data.constData()), static_cast<unsigned long>(data.size()),
                      &pixels, &width, &height))
        return {};
    QImage image(pixels, width, height, width * 4, QImage::Format_RGB32, [](void *p) { std::free(p); }, pixels);
    return image;
}

QImage loadJpeg(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeJpeg(file.readAll());
}

} // namespace setupctrls
