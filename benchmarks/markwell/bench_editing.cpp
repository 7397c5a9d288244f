// Editing commands on large documents, in a real document window: a search down and up
// through a 50 MB HTML document (the text to find near the far end), the page skeleton on
// a 50 MB document and Paste of 1 MB. Prints the median of several runs and the peak RSS.
// Then typing in the middle of the 50 MB document in bursts, without and with recovery
// copies: the longest time the window did not answer (a keystroke, or a copy being taken).

#include "editorfixture.h"
#include "shell/documentwindow.h"
#include "shell/editcommands.h"
#include "shell/find.h"
#include "shell/mainwindow.h"
#include "benchprocess.h"
#include "shell/recoverykeeper.h"
#include "shell/replacedialog.h"
#include "shell/searchjob.h"
#include "text/textcontrol.h"
#include "tags/elementcommands.h"
#include "tags/elementtext.h"

#include <QApplication>
#include <QPushButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;

// About `size` bytes of HTML, with some non-ASCII text so that character and byte
// positions differ, and a marker near each end.
QByteArray makeDocument(qsizetype size)
{
    const QByteArray para = QStringLiteral(
        "<P>Lorem ipsum dolor sit amet, caf\u00E9 cr\u00E8me br\u00FBl\u00E9e, <B>consectetur</B> "
        "adipiscing elit.<BR>\r\n<A HREF=\"page.htm\">Sed do</A> eiusmod tempor \u201Cincididunt\u201D.\r\n").toUtf8();
    return repeatedPage("<HTML>\r\n<BODY>\r\n<H1>Start marker: Needle-At-The-Start</H1>\r\n", para,
                        "<H1>End marker: Needle-At-The-End</H1>\r\n</BODY>\r\n</HTML>\r\n", size);
}

// The same kind of document with `hits` paragraphs, spread evenly, holding "Needle".
QByteArray makeReplaceDocument(qsizetype size, qsizetype hits)
{
    const QByteArray para = QStringLiteral(
        "<P>Lorem ipsum dolor sit amet, caf\u00E9 cr\u00E8me br\u00FBl\u00E9e, <B>consectetur</B> "
        "adipiscing elit.<BR>\r\n<A HREF=\"page.htm\">Sed do</A> eiusmod tempor \u201Cincididunt\u201D.\r\n").toUtf8();
    QByteArray marked = para;
    marked.replace("Sed do", "Sed Needle do");
    const qsizetype paragraphs = size / para.size();
    QByteArray doc;
    doc.reserve(size + 256);
    for (qsizetype i = 0; i < paragraphs; ++i)
        doc += (i * hits / paragraphs != (i + 1) * hits / paragraphs) ? marked : para;
    return doc;
}

double medianMs(const std::function<void()> &prepare, const std::function<void()> &run,
                const std::function<void()> &check)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        check();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct TypingFigures {
    double longestMs = 0;
    double medianKeyMs = 0;
};

// Bursts of keystrokes 40 ms apart with a pause after each, long enough for a copy to be
// taken while its predecessor may still be being written. Every pass of the event loop is
// timed: a keystroke, or a timer that takes a copy.
TypingFigures typeInBursts(TextControl *text, int bursts, int keysPerBurst, int pauseMs)
{
    TypingFigures out;
    std::vector<double> keys;
    QElapsedTimer pass;
    auto idle = [&](int ms) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ms) {
            pass.start();
            QApplication::processEvents();
            out.longestMs = std::max(out.longestMs, double(pass.nsecsElapsed()) / 1e6);
            QThread::msleep(1);
        }
    };
    for (int b = 0; b < bursts; ++b) {
        for (int k = 0; k < keysPerBurst; ++k) {
            pass.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(text, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(text, &release);
            QApplication::processEvents();
            const double ms = double(pass.nsecsElapsed()) / 1e6;
            keys.push_back(ms);
            out.longestMs = std::max(out.longestMs, ms);
            idle(40);
        }
        idle(pauseMs);
    }
    std::sort(keys.begin(), keys.end());
    out.medianKeyMs = keys[keys.size() / 2];
    return out;
}

