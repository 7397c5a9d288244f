#pragma once
// What commands and dialogs need of the editor: the active document's text, the desktop,
// the common-dialog settings and a parent for their windows. The main window implements
// it; tests of commands and dialogs can use a small one of their own.

class Desktop;
class QWidget;
class TextControl;
struct CommonDialog;

class Editor
{
public:
    // nullptr when no document is open.
    virtual TextControl *activeText() = 0;
    virtual Desktop &desktop() = 0;
    virtual CommonDialog &commonDialog() = 0;
    // The parent of the dialogs that commands open.
    virtual QWidget *window() = 0;

protected:
    ~Editor() = default;
};
