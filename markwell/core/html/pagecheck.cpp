#include "core/html/pagecheck.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Tidy reads the page a byte at a time from here: from `bytes`, which `more` refills when
// given; the cancel flag is looked at every 64 KB.
struct Source {
    QByteArrayView bytes;
    qsizetype at = 0;
    const std::atomic<bool> *cancel = nullptr;
    std::atomic<qsizetype> *bytesRead = nullptr;
    bool cancelled = false;
    // The next piece of the page; false at its end.
    std::function<bool(QByteArrayView &)> more;
    qsizetype before = 0; // bytes of the pieces before `bytes`
    // A byte handed back right after a new piece was taken.
    std::vector<byte> handedBack;

    bool refill()
    {
        QByteArrayView next;
        if (!more || !more(next) || next.isEmpty())
            return false;
        before += bytes.size();
        bytes = next;
        at = 0;
        return true;
    }
};

int TIDY_CALL getByte(void *data)
{
    auto *s = static_cast<Source *>(data);
    if (!s->handedBack.empty()) {
        const byte b = s->handedBack.back();
        s->handedBack.pop_back();
        return b;
    }
    if (s->at >= s->bytes.size() && (s->cancelled || !s->refill()))
        return int(EndOfStream);
    if (((s->before + s->at) & 0xFFFF) == 0) {
        if (s->cancel && s->cancel->load(std::memory_order_relaxed)) {
            s->cancelled = true;
            s->at = s->bytes.size();
            return int(EndOfStream);
        }
        if (s->bytesRead)
            s->bytesRead->store(s->before + s->at, std::memory_order_relaxed);
    }
    return static_cast<unsigned char>(s->bytes[s->at++]);
}

void TIDY_CALL ungetByte(void *data, byte b)
{
    auto *s = static_cast<Source *>(data);
    if (s->at > 0 && s->at < s->bytes.size() + 1)
        --s->at;
    else if (s->before > 0)
        s->handedBack.push_back(b);
}

Bool TIDY_CALL atEnd(void *data)
{
    auto *s = static_cast<Source *>(data);
    if (!s->handedBack.empty() || s->at < s->bytes.size())
        return no;
    return s->cancelled || !s->refill() ? yes : no;
}

Bool TIDY_CALL onMessage(TidyMessage message)
{
    auto *check = static_cast<PageCheck *>(tidyGetAppData(tidyGetMessageDoc(message)));
    const TidyReportLevel level = tidyGetMessageLevel(message);
    const QString text = QString::fromUtf8(tidyGetMessage(message)).trimmed();
    switch (level) {
    case TidyInfo:
        if (tidyGetMessageLine(message) <= 0)
            check->notes << text;
        break;
    case TidyWarning:
    case TidyAccess:
        check->problems.append({tidyGetMessageLine(message), tidyGetMessageColumn(message),
                                PageProblem::Severity::Warning, text});
        break;
    case TidyConfig:
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        check->problems.append({tidyGetMessageLine(message), tidyGetMessageColumn(message),
                                PageProblem::Severity::Error, text});
        break;
    default:
        break; // Tidy's summary and its advice to the reader
    }
    // Nothing goes to Tidy's own output.
    return no;
}

} // namespace

namespace {

PageCheck run(Source &source)
{
    PageCheck check;
    TidyDoc doc = tidyCreate();
    if (!doc) {
        check.failed = true;
        return check;
    }
    TidyBuffer errors;
    tidyBufInit(&errors);
    tidySetErrorBuffer(doc, &errors);
    tidySetAppData(doc, &check);
    tidySetMessageCallback(doc, onMessage);
    tidyOptSetValue(doc, TidyInCharEncoding, "utf8");
    tidyOptSetBool(doc, TidyShowWarnings, yes);
    tidyOptSetBool(doc, TidyShowInfo, yes);
    tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
    tidyOptSetInt(doc, TidyTabSize, kTidyTabSize);
    tidyOptSetBool(doc, TidyQuiet, yes);

    TidyInputSource input;
    tidyInitSource(&input, &source, getByte, ungetByte, atEnd);
    tidyParseSource(doc, &input);
    // Tidy's own checker goes on to repair the tree, which finds the rest of what it reports.
    if (!source.cancelled) {
        tidyCleanAndRepair(doc);
        tidyRunDiagnostics(doc);
    }
    if (source.bytesRead)
        source.bytesRead->store(source.before + source.bytes.size(), std::memory_order_relaxed);
    check.cancelled = source.cancelled;
    // In the order of the page; Tidy reports some things only when it has read further.
    std::stable_sort(check.problems.begin(), check.problems.end(), [](const PageProblem &a, const PageProblem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    tidyRelease(doc);
    tidyBufFree(&errors);
    return check;
}

} // namespace

PageCheck checkPage(QByteArrayView utf8, const std::atomic<bool> *cancel, std::atomic<qsizetype> *bytesRead)
{
    Source source;
    source.bytes = utf8;
    source.cancel = cancel;
    source.bytesRead = bytesRead;
    return run(source);
}

PageCheck checkPageRead(const std::function<qsizetype(char *, qsizetype)> &read)
{
    constexpr qsizetype kPiece = 64 * 1024;
    QByteArray buffer(kPiece, Qt::Uninitialized);
    Source source;
    source.more = [&](QByteArrayView &next) {
        const qsizetype n = read(buffer.data(), buffer.size());
        next = QByteArrayView(buffer.constData(), qMax<qsizetype>(0, n));
        return n > 0;
    };
    return run(source);
}
