/*
 * Turns a PageCheck into the line-based byte format described in the header and back, and maps
 * Tidy's columns to bytes. encodePageCheck writes notes, then problems, then the failure mark and
 * the closing problem count. decodePageCheck takes N, P and F records in any order until an E
 * record, using a Reader whose ok flag turns false at the first bad field and stays false. The
 * stopped and cancelled fields are neither written nor read.
 */
#include "core/html/pagecheckfindings.h"

#include "core/text/utf8.h"

#include <charconv>

namespace {

constexpr QByteArrayView kFirstLine = "markwell-pagecheck findings 1\n";

void appendText(QByteArray &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // The length comes first, so the text may hold spaces and line feeds: "ab" is written as 2, a
    // line feed, ab and a line feed.
    out += QByteArray::number(bytes.size());
    out += '\n';
    out += bytes;
    out += '\n';
}

// Reads the records one field at a time; any fault leaves `ok` false.
struct Reader {
    QByteArrayView bytes;
    qsizetype at = 0;
    bool ok = true;

    bool atEnd() const { return at >= bytes.size(); }

    // The next field of the present line, up to a space or the line end (which stays).
    QByteArrayView field()
    {
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != ' ' && bytes[end] != '\n')
            ++end;
        const QByteArrayView f = bytes.sliced(at, end - at);
        // The space after a field is skipped, but a line feed stays for lineEnd to check.
        at = end < bytes.size() && bytes[end] == ' ' ? end + 1 : end;
        if (f.isEmpty())
            ok = false;
        return f;
    }

    // A decimal number; a line or column may be below 0, a length not.
    qint64 number(bool signedAllowed = false)
    {
        const QByteArrayView f = field();
        qint64 n = 0;
        const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), n);
        // Values that do not fit an int are refused, since a line and a column are stored as int.
        if (error != std::errc() || end != f.data() + f.size() || (n < 0 && !signedAllowed) || n != int(n))
            ok = false;
        return n;
    }

    void lineEnd()
    {
        if (at < bytes.size() && bytes[at] == '\n')
            ++at;
        else
            ok = false;
    }

    // The length at the end of a record's line, then that many bytes and a line feed.
    QString text()
    {
        const qint64 size = number();
        lineEnd();
        // The size must leave room for the text and its closing line feed: with 10 bytes left, a
        // size of 10 fails and 9 passes.
        if (!ok || size > bytes.size() - at - 1) {
            ok = false;
            return {};
        }
        const QString t = QString::fromUtf8(bytes.sliced(at, size));
        at += size;
        lineEnd();
        return t;
    }
};

} // namespace

QByteArray encodePageCheck(const PageCheck &check)
{
    QByteArray out;
    out += kFirstLine;
    for (const QString &note : check.notes) {
        out += "N ";
        appendText(out, note);
    }
    for (const PageProblem &p : check.problems) {
        out += "P " + QByteArray::number(p.line) + ' ' + QByteArray::number(p.column) + ' '
               + (p.severity == PageProblem::Severity::Error ? "E " : "W ");
        appendText(out, p.message);
    }
    if (check.failed)
        out += "F\n";
    out += "E " + QByteArray::number(check.problems.size()) + '\n';
    return out;
}

std::optional<PageCheck> decodePageCheck(QByteArrayView bytes)
{
    if (!bytes.startsWith(kFirstLine))
        return std::nullopt;
    // Reading starts right after the format line.
    Reader r{bytes, kFirstLine.size()};
    PageCheck check;
    while (r.ok && !r.atEnd()) {
        const QByteArrayView kind = r.field();
        if (kind == "N") {
            check.notes << r.text();
        } else if (kind == "P") {
            PageProblem p;
            p.line = int(r.number(true));
            p.column = int(r.number(true));
            const QByteArrayView severity = r.field();
            // Any severity letter other than E or W rejects the whole result.
            if (severity != "E" && severity != "W")
                return std::nullopt;
            p.severity = severity == "E" ? PageProblem::Severity::Error : PageProblem::Severity::Warning;
            p.message = r.text();
            check.problems.append(std::move(p));
        } else if (kind == "F") {
            r.lineEnd();
            check.failed = true;
        } else if (kind == "E") {
            const qint64 count = r.number();
            r.lineEnd();
            // Accepted only when the count matches and nothing follows the E record: two problems
            // read followed by "E 3" gives nothing.
            if (r.ok && r.atEnd() && count == check.problems.size())
                return check;
            return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Running out of bytes, or a bad field, before an E record means the result was cut short.
    return std::nullopt;
}

qsizetype tidyColumnToByte(QByteArrayView line, int column)
{
    int col = 1;
    qsizetype i = 0;
    // Walks one character at a time until the column is reached; a column of 1 or less gives byte
    // 0, and one past the line gives its size.
    while (i < line.size() && col < column) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\t')
            col += kTidyTabSize - (col - 1) % kTidyTabSize;
        else
            ++col;
        // A character is one column however many bytes it takes.
        ++i;
        while (i < line.size() && isUtf8Continuation(static_cast<unsigned char>(line[i])))
            ++i;
    }
    return i;
}
