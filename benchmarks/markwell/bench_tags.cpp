// The tag tools on large documents, in a real document window.
// 1. Caret moves with the partner tag marked, in a 50 MB document: the marking alone at
//    positions spread over the document (in tags and between them, the worst being a start
//    tag whose partner is out of reach), and Right-arrow keystrokes through markup near the
//    end, with the marking off and on. Median and worst.
// 2. HTML Tidy's check of a 1 MB and a 50 MB page (median of runs for 1 MB, one run for
//    50 MB), and while the 50 MB check runs from the dock, the longest time the window's
//    event loop did not answer. CPU times are printed beside wall-clock times: on a shared
//    machine the wall clock includes waiting for a core.

#include "editorfixture.h"
#include "benchprocess.h"
#include "core/html/pagecheck.h"
#include "core/html/tagmatch.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "shell/pagecheckdock.h"
#include "text/tagassist.h"
#include "text/textcontrol.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QThread>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    double median = 0;
    double worst = 0;
    double p99 = 0;
    qsizetype worstAt = 0;
};

Figures figuresOf(std::vector<double> ms)
{
    const qsizetype worstAt = std::max_element(ms.begin(), ms.end()) - ms.begin();
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back(), ms[ms.size() * 99 / 100], worstAt};
}

long peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The CPU time of this thread: on a machine shared with other work the wall-clock figures
// include the time the thread waited for a core.
double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchmarkProcess();
    QApplication app(argc, argv);

    EditorFixture editor;
    MainWindow &w = editor.w;
    TextControl *text = editor.text();
    TagAssist &assist = TagAssist::of(*text);

    const QByteArray doc = tagsPage(50 * 1000 * 1000);
    text->loadUtf8(doc);
    std::printf("document: %.1f MB UTF-8; tags are read at most %lld KB each way\n", double(doc.size()) / 1e6,
                (long long)(kTagScanLimit / 1024));

    // 1a. The marking alone, at 5000 random places and at the worst place: BODY's start tag,
    // whose partner is 50 MB away, so that all 64 KB after it are read.
    {
        assist.setMatching(true);
        std::vector<double> times;
        std::vector<double> cpu;
        QRandomGenerator random(18);
        int marked = 0;
        for (int i = 0; i < 5000; ++i) {
            // Half the places are in a tag: the next "<" after a random byte.
            qsizetype pos = random.bounded(qsizetype(doc.size()));
            if (i % 2 == 0) {
                const qsizetype lt = doc.indexOf('<', pos);
                pos = lt < 0 ? pos : lt + 1;
            }
            text->setCaretByte(pos);
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            assist.updateMatch();
            times.push_back(msSince(t));
            cpu.push_back(threadCpuMs() - c0);
            marked += text->tagMark().end > text->tagMark().start;
        }
        const Figures f = figuresOf(times);
        const Figures fc = figuresOf(cpu);
        std::printf("%-52s median %7.3f ms  worst %7.3f ms  (%d of 5000 marked)\n",
                    "marking at 5000 places in 50 MB", f.median, f.worst, marked);
        std::printf("%-52s median %7.3f ms  worst %7.3f ms\n", "  the same, CPU time", fc.median, fc.worst);

        const qsizetype body = doc.indexOf("<BODY>") + 1;
        std::vector<double> worst;
        std::vector<double> worstCpu;
        for (int i = 0; i < 21; ++i) {
            text->setCaretByte(body);
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            assist.updateMatch();
            worst.push_back(msSince(t));
            worstCpu.push_back(threadCpuMs() - c0);
        }
        const Figures b = figuresOf(worst);
        const Figures bc = figuresOf(worstCpu);
        std::printf("%-52s median %7.3f ms  worst %7.3f ms  (partner found: %s)\n",
                    "marking at <BODY>, partner out of reach", b.median, b.worst,
                    text->tagMark().end > text->tagMark().start ? "yes" : "no");
        std::printf("%-52s median %7.3f ms  worst %7.3f ms\n", "  the same, CPU time", bc.median, bc.worst);
    }

    // 1b. Right-arrow keystrokes through 2000 bytes of markup near the end, each with the
    // event loop's work after it (the mark is set as Scintilla reports the caret's move).
    for (const bool on : {false, true, false, true}) {
        assist.setMatching(on);
        text->setFocus();
        const qsizetype from = doc.lastIndexOf("<DIV", doc.size() - 4000);
        text->setCaretByte(from);
        QCoreApplication::processEvents();
        std::vector<double> times;
        std::vector<double> cpu;
        for (int i = 0; i < 2000; ++i) {
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QCoreApplication::sendEvent(text, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
            QCoreApplication::sendEvent(text, &release);
            QCoreApplication::processEvents();
            times.push_back(msSince(t));
            cpu.push_back(threadCpuMs() - c0);
        }
        const Figures f = figuresOf(times);
        const Figures fc = figuresOf(cpu);
        std::printf("%-52s median %7.3f ms  worst %7.3f ms  (caret moved %lld bytes)\n",
                    on ? "Right arrow near the end of 50 MB, marking on" : "Right arrow near the end of 50 MB, marking off",
                    f.median, f.worst, (long long)(text->caretByte() - from));
        std::printf("%-52s median %7.3f ms  worst %7.3f ms  99%% under %.3f ms  (worst at key %lld)\n",
                    "  the same, CPU time", fc.median, fc.worst, fc.p99, (long long)fc.worstAt);
    }

    // 2. HTML Tidy.
    {
        const QByteArray oneMb = tagsPage(1000 * 1000);
        std::vector<double> times;
        qsizetype problems = 0;
        std::vector<double> cpu;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            const double c0 = threadCpuMs();
            t.start();
            const PageCheck check = checkPage(oneMb);
            times.push_back(msSince(t));
            cpu.push_back(threadCpuMs() - c0);
            problems = check.problems.size();
        }
        const Figures f = figuresOf(times);
        std::printf("%-52s median %7.1f ms  worst %7.1f ms  (%lld problems)\n", "Tidy check of 1 MB", f.median, f.worst,
                    (long long)problems);
        const Figures fc = figuresOf(cpu);
        std::printf("%-52s median %7.1f ms  worst %7.1f ms\n", "  the same, CPU time", fc.median, fc.worst);
    }
    {
        // From the dock, as F7 runs it: how long the window's event loop went unanswered.
        PageCheckDock *dock = pageCheckDockOf(w);
        bool done = false;
        QObject::connect(dock, &PageCheckDock::checkFinished, &app, [&done] { done = true; });
        QElapsedTimer total;
        total.start();
        QElapsedTimer pass;
        const double c0 = threadCpuMs();
        pass.start();
        dock->checkActiveDocument();
        double longest = msSince(pass);
        const double start = longest;
        const double startCpu = threadCpuMs() - c0;
        while (!done) {
            pass.restart();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            longest = std::max(longest, msSince(pass));
            QThread::msleep(1);
        }
        std::printf("%-52s starting %.1f ms (CPU %.1f ms), longest pass %.1f ms, done after %.1f s\n",
                    "Tidy check of 50 MB from the dock", start, startCpu, longest, msSince(total) / 1000);
    }
    // Tidy on this thread, for its own time; after the dock's run, whose figures a large
    // release of Tidy's memory on this thread would spoil.
    {
        QElapsedTimer t;
        const double c0 = threadCpuMs();
        t.start();
        const PageCheck check = checkPage(doc);
        std::printf("%-52s        %7.1f ms  CPU %7.1f ms  (%lld problems)  peak RSS %ld MB\n", "Tidy check of 50 MB",
                    msSince(t), threadCpuMs() - c0, (long long)check.problems.size(), peakRssMb());
    }
    std::printf("peak RSS: %ld MB\n", peakRssMb());
    return 0;
}
