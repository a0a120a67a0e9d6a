#include "JpegBlockArrays.h"

#include "LargeBlock.h"

#include <cstdint>

#include <jerror.h>

// The arrays' bookkeeping; libjpeg declares the type and leaves its contents to the manager.
struct jvirt_barray_control
{
    JBLOCKARRAY rows;
    JDIMENSION rowCount;
    JDIMENSION blocksPerRow;
    JDIMENSION maxAccess;
    jvirt_barray_ptr next;
};

namespace setupctrls {
namespace {

JpegBlockArrays &arraysOf(j_common_ptr info)
{
    return *static_cast<JpegBlockArrays *>(info->client_data);
}

// The block is fresh from the system and so already zero: pre-zeroing asks for nothing more.
jvirt_barray_ptr requestArray(j_common_ptr info, int poolId, boolean /*preZero*/, JDIMENSION blocksPerRow,
                              JDIMENSION rowCount, JDIMENSION maxAccess)
{
    if (poolId != JPOOL_IMAGE)
        ERREXIT1(info, JERR_BAD_POOL_ID, poolId);
    auto *array =
        static_cast<jvirt_barray_ptr>((*info->mem->alloc_small)(info, poolId, sizeof(jvirt_barray_control)));
    JpegBlockArrays &arrays = arraysOf(info);
    *array = {nullptr, rowCount, blocksPerRow, maxAccess, arrays.requested};
    arrays.requested = array;
    return array;
}

void realizeArrays(j_common_ptr info)
{
    JpegBlockArrays &arrays = arraysOf(info);
    (*arrays.realizeOthers)(info);
    std::size_t blocks = 0;
    bool unrealised = false;
    for (jvirt_barray_ptr array = arrays.requested; array; array = array->next) {
        if (array->rows)
            continue;
        unrealised = true;
        blocks += std::size_t(array->rowCount) * array->blocksPerRow;
    }
    if (!unrealised)
        return;
    // libjpeg realises its arrays once per picture; a second set would need a second block.
    if (arrays.block)
        ERREXIT(info, JERR_VIRTUAL_BUG);
    if (arrays.leading > SIZE_MAX / 2)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 11);
    // The arrays start on the same 64-byte boundary as the block.
    const std::size_t leading = (arrays.leading + 63) / 64 * 64;
    if (blocks > (SIZE_MAX / 2 - leading) / sizeof(JBLOCK))
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 11);
    arrays.block = largeblock::allocate(leading + blocks * sizeof(JBLOCK));
    if (!arrays.block)
        ERREXIT1(info, JERR_OUT_OF_MEMORY, 12);
    auto *next = reinterpret_cast<JBLOCKROW>(static_cast<unsigned char *>(arrays.block) + leading);
    for (jvirt_barray_ptr array = arrays.requested; array; array = array->next) {
        if (array->rows)
            continue;
        auto *rows = static_cast<JBLOCKARRAY>(
            (*info->mem->alloc_small)(info, JPOOL_IMAGE, std::size_t(array->rowCount) * sizeof(JBLOCKROW)));
        for (JDIMENSION row = 0; row < array->rowCount; ++row, next += array->blocksPerRow)
            rows[row] = next;
        array->rows = rows;
    }
}

JBLOCKARRAY accessArray(j_common_ptr info, jvirt_barray_ptr array, JDIMENSION startRow, JDIMENSION rowCount,
                        boolean /*writable*/)
{
    if (!array->rows || startRow > array->rowCount || rowCount > array->rowCount - startRow ||
        rowCount > array->maxAccess)
        ERREXIT(info, JERR_BAD_VIRTUAL_ACCESS);
    return array->rows + startRow;
}

// The arrays' bookkeeping lives in the picture's pool, so the arrays go with it.
void freePool(j_common_ptr info, int poolId)
{
    JpegBlockArrays &arrays = arraysOf(info);
    (*arrays.freeOthers)(info, poolId);
    if (poolId == JPOOL_IMAGE)
        releaseJpegBlockArrays(arrays);
}

} // namespace

void useJpegBlockArrays(jpeg_decompress_struct &info, JpegBlockArrays &arrays)
{
    arrays = {info.mem->realize_virt_arrays, info.mem->free_pool, nullptr, nullptr, 0};
    info.client_data = &arrays;
    info.mem->request_virt_barray = requestArray;
    info.mem->realize_virt_arrays = realizeArrays;
    info.mem->access_virt_barray = accessArray;
    info.mem->free_pool = freePool;
}

void *takeJpegBlock(JpegBlockArrays &arrays)
{
    void *const block = arrays.block;
    arrays.block = nullptr;
    arrays.leading = 0;
    return block;
}

void releaseJpegBlockArrays(JpegBlockArrays &arrays)
{
    largeblock::release(arrays.block);
    arrays.block = nullptr;
    arrays.requested = nullptr;
}

} // namespace setupctrls
