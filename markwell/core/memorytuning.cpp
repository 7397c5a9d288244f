/*
 * Decides at start-up whether the program should run again with glibc's huge-page malloc setting,
 * and takes that setting out of the environment once it is in effect.
 * preferHugePagesForLargeBlocks either strips a setting it finds, leaves a hugetlb choice of the
 * user's alone, or asks restartForHugePages and then execs its own resolved path with the setting
 * appended. The restarted process finds the setting and takes the stripping branch, so the program
 * starts again at most once.
 */
#include "memorytuning.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {
constexpr const char *kTunables = "GLIBC_TUNABLES";

std::string readFile(const char *path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// valgrind preloads its own library into the program it runs.
bool underValgrind()
{
    const char *preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "vgpreload");
}

void putTunables(const std::string &tunables)
{
    if (tunables.empty())
        unsetenv(kTunables);
    else
        setenv(kTunables, tunables.c_str(), 1);
}
} // namespace

std::string tunablesWithoutHugePages(std::string_view tunables)
{
    std::string out;
    while (!tunables.empty()) {
        const size_t colon = tunables.find(':');
        const std::string_view entry = tunables.substr(0, colon);
        tunables = colon == std::string_view::npos ? std::string_view() : tunables.substr(colon + 1);
        // Only an exact entry is dropped: "a=1:glibc.malloc.hugetlb=1:b=2" becomes "a=1:b=2".
        if (entry == kHugePageTunable)
            continue;
        if (!out.empty())
            out += ':';
        out += entry;
    }
    return out;
}

bool restartForHugePages(std::string_view thpEnabled, bool underValgrind, const char *noRestart)
{
    if (underValgrind || (noRestart && std::strcmp(noRestart, "1") == 0))
        return false;
    // Only the bracketed mode counts, so "[always] madvise never" gives false.
    return thpEnabled.find("[madvise]") != std::string_view::npos;
}

void preferHugePagesForLargeBlocks(char **argv)
{
#if defined(__GLIBC__) && defined(__linux__)
    const char *current = std::getenv(kTunables);
    const std::string given = current ? current : "";
    if (given.find(kHugePageTunable) != std::string::npos) {
        // glibc has read it at start; programs started from here get the environment without it.
        putTunables(tunablesWithoutHugePages(given));
        return;
    }
    if (given.find("glibc.malloc.hugetlb") != std::string::npos)
        return; // the user chose a setting of their own
    if (!restartForHugePages(readFile("/sys/kernel/mm/transparent_hugepage/enabled"), underValgrind(),
                             std::getenv("MARKWELL_NO_RESTART")))
        return;
    char self[4096];
    // readlink adds no terminating null, hence one byte is held back for it; on failure there is
    // no restart.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return;
    self[length] = '\0';
    const std::string tunables = given.empty() ? std::string(kHugePageTunable)
                                               : given + ':' + std::string(kHugePageTunable);
    setenv(kTunables, tunables.c_str(), 1);
    // On success execv does not return, so the following line runs only when it failed and puts
    // back the environment as given.
    execv(self, argv);
    // Could not start again: go on as we are.
    putTunables(given);
#else
    (void)argv;
#endif
}
