#pragma once
// The main window's menus and toolbars, built from the command tables: every item and
// button carries its table's object name, and a click goes back to the handler given.

#include "../tags/commandtables.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QKeySequence;
class QMenu;
class QToolBar;
class QWidget;

using MenuItemHandler = std::function<void(const MenuTable &menu, int index)>;
using ToolbarKeyHandler = std::function<void(const ToolbarTable &bar, const QString &key)>;

// The object name of a menu item, as "mnuFileItem(3)".
QString menuItemObjectName(const MenuTable &menu, int index);

// A menu with its submenus; choosing an item calls `run` with its table and index.
QMenu *buildMenu(const MenuTable &table, QWidget *parent, const MenuItemHandler &run);
// A fixed toolbar; a click calls `click` with the button's key.
QToolBar *buildToolbar(const ToolbarTable &table, QWidget *parent, const ToolbarKeyHandler &click);

// The menu of the table among `menus` and their submenus, or nullptr.
QMenu *findTableMenu(const QList<QMenu *> &menus, const MenuTable &table);
// The item `index` of the table's menu among `menus`, or nullptr.
QAction *findMenuItem(const QList<QMenu *> &menus, const MenuTable &table, int index);
// The button of `key` on the toolbar of `bar` among the children of `window`, or nullptr.
QAction *findToolbarButton(const QWidget &window, const ToolbarTable &bar, const QString &key);

// Every shortcut of the menus below `window`, each once.
QList<QKeySequence> menuShortcuts(const QWidget &window);
