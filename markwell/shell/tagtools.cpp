/*
 * Adds a Tools menu to the document windows and keeps each document's tag assistance in step with
 * the editor settings. Three checkable items (in View when that menu exists, otherwise in Tools)
 * write a setting and then push all three settings into every open document's TagAssist. New
 * documents get the same settings when they are created. Go to Matching Tag runs on the active
 * document through Ctrl+M, which the text control is told to leave to the window.
 */
#include "tagtools.h"

#include "../core/app/editorsettings.h"
#include "../tags/commandtables.h"
#include "../text/tagassist.h"
#include "../text/textcontrol.h"
#include "documentwindow.h"
#include "mainwindow.h"

#include <QAction>
#include <QMenu>

namespace {
// One object name serves both to create the menu and to find it again.
const QString kToolsMenu = QStringLiteral("mnuTools");

void applySettings(MainWindow &editor, TextControl &text)
{
    EditorSettings &settings = editor.settings();
    TagAssist &assist = TagAssist::of(text);
    assist.setMatching(settings.tagMatching());
    assist.setClosing(settings.tagClosing());
    // All three settings are copied each time, so a single toggle refreshes the whole state of the
    // text's assistant.
    assist.setClosingStartTags(settings.startTagClosing());
}

void applyToAll(MainWindow &editor)
{
    for (DocumentWindow *doc : editor.documentWindows())
        applySettings(editor, *doc->text());
}

QAction *addToggle(MainWindow &editor, QMenu *menu, const QString &name, const QString &caption, bool on,
                   void (EditorSettings::*set)(bool))
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(true);
    // The initial check is set before the toggled connection exists, so building the menu writes
    // no setting.
    action->setChecked(on);
    QObject::connect(action, &QAction::toggled, &editor, [&editor, set](bool checked) {
        (editor.settings().*set)(checked);
        applyToAll(editor);
    });
    return action;
}
} // namespace

void installTagTools(MainWindow &editor)
{
    // Returns early once the menu exists, so calling install twice adds no second menu, items or
    // connections.
    if (toolsMenu(editor))
        return;
    auto *tools = new QMenu(QStringLiteral("&Tools"), &editor);
    tools->setObjectName(kToolsMenu);
    QAction *match = tools->addAction(QStringLiteral("Go to &Matching Tag"));
    match->setObjectName(QStringLiteral("mnuGoToMatchingTag"));
    match->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QObject::connect(match, &QAction::triggered, &editor, [&editor] { goToMatchingTag(editor); });
    // The switches sit with the other ways the text behaves, in View, where there is one.
    QMenu *view = editor.findChild<QMenu *>(QStringLiteral("mnuView"), Qt::FindDirectChildrenOnly);
    QMenu *toggles = view ? view : tools;
    toggles->addSeparator();
    addTagToolToggles(editor, toggles);
    editor.addDocumentMenu(tools, CommandTables::windowMenu());
    // Added to the reserved keys so that the text control gives up Ctrl+M and the window's
    // shortcut gets it.
    TextControl::addReservedKeys({match->shortcut()});

    QObject::connect(&editor, &MainWindow::documentCreated, &editor,
                     [&editor](DocumentWindow *window) { applySettings(editor, *window->text()); });
    // Documents created from now on are covered by the connection above; this covers those already
    // open.
    applyToAll(editor);
}

QMenu *toolsMenu(MainWindow &editor)
{
    return editor.findChild<QMenu *>(kToolsMenu, Qt::FindDirectChildrenOnly);
}

void addTagToolToggles(MainWindow &editor, QMenu *menu)
{
    EditorSettings &settings = editor.settings();
    addToggle(editor, menu, QStringLiteral("mnuTagMatching"), QStringLiteral("&Highlight Matching Tag"),
              settings.tagMatching(), &EditorSettings::setTagMatching);
    addToggle(editor, menu, QStringLiteral("mnuTagClosing"), QStringLiteral("Complete &End Tags"),
              settings.tagClosing(), &EditorSettings::setTagClosing);
    addToggle(editor, menu, QStringLiteral("mnuStartTagClosing"), QStringLiteral("Close &Start Tags"),
              settings.startTagClosing(), &EditorSettings::setStartTagClosing);
}

void goToMatchingTag(MainWindow &editor)
{
    // With no active document nothing happens; showCaret brings the caret into view after the
    // jump.
    if (TextControl *text = editor.activeText()) {
        TagAssist::of(*text).goToMatchingTag();
        text->showCaret();
    }
}
