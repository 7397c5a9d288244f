#include "preview.h"

#include "../text/desktop.h"
#include "documentwindow.h"
#include "help.h"
#include "mainwindow.h"
#include "../text/textcontrol.h"
#include "../core/app/defaultbrowser.h"
#include "../core/files/nativename.h"
#include "../core/files/textencoding.h"
#include "producttitle.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace {

constexpr char kCopyPrefix[] = "markwell-preview-";

QByteArray previewBytes(DocumentWindow *window)
{
    const QByteArrayView text = window->text()->utf8View();
    if (window->encoding() != TextEncoding::Utf8) {
        // A UTF-16 page needs its mark for the browser to know it; characters the file's
        // encoding cannot hold are shown as they would be saved, in UTF-8.
        if (const auto bytes = encodeFromUtf8(text, window->encoding(), true))
            return *bytes;
    }
    return text.toByteArray();
}

} // namespace

PreviewCopies::PreviewCopies(QObject *parent) : QObject(parent) {}

QTemporaryFile *PreviewCopies::copyFor(DocumentWindow *window, QString *error)
{
    if (QTemporaryFile *existing = m_copies.value(window))
        return existing;
    // QTemporaryFile makes it readable and writable by the user alone.
    auto *file = new QTemporaryFile(QDir::tempPath() + QLatin1Char('/') + QLatin1String(kCopyPrefix)
                                        + QStringLiteral("XXXXXX.htm"),
                                    this);
    if (!file->open()) {
        if (error)
            *error = file->errorString();
        delete file;
        return nullptr;
    }
    // Held while this editor runs, so that a later start tells its copies from those a
    // killed markwell left behind.
    ::flock(file->handle(), LOCK_SH);
    m_copies.insert(window, file);
    // The browser may still show it after the window has gone: it stays until the end.
    connect(window, &QObject::destroyed, this, [this, window] { m_copies.remove(window); });
    return file;
}

QString previewFileFor(MainWindow &editor, DocumentWindow *window, QString *error)
{
    if (!window)
        return {};
    // The file itself, unless its name has bytes that are not UTF-8: Qt could not hand that
    // name to the browser.
    const QString own = window->filePath();
    if (!window->isModified() && !own.isEmpty() && !hasRawBytes(own)
        && QFileInfo(own).isFile())
        return own;

    QTemporaryFile *copy = editor.previewCopies().copyFor(window, error);
    if (!copy)
        return {};
    const QByteArray bytes = previewBytes(window);
    if (!copy->resize(0) || !copy->seek(0) || copy->write(bytes) != bytes.size() || !copy->flush()) {
        if (error)
            *error = copy->errorString();
        return {};
    }
    return copy->fileName();
}

void previewDocument(MainWindow &editor)
{
    DocumentWindow *window = editor.activeDocument();
    if (!window)
        return;
    QString error;
    const QString file = previewFileFor(editor, window, &error);
    if (file.isEmpty()) {
        editor.desktop().messageBox(&editor, QStringLiteral("Can't write the page for the browser: ") + error,
                                    MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
        return;
    }
    // The browser itself: the desktop's handler of HTML files may be an editor.
    startInBrowser(editor, file);
}

void removeLeftPreviewCopies()
{
    const QDir temp(QDir::tempPath());
    const QStringList names = temp.entryList({QLatin1String(kCopyPrefix) + QStringLiteral("*.htm")},
                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QByteArray native = QFile::encodeName(temp.filePath(name));
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        // Only this user's own files; one made a moment ago may not be locked by its editor yet.
        const bool left = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                          && st.st_mtime < std::time(nullptr) - 10 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (left)
            ::unlink(native.constData());
        ::close(fd);
    }
}
