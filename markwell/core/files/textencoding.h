#pragma once
// The encodings a document file can have: UTF-16
// when the file starts with a UTF-16 byte-order mark, UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1252 (every byte one character, the web's definition), so that any file
// comes back byte for byte when saved unedited.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

enum class TextEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

// Every byte becomes one character; the result is UTF-8.
QByteArray windows1252ToUtf8(QByteArrayView bytes);
// The UTF-8 text as Windows-1252 bytes, or nothing when a character has no byte there.
std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8);

// How a file's bytes are read: UTF-16 of the order its byte-order mark names when the rest
// is valid UTF-16, UTF-8 when valid, otherwise Windows-1252.
TextEncoding detectEncoding(QByteArrayView bytes);
// The exact length in bytes of the file's text once converted to UTF-8 (a UTF-16 mark is
// not part of the text).
qint64 utf8Length(QByteArrayView bytes, TextEncoding encoding);
// The file's text as UTF-8, without a UTF-16 mark. `bytes` must be valid in `encoding`.
QByteArray decodeToUtf8(QByteArray bytes, TextEncoding encoding);
// The text as the bytes of a file in `encoding`, led by the byte-order mark of UTF-16 when
// `withMark`; nothing when a character cannot be written in that encoding.
std::optional<QByteArray> encodeFromUtf8(QByteArrayView utf8, TextEncoding encoding, bool withMark);

// The byte order a UTF-16 mark at the start names: true for big-endian; nothing without a mark.
std::optional<bool> utf16MarkOrder(QByteArrayView bytes);
