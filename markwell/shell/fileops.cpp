#include "fileops.h"

#include "desktop.h"
#include "documentwindow.h"
#include "mainwindow.h"
#include "textcontrol.h"
#include "textfile.h"

#include <QFileInfo>

namespace {

const QString kTitle = QStringLiteral("Markwell");

struct BusyPointer {
    explicit BusyPointer(Desktop &d) : desktop(d) { desktop.setBusy(true); }
    ~BusyPointer() { desktop.setBusy(false); }
    Desktop &desktop;
};

} // namespace

QString AskSaveFileName(MainWindow &editor, const QString &proposed)
{
    CommonDialog &cd = editor.commonDialog();
    cd.fileName = proposed;
    if (!editor.desktop().showSave(&editor, cd))
        return {};
    return cd.fileName;
}

void OpenDocumentWithDialog(MainWindow &editor)
{
    CommonDialog &cd = editor.commonDialog();
    cd.useWorkingFilter();
    cd.fileName.clear();
    if (!editor.desktop().showOpen(&editor, cd))
        return;
    LoadDocumentFile(editor, cd.fileName);
}

DocumentWindow *LoadDocumentFile(MainWindow &editor, const QString &path)
{
    FileReadResult file;
    {
        BusyPointer busy(editor.desktop());
        file = readWholeFile(path);
    }
    if (!file.ok) {
        editor.desktop().messageBox(&editor, QStringLiteral("Can't open file: ") + path,
                                    Desktop::kOkOnly, kTitle);
        return nullptr;
    }
    BusyPointer busy(editor.desktop());
    TextEncoding encoding = TextEncoding::Utf8;
    if (!isValidUtf8(file.bytes)) {
        encoding = TextEncoding::Windows1252;
        file.bytes = windows1252ToUtf8(file.bytes);
    }
    const int slot = editor.documentTable().ClaimDocumentSlot();
    DocumentWindow *window = editor.createDocumentWindow(slot);
    window->setCaption(path.toUpper());
    window->setFilePath(QFileInfo(path).absoluteFilePath());
    window->setEncoding(encoding);
    window->text()->loadUtf8(file.bytes);
    file.bytes = QByteArray();
    editor.documentTable().state(slot).modified = false;
    editor.showDocumentWindow(window);
    return window;
}

bool SaveDocumentFile(MainWindow &editor, DocumentWindow *window, const QString &path)
{
    editor.commonDialog().useWorkingFilter();
    FileWriteResult result;
    bool fellBackToUtf8 = false;
    {
        BusyPointer busy(editor.desktop());
        const QByteArrayView text = window->text()->utf8View();
        if (window->encoding() == TextEncoding::Windows1252) {
            if (const auto bytes = utf8ToWindows1252(text)) {
                result = writeWholeFile(path, *bytes, saveTail(*bytes));
            } else {
                fellBackToUtf8 = true;
                result = writeWholeFile(path, text, saveTail(text));
            }
        } else {
            result = writeWholeFile(path, text, saveTail(text));
        }
    }
    if (!result.ok) {
        editor.desktop().messageBox(&editor, result.error, Desktop::kOkOnly | Desktop::kExclamation,
                                    kTitle);
        return false;
    }
    window->setCaption(path.toUpper());
    window->setFilePath(QFileInfo(path).absoluteFilePath());
    editor.documentTable().state(window->slot()).modified = false;
    emit window->saved();
    if (fellBackToUtf8) {
        window->setEncoding(TextEncoding::Utf8);
        editor.desktop().messageBox(
            &editor,
            QStringLiteral("The text has characters that the file's 8-bit encoding (Windows-1252) "
                           "cannot hold, so it was saved as UTF-8:\n") + path,
            Desktop::kOkOnly | Desktop::kExclamation, kTitle);
    }
    return true;
}

bool SaveDocument(MainWindow &editor, DocumentWindow *window, const QString &proposed)
{
    if (!window)
        return false;
    QString name;
    if (IsUntitledCaption(window->caption()))
        name = AskSaveFileName(editor, proposed);
    else
        name = window->filePath().isEmpty() ? window->caption() : window->filePath();
    if (name.isEmpty())
        return false;
    return SaveDocumentFile(editor, window, name);
}

bool SaveDocumentAs(MainWindow &editor, DocumentWindow *window)
{
    if (!window)
        return false;
    const QString proposed = window->filePath().isEmpty() ? QString()
                                                          : QFileInfo(window->filePath()).fileName();
    const QString name = AskSaveFileName(editor, proposed);
    if (name.isEmpty())
        return false;
    return SaveDocumentFile(editor, window, name);
}
