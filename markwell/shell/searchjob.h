#pragma once
// A search or a replacement worked out on a thread of its own, over a copy of the document's
// bytes, so that the window stays live however long the regular expression engine takes.
// Whoever starts it applies its result on the window's thread, and only to a document that
// has not changed meanwhile. stop() ends it within a fraction of a second: the search checks
// at every place it tries a match.

#include "../core/text/replace.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

class SearchJob : public QObject
{
    Q_OBJECT
public:
    explicit SearchJob(QObject *parent = nullptr);
    // Stops a running job and waits for its thread; its `done` is never called.
    ~SearchJob() override;

    // Runs `work` on its own thread, then `done` on this object's thread: before start()
    // returns when the work ends promptly, otherwise from the event loop. `work` is given the
    // run to pass to the search. One job at a time.
    void start(std::function<void(SearchRun &)> work, std::function<void()> done);
    bool isRunning() const { return m_thread.joinable(); }
    void stop() { m_stop.store(true); }
    bool stopRequested() const { return m_stop.load(); }
    // The byte the search has reached.
    qsizetype reached() const { return m_reached.load(std::memory_order_relaxed); }

signals:
    // Still running after half a second, and then every tenth of a second until it ends.
    void progress();

private:
    void collect(quint64 generation);

    std::thread m_thread;
    std::future<void> m_finished;
    std::atomic_bool m_stop{false};
    std::atomic<qsizetype> m_reached{0};
    std::function<void()> m_done;
    QTimer m_progress;
    quint64 m_generation = 0;
};
