#pragma once

#include <cstddef>

// Zeroed memory for the large arrays of one picture decode: the decoded picture and the
// coefficients of a progressive picture. The decoder writes such an array page by page; taken
// as ordinary pages, each page's first write costs a fault of its own, some hundreds for the
// board photograph and several milliseconds of start-up on a virtual machine. A block of half a
// megabyte or more is therefore mapped on its own and offered to the system in 2 MB pages,
// which fault once each; where the system gives none, it is ordinary pages as before.
namespace setupctrls::largeblock {

// A zeroed block of at least `bytes` bytes, aligned to 64; nullptr when the memory is not there.
void *allocate(std::size_t bytes);

// Gives back a block from allocate; nullptr is ignored.
void release(void *block);

// How much memory a block of `bytes` maps, its bookkeeping included; 0 when it cannot be
// mapped at all. Pure rule behind allocate.
std::size_t mappedSize(std::size_t bytes);

// Whether a block of `bytes` is offered in 2 MB pages. Its size is rounded up to whole 2 MB
// pages when the part beyond the last whole one fills at least a quarter of another, so that
// rounding maps at most 1.5 MB more than is used; a smaller part is mapped in ordinary pages
// behind them, and a block under half a megabyte in ordinary pages alone. The board
// photograph's picture takes 1.2 MB: one large page. With its coefficients behind it (0.9 MB),
// 2.1 MB: one large page and nine ordinary ones.
bool inLargePages(std::size_t bytes);

} // namespace setupctrls::largeblock
