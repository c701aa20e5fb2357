#include "common/page_memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>

namespace {

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The page faults taken while a start's worth of small blocks (6 MB of 2 KB ones) is made and
// written, in a process that reserved the start heap or did not; the blocks must hold what
// was written.
[[noreturn]] void writeSmallBlocksAndExit(bool reserve) {
    if (reserve) ReserveStartHeap(std::size_t(8) << 20).join();   // its pages mapped
    std::vector<char*> blocks;
    blocks.reserve(3072);
    const long before = minorFaults();
    for (int i = 0; i < 3072; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(2048)));
        std::memset(blocks.back(), i & 0x7f, 2048);
    }
    const long faults = minorFaults() - before;
    for (int i = 0; i < 3072; ++i)
        if (blocks[std::size_t(i)][2047] != char(i & 0x7f)) std::_Exit(3);
    std::fprintf(stderr, "faults %ld\n", faults);
    const bool asExpected = reserve ? faults < 64 : faults > 512;
    std::_Exit(asExpected ? 0 : 1);
}

}  // namespace

// Each case runs in a freshly started copy of this test program, whose heap is as a start
// finds it; a reserve that stopped working shows as a fault for every page again.
TEST(StartHeap, BlocksMadeAfterTheReserveFindTheirPagesAlreadyMapped) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(writeSmallBlocksAndExit(false), testing::ExitedWithCode(0), "faults");
    EXPECT_EXIT(writeSmallBlocksAndExit(true), testing::ExitedWithCode(0), "faults");
}
