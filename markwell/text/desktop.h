#pragma once
// Everything the editor's commands do that blocks or leaves the process: message boxes,
// the common dialogs, the clipboard, starting another program, the clock and the busy
// pointer. The program uses QtDesktop; tests install a scripted one.
//
// Lifetime: one desktop for the whole program, made before the main window and passed to it
// by reference; it outlives every window. A message box or dialog blocks until the user has
// answered and runs the event loop meanwhile (windows may close). A `parent` may be nullptr; it is
// not kept after the call. Nothing returned is owned by the desktop.

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;
struct CommonDialog;

class Desktop
{
public:
    // Message box answers, as the classic message box numbers them.
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
    // Styles: 0 OK only, 3 Yes/No/Cancel, 4 Yes/No, +32 question icon, +48 exclamation
    // icon, +64 information icon, +256 the second button is the default.
    static constexpr int kOkOnly = 0;
    static constexpr int kYesNoCancel = 3;
    static constexpr int kYesNo = 4;
    static constexpr int kQuestion = 32;
    static constexpr int kExclamation = 48;
    static constexpr int kDefaultButton2 = 256;

    virtual ~Desktop() = default;

    // The text is shown as plain text. Returns the Answer of the button chosen; closing the
    // box counts as Cancel (Yes/No/Cancel), No (Yes/No) or Ok (OK only).
    virtual int messageBox(QWidget *parent, const QString &text, int style, const QString &title) = 0;

    // Each returns false when the user cancelled; otherwise it updates the component:
    // the open and save dialogs set fileName (and filterIndex), the font dialog fontName
    // and fontSize, the colour dialog color.
    virtual bool showOpen(QWidget *parent, CommonDialog &dialog) = 0;
    virtual bool showSave(QWidget *parent, CommonDialog &dialog) = 0;
    virtual bool showFont(QWidget *parent, CommonDialog &dialog) = 0;
    virtual bool showColor(QWidget *parent, CommonDialog &dialog) = 0;

    // Empty when the clipboard holds no text.
    virtual QString clipboardText() = 0;
    virtual void setClipboardText(const QString &text) = 0;

    // Starts a program with the given arguments, never through a shell, without waiting; false
    // when it could not be started. The program is not a child of this one: it may outlive it.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;

    virtual QDateTime now() = 0;

    // The hourglass during file work.
    virtual void setBusy(bool busy) = 0;
};
