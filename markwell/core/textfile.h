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
// The change time too: a program can put the old modification time back, never that.
struct FileStamp {
    bool known = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 ctimeNs = 0;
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
// A line this long is laid out whole by the control, which then takes about nine times the
// text's size (measured on 5 and 20 MB lines: 9.0 MB more for each MB).
constexpr qint64 kLongLineBytes = qint64(1) << 20;
constexpr int kLongLineMemoryFactor = 9;

// The length in bytes of the longest line of the text (a line ends at LF, CR or CR LF).
qint64 longestLine(QByteArrayView text);
// The least memory showing the text takes: more for a text with a very long line.
qint64 memoryToShow(QByteArrayView utf8);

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

// A regular file's bytes mapped read-only for as long as this object lives. Reading them
// needs no buffer of its own. Should another program cut the file short meanwhile, the pages
// it lost read as zeros instead of stopping this program with a bus error.
class FileMapping
{
public:
    FileMapping() = default;
    // Maps the first `size` bytes of the open file; an empty mapping when that fails.
    FileMapping(int fd, qint64 size);
    FileMapping(FileMapping &&other) noexcept;
    FileMapping &operator=(FileMapping &&other) noexcept;
    FileMapping(const FileMapping &) = delete;
    FileMapping &operator=(const FileMapping &) = delete;
    ~FileMapping();

    bool isMapped() const { return m_data != nullptr; }
    QByteArrayView bytes() const { return QByteArrayView(m_data, m_size); }
    // Whether pages were lost (read as zeros) since the file was mapped.
    bool lostPages() const;

private:
    void release();
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    int m_guard = -1; // the slot that lets the bus-error handler recognise these pages
};

// How a document file's bytes are taken in: through a mapping, or copied into a buffer, or
// mapped from kMapFromBytes up (below, a buffer costs less than setting up a mapping).
enum class FileReading { BySize, Mapped, Buffered };
constexpr qint64 kMapFromBytes = qint64(8) * 1024 * 1024;

struct TextLoadResult {
    enum Status { Ok, Unreadable, TooLarge, NotEnoughMemory };
    Status status = Unreadable;
    // The text, as the control holds it. A UTF-8 file's text may be the mapping below
    // itself: use it while this result lives, and copy it to keep it longer.
    QByteArray utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    FileStamp stamp;
    qint64 fileSize = 0;
    qint64 memoryNeeded = 0; // when NotEnoughMemory: the least the load would take
    FileMapping mapping;
};
// Reads a document file: refuses before reading what cannot fit (checkLoadSize), and before
// converting a file whose text would grow past the limit; decodes the rest to UTF-8. Refuses
// too, once the text is in hand, a text whose very long line needs more memory to be shown
// than is available (memoryToShow). A file
// to be mapped is read into a buffer instead where it cannot be mapped, or when it was cut
// short while it was read.
TextLoadResult loadTextFile(const QString &path, const LoadLimits &limits = systemLoadLimits(),
                            FileReading reading = FileReading::BySize);

struct FileWriteResult {
    bool ok = false;
    QString error; // the system's description of the failure
    FileStamp stamp; // of the file as written
    // The set-user-ID, set-group-ID and sticky bits (of S_ISUID, S_ISGID, S_ISVTX) the file
    // had and the saved file lacks: the system clears them for a user that may not set them.
    int lostModeBits = 0;
};
// Writes body followed by tail. Normally through a temporary file that replaces the old one
// only once everything is written, keeping the old file's owner, group, mode, ACLs and
// extended attributes, so a failure leaves the old file whole. A file that has other hard
// links, sits in a folder where no new file can be made, or whose owner or attributes could
// not be carried to a new file, is written in place instead, with its old content kept aside
// in a named copy until the write has succeeded (and put back if not): in
// keptContentFolder() when one is set, else beside the file, else in the temporary folder.
// Should the writer be killed halfway, the copy stays for readKeptContent().
FileWriteResult writeWholeFile(const QString &path, QByteArrayView body, QByteArrayView tail);

// Where in-place writes keep old content aside; empty (the default) for beside the file.
void setKeptContentFolder(const QString &folder);
QString keptContentFolder();

// Old content kept aside by an in-place write that never finished.
struct KeptContent {
    QString path;     // the file that was being written
    QByteArray bytes; // its content before that write
};
// The kept copy in `file`; nothing when it is damaged, not a regular file (links are not
// followed), or still held by a writer that is running.
std::optional<KeptContent> readKeptContent(const QString &file);

// Called by an in-place write once the new text is written but before the file is cut to
// its new length; null normally. Tests stop a writer there.
extern void (*g_inPlaceWriteHalfway)();

// What a save appends: a carriage return and line feed, unless the text already ends
// with a line break (a line feed, or the carriage return of a CR-only file); an empty text
// still gets one.
QByteArrayView saveTail(QByteArrayView body);
