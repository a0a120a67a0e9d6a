#pragma once

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

// The coefficient arrays of a multi-scan (progressive) picture, taken in one large block.
// libjpeg keeps every coefficient of such a picture until its last scan, about 0.9 MB for the
// board photograph, and its memory manager takes that in ordinary pages and clears it first.
// Here the decoder's requests for those arrays are answered from one zeroed large block
// (LargeBlock.h), which needs no clearing and faults far less. Everything else libjpeg
// allocates still goes through its own manager.
namespace setupctrls {

// What the replaced methods keep. It lives across the decoder's setjmp, so it is plain data.
struct JpegBlockArrays
{
    void (*realizeOthers)(j_common_ptr info);
    void (*freeOthers)(j_common_ptr info, int poolId);
    jvirt_barray_ptr requested; // every array asked for, newest first
    void *block;                // the arrays' coefficients, once realised
    std::size_t leading;        // bytes the caller wants in front of the arrays in that block
};

// Makes the decoder take its coefficient arrays from `arrays`, through its client data (which
// nothing else may then use). Call it right after jpeg_create_decompress.
void useJpegBlockArrays(jpeg_decompress_struct &info, JpegBlockArrays &arrays);

// Hands the arrays' block over to the caller once the decoder has realised the arrays (in
// jpeg_start_decompress): its first `leading` bytes are the caller's, zeroed, aligned to 64.
// The arrays stay in the block, so the caller gives it back (largeblock::release) only after
// the decoder is destroyed. nullptr when no array was realised, as for a single-scan picture.
void *takeJpegBlock(JpegBlockArrays &arrays);

// Gives back the arrays' block, unless the caller took it. The decoder does so when it frees the picture's
// memory (as it finishes); call it once the decoder is destroyed, for a decode that ended in an error.
void releaseJpegBlockArrays(JpegBlockArrays &arrays);

} // namespace setupctrls
