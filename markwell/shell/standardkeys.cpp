#include "standardkeys.h"

#include "mainwindow.h"
#include "../text/textcontrol.h"
#include "../tags/commandtables.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

struct StandardKey {
    QKeySequence key;
    const char *name;
    int fileMenuIndex; // the document File menu's item it runs, or -1
};

const QList<StandardKey> &standardKeys()
{
    static const QList<StandardKey> keys{
        {QKeySequence(Qt::CTRL | Qt::Key_N), "keyNew", 0},
        {QKeySequence(Qt::CTRL | Qt::Key_O), "keyOpen", 1},
        {QKeySequence(Qt::CTRL | Qt::Key_W), "keyClose", 2},
        {QKeySequence(Qt::CTRL | Qt::Key_S), "keySave", 3},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "keySaveAs", 4},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), "keyExit", 6},
        {QKeySequence(Qt::Key_F12), "keyPreview", -1},
    };
    return keys;
}

} // namespace

QList<QKeySequence> StandardKeys()
{
    QList<QKeySequence> out;
    for (const StandardKey &k : standardKeys())
        out << k.key;
    return out;
}

void InstallStandardKeys(MainWindow &editor)
{
    for (const StandardKey &k : standardKeys()) {
        auto *action = new QAction(&editor);
        action->setObjectName(QLatin1String(k.name));
        action->setShortcut(k.key);
        action->setShortcutContext(Qt::WindowShortcut);
        const int index = k.fileMenuIndex;
        QObject::connect(action, &QAction::triggered, &editor, [&editor, index] {
            // As the menu item or the toolbar button would, whichever menu bar is showing.
            if (index >= 0)
                editor.runMenuItem(CommandTables::documentFileMenu(), index);
            else
                editor.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE"));
        });
        editor.addAction(action);
    }
    TextControl::addReservedKeys(StandardKeys());
    // A document window's system menu gives its Close the desktop's close keys (Ctrl+W here);
    // two owners of one key would make it do nothing, so the window-wide action keeps it.
    QObject::connect(editor.mdiArea(), &QMdiArea::subWindowActivated, &editor, [](QMdiSubWindow *sub) {
        if (!sub || !sub->systemMenu())
            return;
        const QList<QKeySequence> keys = StandardKeys();
        for (QAction *action : sub->systemMenu()->actions()) {
            QList<QKeySequence> own = action->shortcuts();
            if (own.removeIf([&keys](const QKeySequence &key) { return keys.contains(key); }) > 0)
                action->setShortcuts(own);
        }
    });
}
