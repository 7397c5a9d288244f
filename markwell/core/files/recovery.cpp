/*
 * Stores unsaved documents as copy files and takes over those of instances that died. encode and
 * decodeRecoveryCopy give the file form: a header of key lines ended by a blank line, then the
 * text. writeRecoveryFile and readRecoveryFile put it on disk and take it back. A RecoveryStore
 * must be opened first: open makes the folders private and takes this instance's lock.
 * claimLeftCopies then moves each readable copy of an unlocked instance, and each kept content
 * left by an unfinished in-place save, into this instance's folder under new ids.
 */
#include "core/files/recovery.h"

#include "core/app/documenttable.h"
#include "core/files/fdio.h"
#include "core/files/nativename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

const QByteArray kMagic = QByteArrayLiteral("Markwell recovery copy 1");

// Each name is written into the header and matched back by encodingNamed, so a name that changes
// makes copies already on disk unreadable.
QByteArray encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QByteArrayLiteral("UTF-8");
    case TextEncoding::Windows1252: return QByteArrayLiteral("Windows-1252");
    case TextEncoding::Utf16LE: return QByteArrayLiteral("UTF-16LE");
    case TextEncoding::Utf16BE: return QByteArrayLiteral("UTF-16BE");
    }
    return {};
}

std::optional<TextEncoding> encodingNamed(QByteArrayView name)
{
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Windows1252, TextEncoding::Utf16LE,
                           TextEncoding::Utf16BE}) {
        if (name == encodingName(e))
            return e;
    }
    return std::nullopt;
}

// The document's text in the encoding its file has, as a save writes it (UTF-16 with its
// byte-order mark, which the reading side expects).
std::optional<QByteArray> fromUtf8(TextEncoding encoding, QByteArrayView utf8)
{
    return encodeFromUtf8(utf8, encoding, true);
}

QByteArray toUtf8(TextEncoding encoding, QByteArrayView bytes)
{
    return decodeToUtf8(bytes.toByteArray(), encoding);
}

// body views either converted or the RecoveryCopy's own text, so that copy must stay alive while
// the EncodedCopy is used.
struct EncodedCopy {
    QByteArray header;
    QByteArray converted; // the text in another encoding, when it needed converting
    QByteArrayView body;
};

EncodedCopy encode(const RecoveryCopy &copy)
{
    EncodedCopy out;
    TextEncoding storedAs = TextEncoding::Utf8;
    out.body = copy.text;
    if (copy.encoding != TextEncoding::Utf8) {
        // Text the file's encoding cannot hold is kept as UTF-8; the document keeps its
        // encoding, so that saving it later asks the usual way.
        if (auto bytes = fromUtf8(copy.encoding, copy.text)) {
            out.converted = std::move(*bytes);
            out.body = out.converted;
            // encoding and stored-as differ only after a failed conversion; decodeRecoveryCopy
            // decodes the body by stored-as and gives the document encoding.
            storedAs = copy.encoding;
        }
    }
    QByteArray &h = out.header;
    h += kMagic + '\n';
    // Percent-encoding keeps newlines out of path and caption, so the first blank line is always
    // the end of the header.
    h += "path: " + fileNameToNative(copy.path).toPercentEncoding() + '\n';
    h += "caption: " + copy.caption.toUtf8().toPercentEncoding() + '\n';
    h += "encoding: " + encodingName(copy.encoding) + '\n';
    h += "stored-as: " + encodingName(storedAs) + '\n';
    if (copy.stamp.known) {
        const FileStamp &s = copy.stamp;
        h += "stamp: " + QByteArray::number(s.size) + ' ' + QByteArray::number(s.mtimeNs) + ' '
             + QByteArray::number(s.device) + ' ' + QByteArray::number(s.inode) + ' ' + QByteArray::number(s.ctimeNs)
             + '\n';
    }
    if (copy.interruptedSave)
        h += "interrupted-save: yes\n";
    // length counts the body in its stored encoding; decodeRecoveryCopy compares it with what
    // follows the header to catch a file cut short.
    h += "length: " + QByteArray::number(out.body.size()) + '\n';
    h += '\n';
    return out;
}

bool isInstanceId(const QString &name)
{
    // QUuid::Id128 gives 32 lowercase hex digits, so this matches names in the form m_id takes.
    static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}$"));
    return re.match(name).hasMatch();
}

