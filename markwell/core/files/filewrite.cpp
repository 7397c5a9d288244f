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
    if (unnamedByQt && !exists) {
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
    const bool hadCapabilities = exists && hasCapabilities(native);
    auto inPlace = [&] {
        FileWriteResult result = writeInPlace(target, body, tail);
        if (result.ok) {
            result.stamp = fileStamp(target);
            result.lostModeBits = lostModeBits(st, target);
            result.lostCapabilities = hadCapabilities && !hasCapabilities(native);
        }
        return result;
    };
    if (exists) {
        const bool sharedByLinks = st.st_nlink > 1;
        const bool folderClosed = !mayAccess(fileNameToNative(QFileInfo(target).absolutePath()), W_OK | X_OK)
                                  && mayAccess(native, W_OK);
        if (sharedByLinks || folderClosed || unnamedByQt)
            return inPlace();
    }

    FileWriteResult result;
    bool keptInPlace = false; // what the new file could not take is kept by writing over the old
    {
        QSaveFile file(path);
        // Unbuffered, so that a failing write reports the system's reason at once.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            result.error = file.errorString();
            return result;
        }
        if (exists) {
            const int fd = file.handle();
            // Owner and group first: changing them clears set-id bits. Then the exact mode
            // (set-id and sticky bits too; QSaveFile knows only the nine permission bits),
            // then the ACLs and other attributes, whose access ACL also sets the group bits.
            if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) && ::fchown(fd, st.st_uid, st.st_gid) != 0)
                keptInPlace = true;
            else
                keptInPlace = !dropAttributesNotIn(native, fd) || ::fchmod(fd, st.st_mode & 07777) != 0
                              || !copyAttributes(native, fd);
        }
        if (keptInPlace) {
            file.cancelWriting();
        } else {
            auto writeAll = [&file](QByteArrayView bytes) {
                qsizetype done = 0;
                while (done < bytes.size()) {
                    const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
                    if (n <= 0)
                        return false;
                    done += n;
                }
                return true;
            };
            if (!writeAll(body) || !writeAll(tail)) {
                result.error = file.errorString();
                file.cancelWriting();
                return result;
            }
            // Writing took away the file capabilities given with the other attributes: give
            // them again. Should that fail, the save goes on and says they were lost.
            if (hadCapabilities)
                copyAttribute(native, file.handle(), kCapabilities);
            if (!file.commit()) {
                result.error = file.errorString();
                return result;
            }
        }
    }
    // Replacing the file would hand it to this user or drop what it carries: write over it.
    if (keptInPlace)
        return inPlace();
    result.ok = true;
    result.stamp = fileStamp(target);
    if (exists) {
        result.lostModeBits = lostModeBits(st, target);
        result.lostCapabilities = hadCapabilities && !hasCapabilities(native);
    }
    return result;
}

QByteArrayView saveTail(QByteArrayView body)
{
    // A lone CR ends a line too: a CR-only file already ends with its own line break.
    if (!body.isEmpty() && (body.back() == '\n' || body.back() == '\r'))
        return {};
    return QByteArrayView("\r\n", 2);
}
