/*
 * Converts a document file's bytes between UTF-8, Windows-1252 and UTF-16 of either byte order.
 * detectEncoding picks the encoding, utf8Length sizes the converted text, decodeToUtf8 turns the
 * file into UTF-8 and encodeFromUtf8 turns UTF-8 back into file bytes. The UTF-16 paths share
 * forEachUtf16CodePoint, which skips the first two bytes as the mark, so they expect bytes whose
 * mark utf16MarkOrder has accepted. The Windows-1252 paths share kHighControls in both directions.
 */
#include "core/files/textencoding.h"

#include "core/text/utf8.h"

#include <array>

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the
// C1 control with the same value, as browsers do.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes outside 0x80..0x9F stand for the code point of the same value: 0x41 gives U+0041 and 0xE9
// gives U+00E9, while 0x80 gives 0x20AC from the table.
char32_t windows1252Char(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHighControls[b - 0x80];
    return b;
}

// Inverse of windows1252Char, or -1 when the character has no byte. 0x20AC is found at table index
// 0 and gives 0x80, and 0x81 gives 0x81 through its table entry. 0x85 and 0x100 give -1.
int windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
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
    if (bytes.size() % 2)
        return false;
    // Skips the two mark bytes, and units counts only what follows, so a file holding just the
    // mark gives 0 units and succeeds with no code points.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + 2;
    const qsizetype units = bytes.size() / 2 - 1;
    auto unit = [p, bigEndian](qsizetype i) -> char32_t {
        return bigEndian ? char32_t(p[2 * i] << 8 | p[2 * i + 1]) : char32_t(p[2 * i + 1] << 8 | p[2 * i]);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= units)
                return false;
            const char32_t low = unit(i + 1);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            // A high unit joins the low unit after it, and that low unit is then consumed: 0xD83D
            // then 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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

void appendUtf16(QByteArray &out, char32_t c, bool bigEndian)
{
    auto put = [&out, bigEndian](char32_t u) {
        const char hi = char(u >> 8);
        const char lo = char(u & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    };
    // Above 0xFFFF the code point is split into two units. For 0x1F600, subtracting 0x10000 leaves
    // 0xF600, which gives 0xD800 + 0x3D and 0xDC00 + 0x200.
    if (c >= 0x10000) {
        c -= 0x10000;
        put(0xD800 + (c >> 10));
        put(0xDC00 + (c & 0x3FF));
    } else {
        put(c);
    }
}

} // namespace

QByteArray windows1252ToUtf8(QByteArrayView bytes)
{
    QByteArray out;
    // Reserves an eighth extra for multi-byte characters; the array grows past it when more are
    // needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes)
        appendUtf8(out, windows1252Char(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8)
{
    QByteArray out;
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
    // A mark followed by invalid UTF-16 falls through to the UTF-8 test on all the bytes, mark
    // included.
    if (const auto order = utf16MarkOrder(bytes)) {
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
        // Built once: the UTF-8 width of each byte's character, so a Windows-1252 file is measured
        // without converting it. 0x80 (U+20AC) counts three bytes, and an ASCII byte counts one.
        static const auto widths = [] {
            std::array<unsigned char, 256> w {};
            for (int b = 0; b < 256; ++b)
                w[b] = static_cast<unsigned char>(utf8EncodedLength(windows1252Char(static_cast<unsigned char>(b))));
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
        forEachUtf16CodePoint(bytes, encoding == TextEncoding::Utf16BE,
                              [&total](char32_t c) { total += utf8EncodedLength(c); });
        return total;
    }
    }
    return bytes.size();
}

QByteArray decodeToUtf8(QByteArray bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return bytes;
    case TextEncoding::Windows1252:
        return windows1252ToUtf8(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QByteArray out;
        // Reserves exactly the converted length, measured by the same walk over the units.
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
        return utf8.toByteArray();
    case TextEncoding::Windows1252:
        return utf8ToWindows1252(utf8);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool bigEndian = encoding == TextEncoding::Utf16BE;
        QByteArray out;
        // Always enough: the mark takes two bytes, and each UTF-8 byte yields at most two UTF-16
        // bytes. One byte gives one unit, and four bytes give two units.
        out.reserve(2 + 2 * utf8.size());
        if (withMark)
            appendUtf16(out, 0xFEFF, bigEndian);
        const bool ok = forEachUtf8CodePoint(utf8, [&out, bigEndian](char32_t c) {
            // A value UTF-16 cannot hold, a surrogate or a code point above 0x10FFFF, makes the
            // whole encoding return nothing.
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
