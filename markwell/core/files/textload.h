#pragma once
// Reading document files whole, as the control will hold their text.

#include "core/files/filemapping.h"
#include "core/files/filestamp.h"
#include "core/files/loadlimits.h"
#include "core/files/textencoding.h"

#include <QByteArray>
#include <QString>

struct FileReadResult {
    bool ok = false;
    QByteArray bytes;
    FileStamp stamp;
};
// Reads a regular file whole. Folders, FIFOs, devices and unreadable paths fail.
FileReadResult readWholeFile(const QString &path);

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
