#pragma once

#include <QString>

struct stat;

// What a file looked like when it was read or written, to notice changes made by others.
// The change time too: a program can put the old modification time back, never that.
struct FileStamp {
    bool known = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 ctimeNs = 0;
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};
// The stamp of the regular file at `path` now; not known when there is none.
FileStamp fileStamp(const QString &path);
// The stamp of what `st` describes.
FileStamp stampOf(const struct stat &st);
