#include "core/files/filemapping.h"

#include <sys/mman.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <limits>
#include <mutex>
#include <utility>

// A mapped file that another program truncates has pages with nothing behind them: touching
// one raises SIGBUS, which would end the program. While a mapping lives, its range is listed
// here, and the handler puts a page of zeros in place of a lost page, so that the read goes
// on. Faults elsewhere go to the handler that was there before.
namespace {

struct GuardedRange {
    std::atomic<quintptr> begin {0};
    std::atomic<quintptr> end {0};
    std::atomic<bool> lost {false};
};
// A few loads at a time at most: one per window that opens a file.
constexpr int kGuardSlots = 8;
GuardedRange g_guarded[kGuardSlots];
std::atomic<bool> g_slotTaken[kGuardSlots];
struct sigaction g_previousBusHandler {};
quintptr g_pageSize = 4096;

void onBusError(int signal, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    const auto address = reinterpret_cast<quintptr>(info->si_addr);
    for (GuardedRange &range : g_guarded) {
        const quintptr begin = range.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= range.end.load(std::memory_order_acquire))
            continue;
        void *page = reinterpret_cast<void *>(address & ~(g_pageSize - 1));
        // mmap is a plain system call here, safe in a handler.
        if (::mmap(page, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            range.lost.store(true, std::memory_order_release);
            errno = savedErrno;
            return;
        }
    }
    errno = savedErrno;
    const struct sigaction &previous = g_previousBusHandler;
    // What the system would have done before calling it: a handler that relies on being
    // reset would otherwise see the same fault again and again.
    if (previous.sa_flags & SA_RESETHAND)
        ::signal(SIGBUS, SIG_DFL);
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        // The fault repeats on return and ends the program as it would have without us.
        ::signal(SIGBUS, SIG_DFL);
    }
}

void installBusHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_pageSize = quintptr(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBusHandler);
    });
}

int guardRange(const char *data, qsizetype size)
{
    installBusHandler();
    for (int i = 0; i < kGuardSlots; ++i) {
        bool expected = false;
        if (!g_slotTaken[i].compare_exchange_strong(expected, true))
            continue;
        GuardedRange &range = g_guarded[i];
        range.lost.store(false, std::memory_order_relaxed);
        range.end.store(reinterpret_cast<quintptr>(data) + quintptr(size), std::memory_order_release);
        range.begin.store(reinterpret_cast<quintptr>(data), std::memory_order_release);
        return i;
    }
    return -1;
}

void unguardRange(int slot)
{
    GuardedRange &range = g_guarded[slot];
    range.begin.store(0, std::memory_order_release);
    range.end.store(0, std::memory_order_release);
    g_slotTaken[slot].store(false, std::memory_order_release);
}

} // namespace

FileMapping::FileMapping(int fd, qint64 size)
{
    if (size <= 0 || quint64(size) > std::numeric_limits<size_t>::max())
        return;
    // Populated at once: one call instead of a page fault every few pages.
    void *data = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED)
        return;
    m_guard = guardRange(static_cast<const char *>(data), qsizetype(size));
    if (m_guard < 0) {
        // Unguarded pages could end the program: read this file into a buffer instead.
        ::munmap(data, size_t(size));
        return;
    }
    m_data = static_cast<const char *>(data);
    m_size = qsizetype(size);
}

FileMapping::FileMapping(FileMapping &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_guard(std::exchange(other.m_guard, -1))
{
}

FileMapping &FileMapping::operator=(FileMapping &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_guard = std::exchange(other.m_guard, -1);
    }
    return *this;
}

FileMapping::~FileMapping()
{
    release();
}

bool FileMapping::lostPages() const
{
    return m_guard >= 0 && g_guarded[m_guard].lost.load(std::memory_order_acquire);
}

void FileMapping::release()
{
    if (!m_data)
        return;
    // Off the list before the pages go, so the handler never replaces a page reused since.
    unguardRange(m_guard);
    ::munmap(const_cast<char *>(m_data), size_t(m_size));
    m_data = nullptr;
    m_size = 0;
    m_guard = -1;
}
