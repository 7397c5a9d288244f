#pragma once
// Preview Page: shows the active document in the desktop's default browser.

#include <QHash>
#include <QObject>
#include <QString>

class DocumentWindow;
class MainWindow;
class QTemporaryFile;

// The private temporary copies that one editor gives the browser; they go with it.
class PreviewCopies : public QObject
{
public:
    explicit PreviewCopies(QObject *parent = nullptr);
    // The document's copy, made on first use and owned here; nullptr when it cannot be made
    // (`error` then says why).
    QTemporaryFile *copyFor(DocumentWindow *window, QString *error);

private:
    QHash<const DocumentWindow *, QTemporaryFile *> m_copies;
};

// The file the browser is given for the document: its own file when it is saved and
// unmodified, otherwise a private temporary copy of its current text in its encoding (one
// per document, rewritten on each preview, removed when the editor ends). Empty when the
// copy cannot be written; `error` then says why.
QString previewFileFor(MainWindow &editor, DocumentWindow *window, QString *error = nullptr);
// Opens the active document's preview file in the default browser; silent when no browser
// can be started, like Help.
void previewDocument(MainWindow &editor);

// Removes the preview copies that a markwell which did not end normally left in the temporary
// folder: this user's, held by no running markwell.
void removeLeftPreviewCopies();
