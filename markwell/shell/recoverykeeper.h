#pragma once
// Keeps a recovery copy of every modified document of one main window: a short while after
// the last change the text is taken from the control (one copy of its bytes) and written on
// a worker thread, so typing never waits for the disk. A save or a close without saving
// removes the copy. At start-up, copies left by a markwell that is no longer running are
// offered back.

#include "../core/files/recovery.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

class DocumentWindow;
class MainWindow;
class QTimer;

class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    explicit RecoveryKeeper(MainWindow &editor, const QString &folder = defaultRecoveryFolder(),
                            QObject *parent = nullptr);
    // Waits for the writes under way. Copies of documents still modified stay for the
    // next start.
    ~RecoveryKeeper() override;

    // False when the recovery folder cannot be used; the reason is in errorString().
    bool isActive() const { return m_store.isOpen(); }
    QString errorString() const { return m_store.errorString(); }

    // How long after the last change a copy is written, and the longest a steady stream
    // of changes may put it off (also how long after a failed write it is tried again).
    void setDelays(int quietMs, int longestMs);

    // Asks about each copy left by an instance that is no longer running: Yes brings it
    // back as a modified document, No discards it, Cancel keeps it for the next start.
    void offerLeftCopies();

    // Writes every modified document's copy now, on this thread, after the writes under
    // way (the session is ending).
    void flushNow();

    // The file that holds the document's copy (it may not exist yet).
    QString copyFile(DocumentWindow *window) const;

signals:
    // A copy was brought up to date on disk.
    void copyWritten(const QString &file);

private:
    struct Tracked {
        QPointer<DocumentWindow> window;
        QTimer *timer = nullptr;
        QElapsedTimer waiting; // since the oldest change not yet taken
        bool inFlight = false; // a write of this copy is under way
        bool again = false;    // and the text changed since it was taken
        // The text is taken into the same memory each time, made ready by the worker:
        // fresh memory for a large document costs more to fault in than the copy itself.
        QByteArray buffer;
        bool preparing = false; // and a copy waits for it
    };

    void attach(DocumentWindow *window, quint64 id);
    Tracked *find(DocumentWindow *window);
    void changed(quint64 id);
    void write(quint64 id);
    void written(quint64 id, const QString &file, const QString &error);
    void remove(quint64 id, bool forget);
    void prepareBuffer(quint64 id, Tracked &t);
    void bufferReady(quint64 id, QByteArray buffer);
    RecoveryCopy snapshot(Tracked &t);
    DocumentWindow *restore(const RecoveryStore::Claimed &claimed);

    MainWindow &m_editor;
    RecoveryStore m_store;
    QHash<quint64, Tracked> m_tracked; // by copy id
    QThreadPool m_pool; // one thread, so the jobs of a copy run in the order they were given
    int m_quietMs = 2000;
    int m_longestMs = 10000;
    quint64 m_restoringId = 0;
    bool m_failureTold = false; // the user knows copies cannot be written now
};
