#pragma once
// Reading and writing document files whole, and the two encodings a document can have:
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252 (every byte one character,
// the web's definition), so that any file comes back byte for byte when saved unedited.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

enum class TextEncoding { Utf8, Windows1252 };

bool isValidUtf8(QByteArrayView bytes);

// Every byte becomes one character; the result is UTF-8.
QByteArray windows1252ToUtf8(QByteArrayView bytes);
// The UTF-8 text as Windows-1252 bytes, or nothing when a character has no byte there.
std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8);

struct FileReadResult {
    bool ok = false;
    QByteArray bytes;
};
// Reads a regular file whole. Folders, FIFOs, devices and unreadable paths fail.
FileReadResult readWholeFile(const QString &path);

struct FileWriteResult {
    bool ok = false;
    QString error; // the system's description of the failure
};
// Writes body followed by tail through a temporary file that replaces the old one only
// once everything is written; a failure leaves the old file whole.
FileWriteResult writeWholeFile(const QString &path, QByteArrayView body, QByteArrayView tail);

// What a save appends: a carriage return and line feed, unless the text already ends
// with a line feed (an empty text still gets one).
QByteArrayView saveTail(QByteArrayView body);
