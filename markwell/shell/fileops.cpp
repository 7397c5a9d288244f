/*
 * Loads, saves and reloads document files for the main window and turns each failure into a
 * message box. Loading reads the whole file with loadTextFile under the system's load limits, then
 * claims a document window and fills it through putLoadedText. Saving encodes the control's UTF-8
 * text into the document's encoding, writes it as UTF-8 when that encoding cannot hold it, and
 * records the written file's stamp. The stamps kept in each DocumentFile drive both the overwrite
 * question before a save and the reload offer that watchDocumentFiles raises when a window or the
 * application becomes active.
 */
#include "fileops.h"

#include "../text/desktop.h"
#include "dialogfolder.h"
#include "filedrops.h"
#include "documentwindow.h"
#include "../core/app/editorsettings.h"
#include "../core/files/nativename.h"
#include "mainwindow.h"
#include "../text/textcontrol.h"
#include "../core/files/filewrite.h"
#include "../core/files/textload.h"
#include "producttitle.h"

#include <QApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>

#include <sys/stat.h>

namespace {

struct BusyPointer {
    // The destructor clears the busy state on every way out of the enclosing scope.
    explicit BusyPointer(Desktop &d) : desktop(d) { desktop.setBusy(true); }
    ~BusyPointer() { desktop.setBusy(false); }
    Desktop &desktop;
};

// Tells the user when a document file read under `limits` could not be read or held.
void tellWhyNotLoaded(MainWindow &editor, const QString &path, const TextLoadResult &file, const LoadLimits &limits)
{
    const QString opening = QStringLiteral("Can't open file: ") + readableFileName(path);
    // Truncates to whole megabytes: 1,572,864 bytes shows as "1".
    auto megabytes = [](qint64 bytes) { return QString::number(bytes >> 20); };
    switch (file.status) {
    case TextLoadResult::Ok:
        break;
    case TextLoadResult::Unreadable:
        editor.desktop().messageBox(&editor, opening, MessageButtons::OkOnly, productTitle());
        break;
    case TextLoadResult::TooLarge:
        editor.desktop().messageBox(&editor,
                                    opening + QStringLiteral("\nIts text is larger than ") + megabytes(kMaxTextBytes)
                                        + QStringLiteral(" MB, the most a document can hold."),
                                    MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
        break;
    case TextLoadResult::NotEnoughMemory:
        editor.desktop().messageBox(&editor,
                                    opening + QStringLiteral("\nLoading it takes at least ")
                                        + megabytes(file.memoryNeeded + (1 << 20) - 1)
                                        + QStringLiteral(" MB of memory, and only ")
                                        + megabytes(limits.availableMemory)
                                        + QStringLiteral(" MB are available."),
                                    MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
        break;
    }
}

// Reads a document file, telling the user when it cannot be read or held.
TextLoadResult readDocumentFile(MainWindow &editor, const QString &path)
{
    const LoadLimits limits = systemLoadLimits();
    TextLoadResult file;
    {
        // The braces end the busy pointer before any message box is shown.
        BusyPointer busy(editor.desktop());
        file = loadTextFile(path, limits);
    }
    if (file.status != TextLoadResult::Ok)
        tellWhyNotLoaded(editor, path, file, limits);
    return file;
}

void putLoadedText(DocumentWindow *window, const QString &absolutePath, TextLoadResult &file)
{
    window->setFile({absolutePath, file.encoding, file.stamp, {}});
    window->text()->loadUtf8(file.utf8);
    // The result is taken by reference, so the caller's text buffer is emptied once the control
    // has loaded it.
    file.utf8 = QByteArray();
    // Loading the text marked the document modified.
    window->setModified(false);
}

// Asks before a save writes over the window's own file when another program changed it
// since the window read or wrote it; true when the save may go on.
bool mayOverwrite(MainWindow &editor, DocumentWindow *window, const QString &target)
{
    const FileStamp known = window->file().stamp;
    // There is nothing to ask without a known stamp, or when the save goes to a different file
    // than the window's own. Both paths are absolute.
    if (!known.known || window->filePath() != target)
        return true;
    const FileStamp now = fileStamp(target);
    // A target whose stamp can't be read now, or is unchanged, is written without a question.
    if (!now.known || now == known)
        return true;
    const QString text = QStringLiteral("The file ") + target
                         + QStringLiteral(" has been changed by another program since it was opened or saved here.\n\n"
                                          "Do you want to save this document over it? "
                                          "The changes made by the other program will be lost.");
    // MessageDefault::Second makes No the default, so Enter keeps the other program's file.
    return editor.desktop().messageBox(&editor, text, MessageButtons::YesNo | MessageIcon::Exclamation | MessageDefault::Second,
                                       productTitle())
           == Desktop::Yes;
}

} // namespace

QString AskSaveFileName(MainWindow &editor, const QString &proposed)
{
    CommonDialog &cd = editor.commonDialog();
    cd.fileName = proposed;
    // An empty name tells callers the user cancelled.
    if (!showFileDialog(editor, FileDialogKind::Save))
        return {};
    return cd.fileName;
}

void OpenDocumentWithDialog(MainWindow &editor)
{
    CommonDialog &cd = editor.commonDialog();
    cd.useWorkingFilter();
    cd.fileName.clear();
    if (!showFileDialog(editor, FileDialogKind::Open))
        return;
    // As with files named at the start or dropped, an untouched "Untitled" gives way.
    openDocumentFiles(editor, {cd.fileName});
}

DocumentWindow *LoadDocumentFile(MainWindow &editor, const QString &path)
{
    const LoadLimits limits = systemLoadLimits();
    TextLoadResult file;
    {
        BusyPointer busy(editor.desktop());
        file = loadTextFile(path, limits);
    }
    // The same as the overload below, with a file read here under fresh limits.
    return LoadDocumentFile(editor, path, std::move(file), limits);
}

DocumentWindow *LoadDocumentFile(MainWindow &editor, const QString &path, TextLoadResult file, const LoadLimits &limits)
{
    // A failed read is reported, and no window or slot is created.
    if (file.status != TextLoadResult::Ok) {
        tellWhyNotLoaded(editor, path, file, limits);
        return nullptr;
    }
    BusyPointer busy(editor.desktop());
    // The file is read whole before a slot is claimed, so a failed read leaves neither.
    DocumentWindow *window = editor.openDocumentWindow([&](DocumentWindow *opened) {
        opened->setCaption(fileCaption(path));
        putLoadedText(opened, QFileInfo(path).absoluteFilePath(), file);
    });
    // The absolute path stored by putLoadedText is what enters the recent files.
    editor.settings().addRecentFile(window->filePath());
    return window;
}

bool SaveDocumentFile(MainWindow &editor, DocumentWindow *window, const QString &path)
{
    editor.commonDialog().useWorkingFilter();
    // Made absolute to match the absolute path the window stores.
    if (!mayOverwrite(editor, window, QFileInfo(path).absoluteFilePath()))
        return false;
    FileWriteResult result;
    const TextEncoding encoding = window->encoding();
    bool fellBackToUtf8 = false;
    {
        BusyPointer busy(editor.desktop());
        const QByteArrayView text = window->text()->utf8View();
        const QByteArrayView tail = saveTail(text);
        // The tail from saveTail is written after the text in the same file.
        if (encoding == TextEncoding::Utf8) {
            result = writeWholeFile(path, text, tail);
        } else if (const auto bytes = encodeFromUtf8(text, encoding, true)) {
            // When the tail alone can't be encoded, an empty tail is written in its place.
            result = writeWholeFile(path, *bytes, encodeFromUtf8(tail, encoding, false).value_or(QByteArray()));
        } else {
            // The document's encoding can't hold the text, so the text and tail are written as
            // UTF-8.
            fellBackToUtf8 = true;
            result = writeWholeFile(path, text, tail);
        }
    }
    // On failure savedAs is not reached, so the window keeps its modified flag and old file
    // details.
    if (!result.ok) {
        editor.desktop().messageBox(&editor, QStringLiteral("Can't save file: ") + readableFileName(path) + QLatin1Char('\n') + result.error,
                                    MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
        return false;
    }
    // After a fallback the document is recorded as UTF-8, so later saves write UTF-8 without the
    // message.
    window->savedAs(path, fellBackToUtf8 ? TextEncoding::Utf8 : encoding, result.stamp);
    editor.settings().addRecentFile(window->filePath());
    // Each lost bit is named: set-user-ID and sticky together give "set-user-ID and sticky".
    if (result.lostModeBits) {
        QStringList bits;
        if (result.lostModeBits & S_ISUID)
            bits << QStringLiteral("set-user-ID");
        if (result.lostModeBits & S_ISGID)
            bits << QStringLiteral("set-group-ID");
        if (result.lostModeBits & S_ISVTX)
            bits << QStringLiteral("sticky");
        editor.desktop().messageBox(&editor,
                                    QStringLiteral("The file was saved, but the system did not let it keep its ")
                                        + bits.join(QStringLiteral(" and ")) + QStringLiteral(" permission:\n") + readableFileName(path),
                                    MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
    }
    if (result.lostCapabilities) {
        editor.desktop().messageBox(&editor,
                                    QStringLiteral("The file was saved, but the system took away its file capabilities "
                                                   "(security.capability), which only an administrator can give back:\n")
                                        + readableFileName(path),
                                    MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
    }
    if (fellBackToUtf8) {
        const QString what = encoding == TextEncoding::Windows1252
                                 ? QStringLiteral("the file's 8-bit encoding (Windows-1252)")
                                 : QStringLiteral("the file's encoding (UTF-16)");
        editor.desktop().messageBox(
            &editor,
            QStringLiteral("The text has characters that ") + what + QStringLiteral(" cannot hold, so it was saved as UTF-8:\n")
                + readableFileName(path),
            MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
    }
    return true;
}

bool SaveDocument(MainWindow &editor, DocumentWindow *window, const QString &proposed)
{
    if (!window)
        return false;
    QString name;
    // An untitled window asks for a name. Any other window saves to its path, or to its caption
    // when it has no path.
    if (IsUntitledCaption(window->caption()))
        name = AskSaveFileName(editor, proposed);
    else
        name = window->filePath().isEmpty() ? window->caption() : window->filePath();
    if (name.isEmpty())
        return false;
    return SaveDocumentFile(editor, window, name);
}

bool saveDocumentAs(MainWindow &editor, DocumentWindow *window)
{
    if (!window)
        return false;
    // Only the file name is proposed; the folder comes from dialogStartFolder, which prefers the
    // document's own folder.
    const QString proposed = window->filePath().isEmpty() ? QString()
                                                          : QFileInfo(window->filePath()).fileName();
    const QString name = AskSaveFileName(editor, proposed);
    if (name.isEmpty())
        return false;
    return SaveDocumentFile(editor, window, name);
}

void offerReloadIfChanged(MainWindow &editor, DocumentWindow *window)
{
    // The question is a window of its own; while it shows, activations ask nothing more.
    static bool asking = false;
    // Untitled windows and files whose stamp was never known are not watched.
    if (asking || !window || window->filePath().isEmpty() || !window->file().stamp.known)
        return;
    DocumentTable &table = editor.documentTable();
    // The check runs again after the question, because the user may edit or close the document
    // while the box is shown.
    auto unmodified = [&table, window] {
        return table.isValidSlot(window->slot()) && !table.state(window->slot()).vacant
               && !window->isModified();
    };
    if (!unmodified())
        return;
    const QString path = window->filePath();
    const FileStamp now = fileStamp(path);
    // A stamp the user already declined is not asked about again; a newer change gives a new stamp
    // and asks again.
    if (!now.known || now == window->file().stamp || now == window->file().declinedStamp)
        return;
    QPointer<DocumentWindow> guard(window);
    asking = true;
    const int answer = editor.desktop().messageBox(
        &editor,
        QStringLiteral("The file ") + readableFileName(path)
            + QStringLiteral(" has been changed by another program.\n\nDo you want to load it again?"),
        MessageButtons::YesNo | MessageIcon::Question, productTitle());
    asking = false;
    // The window may have closed while the question was shown.
    if (!guard)
        return;
    auto decline = [window, now] {
        DocumentFile file = window->file();
        file.declinedStamp = now;
        window->setFile(file);
    };
    // A No, or an edit made during the question, marks this stamp as declined.
    if (answer != Desktop::Yes || !unmodified()) {
        decline();
        return;
    }
    TextLoadResult file = readDocumentFile(editor, path);
    // The failed read was already reported; declining keeps the same stamp from asking again.
    if (file.status != TextLoadResult::Ok) {
        decline();
        return;
    }
    TextControl *text = window->text();
    // Caret and scroll position are kept across the reload.
    const qsizetype caret = text->selStart();
    const int firstLine = text->firstVisibleLine();
    BusyPointer busy(editor.desktop());
    putLoadedText(window, path, file);
    // The caret is clamped to the new text: a caret at 500 in text now 300 long goes to 300.
    text->selectRange(qMin(caret, text->textLength()), 0);
    text->setFirstVisibleLine(firstLine);
}

void watchDocumentFiles(MainWindow &editor)
{
    auto check = [&editor] {
        // Once the activation is over: the question takes the focus itself.
        QPointer<DocumentWindow> window = editor.activeDocument();
        // Queued so it runs after the activation ends. The window must still exist and still be
        // active by then.
        QMetaObject::invokeMethod(
            &editor,
            [&editor, window] {
                if (window && window == editor.activeDocument())
                    offerReloadIfChanged(editor, window);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(editor.mdiArea(), &QMdiArea::subWindowActivated, &editor, check);
    // Coming back to the application from another program checks the active document too.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &editor, [check](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            check();
    });
}

void reportSettingsProblem(MainWindow &editor)
{
    // An empty problem means the settings loaded and nothing is shown.
    const QString problem = editor.settings().problem();
    if (!problem.isEmpty())
        editor.desktop().messageBox(&editor,
                                    problem + QStringLiteral("\nMarkwell starts with an empty list of recent files "
                                                             "and keeps no settings until it is a regular file again."),
                                    MessageButtons::OkOnly | MessageIcon::Exclamation, productTitle());
}