// Single keystrokes at the caret, each followed by everything the window does in answer
// (the status bar included): the median and the longest.
TypingFigures keystrokes(TextControl *text, int count)
{
    std::vector<double> keys;
    for (int k = 0; k < count; ++k) {
        QElapsedTimer pass;
        pass.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QApplication::sendEvent(text, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QApplication::sendEvent(text, &release);
        QApplication::processEvents();
        keys.push_back(double(pass.nsecsElapsed()) / 1e6);
    }
    std::sort(keys.begin(), keys.end());
    return {keys.back(), keys[keys.size() / 2]};
}

// A search that takes long goes on beside the window; the figures include all of it.
void waitFor(ReplaceDialog *dialog)
{
    QApplication::processEvents();
    while (dialog->isBusy())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Find runs beside the window too once it takes longer than a moment.
void waitForFind(MainWindow &w)
{
    QApplication::processEvents();
    const QObject *runner = w.findChild<QObject *>(QStringLiteral("findRunner"), Qt::FindDirectChildrenOnly);
    const SearchJob *job = runner ? runner->findChild<SearchJob *>() : nullptr;
    while (job && job->isRunning())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

long peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

bool failed = false;
void expect(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what);
        failed = true;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    prepareBenchmarkProcess();
    QApplication app(argc, argv);

    EditorFixture editor;
    ScriptedDesktop &desktop = editor.desktop;
    MainWindow &w = editor.w;
    TextControl *text = editor.text();
    FindState &find = w.findState();

    {
        const QByteArray doc = makeDocument(50 * 1000 * 1000);
        text->loadUtf8(doc);
        std::printf("document: %.1f MB UTF-8", double(doc.size()) / 1e6);
    }
    const qsizetype length = text->textLength();
    // Both markers stand in ASCII text: the first at a known offset, the last at a known
    // distance from the end.
    const qsizetype startHit = QByteArrayView("<HTML>\r\n<BODY>\r\n<H1>Start marker: ").size();
    const qsizetype endHit = length - QByteArrayView("Needle-At-The-End</H1>\r\n</BODY>\r\n</HTML>\r\n").size();
    std::printf(", %lld characters\n", (long long)length);
    std::printf("peak RSS after loading: %ld MB\n", peakRssMb());

    struct SearchCase {
        const char *name;
        const char *needle;
        int direction;
        int matchCase;
        qsizetype caret;
        qsizetype expected;
    };
    const SearchCase searches[] = {
        {"search down, Match Case", "Needle-At-The-End", 1, 1, 0, endHit},
        {"search down, without case", "needle-at-the-end", 1, 0, 0, endHit},
        {"search up, Match Case", "Needle-At-The-Start", 0, 1, length, startHit},
        {"search up, without case", "NEEDLE-AT-THE-START", 0, 0, length, startHit},
        {"search down, without case, 2 letters", "zq", 1, 0, 0, -1},
    };
    for (const SearchCase &c : searches) {
        const double ms = medianMs(
            [&] {
                text->selectRange(c.caret, 0);
                find.searchText = QString::fromLatin1(c.needle);
                find.direction = c.direction;
                find.matchCase = c.matchCase;
                find.restartAtCaret = true;
                desktop.messages.clear();
            },
            [&] {
                SearchActiveDocument(w, find);
                waitForFind(w);
            },
            [&] {
                if (c.expected >= 0)
                    expect(text->selStart() == c.expected && text->selLength() == qsizetype(qstrlen(c.needle)), c.name);
                else
                    expect(desktop.messages.size() == 1, c.name);
            });
        std::printf("%-40s median %8.1f ms\n", c.name, ms);
    }

    const double skeletonMs = medianMs([&] { text->selectRange(100, 5); },
                                       [&] { insertPageSkeleton(w); },
                                       [&] {
                                           expect(text->textLength() == length + pageSkeletonHead().size()
                                                                                + pageSkeletonTail().size(),
                                                  "skeleton length");
                                           text->undo();
                                           expect(text->textLength() == length, "skeleton undone");
                                       });
    std::printf("%-40s median %8.1f ms\n", "page skeleton on 50 MB", skeletonMs);

    QString megabyte;
    {
        const QString line = QStringLiteral("<TR><TD>Pasted cell \u00E9</TD><TD>1234567890</TD></TR>\r\n");
        while (megabyte.toUtf8().size() < 1000 * 1000 - line.size())
            megabyte += line;
    }
    desktop.clipboard = megabyte;
    // Into the middle, at a line start as a caret can stand there (never between CR and LF).
    qsizetype middle = length / 2;
    for (;; ++middle) {
        text->selectRange(middle - 1, 1);
        if (text->selText() == QLatin1String("\n"))
            break;
    }
    const double pasteMs = medianMs([&] { text->selectRange(middle, 10); },
                                    [&] { PasteFromClipboard(w); },
                                    [&] {
                                        expect(text->textLength() == length - 10 + megabyte.size(), "paste length");
                                        text->undo();
                                        expect(text->textLength() == length, "paste undone");
                                    });
    std::printf("%-40s median %8.1f ms\n", "paste 1 MB into 50 MB", pasteMs);

    // Keystrokes at the very end of the document, where anything counted from the start costs most.
    text->setFocus();
    text->selectRange(text->textLength(), 0);
    QApplication::processEvents();
    const TypingFigures atEnd = keystrokes(text, 41);
    std::printf("%-40s median %8.3f ms, longest %7.3f ms\n", "keystroke at the end of 50 MB", atEnd.medianKeyMs,
                atEnd.longestMs);
    while (text->textLength() > length && text->isUndoAvailable())
        text->undo();
    expect(text->textLength() == length, "keystrokes at the end undone");
    // The status bar counts a selection's characters: with the whole text selected, each caret
    // move that keeps the selection costs a count of all of it. Timed until the bar shows it.
    {
        QLabel *shown = w.findChild<QLabel *>(QStringLiteral("lblSelection"));
        auto untilShown = [shown](qsizetype selected) {
            const QString want = QStringLiteral("Sel ") + QString::number(selected);
            QElapsedTimer timer;
            timer.start();
            while (shown->text() != want && timer.elapsed() < 5000)
                QApplication::processEvents();
            expect(shown->text() == want, "selection length shown");
            return double(timer.nsecsElapsed()) / 1e6;
        };
        text->selectRange(0, 0);
        QApplication::processEvents();
        QElapsedTimer all;
        all.start();
        SelectAllText(w);
        const double selectAllMs = double(all.nsecsElapsed()) / 1e6 + untilShown(length);
        all.restart();
        text->selectRange(0, length - 1);
        const double shrinkMs = double(all.nsecsElapsed()) / 1e6 + untilShown(length - 1);
        std::printf("%-40s %8.1f ms, one character less %.1f ms\n", "Select All of 50 MB, status bar shown",
                    selectAllMs, shrinkMs);
        text->selectRange(0, 0);
        QApplication::processEvents();
    }

    // Typing with and without recovery copies; the quiet time before a copy is shortened
    // from the program's 2 s so that the bursts take seconds, not minutes.
    constexpr int kBursts = 8, kKeys = 10, kQuietMs = 300, kPauseMs = 500;
    text->selectRange(middle, 0);
    text->setFocus();
    QApplication::processEvents();
    const TypingFigures plain = typeInBursts(text, kBursts, kKeys, kPauseMs);
    std::printf("%-40s longest %7.1f ms, median key %5.2f ms\n", "typing in 50 MB, recovery off",
                plain.longestMs, plain.medianKeyMs);
    {
        QTemporaryDir recoveryDir;
        RecoveryKeeper keeper(w, recoveryDir.path());
        expect(keeper.isActive(), "recovery folder");
        keeper.setDelays(kQuietMs, 10000);
        int written = 0;
        QObject::connect(&keeper, &RecoveryKeeper::copyWritten, [&written] { ++written; });
        const TypingFigures kept = typeInBursts(text, kBursts, kKeys, kPauseMs);
        std::printf("peak RSS after typing with recovery: %ld MB\n", peakRssMb());
        keeper.flushNow();
        std::printf("%-40s longest %7.1f ms, median key %5.2f ms (%d copies of %.1f MB written)\n",
                    "typing in 50 MB, recovery on", kept.longestMs, kept.medianKeyMs,
                    written, double(text->utf8View().size()) / 1e6);
        expect(written >= kBursts / 2, "recovery copies written while typing");
        const std::optional<RecoveryCopy> copy = readRecoveryFile(keeper.copyFile(w.activeDocument()));
        expect(copy && QByteArrayView(copy->text) == text->utf8View(), "recovery copy holds the text");
    }

    // Replace All through the Replace dialog, as the user runs it: 100,000 hits, each
    // replaced by a longer text, then undone in one step.
    {
        constexpr qsizetype kHits = 100000;
        text->loadUtf8(makeReplaceDocument(50 * 1000 * 1000, kHits));
        const qsizetype before = text->textLength();
        openReplaceDialog(w);
        ReplaceDialog *dialog = existingReplaceDialog(w);
        dialog->txtFind->setText(QStringLiteral("needle"));
        dialog->txtReplace->setText(QStringLiteral("haystack"));
        dialog->chkCase->setChecked(false);
        double undoMs = 0;
        const double replaceMs = medianMs([&] { text->selectRange(0, 0); },
                                          [&] {
                                              dialog->replaceAll();
                                              waitFor(dialog);
                                          },
                                          [&] {
                                              expect(dialog->lblStatus->text() == QStringLiteral("Replaced 100000 occurrences."),
                                                     "Replace All count");
                                              expect(text->textLength() == before + 2 * kHits, "Replace All length");
                                              QElapsedTimer undoTimer;
                                              undoTimer.start();
                                              text->undo();
                                              undoMs = std::max(undoMs, double(undoTimer.nsecsElapsed()) / 1e6);
                                              expect(text->textLength() == before, "Replace All undone in one step");
                                          });
        std::printf("%-40s median %8.1f ms (undo at most %.1f ms)\n", "Replace All, 100,000 hits in 50 MB", replaceMs,
                    undoMs);
        dialog->chkRegex->setChecked(true);
        dialog->txtFind->setText(QStringLiteral("N(ee)dle"));
        dialog->txtReplace->setText(QStringLiteral("h\\1dle"));
        const double regexMs = medianMs([&] { text->selectRange(0, 0); },
                                        [&] {
                                            dialog->replaceAll();
                                            waitFor(dialog);
                                        },
                                        [&] {
                                            expect(text->textLength() == before, "regex Replace All length");
                                            text->undo();
                                        });
        std::printf("%-40s median %8.1f ms\n", "Replace All, regex, 100,000 hits in 50 MB", regexMs);
        dialog->close();
        dialog->replaceAll(); // once more, to type after it
        waitFor(dialog);
        text->setFocus();
        text->selectRange(text->textLength(), 0);
        QApplication::processEvents();
        const TypingFigures after = keystrokes(text, 41);
        std::printf("%-40s median %8.3f ms, longest %7.3f ms\n", "keystroke at the end after Replace All",
                    after.medianKeyMs, after.longestMs);
    }
    std::printf("peak RSS: %ld MB\n", peakRssMb());

    // A Replace All that would take minutes, stopped a second after it started: how long the
    // Stop takes to be done with it.
    {
        QByteArray lines;
        for (int i = 0; i < 3000; ++i)
            lines += QByteArray(20, 'a') + "b\r\n";
        text->loadUtf8(lines);
        openReplaceDialog(w);
        ReplaceDialog *dialog = existingReplaceDialog(w);
        dialog->chkRegex->setChecked(true);
        dialog->txtFind->setText(QStringLiteral("(a+)+$"));
        dialog->txtReplace->setText(QStringLiteral("X"));
        dialog->replaceAll();
        QElapsedTimer running;
        running.start();
        while (running.elapsed() < 1000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        expect(dialog->isBusy(), "catastrophic Replace All still running after a second");
        QElapsedTimer stopping;
        stopping.start();
        dialog->cmdStop->click();
        waitFor(dialog);
        std::printf("%-40s %8.1f ms\n", "Stop of a Replace All under way", double(stopping.nsecsElapsed()) / 1e6);
        expect(dialog->lblStatus->text() == QStringLiteral("Stopped. Nothing was replaced."), "stopped");
    }

    // Every character of 50 MB ten times over: counted, checked against the memory, then made.
    {
        text->loadUtf8(makeDocument(50 * 1000 * 1000));
        ReplaceDialog *dialog = existingReplaceDialog(w);
        dialog->txtFind->setText(QStringLiteral("."));
        dialog->txtReplace->setText(QStringLiteral("\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0"));
        QElapsedTimer timer;
        timer.start();
        dialog->replaceAll();
        waitFor(dialog);
        std::printf("%-40s %8.1f ms: %s\n", "Replace All, . by ten copies, 50 MB", double(timer.nsecsElapsed()) / 1e6,
                    qPrintable(dialog->lblStatus->text()));
        std::printf("peak RSS after it: %ld MB\n", peakRssMb());
    }
    return failed ? 1 : 0;
}
