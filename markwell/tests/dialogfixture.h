#pragma once
// An editor with one open document for the element dialog tests, and the few gestures the
// tests make on the dialogs' controls.

#include "scripteddesktop.h"
#include "dialogs/elementdialogs.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

struct DialogEditor {
    ScriptedDesktop desktop;
    MainWindow w{desktop};

    DialogEditor() { w.load(); }

    TextControl *text() { return w.activeDocument()->text(); }
    // Puts `whole` into the document and selects `length` characters from `start`.
    void setDocument(const QString &whole, qsizetype start, qsizetype length)
    {
        text()->setWholeText(whole);
        text()->selectRange(start, length);
    }
    QWidget *open(ElementDialog kind)
    {
        w.elementDialogs().open(kind);
        return w.elementDialogs().dialog(kind);
    }
    QWidget *dialog(ElementDialog kind) { return w.elementDialogs().dialog(kind); }
};

template <typename T>
T *control(QWidget *dialog, const char *name)
{
    T *found = dialog ? dialog->findChild<T *>(QLatin1String(name)) : nullptr;
    if (!found)
        qWarning("no control %s", name);
    return found;
}

inline void clickButton(QWidget *dialog, const char *name)
{
    QPushButton *button = control<QPushButton>(dialog, name);
    QVERIFY(button);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces a text box's whole text by typing, as the user would.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Picks an entry from a combo box's list with the mouse.
inline void pick(QComboBox *combo, const QString &entry)
{
    const int index = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(index >= 0, qPrintable(entry));
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QModelIndex item = view->model()->index(index, 0);
    view->scrollTo(item);
    const QRect rect = view->visualRect(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QTRY_VERIFY(!view->isVisible());
}
