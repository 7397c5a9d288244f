#pragma once
// A loaded editor for window tests: the scripted desktop, the main window with document 1
// open, and short ways to its text, its element dialogs and its menus.

#include "scripteddesktop.h"
#include "dialogs/elementdialogs.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"
#include "tags/commandtables.h"

#include <QObject>

#include <memory>

struct EditorFixture {
    ScriptedDesktop desktop;
    MainWindow w{desktop};

    EditorFixture() { w.load(); }

    TextControl *text() const { return w.activeDocument()->text(); }
    // Puts `t` into the active document and selects `selLength` characters from `selStart`.
    void setText(const QString &t, qsizetype selStart = 0, qsizetype selLength = 0)
    {
        text()->setWholeText(t);
        text()->selectRange(selStart, selLength);
    }

    // Opens an element dialog as its command does; the open dialog of that kind.
    QWidget *open(ElementDialog kind)
    {
        w.elementDialogs().open(kind);
        return dialog(kind);
    }
    // The open dialog of that kind, or nullptr.
    QWidget *dialog(ElementDialog kind) { return w.elementDialogs().dialog(kind); }
};

// `text` with every lone line feed made CR LF: what a new document receives of it.
inline QString withCrLf(QString text)
{
    for (qsizetype i = text.indexOf(QLatin1Char('\n')); i >= 0; i = text.indexOf(QLatin1Char('\n'), i + 1)) {
        if (i == 0 || text[i - 1] != QLatin1Char('\r'))
            text.insert(i++, QLatin1Char('\r'));
    }
    return text;
}

// A test class whose every test function starts with a freshly loaded editor.
class EditorTestCase : public QObject
{
    Q_OBJECT
protected slots:
    void init()
    {
        m_editor = std::make_unique<EditorFixture>();
        m_desktop = &m_editor->desktop;
        m_window = &m_editor->w;
    }
    void cleanup() { m_editor.reset(); }

protected:
    std::unique_ptr<EditorFixture> m_editor;
    ScriptedDesktop *m_desktop = nullptr;
    MainWindow *m_window = nullptr;
};

// A menu of the document window, submenus included, by its object name: found by walking
// the command tables, as the menus are built.
inline const MenuTable *menuNamed(const QString &name)
{
    QList<const MenuTable *> pending = CommandTables::documentMenuBar();
    while (!pending.isEmpty()) {
        const MenuTable *menu = pending.takeFirst();
        if (menu->objectName == name)
            return menu;
        for (const CommandRow &row : menu->items) {
            if (row.submenu)
                pending << row.submenu;
        }
    }
    return nullptr;
}
