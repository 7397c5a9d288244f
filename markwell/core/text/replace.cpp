#include "core/text/replace.h"

#include "core/text/positions.h"
#include "core/text/utf8.h"

#include <QChar>

namespace {

// Every kind of line end is one for ^, $ and the dot, whatever the document uses.
const QString kLineEnds = QStringLiteral("(*ANYCRLF)");
// Around a whole-word pattern; its own groups keep their numbers.
const QString kWordStart = QStringLiteral("(?<!\\w)(?:");
const QString kWordEnd = QStringLiteral(")(?!\\w)");

constexpr QRegularExpression::PatternOptions kOptions =
    QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;

bool isWordCharacter(char32_t c)
{
    if (c == U'_' || QChar::isLetterOrNumber(c))
        return true;
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
           || category == QChar::Mark_Enclosing;
}

// The code point that ends just before byte `pos`, or nothing at the start.
std::optional<char32_t> characterBefore(QByteArrayView text, qsizetype pos)
{
    if (pos <= 0)
        return std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    return decodeUtf8(p + utf8CharacterStart(text, pos - 1), p + pos).code;
}

std::optional<char32_t> characterAt(QByteArrayView text, qsizetype pos)
{
    if (pos >= text.size())
        return std::nullopt;
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    return decodeUtf8(p + pos, p + text.size()).code;
}

// The start of the line that holds byte `pos`: the regular expression sees the text from
// there, so that ^ and look-behinds at `pos` see what stands before it.
qsizetype lineStartBefore(QByteArrayView text, qsizetype pos)
{
    while (pos > 0 && text[pos - 1] != '\n' && text[pos - 1] != '\r')
        --pos;
    return pos;
}

// UTF-16 offsets of a converted stretch of text turned back into byte positions, for
// offsets that never decrease.
class OffsetToByte
{
public:
    OffsetToByte(QByteArrayView text, qsizetype startByte)
        : m_text(text)
        , m_byte(startByte)
    {
    }

    qsizetype operator()(qsizetype units)
    {
        if (units > m_units) {
            const Utf8Step step = utf8Advance(m_text.sliced(m_byte), units - m_units);
            m_byte += step.bytes;
            m_units += step.units;
        }
        return m_byte;
    }

private:
    QByteArrayView m_text;
    qsizetype m_byte;
    qsizetype m_units = 0;
};

} // namespace

