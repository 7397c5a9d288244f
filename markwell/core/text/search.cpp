/*
 * Finds a needle in UTF-8 bytes, down from a byte position or up to it, and picks the position a
 * Find step starts from. With Match Case the needle's UTF-8 bytes are searched for unchanged.
 * Without it, a matcher folds the needle once and keeps a table of the lead bytes that can begin
 * its first character, then decodes and folds the text only at those bytes.
 */
#include "core/text/search.h"

#include "core/text/utf8.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>
#include <vector>

// Example: caret at 10 where the last hit also began gives 11, so the same hit is not shown again;
// with restartAtCaret, or once the caret has moved, the base is the caret itself.
qsizetype searchBase(qsizetype selStart, qsizetype lastHitStart, bool restartAtCaret)
{
    const qsizetype step = (!restartAtCaret && selStart == lastHitStart) ? 1 : 0;
    return selStart + step;
}

namespace {

// A..Z is folded by hand ('Q' 0x51 to 'q' 0x71), keeping ASCII off Qt's tables.
char32_t fold(char32_t c)
{
    return c < 0x80 ? char32_t((c >= 'A' && c <= 'Z') ? c + 32 : c) : QChar::toCaseFolded(c);
}

// A case-folding matcher over UTF-8: the needle folded once, and the first bytes of every
// character whose folded form equals the needle's first one, so that most positions are
// passed over by one table look-up.
class FoldedMatcher
{
public:
    // The needle must not be empty, as front() below reads its first character. A high surrogate
    // followed by a low one becomes one code point; a lone surrogate is folded as itself.
    explicit FoldedMatcher(QStringView needle)
    {
        for (qsizetype i = 0; i < needle.size(); ++i) {
            char32_t c = needle[i].unicode();
            if (QChar::isHighSurrogate(c) && i + 1 < needle.size() && needle[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), needle[++i].unicode());
            m_folded.push_back(fold(c));
        }
        m_lead.fill(false);
        const char32_t first = m_folded.front();
        // Case pairs live in the first two planes.
        for (char32_t c = 0; c < 0x20000; ++c) {
            // For a needle starting with 'a' this marks 0x41 and 0x61; no continuation byte is
            // ever marked, so hits start on characters.
            if ((c >= 0xD800 && c <= 0xDFFF) || fold(c) != first)
                continue;
            m_lead[utf8LeadByte(c)] = true;
        }
    }

    // Only a filter: a marked byte may begin another character, so matchAt decides.
    bool isLead(unsigned char b) const { return m_lead[b]; }

    // The length in bytes of a match at p, or 0.
    qsizetype matchAt(const unsigned char *p, const unsigned char *end) const
    {
        const unsigned char *q = p;
        for (char32_t want : m_folded) {
            if (q >= end)
                return 0;
            // A stray byte (the control holds none) reads as U+FFFD, never past the end.
            const Utf8Char c = decodeUtf8(q, end);
            if (fold(c.code) != want)
                return 0;
            q += c.length;
        }
        // Text bytes taken, which may differ from the needle's UTF-8 length.
        return q - p;
    }

private:
    std::vector<char32_t> m_folded;
    std::array<bool, 256> m_lead{};
};

} // namespace

// Lets the header name a nested class whose body is the file-local matcher.
class Utf8Needle::Matcher : public FoldedMatcher
{
public:
    using FoldedMatcher::FoldedMatcher;
};

Utf8Needle::Utf8Needle(QStringView needle, bool matchCase)
{
    // An empty needle leaves both forms empty, so every find returns no hit.
    if (needle.isEmpty())
        return;
    if (matchCase)
        m_exact = needle.toUtf8();
    else
        m_folded = std::make_unique<Matcher>(needle);
}

// Defaulted here, where Matcher is complete, as unique_ptr needs to delete it.
Utf8Needle::~Utf8Needle() = default;
Utf8Needle::Utf8Needle(Utf8Needle &&) noexcept = default;
Utf8Needle &Utf8Needle::operator=(Utf8Needle &&) noexcept = default;

Utf8Hit Utf8Needle::findDown(QByteArrayView text, qsizetype from) const
{
    if (from < 0)
        from = 0;
    if (!m_exact.isEmpty()) {
        // The needle cannot fit: 10 bytes of text, a needle of 3 and from 8 give 8 > 7.
        if (from > text.size() - m_exact.size())
            return {};
        const qsizetype at = text.indexOf(m_exact, from);
        return at < 0 ? Utf8Hit{} : Utf8Hit{at, m_exact.size()};
    }
    if (!m_folded)
        return {};
    const auto *begin = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = begin + text.size();
    for (const unsigned char *p = begin + from; p < end; ++p) {
        if (m_folded->isLead(*p)) {
            if (const qsizetype len = m_folded->matchAt(p, end))
                return {p - begin, len};
        }
    }
    return {};
}

Utf8Hit Utf8Needle::findUp(QByteArrayView text, qsizetype bound) const
{
    if (bound < 0 || text.isEmpty())
        return {};
    if (!m_exact.isEmpty()) {
        // The last start where the needle fits: 10 bytes, needle of 4, bound 9 give 6.
        const qsizetype last = qMin(bound, text.size() - m_exact.size());
        const qsizetype at = last >= 0 ? text.lastIndexOf(m_exact, last) : -1;
        return at < 0 ? Utf8Hit{} : Utf8Hit{at, m_exact.size()};
    }
    if (!m_folded)
        return {};
    const auto *begin = reinterpret_cast<const unsigned char *>(text.data());
    const auto *end = begin + text.size();
    // Walking back, the first hit met is the last one starting at or before the bound.
    for (qsizetype i = qMin(bound, text.size() - 1); i >= 0; --i) {
        if (m_folded->isLead(begin[i])) {
            if (const qsizetype len = m_folded->matchAt(begin + i, end))
                return {i, len};
        }
    }
    return {};
}

Utf8Hit findInUtf8(QByteArrayView text, QStringView needle, qsizetype bound, bool matchCase, bool down)
{
    if (needle.isEmpty() || text.isEmpty())
        return {};
    const Utf8Needle prepared(needle, matchCase);
    return down ? prepared.findDown(text, bound) : prepared.findUp(text, bound);
}
