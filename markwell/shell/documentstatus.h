#pragma once
// The main window's status bar: where the caret of the active document stands (line and
// column), how many characters are selected, the document's encoding and line end, and
// whether it has unsaved changes. It follows every edit and caret move; what it asks of the
// document costs the same in a small and a large one (see TextControl::lineEnds).

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>

class DocumentWindow;
class MainWindow;
class QLabel;

class DocumentStatus : public QObject
{
    Q_OBJECT
public:
    // Fills the main window's status bar and keeps it current.
    explicit DocumentStatus(MainWindow &main);

    QLabel *lblPlace;
    QLabel *lblSelection;
    QLabel *lblEncoding;
    QLabel *lblLineEnd;
    QLabel *lblModified;

    // Shows the active document as it is now.
    void refresh();

private:
    void follow(DocumentWindow *window);
    void refreshSoon();

    MainWindow &m_main;
    QPointer<DocumentWindow> m_followed;
    QList<QMetaObject::Connection> m_connections;
    // A burst of changes and caret moves (a paste, Replace All) is shown once.
    QTimer m_pending;
};
