#include "core/files/filewrite.h"

#include "core/files/fileattributes.h"
#include "core/files/fdio.h"
#include "core/files/inplacewrite.h"
#include "core/files/nativename.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <cerrno>

namespace {

bool mayAccess(const QByteArray &native, int mode)
{
    return ::faccessat(AT_FDCWD, native.constData(), mode, AT_EACCESS) == 0;
}

// Which of the set-user-ID, set-group-ID and sticky bits the file had before and lacks now.
int lostModeBits(const struct stat &before, const QString &path)
{
    struct stat now {};
    if (::stat(fileNameToNative(path).constData(), &now) != 0)
        return 0;
    return int(before.st_mode & 07000 & ~now.st_mode);
}

constexpr char kCapabilities[] = "security.capability";

bool hasCapabilities(const QByteArray &native)
{
    return ::getxattr(native.constData(), kCapabilities, nullptr, 0) >= 0;
}

// A new file whose name Qt cannot hold: made here, then written in place; removed again
// when the write fails.
FileWriteResult writeNewUnnamedFile(const QString &target, const QByteArray &native, QByteArrayView body,
                                    QByteArrayView tail)
{
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        FileWriteResult result;
        result.error = systemReason(errno);
        return result;
    }
    ::close(fd);
    FileWriteResult result = writeInPlace(target, body, tail);
    if (result.ok)
        result.stamp = fileStamp(target);
    else
        ::unlink(native.constData());
    return result;
}

bool writeAllTo(QSaveFile &file, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Writes the file anew beside the old one and puts it in its place, with the old file's
// owner, mode and attributes (`old`, nullptr for a new file). When the new file cannot take
// them, nothing is written and `keepInPlace` is set: the old file is to be written over.
FileWriteResult writeReplacing(const QString &path, const QByteArray &native, const struct stat *old,
                               bool hadCapabilities, QByteArrayView body, QByteArrayView tail, bool *keepInPlace)
{
    FileWriteResult result;
    QSaveFile file(path);
    // Unbuffered, so that a failing write reports the system's reason at once.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.error = file.errorString();
        return result;
    }
    if (old) {
        const int fd = file.handle();
        // Owner and group first: changing them clears set-id bits. Then the exact mode
        // (set-id and sticky bits too; QSaveFile knows only the nine permission bits),
        // then the ACLs and other attributes, whose access ACL also sets the group bits.
        if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) && ::fchown(fd, old->st_uid, old->st_gid) != 0)
            *keepInPlace = true;
        else
            *keepInPlace = !dropAttributesNotIn(native, fd) || ::fchmod(fd, old->st_mode & 07777) != 0
                           || !copyAttributes(native, fd);
        if (*keepInPlace) {
            file.cancelWriting();
            return result;
        }
    }
    if (!writeAllTo(file, body) || !writeAllTo(file, tail)) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    // Writing took away the file capabilities given with the other attributes: give them
    // again. Should that fail, the save goes on and says they were lost.
    if (hadCapabilities)
        copyAttribute(native, file.handle(), kCapabilities);
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

FileWriteResult writeWholeFile(const QString &path, QByteArrayView body, QByteArrayView tail)
{
    // QSaveFile writes through the links to the file they name; so do the checks.
    const QFileInfo info(path);
    const QString target = info.exists() ? info.canonicalFilePath() : path;
    const QByteArray native = fileNameToNative(target);
    struct stat st {};
    const bool exists = !path.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
    // QSaveFile cannot name a file whose name is not UTF-8: such a file is written in place,
    // made first when it is new.
    const bool unnamedByQt = hasRawBytes(target);
    if (unnamedByQt && !exists)
        return writeNewUnnamedFile(target, native, body, tail);
    const bool hadCapabilities = exists && hasCapabilities(native);
    auto afterWrite = [&](FileWriteResult result) {
        if (result.ok) {
            result.stamp = fileStamp(target);
            if (exists) {
                result.lostModeBits = lostModeBits(st, target);
                result.lostCapabilities = hadCapabilities && !hasCapabilities(native);
            }
        }
        return result;
    };
    if (exists) {
        const bool sharedByLinks = st.st_nlink > 1;
        const bool folderClosed = !mayAccess(fileNameToNative(QFileInfo(target).absolutePath()), W_OK | X_OK)
                                  && mayAccess(native, W_OK);
        if (sharedByLinks || folderClosed || unnamedByQt)
            return afterWrite(writeInPlace(target, body, tail));
    }
    // Replacing the file would hand it to this user or drop what it carries: write over it.
    bool keepInPlace = false;
    FileWriteResult result = writeReplacing(path, native, exists ? &st : nullptr, hadCapabilities, body, tail, &keepInPlace);
    if (keepInPlace)
        return afterWrite(writeInPlace(target, body, tail));
    return afterWrite(result);
}

QByteArrayView saveTail(QByteArrayView body)
{
    // A lone CR ends a line too: a CR-only file already ends with its own line break.
    if (!body.isEmpty() && (body.back() == '\n' || body.back() == '\r'))
        return {};
    return QByteArrayView("\r\n", 2);
}
