#pragma once
// The stored schemes of the Schemes menu: the items built from the store at start-up, Add
// and Remove, and the schemes that could not be stored, kept in the menu until the program
// ends.

#include "scheme.h"

#include <QList>
#include <QMap>
#include <QObject>

class QAction;
class QMenu;

namespace huebench {

class MainWindow;
class SchemeStore;

class SchemeMenu : public QObject
{
    Q_OBJECT
public:
    // defaultItem is "&Default", item 0, already in the menu.
    SchemeMenu(QMenu &menu, QAction *defaultItem, SchemeStore &store, MainWindow &window);

    void RestoreMenus();
    // Asks for a name and stores the scheme under it.
    void add(const Scheme &scheme);
    void remove();
    // The highest item number; new numbers are given out above it.
    int upperBound() const { return mnuSchemeArray.lastKey(); }

private:
    QAction *createItem(int number, const QString &title);

    QMenu &mnuSchemes;
    SchemeStore &m_store;
    MainWindow &m_window;
    QMap<int, QAction *> mnuSchemeArray;

    struct UnsavedScheme
    {
        QAction *item;
        Scheme scheme;
    };
    QList<UnsavedScheme> m_unsaved; // below the stored schemes
};

} // namespace huebench
