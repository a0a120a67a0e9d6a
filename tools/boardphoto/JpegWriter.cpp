#include "JpegWriter.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace boardphoto {
namespace {

[[noreturn]] void throwOnError(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    throw std::runtime_error(message);
}

} // namespace

QByteArray encodeProgressiveJpeg(const QImage &picture, int quality)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    // Errors can only come from misuse here (memory destination, known image), so an exception
    // through libjpeg's C frames is acceptable for this tool.
    errors.error_exit = throwOnError;
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto *row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return data;
}

SizedJpeg encodeNearSize(const QImage &picture, int targetBytes)
{
    // Size grows with quality, so a bisection finds the neighbours of the target.
    int low = 10;
    int high = 100;
    SizedJpeg best{encodeProgressiveJpeg(picture, low), low};
    while (low <= high) {
        const int quality = (low + high) / 2;
        QByteArray data = encodeProgressiveJpeg(picture, quality);
        if (std::abs(data.size() - targetBytes) < std::abs(best.data.size() - targetBytes))
            best = {data, quality};
        if (data.size() < targetBytes)
            low = quality + 1;
        else
            high = quality - 1;
    }
    return best;
}

} // namespace boardphoto
