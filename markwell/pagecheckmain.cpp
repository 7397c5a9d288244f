// markwell-pagecheck: checks the page on its standard input with HTML Tidy and writes what it
// found on its standard output (core/html/pagecheckfindings.h). markwell runs it for each
// check (core/html/pagecheckprocess.h), so that a crash, a hang or the memory of a huge page
// ends this process and never the editor.

#include "core/html/pagecheck.h"

#include <tidy/tidy.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

namespace {

// Tidy's allocator calls this when malloc fails, within the memory allowance the editor set.
void TIDY_CALL outOfMemory(ctmbstr)
{
    ::_exit(kPageCheckerOutOfMemory);
}

qsizetype readInput(char *buffer, qsizetype size)
{
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 ? 0 : n;
    }
}

bool writeOutput(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), size_t(bytes.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1) {
        std::fprintf(stderr, "usage: %s < page.html\n"
                             "Checks the page with HTML Tidy for markwell and writes its findings.\n", argv[0]);
        return 2;
    }
    tidySetPanicCall(outOfMemory);
    try {
        const PageCheck check = checkPageRead(readInput);
        return writeOutput(encodePageCheck(check)) ? 0 : 1;
    } catch (const std::bad_alloc &) {
        return kPageCheckerOutOfMemory;
    }
}
