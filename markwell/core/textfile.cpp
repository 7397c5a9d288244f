#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the
// C1 control with the same value, as browsers do.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t windows1252Char(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHighControls[b - 0x80];
    return b;
}

int windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == c)
            return 0x80 + i;
    }
    return -1;
}

void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

int utf8Width(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The byte order a UTF-16 mark at the start names: true for big-endian.
std::optional<bool> utf16MarkOrder(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE)
        return false;
    if (b0 == 0xFE && b1 == 0xFF)
        return true;
    return std::nullopt;
}

// Walks the UTF-16 units after the mark, calling `code` with each code point; false when
// the length is odd or a surrogate stands alone.
template<typename F>
bool forEachUtf16CodePoint(QByteArrayView bytes, bool bigEndian, F code)
{
    if (bytes.size() % 2)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data()) + 2;
    const qsizetype units = bytes.size() / 2 - 1;
    auto unit = [p, bigEndian](qsizetype i) -> char32_t {
        return bigEndian ? char32_t(p[2 * i] << 8 | p[2 * i + 1]) : char32_t(p[2 * i + 1] << 8 | p[2 * i]);
    };
    for (qsizetype i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= units)
                return false;
            const char32_t low = unit(i + 1);
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            code(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        } else {
            code(u);
        }
    }
    return true;
}

// Walks UTF-8 text (as the control holds it), calling `code` with each code point; false
// on a malformed sequence.
template<typename F>
bool forEachUtf8CodePoint(QByteArrayView utf8, F code)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        char32_t cp;
        int len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else return false;
        if (end - p < len)
            return false;
        for (int i = 1; i < len; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (!code(cp))
            return false;
        p += len;
    }
    return true;
}

