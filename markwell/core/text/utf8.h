#pragma once
// Walking UTF-8 text a character at a time: the one place that knows how its bytes are laid
// out. The text control holds valid UTF-8 only, so the walkers read the structure of a
// sequence (lead byte, continuation bytes) and leave the finer rules (overlong forms,
// surrogates, the end of Unicode) to isValidUtf8(), which a file's bytes pass before they
// become a document. Where bytes may still be malformed, a byte that starts no whole
// sequence reads as one character U+FFFD, so that no walk passes the end of the text.

#include <QByteArray>
#include <QByteArrayView>

// Whether the byte continues a sequence (10xxxxxx) rather than starting a character.
constexpr bool isUtf8Continuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// The length of the sequence a lead byte announces by its high bits: 1 to 4; 0 for a byte
// that starts none (a continuation byte, or 0xF8 and above).
constexpr int utf8SequenceLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
}

// The bytes a walk forward passes from this byte: the sequence it starts, or the byte alone
// when it starts none.
constexpr int utf8StepLength(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
}

// The UTF-16 units (as QString counts) of the character a lead byte starts: two for a
// character beyond the Basic Multilingual Plane, whose sequences alone take four bytes.
constexpr int utf16UnitsOfLead(unsigned char lead)
{
    return lead >= 0xF0 ? 2 : 1;
}

// The UTF-16 units one byte of valid UTF-8 adds to a count made byte by byte: a lead byte
// counts its character, a continuation byte nothing.
constexpr int utf16UnitsOfByte(unsigned char b)
{
    return int(!isUtf8Continuation(b)) + int(b >= 0xF0);
}

struct Utf8Char {
    char32_t code = 0xFFFD;
    int length = 1; // bytes taken; a malformed byte is taken alone
    bool wellFormed = false;
};

// The character whose sequence starts at p, reading no further than end (p < end). A lead
// byte that starts no sequence, a sequence cut short by the end, or one whose continuation
// bytes are missing gives U+FFFD for the first byte alone.
inline Utf8Char decodeUtf8(const unsigned char *p, const unsigned char *end)
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return {lead, 1, true};
    const int length = utf8SequenceLength(lead);
    if (length == 0 || end - p < length)
        return {};
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (!isUtf8Continuation(p[i]))
            return {};
        code = (code << 6) | (p[i] & 0x3F);
    }
    return {code, length, true};
}

// The start of the character that holds byte `pos` of the text: back over at most three
// continuation bytes (a sequence has no more), never before the start.
inline qsizetype utf8CharacterStart(QByteArrayView text, qsizetype pos)
{
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype earliest = qMax<qsizetype>(0, pos - 3);
    while (pos > earliest && isUtf8Continuation(p[pos]))
        --pos;
    return pos;
}

// Calls `code` with each code point of the text in turn, as long as it returns true; false
// when it did not or when a sequence is malformed (as decodeUtf8 reads it).
template<typename F>
bool forEachUtf8CodePoint(QByteArrayView utf8, F code)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const Utf8Char c = decodeUtf8(p, end);
        if (!c.wellFormed || !code(c.code))
            return false;
        p += c.length;
    }
    return true;
}

// The bytes the code point takes in UTF-8.
constexpr int utf8EncodedLength(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The first byte of the code point's sequence.
constexpr unsigned char utf8LeadByte(char32_t c)
{
    return c < 0x80      ? static_cast<unsigned char>(c)
           : c < 0x800   ? static_cast<unsigned char>(0xC0 | (c >> 6))
           : c < 0x10000 ? static_cast<unsigned char>(0xE0 | (c >> 12))
                         : static_cast<unsigned char>(0xF0 | (c >> 18));
}

inline void appendUtf8(QByteArray &out, char32_t c)
{
    out.append(char(utf8LeadByte(c)));
    if (c < 0x80)
        return;
    if (c >= 0x10000)
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
    if (c >= 0x800)
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
    out.append(char(0x80 | (c & 0x3F)));
}

// Whether the bytes are UTF-8 as Unicode defines it: besides the structure, no overlong
// form, no surrogate, nothing beyond U+10FFFF. Qt's check draws that line and passes runs
// of ASCII by vector instructions.
inline bool isValidUtf8(QByteArrayView bytes)
{
    return bytes.isValidUtf8();
}
