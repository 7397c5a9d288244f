#include "memorytuning.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KIT_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define KIT_SANITIZED_ALLOCATOR 1
#endif
#endif

#if defined(__linux__) && defined(__GLIBC__) && !defined(KIT_SANITIZED_ALLOCATOR)
#define KIT_ADVISE_LARGE_BLOCKS 1
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace {
std::atomic<bool> adviseLargeBlocks{true};
} // namespace

HugePageSpan hugePagesInside(std::uintptr_t start, std::size_t size)
{
    const std::uintptr_t begin = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~std::uintptr_t(kHugePage - 1);
    if (begin < start || end <= begin) // wrapped around, or no whole page inside
        return {};
    return {begin, std::size_t(end - begin)};
}

void setHugePagesForLargeBlocks(bool on)
{
    adviseLargeBlocks.store(on, std::memory_order_relaxed);
}

#if defined(KIT_ADVISE_LARGE_BLOCKS)

bool hugePagesForLargeBlocksBuiltIn()
{
    return true;
}

// The C library's own allocator, which these forward to; free stays the C library's.
extern "C" {
void *__libc_malloc(std::size_t size) noexcept;
void *__libc_calloc(std::size_t count, std::size_t size) noexcept;
void *__libc_realloc(void *block, std::size_t size) noexcept;
}

namespace {
// malloc maps every block from kLargeBlock on afresh: untouched pages, so that the advice takes
// effect when they are first written. (By default glibc raises that threshold each time such a
// block is freed, and serves the next ones from its heap, whose pages may be in use already.)
[[maybe_unused]] const bool largeBlocksMapped = mallopt(M_MMAP_THRESHOLD, int(kLargeBlock)) == 1;

void *advised(void *block, std::size_t size) noexcept
{
    if (block && size >= kLargeBlock && adviseLargeBlocks.load(std::memory_order_relaxed)) {
        const HugePageSpan span = hugePagesInside(reinterpret_cast<std::uintptr_t>(block), size);
        // Only advice: where the system has no huge pages to give, the block works as it is.
        if (span.length)
            madvise(reinterpret_cast<void *>(span.begin), span.length, MADV_HUGEPAGE);
    }
    return block;
}
} // namespace

// In the program, these come before the C library's for every caller: Qt, QScintilla and the
// C++ library's operator new included.
extern "C" {
void *malloc(std::size_t size) noexcept
{
    return advised(__libc_malloc(size), size);
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t total = 0;
    const bool overflows = __builtin_mul_overflow(count, size, &total);
    return advised(__libc_calloc(count, size), overflows ? 0 : total);
}

void *realloc(void *block, std::size_t size) noexcept
{
    return advised(__libc_realloc(block, size), size);
}
}

#else

bool hugePagesForLargeBlocksBuiltIn()
{
    return false;
}

#endif
