#include "common/page_memory.h"

#include <cstdint>
#include <cstdlib>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::uintptr_t roundDown(std::uintptr_t at, std::size_t unit) { return at & ~std::uintptr_t(unit - 1); }
std::uintptr_t roundUp(std::uintptr_t at, std::size_t unit) { return roundDown(at + unit - 1, unit); }

}  // namespace

void UseLargePages(void* begin, std::size_t length) {
    const std::uintptr_t first = roundUp(std::uintptr_t(begin), kLargePageBytes);
    const std::uintptr_t end = roundDown(std::uintptr_t(begin) + length, kLargePageBytes);
    if (end > first) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void MapPagesNow(void* begin, std::size_t length) {
    static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = roundUp(std::uintptr_t(begin), page);
    const std::uintptr_t end = roundUp(std::uintptr_t(begin) + length, page);
    if (end > first + 16 * page) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

std::jthread ReserveStartHeap(std::size_t bytes) {
    ::mallopt(M_MMAP_THRESHOLD, int(kOwnMappingBytes));
    ::mallopt(M_TRIM_THRESHOLD, int(2 * bytes));
    ::mallopt(M_TOP_PAD, int(bytes));
    // A block larger than what is left at the heap's end grows the heap, by the pad as well.
    constexpr std::size_t kGrow = std::size_t(1) << 20;
    void* block = std::malloc(kGrow);
    if (!block) return {};
    const auto at = std::uintptr_t(block), end = std::uintptr_t(::sbrk(0));
    std::jthread mapping;
    // Only when the block lies at the heap's end, just grown, is all from it to the end heap
    // that is free once the block is; a heap that could not grow gave it from a mapping elsewhere.
    if (end >= at + kGrow && end - at <= kGrow + bytes + kLargePageBytes) {
        UseLargePages(block, end - at);
        // Mapping writes nothing, so the start may already be using these bytes meanwhile;
        // and the heap is not trimmed below twice the reserve, so the range stays the heap's.
        mapping = std::jthread([at, length = end - at] { MapPagesNow(reinterpret_cast<void*>(at), length); });
    }
    std::free(block);
    return mapping;
}
