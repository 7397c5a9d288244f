#pragma once
// Whether a document file fits: the text limit of the control and the memory showing it takes.

#include <QByteArrayView>
#include <QtGlobal>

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
