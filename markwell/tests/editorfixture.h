#pragma once
// A loaded editor for window tests: the scripted desktop, the main window with document 1
// open, and short ways to its text and menus.

#include "scripteddesktop.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"
#include "tags/commandtables.h"

struct EditorFixture {
    ScriptedDesktop desktop;
    MainWindow w{desktop};

    EditorFixture() { w.load(); }

    TextControl *text() const { return w.activeDocument()->text(); }
    void setText(const QString &t, qsizetype selStart = 0, qsizetype selLength = 0)
    {
        text()->setWholeText(t);
        text()->selectRange(selStart, selLength);
    }
};

// A menu of the document window, submenus included, by its object name.
inline const MenuTable *menuNamed(const QString &name)
{
    QList<const MenuTable *> all = CommandTables::documentMenuBar();
    all << &CommandTables::baseHeadersMenu() << &CommandTables::listsMenu() << &CommandTables::tablesMenu()
        << &CommandTables::framesMenu() << &CommandTables::formsMenu();
    for (const MenuTable *menu : all) {
        if (menu->objectName == name)
            return menu;
    }
    return nullptr;
}
