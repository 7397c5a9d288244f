#pragma once
// The two primitives through which every command writes into the active document.

#include <QString>

class Editor;

// Puts `text` in place of the active document's selection; the caret ends behind it.
// Returns false, writing nothing, when no document window is open.
bool ReplaceSelection(Editor &editor, const QString &text);
// Puts `open` before and `close` after the selected text, which stays as it stands.
bool WrapSelection(Editor &editor, const QString &open, const QString &close);
// Puts `open` in front of the selected text, with no closing text.
bool prefixSelection(Editor &editor, const QString &open);
