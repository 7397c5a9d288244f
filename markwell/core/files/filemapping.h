#pragma once

#include <QByteArrayView>

// A regular file's bytes mapped read-only for as long as this object lives. Reading them
// needs no buffer of its own. Should another program cut the file short meanwhile, the pages
// it lost read as zeros instead of stopping this program with a bus error.
class FileMapping
{
public:
    FileMapping() = default;
    // Maps the first `size` bytes of the open file; an empty mapping when that fails.
    FileMapping(int fd, qint64 size);
    FileMapping(FileMapping &&other) noexcept;
    FileMapping &operator=(FileMapping &&other) noexcept;
    FileMapping(const FileMapping &) = delete;
    FileMapping &operator=(const FileMapping &) = delete;
    ~FileMapping();

    bool isMapped() const { return m_data != nullptr; }
    QByteArrayView bytes() const { return QByteArrayView(m_data, m_size); }
    // Whether pages were lost (read as zeros) since the file was mapped.
    bool lostPages() const;

private:
    void release();
    const char *m_data = nullptr;
    qsizetype m_size = 0;
    int m_guard = -1; // the slot that lets the bus-error handler recognise these pages
};
