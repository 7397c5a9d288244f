/*
 * Maps name bytes to a QString and back without loss: valid UTF-8 decodes as usual, and each other
 * byte b from 0x80 to 0xFF becomes U+DC00+b. isEscapedByte is the one test shared by the reverse
 * direction, hasRawBytes and readableFileName.
 */
#include "core/files/nativename.h"

#include "core/text/utf8.h"

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// An escaped byte: a low surrogate of the escape range that is not the second half of a pair.
bool isEscapedByte(QStringView name, qsizetype i)
{
    const char16_t c = name[i].unicode();
    return c >= kFirstEscape && c <= kLastEscape && (i == 0 || !name[i - 1].isHighSurrogate());
}

} // namespace

QString fileNameFromNative(QByteArrayView native)
{
    // The whole name is checked first: a valid name takes Qt's own decoding unchanged.
    if (native.isValidUtf8())
        return QString::fromUtf8(native);
    QString name;
    name.reserve(native.size());
    qsizetype i = 0;
    while (i < native.size()) {
        const auto lead = static_cast<unsigned char>(native[i]);
        if (lead < 0x80) {
            name += QLatin1Char(char(lead));
            ++i;
            continue;
        }
        // Qt judges the sequence (overlong forms, surrogates and values past U+10FFFF are invalid).
        const int length = utf8SequenceLength(lead);
        const QByteArrayView sequence = native.sliced(i, qMin<qsizetype>(length, native.size() - i));
        // A lead byte whose length is not positive, a sequence cut off by the end, or one Qt
        // rejects escapes only its lead byte; the bytes after it are judged again from the next
        // position.
        if (length > 0 && sequence.size() == length && sequence.isValidUtf8()) {
            name += QString::fromUtf8(sequence);
            i += length;
        } else {
            name += QChar(char16_t(0xDC00 + lead));
            ++i;
        }
    }
    return name;
}

QByteArray fileNameToNative(QStringView name)
{
    if (!hasRawBytes(name))
        return name.toUtf8();
    QByteArray native;
    native.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscapedByte(name, i))
            continue;
        // Runs between escapes go through UTF-8 whole: "a", U+DCE9, "b" turns back into "a", byte
        // 0xE9, "b".
        native += name.sliced(runStart, i - runStart).toUtf8();
        native += char(name[i].unicode() - 0xDC00);
        runStart = i + 1;
    }
    native += name.sliced(runStart).toUtf8();
    return native;
}

bool hasRawBytes(QStringView name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscapedByte(name, i))
            return true;
    }
    return false;
}

QString readableFileName(QStringView name)
{
    QString readable = name.toString();
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscapedByte(name, i))
            readable[i] = QChar::ReplacementCharacter;
    }
    return readable;
}
