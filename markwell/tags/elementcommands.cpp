#include "elementcommands.h"

#include "elementtext.h"
#include "selection.h"
#include "../core/commondialog.h"
#include "../text/desktop.h"
#include "../text/textcontrol.h"
#include "../text/editor.h"

void InsertPageSkeleton(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    // The whole text goes between the skeleton's head and tail. Only the two ends change, so
    // they are written there, as one undo step, without copying a large document.
    {
        UndoGroup group(*text);
        text->selectRange(text->textLength(), 0);
        text->setSelText(PageSkeletonTail());
        text->selectRange(0, 0);
        text->setSelText(PageSkeletonHead());
    }
    text->selectRange(text->textLength(), 0);
}

void InsertDateTime(Editor &editor)
{
    ReplaceSelection(editor, DateTimeText(editor.desktop().now()));
}

void WrapInChosenFont(Editor &editor, bool withSize)
{
    CommonDialog &cd = editor.commonDialog();
    if (!editor.desktop().showFont(editor.window(), cd))
        return;
    const TagPair tags = FontTagText(cd.fontName, withSize ? std::optional(cd.fontSize) : std::nullopt);
    WrapSelection(editor, tags.open, tags.close);
}
