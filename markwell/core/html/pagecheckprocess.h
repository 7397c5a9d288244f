#pragma once
// A page check in a process of its own, the checker markwell-pagecheck: whatever HTML Tidy
// does there (a crash on a page nested too deep, a hang, the memory of a huge page) ends only
// the check. The page goes to the checker through a socket as Tidy reads it; the findings come
// back through a pipe (pagecheckfindings.h). The checker has a memory allowance, dies with
// the editor and is the first process the system ends when memory runs short.

#include "core/html/pagecheckfindings.h"

#include <QString>

#include <atomic>
#include <mutex>

class PageCheckProcess
{
public:
    // `program` is the checker to run; findChecker() finds the one that belongs to this program.
    explicit PageCheckProcess(QString program = findChecker());
    PageCheckProcess(const PageCheckProcess &) = delete;
    PageCheckProcess &operator=(const PageCheckProcess &) = delete;

    // Runs the check of the page and waits for its end; on any thread, once. The result is the
    // checker's, or `cancelled` after stop(), or `stopped` saying why the checker ended without
    // one. When it returns, the checker's process is gone.
    PageCheck run(QByteArrayView utf8);
    // Ends the check at once, from any thread: the checker is killed (run() reaps it and
    // returns), or never started when run() has not started it yet.
    void stop();

    // How much of the page the checker has been handed; Tidy reads it as it goes.
    qsizetype bytesSent() const { return m_sent.load(std::memory_order_relaxed); }
    // The checker's process while it runs, else 0.
    qint64 processId() const;

    // The most address space the checker may take, in bytes; 0 for no limit.
    void setMemoryLimit(quint64 bytes) { m_memoryLimit = bytes; }
    quint64 memoryLimit() const { return m_memoryLimit; }
    // Half the machine's memory (none in builds with AddressSanitizer, which reserves far more
    // address space than it uses).
    static quint64 defaultMemoryLimit();

    // The checker of the running program: $MARKWELL_PAGECHECK when set, else markwell-pagecheck
    // beside the program (a build tree), else in the installed libexec/markwell folder. Empty
    // when there is none.
    static QString findChecker();
    static constexpr const char *kCheckerName = "markwell-pagecheck";

private:
    QString m_program;
    quint64 m_memoryLimit = defaultMemoryLimit();
    std::atomic<qsizetype> m_sent{0};
    // Guards the process id: stop() signals only a process that run() has not reaped yet.
    mutable std::mutex m_mutex;
    qint64 m_pid = 0;
    bool m_stopRequested = false;
};
