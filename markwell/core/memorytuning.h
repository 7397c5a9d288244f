#pragma once
// Large documents mean large buffers. Where the system gives transparent huge pages only on
// request ("madvise"), backing malloc's large blocks with them makes loading, wrapping and
// saving a large file several times faster. glibc reads that setting (GLIBC_TUNABLES) only
// when a process starts, so the launchers set it; the program takes it out again before it
// starts anything else, so that other programs never see it.

#include <string>
#include <string_view>

// The setting the launchers add.
inline constexpr std::string_view kHugePageTunable = "glibc.malloc.hugetlb=1";

// Call first thing in main(). When the setting was given, takes it out of the environment.
// Otherwise, where it pays (see restartForHugePages), starts the program once more with it
// set, by its own resolved path so that the process keeps its name; returns only in the
// process that goes on, with the environment as it was given.
void preferHugePagesForLargeBlocks(char **argv);

// A GLIBC_TUNABLES list (entries separated by ':') without the launchers' setting.
std::string tunablesWithoutHugePages(std::string_view tunables);
// Whether a second start with the setting is worth it: only in the "madvise" mode of
// transparent huge pages (`thpEnabled` as the kernel shows it, e.g. "always [madvise] never"),
// never under valgrind, never when MARKWELL_NO_RESTART is "1".
bool restartForHugePages(std::string_view thpEnabled, bool underValgrind, const char *noRestart);
