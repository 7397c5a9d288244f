// Measures the document window on large HTML files: start-up, loading, a Find-like scan near
// the end, wrapping a 1 MB selection, typing near the end, and saving. Prints medians and the
// peak memory of each size, each size measured in a fresh process, first without colouring.
// Then, for each size, the same document coloured three ways side by side: by the text
// control's own lexer as markwell runs, by QScintilla's HTML lexer, and by our lexer behind a
// QsciLexerCustom that hands its styles over run by run (open, the whole text styled, first
// look at the end, typing near the end and in the middle, the end again after typing in the
// middle, a comment opened near the top and the look at the end after it, memory); then typing
// near the end while an assistive tool listens and asks for the caret's line after every move;
// last, the file read alone into a buffer and through a mapping, also in fresh processes.
// Then a file of one very long line (20 MB): open, Ctrl+End, a keystroke and close.
//
//   bench_markwell_files              all sizes (1, 10, 50 MB)
//   bench_markwell_files --size 50    one size in this process
//   bench_markwell_files --read 50    the file read alone, one size in this process
//   bench_markwell_files --oneline 20 the one-line file, one size in this process

#include "core/app/commondialog.h"
#include "text/desktop.h"
#include "shell/documentwindow.h"
#include "shell/fileops.h"
#include "shell/mainwindow.h"
#include "benchprocess.h"
#include "memorytuning.h"
#include "core/files/textload.h"
#include "shell/recoverykeeper.h"
#include "text/textcontrol.h"
#include "tags/selection.h"

#include "assistivelistener.h"
#include "core/html/htmllexer.h"

#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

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

namespace {

// Answers every dialog at once; the benchmark never shows one.
class QuietDesktop : public Desktop
{
public:
    QString saveName;
    int messageBox(QWidget *, const QString &text, MessageStyle, const QString &) override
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

// Anonymous memory on transparent huge pages now, in MB.
double hugePageMegabytes()
{
    QFile f(QStringLiteral("/proc/self/smaps_rollup"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("AnonHugePages:"))
            return line.mid(14).trimmed().split(' ').value(0).toDouble() / 1024.0;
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
    out += "<HTML>\r\n<HEAD>\r\n<TITLE>Benchmark page</TITLE>\r\n"
           "<STYLE>\r\nP { color: #333; margin: 0 }\r\n</STYLE>\r\n"
           "<SCRIPT>\r\nfunction hello(n) { /* greet */ return 'hi ' + n; }\r\n</SCRIPT>\r\n</HEAD>\r\n<BODY>\r\n";
    int n = 0;
    while (out.size() < bytes - 200) {
        if (n % 64 == 0)
            out += "<!-- section " + QByteArray::number(n / 64) + " &amp; more -->\r\n";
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

// Our lexer as a QsciLexerCustom would use it: the style of each run handed over on its own
// and the state at each line start kept in the surface's line states.
class RunsLexer : public QsciLexerCustom
{
public:
    using QsciLexerCustom::QsciLexerCustom;
    const char *language() const override { return "HTML"; }
    QString description(int style) const override
    {
        return style < kHtmlStyleCount ? QString::number(style) : QString();
    }
    static inline qsizetype styled = 0;
    void styleText(int start, int end) override
    {
        QsciScintilla *ed = editor();
        using Sci = QsciScintillaBase;
        const long firstLine = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
        start = int(ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine)));
        const long lastLine = ed->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(qMax(start, end - 1)));
        end = int(ed->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1)));
        const HtmlLexState state = firstLine > 0
            ? HtmlLexState(ed->SendScintilla(Sci::SCI_GETLINESTATE, static_cast<unsigned long>(firstLine - 1)))
            : kHtmlStartState;
        const auto *text = reinterpret_cast<const char *>(
            ed->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), long(end - start)));
        QByteArray styles(end - start, Qt::Uninitialized);
        std::vector<HtmlLexState> lines;
        styled += end - start;
        styleHtml(QByteArrayView(text, end - start), state, styles.data(), &lines);
        startStyling(start);
        for (qsizetype i = 0; i < styles.size();) {
            qsizetype j = i + 1;
            while (j < styles.size() && styles[j] == styles[i])
                ++j;
            setStyling(int(j - i), int(styles[i]));
            i = j;
        }
        for (size_t k = 0; k < lines.size(); ++k)
            ed->SendScintilla(Sci::SCI_SETLINESTATE, static_cast<unsigned long>(firstLine + long(k)), long(lines[k]));
    }
};

