#include "core/html/pagecheck.h"

#include "core/text/utf8.h"

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include <algorithm>
#include <climits>

namespace {

constexpr int kTabSize = 8;

// Tidy reads the page a byte at a time from here; the cancel flag is looked at every 64 KB.
struct Source {
    QByteArrayView bytes;
    qsizetype at = 0;
    const std::atomic<bool> *cancel = nullptr;
    std::atomic<qsizetype> *bytesRead = nullptr;
    bool cancelled = false;
};

int TIDY_CALL getByte(void *data)
{
    auto *s = static_cast<Source *>(data);
    if (s->at >= s->bytes.size())
        return int(EndOfStream);
    if ((s->at & 0xFFFF) == 0) {
        if (s->cancel && s->cancel->load(std::memory_order_relaxed)) {
            s->cancelled = true;
            s->at = s->bytes.size();
            return int(EndOfStream);
        }
        if (s->bytesRead)
            s->bytesRead->store(s->at, std::memory_order_relaxed);
    }
    return static_cast<unsigned char>(s->bytes[s->at++]);
}

void TIDY_CALL ungetByte(void *data, byte)
{
    auto *s = static_cast<Source *>(data);
    if (s->at > 0 && s->at < s->bytes.size() + 1)
        --s->at;
}

Bool TIDY_CALL atEnd(void *data)
{
    auto *s = static_cast<Source *>(data);
    return s->at >= s->bytes.size() ? yes : no;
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

PageCheck checkPage(QByteArrayView utf8, const std::atomic<bool> *cancel, std::atomic<qsizetype> *bytesRead)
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
    tidyOptSetInt(doc, TidyTabSize, kTabSize);
    tidyOptSetBool(doc, TidyQuiet, yes);

    Source source{utf8, 0, cancel, bytesRead, false};
    TidyInputSource input;
    tidyInitSource(&input, &source, getByte, ungetByte, atEnd);
    tidyParseSource(doc, &input);
    // Tidy's own checker goes on to repair the tree, which finds the rest of what it reports.
    if (!source.cancelled) {
        tidyCleanAndRepair(doc);
        tidyRunDiagnostics(doc);
    }
    if (bytesRead)
        bytesRead->store(utf8.size(), std::memory_order_relaxed);
    check.cancelled = source.cancelled;
    // In the order of the page; Tidy reports some things only when it has read further.
    std::stable_sort(check.problems.begin(), check.problems.end(), [](const PageProblem &a, const PageProblem &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    tidyRelease(doc);
    tidyBufFree(&errors);
    return check;
}

qsizetype tidyColumnToByte(QByteArrayView line, int column)
{
    int col = 1;
    qsizetype i = 0;
    while (i < line.size() && col < column) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\t')
            col += kTabSize - (col - 1) % kTabSize;
        else
            ++col;
        // A character is one column however many bytes it takes.
        ++i;
        while (i < line.size() && isUtf8Continuation(static_cast<unsigned char>(line[i])))
            ++i;
    }
    return i;
}
