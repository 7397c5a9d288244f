/*
 * Lists extended attribute names with two calls, one for the size and one for the contents, and
 * uses them to make a new file's attributes match an old file's. The old file is always named by
 * path, the new one by descriptor; each function returns false at the first failure.
 */
#include "core/files/fileattributes.h"

#include <QList>

#include <sys/xattr.h>
#include <cerrno>
#include <optional>

namespace {

// The names of a file's extended attributes (ACLs among them); nothing when it has none or
// the file system keeps none.
std::optional<QList<QByteArray>> attributeNames(const QByteArray &native, int fd)
{
    for (;;) {
        const ssize_t size = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(native.constData(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional<QList<QByteArray>>(QList<QByteArray>()) : std::nullopt;
        QByteArray list(size, Qt::Uninitialized);
        const ssize_t got = fd >= 0 ? ::flistxattr(fd, list.data(), size_t(size))
                                    : ::listxattr(native.constData(), list.data(), size_t(size));
        // The list grew between the two calls: ask for its size again.
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return std::nullopt;
        list.truncate(got);
        QList<QByteArray> names = list.split('\0');
        // Each name ends in a NUL, so splitting leaves an empty last piece, dropped here.
        names.removeAll(QByteArray());
        return names;
    }
}

} // namespace

bool dropAttributesNotIn(const QByteArray &oldFile, int newFd)
{
    const auto oldNames = attributeNames(oldFile, -1);
    const auto newNames = attributeNames({}, newFd);
    if (!oldNames || !newNames)
        return false;
    for (const QByteArray &name : *newNames) {
        // ENODATA means the attribute is already gone, which is the wanted result.
        if (!oldNames->contains(name) && ::fremovexattr(newFd, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    return true;
}

bool copyAttributes(const QByteArray &oldFile, int newFd)
{
    const auto names = attributeNames(oldFile, -1);
    if (!names)
        return false;
    for (const QByteArray &name : *names) {
        if (!copyAttribute(oldFile, newFd, name.constData()))
            return false;
    }
    return true;
}

bool copyAttribute(const QByteArray &oldFile, int newFd, const char *name)
{
    const ssize_t size = ::getxattr(oldFile.constData(), name, nullptr, 0);
    // An attribute removed from the old file since it was listed counts as copied.
    if (size < 0)
        return errno == ENODATA;
    QByteArray value(size, Qt::Uninitialized);
    const ssize_t got = ::getxattr(oldFile.constData(), name, value.data(), size_t(size));
    return got >= 0 && ::fsetxattr(newFd, name, value.constData(), size_t(got), 0) == 0;
}
