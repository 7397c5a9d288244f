/*
 * Overwrites a file's bytes where they are, after first copying its old content aside.
 * writeInPlace fills a new KeptFile with keptHeader and the old bytes, and syncs it, before it
 * touches the target. The KeptFile goes in the kept-content folder, else beside the target, else
 * in the temp folder. Only then does it write body and tail, truncate and sync the target. On
 * failure it copies the old bytes back; only if that also fails is the kept file left for a later
 * start, and otherwise KeptFile's destructor removes it.
 */
#include "core/files/inplacewrite.h"

#include "core/files/fdio.h"
#include "core/files/keptcontent.h"
#include "core/files/nativename.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

// A new file private to the user, locked for as long as this process holds it open, so that
// another markwell never takes a copy whose write is still under way.
struct KeptFile {
    int fd = -1;
    QByteArray name;

    // Tries up to 100 random base-36 suffixes; O_EXCL makes each try either a brand-new file or
    // EEXIST, and only EEXIST leads to another try. The exclusive flock pairs with
    // readKeptContent's non-blocking shared lock, which refuses the file while it is held here.
    bool create(const QString &folder, const QString &fileName)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
            // Named readably: the file's own name, bytes and all, is in the copy's header.
            name = fileNameToNative(folder + QLatin1Char('/') + readableFileName(fileName) + QStringLiteral(".old-")
                                    + suffix);
            fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0)
                break;
            if (errno != EEXIST)
                return false;
        }
        if (fd < 0)
            return false;
        if (::flock(fd, LOCK_EX) != 0) {
            discard();
            return false;
        }
        return true;
    }
    void discard()
    {
        // Unlinks before closing: closing drops the lock, and a file still named at that moment
        // could be taken as left over by another start.
        if (fd < 0)
            return;
        ::unlink(name.constData());
        ::close(fd);
        fd = -1;
    }
    // Leaves the file for a later start to offer.
    void keep()
    {
        // Closing releases the lock, so readKeptContent can then take the file.
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    ~KeptFile() { discard(); }
};

void syncFolderOf(const QByteArray &nativeFile)
{
    // For "/a/b.old-x" the folder synced is "/a"; a name whose only slash is the first gives "/".
    const qsizetype slash = nativeFile.lastIndexOf('/');
    syncFolder(slash > 0 ? nativeFile.left(slash) : QByteArray("/"));
}

} // namespace

void (*g_inPlaceWriteHalfway)() = nullptr;

FileWriteResult writeInPlace(const QString &path, QByteArrayView body, QByteArrayView tail)
{
    FileWriteResult result;
    const QByteArray native = fileNameToNative(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        result.error = systemReason(errno);
        return result;
    }
    FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = systemReason(errno);
        return result;
    }
    const qint64 oldSize = st.st_size;
    const qint64 newSize = body.size() + tail.size();

    const QFileInfo info(path);
    KeptFile aside;
    const QString chosen = keptContentFolder();
    const bool created = (!chosen.isEmpty() && aside.create(chosen, info.fileName()))
                         || aside.create(info.absolutePath(), info.fileName())
                         || aside.create(QDir::tempPath(), info.fileName());
    if (!created) {
        result.error = systemReason(errno);
        return result;
    }
    const QByteArray header = keptHeader(native, oldSize);
    if (!writeAllAt(aside.fd, 0, header) || !copyContent(fd, 0, aside.fd, header.size(), oldSize)
        || ::fsync(aside.fd) != 0) {
        result.error = systemReason(errno);
        return result;
    }
    // The kept file's name is made durable before the target changes, so it survives a power cut
    // mid-write.
    syncFolderOf(aside.name);
    // Claim the room first, so that a full disk is found before the old text is touched.
    if (newSize > oldSize && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(newSize)) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        // Only a real failure such as a full disk stops the write; a file system that cannot
        // reserve room is written to anyway.
        result.error = systemReason(errno);
        return result;
    }
    bool written = writeAllAt(fd, 0, body);
    if (written && g_inPlaceWriteHalfway)
        g_inPlaceWriteHalfway();
    // ftruncate cuts what is left of longer old content: old 10 bytes with body 4 and tail 3 end
    // at 7.
    written = written && writeAllAt(fd, body.size(), tail) && ::ftruncate(fd, off_t(newSize)) == 0 && ::fsync(fd) == 0;
    if (written) {
        result.ok = true;
        return result;
    }
    const int failure = errno;
    result.error = systemReason(failure);
    // The old bytes start after the header in the kept file; only when putting them back fails is
    // that file kept and named.
    if (!copyContent(aside.fd, header.size(), fd, 0, oldSize) || ::ftruncate(fd, off_t(oldSize)) != 0
        || ::fsync(fd) != 0) {
        aside.keep();
        result.error += QStringLiteral("; the old content is kept in ")
                        + readableFileName(fileNameFromNative(aside.name));
    }
    return result;
}
