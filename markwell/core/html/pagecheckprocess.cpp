#include "core/html/pagecheckprocess.h"

#include "core/files/fdio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#ifndef MARKWELL_LIBEXEC_FROM_BIN
#define MARKWELL_LIBEXEC_FROM_BIN "../libexec/markwell"
#endif

namespace {

constexpr qsizetype kPiece = 256 * 1024;

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

[[noreturn]] void reportAndExit(int reportFd, int error)
{
    [[maybe_unused]] const ssize_t n = ::write(reportFd, &error, sizeof error);
    ::_exit(127);
}

// In the child between fork and exec: system calls only, as the editor has other threads
// whose locks may be held. The page arrives on 0, the findings leave on 1, stderr stays the
// editor's, and 3 tells the editor why exec failed; nothing else of the editor's is inherited.
[[noreturn]] void becomeChecker(const char *program, char *const argv[], int in, int out, int report,
                                const rlimit *limit, pid_t editor)
{
    // Signals come blocked from the editor: none reaches the editor's handlers here. Each gets
    // its default action before it is let through.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        ::sigaction(sig, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Dies with the editor, however the editor ends (the thread that forks waits for the
    // checker, so it outlives it too).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != editor)
        ::_exit(127);
    const int a = ::fcntl(in, F_DUPFD, 10);
    const int b = ::fcntl(out, F_DUPFD, 10);
    const int c = ::fcntl(report, F_DUPFD_CLOEXEC, 10);
    if (a < 0 || b < 0 || c < 0)
        reportAndExit(report, errno);
    if (::dup2(a, 0) < 0 || ::dup2(b, 1) < 0 || ::dup2(c, 3) < 0)
        reportAndExit(c, errno);
    ::fcntl(3, F_SETFD, FD_CLOEXEC);
    ::close_range(4, ~0U, 0);
    if (limit && ::setrlimit(RLIMIT_AS, limit) != 0)
        reportAndExit(3, errno);
    // The first to go when memory runs short, before the editor and its unsaved work.
    const int adj = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (adj >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(adj, "1000", 4);
        ::close(adj);
    }
    ::execv(program, argv);
    reportAndExit(3, errno);
}

QString signalName(int sig)
{
    const char *d = sigdescr_np(sig);
    return d ? QString::fromLocal8Bit(d) : QStringLiteral("signal %1").arg(sig);
}

// Why the checker ended without a result, for "The check stopped: ...".
QString reasonOf(int status, quint64 memoryLimit)
{
    if (WIFEXITED(status)) {
        const int code = WEXITSTATUS(status);
        if (code == kPageCheckerOutOfMemory) {
            return memoryLimit ? QStringLiteral("the checker ran out of its memory allowance of %1 MB.")
                                     .arg(memoryLimit / (1024 * 1024))
                               : QStringLiteral("the checker ran out of memory.");
        }
        if (code == 0)
            return QStringLiteral("the checker's findings could not be read.");
        return QStringLiteral("the checker failed (exit status %1).").arg(code);
    }
    const int sig = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    switch (sig) {
    case SIGSEGV:
        return QStringLiteral("the checker crashed (%1); HTML Tidy crashes on elements nested too deep.")
            .arg(signalName(sig));
    case SIGKILL:
        return QStringLiteral("the checker was killed, perhaps by the system for lack of memory.");
    case SIGTERM:
    case SIGINT:
    case SIGHUP:
        return QStringLiteral("the checker was ended (%1).").arg(signalName(sig));
    default:
        return QStringLiteral("the checker crashed (%1).").arg(signalName(sig));
    }
}

} // namespace

PageCheckProcess::PageCheckProcess(QString program)
    : m_program(std::move(program))
{
}

quint64 PageCheckProcess::defaultMemoryLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#else
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return quint64(pages) * quint64(pageSize) / 2;
#endif
}

