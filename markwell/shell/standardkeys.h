#pragma once
// The keys every desktop editor has, beside the menus' own shortcuts: Ctrl+N, Ctrl+O, Ctrl+S,
// Ctrl+Shift+S (Save As), Ctrl+W (close the document), Ctrl+Q (close the editor through its
// prompts) and F12 (Preview Page). They are window-wide actions, so the menus keep their
// captions and shown shortcuts, and the document's text control leaves them to the window.

#include <QKeySequence>
#include <QList>

class MainWindow;

QList<QKeySequence> StandardKeys();
void InstallStandardKeys(MainWindow &editor);
