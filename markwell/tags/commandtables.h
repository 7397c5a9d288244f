#pragma once
// The menus of the document window, the main window's own menus and the three toolbars,
// written as data. Menus and toolbars are built from these tables and one handler per
// table dispatches on the row.

#include <QList>
#include <QString>

enum class ActionKind {
    Separator, // a separator line, no command
    Wrap,      // WrapSelection(open, close)
    Prefix,    // ReplaceSelection(open + selection)
    Replace,   // ReplaceSelection(open), the selection dropped
    Dialog,    // opens an element dialog
    Command,   // runs a named command
    Submenu,   // opens a submenu
    None,      // an item or key without a command
};

enum class ElementDialog {
    None,
    Anchor,
    BGSound,
    BodyStyle,
    ColorCode,
    Form,
    FormInput,
    FormSelect,
    HRule,
    Heading,
    Image,
    Marquee,
    MetaTag,
};

enum class CommandId {
    None,
    New,
    Open,
    Close,
    Save,        // SaveDocument with an empty proposal
    SaveToolbar, // SaveDocument proposing "untitled.htm"
    SaveAs,
    Exit,        // document File menu: closes the main window through the prompts
    ExitNow,     // main window's own File menu: ends at once
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    Find,
    FindNext,
    HelpContents,
    About,
    FontMenu,
    FontToolbar,
    Skeleton,
    DateTime,
    Cascade,
    Tile,
    ArrangeIcons,
    Preview, // the active document in the default browser
    Replace,
    GoToLine,
    Undo,
    Redo,
};

struct MenuTable;

struct CommandRow {
    QString key;      // toolbar key; empty for menu items
    QString caption;  // menu caption, or the toolbar button's tooltip
    QString shortcut; // portable key text ("Ctrl+F1"), empty for none
    ActionKind kind = ActionKind::None;
    QString open;     // opening text (Wrap, Prefix, Replace)
    QString close;    // closing text (Wrap)
    ElementDialog dialog = ElementDialog::None;
    CommandId command = CommandId::None;
    bool enabled = true;
    const MenuTable *submenu = nullptr;
    QString icon;     // picture of a toolbar button
};

struct MenuTable {
    QString objectName; // the menu's name, e.g. "mnuFormat"
    QString itemName;   // the name of its item array, e.g. "mnuFormatItem"
    QString caption;
    QList<CommandRow> items; // indexed from 0, separators included
};

struct ToolbarTable {
    QString objectName;
    QList<CommandRow> buttons; // in order, separators included
};

namespace CommandTables {
// The document window's menu bar, in order: File, Edit, Elements, Format, Layout,
// Internet Explorer, Window, Help.
const QList<const MenuTable *> &documentMenuBar();
// The main window's own menus (shown while no document window is open).
const QList<const MenuTable *> &mainMenuBar();

const MenuTable &documentFileMenu();
const MenuTable &editMenu();
const MenuTable &elementsMenu();
const MenuTable &baseHeadersMenu();
const MenuTable &formatMenu();
const MenuTable &layoutMenu();
const MenuTable &listsMenu();
const MenuTable &tablesMenu();
const MenuTable &framesMenu();
const MenuTable &formsMenu();
const MenuTable &ieMenu();
const MenuTable &windowMenu();
const MenuTable &documentHelpMenu();
const MenuTable &mainFileMenu();
const MenuTable &mainHelpMenu();

const ToolbarTable &mainToolbar();
const ToolbarTable &formatToolbar();
const ToolbarTable &htmlToolbar();

// The row of a toolbar whose key equals `key` exactly, or nullptr.
const CommandRow *findToolbarKey(const ToolbarTable &bar, const QString &key);
// The index of the first item of a menu that runs `command`, or -1.
int findCommandRow(const MenuTable &menu, CommandId command);
} // namespace CommandTables
