#include "elementcommands.h"

#include "elementtext.h"
#include "selection.h"
#include "../core/app/commondialog.h"
#include "../text/desktop.h"
#include "../text/textcontrol.h"
#include "../text/editor.h"

void insertPageSkeleton(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    // The whole text goes between the skeleton's head and tail. Only the two ends change, so
    // they are written there, as one undo step, without copying a large document.
    {
        UndoGroup group(*text);
        text->selectRange(text->textLength(), 0);
        text->setSelText(pageSkeletonTail());
        text->selectRange(0, 0);
        text->setSelText(pageSkeletonHead());
    }
    text->selectRange(text->textLength(), 0);
}

void insertDateTime(Editor &editor)
{
    ReplaceSelection(editor, dateTimeText(editor.desktop().now()));
}

void wrapInChosenFont(Editor &editor, bool withSize)
{
    CommonDialog &cd = editor.commonDialog();
    if (!editor.desktop().showFont(editor.window(), cd))
        return;
    const TagPair tags = fontTagText(cd.fontName, withSize ? std::optional(cd.fontSize) : std::nullopt);
    WrapSelection(editor, tags.open, tags.close);
}
