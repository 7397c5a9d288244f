#pragma once
// Questions about a place in an HTML text, answered by the one tokenizer: what kind of place
// a position is in, and the tag at a position with its attributes. The text is read from its
// start (pass a window of the document when it is large); positions are byte offsets into it.

#include "core/html/htmlelements.h"
#include "core/html/htmltokenizer.h"

#include <QByteArrayView>

#include <vector>

// Where the position stands: before the byte at `pos`. The position right behind a "<" that
// starts a tag is in the tag; right behind its ">" is not (unless a raw-text body starts there).
HtmlPlace htmlPlaceAt(QByteArrayView text, qsizetype pos);

struct HtmlAttributeSpan {
    qsizetype nameStart = -1;
    qsizetype nameEnd = -1;
    qsizetype valueStart = -1; // quotes included; -1 when the attribute has no value
    qsizetype valueEnd = -1;

    bool hasValue() const { return valueStart >= 0; }
};

struct HtmlTagSpan {
    qsizetype start = -1; // its "<"
    qsizetype end = -1;   // behind its ">", or the text's end when it is not closed
    qsizetype nameStart = -1;
    qsizetype nameEnd = -1;
    bool closing = false; // an end tag
    bool closed = false;  // its ">" is there
    const HtmlElement *element = nullptr; // nullptr for a name the table does not know
    std::vector<HtmlAttributeSpan> attributes;

    bool isValid() const { return start >= 0; }
};

// The tag holding the position (from behind its "<" to before its ">", as htmlPlaceAt
// reads it, values included); invalid when the position is in none.
HtmlTagSpan htmlTagAt(QByteArrayView text, qsizetype pos);
