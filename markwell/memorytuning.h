#pragma once
// Large documents mean large buffers: the text control's gap buffer, line table and style
// bytes, and the document's text as a QString, each run to tens of MiB for a 50 MB file.
// Backed by transparent huge pages, loading, wrapping, searching and saving such a file is
// faster. Where the system gives huge pages only on request ("madvise" in
// /sys/kernel/mm/transparent_hugepage/enabled), the program asks for them
// itself: memorytuning.cpp puts malloc, calloc and realloc in front of the C library's, and
// they advise MADV_HUGEPAGE on every block of kLargeBlock bytes or more (operator new and Qt's
// containers allocate through them). It needs no launcher and no environment. It is linked into
// the programs (markwell_memory), not into the layer libraries, and left out of sanitizer
// builds, whose allocator must see every block.

#include <cstddef>
#include <cstdint>

// Blocks from this size on are fresh mappings of their own, advised for huge pages.
inline constexpr std::size_t kLargeBlock = std::size_t(4) << 20;
inline constexpr std::size_t kHugePage = std::size_t(2) << 20;

// The whole huge pages inside [start, start + size): where they begin and how many bytes
// they cover (0 when the block holds none).
struct HugePageSpan
{
    std::uintptr_t begin = 0;
    std::size_t length = 0;
};
HugePageSpan hugePagesInside(std::uintptr_t start, std::size_t size);

// Whether large blocks are advised in this build: not under a sanitizer.
bool hugePagesForLargeBlocksBuiltIn();
// Whether large blocks are advised (on unless turned off); benchmarks turn it off to measure
// without.
void setHugePagesForLargeBlocks(bool on);
