#pragma once
// The editing surface inside a text control, for tests that look at what the editor
// component itself holds (styles, margins, several selections) or call it directly.

#include "text/textcontrol.h"

#include <Qsci/qsciscintilla.h>

inline QsciScintilla *surfaceOf(const TextControl *text)
{
    return qobject_cast<QsciScintilla *>(text->focusProxy());
}