// "<id>.copy"; the id, or 0 for any other name.
quint64 copyIdOf(const QString &name)
{
    if (!name.endsWith(QLatin1String(".copy")))
        return 0;
    bool ok = false;
    const quint64 id = QStringView(name).chopped(5).toULongLong(&ok);
    // "12.copy" gives 12, while "012.copy" parses to 12 but fails the round trip and gives 0;
    // "0.copy" also gives 0, an id newCopyId never hands out.
    return ok && QStringView(name).chopped(5) == QString::number(id) ? id : 0;
}

// Makes `path` and any missing folder above it, each private to the user.
bool makePrivateFolder(const QString &path, QString *error)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    // An existing folder is left as it is, permissions included; makeFolderPrivate tightens them.
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            *error = path + QStringLiteral(": ") + systemReason(ENOTDIR);
            return false;
        }
        return true;
    }
    const QString parent = QFileInfo(path).path();
    // Recursion ends at the root, whose parent path is itself.
    if (parent != path && !makePrivateFolder(parent, error))
        return false;
    // EEXIST is accepted in case another process made the folder between stat and mkdir.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *error = path + QStringLiteral(": ") + systemReason(errno);
        return false;
    }
    return true;
}

// Makes `path` like makePrivateFolder, but refuses it when it is a symbolic link: what the
// link points to is not markwell's to fill or to tighten.
bool makeOwnFolder(const QString &path, QString *error)
{
    if (!makePrivateFolder(path, error))
        return false;
    struct stat st {};
    // stat above followed links, so a link to a folder passed; lstat looks at the name itself.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        *error = path + QStringLiteral(": ") + systemReason(errno);
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        *error = path + QStringLiteral(": is a symbolic link, which markwell does not follow");
        return false;
    }
    return true;
}

// The folder itself private, even when it was made earlier with looser permissions; never
// through a symbolic link.
bool makeFolderPrivate(const QString &path, QString *error)
{
    if (!makeOwnFolder(path, error))
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // fchmod acts on the folder opened without following links, not on whatever the name points to
    // by then.
    if (fd < 0 || ::fchmod(fd, 0700) != 0) {
        *error = path + QStringLiteral(": ") + systemReason(errno);
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

QString defaultRecoveryFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored: "state" leads to ~/.local/state/markwell/recovery,
    // while an empty home or one that is the root falls back to the application's data folder.
    if (!QDir::isAbsolutePath(base)) {
        const QString home = QDir::homePath();
        base = home.isEmpty() || home == QDir::rootPath() ? QString() : home + QStringLiteral("/.local/state");
    }
    if (base.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    return QDir::cleanPath(base) + QStringLiteral("/markwell/recovery");
}

QByteArray encodeRecoveryCopy(const RecoveryCopy &copy)
{
    const EncodedCopy encoded = encode(copy);
    QByteArray out = encoded.header;
    out += encoded.body;
    return out;
}

std::optional<RecoveryCopy> decodeRecoveryCopy(QByteArrayView file)
{
    // A file without a blank line has no whole header and is refused.
    const qsizetype end = file.indexOf(QByteArrayView("\n\n"));
    if (end < 0)
        return std::nullopt;
    const QList<QByteArray> lines = file.first(end).toByteArray().split('\n');
    if (lines.isEmpty() || lines.first() != kMagic)
        return std::nullopt;
    RecoveryCopy copy;
    std::optional<TextEncoding> encoding, storedAs;
    qsizetype length = -1;
    // Keys not known here are skipped; a line without ": " refuses the whole copy.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return std::nullopt;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        if (key == "path") {
            copy.path = fileNameFromNative(QByteArray::fromPercentEncoding(value));
        } else if (key == "caption") {
            copy.caption = QString::fromUtf8(QByteArray::fromPercentEncoding(value));
        } else if (key == "encoding") {
            encoding = encodingNamed(value);
        } else if (key == "stored-as") {
            storedAs = encodingNamed(value);
        } else if (key == "stamp") {
            const QList<QByteArray> parts = value.split(' ');
            bool ok[5] = {};
            if (parts.size() == 5) {
                copy.stamp.size = parts[0].toLongLong(&ok[0]);
                copy.stamp.mtimeNs = parts[1].toLongLong(&ok[1]);
                copy.stamp.device = parts[2].toULongLong(&ok[2]);
                copy.stamp.inode = parts[3].toULongLong(&ok[3]);
                copy.stamp.ctimeNs = parts[4].toLongLong(&ok[4]);
            }
            // A stamp needs all five numbers: a wrong count leaves every ok false and refuses the
            // copy.
            if (!(ok[0] && ok[1] && ok[2] && ok[3] && ok[4]))
                return std::nullopt;
            copy.stamp.known = true;
        } else if (key == "interrupted-save") {
            copy.interruptedSave = value == "yes";
        } else if (key == "length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            if (!ok)
                return std::nullopt;
        }
    }
    const QByteArrayView body = file.sliced(end + 2);
    // encoding and stored-as are required; a missing length stays -1 and never equals a body size.
    if (!encoding || !storedAs || length != body.size())
        return std::nullopt;
    copy.encoding = *encoding;
    copy.text = toUtf8(*storedAs, body);
    return copy;
}

