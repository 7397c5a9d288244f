/*
 * Keeps the kept-content folder setting in one function-local static, and writes and reads the
 * kept-copy format: a magic line, a percent-encoded path line, a length line, a blank line, then
 * the old bytes. readKeptContent refuses the file while a writer's flock is held, and unless those
 * three lines and the length all match.
 */
#include "core/files/keptcontent.h"

#include "core/files/fdio.h"
#include "core/files/nativename.h"

#include <QList>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

QString &keptFolderSetting()
{
    static QString folder;
    return folder;
}

const QByteArray kKeptMagic = QByteArrayLiteral("Markwell content kept during a save 1");

} // namespace

QByteArray keptHeader(const QByteArray &nativePath, qint64 length)
{
    // Percent-encoding keeps newlines out of the path, so the first blank line always ends the
    // header.
    return kKeptMagic + "\npath: " + nativePath.toPercentEncoding() + "\nlength: " + QByteArray::number(length)
           + "\n\n";
}

void setKeptContentFolder(const QString &folder)
{
    keptFolderSetting() = folder;
}

QString keptContentFolder()
{
    return keptFolderSetting();
}

std::optional<KeptContent> readKeptContent(const QString &file)
{
    const int fd = ::open(fileNameToNative(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    FdCloser closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    // A writer that is running holds it locked.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return std::nullopt;
    QByteArray bytes;
    if (!readAllFrom(fd, st.st_size, bytes))
        return std::nullopt;
    const qsizetype end = bytes.indexOf("\n\n");
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = bytes.first(end).split('\n');
    if (lines.size() != 3 || lines[0] != kKeptMagic || !lines[1].startsWith("path: ")
        || !lines[2].startsWith("length: "))
        return std::nullopt;
    bool ok = false;
    // mid(8) skips "length: " and mid(6) below skips "path: "; the length must equal the bytes
    // after the blank line, so a copy cut short is refused.
    const qint64 length = lines[2].mid(8).toLongLong(&ok);
    if (!ok || length != bytes.size() - end - 2)
        return std::nullopt;
    KeptContent kept;
    kept.path = fileNameFromNative(QByteArray::fromPercentEncoding(lines[1].mid(6)));
    kept.bytes = bytes.sliced(end + 2);
    return kept;
}
