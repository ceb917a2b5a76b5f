// Linux: a backing store is a buffer in private (or, with MIT-SHM, shared)
// memory. Dropping its whole pages gives the memory back; a private page reads
// as zero when next touched, a shared one keeps its bytes in the segment. For
// a clear window either way the pixels stay as they were; a hidden window is
// painted whole again before it shows.

#include "platform/NativeWindow.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace tovik::native {

namespace {

bool allZero(const uchar* bytes, qsizetype size) {
    constexpr qsizetype kChunk = 4096;
    static const uchar zeros[kChunk] = {};
    for (qsizetype at = 0; at < size; at += kChunk) {
        const qsizetype n = std::min(kChunk, size - at);
        if (std::memcmp(bytes + at, zeros, std::size_t(n)) != 0)
            return false;
    }
    return true;
}

// Only whole pages inside the buffer: the allocator's bookkeeping around it
// is left alone.
bool releasePages(const uchar* bytes, qsizetype size) {
    if (!bytes || size <= 0)
        return false;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (std::uintptr_t(bytes) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(bytes) + std::uintptr_t(size)) & ~(page - 1);
    if (end <= begin)
        return false;
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0;
}

const QImage* storeImage(QWidget* window) {
    QBackingStore* store = window ? window->backingStore() : nullptr;
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage*>(device);
}

} // namespace

bool releaseClearPages(const unsigned char* bytes, std::ptrdiff_t size) {
    return bytes && size > 0 && allZero(bytes, size) && releasePages(bytes, size);
}

bool releaseClearBackingStore(QWidget* window) {
    const QImage* image = storeImage(window);
    return image && releaseClearPages(image->constBits(), image->sizeInBytes());
}

bool releaseBackingStore(QWidget* window) {
    const QImage* image = storeImage(window);
    return image && releasePages(image->constBits(), image->sizeInBytes());
}

} // namespace tovik::native