FileWriteResult writeRecoveryFile(const QString &file, const RecoveryCopy &copy)
{
    FileWriteResult result;
    const EncodedCopy encoded = encode(copy);
    // Written under a passing name, then renamed over the copy: a copy on disk is always whole.
    const QByteArray target = QFile::encodeName(file);
    // The passing name never ends in ".copy", so claimInstance deletes one left by a crash instead
    // of reading it.
    const QByteArray passing = target + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    const int fd = ::open(passing.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        result.error = systemReason(errno);
        return result;
    }
    const bool ok = writeAllAt(fd, 0, encoded.header) && writeAllAt(fd, encoded.header.size(), encoded.body)
                    && ::fsync(fd) == 0;
    // errno is saved before close, which may change it; a failed rename reports its own errno
    // instead.
    const int writeError = errno;
    ::close(fd);
    if (!ok || ::rename(passing.constData(), target.constData()) != 0) {
        result.error = systemReason(ok ? errno : writeError);
        ::unlink(passing.constData());
        return result;
    }
    // Syncing the folder makes the rename itself durable.
    syncFolder(QFile::encodeName(QFileInfo(file).path()));
    result.ok = true;
    return result;
}

std::optional<RecoveryCopy> readRecoveryFile(const QString &file)
{
    // A link planted in the folder is never followed: it could lead to any file of the user's.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QFile in;
    struct stat st {};
    // O_NONBLOCK keeps the open from waiting on a FIFO, which the S_ISREG check then refuses. Once
    // in.open succeeds QFile owns fd; before that it is closed here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    return decodeRecoveryCopy(in.readAll());
}

// m_id is 32 hex digits, the form isInstanceId accepts, and names both this instance's folder and
// its lock file.
RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
    , m_id(QUuid::createUuid().toString(QUuid::Id128))
{
}

RecoveryStore::~RecoveryStore()
{
    if (!m_open)
        return;
    // rmdir removes only an empty folder, so any copies still in it stay for a later start to
    // claim.
    QDir(m_folder).rmdir(m_id);
    m_lock->unlock();
}

bool RecoveryStore::open()
{
    if (m_open)
        return true;
    if (!makeFolderPrivate(m_folder, &m_error))
        return false;
    m_lock = std::make_unique<QLockFile>(m_folder + QLatin1Char('/') + m_id + QStringLiteral(".lock"));
    // An instance that runs for hours keeps its lock: only a dead owner makes a lock stale.
    m_lock->setStaleLockTime(0);
    // tryLock(0) does not wait; a lock already held fails at once.
    if (!m_lock->tryLock(0)) {
        m_error = m_lock->fileName() + QStringLiteral(": cannot be locked");
        m_lock.reset();
        return false;
    }
    QFile::setPermissions(m_lock->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // On failure the lock is given up again, so m_open stays false and the destructor has nothing
    // to undo.
    if (!makeFolderPrivate(instanceFolder(), &m_error) || !makeFolderPrivate(keptFolder(), &m_error)) {
        m_lock->unlock();
        m_lock.reset();
        return false;
    }
    m_open = true;
    return true;
}

QString RecoveryStore::instanceFolder() const
{
    return m_folder + QLatin1Char('/') + m_id;
}

QString RecoveryStore::damagedFolder() const
{
    return m_folder + QStringLiteral("/damaged");
}

QString RecoveryStore::keptFolder() const
{
    return m_folder + QStringLiteral("/kept");
}

QString RecoveryStore::copyFile(quint64 id) const
{
    return instanceFolder() + QLatin1Char('/') + QString::number(id) + QStringLiteral(".copy");
}

QList<RecoveryStore::Claimed> RecoveryStore::claimLeftCopies()
{
    QList<Claimed> out;
    // damagedCopies() describes only the latest call.
    m_damaged.clear();
    if (!m_open)
        return out;
    const QDir dir(m_folder);
    // Oldest instance folders come first, so their copies receive the lowest new ids.
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Time | QDir::Reversed)) {
        if (name != m_id && isInstanceId(name))
            claimInstance(name, out);
    }
    // Locks of instances that ended with no copies left.
    for (const QString &name : dir.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        const QString id = name.chopped(5);
        if (id == m_id || !isInstanceId(id) || dir.exists(id))
            continue;
        QLockFile lock(dir.filePath(name));
        lock.setStaleLockTime(0);
        // Succeeding means the owner is gone, and unlock then removes the lock file; a running
        // owner's lock fails tryLock and stays.
        if (lock.tryLock(0))
            lock.unlock();
    }
    claimKeptContents(out);
    return out;
}

