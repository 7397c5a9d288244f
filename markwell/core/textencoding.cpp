/*
 * Converts between a file's bytes and the UTF-8 the text control holds, for UTF-8, Windows-1252
 * and UTF-16 that starts with a byte order mark. detectEncoding picks UTF-16 only when a mark is
 * followed by well-formed units, else UTF-8 when the bytes are valid, else Windows-1252, which any
 * byte sequence is. utf8Length predicts the converted size before any conversion so a caller can
 * refuse a load, and decodeToUtf8 reserves exactly that. encodeFromUtf8 goes the other way and
 * gives nothing when a character has no form in the target encoding.
 */
#include "textencoding.h"

#include <array>
#include <cstring>

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the
// C1 control with the same value, as browsers do.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t windows1252Char(unsigned char b)
{
    // Every other byte is the Latin-1 code point of the same value; 0x80 gives U+20AC.
    if (b >= 0x80 && b <= 0x9F)
        return kHighControls[b - 0x80];
    return b;
}

int windows1252Byte(char32_t c)
{
    // The inverse: U+20AC gives 0x80 by the search below, U+0100 gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

void appendUtf8(QByteArray &out, char32_t c)
{
    // Example: U+00E9 gives 0xC3 0xA9.
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

int utf8Width(char32_t c)
{
    // Follows the branches of appendUtf8, so widths summed equal the bytes it appends.
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

} // namespace

// The byte order a UTF-16 mark at the start names: true for big-endian.
std::optional<bool> utf16MarkOrder(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE)
        return false;
    if (b0 == 0xFE && b1 == 0xFF)
        return true;
    return std::nullopt;
}

namespace {

// Walks the UTF-16 units after the mark, calling `code` with each code point; false when
// the length is odd or a surrogate stands alone.
template<typename F>
bool forEachUtf16CodePoint(QByteArrayView bytes, bool bigEndian, F code)
{
    // The walk assumes the mark is there: it skips two bytes and counts the units after them.
    if (bytes.size() % 2)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + 2;
    const qsizetype units = bytes.size() / 2 - 1;
    auto unit = [p, bigEndian](qsizetype i) -> char32_t {
        return bigEndian ? char32_t(p[2 * i] << 8 | p[2 * i + 1]) : char32_t(p[2 * i + 1] << 8 | p[2 * i]);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        // A high unit needs a low one next; D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. Earlier code points have already been passed to `code` when a later surrogate
        // fails.
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= units)
                return false;
            const char32_t low = unit(i + 1);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            code(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        } else {
            code(u);
        }
    }
    return true;
}

// Walks UTF-8 text (as the control holds it), calling `code` with each code point; false
// on a malformed sequence.
template<typename F>
bool forEachUtf8CodePoint(QByteArrayView utf8, F code)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        char32_t cp;
        int len;
        // Reads the structure only: overlong forms and surrogates pass here, which is why
        // encodeFromUtf8 checks the values it receives.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else return false;
        if (end - p < len)
            return false;
        for (int i = 1; i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (!code(cp))
            return false;
        p += len;
    }
    return true;
}

