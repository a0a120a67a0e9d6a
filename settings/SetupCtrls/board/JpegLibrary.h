// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <cstdio>

#include <jpeglib.h>

namespace setupctrls {

// libjpeg, loaded for as long as an object of this class lives. The program decodes one
// photograph at start and no picture after it, so the decoder's code is mapped only while it
// works (the loading happens on the thread that decodes, beside the window's build) and is let
// go with the last object, instead of staying in the program's memory for its whole life.
// Objects may live on several threads at once: the system's loader counts the references.
class JpegLibrary
{
public:
    JpegLibrary();
    ~JpegLibrary();

    JpegLibrary(const JpegLibrary &) = delete;
    JpegLibrary &operator=(const JpegLibrary &) = delete;

    // True when the library and every function below were found.
    bool isLoaded() const { return FHandle != nullptr; }
    // Why the library could not be loaded; empty when it was.
    QString error() const { return FError; }

    // The functions of jpeglib.h the decoder calls, under their own names.
    decltype(&::jpeg_std_error) jpeg_std_error = nullptr;
    decltype(&::jpeg_CreateDecompress) jpeg_CreateDecompress = nullptr;
    decltype(&::jpeg_mem_src) jpeg_mem_src = nullptr;
    decltype(&::jpeg_read_header) jpeg_read_header = nullptr;
    decltype(&::jpeg_calc_output_dimensions) jpeg_calc_output_dimensions = nullptr;
    decltype(&::jpeg_start_decompress) jpeg_start_decompress = nullptr;
    decltype(&::jpeg_read_scanlines) jpeg_read_scanlines = nullptr;
    decltype(&::jpeg_finish_decompress) jpeg_finish_decompress = nullptr;
    decltype(&::jpeg_destroy_decompress) jpeg_destroy_decompress = nullptr;

private:
    void *FHandle = nullptr;
    QString FError;
};

} // namespace setupctrls
