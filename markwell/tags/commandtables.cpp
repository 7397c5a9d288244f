/*
 * Describes every menu and toolbar as static tables of CommandRow values, built with the small row
 * helpers below. Each table is a function-local static, made on its first call and returned by
 * reference, so its address stays fixed. That is why a submenu row and the menu-bar lists can hold
 * plain pointers to tables. findToolbarKey and findCommandRow search one table at a time.
 */
#include "commandtables.h"

namespace {

// Only the kind is set; every field the designated initializer leaves out keeps the struct's
// default. The named fields must follow the order of their declaration.
CommandRow sep() { return CommandRow{.kind = ActionKind::Separator}; }
// Carries an opening and a closing text pair; the caption may be empty, as the HTML toolbar's TD,
// TH, TR, DD and DT buttons show.
CommandRow wrap(const QString &caption, const QString &open, const QString &close,
                const QString &shortcut = {})
{
    return CommandRow{.caption = caption, .shortcut = shortcut, .kind = ActionKind::Wrap,
                      .open = open, .close = close};
}
// Like a wrap row but with only the opening text and no closing one.
CommandRow prefix(const QString &caption, const QString &open)
{
    return CommandRow{.caption = caption, .kind = ActionKind::Prefix, .open = open};
}
// The text to put in is kept in the open field, with no close.
CommandRow replace(const QString &caption, const QString &text, const QString &shortcut = {})
{
    return CommandRow{.caption = caption, .shortcut = shortcut, .kind = ActionKind::Replace,
                      .open = text};
}
CommandRow dialog(const QString &caption, ElementDialog d, const QString &shortcut = {})
{
    return CommandRow{.caption = caption, .shortcut = shortcut, .kind = ActionKind::Dialog,
                      .dialog = d};
}
CommandRow command(const QString &caption, CommandId c, const QString &shortcut = {})
{
    return CommandRow{.caption = caption, .shortcut = shortcut, .kind = ActionKind::Command,
                      .command = c};
}
// Kind None with enabled explicitly false. noop rows also have kind None, but they keep the
// default enabled value.
CommandRow disabled(const QString &caption)
{
    return CommandRow{.caption = caption, .kind = ActionKind::None, .enabled = false};
}
CommandRow submenu(const MenuTable &menu)
{
    // Holds the address of the other table, which stays valid because every table is a
    // function-local static, and takes its caption from that table.
    return CommandRow{.caption = menu.caption, .kind = ActionKind::Submenu, .submenu = &menu};
}

// Toolbar buttons: key, tooltip, picture.
CommandRow key(CommandRow row, const QString &key, const QString &icon)
{
    // The row arrives by value, so a helper's result can be passed in and returned with the key
    // and the icon name added. The icon name is the one looked up in toolbaricons.cpp's painter
    // hash.
    row.key = key;
    row.icon = icon;
    return row;
}
// On a toolbar the caption serves as the tooltip.
CommandRow noop(const QString &tooltip) { return CommandRow{.caption = tooltip, .kind = ActionKind::None}; }

} // namespace

