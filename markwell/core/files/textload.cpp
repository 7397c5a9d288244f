#include "core/files/textload.h"

#include "core/files/fdio.h"
#include "core/files/nativename.h"


#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <utility>

namespace {

// Opens a regular file for reading and takes its stamp; -1 for anything else.
int openRegularFile(const QString &path, FileStamp &stamp)
{
    if (path.isEmpty())
        return -1;
    const QByteArray native = fileNameToNative(path);
    struct stat st {};
    // Never open what is not a regular file: opening a FIFO would wait for a writer.
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    stamp = stampOf(st);
    return fd;
}

// Whether showing the loaded text would take more memory than is available.
bool tooLargeToShow(TextLoadResult &result, const LoadLimits &limits)
{
    if (limits.availableMemory < 0 || result.utf8.size() < kLongLineBytes)
        return false;
    // Where even the worst case fits, the lines need not be measured.
    if (qint64(result.utf8.size()) * kLongLineMemoryFactor <= limits.availableMemory)
        return false;
    const qint64 needed = memoryToShow(result.utf8);
    if (needed <= limits.availableMemory)
        return false;
    result.status = TextLoadResult::NotEnoughMemory;
    result.memoryNeeded = needed;
    result.utf8 = QByteArray();
    result.mapping = FileMapping();
    return true;
}

} // namespace

FileReadResult readWholeFile(const QString &path)
{
    FileReadResult result;
    const int fd = openRegularFile(path, result.stamp);
    if (fd < 0)
        return result;
    FdCloser closer{fd};
    result.ok = readAllFrom(fd, result.stamp.size, result.bytes);
    if (!result.ok)
        result.bytes.clear();
    return result;
}

namespace {

// Whether the file is refused for its size before anything is read: too large to load, or
// more than the memory there is. A UTF-16 file (told by its mark) grows as it is converted.
bool refusedForSize(int fd, TextLoadResult &result, const LoadLimits &limits)
{
    char mark[2] = {};
    ssize_t got;
    do {
        got = ::pread(fd, mark, 2, 0);
    } while (got < 0 && errno == EINTR);
    const bool utf16 = got == 2 && utf16MarkOrder(QByteArrayView(mark, 2)).has_value();
    switch (checkLoadSize(result.fileSize, utf16, limits)) {
    case LoadRefusal::TooLarge:
        result.status = TextLoadResult::TooLarge;
        return true;
    case LoadRefusal::NotEnoughMemory:
        result.status = TextLoadResult::NotEnoughMemory;
        result.memoryNeeded = result.fileSize * kLoadMemoryFactor;
        return true;
    case LoadRefusal::None:
        break;
    }
    return false;
}

// Loads the file through a mapping of it (a buffer of the file's size would be cleared by
// the system only to be written over); true when that gave the result, false when the file
// is to be read into a buffer after all (it could not be mapped, or was cut short meanwhile).
bool loadMapped(int fd, TextLoadResult &result, const LoadLimits &limits)
{
    FileMapping mapping(fd, result.fileSize);
    if (!mapping.isMapped())
        return false;
    const QByteArrayView bytes = mapping.bytes();
    result.encoding = detectEncoding(bytes);
    if (utf8Length(bytes, result.encoding) > limits.maxTextBytes) {
        result.status = TextLoadResult::TooLarge;
        return true;
    }
    if (result.encoding == TextEncoding::Utf8) {
        result.utf8 = QByteArray::fromRawData(bytes.data(), bytes.size());
        result.mapping = std::move(mapping);
    } else {
        result.utf8 = decodeToUtf8(QByteArray::fromRawData(bytes.data(), bytes.size()), result.encoding);
    }
    // Cut short while it was read: read what is there now, as a buffer would have.
    if (!result.mapping.lostPages() && !mapping.lostPages()) {
        result.status = TextLoadResult::Ok;
        tooLargeToShow(result, limits);
        return true;
    }
    result.utf8 = QByteArray();
    result.mapping = FileMapping();
    return false;
}

} // namespace

TextLoadResult loadTextFile(const QString &path, const LoadLimits &limits, FileReading reading)
{
    TextLoadResult result;
    const int fd = openRegularFile(path, result.stamp);
    if (fd < 0)
        return result;
    FdCloser closer{fd};
    result.fileSize = result.stamp.size;
    if (refusedForSize(fd, result, limits))
        return result;
    const bool mapped = reading == FileReading::Mapped
                        || (reading == FileReading::BySize && result.fileSize >= kMapFromBytes);
    if (mapped && loadMapped(fd, result, limits))
        return result;

    QByteArray bytes;
    if (!readAllFrom(fd, result.fileSize, bytes))
        return result;
    result.encoding = detectEncoding(bytes);
    // Counted before converting: an 8-bit file can grow to three times its size.
    if (utf8Length(bytes, result.encoding) > limits.maxTextBytes) {
        result.status = TextLoadResult::TooLarge;
        return result;
    }
    result.utf8 = decodeToUtf8(std::move(bytes), result.encoding);
    result.status = TextLoadResult::Ok;
    tooLargeToShow(result, limits);
    return result;
}
