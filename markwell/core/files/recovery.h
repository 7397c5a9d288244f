#pragma once
// Copies of unsaved text kept aside, so that a crash, a kill or a power cut loses nothing.
// The recovery folder holds, for each running markwell, a lock file "<id>.lock" and a
// folder "<id>" of copies, one file per modified document. The lock tells whether the
// copies' owner is still running; copies of an owner that is gone may be taken over.

#include "core/files/filestamp.h"
#include "core/files/filewrite.h"
#include "core/files/keptcontent.h"
#include "core/files/textencoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QLockFile;

// One document's unsaved text, with what is needed to bring the document back.
struct RecoveryCopy {
    QString path;    // the document's file; empty for an untitled document
    QString caption;
    TextEncoding encoding = TextEncoding::Utf8; // the document's own encoding
    QByteArray text; // the text as the control holds it (UTF-8)
    // The document's file as it was last read or written, so that a save after restoring
    // still notices changes made to the file since.
    FileStamp stamp;
    // The text is the file's content from before a save that never finished, which may have
    // left the file half written.
    bool interruptedSave = false;

    friend bool operator==(const RecoveryCopy &, const RecoveryCopy &) = default;
};

// Where copies are kept: $XDG_STATE_HOME/markwell/recovery (an absolute XDG_STATE_HOME
// only), else ~/.local/state/markwell/recovery, else the application's data folder.
QString defaultRecoveryFolder();

// The file form of a copy: a short header, then the text in the document's own encoding
// (UTF-8 when the text has characters that encoding cannot hold).
QByteArray encodeRecoveryCopy(const RecoveryCopy &copy);
// Nothing when the bytes are not a whole copy (damaged, cut short, another format).
std::optional<RecoveryCopy> decodeRecoveryCopy(QByteArrayView file);

// Writes a copy atomically and durably, readable by the user only (0600). A failure gives
// the system's reason.
FileWriteResult writeRecoveryFile(const QString &file, const RecoveryCopy &copy);
// Nothing for a file that is not a regular file, a link among them.
std::optional<RecoveryCopy> readRecoveryFile(const QString &file);

// The recovery folder as one running instance sees it.
class RecoveryStore
{
public:
    explicit RecoveryStore(const QString &folder);
    // Releases the lock; this instance's folder goes if no copy is left in it.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // Makes the folders (0700) and takes this instance's lock; false, with errorString(),
    // when either fails.
    bool open();
    bool isOpen() const { return m_open; }
    QString errorString() const { return m_error; }

    QString folder() const { return m_folder; }
    QString instanceFolder() const;
    // Where in-place saves keep a file's old content until they have succeeded.
    QString keptFolder() const;
    // The file of this instance's copy `id`; ids are never reused within an instance.
    QString copyFile(quint64 id) const;
    quint64 newCopyId() { return ++m_lastId; }

    struct Claimed {
        quint64 id;     // now one of this instance's copies
        RecoveryCopy copy;
    };
    // Takes over the copies of every instance that is no longer running: they move into
    // this instance's folder under new ids. Copies of running instances are left alone.
    // Old content kept by a save that never finished becomes a copy too. A copy that cannot
    // be read (damaged, or not a regular file) is moved into damagedFolder(), never deleted,
    // and listed in damagedCopies().
    QList<Claimed> claimLeftCopies();
    QString damagedFolder() const;
    // The files the last claimLeftCopies() moved into damagedFolder().
    QStringList damagedCopies() const { return m_damaged; }

private:
    void claimInstance(const QString &id, QList<Claimed> &out);
    void claimKeptContents(QList<Claimed> &out);

    QString m_folder;
    QString m_id;
    std::unique_ptr<QLockFile> m_lock;
    bool m_open = false;
    QString m_error;
    quint64 m_lastId = 0;
    QStringList m_damaged;
};
