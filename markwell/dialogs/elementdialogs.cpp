/*
 * Keeps the editor's element dialogs, each opened modeless and created only when none of its kind
 * is open. m_kinds maps each kind to its live window, and m_open orders the open windows by when
 * they were last opened or raised; the last of them keeps the focus. Closing or deleting a window
 * drops it from both lists. On a later pass of the event loop, focus is given back to the newest
 * open dialog when another window of the application has taken it, unless that window is modal, a
 * popup, or the dialog's own child.
 */
#include "elementdialogs.h"

#include "anchordialog.h"
#include "bgsounddialog.h"
#include "bodystyledialog.h"
#include "colorcodedialog.h"
#include "formdialog.h"
#include "forminputdialog.h"
#include "formselectdialog.h"
#include "headingdialog.h"
#include "hruledialog.h"
#include "imagedialog.h"
#include "marqueedialog.h"
#include "metatagdialog.h"
#include "../text/editor.h"
#include "centeronscreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

// HtmlDialog::None, and any value not listed in the switch, gives ElementDialog::None.
ElementDialog elementDialogFor(HtmlDialog dialog)
{
    switch (dialog) {
    case HtmlDialog::None:
        break;
    case HtmlDialog::Anchor:
        return ElementDialog::Anchor;
    case HtmlDialog::BGSound:
        return ElementDialog::BGSound;
    case HtmlDialog::BodyStyle:
        return ElementDialog::BodyStyle;
    case HtmlDialog::Form:
        return ElementDialog::Form;
    case HtmlDialog::FormInput:
        return ElementDialog::FormInput;
    case HtmlDialog::FormSelect:
        return ElementDialog::FormSelect;
    case HtmlDialog::HRule:
        return ElementDialog::HRule;
    case HtmlDialog::Heading:
        return ElementDialog::Heading;
    case HtmlDialog::Image:
        return ElementDialog::Image;
    case HtmlDialog::Marquee:
        return ElementDialog::Marquee;
    case HtmlDialog::MetaTag:
        return ElementDialog::MetaTag;
    }
    return ElementDialog::None;
}

ElementDialogs::ElementDialogs(Editor &editor)
    : QObject(editor.window())
    , m_editor(editor)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
        // Another program taking the focus is none of the editor's business.
        if (now)
            reclaimFocusSoon();
    });
}

ElementDialogs::~ElementDialogs() = default;

// Each call builds a fresh window, parented to the editor's window and deleted on close; the
// Colour Code window gets the shared text by reference.
ElementDialogWindow *ElementDialogs::create(ElementDialog kind)
{
    switch (kind) {
    case ElementDialog::Anchor: return new AnchorDialog(m_editor);
    case ElementDialog::BGSound: return new BGSoundDialog(m_editor);
    case ElementDialog::BodyStyle: return new BodyStyleDialog(m_editor);
    case ElementDialog::ColorCode: return new ColorCodeDialog(m_editor, m_colorCodeText);
    case ElementDialog::Form: return new FormDialog(m_editor);
    case ElementDialog::FormInput: return new FormInputDialog(m_editor);
    case ElementDialog::FormSelect: return new FormSelectDialog(m_editor);
    case ElementDialog::HRule: return new HRuleDialog(m_editor);
    case ElementDialog::Heading: return new HeadingDialog(m_editor);
    case ElementDialog::Image: return new ImageDialog(m_editor);
    case ElementDialog::Marquee: return new MarqueeDialog(m_editor);
    case ElementDialog::MetaTag: return new MetaTagDialog(m_editor);
    case ElementDialog::None: break;
    }
    return nullptr;
}

void ElementDialogs::open(ElementDialog kind)
{
    auto *window = static_cast<ElementDialogWindow *>(dialog(kind));
    if (window) {
        // An open dialog comes to the front with what was entered in it.
        m_open.removeAll(window);
    } else {
        window = create(kind);
        if (!window)
            return;
        // finished covers OK, Cancel and the close box, and destroyed covers deletion, so both
        // lead to forget; a second call finds nothing left to remove.
        m_kinds.append({kind, window});
        connect(window, &QDialog::finished, this, [this, window] { forget(window); });
        connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
        window->adjustSize();
        CenterOnScreen(window);
    }
    m_open.append(window);
    // Read before show, so only a window that was hidden is centred again after showing.
    const bool opening = !window->isVisible();
    window->show();
    // The frame's size is known only once the window is shown; centre it by that.
    if (opening)
        CenterOnScreen(window);
    window->raise();
    window->activateWindow();
}

void ElementDialogs::DismissElementDialogs()
{
    // The Colour Code and three Form dialogs are not listed and stay open.
    static const ElementDialog kDismissed[] = {
        ElementDialog::Anchor, ElementDialog::BGSound, ElementDialog::BodyStyle,
        ElementDialog::Heading, ElementDialog::HRule, ElementDialog::Image,
        ElementDialog::Marquee, ElementDialog::MetaTag,
    };
    for (ElementDialog kind : kDismissed) {
        // reject emits finished, so each window also leaves both lists through forget.
        if (auto *window = static_cast<ElementDialogWindow *>(dialog(kind)))
            window->reject();
    }
}

QWidget *ElementDialogs::dialog(ElementDialog kind) const
{
    for (const auto &[k, window] : m_kinds) {
        // An entry whose window has been deleted reads as null through its QPointer and is passed
        // over.
        if (k == kind && window)
            return window;
    }
    return nullptr;
}

QWidget *ElementDialogs::focusKeeper() const
{
    // Walked from the end, so the window opened or raised last wins, and hidden windows are
    // skipped.
    for (auto it = m_open.crbegin(); it != m_open.crend(); ++it) {
        if (*it && (*it)->isVisible())
            return *it;
    }
    return nullptr;
}

void ElementDialogs::forget(ElementDialogWindow *window)
{
    // Compared as addresses only: the window may be half destroyed already.
    m_open.removeIf([window](const QPointer<ElementDialogWindow> &p) { return !p || p.data() == window; });
    // Entries whose QPointer has gone null are dropped from both lists too.
    m_kinds.removeIf([window](const auto &entry) { return !entry.second || entry.second.data() == window; });
    // The focus may have gone to the editor as the dialog closed; an older dialog takes it.
    reclaimFocusSoon();
}

// m_reclaimPending folds several focus changes within one pass of the event loop into one queued
// call.
void ElementDialogs::reclaimFocusSoon()
{
    // Activation changes are settled before the focus is taken back.
    if (m_reclaimPending || m_open.isEmpty())
        return;
    m_reclaimPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_reclaimPending = false;
        reclaimFocus();
    }, Qt::QueuedConnection);
}

void ElementDialogs::reclaimFocus()
{
    QWidget *keeper = focusKeeper();
    if (!keeper)
        return;
    // The colour dialog, a message box or an open list or menu belongs to the current work.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return;
    // If the active window is the keeper or one of its children, focus is already where it
    // belongs, and nothing moves.
    for (QWidget *w = active; w; w = w->parentWidget()) {
        if (w == keeper)
            return;
    }
    // Otherwise, for example when the editor's main window became active, the keeper is raised and
    // activated again.
    keeper->raise();
    keeper->activateWindow();
}
