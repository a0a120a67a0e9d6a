#include "LargeBlock.h"

#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace setupctrls::largeblock {
namespace {

constexpr std::size_t LargePage = std::size_t(2) << 20;
// The mapped size is kept in front of the block; 64 keeps the block aligned for vector code.
constexpr std::size_t Header = 64;

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t roundUp(std::size_t value, std::size_t unit)
{
    return (value + unit - 1) / unit * unit;
}

// An anonymous mapping of `size` bytes that starts on a LargePage boundary, which a 2 MB page
// needs: the mapping is made one large page longer and trimmed. Pages past the last whole
// large page are ordinary ones.
void *mapAligned(std::size_t size)
{
    void *const reserved =
        mmap(nullptr, size + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (reserved == MAP_FAILED)
        return nullptr;
    auto *const start = static_cast<unsigned char *>(reserved);
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(start) % LargePage;
    unsigned char *const aligned = misalignment == 0 ? start : start + (LargePage - misalignment);
    if (aligned > start)
        munmap(start, std::size_t(aligned - start));
    unsigned char *const tail = aligned + size;
    if (unsigned char *const end = start + size + LargePage; end > tail)
        munmap(tail, std::size_t(end - tail));
    // Only advice: a system without transparent large pages answers with an error and gives
    // ordinary pages.
    madvise(aligned, size, MADV_HUGEPAGE);
    return aligned;
}

} // namespace

std::size_t mappedSize(std::size_t bytes)
{
    if (bytes > SIZE_MAX / 2 - Header - LargePage)
        return 0;
    const std::size_t total = bytes + Header;
    if (bytes < LargePage / 4)
        return roundUp(total, pageSize());
    // Whole large pages, and what is left over: in one more large page when that fills a
    // quarter of it, else in ordinary pages behind them.
    const std::size_t whole = total / LargePage * LargePage;
    const std::size_t rest = total - whole;
    return whole + (rest >= LargePage / 4 ? LargePage : roundUp(rest, pageSize()));
}

bool inLargePages(std::size_t bytes)
{
    return bytes >= LargePage / 4;
}

void *allocate(std::size_t bytes)
{
    const std::size_t size = mappedSize(bytes);
    if (size == 0)
        return nullptr;
    void *mapping = nullptr;
    if (size >= LargePage) {
        mapping = mapAligned(size);
    } else {
        mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            mapping = nullptr;
    }
    if (!mapping)
        return nullptr;
    std::memcpy(mapping, &size, sizeof size);
    return static_cast<unsigned char *>(mapping) + Header;
}

void release(void *block)
{
    if (!block)
        return;
    unsigned char *const mapping = static_cast<unsigned char *>(block) - Header;
    std::size_t size = 0;
    std::memcpy(&size, mapping, sizeof size);
    munmap(mapping, size);
}

} // namespace setupctrls::largeblock
