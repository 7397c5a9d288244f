#pragma once
// Everything huebench's commands do that blocks or leaves the window: the message box, the
// input box, the colour dialog, modal windows, the pop-up menu and the clipboard. The program
// uses QtDesktop; tests install a scripted one.
//
// Lifetime: one desktop for the whole program, made in main() before the main window and
// passed to it by reference; it outlives every window. A box, dialog or menu blocks until the
// user has answered and runs the event loop meanwhile. A `parent` may be nullptr; it is not kept
// after the call. Nothing returned is owned by the desktop.

#include <QString>

#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPoint;
class QWidget;

namespace huebench {

// What a pick from the screen gave: a colour number, or nothing with the reason when it could
// not be done (the empty reason when the user cancelled).
struct ScreenPick
{
    std::optional<int> colour;
    QString problem;
};

class Desktop
{
public:
    virtual ~Desktop() = default;

    // One OK button, no icon; the text is shown as plain text.
    virtual void message(QWidget *parent, const QString &text, const QString &title) = 0;
    // Cancel gives the empty text.
    virtual QString inputBox(QWidget *parent, const QString &prompt, const QString &title) = 0;
    // A colour number (red in the low byte), or nothing when cancelled.
    virtual std::optional<int> pickColour(QWidget *parent, int initial) = 0;
    // Lets the user click a pixel anywhere on the desktop. Escape, and closing `parent`, cancel.
    virtual ScreenPick pickScreenColour(QWidget *parent) = 0;
    // Shows a window modally and returns its result (QDialog::Accepted or Rejected). The
    // caller owns the dialog before and after.
    virtual int execDialog(QDialog &dialog) = 0;
    // Shows a pop-up menu and returns the chosen item, or nullptr when none was chosen. The
    // item belongs to the menu, which the caller owns.
    virtual QAction *popupMenu(QMenu &menu, const QPoint &globalPos) = 0;

    // Asks where to save a file, offering `suggested` (a file name) in the user's folder; the
    // empty text when cancelled. `filter` as QFileDialog takes it ("Palettes (*.gpl)").
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter) = 0;

    // Clears the clipboard and puts plain text on it.
    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() = 0;
};

} // namespace huebench