void appendUtf16(QByteArray &out, char32_t c, bool bigEndian)
{
    auto put = [&out, bigEndian](char32_t u) {
        const char hi = char(u >> 8);
        const char lo = char(u & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    };
    if (c >= 0x10000) {
        // U+1F600 gives 0xF600, then the units D83D and DE00, each in the chosen byte order.
        c -= 0x10000;
        put(0xD800 + (c >> 10));
        put(0xDC00 + (c & 0x3FF));
    } else {
        put(c);
    }
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, sixteen bytes at a time.
        while (end - p >= 16) {
            quint64 words[2];
            std::memcpy(words, p, 16);
            // Any set high bit among the sixteen bytes sends this stretch to the byte-by-byte
            // checks below.
            if ((words[0] | words[1]) & 0x8080808080808080ULL)
                break;
            p += 16;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t min;
        char32_t cp;
        // Starting at 0xC2 rejects the two-byte overlongs C0 and C1; 0xF4 is the last lead below
        // U+110000.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1; min = 0x80; cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2; min = 0x800; cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3; min = 0x10000; cp = c & 0x07;
        } else {
            return false;
        }
        // Fewer than extra + 1 bytes remain: the sequence is cut short.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const unsigned char cc = p[i];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Rejects the longer overlongs (E0 80 80 gives 0 < 0x800), values past U+10FFFF and
        // surrogates (ED A0 80 gives 0xD800).
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

QByteArray windows1252ToUtf8(QByteArrayView bytes)
{
    QByteArray out;
    // Each byte becomes one to three UTF-8 bytes; the extra eighth is a guess.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes)
        appendUtf8(out, windows1252Char(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8)
{
    QByteArray out;
    // Each code point becomes at most one byte, so the output never outgrows the input.
    out.reserve(utf8.size());
    const bool ok = forEachUtf8CodePoint(utf8, [&out](char32_t cp) {
        const int b = windows1252Byte(cp);
        if (b < 0)
            return false;
        out.append(char(b));
        return true;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    if (const auto order = utf16MarkOrder(bytes)) {
        // A mark whose body has an odd length or a lone surrogate falls through: FF FE then fails
        // UTF-8 and reads as Windows-1252. Empty input reads as UTF-8.
        if (forEachUtf16CodePoint(bytes, *order, [](char32_t) {}))
            return *order ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
    }
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

qint64 utf8Length(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return bytes.size();
    case TextEncoding::Windows1252: {
        // Built once: each byte's UTF-8 width, so 0x41 counts 1, 0xE9 counts 2 and 0x80 (U+20AC)
        // counts 3.
        static const auto widths = [] {
            std::array<unsigned char, 256> w {};
            for (int b = 0; b < 256; ++b)
                w[b] = static_cast<unsigned char>(utf8Width(windows1252Char(static_cast<unsigned char>(b))));
            return w;
        }();
        qint64 total = 0;
        for (char ch : bytes)
            total += widths[static_cast<unsigned char>(ch)];
        return total;
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        qint64 total = 0;
        // The mark is not counted, since decodeToUtf8 does not write it.
        forEachUtf16CodePoint(bytes, encoding == TextEncoding::Utf16BE,
                              [&total](char32_t c) { total += utf8Width(c); });
        return total;
    }
    }
    return bytes.size();
}

QByteArray decodeToUtf8(QByteArray bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        // Passed on unchanged; its validity was settled by detectEncoding.
        return bytes;
    case TextEncoding::Windows1252:
        return windows1252ToUtf8(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QByteArray out;
        // Reserves exactly the size utf8Length predicts, which the same walk produces.
        out.reserve(qsizetype(utf8Length(bytes, encoding)));
        forEachUtf16CodePoint(bytes, encoding == TextEncoding::Utf16BE,
                              [&out](char32_t c) { appendUtf8(out, c); });
        return out;
    }
    }
    return bytes;
}

std::optional<QByteArray> encodeFromUtf8(QByteArrayView utf8, TextEncoding encoding, bool withMark)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        // Copied as it is; withMark is used only for UTF-16.
        return utf8.toByteArray();
    case TextEncoding::Windows1252:
        return utf8ToWindows1252(utf8);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool bigEndian = encoding == TextEncoding::Utf16BE;
        QByteArray out;
        // Each UTF-8 byte gives at most one UTF-16 unit, so twice the size plus the mark is
        // enough.
        out.reserve(2 + 2 * utf8.size());
        if (withMark)
            appendUtf16(out, 0xFEFF, bigEndian);
        const bool ok = forEachUtf8CodePoint(utf8, [&out, bigEndian](char32_t c) {
            // The UTF-8 walker lets these through, and UTF-16 has no form for them.
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            appendUtf16(out, c, bigEndian);
            return true;
        });
        if (!ok)
            return std::nullopt;
        return out;
    }
    }
    return std::nullopt;
}
