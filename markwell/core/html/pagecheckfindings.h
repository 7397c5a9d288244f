#pragma once
// What a check of a page with HTML Tidy found, and the form in which the checker's process
// (markwell-pagecheck) hands it to the editor. Nothing here runs Tidy.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct PageProblem {
    enum class Severity { Error, Warning };
    int line = 0;   // from 1; 0 for the page as a whole
    int column = 0; // from 1, counted as Tidy counts: a character each, tabs to the next multiple of 8
    Severity severity = Severity::Warning;
    QString message;

    bool operator==(const PageProblem &) const = default;
};

struct PageCheck {
    QList<PageProblem> problems;
    // What Tidy says about the page as a whole (the version of HTML it took it for).
    QStringList notes;
    // Stopped on request before the end; the problems found so far are kept.
    bool cancelled = false;
    // Tidy could not be started.
    bool failed = false;
    // Why the check ended before its end when nobody asked it to, as the end of "The check
    // stopped: ..." (the checker crashed, ran out of its memory allowance, was not found);
    // empty when it ran to its end or was cancelled. No problems are listed then.
    QString stopped;
};

// The checker's exit status when it ran out of memory.
constexpr int kPageCheckerOutOfMemory = 3;

// The findings as lines and texts: a first line naming the format, then a record per note
//   N <bytes>\n<text>\n
// and per problem, in order
//   P <line> <column> <E|W> <bytes>\n<text>\n
// then "F\n" when Tidy could not be started, and last "E <problems>\n". A text is its UTF-8
// bytes as they are, line feeds and all; its length says where it ends. The closing count
// tells a whole result from one cut short.
QByteArray encodePageCheck(const PageCheck &check);
// The findings back; nothing when the bytes are not a whole, well-formed result.
std::optional<PageCheck> decodePageCheck(QByteArrayView bytes);

// Tidy widens a tab to the next multiple of this in its columns.
constexpr int kTidyTabSize = 8;

// The byte in a line (its UTF-8 bytes, without the line end) at which a column Tidy
// reports stands; the line's end when the column lies beyond it.
qsizetype tidyColumnToByte(QByteArrayView line, int column);
