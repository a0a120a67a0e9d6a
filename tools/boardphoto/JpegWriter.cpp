// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "JpegWriter.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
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

// The progression: the DC coefficients of all three components first, then the AC bands of
// each component, coarse before fine. Spectral selection only, with no successive-approximation
// refinement scans: the picture still builds up progressively, but libjpeg decodes it in about
// half the time of its standard script (jpeg_simple_progression), which matters because
// Settings decodes the photograph while its main window is being created.
const jpeg_scan_info ProgressionScans[] = {
    {3, {0, 1, 2, 0}, 0, 0, 0, 0},  // DC of Y, Cb, Cr
    {1, {0, 0, 0, 0}, 1, 5, 0, 0},  // Y: the lowest AC band
    {1, {2, 0, 0, 0}, 1, 63, 0, 0}, // Cr
    {1, {1, 0, 0, 0}, 1, 63, 0, 0}, // Cb
    {1, {0, 0, 0, 0}, 6, 63, 0, 0}, // Y: the rest
};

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
    info.scan_info = ProgressionScans;
    info.num_scans = int(std::size(ProgressionScans));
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
