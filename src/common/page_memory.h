// Memory the program is about to fill, mapped ahead. On a virtual machine every first touch of
// a 4 KB page traps to the kernel at a cost of about ten microseconds, and a start or a new
// canvas touches thousands of them: mapping them in one call, or on 2 MB pages, spares nearly
// all of that.
#pragma once

#include <cstddef>
#include <thread>

inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;
// Once the start heap is reserved, blocks of this size or more are the only ones the heap
// gives mappings of their own.
inline constexpr std::size_t kOwnMappingBytes = std::size_t(4) << 20;

// Asks for 2 MB pages in the whole 2 MB pages inside [begin, begin + length).
void UseLargePages(void* begin, std::size_t length);

// Maps every page inside [begin, begin + length) writable now; a range of a few pages is left
// to its faults.
void MapPagesNow(void* begin, std::size_t length);

// Makes the heap bytes larger than the start needs, on 2 MB pages mapped now, before the start
// makes its first object: the widgets, tool tables and icons of a window are a few megabytes
// of small blocks that otherwise grow the heap a page at a time. Blocks below a few megabytes
// come from the heap from then on, rather than from mappings of their own, and what is freed
// stays for the next ones. Call it first in main. The heap is laid out when it returns; its
// pages are mapped on the thread returned, beside the start rather than before it, so the
// start's first blocks may still take a fault or two.
[[nodiscard]] std::jthread ReserveStartHeap(std::size_t bytes);