QString PageCheckProcess::findChecker()
{
    const QString named = qEnvironmentVariable("MARKWELL_PAGECHECK");
    if (!named.isEmpty())
        return named;
    const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    const QString name = QString::fromLatin1(kCheckerName);
    for (const QString &candidate :
         {folder + QLatin1Char('/') + name,
          QDir::cleanPath(folder + QStringLiteral("/" MARKWELL_LIBEXEC_FROM_BIN "/") + name)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return {};
}

qint64 PageCheckProcess::processId() const
{
    std::lock_guard lock(m_mutex);
    return m_pid;
}

void PageCheckProcess::stop()
{
    std::lock_guard lock(m_mutex);
    m_stopRequested = true;
    if (m_pid > 0)
        ::kill(pid_t(m_pid), SIGKILL);
}

PageCheck PageCheckProcess::run(QByteArrayView utf8)
{
    PageCheck result;
    if (m_program.isEmpty()) {
        result.stopped = QStringLiteral("the checker %1 is missing: it is neither beside the program nor in %2.")
                             .arg(QString::fromLatin1(kCheckerName), QStringLiteral(MARKWELL_LIBEXEC_FROM_BIN));
        return result;
    }
    const QByteArray program = QFile::encodeName(m_program);
    char *const argv[] = {const_cast<char *>(program.constData()), nullptr};
    const rlimit limit{rlim_t(m_memoryLimit), rlim_t(m_memoryLimit)};

    // The page goes through a socket, so that writing to a checker that has died is an error
    // (MSG_NOSIGNAL) rather than a SIGPIPE that would end the editor.
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    int report[2] = {-1, -1};
    const auto closeAll = [&] {
        for (int *pair : {input, output, report}) {
            closeFd(pair[0]);
            closeFd(pair[1]);
        }
    };
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 || ::pipe2(output, O_CLOEXEC) != 0
        || ::pipe2(report, O_CLOEXEC) != 0) {
        result.stopped = QStringLiteral("the checker could not be started (%1).").arg(systemReason(errno));
        closeAll();
        return result;
    }

    pid_t pid = 0;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopRequested) {
            closeAll();
            result.cancelled = true;
            return result;
        }
        const pid_t editor = ::getpid();
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        ::pthread_sigmask(SIG_SETMASK, &all, &before);
        pid = ::fork();
        if (pid == 0)
            becomeChecker(program.constData(), argv, input[1], output[1], report[1], m_memoryLimit ? &limit : nullptr,
                          editor);
        const int forkError = errno;
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        errno = forkError;
        if (pid > 0)
            m_pid = pid;
    }
    if (pid < 0) {
        result.stopped = QStringLiteral("the checker could not be started (%1).").arg(systemReason(errno));
        closeAll();
        return result;
    }
    closeFd(input[1]);
    closeFd(output[1]);
    closeFd(report[1]);

    // exec closes the report pipe; an errno on it says why exec failed.
    int execError = 0;
    for (;;) {
        const ssize_t n = ::read(report[0], &execError, sizeof execError);
        if (n < 0 && errno == EINTR)
            continue;
        if (n != ssize_t(sizeof execError))
            execError = 0;
        break;
    }
    closeFd(report[0]);

    QByteArray findings;
    if (!execError) {
        qsizetype sent = 0;
        if (utf8.isEmpty())
            closeFd(input[0]);
        char buffer[64 * 1024];
        for (;;) {
            pollfd fds[2] = {{output[0], POLLIN, 0}, {input[0], POLLOUT, 0}};
            if (::poll(fds, input[0] >= 0 ? 2 : 1, -1) < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (input[0] >= 0 && fds[1].revents) {
                const ssize_t n = ::send(input[0], utf8.data() + sent, size_t(qMin(kPiece, utf8.size() - sent)),
                                         MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0) {
                    sent += n;
                    m_sent.store(sent, std::memory_order_relaxed);
                    if (sent == utf8.size())
                        closeFd(input[0]);
                } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    // The checker has gone; its end tells why.
                    closeFd(input[0]);
                }
            }
            if (fds[0].revents) {
                const ssize_t n = ::read(output[0], buffer, sizeof buffer);
                if (n > 0)
                    findings.append(buffer, n);
                else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                    break;
            }
        }
    }
    closeAll();

    // Waits for the end without reaping, so that stop() never signals a process id that has
    // been reaped and perhaps given to another process.
    siginfo_t info{};
    while (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    bool stopRequested = false;
    {
        std::lock_guard lock(m_mutex);
        m_pid = 0;
        stopRequested = m_stopRequested;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }

    if (stopRequested) {
        result.cancelled = true;
        return result;
    }
    if (execError) {
        result.stopped = QStringLiteral("the checker %1 could not be started (%2).")
                             .arg(m_program, systemReason(execError));
        return result;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (std::optional<PageCheck> decoded = decodePageCheck(findings))
            return std::move(*decoded);
    }
    result.stopped = reasonOf(status, m_memoryLimit);
    return result;
}