void appendUtf16(QByteArray &out, char32_t c, bool bigEndian)
{
    auto put = [&out, bigEndian](char32_t u) {
        const char hi = char(u >> 8);
        const char lo = char(u & 0xFF);
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    };
    if (c >= 0x10000) {
        c -= 0x10000;
        put(0xD800 + (c >> 10));
        put(0xDC00 + (c & 0x3FF));
    } else {
        put(c);
    }
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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

struct FdCloser {
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads from the start to the end of the file, which may have grown since `size` was taken.
bool readAllFrom(int fd, qint64 size, QByteArray &out)
{
    out.resize(size);
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, out.data() + got, size_t(size - got), off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    out.truncate(got);
    if (got < size)
        return true;
    char more[16 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd, more, sizeof more, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(more, n);
        got += n;
    }
}

bool writeAllAt(int fd, qint64 offset, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

// Copies `size` bytes from one file at `fromOffset` into another at `toOffset`.
bool copyContent(int from, qint64 fromOffset, int to, qint64 toOffset, qint64 size)
{
    QByteArray buffer(qsizetype(qMin<qint64>(size, 1 << 20)), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(from, buffer.data(), size_t(qMin<qint64>(buffer.size(), size - done)),
                                  off_t(fromOffset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        if (!writeAllAt(to, toOffset + done, QByteArrayView(buffer.data(), n)))
            return false;
        done += n;
    }
    return true;
}

bool mayAccess(const QByteArray &native, int mode)
{
    return ::faccessat(AT_FDCWD, native.constData(), mode, AT_EACCESS) == 0;
}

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
        if (got < 0 && errno == ERANGE)
            continue; // grew meanwhile
        if (got < 0)
            return std::nullopt;
        list.truncate(got);
        QList<QByteArray> names = list.split('\0');
        names.removeAll(QByteArray());
        return names;
    }
}

// Takes from the new file what it inherited (a folder's default ACL) and the old one lacks.
bool dropAttributesNotIn(const QByteArray &oldFile, int newFd)
{
    const auto oldNames = attributeNames(oldFile, -1);
    const auto newNames = attributeNames({}, newFd);
    if (!oldNames || !newNames)
        return false;
    for (const QByteArray &name : *newNames) {
        if (!oldNames->contains(name) && ::fremovexattr(newFd, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    return true;
}

// Gives the new file every extended attribute of the old one: its ACLs, and the attributes
// of users and of the system's security modules.
bool copyAttributes(const QByteArray &oldFile, int newFd)
{
    const auto names = attributeNames(oldFile, -1);
    if (!names)
        return false;
    for (const QByteArray &name : *names) {
        const ssize_t size = ::getxattr(oldFile.constData(), name.constData(), nullptr, 0);
        if (size < 0) {
            if (errno == ENODATA)
                continue;
            return false;
        }
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got = ::getxattr(oldFile.constData(), name.constData(), value.data(), size_t(size));
        if (got < 0)
            return false;
        if (::fsetxattr(newFd, name.constData(), value.constData(), size_t(got), 0) != 0)
            return false;
    }
    return true;
}

// Which of the set-user-ID, set-group-ID and sticky bits the file had before and lacks now.
int lostModeBits(const struct stat &before, const QString &path)
{
    struct stat now {};
    if (::stat(QFile::encodeName(path).constData(), &now) != 0)
        return 0;
    return int(before.st_mode & 07000 & ~now.st_mode);
}

QString &keptFolderSetting()
{
    static QString folder;
    return folder;
}

const QByteArray kKeptMagic = QByteArrayLiteral("Markwell content kept during a save 1");

QByteArray keptHeader(const QByteArray &nativePath, qint64 length)
{
    return kKeptMagic + "\npath: " + nativePath.toPercentEncoding() + "\nlength: " + QByteArray::number(length)
           + "\n\n";
}

// A new file private to the user, locked for as long as this process holds it open, so that
// another markwell never takes a copy whose write is still under way.
struct KeptFile {
    int fd = -1;
    QByteArray name;

    bool create(const QString &folder, const QString &fileName)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
            name = QFile::encodeName(folder + QLatin1Char('/') + fileName + QStringLiteral(".old-") + suffix);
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
        if (fd < 0)
            return;
        ::unlink(name.constData());
        ::close(fd);
        fd = -1;
    }
    // Leaves the file for a later start to offer.
    void keep()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    ~KeptFile() { discard(); }
};

void syncFolderOf(const QByteArray &nativeFile)
{
    const qsizetype slash = nativeFile.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? nativeFile.left(slash) : QByteArray("/");
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes over the file itself, so that its inode, owner, links and every name stay as they
// are. The old content is first copied aside into a named file, which outlives a writer that
// is killed halfway, and put back if the write fails.
FileWriteResult writeInPlace(const QString &path, QByteArrayView body, QByteArrayView tail)
{
    FileWriteResult result;
    const QByteArray native = QFile::encodeName(path);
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
    syncFolderOf(aside.name);
    // Claim the room first, so that a full disk is found before the old text is touched.
    if (newSize > oldSize && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(newSize)) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL) {
        result.error = systemReason(errno);
        return result;
    }
    bool written = writeAllAt(fd, 0, body);
    if (written && g_inPlaceWriteHalfway)
        g_inPlaceWriteHalfway();
    written = written && writeAllAt(fd, body.size(), tail) && ::ftruncate(fd, off_t(newSize)) == 0 && ::fsync(fd) == 0;
    if (written) {
        result.ok = true;
        return result;
    }
    const int failure = errno;
    result.error = systemReason(failure);
    if (!copyContent(aside.fd, header.size(), fd, 0, oldSize) || ::ftruncate(fd, off_t(oldSize)) != 0
        || ::fsync(fd) != 0) {
        aside.keep();
        result.error += QStringLiteral("; the old content is kept in ") + QFile::decodeName(aside.name);
    }
    return result;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, sixteen bytes at a time.
        while (end - p >= 16) {
            quint64 words[2];
            std::memcpy(words, p, 16);
            if ((words[0] | words[1]) & 0x8080808080808080ULL)
                break;
            p += 16;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t min;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1; min = 0x80; cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2; min = 0x800; cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3; min = 0x10000; cp = c & 0x07;
        } else {
            return false;
        }
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const unsigned char cc = p[i];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

QByteArray windows1252ToUtf8(QByteArrayView bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes)
        appendUtf8(out, windows1252Char(static_cast<unsigned char>(ch)));
    return out;
}

std::optional<QByteArray> utf8ToWindows1252(QByteArrayView utf8)
{
    QByteArray out;
    out.reserve(utf8.size());
    const bool ok = forEachUtf8CodePoint(utf8, [&out](char32_t cp) {
        const int b = windows1252Byte(cp);
        if (b < 0)
            return false;
        out.append(char(b));
        return true;
    });
    if (!ok)
        return std::nullopt;
    return out;
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    if (const auto order = utf16MarkOrder(bytes)) {
        if (forEachUtf16CodePoint(bytes, *order, [](char32_t) {}))
            return *order ? TextEncoding::Utf16BE : TextEncoding::Utf16LE;
    }
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

qint64 utf8Length(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return bytes.size();
    case TextEncoding::Windows1252: {
        static const auto widths = [] {
            std::array<unsigned char, 256> w {};
            for (int b = 0; b < 256; ++b)
                w[b] = static_cast<unsigned char>(utf8Width(windows1252Char(static_cast<unsigned char>(b))));
            return w;
        }();
        qint64 total = 0;
        for (char ch : bytes)
            total += widths[static_cast<unsigned char>(ch)];
        return total;
    }
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        qint64 total = 0;
        forEachUtf16CodePoint(bytes, encoding == TextEncoding::Utf16BE,
                              [&total](char32_t c) { total += utf8Width(c); });
        return total;
    }
    }
    return bytes.size();
}

QByteArray decodeToUtf8(QByteArray bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return bytes;
    case TextEncoding::Windows1252:
        return windows1252ToUtf8(bytes);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        QByteArray out;
        out.reserve(qsizetype(utf8Length(bytes, encoding)));
        forEachUtf16CodePoint(bytes, encoding == TextEncoding::Utf16BE,
                              [&out](char32_t c) { appendUtf8(out, c); });
        return out;
    }
    }
    return bytes;
}

std::optional<QByteArray> encodeFromUtf8(QByteArrayView utf8, TextEncoding encoding, bool withMark)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return utf8.toByteArray();
    case TextEncoding::Windows1252:
        return utf8ToWindows1252(utf8);
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool bigEndian = encoding == TextEncoding::Utf16BE;
        QByteArray out;
        out.reserve(2 + 2 * utf8.size());
        if (withMark)
            appendUtf16(out, 0xFEFF, bigEndian);
        const bool ok = forEachUtf8CodePoint(utf8, [&out, bigEndian](char32_t c) {
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                return false;
            appendUtf16(out, c, bigEndian);
            return true;
        });
        if (!ok)
            return std::nullopt;
        return out;
    }
    }
    return std::nullopt;
}

