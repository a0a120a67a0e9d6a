#pragma once

#include <QObject>

#include <cstddef>
#include <cstdint>

class QWidget;

namespace platform {

// A window's backing store is new memory each time it is made (at the first paint, and again
// after every change of size), and the paint that follows writes every page of it: for a
// maximised window some 750 pages, each a page fault of its own, several milliseconds of the
// first paint on a virtual machine. A BackingStorePages watching a top-level window asks the
// system for all the pages of a new store in one call, just before the window paints into it,
// which costs a fraction of the faults. The pages hold nothing yet and are written by the paint
// as before; where the system does not take the request (before Linux 5.14) nothing changes.
class BackingStorePages : public QObject
{
public:
    // Watches `window`, a top-level widget, and goes with it.
    explicit BackingStorePages(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Prepare(QWidget *window);

    const void *FPreparedStore = nullptr; // the store last prepared, and its size
    std::size_t FPreparedBytes = 0;
};

// The whole pages of `pageSize` bytes inside the `bytes` bytes at `address`: where the first
// starts and how many bytes they take (0 when none fits).
struct PageSpan
{
    std::uintptr_t start;
    std::size_t bytes;
};
PageSpan wholePages(std::uintptr_t address, std::size_t bytes, std::size_t pageSize);

} // namespace platform
