#pragma once
// A document window ("frmNotePad"): a child window of the main window holding one
// document's text control. Its caption is its file name; it knows its slot in the
// document table, the real path of its file and the encoding the file was read with.

#include "../core/filestamp.h"
#include "../core/textencoding.h"

#include <QMdiSubWindow>

class TextControl;

class DocumentWindow : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit DocumentWindow(int slot, QWidget *parent = nullptr);

    int slot() const { return m_slot; }
    QString tag() const { return QString::number(m_slot); }
    TextControl *text() const { return m_text; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // The path the document was loaded from or saved to; empty for an untitled document.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }

    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }

    // The file as this window last read or wrote it, to notice changes by other programs;
    // and a later state of it that the user chose not to load.
    FileStamp fileStamp() const { return m_fileStamp; }
    void setFileStamp(const FileStamp &stamp) { m_fileStamp = stamp; }
    FileStamp declinedStamp() const { return m_declinedStamp; }
    void setDeclinedStamp(const FileStamp &stamp) { m_declinedStamp = stamp; }

signals:
    // Asked before the window closes for any reason; set *allow to false to refuse.
    void queryUnload(DocumentWindow *window, bool *allow);
    // The window has been allowed to close.
    void unloaded(DocumentWindow *window);
    // The text was written to the document's file.
    void saved();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_slot;
    TextControl *m_text;
    QString m_filePath;
    TextEncoding m_encoding = TextEncoding::Utf8;
    FileStamp m_fileStamp;
    FileStamp m_declinedStamp;
};
