/*
 * Converts between file bytes and the UTF-8 the editor holds, and reads and writes whole files.
 * isValidUtf8 decides whether bytes are already UTF-8; otherwise windows1252ToUtf8 turns each byte
 * into one character, and utf8ToWindows1252 turns the text back into bytes, or gives nothing when
 * a character has no byte. Reading accepts only regular files and copes with a file that shrinks
 * or grows while it is read. Writing goes through QSaveFile, so the old file is replaced only
 * after every byte has been written.
 */
#include "textfile.h"

#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>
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
    // Outside 0x80..0x9F the byte value is itself the character.
    if (b >= 0x80 && b <= 0x9F)
        return kHighControls[b - 0x80];
    return b;
}

int windows1252Byte(char32_t c)
{
    // ASCII and 0xA0..0xFF map to themselves; anything else is looked up in the table, first match
    // wins, and -1 means there is no byte.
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
    // One to three bytes, chosen by value: 0xE9 becomes 0xC3 (0xC0 | 3) followed by 0xA9 (0x80 |
    // 0x29).
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    // Empty input is valid.
    while (p < end) {
        // Runs of ASCII, sixteen bytes at a time.
        while (end - p >= 16) {
            quint64 words[2];
            std::memcpy(words, p, 16);
            // A set high bit in any of the 16 bytes stops the fast path; those bytes are then
            // checked one at a time.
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
        // Lead bytes 0xC0 and 0xC1 and anything above 0xF4 fail here; the min check below rejects
        // overlong three- and four-byte forms, such as E0 80 80.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1; min = 0x80; cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2; min = 0x800; cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3; min = 0x10000; cp = c & 0x07;
        } else {
            return false;
        }
        // All continuation bytes must be present: a two-byte lead as the final byte gives end - p
        // = 1 ≤ 1 and fails.
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const unsigned char cc = p[i];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

QByteArray windows1252ToUtf8(QByteArrayView bytes)
{
    QByteArray out;
    // Reserves an eighth extra for bytes of 0x80 and above, which grow to two or three bytes.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes)
        appendUtf8(out, windows1252Char(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        char32_t cp;
        int len;
        // The lead byte alone gives the length; a sequence cut short at the end, or a code point
        // with no byte, makes the whole conversion fail.
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else return std::nullopt;
        if (end - p < len)
            return std::nullopt;
        for (int i = 1; i < len; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        const int b = windows1252Byte(cp);
        if (b < 0)
            return std::nullopt;
        out.append(char(b));
        p += len;
    }
    return out;
}

FileReadResult readWholeFile(const QString &path)
{
    FileReadResult result;
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    // stat runs first, so folders, FIFOs and devices are rejected before any open that could block
    // on them.
    if (path.isEmpty() || ::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QByteArray bytes;
    const qint64 size = file.size();
    bytes.resize(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 n = file.read(bytes.data() + got, size - got);
        if (n < 0)
            return result;
        // A read of 0 before size bytes means the file shrank; truncate keeps only what was read.
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    // The file may have grown since its size was taken.
    const QByteArray rest = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return result;
    bytes += rest;
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

FileWriteResult writeWholeFile(const QString &path, QByteArrayView body, QByteArrayView tail)
{
    FileWriteResult result;
    QSaveFile file(path);
    // Unbuffered, so that a failing write reports the system's reason at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    auto writeAll = [&file](QByteArrayView bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
            // Short writes are retried from where they stopped; zero or negative means failure.
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    };
    if (!writeAll(body) || !writeAll(tail)) {
        result.error = file.errorString();
        // Discards the temporary file, so the original is untouched.
        file.cancelWriting();
        return result;
    }
    // Commit is the step that replaces the old file; if it fails the error is reported and the
    // write does not count.
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

QByteArrayView saveTail(QByteArrayView body)
{
    // A body ending in a lone '\r' still gets "\r\n", for example "a\r" is saved as "a\r\r\n".
    if (!body.isEmpty() && body.back() == '\n')
        return {};
    return QByteArrayView("\r\n", 2);
}
