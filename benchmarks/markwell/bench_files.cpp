// Measures the document window on large HTML files: start-up, loading, a Find-like scan near
// the end, wrapping a 1 MB selection, typing near the end, and saving. Prints medians and the
// peak memory of each size, each size measured in a fresh process. Then, for each size, the
// same document with HTML colouring whatever its size (open, first look at the end, typing
// near the end and in the middle, the end again after typing in the middle), and typing near
// the end while an assistive tool listens and asks for the caret's line after every move;
// last, the file read alone into a buffer and through a mapping, also in fresh processes.
// Then a file of one very long line (20 MB): open, Ctrl+End, a keystroke and close.
//
//   bench_markwell_files              all sizes (1, 10, 50 MB)
//   bench_markwell_files --size 50    one size in this process
//   bench_markwell_files --read 50    the file read alone, one size in this process
//   bench_markwell_files --oneline 20 the one-line file, one size in this process

#include "core/commondialog.h"
#include "text/desktop.h"
#include "shell/documentwindow.h"
#include "shell/fileops.h"
#include "shell/mainwindow.h"
#include "core/memorytuning.h"
#include "core/textfile.h"
#include "shell/recoverykeeper.h"
#include "text/textcontrol.h"
#include "tags/selection.h"

#include "assistivelistener.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <ctime>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Answers every dialog at once; the benchmark never shows one.
class QuietDesktop : public Desktop
{
public:
    QString saveName;
    int messageBox(QWidget *, const QString &text, int, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Ok;
    }
    bool showOpen(QWidget *, CommonDialog &) override { return false; }
    bool showSave(QWidget *, CommonDialog &cd) override
    {
        cd.fileName = saveName;
        return true;
    }
    bool showFont(QWidget *, CommonDialog &) override { return false; }
    bool showColor(QWidget *, CommonDialog &) override { return false; }
    QString clipboardText() override { return {}; }
    void setClipboardText(const QString &) override {}
    bool startProgram(const QString &, const QStringList &) override { return false; }
    QDateTime now() override { return QDateTime::currentDateTime(); }
    void setBusy(bool) override {}
};

double peakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double currentMegabytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

// Resident memory of one kind ("RssAnon", "RssFile") now, in MB.
double residentMegabytes(const char *kind)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(kind) && line.size() > qsizetype(qstrlen(kind)) && line.at(qstrlen(kind)) == ':')
            return line.mid(qsizetype(qstrlen(kind)) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Sends `count` typed letters, each with the events it causes (painting included); returns the
// mean milliseconds per keystroke.
double typeKeys(TextControl *text, int count)
{
    QElapsedTimer t;
    t.start();
    for (int k = 0; k < count; ++k) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(text, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(text, &release);
        QApplication::processEvents();
    }
    return double(t.nsecsElapsed()) / 1e6 / count;
}

// Puts the caret at `offset` and lets the window show it; returns the milliseconds taken.
double showCaretAt(TextControl *text, qsizetype offset)
{
    QElapsedTimer t;
    t.start();
    text->selectRange(offset, 0);
    text->showCaret();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// What a screen reader asks when the caret moves or the text changes: the caret, the length
// and the caret's line.
int questionsAsked = 0;
void assistiveTool(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextCaretMoved && event->type() != QAccessible::TextInserted)
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    QAccessibleTextInterface *text = iface ? iface->textInterface() : nullptr;
    if (!text)
        return;
    int start = 0;
    int end = 0;
    const int caret = text->cursorPosition();
    if (text->characterCount() < caret || text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end).isEmpty())
        qFatal("assistive tool: no line at the caret");
    ++questionsAsked;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// An HTML page of about `bytes` bytes: mixed markup and prose, CR LF line ends, some
// non-ASCII characters, and a marker near the end.
QByteArray makeHtml(qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + 256);
    out += "<HTML>\r\n<HEAD>\r\n<TITLE>Benchmark page</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    int n = 0;
    while (out.size() < bytes - 200) {
        out += "<P>Paragraph ";
        out += QByteArray::number(n++);
        out += ": <B>bold</B> words, caf\xC3\xA9 cr\xC3\xA8me and <A HREF=\"page";
        out += QByteArray::number(n % 97);
        out += ".htm\">a link</A> to read later.</P>\r\n";
    }
    out += "<P>needle-near-the-end</P>\r\n</BODY>\r\n</HTML>\r\n";
    return out;
}

