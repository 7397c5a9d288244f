#pragma once
// A document window ("frmNotePad"): a child window of the main window holding one
// document's text control. Its caption is its file name; it knows its slot in the
// document table and what the document knows of its file.

#include "../core/app/documenttable.h"

#include <QMdiSubWindow>

class TextControl;

class DocumentWindow : public QMdiSubWindow
{
    Q_OBJECT
public:
    DocumentWindow(DocumentTable &table, int slot, QWidget *parent = nullptr);

    int slot() const { return m_slot; }
    TextControl *text() const { return m_text; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // The file the document was loaded from or saved to (no path for an untitled document),
    // its encoding and its stamps.
    const DocumentFile &file() const { return m_file; }
    void setFile(const DocumentFile &file) { m_file = file; }
    QString filePath() const { return m_file.path; }
    TextEncoding encoding() const { return m_file.encoding; }

    // Whether the text changed since it was created, loaded or saved.
    bool isModified() const { return m_table.isModified(m_slot); }
    void setModified(bool modified) { m_table.setModified(m_slot, modified); }
    // The text was written to `path` in `encoding`, which now has `stamp`: the window is
    // named after it, unmodified, and says so with saved().
    void savedAs(const QString &path, TextEncoding encoding, const FileStamp &stamp);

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
    DocumentTable &m_table;
    int m_slot;
    TextControl *m_text;
    DocumentFile m_file;
};
