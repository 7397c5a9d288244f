#pragma once
// The twelve element dialogs: opening them modeless (or bringing an open one to the front),
// closing the eight that every toolbar click dismisses, and keeping the focus in the open
// dialog while it is open. Lives as long as the editor, and with it the colour text that
// the Colour Code dialog last chose.

#include "../core/html/htmlelements.h"
#include "../tags/commandtables.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class ElementDialogWindow;
class Editor;
class QWidget;
class QWindow;

// The dialog that writes an element, as the element table names it (ElementDialog::None
// when no dialog writes it).
ElementDialog elementDialogFor(HtmlDialog dialog);

class ElementDialogs : public QObject
{
    Q_OBJECT
public:
    explicit ElementDialogs(Editor &editor);
    ~ElementDialogs() override;

    void open(ElementDialog kind);
    // Closes Anchor, Background Sound, Body Style, Heading, Horizontal Rule, Image, Marquee
    // and Meta Tag, if open, without writing anything.
    void DismissElementDialogs();
    // The open dialog of that kind, or nullptr.
    QWidget *dialog(ElementDialog kind) const;

    // The Colour Code dialog's chosen colour text: empty when the editor starts, kept when
    // the dialog closes.
    QString &colorCodeText() { return m_colorCodeText; }

    // The open dialog that keeps the focus: the one opened (or brought to the front) last.
    QWidget *focusKeeper() const;

private:
    ElementDialogWindow *create(ElementDialog kind);
    void forget(ElementDialogWindow *window);
    void reclaimFocusSoon();
    void reclaimFocus();

    Editor &m_editor;
    QString m_colorCodeText;
    // Open dialogs in the order they were opened or brought to the front.
    QList<QPointer<ElementDialogWindow>> m_open;
    QList<QPair<ElementDialog, QPointer<ElementDialogWindow>>> m_kinds;
    bool m_reclaimPending = false;
};
