/*
 * Thin loops over pread, pwrite and open that retry on EINTR and carry on after short transfers.
 * Reads and writes name their offsets, so the descriptor's own file position is neither used nor
 * moved.
 */
#include "core/files/fdio.h"

#include <fcntl.h>
#include <cerrno>
#include <cstring>

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool readAllFrom(int fd, qint64 size, QByteArray &out)
{
    out.resize(size);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, out.data() + got, size_t(size - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // The file ended before `size` bytes: what was read is returned as success.
        if (n == 0)
            break;
        got += n;
    }
    out.truncate(got);
    if (got < size)
        return true;
    // Having reached `size`, reading goes on until end of file: with size 100 and a file now 130
    // bytes long, the result holds all 130.
    char more[16 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd, more, sizeof more, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(more, n);
        got += n;
    }
}

bool writeAllAt(int fd, qint64 offset, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that makes no progress fails with EIO instead of looping forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

bool copyContent(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size)
{
    QByteArray buffer(qsizetype(qMin<qint64>(size, 1 << 20)), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(qMin<qint64>(buffer.size(), size - done)),
                                  off_t(fromOffset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A source that ends before `size` bytes fails with EIO; size 0 copies nothing and
        // succeeds.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        if (!writeAllAt(to, toOffset + done, QByteArrayView(buffer.data(), n)))
            return false;
        done += n;
    }
    return true;
}

void syncFolder(const QByteArray &nativeFolder)
{
    const int fd = ::open(nativeFolder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened, or a failed fsync, is ignored.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
