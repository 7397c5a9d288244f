// Check Page (F7) from the dock on a 1 MB and a 50 MB page: the time from the command to the
// listed result, the editor's memory (its resident size before the check, its peak during the
// check and what it keeps after) and the peak of the checker's own process where the check
// runs in one. One size per run keeps the peaks apart:
//
//   bench_pagecheck 1      # median of 5 checks
//   bench_pagecheck 50     # one check
//
// The status line is printed too, so that two builds can be seen to find the same problems.

#include "editorfixture.h"
#include "benchprocess.h"
#include "shell/pagecheckdock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A field of /proc/self/status in MB (VmRSS, VmHWM).
double statusMb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// Starts the peak resident size (VmHWM) over from the present size.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double childrenPeakMb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchmarkProcess();
    QApplication app(argc, argv);
    const int mb = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    const int runs = mb <= 1 ? 5 : 1;

    EditorFixture editor;
    TextControl *text = editor.text();
    PageCheckDock *dock = pageCheckDockOf(editor.w);
    auto *status = dock->findChild<QLabel *>(QStringLiteral("lblCheckStatus"));
    const QByteArray doc = tagsPage(qsizetype(mb) * 1000 * 1000);
    text->loadUtf8(doc);
    QCoreApplication::processEvents();

    bool done = false;
    QObject::connect(dock, &PageCheckDock::checkFinished, &app, [&done] { done = true; });
    std::vector<double> times;
    double before = 0;
    double peak = 0;
    double longestPass = 0;
    for (int i = 0; i < runs; ++i) {
        done = false;
        if (i == 0) {
            before = statusMb("VmRSS");
            resetPeak();
        }
        QElapsedTimer t;
        t.start();
        dock->checkActiveDocument();
        while (!done) {
            QElapsedTimer pass;
            pass.start();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            longestPass = std::max(longestPass, double(pass.nsecsElapsed()) / 1e6);
            QThread::msleep(1);
        }
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        // The first check's: later ones reuse what the first left to the allocator.
        if (i == 0)
            peak = statusMb("VmHWM");
    }
    std::sort(times.begin(), times.end());
    std::printf("page: %.1f MB\n", double(doc.size()) / 1e6);
    std::printf("Check Page: %s %.0f ms (of %d), longest event-loop pass %.1f ms\n", runs > 1 ? "median" : "",
                times[times.size() / 2], runs, longestPass);
    std::printf("editor RSS: before %.0f MB, peak during the first check %.0f MB (+%.0f MB), after the last %.0f MB\n", before, peak,
                peak - before, statusMb("VmRSS"));
    std::printf("checker process peak RSS: %.0f MB\n", childrenPeakMb());
    std::printf("status: %s\n", qPrintable(status->text().left(200)));
    return 0;
}
