#pragma once
// HTML tags in the document's UTF-8 bytes: the partner of the tag at a position, the
// innermost element still open at a position, and whether a position is in plain text.
// Elements are paired as a browser pairs them: void elements have no end tag, P, LI, TD,
// TR, TH, DT, DD and OPTION end where the next one (or a block) starts, and comments,
// raw-text bodies (SCRIPT, STYLE, TITLE, TEXTAREA, XMP) and attribute values are skipped.
// Names compare without case. Tags are read by the one tokenizer (htmltokenizer.h) and
// elements known by the one table (htmlelements.h), as colouring reads them.
//
// Every question reads at most `limit` bytes before and after the position: a partner
// farther away is not found, and neither is an element opened before that. The text before
// the window is not read, so a comment or script that begins more than `limit` bytes back is
// read as if it were markup.

#include "core/html/htmltokenizer.h"

#include <QByteArray>
#include <QByteArrayView>

// The document's bytes, possibly in two pieces (the editor keeps its text that way).
struct TagText {
    QByteArrayView first;
    QByteArrayView second;

    qsizetype size() const { return first.size() + second.size(); }
};

// 64 KB each way: reading 128 KB of markup takes a fraction of a millisecond.
inline constexpr qsizetype kTagScanLimit = 64 * 1024;

// A tag from its "<" to behind its ">", and its name, as byte offsets into the text.
struct TagSpan {
    qsizetype start = -1;
    qsizetype end = -1;
    qsizetype nameStart = -1;
    qsizetype nameEnd = -1;
    bool closing = false; // an end tag ("</name>")

    bool isValid() const { return start >= 0; }
};

struct TagMatch {
    TagSpan tag;     // the tag at the position; invalid when the position is in none
    TagSpan partner; // its partner; invalid when it has none (void, left open, out of reach)
};

// The tag the position touches (from before its "<" to behind its ">") and its partner.
TagMatch matchTag(const TagText &text, qsizetype pos, qsizetype limit = kTagScanLimit);

using TagContext = HtmlPlace;

// Where the position stands: before the byte at `pos`.
TagContext contextAt(const TagText &text, qsizetype pos, qsizetype limit = kTagScanLimit);

// The name, as its start tag writes it, of the innermost element open at the position;
// empty when none is (or the position is not in text between tags).
QByteArray openElementAt(const TagText &text, qsizetype pos, qsizetype limit = kTagScanLimit);

// When "</" has just been typed and the caret stands behind it at `pos`: the rest of the end
// tag of the innermost open element ("name>"), or empty when nothing should be completed.
QByteArray endTagCompletion(const TagText &text, qsizetype pos, qsizetype limit = kTagScanLimit);

// When the ">" of a start tag has just been typed and the caret stands behind it at `pos`:
// the end tag to put after the caret ("</name>", in the start tag's own case), or empty.
QByteArray endTagForStartTag(const TagText &text, qsizetype pos, qsizetype limit = kTagScanLimit);
