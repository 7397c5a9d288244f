#include "recoverykeeper.h"

#include "../text/desktop.h"
#include "documentwindow.h"
#include "mainwindow.h"
#include "../text/textcontrol.h"
#include "producttitle.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The keepers of this process, for the ways out that pass no event loop.
QList<RecoveryKeeper *> &liveKeepers()
{
    static QList<RecoveryKeeper *> keepers;
    return keepers;
}

void flushAll()
{
    for (RecoveryKeeper *keeper : std::as_const(liveKeepers()))
        keeper->flushNow();
}

int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int signal)
{
    const int savedErrno = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &number, 1);
    errno = savedErrno;
}

// SIGTERM, SIGHUP and SIGINT write every copy out before the program ends as the signal
// asks; a signal the program was started to ignore stays ignored. Qt ends the program with
// exit() when the display goes away: copies are written then too.
void flushOnEveryWayOut()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    std::atexit(flushAll);
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, [] {
        char number = 0;
        if (::read(g_signalPipe[0], &number, 1) != 1)
            return;
        flushAll();
        liveKeepers().clear(); // written: nothing more to do on the way out
        std::signal(number, SIG_DFL);
        std::raise(number);
    });
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

RecoveryKeeper::RecoveryKeeper(MainWindow &editor, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_store(folder)
{
    m_pool.setMaxThreadCount(1);
    if (!m_store.open()) {
        qWarning("Markwell keeps no recovery copies: %s", qPrintable(m_store.errorString()));
        return;
    }
    // Saves that write over a file in place keep its old content here, where the next start finds it.
    setKeptContentFolder(m_store.keptFolder());
    connect(&editor, &MainWindow::documentCreated, this, [this](DocumentWindow *window) {
        attach(window, m_restoringId);
        m_restoringId = 0;
    });
    for (DocumentWindow *window : editor.documentWindows())
        attach(window, 0);
    // Whatever ends the event loop (Exit among them) leaves the copies up to date.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &RecoveryKeeper::flushNow);
    liveKeepers().append(this);
    flushOnEveryWayOut();
}

RecoveryKeeper::~RecoveryKeeper()
{
    liveKeepers().removeAll(this);
    m_pool.waitForDone();
    if (m_store.isOpen() && keptContentFolder() == m_store.keptFolder())
        setKeptContentFolder(QString());
}

void RecoveryKeeper::setDelays(int quietMs, int longestMs)
{
    m_quietMs = quietMs;
    m_longestMs = longestMs;
}

void RecoveryKeeper::attach(DocumentWindow *window, quint64 id)
{
    if (!id)
        id = m_store.newCopyId();
    Tracked &t = m_tracked[id];
    t.window = window;
    t.timer = new QTimer(this);
    t.timer->setSingleShot(true);
    connect(t.timer, &QTimer::timeout, this, [this, id] { write(id); });
    connect(window->text(), &TextControl::changed, this, [this, id] { changed(id); });
    connect(window, &DocumentWindow::saved, this, [this, id] { remove(id, false); });
    connect(window, &DocumentWindow::unloaded, this, [this, id] { remove(id, true); });
    // Deleted without closing (the program is ending): its copy stays for the next start.
    connect(window, &QObject::destroyed, this, [this, id] {
        if (auto it = m_tracked.find(id); it != m_tracked.end()) {
            delete it->timer;
            m_tracked.erase(it);
        }
    });
}

RecoveryKeeper::Tracked *RecoveryKeeper::find(DocumentWindow *window)
{
    for (Tracked &t : m_tracked) {
        if (t.window == window)
            return &t;
    }
    return nullptr;
}

QString RecoveryKeeper::copyFile(DocumentWindow *window) const
{
    for (auto it = m_tracked.begin(); it != m_tracked.end(); ++it) {
        if (it->window == window)
            return m_store.copyFile(it.key());
    }
    return {};
}

void RecoveryKeeper::changed(quint64 id)
{
    auto it = m_tracked.find(id);
    if (it == m_tracked.end())
        return;
    Tracked &t = *it;
    if (!t.waiting.isValid())
        t.waiting.start();
    if (t.waiting.elapsed() >= m_longestMs) {
        t.timer->stop();
        write(id);
    } else {
        t.timer->start(m_quietMs);
    }
}

namespace {
qsizetype withRoomToGrow(qsizetype length)
{
    return length + length / 16 + 4096;
}
} // namespace

void RecoveryKeeper::prepareBuffer(quint64 id, Tracked &t)
{
    t.preparing = true;
    const qsizetype length = t.window->text()->byteLength();
    m_pool.start([this, id, length] {
        QByteArray buffer;
        buffer.reserve(withRoomToGrow(length));
        buffer.resize(length);
        // Touch every page now, so that taking the text later only copies.
        for (qsizetype i = 0; i < length; i += 4096)
            buffer[i] = 0;
        // Moved along, so that the document holds the only reference and copies into it in place.
        QMetaObject::invokeMethod(this, [this, id, buffer = std::move(buffer)]() mutable {
            bufferReady(id, std::move(buffer));
        }, Qt::QueuedConnection);
    });
}

void RecoveryKeeper::bufferReady(quint64 id, QByteArray buffer)
{
    auto it = m_tracked.find(id);
    if (it == m_tracked.end())
        return;
    it->preparing = false;
    if (it->buffer.isNull())
        it->buffer = std::move(buffer);
    write(id);
}

RecoveryCopy RecoveryKeeper::snapshot(Tracked &t)
{
    DocumentWindow *window = t.window;
    RecoveryCopy copy;
    copy.path = window->filePath();
    copy.caption = window->caption();
    copy.encoding = window->encoding();
    copy.stamp = window->file().stamp;
    // Copied in the two pieces the control keeps the text in: asking for the text in one
    // piece would first join them, which costs as much again in a large document.
    const TextControl::Pieces pieces = window->text()->utf8Pieces();
    const qsizetype length = pieces.first.size() + pieces.second.size();
    QByteArray &buffer = t.buffer;
    if (!buffer.isDetached() || buffer.capacity() < length) {
        buffer = QByteArray();
        buffer.reserve(withRoomToGrow(length));
    }
    buffer.resize(length);
    if (!pieces.first.isEmpty())
        std::memcpy(buffer.data(), pieces.first.data(), size_t(pieces.first.size()));
    if (!pieces.second.isEmpty())
        std::memcpy(buffer.data() + pieces.first.size(), pieces.second.data(), size_t(pieces.second.size()));
    copy.text = buffer;
    return copy;
}

void RecoveryKeeper::write(quint64 id)
{
    auto it = m_tracked.find(id);
    if (it == m_tracked.end() || !it->window)
        return;
    Tracked &t = *it;
    if (!t.window->isModified()) {
        t.waiting.invalidate();
        return;
    }
    if (t.inFlight) {
        // One write of a copy at a time: at most one snapshot of a document waits in memory.
        t.again = true;
        return;
    }
    if (t.buffer.isNull()) {
        // The first copy of a document waits until the worker has its memory ready.
        if (!t.preparing)
            prepareBuffer(id, t);
        return;
    }
    t.waiting.invalidate();
    t.inFlight = true;
    const QString file = m_store.copyFile(id);
    m_pool.start([this, id, file, copy = snapshot(t)]() mutable {
        const FileWriteResult result = writeRecoveryFile(file, copy);
        copy.text = QByteArray(); // hands the buffer back before the window side hears of it
        QMetaObject::invokeMethod(this, [this, id, file, error = result.ok ? QString() : result.error] {
            written(id, file, error);
        }, Qt::QueuedConnection);
    });
}

void RecoveryKeeper::written(quint64 id, const QString &file, const QString &error)
{
    auto it = m_tracked.find(id);
    const bool tracked = it != m_tracked.end() && it->inFlight;
    if (tracked)
        it->inFlight = false;
    if (error.isEmpty()) {
        m_failureTold = false; // a later failure is told again
        emit copyWritten(file);
    } else {
        qWarning("Markwell could not write a recovery copy in %s: %s", qPrintable(m_store.instanceFolder()),
                 qPrintable(error));
        // Tried again later, as if the text had changed; typing does the same sooner.
        if (tracked && !it->again && !it->timer->isActive())
            it->timer->start(m_longestMs);
        if (!m_failureTold) {
            m_failureTold = true;
            QPointer<RecoveryKeeper> alive(this);
            m_editor.desktop().messageBox(
                &m_editor,
                QStringLiteral("Markwell cannot write copies of unsaved text in the folder ") + m_store.instanceFolder()
                    + QStringLiteral(":\n") + error
                    + QStringLiteral("\n\nA crash would lose the changes made since the last save. Markwell keeps "
                                     "trying; saving the documents keeps their text."),
                MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
            if (!alive)
                return;
            it = m_tracked.find(id); // the question ran events: look again
        }
    }
    if (tracked && it != m_tracked.end() && it->again) {
        it->again = false;
        write(id);
    }
}

void RecoveryKeeper::remove(quint64 id, bool forget)
{
    auto it = m_tracked.find(id);
    if (it == m_tracked.end())
        return;
    it->timer->stop();
    it->waiting.invalidate();
    it->again = false;
    // Freed on the worker: giving back a large buffer takes a while.
    QByteArray buffer = std::exchange(it->buffer, QByteArray());
    if (forget) {
        delete it->timer;
        m_tracked.erase(it);
    }
    // Behind any write of the same copy still under way.
    const QString file = m_store.copyFile(id);
    m_pool.start([file, buffer = std::move(buffer)]() mutable {
        QFile::remove(file);
        buffer = QByteArray();
    });
}

void RecoveryKeeper::flushNow()
{
    m_pool.waitForDone();
    for (auto it = m_tracked.begin(); it != m_tracked.end(); ++it) {
        Tracked &t = *it;
        t.timer->stop();
        t.waiting.invalidate();
        t.inFlight = false;
        t.again = false;
        if (!t.window || !t.window->isModified())
            continue;
        const QString file = m_store.copyFile(it.key());
        const FileWriteResult result = writeRecoveryFile(file, snapshot(t));
        if (result.ok)
            emit copyWritten(file);
        else
            qWarning("Markwell could not write a recovery copy: %s", qPrintable(result.error));
    }
}

void RecoveryKeeper::offerLeftCopies()
{
    if (!isActive()) {
        m_editor.desktop().messageBox(&m_editor,
                                      QStringLiteral("Markwell cannot keep copies of unsaved text, so a crash "
                                                     "would lose the changes made since the last save:\n")
                                          + m_store.errorString(),
                                      MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
        return;
    }
    const QList<RecoveryStore::Claimed> left = m_store.claimLeftCopies();
    if (const QStringList damaged = m_store.damagedCopies(); !damaged.isEmpty()) {
        m_editor.desktop().messageBox(&m_editor,
                                      QStringLiteral("Markwell found copies of unsaved text that it cannot read (")
                                          + QString::number(damaged.size())
                                          + QStringLiteral("). They are kept, unchanged, in the folder ")
                                          + m_store.damagedFolder() + QLatin1Char('.'),
                                      MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
    }
    for (const RecoveryStore::Claimed &claimed : left) {
        const QString question =
            claimed.copy.interruptedSave
                ? QStringLiteral("Markwell ended while it was saving [") + claimed.copy.caption
                      + QStringLiteral("], so the file may be only partly written. Its content from before that "
                                       "save was kept.") + QChar(10)
                      + QStringLiteral("Do you want to restore it?") + QChar(10) + QChar(10)
                      + QStringLiteral("Yes opens the kept content as a changed document, to be saved over the "
                                       "file; No discards it, Cancel asks again the next time Markwell starts.")
                : QStringLiteral("Markwell ended without saving the changes to [") + claimed.copy.caption
                      + QStringLiteral("].") + QChar(10) + QStringLiteral("Do you want to restore them?") + QChar(10)
                      + QChar(10)
                      + QStringLiteral("Yes restores the unsaved text as a changed document, No "
                                       "discards it, Cancel asks again the next time Markwell starts.");
        const int answer = m_editor.desktop().messageBox(&m_editor, question,
                                                         MessageButtons::YesNoCancel | MessageIcon::Exclamation, productTitle());
        if (answer == Desktop::Yes)
            restore(claimed);
        else if (answer == Desktop::No)
            QFile::remove(m_store.copyFile(claimed.id));
        // Cancel: the copy stays in this instance's folder, so the next start asks again.
    }
}

DocumentWindow *RecoveryKeeper::restore(const RecoveryStore::Claimed &claimed)
{
    m_restoringId = claimed.id;
    return m_editor.openDocumentWindow([this, &claimed](DocumentWindow *window) {
        const RecoveryCopy &copy = claimed.copy;
        // An untitled document stays untitled, named after its new slot.
        window->setCaption(copy.path.isEmpty() ? untitledCaption(window->slot()) : copy.caption);
        // The file as the document last knew it, so that a save asks when another program
        // changed it since. A copy without one (written before stamps were kept) asks in any case.
        FileStamp stamp = copy.stamp;
        if (!stamp.known && !copy.path.isEmpty())
            stamp = FileStamp{true, -1, 0, 0, 0};
        window->setFile({copy.path, copy.encoding, stamp, {}});
        window->text()->loadUtf8(copy.text);
        window->setModified(true);
        // The copy on disk already holds this text.
        if (Tracked *t = find(window)) {
            t->timer->stop();
            t->waiting.invalidate();
        }
    });
}