void RecoveryStore::claimKeptContents(QList<Claimed> &out)
{
    const QDir dir(keptFolder());
    // System is listed so that entries other than regular files are seen too; readKeptContent
    // refuses them and they stay where they are.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Time | QDir::Reversed)) {
        const QString file = dir.filePath(name);
        std::optional<KeptContent> kept = readKeptContent(file);
        if (!kept)
            continue; // still being written, or damaged
        RecoveryCopy copy;
        copy.path = kept->path;
        copy.caption = fileCaption(kept->path); // as a document opened from the file is named
        // detectEncoding decides from the bytes, as the kept copy records no encoding.
        copy.encoding = detectEncoding(kept->bytes);
        copy.text = decodeToUtf8(std::move(kept->bytes), copy.encoding);
        // The half-written file is this program's own doing: saving over it asks nothing more.
        copy.stamp = fileStamp(copy.path);
        copy.interruptedSave = true;
        const quint64 mine = newCopyId();
        // The kept file is removed only after its copy is written; a failed write leaves it for a
        // later claim.
        if (!writeRecoveryFile(copyFile(mine), copy).ok)
            continue;
        QFile::remove(file);
        out.append({mine, std::move(copy)});
    }
}

void RecoveryStore::claimInstance(const QString &id, QList<Claimed> &out)
{
    QLockFile lock(m_folder + QLatin1Char('/') + id + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0))
        return; // its owner is running
    QDir folder(m_folder + QLatin1Char('/') + id);
    QList<std::pair<quint64, QString>> copies;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (const quint64 n = copyIdOf(name))
            copies.append({n, name});
        else
            folder.remove(name); // what an interrupted write left behind
    }
    // Sorting by old id keeps the copies in the order they were made: old 3, 7 and 12 get new ids
    // in that same order.
    std::sort(copies.begin(), copies.end());
    bool moved = false;
    for (const auto &[n, name] : copies) {
        std::optional<RecoveryCopy> copy = readRecoveryFile(folder.filePath(name));
        if (!copy) {
            // Kept aside, never deleted unread, and no longer in the way of the folder's end.
            const QString aside = damagedFolder() + QLatin1Char('/') + id + QLatin1Char('-') + name;
            // The instance id prefixes the name, so same-named copies of two instances do not meet
            // in damagedFolder().
            if (makeOwnFolder(damagedFolder(), &m_error)
                && ::rename(QFile::encodeName(folder.filePath(name)).constData(), QFile::encodeName(aside).constData()) == 0)
                m_damaged << aside;
            continue;
        }
        const quint64 mine = newCopyId();
        // A copy that fails to move stays behind, the rmdir below then fails too, and a later
        // claim tries again.
        if (!QFile::rename(folder.filePath(name), copyFile(mine)))
            continue;
        moved = true;
        out.append({mine, std::move(*copy)});
    }
    // One folder sync makes all the renames into this instance's folder durable.
    if (moved)
        syncFolder(QFile::encodeName(instanceFolder()));
    QDir(m_folder).rmdir(id);
    // Releasing the lock of a dead owner removes its lock file.
    lock.unlock();
}