// Writes the page of `megabytes` MB into the folder; its path.
QString writePage(const QTemporaryDir &dir, int megabytes)
{
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(makeHtml(qsizetype(megabytes) * 1024 * 1024));
    return path;
}

// The file taken in alone, both ways, in a process of its own as a program that has just
// started: the time, and the memory held once the text is in hand, private (a buffer) or the
// file's own cached pages (a mapping).
void compareReading(int megabytes)
{
    QTemporaryDir dir;
    const QString path = writePage(dir, megabytes);
    const int runs = qEnvironmentVariableIsSet("BENCH_RUNS") ? qEnvironmentVariableIntValue("BENCH_RUNS") : 7;
    struct Way {
        FileReading reading;
        QList<double> ms;
        double privateMb = 0;
        double fileMb = 0;
    };
    Way ways[] = {{FileReading::Buffered, {}, 0, 0}, {FileReading::Mapped, {}, 0, 0}};
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        for (Way &way : ways) {
            const double anon0 = residentMegabytes("RssAnon");
            const double file0 = residentMegabytes("RssFile");
            t.start();
            const TextLoadResult r = loadTextFile(path, systemLoadLimits(), way.reading);
            way.ms << double(t.nsecsElapsed()) / 1e6;
            if (r.status != TextLoadResult::Ok || !r.utf8.endsWith("</HTML>\r\n"))
                qFatal("reading failed");
            // The most: memory a run takes anew (later runs may reuse what an earlier one freed).
            way.privateMb = qMax(way.privateMb, residentMegabytes("RssAnon") - anon0);
            way.fileMb = qMax(way.fileMb, residentMegabytes("RssFile") - file0);
        }
    }
    std::printf("%3d MB file read alone: buffer %6.1f ms, taking %5.1f MB private, %5.1f MB file pages | "
                "mapped %6.1f ms, taking %5.1f MB private, %5.1f MB file pages\n",
                megabytes, median(ways[0].ms), ways[0].privateMb, ways[0].fileMb, median(ways[1].ms), ways[1].privateMb,
                ways[1].fileMb);
}

