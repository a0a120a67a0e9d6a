#include "BackingStorePages.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

// Older C libraries do not name it; the system answers EINVAL where it does not know it.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform {

PageSpan wholePages(std::uintptr_t address, std::size_t bytes, std::size_t pageSize)
{
    if (pageSize == 0 || bytes > UINTPTR_MAX - address)
        return {address, 0};
    const std::uintptr_t end = address + bytes;
    const std::uintptr_t start = address % pageSize == 0 ? address : address - address % pageSize + pageSize;
    const std::uintptr_t wholeEnd = end - end % pageSize;
    if (start >= end || wholeEnd <= start)
        return {start, 0};
    return {start, std::size_t(wholeEnd - start)};
}

BackingStorePages::BackingStorePages(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

bool BackingStorePages::eventFilter(QObject *watched, QEvent *event)
{
    // Qt makes or resizes the store when it syncs the window, and the top-level's own paint
    // event comes first in the paint that follows, before anything is drawn into the store.
    if (event->type() == QEvent::Paint && watched == parent())
        Prepare(static_cast<QWidget *>(watched));
    return false;
}

void BackingStorePages::Prepare(QWidget *window)
{
    QBackingStore *store = window->backingStore();
    if (!store)
        return;
    QPaintDevice *device = store->paintDevice();
    // Only a store in main memory; a window drawn by the graphics card has none.
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto *image = static_cast<const QImage *>(device);
    const void *bits = image->constBits();
    const auto bytes = std::size_t(image->sizeInBytes());
    if (!bits || (bits == FPreparedStore && bytes == FPreparedBytes))
        return;
    FPreparedStore = bits;
    FPreparedBytes = bytes;
    const auto address = reinterpret_cast<std::uintptr_t>(bits);
    const PageSpan pages = wholePages(address, bytes, std::size_t(sysconf(_SC_PAGESIZE)));
    if (pages.bytes == 0)
        return;
    // The first whole page, reached from the store's own pointer.
    auto *first = const_cast<uchar *>(image->constBits()) + (pages.start - address);
    madvise(first, pages.bytes, MADV_POPULATE_WRITE);
}

} // namespace platform