namespace ColouringFigure {
enum { Open, Whole, FirstEnd, KeyEnd, KeyMiddle, EndAgain, CommentEdit, EndAfterComment, Memory, Count };
}
const char *const kColouringFigureNames[] = {
    "open, shown (ms)",
    "whole text styled (ms)",
    "first look at the end (ms)",
    "key near the end (ms)",
    "key in the middle (ms)",
    "the end again after typing in the middle (ms)",
    "comment opened near the top (ms)",
    "look at the end after it (ms)",
    "memory taken by the open document (MB)",
};

struct Colourer {
    enum Kind { Ours, QsciHtml, OursByRuns, Plain };
    const char *name;
    Kind kind;
    QList<double> figures[ColouringFigure::Count];
    QList<double> cpu[ColouringFigure::Count]; // the thread's processor time, for a busy machine
};

// Opens the page coloured the colourer's way and measures each figure once.
void measureColouring(MainWindow &window, const QString &path, Colourer &c)
{
    const bool trace = qEnvironmentVariableIsSet("BENCH_TRACE");
    using Sci = QsciScintillaBase;
    QElapsedTimer t;
    // The control's own colouring from the start; the others start plain and are handed
    // their lexer before the window is first shown.
    TextControl::setColouringDefault(c.kind == Colourer::Ours);
    const double mb0 = currentMegabytes();
    double cpu0 = threadCpuMs();
    t.start();
    DocumentWindow *doc = LoadDocumentFile(window, path);
    double openMs = double(t.nsecsElapsed()) / 1e6;
    double openCpu = threadCpuMs() - cpu0;
    TextControl *text = doc->text();
    auto *surface = text->findChild<QsciScintilla *>();
    if (!surface)
        qFatal("no editing surface");
    QsciLexer *lexer = nullptr;
    if (c.kind == Colourer::QsciHtml)
        lexer = new QsciLexerHTML(doc);
    else if (c.kind == Colourer::OursByRuns)
        lexer = new RunsLexer(doc);
    if (lexer) {
        // Not timed: QScintilla styles the whole text when handed a lexer; then nothing
        // counts as styled, as after loading into a control that had the lexer already.
        surface->setLexer(lexer);
        surface->SendScintilla(Sci::SCI_STARTSTYLING, 0UL, 0L);
    }
    cpu0 = threadCpuMs();
    t.restart();
    QApplication::processEvents();
    openMs += double(t.nsecsElapsed()) / 1e6;
    openCpu += threadCpuMs() - cpu0;
    c.figures[ColouringFigure::Open] << openMs;
    c.cpu[ColouringFigure::Open] << openCpu;
    TextControl::setColouringDefault(true);

    // Records one figure: the milliseconds `run` answers and the processor time it took,
    // per keystroke for the typing figures.
    const auto measure = [&c](int figure, const auto &run, int per = 1) {
        const double before = threadCpuMs();
        c.figures[figure] << run();
        c.cpu[figure] << (threadCpuMs() - before) / per;
    };
    text->setFocus();
    const qsizetype length = text->textLength();
    measure(ColouringFigure::FirstEnd, [&] { return showCaretAt(text, length - 30); });
    measure(ColouringFigure::KeyEnd, [&] { return typeKeys(text, 10); }, 10);
    showCaretAt(text, length / 2);
    measure(ColouringFigure::KeyMiddle, [&] { return typeKeys(text, 10); }, 10);
    measure(ColouringFigure::EndAgain, [&] { return showCaretAt(text, length - 30); });
    c.figures[ColouringFigure::Memory] << currentMegabytes() - mb0;

    // A comment opened near the top, seen there, then the end.
    showCaretAt(text, 300);
    measure(ColouringFigure::CommentEdit, [&] {
        QElapsedTimer edit;
        edit.start();
        text->setSelText(QStringLiteral("<!--"));
        QApplication::processEvents();
        return double(edit.nsecsElapsed()) / 1e6;
    });
    measure(ColouringFigure::EndAfterComment, [&] { return showCaretAt(text, length - 30); });

    // Everything styled afresh.
    surface->SendScintilla(Sci::SCI_CLEARDOCUMENTSTYLE);
    measure(ColouringFigure::Whole, [&] {
        QElapsedTimer whole;
        whole.start();
        surface->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        return double(whole.nsecsElapsed()) / 1e6;
    });
    // "</HTML>" at the end is styled as a tag.
    const long lastTag = long(text->byteLength()) - 8;
    if (c.kind != Colourer::Plain
        && (surface->SendScintilla(Sci::SCI_GETENDSTYLED) != text->byteLength()
            || surface->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(lastTag)) == 0))
        qFatal("%s: not styled to the end", c.name);
    if (trace)
        std::fprintf(stderr, "%s: bytes styled by runs %lld\n", c.name, (long long)RunsLexer::styled);

    window.documentTable().setModified(doc->slot(), false);
    doc->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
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

    // Plain first: the figures colouring is weighed against.
    TextControl::setColouringDefault(false);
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
            std::fprintf(stderr, "after load: rss %.1f MB (%.1f MB on huge pages) peak %.1f MB\n", currentMegabytes(),
                         hugePageMegabytes(), peakMegabytes());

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

        window.documentTable().setModified(doc->slot(), false);
        doc->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    std::printf("%3d MB (file %.1f MB) plain: load %7.1f ms | scan bytes %6.1f ms | scan text %6.1f ms | "
                "wrap 1 MB %6.1f ms | key %5.2f ms | save %6.1f ms | peak after first load %6.1f MB "
                "(%.1fx file) | peak %6.1f MB (%.1fx file, baseline %.1f MB) | start-up %.1f ms | cpu: load %.1f ms, save %.1f ms\n",
                megabytes, fileMb, median(load), median(scanBytes), median(scanText), median(wrap),
                median(type), median(save), loadPeak, loadPeak / fileMb, peakMegabytes(), peakMegabytes() / fileMb, baseline,
                startupMs, median(loadCpu), median(saveCpu));
    std::fflush(stdout);

    // The lexer alone over the file's bytes, as a bound for the rest.
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        const QByteArray bytes = f.readAll();
        QByteArray styles(bytes.size(), Qt::Uninitialized);
        std::vector<HtmlLexState> lines;
        QList<double> wall, cpu;
        for (int i = 0; i < runs; ++i) {
            lines.clear();
            const double cpu0 = threadCpuMs();
            t.restart();
            styleHtml(bytes, kHtmlStartState, styles.data(), &lines);
            wall << double(t.nsecsElapsed()) / 1e6;
            cpu << threadCpuMs() - cpu0;
        }
        std::printf("%3d MB styled by the lexer alone: %7.1f ms (processor %7.1f ms, %.0f MB/s), %zu line states\n",
                    megabytes, median(wall), median(cpu), fileMb / (median(cpu) / 1e3), lines.size());
    }

    // Coloured three ways, each on a document of its own, taking turns within each run.
    TextControl::setColouringDefault(true);
    Colourer colourers[] = {{"ours", Colourer::Ours, {}}, {"QsciLexerHTML", Colourer::QsciHtml, {}},
                            {"ours by runs", Colourer::OursByRuns, {}}, {"plain", Colourer::Plain, {}}};
    for (int i = 0; i < runs; ++i) {
        for (Colourer &c : colourers)
            measureColouring(window, path, c);
    }
    std::printf("%3d MB coloured, medians                   %14s %14s %14s %14s\n", megabytes, colourers[0].name,
                colourers[1].name, colourers[2].name, colourers[3].name);
    for (int f = 0; f < ColouringFigure::Count; ++f) {
        std::printf("  %-44s", kColouringFigureNames[f]);
        for (const Colourer &c : colourers)
            std::printf(" %14.2f", median(c.figures[f]));
        if (f == ColouringFigure::Open) {
            const double plainOpen = median(colourers[3].figures[f]);
            std::printf("   (of plain: ours %.2fx, QsciLexerHTML %.2fx)", median(colourers[0].figures[f]) / plainOpen,
                        median(colourers[1].figures[f]) / plainOpen);
        }
        if (f != ColouringFigure::Memory) {
            std::printf("\n  %-44s", "  processor time (ms)");
            for (const Colourer &c : colourers)
                std::printf(" %14.2f", median(c.cpu[f]));
        }
        std::printf("\n");
    }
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
        window.documentTable().setModified(doc->slot(), false);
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
    window.documentTable().setModified(doc->slot(), false);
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
    prepareBenchmarkProcess();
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
