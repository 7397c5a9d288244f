#pragma once
// For window tests that type: the editor as a user finds it before typing. Apart from the
// fixture because only tests link Qt Test; the benchmarks share the fixture.

#include "editorfixture.h"

#include <QApplication>
#include <QTest>

// Shows the main window as the active one with the keyboard focus in the document's text;
// false if the window system never got there.
inline bool showAndFocus(EditorFixture &e)
{
    e.w.show();
    e.w.activateWindow();
    QApplication::setActiveWindow(&e.w);
    if (!QTest::qWaitForWindowActive(&e.w))
        return false;
    e.text()->setFocus();
    return QTest::qWaitFor([&e] { return e.text()->hasFocus(); });
}

// Shows the main window and gives the text the keyboard focus without waiting for the window
// to become active: enough for tests that send their events straight to the control.
inline bool showWithTextFocus(EditorFixture &e)
{
    e.w.show();
    if (!QTest::qWaitForWindowExposed(&e.w))
        return false;
    e.text()->setFocus();
    return true;
}
