#include "searchjob.h"

#include <chrono>

namespace {
// A job that ends within this is finished before start() returns, as if it had not been
// sent off at all; only a longer one leaves the window to its event loop meanwhile.
constexpr std::chrono::milliseconds kPromptly{100};
constexpr int kFirstProgressMs = 500;
constexpr int kProgressEveryMs = 100;
} // namespace

SearchJob::SearchJob(QObject *parent)
    : QObject(parent)
{
    m_progress.setSingleShot(false);
    connect(&m_progress, &QTimer::timeout, this, [this] {
        m_progress.setInterval(kProgressEveryMs);
        emit progress();
    });
}

SearchJob::~SearchJob()
{
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
}

void SearchJob::start(std::function<void(SearchRun &)> work, std::function<void()> done)
{
    Q_ASSERT(!isRunning());
    m_stop.store(false);
    m_reached.store(0);
    m_done = std::move(done);
    std::promise<void> finished;
    m_finished = finished.get_future();
    const quint64 generation = ++m_generation;
    m_thread = std::thread([this, generation, work = std::move(work), finished = std::move(finished)]() mutable {
        SearchRun run;
        run.stop = &m_stop;
        run.reached = &m_reached;
        work(run);
        finished.set_value();
        // Dropped unread if this object is gone by then; it waits for this thread first.
        QMetaObject::invokeMethod(this, [this, generation] { collect(generation); }, Qt::QueuedConnection);
    });
    if (m_finished.wait_for(kPromptly) == std::future_status::ready) {
        collect(generation);
        return;
    }
    m_progress.start(kFirstProgressMs);
}

void SearchJob::collect(quint64 generation)
{
    if (generation != m_generation || !m_thread.joinable())
        return; // collected already, when the job ended promptly
    m_thread.join();
    m_progress.stop();
    const std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done();
}
