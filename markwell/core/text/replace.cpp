#include "core/text/replace.h"

#include "core/text/lineends.h"
#include "core/text/positions.h"
#include "core/text/utf8.h"

#include <QChar>

#include <cctype>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace {

// Every kind of line end is one for ^, $ and the dot, whatever the document uses.
const QByteArray kLineEnds = QByteArrayLiteral("(*ANYCRLF)");
// Called at every place a match is tried: where the search stands, and whether to stop.
const QByteArray kEachAttempt = QByteArrayLiteral("(?C1)");
// Around a whole-word pattern; its own groups keep their numbers.
const QByteArray kWordStart = QByteArrayLiteral("(?<!\\w)(?:");
const QByteArray kWordEnd = QByteArrayLiteral(")(?!\\w)");

// The most replacement bytes a plan holds before it keeps only its count.
constexpr qint64 kHeldReplacementBytes = qint64(64) << 20;

constexpr uint32_t kCompileOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_MULTILINE;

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

} // namespace

QByteArray expandReplacement(QByteArrayView replacement, QByteArrayView text, const qsizetype *groups,
                             int groupCount)
{
    QByteArray out;
    out.reserve(replacement.size());
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const char c = replacement[i];
        if (c != '\\' || i + 1 == replacement.size()) {
            out += c;
            continue;
        }
        const char next = replacement[i + 1];
        if (next >= '0' && next <= '9') {
            const int group = next - '0';
            if (group < groupCount && groups[2 * group] >= 0)
                out += text.sliced(groups[2 * group], groups[2 * group + 1] - groups[2 * group]);
        } else if (next == 'n') {
            out += '\n';
        } else if (next == 'r') {
            out += '\r';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

qsizetype lineOfByte(QByteArrayView text, qsizetype pos)
{
    pos = qBound<qsizetype>(0, pos, text.size());
    const LineEndCounts ends = countLineEnds(text.first(pos), 0, pos < text.size() ? text[pos] : 0);
    return 1 + ends.crlf + ends.lf + ends.cr;
}

// The compiled expression, shared by every search of the pattern.
class TextPattern::Regex
{
public:
    ~Regex() { pcre2_code_free(code); }

    pcre2_code *code = nullptr;
    RegexLimits limits;
    int groupCount = 1; // the whole match included
};

namespace {

// What the engine's callout at the start of every attempt reports to.
struct Attempts {
    SearchRun *run;
    qsizetype subjectBase; // the byte of the text where the engine's offsets count from
    qsizetype lastStart = -1;
};

int onAttempt(pcre2_callout_block *block, void *data)
{
    auto *attempts = static_cast<Attempts *>(data);
    attempts->lastStart = qsizetype(block->start_match);
    if (attempts->run->reached)
        attempts->run->reached->store(attempts->subjectBase + attempts->lastStart, std::memory_order_relaxed);
    return attempts->run->stopRequested() ? PCRE2_ERROR_CALLOUT : 0;
}

// The engine's state for one search: its match data, its limits and a stack of its own for
// the compiled matcher, which one thread at a time may use.
class MatchSession
{
public:
    MatchSession(const pcre2_code *code, const RegexLimits &limits, Attempts &attempts)
        : m_code(code)
    {
        m_data = pcre2_match_data_create_from_pattern(code, nullptr);
        m_context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(m_context, limits.matchSteps);
        pcre2_set_depth_limit(m_context, limits.depth);
        pcre2_set_heap_limit(m_context, limits.heapKiB);
        pcre2_set_callout(m_context, onAttempt, &attempts);
        m_stack = pcre2_jit_stack_create(32 * 1024, limits.jitStackBytes, nullptr);
        if (m_stack)
            pcre2_jit_stack_assign(m_context, nullptr, m_stack);
    }
    ~MatchSession()
    {
        pcre2_jit_stack_free(m_stack);
        pcre2_match_context_free(m_context);
        pcre2_match_data_free(m_data);
    }
    MatchSession(const MatchSession &) = delete;
    MatchSession &operator=(const MatchSession &) = delete;

    int match(QByteArrayView subject, qsizetype offset, uint32_t options)
    {
        const auto *p = reinterpret_cast<PCRE2_SPTR>(subject.data());
        int rc = pcre2_match(m_code, p, PCRE2_SIZE(subject.size()), PCRE2_SIZE(offset), options, m_data, m_context);
        // The compiled matcher's stack is the smaller: the interpreter keeps its
        // backtracking on the heap, within the heap limit.
        if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
            rc = pcre2_match(m_code, p, PCRE2_SIZE(subject.size()), PCRE2_SIZE(offset), options | PCRE2_NO_JIT,
                             m_data, m_context);
        return rc;
    }
    const PCRE2_SIZE *groups() const { return pcre2_get_ovector_pointer(m_data); }

private:
    const pcre2_code *m_code;
    pcre2_match_data *m_data = nullptr;
    pcre2_match_context *m_context = nullptr;
    pcre2_jit_stack *m_stack = nullptr;
};

// The length of a pattern's leading settings such as (*CRLF), which must stay in front.
qsizetype leadingSettings(QByteArrayView pattern)
{
    qsizetype at = 0;
    while (pattern.sliced(at).startsWith("(*")) {
        qsizetype i = at + 2;
        while (i < pattern.size() && (std::isupper(static_cast<unsigned char>(pattern[i])) || std::isdigit(static_cast<unsigned char>(pattern[i]))
                                      || pattern[i] == '_' || pattern[i] == '='))
            ++i;
        if (i >= pattern.size() || pattern[i] != ')')
            break;
        at = i + 1;
    }
    return at;
}

QString errorMessage(int code)
{
    PCRE2_UCHAR buffer[256];
    const int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n < 0 ? QString() : QString::fromUtf8(reinterpret_cast<const char *>(buffer), n);
}

} // namespace

TextPattern::TextPattern(const ReplaceQuery &query, const RegexLimits &limits)
    : m_query(query)
{
    if (query.findText.isEmpty())
        return;
    m_literalReplacement = query.replaceText.toUtf8();
    if (!query.regularExpression) {
        m_needle.emplace(query.findText, query.matchCase);
        return;
    }
    const uint32_t options = kCompileOptions | (query.matchCase ? 0 : PCRE2_CASELESS);
    const QByteArray own = query.findText.toUtf8();
    // The character of the find text at a byte of the pattern that holds it after `prefix` bytes.
    auto characterOf = [&](PCRE2_SIZE at, qsizetype prefix) {
        const qsizetype byte = qBound<qsizetype>(0, qsizetype(at) - prefix, own.size());
        return qsizetype(QString::fromUtf8(own.first(byte)).size());
    };
    int errorCode = 0;
    PCRE2_SIZE errorAt = 0;
    // The find text alone first: a stray parenthesis could be balanced by the words around it.
    pcre2_code *alone = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(own.constData()), PCRE2_SIZE(own.size()),
                                      options, &errorCode, &errorAt, nullptr);
    if (!alone) {
        m_error = PatternError{errorMessage(errorCode), characterOf(errorAt, 0)};
        return;
    }
    pcre2_code_free(alone);
    const qsizetype settings = leadingSettings(own);
    QByteArray pattern = kLineEnds + own.first(settings) + kEachAttempt;
    if (query.wholeWord)
        pattern += kWordStart;
    const qsizetype prefix = pattern.size() - settings;
    pattern += own.sliced(settings);
    if (query.wholeWord)
        pattern += kWordEnd;
    auto regex = std::make_unique<Regex>();
    regex->limits = limits;
    regex->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.constData()), PCRE2_SIZE(pattern.size()),
                                options, &errorCode, &errorAt, nullptr);
    if (!regex->code) {
        m_error = PatternError{errorMessage(errorCode), characterOf(errorAt, prefix)};
        return;
    }
    // Without the compiled matcher (not built for every machine) the interpreter serves.
    pcre2_jit_compile(regex->code, PCRE2_JIT_COMPLETE);
    uint32_t captures = 0;
    pcre2_pattern_info(regex->code, PCRE2_INFO_CAPTURECOUNT, &captures);
    regex->groupCount = int(captures) + 1;
    m_regex = std::move(regex);
}

