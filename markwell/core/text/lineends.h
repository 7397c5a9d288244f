#pragma once
// The kinds of line end a text holds: CR LF, a lone LF or a lone CR. A carriage return and
// the line feed right after it are one CR LF, wherever the text is cut.

#include <QByteArrayView>
#include <QString>

struct LineEndCounts {
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;

    LineEndCounts &operator+=(const LineEndCounts &other);
    LineEndCounts &operator-=(const LineEndCounts &other);
    friend bool operator==(const LineEndCounts &, const LineEndCounts &) = default;
};

// The line ends that start within `bytes`; `before` and `after` are the bytes around them in
// the whole text (0 where there is none), which decide whether a LF at the start ends a CR LF
// begun before them and whether a CR at the end begins one.
LineEndCounts countLineEnds(QByteArrayView bytes, char before = 0, char after = 0);

// "CR LF", "LF" or "CR" when the text holds one kind, "mixed" when it holds more, and
// `withoutLineEnds` when it holds none.
QString lineEndName(const LineEndCounts &counts, const QString &withoutLineEnds);
