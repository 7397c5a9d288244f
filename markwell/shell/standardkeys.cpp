#include "standardkeys.h"

#include "documentwindow.h"
#include "mainwindow.h"
#include "../text/textcontrol.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

struct StandardKey {
    QKeySequence::StandardKey standard;
    QKeySequence usual; // where the desktop has no key for it
    QList<CommandId> commands;
};

const QList<StandardKey> &standardKeys()
{
    static const QList<StandardKey> keys{
        {QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N), {CommandId::New}},
        {QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O), {CommandId::Open}},
        {QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W), {CommandId::Close}},
        {QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), {CommandId::Save}},
        {QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), {CommandId::SaveAs}},
        // The document window's Exit asks about unsaved documents; the main window's own
        // shows only while there are none.
        {QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q), {CommandId::Exit, CommandId::ExitNow}},
    };
    return keys;
}

const QKeySequence kPreviewKey(Qt::Key_F12);

void keepUndoRedoCurrent(MainWindow &editor)
{
    const MenuTable &edit = CommandTables::editMenu();
    QAction *undo = editor.menuAction(edit, CommandTables::findCommandRow(edit, CommandId::Undo));
    QAction *redo = editor.menuAction(edit, CommandTables::findCommandRow(edit, CommandId::Redo));
    if (!undo || !redo)
        return;
    auto update = [&editor, undo, redo] {
        const TextControl *text = editor.activeText();
        undo->setEnabled(text && text->isUndoAvailable());
        redo->setEnabled(text && text->isRedoAvailable());
    };
    update();
    QObject::connect(editor.mdiArea(), &QMdiArea::subWindowActivated, undo, update);
    QObject::connect(&editor, &MainWindow::documentCreated, undo, [undo, update](DocumentWindow *window) {
        QObject::connect(window->text(), &TextControl::changed, undo, update);
    });
    if (QMenu *menu = editor.documentMenu(edit))
        QObject::connect(menu, &QMenu::aboutToShow, undo, update);
}

} // namespace

QList<QKeySequence> standardKeysOf(CommandId command)
{
    for (const StandardKey &k : standardKeys()) {
        if (k.commands.contains(command)) {
            QList<QKeySequence> keys = QKeySequence::keyBindings(k.standard);
            if (keys.isEmpty())
                return {k.usual};
            // The first is the one the menu shows: the usual key where the desktop has it too
            // (a Windows-like desktop puts Ctrl+F4 before Ctrl+W).
            if (const qsizetype at = keys.indexOf(k.usual); at > 0)
                keys.move(at, 0);
            return keys;
        }
    }
    return {};
}

QList<QKeySequence> standardKeySequences()
{
    QList<QKeySequence> out;
    for (const StandardKey &k : standardKeys()) {
        for (const QKeySequence &key : standardKeysOf(k.commands.first())) {
            if (!out.contains(key))
                out << key;
        }
    }
    out << kPreviewKey;
    return out;
}

void installStandardKeys(MainWindow &editor)
{
    // On the items themselves, so that the menus show them; each works while its menu bar shows.
    for (const MenuTable *file : {&CommandTables::documentFileMenu(), &CommandTables::mainFileMenu()}) {
        for (int i = 0; i < file->items.size(); ++i) {
            const CommandRow &row = file->items[i];
            if (row.kind != ActionKind::Command || !row.shortcut.isEmpty())
                continue;
            const QList<QKeySequence> keys = standardKeysOf(row.command);
            if (QAction *action = editor.menuAction(*file, i); action && !keys.isEmpty())
                action->setShortcuts(keys);
        }
    }
    auto *preview = new QAction(&editor);
    preview->setObjectName(QStringLiteral("keyPreview"));
    preview->setShortcut(kPreviewKey);
    preview->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(preview, &QAction::triggered, &editor,
                     [&editor] { editor.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE")); });
    editor.addAction(preview);
    TextControl::addReservedKeys(standardKeySequences());
    keepUndoRedoCurrent(editor);

    // A document window's system menu gives its Close the desktop's close keys (Ctrl+W here);
    // two owners of one key would make it do nothing, so the File menu keeps it.
    QObject::connect(editor.mdiArea(), &QMdiArea::subWindowActivated, &editor, [](QMdiSubWindow *sub) {
        if (!sub || !sub->systemMenu())
            return;
        const QList<QKeySequence> keys = standardKeySequences();
        for (QAction *action : sub->systemMenu()->actions()) {
            QList<QKeySequence> own = action->shortcuts();
            if (own.removeIf([&keys](const QKeySequence &key) { return keys.contains(key); }) > 0)
                action->setShortcuts(own);
        }
    });
}
