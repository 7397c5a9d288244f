#include "filedrops.h"

#include "documentwindow.h"
#include "fileops.h"
#include "mainwindow.h"
#include "../text/textcontrol.h"
#include "../core/app/documenttable.h"
#include "../core/files/nativename.h"

#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <utility>

namespace {

// The file a local file URL names. Its path is percent-decoded here, as bytes: QUrl would
// read them as UTF-8 and lose a name that is not.
QString localFileOf(const QUrl &url)
{
    if (!url.host().isEmpty())
        return url.toLocalFile(); // "//host/path", as Qt names it
    return fileNameFromNative(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

// The local files a drag carries; empty when anything else is in it.
QStringList droppedFiles(const QMimeData *mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl &url : mime->urls()) {
        if (!url.isLocalFile())
            return {};
        files << localFileOf(url);
    }
    return files;
}

class FileDropFilter : public QObject
{
public:
    explicit FileDropFilter(MainWindow &editor)
        : QObject(&editor)
        , m_editor(editor)
    {
    }

    void watch(QWidget *widget)
    {
        if (widget)
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (droppedFiles(drag->mimeData()).isEmpty())
                break;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QStringList files = droppedFiles(drop->mimeData());
            if (files.isEmpty())
                break;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // After the drop has ended: a message box inside it would hold the dragging program.
            QPointer<MainWindow> editor(&m_editor);
            QMetaObject::invokeMethod(
                &m_editor,
                [editor, files] {
                    if (editor)
                        openDocumentFiles(*editor, files);
                },
                Qt::QueuedConnection);
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    MainWindow &m_editor;
};

} // namespace

namespace {

// An "Untitled" nobody has touched: no file, no text, no change.
bool isPristineUntitled(const DocumentWindow *window)
{
    return !window->isModified() && IsUntitledCaption(window->caption()) && window->filePath().isEmpty()
           && window->text()->byteLength() == 0;
}

// Runs `load`, which opens documents and says whether any opened; an untouched "Untitled"
// that was the only document gives way to them.
void openInPlaceOfUntitled(MainWindow &editor, const std::function<bool()> &load)
{
    const QList<DocumentWindow *> before = editor.documentWindows();
    QPointer<DocumentWindow> untitled;
    if (before.size() == 1 && isPristineUntitled(before.constFirst()))
        untitled = before.constFirst();
    if (load() && untitled && isPristineUntitled(untitled))
        untitled->close();
}

} // namespace

void openDocumentFiles(MainWindow &editor, const QStringList &paths)
{
    openInPlaceOfUntitled(editor, [&] {
        bool opened = false;
        for (const QString &path : paths)
            opened = LoadDocumentFile(editor, path) != nullptr || opened;
        return opened;
    });
}

FilesReadAhead::FilesReadAhead(const QStringList &paths)
    : m_paths(paths)
{
    if (m_paths.isEmpty())
        return;
    m_limits = systemLoadLimits();
    m_reader = std::thread([this] {
        for (const QString &path : std::as_const(m_paths))
            m_read.push_back(loadTextFile(path, m_limits));
    });
}

FilesReadAhead::~FilesReadAhead()
{
    if (m_reader.joinable())
        m_reader.join();
}

void FilesReadAhead::open(MainWindow &editor)
{
    if (m_reader.joinable())
        m_reader.join();
    openInPlaceOfUntitled(editor, [&] {
        bool opened = false;
        for (size_t i = 0; i < m_read.size(); ++i)
            opened = LoadDocumentFile(editor, m_paths.at(qsizetype(i)), std::move(m_read[i]), m_limits) != nullptr
                     || opened;
        return opened;
    });
    m_read.clear();
    m_paths.clear();
}

void acceptFileDrops(MainWindow &editor)
{
    auto *filter = new FileDropFilter(editor);
    editor.setAcceptDrops(true);
    filter->watch(&editor);
    filter->watch(editor.mdiArea()->viewport());
    editor.mdiArea()->viewport()->setAcceptDrops(true);
    // A document's text takes drops itself; it hands files over to the filter.
    QObject::connect(editor.mdiArea(), &QMdiArea::subWindowActivated, filter, [filter](QMdiSubWindow *sub) {
        if (auto *doc = qobject_cast<DocumentWindow *>(sub))
            filter->watch(doc->text()->viewport());
    });
}