namespace {

// Opens a regular file for reading and takes its stamp; -1 for anything else.
int openRegularFile(const QString &path, FileStamp &stamp)
{
    if (path.isEmpty())
        return -1;
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // Never open what is not a regular file: opening a FIFO would wait for a writer.
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    stamp = stampOf(st);
    return fd;
}

} // namespace

// A mapped file that another program truncates has pages with nothing behind them: touching
// one raises SIGBUS, which would end the program. While a mapping lives, its range is listed
// here, and the handler puts a page of zeros in place of a lost page, so that the read goes
// on. Faults elsewhere go to the handler that was there before.
namespace {

struct GuardedRange {
    std::atomic<quintptr> begin {0};
    std::atomic<quintptr> end {0};
    std::atomic<bool> lost {false};
};
// A few loads at a time at most: one per window that opens a file.
constexpr int kGuardSlots = 8;
GuardedRange g_guarded[kGuardSlots];
std::atomic<bool> g_slotTaken[kGuardSlots];
struct sigaction g_previousBusHandler {};
quintptr g_pageSize = 4096;

void onBusError(int signal, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    const auto address = reinterpret_cast<quintptr>(info->si_addr);
    for (GuardedRange &range : g_guarded) {
        const quintptr begin = range.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= range.end.load(std::memory_order_acquire))
            continue;
        void *page = reinterpret_cast<void *>(address & ~(g_pageSize - 1));
        // mmap is a plain system call here, safe in a handler.
        if (::mmap(page, g_pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            range.lost.store(true, std::memory_order_release);
            errno = savedErrno;
            return;
        }
    }
    errno = savedErrno;
    const struct sigaction &previous = g_previousBusHandler;
    // What the system would have done before calling it: a handler that relies on being
    // reset would otherwise see the same fault again and again.
    if (previous.sa_flags & SA_RESETHAND)
        ::signal(SIGBUS, SIG_DFL);
    if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signal);
    } else {
        // The fault repeats on return and ends the program as it would have without us.
        ::signal(SIGBUS, SIG_DFL);
    }
}

void installBusHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_pageSize = quintptr(::sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = onBusError;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &g_previousBusHandler);
    });
}

int guardRange(const char *data, qsizetype size)
{
    installBusHandler();
    for (int i = 0; i < kGuardSlots; ++i) {
        bool expected = false;
        if (!g_slotTaken[i].compare_exchange_strong(expected, true))
            continue;
        GuardedRange &range = g_guarded[i];
        range.lost.store(false, std::memory_order_relaxed);
        range.end.store(reinterpret_cast<quintptr>(data) + quintptr(size), std::memory_order_release);
        range.begin.store(reinterpret_cast<quintptr>(data), std::memory_order_release);
        return i;
    }
    return -1;
}

void unguardRange(int slot)
{
    GuardedRange &range = g_guarded[slot];
    range.begin.store(0, std::memory_order_release);
    range.end.store(0, std::memory_order_release);
    g_slotTaken[slot].store(false, std::memory_order_release);
}

} // namespace

FileMapping::FileMapping(int fd, qint64 size)
{
    if (size <= 0 || quint64(size) > std::numeric_limits<size_t>::max())
        return;
    // Populated at once: one call instead of a page fault every few pages.
    void *data = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED)
        return;
    m_guard = guardRange(static_cast<const char *>(data), qsizetype(size));
    if (m_guard < 0) {
        // Unguarded pages could end the program: read this file into a buffer instead.
        ::munmap(data, size_t(size));
        return;
    }
    m_data = static_cast<const char *>(data);
    m_size = qsizetype(size);
}

FileMapping::FileMapping(FileMapping &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_guard(std::exchange(other.m_guard, -1))
{
}

FileMapping &FileMapping::operator=(FileMapping &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_guard = std::exchange(other.m_guard, -1);
    }
    return *this;
}

FileMapping::~FileMapping()
{
    release();
}

bool FileMapping::lostPages() const
{
    return m_guard >= 0 && g_guarded[m_guard].lost.load(std::memory_order_acquire);
}

void FileMapping::release()
{
    if (!m_data)
        return;
    // Off the list before the pages go, so the handler never replaces a page reused since.
    unguardRange(m_guard);
    ::munmap(const_cast<char *>(m_data), size_t(m_size));
    m_data = nullptr;
    m_size = 0;
    m_guard = -1;
}

FileStamp fileStamp(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return stampOf(st);
}

FileReadResult readWholeFile(const QString &path)
{
    FileReadResult result;
    const int fd = openRegularFile(path, result.stamp);
    if (fd < 0)
        return result;
    FdCloser closer{fd};
    result.ok = readAllFrom(fd, result.stamp.size, result.bytes);
    if (!result.ok)
        result.bytes.clear();
    return result;
}

