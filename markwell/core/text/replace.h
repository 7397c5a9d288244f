#pragma once
// Finding and replacing for the Replace dialog, over the UTF-8 bytes a document is held in:
// plain text or a regular expression, with or without case, whole words only. Matches are
// found from left to right and never overlap; an empty match is followed by a search one
// character further on, so no search stands still.

#include "core/text/search.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>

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

class TextPattern
{
public:
    explicit TextPattern(const ReplaceQuery &query);

    // Whether there is something to search for: an empty find text is never searched.
    bool isEmpty() const { return m_query.findText.isEmpty(); }
    // Set when the regular expression does not compile.
    const std::optional<PatternError> &error() const { return m_error; }
    bool isUsable() const { return !isEmpty() && !m_error; }

    // The first match that starts at or after byte `from` and ends at or before byte `to`
    // (both on character boundaries) with its replacement; an empty match at `from` itself is
    // passed over when `skipEmptyAtFrom`. Nothing when there is none.
    std::optional<ByteReplacement> findNext(QByteArrayView text, qsizetype from, qsizetype to,
                                            bool skipEmptyAtFrom = false) const;

    // Every match between bytes `from` and `to`, in order, with its replacement.
    std::vector<ByteReplacement> findAll(QByteArrayView text, qsizetype from, qsizetype to) const;

private:
    template <typename Found>
    void search(QByteArrayView text, qsizetype from, qsizetype to, bool skipEmptyAtFrom, Found &&found) const;
    template <typename Found>
    void searchPlain(QByteArrayView text, qsizetype from, qsizetype to, Found &&found) const;
    template <typename Found>
    void searchRegular(QByteArrayView text, qsizetype from, qsizetype to, bool skipEmptyAtFrom, Found &&found) const;
    bool isWholeWord(QByteArrayView text, qsizetype start, qsizetype end) const;

    ReplaceQuery m_query;
    std::optional<PatternError> m_error;
    std::optional<Utf8Needle> m_needle;
    QByteArray m_literalReplacement;
    QRegularExpression m_regex;
};

// The replacement of a regular expression's match: \0 to \9 are its groups (an unmatched one
// is empty), \n, \r and \t those characters, \\ a backslash; any other backslash stays.
QString expandReplacement(QStringView replacement, const QRegularExpressionMatch &match);
