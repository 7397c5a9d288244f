#pragma once
// Reading and writing document files whole, and the encodings a document can have: UTF-16
// when the file starts with a UTF-16 byte-order mark, UTF-8 when the bytes are valid UTF-8,
// otherwise Windows-1252 (every byte one character, the web's definition), so that any file
// comes back byte for byte when saved unedited.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

enum class TextEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

bool isValidUtf8(QByteArrayView bytes);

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

// What a file looked like when it was read or written, to notice changes made by others.
struct FileStamp {
    bool known = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
// The stamp of the regular file at `path` now; not known when there is none.
FileStamp fileStamp(const QString &path);

struct FileReadResult {
    bool ok = false;
    QByteArray bytes;
    FileStamp stamp;
};
// Reads a regular file whole. Folders, FIFOs, devices and unreadable paths fail.
FileReadResult readWholeFile(const QString &path);

// The most text a document holds, in UTF-8 bytes: the control counts in signed 32-bit
// positions, and the rest of those 2 GiB is left for typing and the room kept behind the text.
constexpr qint64 kMaxTextBytes = qint64(1984) * 1024 * 1024;
// Loading takes at least this many times the file's size in memory (measured: 3 to 6).
constexpr int kLoadMemoryFactor = 3;

// The memory the system can give without swapping (MemAvailable), or -1 when unknown.
qint64 availableMemory();

struct LoadLimits {
    qint64 maxTextBytes = kMaxTextBytes;
    qint64 availableMemory = -1; // bytes; -1 when unknown
};
// The document limit and the memory available now.
LoadLimits systemLoadLimits();

enum class LoadRefusal { None, TooLarge, NotEnoughMemory };
// Decides from the size alone, before reading, whether a file can be loaded: refused when
// even the most compact reading of it (UTF-16 of ASCII halves it) exceeds the text limit, or
// when the least memory the load takes is more than is available.
LoadRefusal checkLoadSize(qint64 fileSize, bool utf16Mark, const LoadLimits &limits);

struct TextLoadResult {
    enum Status { Ok, Unreadable, TooLarge, NotEnoughMemory };
    Status status = Unreadable;
    QByteArray utf8; // the text, as the control holds it
    TextEncoding encoding = TextEncoding::Utf8;
    FileStamp stamp;
    qint64 fileSize = 0;
};
// Reads a document file: refuses before reading what cannot fit (checkLoadSize), and before
// converting a file whose text would grow past the limit; decodes the rest to UTF-8.
TextLoadResult loadTextFile(const QString &path, const LoadLimits &limits = systemLoadLimits());

struct FileWriteResult {
    bool ok = false;
    QString error; // the system's description of the failure
    FileStamp stamp; // of the file as written
};
// Writes body followed by tail. Normally through a temporary file that replaces the old one
// only once everything is written, keeping the old file's owner and group, so a failure
// leaves the old file whole. A file that has other hard links, sits in a folder where no
// new file can be made, or whose owner could not be kept, is written in place instead, with
// its old content kept aside in a copy until the write has succeeded (and put back if not).
FileWriteResult writeWholeFile(const QString &path, QByteArrayView body, QByteArrayView tail);

// What a save appends: a carriage return and line feed, unless the text already ends
// with a line feed (an empty text still gets one).
QByteArrayView saveTail(QByteArrayView body);
