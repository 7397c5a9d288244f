#pragma once
// Reading and writing through file descriptors, for the file code of the core.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <unistd.h>

// The system's description of an errno value.
QString systemReason(int error);

// Closes the descriptor when it goes out of scope.
struct FdCloser {
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads from the start to the end of the file, which may have grown since `size` was taken.
bool readAllFrom(int fd, qint64 size, QByteArray &out);
// Writes all of `bytes` at `offset`; false with errno set when that fails.
bool writeAllAt(int fd, qint64 offset, QByteArrayView bytes);
// Copies `size` bytes from one file at `fromOffset` into another at `toOffset`.
bool copyContent(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size);
// Writes the folder out, so that a name made or renamed in it lasts through a crash.
void syncFolder(const QByteArray &nativeFolder);