namespace CommandTables {

const MenuTable &documentFileMenu()
{
    // Rows appear in menu order. A sep() row takes a place too, so it counts in the indexes that
    // findCommandRow returns.
    static const MenuTable t{"mnuFile", "mnuFileItem", "&File", {
        command("&New", CommandId::New),
        command("&Open...", CommandId::Open),
        command("&Close", CommandId::Close),
        command("&Save", CommandId::Save),
        command("Save &As...", CommandId::SaveAs),
        sep(),
        command("E&xit", CommandId::Exit),
    }};
    return t;
}

const MenuTable &editMenu()
{
    // Only some rows carry a shortcut string; Find, for example, has none while Find Next has F3.
    static const MenuTable t{"mnuEdit", "mnuEditItem", "&Edit", {
        command("Cu&t", CommandId::Cut),
        command("&Copy", CommandId::Copy),
        command("&Paste", CommandId::Paste),
        command("De&lete", CommandId::Delete, "Del"),
        sep(),
        command("Select &All", CommandId::SelectAll),
        sep(),
        command("Find", CommandId::Find),
        command("Find Next", CommandId::FindNext, "F3"),
        command("&Replace...", CommandId::Replace, "Ctrl+H"),
        command("&Go to Line...", CommandId::GoToLine, "Ctrl+G"),
        sep(),
        command("&Undo", CommandId::Undo, "Ctrl+Z"),
        command("Re&do", CommandId::Redo, "Ctrl+Y"),
    }};
    return t;
}

const MenuTable &baseHeadersMenu()
{
    // Built on its own so that elementsMenu can point to it with submenu(). Calling it inside
    // elementsMenu's initializer makes sure it exists first.
    static const MenuTable t{"mnuBaseHMenu", "mnuBaseH", "Base Headers", {
        wrap("Title", "<TITLE>", "</TITLE>"),
        wrap("Base", "<BASE HREF=\"", "\">"),
        dialog("Meta", ElementDialog::MetaTag),
    }};
    return t;
}

const MenuTable &elementsMenu()
{
    // Mixes several row kinds: commands, dialogs, wraps, a replace, a disabled row and the Base
    // Headers submenu at the end.
    static const MenuTable t{"mnuHTML", "mnuHTMLItem", "&Elements", {
        command("Insert Standard Tags", CommandId::Skeleton, "Ctrl+F1"),
        disabled("Browse HTML Tags"),
        sep(),
        dialog("Color Code", ElementDialog::ColorCode),
        command("Time/&Date", CommandId::DateTime),
        sep(),
        dialog("Anchor...", ElementDialog::Anchor, "Shift+Ins"),
        dialog("Image...", ElementDialog::Image, "Ctrl+Ins"),
        wrap("Inline Bookmark", "<A NAME=\"", "\">"),
        replace("Break", "<BR>", "Shift+Del"),
        wrap("Comment", "<!--", " -->"),
        dialog("Heading...", ElementDialog::Heading),
        dialog("Horizontal Rule...", ElementDialog::HRule),
        sep(),
        dialog("Body Style...", ElementDialog::BodyStyle),
        submenu(baseHeadersMenu()),
    }};
    return t;
}

const MenuTable &formatMenu()
{
    // Right Align is the one prefix row in this menu; the other text rows wrap their selection in
    // a pair of tags.
    static const MenuTable t{"mnuFormat", "mnuFormatItem", "Format", {
        command("Font", CommandId::FontMenu, "Ctrl+F"),
        sep(),
        wrap("Center", "<CENTER>", "</CENTER>"),
        prefix("Right Align", "<P ALIGN=RIGHT>"),
        wrap("Bold", "<B>", "</B>"),
        wrap("Italic", "<I>", "</I>"),
        wrap("Underline", "<U>", "</U>"),
        sep(),
        wrap("Address", "<ADDRESS>", "</ADDRESS>"),
        wrap("Block Quote", "<BLOCKQUOTE>", "</BLOCKQUOTE>"),
        wrap("Citation", "<CITE>", "</CITE>"),
        wrap("Code", "<CODE>", "</CODE>"),
        wrap("Definition", "<DFN>", "</DFN>"),
        wrap("Emphasis", "<EM>", "</EM>"),
        wrap("Listing", "<LISTING>", "</LISTING>"),
        wrap("Plain Text", "<PLAINTEXT>", "</PLAINTEXT>"),
        wrap("Preformatted", "<PRE>", "</PRE>"),
        wrap("Strikeout", "<STRIKE>", "</STRIKE>"),
        wrap("Typewriter", "<TT>", "</TT>"),
        wrap("XMP", "<XMP>", "</XMP>"),
    }};
    return t;
}

const MenuTable &listsMenu()
{
    // Here DT, DD and LI are prefix rows. In the HTML toolbar DD and DT are wrap rows with closing
    // tags, while LI stays a prefix.
    static const MenuTable t{"mnuLists", "mnuListsItem", "List Options", {
        wrap("Directory Listing", "<DIR>", "</DIR>"),
        wrap("Menu List", "<MENU>", "</MENU>"),
        wrap("Ordered List", "<OL>", "</OL>"),
        wrap("Unordered List", "<UL>", "</UL>"),
        sep(),
        wrap("Definition List", "<DL>", "</DL>"),
        prefix("Definition Term", "<DT>"),
        prefix("Definition", "<DD>"),
        sep(),
        prefix("List Item", "<LI>"),
    }};
    return t;
}

const MenuTable &tablesMenu()
{
    static const MenuTable t{"mnuTables", "mnuTablesItem", "Table Options", {
        disabled("Table Setup..."),
        wrap("Caption", "<CAPTION>", "</CAPTION>"),
        wrap("Data", "<TD>", "</TD>"),
        wrap("Heading", "<TH>", "</TH>"),
        wrap("Row", "<TR>", "</TR>"),
    }};
    return t;
}

const MenuTable &framesMenu()
{
    // All three rows are disabled.
    static const MenuTable t{"mnuFrames", "mnuFramesItem", "Frames", {
        disabled("Frame Setup..."),
        disabled("Frame Properties..."),
        disabled("Noframes"),
    }};
    return t;
}

const MenuTable &formsMenu()
{
    static const MenuTable t{"mnuForms", "mnuFormsItem", "Forms", {
        dialog("Form", ElementDialog::Form),
        dialog("Form Input", ElementDialog::FormInput),
        dialog("Form Select", ElementDialog::FormSelect),
    }};
    return t;
}

const MenuTable &layoutMenu()
{
    // Holds nothing but four submenus; each one is built by its own call the first time this table
    // is made.
    static const MenuTable t{"mnuLayout", "mnuLayoutItem", "&Layout", {
        submenu(listsMenu()),
        submenu(tablesMenu()),
        submenu(framesMenu()),
        submenu(formsMenu()),
    }};
    return t;
}

const MenuTable &ieMenu()
{
    static const MenuTable t{"mnuIE", "mnuIEItem", "Internet Explorer", {
        dialog("Marquee", ElementDialog::Marquee),
        dialog("Background Sound", ElementDialog::BGSound),
        disabled("ActiveX Object"),
        sep(),
        disabled("View File Using Internet Explorer"),
    }};
    return t;
}

// installViewMenu passes this table to addDocumentMenu when it places the View menu.
const MenuTable &windowMenu()
{
    static const MenuTable t{"mnuWindow", "mnuWindowItem", "&Window", {
        command("&Cascade", CommandId::Cascade),
        command("&Tile", CommandId::Tile),
        command("&Arrange Icons", CommandId::ArrangeIcons),
    }};
    return t;
}

const MenuTable &documentHelpMenu()
{
    static const MenuTable t{"mnuHelp", "mnuHelpItem", "&Help", {
        command("Contents", CommandId::HelpContents, "F1"),
        sep(),
        command("&About Markwell", CommandId::About),
    }};
    return t;
}

const MenuTable &mainFileMenu()
{
    // Uses the same object names as the document File menu but has fewer rows, and its exit row
    // uses ExitNow rather than Exit.
    static const MenuTable t{"mnuFile", "mnuFileItem", "&File", {
        command("&New", CommandId::New),
        command("&Open", CommandId::Open),
        sep(),
        command("E&xit", CommandId::ExitNow),
    }};
    return t;
}

const MenuTable &mainHelpMenu()
{
    static const MenuTable t{"mnuHelp", "mnuHelpItem", "Help", {
        command("Contents", CommandId::HelpContents, "F1"),
        sep(),
        command("&About Markwell", CommandId::About),
    }};
    return t;
}

// The menus of the bar in display order, as pointers to the static tables; the list itself is
// built only once.
const QList<const MenuTable *> &documentMenuBar()
{
    static const QList<const MenuTable *> bar{
        &documentFileMenu(), &editMenu(), &elementsMenu(), &formatMenu(),
        &layoutMenu(), &ieMenu(), &windowMenu(), &documentHelpMenu()};
    return bar;
}

const QList<const MenuTable *> &mainMenuBar()
{
    static const QList<const MenuTable *> bar{&mainFileMenu(), &mainHelpMenu()};
    return bar;
}

const ToolbarTable &mainToolbar()
{
    // Starts with a separator. Save uses SaveToolbar rather than Save, and the tag and ActiveX
    // buttons are noop rows with no action.
    static const ToolbarTable t{"tlbarMain", {
        sep(),
        key(command("Create New File", CommandId::New), "New", "new"),
        key(command("Open File", CommandId::Open), "Open", "open"),
        key(command("Save File", CommandId::SaveToolbar), "Save", "save"),
        sep(),
        key(command("Cut Selection", CommandId::Cut), "Cut", "cut"),
        key(command("Copy Selection", CommandId::Copy), "Copy", "copy"),
        key(command("Paste Text", CommandId::Paste), "Paste", "paste"),
        sep(),
        key(noop("Browse HTML Tags"), "TagBrowser", "tagbrowser"),
        key(noop("Browse ActiveX Controls"), "ActiveX", "activex"),
        sep(),
        key(command("Preview Page (Internet Explorer)", CommandId::Preview), "IE", "ie"),
    }};
    return t;
}

const ToolbarTable &formatToolbar()
{
    // The line-break button puts in "<BR>" followed by a newline, while the Elements menu's Break
    // row puts in "<BR>" alone. Font uses FontToolbar rather than FontMenu.
    static const ToolbarTable t{"tlbarFormat", {
        sep(),
        key(wrap("Bold", "<B>", "</B>"), "Bold", "bold"),
        key(wrap("Italic", "<I>", "</I>"), "Italic", "italic"),
        key(wrap("Underline", "<U>", "</U>"), "Underline", "underline"),
        key(wrap("Block Quotes", "<BLOCKQUOTE>", "</BLOCKQUOTE>"), "BlockQuote", "blockquote"),
        sep(),
        key(wrap("Center", "<CENTER>", "</CENTER>"), "Center", "center"),
        key(prefix("Right Align", "<P ALIGN=RIGHT>"), "Right", "right"),
        sep(),
        key(command("Change Font", CommandId::FontToolbar), "Font", "font"),
        sep(),
        key(replace("Insert Line Break", QStringLiteral("<BR>\n")), "LineBreak", "linebreak"),
        key(dialog("Inser Header", ElementDialog::Heading), "Header", "header"),
    }};
    return t;
}

const ToolbarTable &htmlToolbar()
{
    // Rows with an empty caption show no tooltip, and their key alone identifies them. The No
    // Frames wrap adds newlines, so its tags go on lines of their own around the selection.
    static const ToolbarTable t{"tlbarHTML", {
        sep(),
        key(dialog("Insert Anchor", ElementDialog::Anchor), "Anchor", "anchor"),
        key(dialog("Insert Image", ElementDialog::Image), "Image", "image"),
        key(dialog("Insert Horizontal Rule", ElementDialog::HRule), "Hrule", "hrule"),
        sep(),
        key(noop("Frame Set"), "FrameSet", "frameset"),
        key(noop("Frame Options"), "FrameOptions", "frameoptions"),
        key(wrap("No Frames Section", QStringLiteral("<NOFRAMES>\n"), QStringLiteral("\n</NOFRAMES>")),
            "Noframes", "noframes"),
        sep(),
        key(noop("Table Setup"), "TableSetup", "tablesetup"),
        key(noop("Cell Setup"), "TableOptions", "tableoptions"),
        key(wrap({}, "<TD>", "</TD>"), "TD", "td"),
        key(wrap({}, "<TH>", "</TH>"), "TH", "th"),
        key(wrap({}, "<TR>", "</TR>"), "TR", "tr"),
        sep(),
        key(dialog("Insert Form", ElementDialog::Form), "Form", "form"),
        key(dialog("Form Input", ElementDialog::FormInput), "FormInput", "forminput"),
        key(dialog("Selection Options", ElementDialog::FormSelect), "FormSelect", "formselect"),
        sep(),
        key(wrap("Ordered List", "<OL>", "</OL>"), "OrderedList", "orderedlist"),
        key(wrap("Unordered List", "<UL>", "</UL>"), "UnorderedList", "unorderedlist"),
        key(wrap("Menu List", "<MENU>", "</MENU>"), "MenuList", "menulist"),
        key(wrap("Directory List", "<DIR>", "</DIR>"), "DirectoryList", "directorylist"),
        key(wrap("Definition List", "<DL>", "</DL>"), "DefinitionList", "definitionlist"),
        key(wrap({}, "<DD>", "</DD>"), "DD", "dd"),
        key(wrap({}, "<DT>", "</DT>"), "DT", "dt"),
        key(prefix({}, "<LI>"), "LI", "li"),
    }};
    return t;
}

// A linear search that returns the first match. The match is case-sensitive, so "Bold" is found
// but "bold" is not. Separators are skipped, so they never match whatever their key holds. The
// result points into the table, and it stays valid as long as that table lives, which is the
// program's life for the static tables above; the result is nullptr when nothing matches.
const CommandRow *findToolbarKey(const ToolbarTable &bar, const QString &k)
{
    for (const CommandRow &row : bar.buttons) {
        if (row.kind != ActionKind::Separator && row.key == k)
            return &row;
    }
    return nullptr;
}

// Returns the index of the first Command row with that id, or -1 if there is none, looking only at
// this table's own rows and never inside submenus. Separators count, so Undo in editMenu is at 12:
// the twelve rows before it include three separators. Tile in windowMenu is at 1.
int findCommandRow(const MenuTable &menu, CommandId c)
{
    for (int i = 0; i < menu.items.size(); ++i) {
        if (menu.items[i].kind == ActionKind::Command && menu.items[i].command == c)
            return i;
    }
    return -1;
}

} // namespace CommandTables
