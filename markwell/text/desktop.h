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

// How a message box looks: its buttons, then its icon and which button is the default, put
// together with | (MessageButtons::YesNoCancel | MessageIcon::Exclamation). The values are
// those of the classic message box styles, whose sum names a style: that one is 51.
enum class MessageButtons { OkOnly = 0, YesNoCancel = 3, YesNo = 4 };
enum class MessageIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MessageDefault { First = 0, Second = 256 };

struct MessageStyle
{
    MessageButtons buttons = MessageButtons::OkOnly;
    MessageIcon icon = MessageIcon::None;
    MessageDefault defaultButton = MessageDefault::First;

    constexpr MessageStyle() = default;
    constexpr MessageStyle(MessageButtons shown) : buttons(shown) {}

    friend constexpr bool operator==(const MessageStyle &, const MessageStyle &) = default;
};

constexpr MessageStyle operator|(MessageStyle style, MessageIcon icon)
{
    style.icon = icon;
    return style;
}

constexpr MessageStyle operator|(MessageStyle style, MessageDefault defaultButton)
{
    style.defaultButton = defaultButton;
    return style;
}

class Desktop
{
public:
    // Message box answers, as the classic message box numbers them.
    enum Answer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

    virtual ~Desktop() = default;

    // The text is shown as plain text. Returns the Answer of the button chosen; closing the
    // box counts as Cancel (Yes/No/Cancel), No (Yes/No) or Ok (OK only).
    virtual int messageBox(QWidget *parent, const QString &text, MessageStyle style, const QString &title) = 0;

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
