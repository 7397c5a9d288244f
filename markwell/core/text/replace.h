#pragma once
// Finding and replacing for the Replace dialog, over the UTF-8 bytes a document is held in:
// plain text or a regular expression, with or without case, whole words only. Matches are
// found from left to right and never overlap; an empty match is followed by a search one
// character further on, so no search stands still.

#include "core/text/search.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

struct ReplaceQuery {
    QString findText;
    QString replaceText;
    bool matchCase = false;
    bool wholeWord = false;
    // The find text is a regular expression (Perl's syntax; ^ and $ at every line end, of any
    // kind); the replacement may name its groups as \0 to \9, and write \n, \r, \t and \\.
    bool regularExpression = false;
};

// Why a pattern cannot be used, and the character of the find text where that was noticed
// (from 0; -1 when no place applies).
struct PatternError {
    QString message;
    qsizetype offset = -1;
};

// One range of bytes and the bytes that take its place.
struct ByteReplacement {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray text;
};

// How a search ended: it went through its whole range, it was asked to stop, or the regular
// expression engine gave up (a match takes more steps or memory than it is allowed) and what
// lies beyond that place is unknown.
enum class SearchEnd { Complete, Stopped, GaveUp };

// A search's link to whoever runs it, perhaps on another thread: a request to stop, checked
// at every place the search tries and between matches, the byte it has reached, for
// progress, and how it ended. A search that did not end Complete found only part of the
// matches and must not be reported as if it had found them all.
struct SearchRun {
    const std::atomic_bool *stop = nullptr;
    std::atomic<qsizetype> *reached = nullptr;
    SearchEnd end = SearchEnd::Complete;
    qsizetype gaveUpAt = -1; // the byte where the match that was given up on started

    bool complete() const { return end == SearchEnd::Complete; }
    bool stopRequested() const { return stop && stop->load(std::memory_order_relaxed); }
};

// What replacing every match of a range would do, counted before anything changes: the
// matches that change the text (a match replaced by the same bytes is not one), the size of
// the text afterwards, and the changes themselves while they are few enough to keep.
struct ReplacePlan {
    qsizetype matches = 0;
    qsizetype changes = 0;
    qint64 resultBytes = 0;
    std::vector<ByteReplacement> ranges; // every change, or none when there were too many to keep
    bool kept() const { return qsizetype(ranges.size()) == changes; }
};

// The engine's limits for one attempt at a match: beyond them the search gives up rather than
// run for minutes or exhaust memory. Raised above the engine's defaults so that a long
// element or a long line is still matched.
struct RegexLimits {
    quint32 matchSteps = 10'000'000;
    quint32 heapKiB = 256 * 1024;
    quint32 depth = 10'000'000;
    size_t jitStackBytes = size_t(64) << 20;
};

class TextPattern
{
public:
    explicit TextPattern(const ReplaceQuery &query, const RegexLimits &limits = {});
    ~TextPattern();
    TextPattern(TextPattern &&) noexcept;
    TextPattern &operator=(TextPattern &&) noexcept;

    // Whether there is something to search for: an empty find text is never searched.
    bool isEmpty() const { return m_query.findText.isEmpty(); }
    // Set when the regular expression does not compile.
    const std::optional<PatternError> &error() const { return m_error; }
    bool isUsable() const { return !isEmpty() && !m_error; }

    // The first match that starts at or after byte `from` and ends at or before byte `to`
    // (both on character boundaries) with its replacement; an empty match at `from` itself is
    // passed over when `skipEmptyAtFrom`. Nothing when there is none.
    // With a `run`, it tells how the search ended: nothing found is "none" only when Complete.
    std::optional<ByteReplacement> findNext(QByteArrayView text, qsizetype from, qsizetype to,
                                            bool skipEmptyAtFrom = false, SearchRun *run = nullptr) const;

    // Every match between bytes `from` and `to`, in order, with its replacement.
    std::vector<ByteReplacement> findAll(QByteArrayView text, qsizetype from, qsizetype to,
                                         SearchRun *run = nullptr) const;
    // What replacing every match between `from` and `to` would do, keeping the changes while
    // there are at most `keepAtMost` of them and their replacements are not too large to hold.
    ReplacePlan plan(QByteArrayView text, qsizetype from, qsizetype to, qsizetype keepAtMost,
                     SearchRun *run = nullptr) const;
    // The bytes from `from` to `to` with every match replaced, and how many changed; for
    // replacements too many to be made one by one.
    QByteArray replaced(QByteArrayView text, qsizetype from, qsizetype to, qsizetype *changes,
                        SearchRun *run = nullptr) const;

private:
    template <typename Found>
    void search(QByteArrayView text, qsizetype from, qsizetype to, bool skipEmptyAtFrom, SearchRun &run,
                Found &&found) const;
    template <typename Found>
    void searchPlain(QByteArrayView text, qsizetype from, qsizetype to, SearchRun &run, Found &&found) const;
    template <typename Found>
    void searchRegular(QByteArrayView text, qsizetype from, qsizetype to, bool skipEmptyAtFrom, SearchRun &run,
                       Found &&found) const;
    bool isWholeWord(QByteArrayView text, qsizetype start, qsizetype end) const;

    class Regex;
    ReplaceQuery m_query;
    std::optional<PatternError> m_error;
    std::optional<Utf8Needle> m_needle;
    QByteArray m_literalReplacement;
    std::unique_ptr<Regex> m_regex;
};

// The replacement of a regular expression's match, its groups given as byte ranges of `text`
// (-1 for one that took no part): \0 to \9 are its groups (an unmatched one is empty), \n,
// \r and \t those characters, \\ a backslash; any other backslash stays.
QByteArray expandReplacement(QByteArrayView replacement, QByteArrayView text, const qsizetype *groups,
                             int groupCount);

// The line, counted from 1, that holds byte `pos` (a line ends at LF, CR or CR LF).
qsizetype lineOfByte(QByteArrayView text, qsizetype pos);
