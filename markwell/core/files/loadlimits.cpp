/*
 * Sizes loads against the text limit and the memory available: availableMemory feeds
 * systemLoadLimits, and longestLine feeds memoryToShow.
 */
#include "core/files/loadlimits.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

qint64 availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (line.startsWith("MemAvailable:")) {
            bool ok = false;
            // mid(13) skips "MemAvailable:"; the figure is in kB, so "MemAvailable: 2048 kB" gives
            // 2097152 bytes.
            const qint64 kb = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kb * 1024 : -1;
        }
    }
    return -1;
}

LoadLimits systemLoadLimits()
{
    return LoadLimits {kMaxTextBytes, availableMemory()};
}

LoadRefusal checkLoadSize(qint64 fileSize, bool utf16Mark, const LoadLimits &limits)
{
    // UTF-16 text of ASCII shrinks to half after its 2-byte mark: a 10-byte file counts as 4 text
    // bytes.
    const qint64 fewestTextBytes = utf16Mark ? (fileSize - 2) / 2 : fileSize;
    if (fewestTextBytes > limits.maxTextBytes)
        return LoadRefusal::TooLarge;
    // Unknown memory (-1) skips the check; with 3 GiB available, a file over 1 GiB is refused.
    if (limits.availableMemory >= 0 && fileSize > limits.availableMemory / kLoadMemoryFactor)
        return LoadRefusal::NotEnoughMemory;
    return LoadRefusal::None;
}

qint64 longestLine(QByteArrayView text)
{
    qint64 longest = 0;
    const char *p = text.data();
    const char *end = p + text.size();
    while (p < end) {
        const char *lf = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        const char *stop = lf ? lf : end;
        // A CR-only text has no LF: its CRs end the lines within this stretch.
        const char *start = p;
        // In "ab\rcde" with no LF, the CR at 2 gives a 2-byte line and the rest a 3-byte one; in
        // CR LF the CR closes the line and leaves an empty remainder before the LF.
        for (const char *cr; (cr = static_cast<const char *>(std::memchr(start, '\r', size_t(stop - start))));)
        {
            longest = qMax<qint64>(longest, cr - start);
            start = cr + 1;
        }
        longest = qMax<qint64>(longest, stop - start);
        p = stop + 1;
    }
    return longest;
}

qint64 memoryToShow(QByteArrayView utf8)
{
    const int factor = longestLine(utf8) >= kLongLineBytes ? kLongLineMemoryFactor : kLoadMemoryFactor;
    return qint64(utf8.size()) * factor;
}
