// The heap settings take effect: large blocks get mappings of their own (handed back whole when
// freed), and free pages inside the heap can be handed back.
#include "engine/base/HeapSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// A sanitizer's allocator replaces glibc's: its settings and statistics mean nothing there.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define TAVLIN_GLIBC_HEAP 1
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef TAVLIN_GLIBC_HEAP
#endif
#endif
#endif

namespace Engine {
namespace {

#if defined(TAVLIN_GLIBC_HEAP)

std::size_t MappedBytes() {
    return mallinfo2().hblkhd;
}

TEST(HeapSettings, LargeBlocksGetTheirOwnMappingsEvenAfterALargerOneWasFreed) {
    ApplyHeapSettings();
    // glibc by itself raises its mapping threshold past the size of a mapped block freed, after which
    // blocks of a megabyte stay in the heap for good.
    void* volatile big = std::malloc(8u << 20);
    std::memset(big, 1, 4096);
    std::free(big);
    const std::size_t before = MappedBytes();
    void* volatile block = std::malloc(1u << 20);
    std::memset(block, 1, 4096);
    EXPECT_GE(MappedBytes(), before + (1u << 20));
    std::free(block);
    EXPECT_EQ(MappedBytes(), before) << "freed whole";
    ReturnFreeHeap();  // safe at any time
}

#endif

}  // namespace
}  // namespace Engine
