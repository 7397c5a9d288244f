#pragma once
// What commands and dialogs need of the editor: the active document's text, the desktop,
// the common-dialog settings and a parent for their windows. The main window implements
// it; tests of commands and dialogs can use a small one of their own.
//
// Lifetime: the editor outlives every command and dialog that is given it (the dialogs are
// its children). Nothing returned here is owned by the caller.

class Desktop;
class QWidget;
class TextControl;
struct CommonDialog;

class Editor
{
public:
    // The text of the active document; nullptr when no document is open. Owned by its
    // document window, which the user may close whenever the event loop runs: ask again after
    // every dialog or message box instead of keeping the pointer.
    virtual TextControl *activeText() = 0;
    // The one desktop of the program; it outlives the editor.
    virtual Desktop &desktop() = 0;
    // The one common-dialog component, owned by the editor; what a command sets in it (file
    // name, filter, folder, font, colour) is kept for the next dialog.
    virtual CommonDialog &commonDialog() = 0;
    // The parent of the dialogs that commands open; never nullptr, lives as long as the editor.
    virtual QWidget *window() = 0;

protected:
    ~Editor() = default;
};
