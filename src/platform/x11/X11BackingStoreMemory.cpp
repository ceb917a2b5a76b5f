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
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tovik::native {

namespace {

// The kernel's page map entries of [begin, end), one per page; empty when
// the kernel does not say.
std::vector<std::uint64_t> pageMap(std::uintptr_t begin, std::uintptr_t end, std::uintptr_t page) {
    std::vector<std::uint64_t> entries((end - begin) / page);
    const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const auto bytes = ssize_t(entries.size() * sizeof(std::uint64_t));
    const off_t at = off_t(begin / page * sizeof(std::uint64_t));
    const bool read = pread(fd, entries.data(), std::size_t(bytes), at) == bytes;
    close(fd);
    return read ? entries : std::vector<std::uint64_t>();
}

// Whether a page reads as zero without being looked at: a private page
// neither in memory nor swapped out, such as one releasePages() dropped and
// nothing has painted since. Reading it would only fault it in (an 8 MB board:
// 2,048 faults). A page of shared memory that the kernel does not show here
// keeps its bytes whatever releasePages() does.
bool untouched(std::uint64_t entry) {
    constexpr std::uint64_t kPresent = 1ull << 63, kSwapped = 1ull << 62, kShared = 1ull << 61;
    return (entry & (kPresent | kSwapped | kShared)) == 0;
}

bool zeroBytes(std::uintptr_t from, std::uintptr_t to) {
    static const uchar zeros[4096] = {};
    for (std::uintptr_t at = from; at < to; at += sizeof zeros) {
        const std::size_t n = std::min<std::uintptr_t>(sizeof zeros, to - at);
        if (std::memcmp(reinterpret_cast<const void*>(at), zeros, n) != 0)
            return false;
    }
    return true;
}

bool allZero(const uchar* bytes, qsizetype size) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = std::uintptr_t(bytes);
    const std::uintptr_t end = start + std::uintptr_t(size);
    const std::uintptr_t firstPage = start & ~(page - 1);
    const std::uintptr_t lastPage = (end + page - 1) & ~(page - 1);
    const std::vector<std::uint64_t> entries = pageMap(firstPage, lastPage, page);
    std::size_t i = 0;
    for (std::uintptr_t at = firstPage; at < lastPage; at += page, ++i) {
        if (!entries.empty() && untouched(entries[i]))
            continue;
        if (!zeroBytes(std::max(at, start), std::min(at + page, end)))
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
