#pragma once
// The keys every desktop editor has, beside the menus' own shortcuts: New, Open, Close, Save,
// Save As and Exit take the desktop's standard keys (Ctrl+N, Ctrl+O, Ctrl+W, Ctrl+S,
// Ctrl+Shift+S, Ctrl+Q here), shown beside those items of both File menus, which are found
// by their command. F12 (Preview Page) is window-wide. The document's text control leaves
// all of them to the window. Undo and Redo are enabled only when there is something to undo
// or redo in the active document.

#include "../tags/commandtables.h"

#include <QKeySequence>
#include <QList>

class MainWindow;

// The keys of a File command from the desktop's standard keys (the usual key where the
// desktop has none); empty for other commands.
QList<QKeySequence> standardKeysOf(CommandId command);
// Every key installed here.
QList<QKeySequence> standardKeySequences();
void installStandardKeys(MainWindow &editor);