QString expandReplacement(QStringView replacement, const QRegularExpressionMatch &match)
{
    QString out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement[i];
        if (c != QLatin1Char('\\') || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const QChar next = replacement[i + 1];
        if (next.isDigit() && next.unicode() < 0x80) {
            out += match.captured(next.unicode() - '0');
        } else if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (next == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else if (next == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
        } else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

TextPattern::TextPattern(const ReplaceQuery &query)
    : m_query(query)
{
    if (query.findText.isEmpty())
        return;
    m_literalReplacement = query.replaceText.toUtf8();
    if (!query.regularExpression) {
        m_needle.emplace(query.findText, query.matchCase);
        return;
    }
    QRegularExpression::PatternOptions options = kOptions;
    if (!query.matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    // The find text alone first: a stray parenthesis could be balanced by the words around it.
    const QRegularExpression own(query.findText, options);
    const QRegularExpression *failed = own.isValid() ? nullptr : &own;
    qsizetype prefix = 0;
    if (!failed) {
        QString pattern = kLineEnds;
        if (query.wholeWord)
            pattern += kWordStart;
        prefix = pattern.size();
        pattern += query.findText;
        if (query.wholeWord)
            pattern += kWordEnd;
        m_regex = QRegularExpression(pattern, options);
        if (!m_regex.isValid())
            failed = &m_regex;
        else
            m_regex.optimize();
    }
    if (failed) {
        const qsizetype at = failed->patternErrorOffset();
        m_error = PatternError{failed->errorString(),
                               at < 0 ? -1 : qBound<qsizetype>(0, at - prefix, query.findText.size())};
    }
}

bool TextPattern::isWholeWord(QByteArrayView text, qsizetype start, qsizetype end) const
{
    const std::optional<char32_t> before = characterBefore(text, start);
    const std::optional<char32_t> after = characterAt(text, end);
    return !(before && isWordCharacter(*before)) && !(after && isWordCharacter(*after));
}

// Calls `found(from, to, replacement)` for each match in order until it returns false.
template <typename Found>
void TextPattern::search(QByteArrayView text, qsizetype from, qsizetype to, bool skipEmptyAtFrom, Found &&found) const
{
    if (!isUsable())
        return;
    from = qBound<qsizetype>(0, from, text.size());
    to = qBound<qsizetype>(from, to, text.size());
    if (m_query.regularExpression)
        searchRegular(text, from, to, skipEmptyAtFrom, found);
    else
        searchPlain(text, from, to, found);
}

template <typename Found>
void TextPattern::searchPlain(QByteArrayView text, qsizetype from, qsizetype to, Found &&found) const
{
    const QByteArrayView scope = text.first(to);
    for (qsizetype pos = from; pos < to;) {
        const Utf8Hit hit = m_needle->findDown(scope, pos);
        if (hit.start < 0)
            return;
        const qsizetype end = hit.start + hit.bytes;
        if (m_query.wholeWord && !isWholeWord(text, hit.start, end)) {
            pos = hit.start + 1; // a needle's first byte never continues a character
            continue;
        }
        if (!found(hit.start, end, m_literalReplacement))
            return;
        pos = end;
    }
}

template <typename Found>
void TextPattern::searchRegular(QByteArrayView text, qsizetype from, qsizetype to, bool skipEmptyAtFrom,
                                Found &&found) const
{
    const qsizetype context = lineStartBefore(text, from);
    const QString subject = QString::fromUtf8(text.sliced(context, to - context));
    qsizetype offset = utf16Length(text.sliced(context, from - context));
    OffsetToByte toByte(text, context);
    if (skipEmptyAtFrom) {
        const QRegularExpressionMatch first = m_regex.match(subject, offset);
        if (first.hasMatch() && first.capturedLength() == 0 && first.capturedStart() == offset) {
            if (offset >= subject.size())
                return;
            // One character on; a CR LF is one, and nothing stands between its halves.
            const bool pair = offset + 1 < subject.size()
                              && ((subject[offset].isHighSurrogate() && subject[offset + 1].isLowSurrogate())
                                  || (subject[offset] == QLatin1Char('\r') && subject[offset + 1] == QLatin1Char('\n')));
            offset += pair ? 2 : 1;
        }
    }
    // Text made by fromUtf8 is valid UTF-16, so PCRE need not check all of it again.
    QRegularExpressionMatchIterator matches = m_regex.globalMatch(
        subject, offset, QRegularExpression::NormalMatch, QRegularExpression::DontCheckSubjectStringMatchOption);
    // A replacement without backslashes is the same text for every match.
    const bool literal = !m_query.replaceText.contains(QLatin1Char('\\'));
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype start = toByte(match.capturedStart());
        const qsizetype end = toByte(match.capturedEnd());
        if (!found(start, end, literal ? m_literalReplacement : expandReplacement(m_query.replaceText, match).toUtf8()))
            return;
    }
}

std::optional<ByteReplacement> TextPattern::findNext(QByteArrayView text, qsizetype from, qsizetype to,
                                                     bool skipEmptyAtFrom) const
{
    std::optional<ByteReplacement> out;
    search(text, from, to, skipEmptyAtFrom, [&out](qsizetype start, qsizetype end, const QByteArray &replacement) {
        out = ByteReplacement{start, end, replacement};
        return false;
    });
    return out;
}

std::vector<ByteReplacement> TextPattern::findAll(QByteArrayView text, qsizetype from, qsizetype to) const
{
    std::vector<ByteReplacement> out;
    search(text, from, to, false, [&out](qsizetype start, qsizetype end, const QByteArray &replacement) {
        out.push_back({start, end, replacement});
        return true;
    });
    return out;
}