void runSize(int megabytes)
{
    QTemporaryDir dir;
    const QString path = writePage(dir, megabytes);
    const double fileMb = double(QFileInfo(path).size()) / (1024.0 * 1024.0);

    const int runs = qEnvironmentVariableIsSet("BENCH_RUNS") ? qEnvironmentVariableIntValue("BENCH_RUNS")
                                                             : (megabytes >= 50 ? 5 : 7);
    QuietDesktop desktop;
    desktop.saveName = dir.filePath(QStringLiteral("copy.htm"));
    QElapsedTimer t;
    t.start();
    MainWindow window(desktop);
    // As the program runs: recovery copies kept (none is due within these timings).
    QTemporaryDir recoveryDir;
    RecoveryKeeper recovery(window, recoveryDir.path());
    window.load();
    QApplication::processEvents();
    const double startupMs = double(t.nsecsElapsed()) / 1e6;
    const double baseline = currentMegabytes();

    const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
    QList<double> loadCpu, saveCpu;
    double loadPeak = 0;
    QList<double> load, scanBytes, scanText, wrap, type, save;
    for (int i = 0; i < runs; ++i) {
        t.restart();
        const double cpu0 = threadCpuMs();
        DocumentWindow *doc = LoadDocumentFile(window, path);
        QApplication::processEvents(); // shown and painted, ready to type
        load << double(t.nsecsElapsed()) / 1e6;
        loadCpu << threadCpuMs() - cpu0;
        TextControl *text = doc->text();
        if (i == 0)
            loadPeak = peakMegabytes();
        if (trace)
            std::fprintf(stderr, "after load: rss %.1f MB peak %.1f MB\n", currentMegabytes(), peakMegabytes());

        t.restart();
        const qsizetype hitB = text->utf8View().indexOf(QByteArrayView("needle-near-the-end"));
        scanBytes << double(t.nsecsElapsed()) / 1e6;
        t.restart();
        const qsizetype hitT = text->wholeText().indexOf(QLatin1String("needle-near-the-end"));
        scanText << double(t.nsecsElapsed()) / 1e6;
        if (trace)
            std::fprintf(stderr, "after scans: rss %.1f MB peak %.1f MB\n", currentMegabytes(), peakMegabytes());
        if (hitB < 0 || hitT < 0)
            qFatal("marker not found");

        // Wrap 1 MB in the middle of the document.
        const qsizetype mid = text->textLength() / 2;
        text->selectRange(mid, 1024 * 1024);
        t.restart();
        WrapSelection(window, QStringLiteral("<BLOCKQUOTE>"), QStringLiteral("</BLOCKQUOTE>"));
        QApplication::processEvents();
        wrap << double(t.nsecsElapsed()) / 1e6;

        // Ten keystrokes near the end.
        text->selectRange(text->textLength() - 30, 0);
        text->setFocus();
        QApplication::processEvents();
        t.restart();
        for (int k = 0; k < 10; ++k) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(text, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(text, &release);
            QApplication::processEvents();
        }
        type << double(t.nsecsElapsed()) / 1e6 / 10.0;

        t.restart();
        const double cpu1 = threadCpuMs();
        if (!SaveDocumentFile(window, doc, desktop.saveName))
            qFatal("save failed");
        save << double(t.nsecsElapsed()) / 1e6;
        saveCpu << threadCpuMs() - cpu1;
        if (trace)
            std::fprintf(stderr, "after wrap, typing, save: rss %.1f MB peak %.1f MB\n", currentMegabytes(), peakMegabytes());

        window.documentTable().state(doc->slot()).modified = false;
        doc->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    std::printf("%3d MB (file %.1f MB): load %7.1f ms | scan bytes %6.1f ms | scan text %6.1f ms | "
                "wrap 1 MB %6.1f ms | key %5.2f ms | save %6.1f ms | peak after first load %6.1f MB "
                "(%.1fx file) | peak %6.1f MB (%.1fx file, baseline %.1f MB) | start-up %.1f ms | cpu: load %.1f ms, save %.1f ms\n",
                megabytes, fileMb, median(load), median(scanBytes), median(scanText), median(wrap),
                median(type), median(save), loadPeak, loadPeak / fileMb, peakMegabytes(), peakMegabytes() / fileMb, baseline,
                startupMs, median(loadCpu), median(saveCpu));
    std::fflush(stdout);

    // Coloured whatever the size.
    const qsizetype limit = TextControl::colouringLimit();
    TextControl::setColouringLimit(std::numeric_limits<qsizetype>::max());
    QList<double> cLoad, cLoadCpu, cFirstEnd, cKeyEnd, cKeyMiddle, cEndAgain;
    for (int i = 0; i < runs; ++i) {
        t.restart();
        const double cpu0 = threadCpuMs();
        DocumentWindow *doc = LoadDocumentFile(window, path);
        QApplication::processEvents();
        cLoad << double(t.nsecsElapsed()) / 1e6;
        cLoadCpu << threadCpuMs() - cpu0;
        TextControl *text = doc->text();
        if (!text->isColouring())
            qFatal("not coloured");
        text->setFocus();
        const qsizetype length = text->textLength();
        cFirstEnd << showCaretAt(text, length - 30);
        cKeyEnd << typeKeys(text, 10);
        showCaretAt(text, length / 2);
        cKeyMiddle << typeKeys(text, 10);
        cEndAgain << showCaretAt(text, length - 30);
        window.documentTable().state(doc->slot()).modified = false;
        doc->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    TextControl::setColouringLimit(limit);
    std::printf("%3d MB coloured: load %7.1f ms (cpu %.1f ms) | first look at the end %7.1f ms | key near the end %5.2f ms | "
                "key in the middle %5.2f ms | the end again after typing in the middle %7.1f ms\n",
                megabytes, median(cLoad), median(cLoadCpu), median(cFirstEnd), median(cKeyEnd), median(cKeyMiddle),
                median(cEndAgain));
    std::fflush(stdout);

    // An assistive tool listening, the document as the editor shows it.
    if (!setAssistiveToolListening(true))
        qFatal("cannot switch accessibility on");
    QAccessible::installUpdateHandler(assistiveTool);
    QList<double> aKeyEnd;
    bool coloured = false;
    for (int i = 0; i < runs; ++i) {
        DocumentWindow *doc = LoadDocumentFile(window, path);
        QApplication::processEvents();
        TextControl *text = doc->text();
        coloured = text->isColouring();
        text->setFocus();
        showCaretAt(text, text->textLength() - 30);
        questionsAsked = 0;
        aKeyEnd << typeKeys(text, 10);
        if (questionsAsked < 10)
            qFatal("the assistive tool heard %d of 10 keystrokes", questionsAsked);
        window.documentTable().state(doc->slot()).modified = false;
        doc->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    QAccessible::installUpdateHandler(nullptr);
    setAssistiveToolListening(false);
    std::printf("%3d MB, assistive tool listening (%s): key near the end %5.2f ms\n", megabytes,
                coloured ? "coloured" : "plain", median(aKeyEnd));
    std::fflush(stdout);
}

// A document of one line of `megabytes` MB (markup and prose, no line break): each step once,
// in a fresh window, as a user meets it, with the peak memory after each.
void runOneLine(int megabytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("line.htm"));
    {
        QByteArray line = makeHtml(qsizetype(megabytes) * 1024 * 1024);
        line.replace("\r\n", "  ");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    QuietDesktop desktop;
    MainWindow window(desktop);
    window.resize(1000, 700);
    window.show();
    window.load();
    QApplication::processEvents();
    QElapsedTimer t;

    t.start();
    DocumentWindow *doc = LoadDocumentFile(window, path);
    QApplication::processEvents();
    const double openMs = double(t.nsecsElapsed()) / 1e6;
    const double openPeak = peakMegabytes();
    TextControl *text = doc->text();
    text->setFocus();
    QApplication::processEvents();

    t.restart();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(text, &end);
    QKeyEvent endUp(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(text, &endUp);
    QApplication::processEvents();
    const double endMs = double(t.nsecsElapsed()) / 1e6;
    if (text->selStart() != text->textLength())
        qFatal("Ctrl+End did not reach the end");

    const double keyMs = typeKeys(text, 1);
    const double keyPeak = peakMegabytes();

    t.restart();
    window.documentTable().state(doc->slot()).modified = false;
    doc->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const double closeMs = double(t.nsecsElapsed()) / 1e6;
    std::printf("%3d MB in one line: open %8.1f ms | Ctrl+End %8.1f ms | key %8.1f ms | close %8.1f ms | "
                "peak after open %6.1f MB, after key %6.1f MB\n",
                megabytes, openMs, endMs, keyMs, closeMs, openPeak, keyPeak);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // Measured as the program runs (see main.cpp); BENCH_PLAIN_MALLOC=1 measures without.
    if (!qEnvironmentVariableIsSet("BENCH_PLAIN_MALLOC"))
        preferHugePagesForLargeBlocks(argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--size"));
    if (at >= 0 && at + 1 < args.size()) {
        runSize(args.at(at + 1).toInt());
        return 0;
    }
    const qsizetype lineAt = args.indexOf(QStringLiteral("--oneline"));
    if (lineAt >= 0 && lineAt + 1 < args.size()) {
        runOneLine(args.at(lineAt + 1).toInt());
        return 0;
    }
    const qsizetype readAt = args.indexOf(QStringLiteral("--read"));
    if (readAt >= 0 && readAt + 1 < args.size()) {
        compareReading(args.at(readAt + 1).toInt());
        return 0;
    }
    std::printf("markwell document window, medians; peak = peak resident memory of the process\n");
    std::fflush(stdout);
    for (const char *what : {"--size", "--read"}) {
        for (int mb : {1, 10, 50}) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedChannels);
            child.start(QApplication::applicationFilePath(), {QLatin1String(what), QString::number(mb)});
            child.waitForFinished(-1);
        }
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QApplication::applicationFilePath(), {QStringLiteral("--oneline"), QStringLiteral("20")});
    child.waitForFinished(-1);
    return 0;
}
