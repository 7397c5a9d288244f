#include "memorytuning.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {
constexpr const char *kTunables = "GLIBC_TUNABLES";
constexpr const char *kMarker = "MARKWELL_RESTARTED_WITH_TUNABLES";
constexpr const char *kSetting = "glibc.malloc.hugetlb=1";
} // namespace

void preferHugePagesForLargeBlocks(char **argv)
{
#if defined(__GLIBC__) && defined(__linux__)
    if (const char *marker = std::getenv(kMarker)) {
        // Second start: put the environment back as the user gave it.
        if (std::strcmp(marker, "-") == 0)
            unsetenv(kTunables);
        else
            setenv(kTunables, marker + 1, 1);
        unsetenv(kMarker);
        return;
    }
    const char *current = std::getenv(kTunables);
    if (current && std::strstr(current, "glibc.malloc.hugetlb"))
        return;
    const std::string saved = current ? std::string("=") + current : std::string("-");
    const std::string tunables = current && *current ? std::string(current) + ":" + kSetting : kSetting;
    setenv(kMarker, saved.c_str(), 1);
    setenv(kTunables, tunables.c_str(), 1);
    execv("/proc/self/exe", argv);
    // Could not start again: go on as we are.
    unsetenv(kMarker);
    if (current)
        setenv(kTunables, current, 1);
    else
        unsetenv(kTunables);
#else
    (void)argv;
#endif
}