TextPattern::~TextPattern() = default;
TextPattern::TextPattern(TextPattern &&) noexcept = default;
TextPattern &TextPattern::operator=(TextPattern &&) noexcept = default;

bool TextPattern::isWholeWord(QByteArrayView text, qsizetype start, qsizetype end) const
{
    const std::optional<char32_t> before = characterBefore(text, start);
    const std::optional<char32_t> after = characterAt(text, end);
    return !(before && isWordCharacter(*before)) && !(after && isWordCharacter(*after));
}

// Calls `found(from, to, replacement)` for each match in order until it returns false.
template <typename Found>
void TextPattern::search(QByteArrayView text, qsizetype from, qsizetype to, bool skipEmptyAtFrom, SearchRun &run,
                         Found &&found) const
{
    run.end = SearchEnd::Complete;
    run.gaveUpAt = -1;
    if (!isUsable())
        return;
    from = qBound<qsizetype>(0, from, text.size());
    to = qBound<qsizetype>(from, to, text.size());
    if (m_query.regularExpression)
        searchRegular(text, from, to, skipEmptyAtFrom, run, found);
    else
        searchPlain(text, from, to, run, found);
}

template <typename Found>
void TextPattern::searchPlain(QByteArrayView text, qsizetype from, qsizetype to, SearchRun &run, Found &&found) const
{
    const QByteArrayView scope = text.first(to);
    for (qsizetype pos = from; pos < to;) {
        if (run.stopRequested()) {
            run.end = SearchEnd::Stopped;
            return;
        }
        if (run.reached)
            run.reached->store(pos, std::memory_order_relaxed);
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
                                SearchRun &run, Found &&found) const
{
    const qsizetype context = lineStartBefore(text, from);
    const QByteArrayView subject = text.sliced(context, to - context);
    Attempts attempts{&run, context};
    MatchSession session(m_regex->code, m_regex->limits, attempts);
    // The control holds valid UTF-8; checked once here rather than by every match.
    const uint32_t check = isValidUtf8(subject) ? PCRE2_NO_UTF_CHECK : 0;
    // One character on from `offset`; a CR LF is one, and nothing stands between its halves.
    auto nextCharacter = [&subject](qsizetype offset) {
        if (subject[offset] == '\r' && offset + 1 < subject.size() && subject[offset + 1] == '\n')
            return offset + 2;
        ++offset;
        while (offset < subject.size() && isUtf8Continuation(static_cast<unsigned char>(subject[offset])))
            ++offset;
        return offset;
    };
    // Whether a match was made; otherwise the run says why not when it did not simply fail.
    auto matched = [&](int rc, qsizetype offset) {
        if (rc >= 0)
            return true;
        if (rc == PCRE2_ERROR_NOMATCH)
            return false;
        if (rc == PCRE2_ERROR_CALLOUT && run.stopRequested()) {
            run.end = SearchEnd::Stopped;
        } else {
            run.end = SearchEnd::GaveUp;
            run.gaveUpAt = context + (attempts.lastStart >= 0 ? attempts.lastStart : offset);
        }
        return false;
    };
    qsizetype offset = from - context;
    if (skipEmptyAtFrom) {
        const int rc = session.match(subject, offset, check);
        if (!matched(rc, offset)) {
            return;
        }
        const PCRE2_SIZE *g = session.groups();
        if (qsizetype(g[0]) == offset && g[1] == g[0]) {
            if (offset >= subject.size())
                return;
            offset = nextCharacter(offset);
        }
    }
    // A replacement without backslashes is the same text for every match.
    const bool literal = !m_query.replaceText.contains(QLatin1Char('\\'));
    std::vector<qsizetype> groups(size_t(2 * m_regex->groupCount));
    bool afterEmpty = false;
    for (;;) {
        if (run.stopRequested()) {
            run.end = SearchEnd::Stopped;
            return;
        }
        // After an empty match, a longer one at the same place, then the search one character on.
        const uint32_t options = check | (afterEmpty ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0);
        attempts.lastStart = -1;
        const int rc = session.match(subject, offset, options);
        if (!matched(rc, offset)) {
            if (!run.complete() || !afterEmpty || offset >= subject.size())
                return;
            offset = nextCharacter(offset);
            afterEmpty = false;
            continue;
        }
        const PCRE2_SIZE *g = session.groups();
        for (int i = 0; i < m_regex->groupCount; ++i) {
            const bool set = g[2 * i] != PCRE2_UNSET;
            groups[size_t(2 * i)] = set ? context + qsizetype(g[2 * i]) : -1;
            groups[size_t(2 * i + 1)] = set ? context + qsizetype(g[2 * i + 1]) : -1;
        }
        const qsizetype start = groups[0];
        const qsizetype end = qMax(groups[1], start);
        if (!found(start, end, literal ? m_literalReplacement
                                       : expandReplacement(m_literalReplacement, text, groups.data(), m_regex->groupCount)))
            return;
        afterEmpty = end == start;
        offset = qMax(end - context, offset);
    }
}

std::optional<ByteReplacement> TextPattern::findNext(QByteArrayView text, qsizetype from, qsizetype to,
                                                     bool skipEmptyAtFrom, SearchRun *run) const
{
    SearchRun own;
    std::optional<ByteReplacement> out;
    search(text, from, to, skipEmptyAtFrom, run ? *run : own,
           [&out](qsizetype start, qsizetype end, const QByteArray &replacement) {
               out = ByteReplacement{start, end, replacement};
               return false;
           });
    return out;
}

std::vector<ByteReplacement> TextPattern::findAll(QByteArrayView text, qsizetype from, qsizetype to,
                                                  SearchRun *run) const
{
    SearchRun own;
    std::vector<ByteReplacement> out;
    search(text, from, to, false, run ? *run : own,
           [&out](qsizetype start, qsizetype end, const QByteArray &replacement) {
               out.push_back({start, end, replacement});
               return true;
           });
    return out;
}

ReplacePlan TextPattern::plan(QByteArrayView text, qsizetype from, qsizetype to, qsizetype keepAtMost,
                              SearchRun *run) const
{
    SearchRun own;
    ReplacePlan out;
    out.resultBytes = text.size();
    search(text, from, to, false, run ? *run : own,
           [&out, text, keepAtMost, held = qint64(0)](qsizetype start, qsizetype end,
                                                      const QByteArray &replacement) mutable {
               ++out.matches;
               if (text.sliced(start, end - start) == QByteArrayView(replacement))
                   return true;
               ++out.changes;
               out.resultBytes += replacement.size() - (end - start);
               held += replacement.size();
               if (out.changes <= keepAtMost && held <= kHeldReplacementBytes)
                   out.ranges.push_back({start, end, replacement});
               else if (!out.ranges.empty())
                   std::vector<ByteReplacement>().swap(out.ranges);
               return true;
           });
    return out;
}

QByteArray TextPattern::replaced(QByteArrayView text, qsizetype from, qsizetype to, qsizetype *changes,
                                 SearchRun *run) const
{
    SearchRun own;
    QByteArray out;
    qsizetype copied = from;
    qsizetype count = 0;
    search(text, from, to, false, run ? *run : own,
           [&](qsizetype start, qsizetype end, const QByteArray &replacement) {
               if (text.sliced(start, end - start) == QByteArrayView(replacement))
                   return true;
               out += text.sliced(copied, start - copied);
               out += replacement;
               copied = end;
               ++count;
               return true;
           });
    out += text.sliced(copied, qMax(copied, to) - copied);
    if (changes)
        *changes = count;
    return out;
}
