/*
 * Records a regular file's size, identity and times in nanoseconds, from a stat result or by
 * calling stat on a path.
 */
#include "core/files/filestamp.h"

#include "core/files/nativename.h"

#include <sys/stat.h>

FileStamp stampOf(const struct stat &st)
{
    FileStamp s;
    s.known = true;
    s.size = st.st_size;
    s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

FileStamp fileStamp(const QString &path)
{
    struct stat st {};
    // An empty path, a failing stat or a non-regular file give an unknown stamp.
    if (path.isEmpty() || ::stat(fileNameToNative(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return stampOf(st);
}