qint64 availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    while (!meminfo.atEnd()) {
        const QByteArray line = meminfo.readLine();
        if (line.startsWith("MemAvailable:")) {
            bool ok = false;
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
    const qint64 fewestTextBytes = utf16Mark ? (fileSize - 2) / 2 : fileSize;
    if (fewestTextBytes > limits.maxTextBytes)
        return LoadRefusal::TooLarge;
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

namespace {
// Whether showing the loaded text would take more memory than is available.
bool tooLargeToShow(TextLoadResult &result, const LoadLimits &limits)
{
    if (limits.availableMemory < 0 || result.utf8.size() < kLongLineBytes)
        return false;
    // Where even the worst case fits, the lines need not be measured.
    if (qint64(result.utf8.size()) * kLongLineMemoryFactor <= limits.availableMemory)
        return false;
    const qint64 needed = memoryToShow(result.utf8);
    if (needed <= limits.availableMemory)
        return false;
    result.status = TextLoadResult::NotEnoughMemory;
    result.memoryNeeded = needed;
    result.utf8 = QByteArray();
    result.mapping = FileMapping();
    return true;
}
} // namespace

TextLoadResult loadTextFile(const QString &path, const LoadLimits &limits, FileReading reading)
{
    TextLoadResult result;
    const int fd = openRegularFile(path, result.stamp);
    if (fd < 0)
        return result;
    FdCloser closer{fd};
    result.fileSize = result.stamp.size;

    char mark[2] = {};
    ssize_t got;
    do {
        got = ::pread(fd, mark, 2, 0);
    } while (got < 0 && errno == EINTR);
    const bool utf16 = got == 2 && utf16MarkOrder(QByteArrayView(mark, 2)).has_value();
    switch (checkLoadSize(result.fileSize, utf16, limits)) {
    case LoadRefusal::TooLarge:
        result.status = TextLoadResult::TooLarge;
        return result;
    case LoadRefusal::NotEnoughMemory:
        result.status = TextLoadResult::NotEnoughMemory;
        result.memoryNeeded = result.fileSize * kLoadMemoryFactor;
        return result;
    case LoadRefusal::None:
        break;
    }

    if (reading == FileReading::Mapped || (reading == FileReading::BySize && result.fileSize >= kMapFromBytes)) {
        // A buffer of the file's size would be cleared by the system only to be written over.
        FileMapping mapping(fd, result.fileSize);
        if (mapping.isMapped()) {
            const QByteArrayView bytes = mapping.bytes();
            result.encoding = detectEncoding(bytes);
            if (utf8Length(bytes, result.encoding) > limits.maxTextBytes) {
                result.status = TextLoadResult::TooLarge;
                return result;
            }
            if (result.encoding == TextEncoding::Utf8) {
                result.utf8 = QByteArray::fromRawData(bytes.data(), bytes.size());
                result.mapping = std::move(mapping);
            } else {
                result.utf8 = decodeToUtf8(QByteArray::fromRawData(bytes.data(), bytes.size()), result.encoding);
            }
            // Cut short while it was read: read what is there now, as a buffer would have.
            if (!result.mapping.lostPages() && !mapping.lostPages()) {
                result.status = TextLoadResult::Ok;
                tooLargeToShow(result, limits);
                return result;
            }
            result.utf8 = QByteArray();
            result.mapping = FileMapping();
        }
    }

    QByteArray bytes;
    if (!readAllFrom(fd, result.fileSize, bytes))
        return result;
    result.encoding = detectEncoding(bytes);
    // Counted before converting: an 8-bit file can grow to three times its size.
    if (utf8Length(bytes, result.encoding) > limits.maxTextBytes) {
        result.status = TextLoadResult::TooLarge;
        return result;
    }
    result.utf8 = decodeToUtf8(std::move(bytes), result.encoding);
    result.status = TextLoadResult::Ok;
    tooLargeToShow(result, limits);
    return result;
}

void (*g_inPlaceWriteHalfway)() = nullptr;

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
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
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
    const qint64 length = lines[2].mid(8).toLongLong(&ok);
    if (!ok || length != bytes.size() - end - 2)
        return std::nullopt;
    KeptContent kept;
    kept.path = QFile::decodeName(QByteArray::fromPercentEncoding(lines[1].mid(6)));
    kept.bytes = bytes.sliced(end + 2);
    return kept;
}

FileWriteResult writeWholeFile(const QString &path, QByteArrayView body, QByteArrayView tail)
{
    // QSaveFile writes through the links to the file they name; so do the checks.
    const QFileInfo info(path);
    const QString target = info.exists() ? info.canonicalFilePath() : path;
    const QByteArray native = QFile::encodeName(target);
    struct stat st {};
    const bool exists = !path.isEmpty() && ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode);
    auto inPlace = [&] {
        FileWriteResult result = writeInPlace(target, body, tail);
        if (result.ok) {
            result.stamp = fileStamp(target);
            result.lostModeBits = lostModeBits(st, target);
        }
        return result;
    };
    if (exists) {
        const bool sharedByLinks = st.st_nlink > 1;
        const bool folderClosed = !mayAccess(QFile::encodeName(QFileInfo(target).absolutePath()), W_OK | X_OK)
                                  && mayAccess(native, W_OK);
        if (sharedByLinks || folderClosed)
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
    if (exists)
        result.lostModeBits = lostModeBits(st, target);
    return result;
}

QByteArrayView saveTail(QByteArrayView body)
{
    // A lone CR ends a line too: a CR-only file already ends with its own line break.
    if (!body.isEmpty() && (body.back() == '\n' || body.back() == '\r'))
        return {};
    return QByteArrayView("\r\n", 2);
}
