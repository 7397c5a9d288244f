/*
 * Keeps the Schemes menu's stored-scheme items in a map by scheme number, "&Default" at 0, with
 * schemes that could not be stored listed after them. Items come from the store at start-up and
 * from Add, and Remove hides them; a triggered item shows its scheme in the main window and names
 * it.
 */
#include "schememenu.h"

#include "desktop.h"
#include "mainwindow.h"
#include "removeschemedialog.h"
#include "schemestore.h"
#include "uikit.h"

#include <QAction>
#include <QMenu>

namespace huebench {

// The map is never empty after this, which upperBound() relies on.
SchemeMenu::SchemeMenu(QMenu &menu, QAction *defaultItem, SchemeStore &store, MainWindow &window)
    : QObject(&menu)
    , mnuSchemes(menu)
    , m_store(store)
    , m_window(window)
{
    mnuSchemeArray.insert(0, defaultItem);
}

QAction *SchemeMenu::createItem(int number, const QString &title)
{
    auto *item = new QAction(title, &mnuSchemes);
    item->setObjectName(arrayName("mnuSchemeArray", number));
    connect(item, &QAction::triggered, this, [this, number, item] {
        m_window.show(m_store.scheme(number));
        m_window.setSchemeName(item->text());
    });
    // Items stay in number order below "&Default", above those that could not be stored.
    const auto next = mnuSchemeArray.upperBound(number);
    QAction *before = next != mnuSchemeArray.end() ? next.value()
                      : m_unsaved.isEmpty()        ? nullptr
                                                   : m_unsaved.constFirst().item;
    mnuSchemes.insertAction(before, item);
    mnuSchemeArray.insert(number, item);
    return item;
}

void SchemeMenu::RestoreMenus()
{
    for (const SchemeStore::MenuItem &entry : m_store.menuItems()) {
        // Numbers already in the map are skipped, so a second call adds no duplicates.
        if (!mnuSchemeArray.contains(entry.number))
            createItem(entry.number, entry.title)->setVisible(entry.visible);
    }
}

void SchemeMenu::add(const Scheme &scheme)
{
    const QString name = m_window.desktop().inputBox(
        &m_window, QStringLiteral("Please type the name for the scheme"), QStringLiteral("Huebench"));
    if (name.isEmpty())
        return;
    // The store is given the highest number in use and returns the number it stored under, or
    // nothing when it could not store it.
    if (const std::optional<int> number = m_store.addScheme(name, scheme, upperBound())) {
        createItem(*number, name)->setVisible(true);
        m_window.setSchemeName(name);
        return;
    }
    if (m_store.lastError().isEmpty())
        return; // every number up to 20 is taken
    auto *item = new QAction(name, &mnuSchemes);
    item->setObjectName(arrayName("mnuUnsavedScheme", int(m_unsaved.size())));
    connect(item, &QAction::triggered, this, [this, scheme, item] {
        m_window.show(scheme);
        m_window.setSchemeName(item->text());
    });
    mnuSchemes.addAction(item);
    m_unsaved.append({item, scheme});
    m_window.setSchemeName(name);
    m_window.message(m_store.failureText(QLatin1String("The scheme \"") + name + QLatin1Char('"'),
                                         QStringLiteral("It stays in the Schemes menu until "
                                                        "Huebench ends.")));
}

void SchemeMenu::remove()
{
    QList<RemoveSchemeDialog::Entry> entries;
    for (auto it = mnuSchemeArray.cbegin(); it != mnuSchemeArray.cend(); ++it) {
        // Key 0 is skipped, so "&Default" is never offered, and hidden items are not offered
        // again.
        if (it.key() >= 1 && it.value()->isVisible())
            entries.append({it.key(), it.value()->text()});
    }
    // Schemes that could not be stored are listed after the others, numbered -1, -2, ...
    for (int i = 0; i < m_unsaved.size(); ++i) {
        // Example: the first unsaved scheme gets -1 and the third -3; the code below maps -1 -
        // number back to index 0 or 2.
        if (m_unsaved[i].item->isVisible())
            entries.append({-1 - i, m_unsaved[i].item->text()});
    }
    RemoveSchemeDialog dialog(entries, &m_window);
    placeOver(dialog, &m_window);
    if (m_window.desktop().execDialog(dialog) != QDialog::Accepted || dialog.chosenScheme() == 0)
        return;
    const int number = dialog.chosenScheme();
    if (number < 0) {
        // The unsaved entry stays in the list, only hidden, so the others keep their indices and
        // numbers.
        m_unsaved[-1 - number].item->setVisible(false);
        return;
    }
    QAction *item = mnuSchemeArray.value(number);
    // Hidden before the store is asked, so it leaves the menu even when the removal fails.
    item->setVisible(false);
    if (!m_store.removeScheme(number))
        m_window.message(m_store.failureText(QLatin1String("Removing \"") + item->text()
                                                 + QLatin1Char('"'),
                                             QStringLiteral("The scheme is hidden until Huebench "
                                                            "ends.")));
}

} // namespace huebench
