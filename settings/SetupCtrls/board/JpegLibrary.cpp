// SPDX-FileCopyrightText: 2026 the Orbin32 contributors
//
// SPDX-License-Identifier: MIT

#include "JpegLibrary.h"

#include <dlfcn.h>

namespace setupctrls {
namespace {

// The library of the interface that jpeglib.h declares: version 6.2, whose structures the
// header describes. The library checks both again when a decoder is created.
static_assert(JPEG_LIB_VERSION == 62, "the decoder loads libjpeg.so.62: build with its jpeglib.h");
constexpr char LibraryName[] = "libjpeg.so.62";

// Function is deduced from the member passed in, so the cast gives the address exactly the type
// jpeglib.h declares. A failed lookup leaves the member null.
template <typename Function> bool resolve(void *handle, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

} // namespace

JpegLibrary::JpegLibrary()
{
    // RTLD_NOW binds the library's own symbols here, so an unresolved one fails the load instead
    // of a later call. RTLD_LOCAL keeps its names from serving libraries loaded afterwards.
    void *handle = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        FError = QString::fromLocal8Bit(dlerror());
        return;
    }
    // The chain stops at the first missing name, so dlerror() below still describes that lookup.
    const bool complete = resolve(handle, "jpeg_std_error", jpeg_std_error) &&
                          resolve(handle, "jpeg_CreateDecompress", jpeg_CreateDecompress) &&
                          resolve(handle, "jpeg_mem_src", jpeg_mem_src) &&
                          resolve(handle, "jpeg_read_header", jpeg_read_header) &&
                          resolve(handle, "jpeg_calc_output_dimensions", jpeg_calc_output_dimensions) &&
                          resolve(handle, "jpeg_start_decompress", jpeg_start_decompress) &&
                          resolve(handle, "jpeg_read_scanlines", jpeg_read_scanlines) &&
                          resolve(handle, "jpeg_finish_decompress", jpeg_finish_decompress) &&
                          resolve(handle, "jpeg_destroy_decompress", jpeg_destroy_decompress);
    if (!complete) {
        // The message is fetched before dlclose, which may replace it.
        FError = QStringLiteral("%1 lacks a function of the JPEG interface: %2")
                     .arg(QLatin1String(LibraryName), QString::fromLocal8Bit(dlerror()));
        dlclose(handle);
        return;
    }
    // Set only once every lookup has succeeded. Members found before a failed one keep their
    // addresses, so callers must go by isLoaded().
    FHandle = handle;
}

JpegLibrary::~JpegLibrary()
{
    if (FHandle)
        dlclose(FHandle);
}

} // namespace setupctrls
