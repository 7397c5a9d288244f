/*
 * Builds Qt menus and toolbars from command tables, and finds their menus, items and buttons again
 * by name. buildMenu recurses into submenus, names every row "itemName(index)" through
 * menuItemObjectName, and connects each plain item to the run handler with its table and index.
 * findTableMenu and findMenuItem recover those menus and actions by the same names. buildToolbar
 * names each button by its key, keeps the key and picture name as properties, and attaches a
 * ToolbarPictures object that redraws icons for the bar's background colour. The handlers hold
 * each table by reference, so the tables must outlive the menus and toolbars built from them.
 */
#include "commandbars.h"

#include "toolbaricons.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolBar>

namespace {
// Draws the toolbar's pictures for its colour, and again whenever its palette changes (a
// style sheet or a switch between light and dark).
class ToolbarPictures : public QObject
{
public:
    // Parented to the bar, so the filter is deleted with the toolbar and never outlives m_bar.
    explicit ToolbarPictures(QToolBar *bar)
        : QObject(bar)
        , m_bar(bar)
    {
        bar->installEventFilter(this);
    }

    void paint()
    {
        // Polishing and a style sheet's palette both arrive as events; draw once per colour.
        const QColor toolbar = m_bar->palette().color(m_bar->backgroundRole());
        // m_paintedFor starts as a default, invalid QColor, so the first call always draws. Later
        // calls return early when the colour is unchanged, as when a Polish follows a palette
        // change that already drew.
        if (toolbar == m_paintedFor)
            return;
        m_paintedFor = toolbar;
        for (QAction *action : m_bar->actions()) {
            // Separators and actions without a "picture" property give an empty name and keep
            // their icon.
            const QString name = action->property("picture").toString();
            if (!name.isEmpty())
                action->setIcon(toolbarIcon(name, toolbar));
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == m_bar && (e->type() == QEvent::PaletteChange || e->type() == QEvent::Polish))
            paint();
        // Returns false so the toolbar still handles its own palette and polish events.
        return false;
    }

private:
    QToolBar *m_bar;
    QColor m_paintedFor;
};
} // namespace

QString menuItemObjectName(const MenuTable &menu, int index)
{
    // The index is the row's place in table.items, separators included, so index 2 names the third
    // row whatever kinds the rows before it are.
    return menu.itemName + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QMenu *buildMenu(const MenuTable &table, QWidget *parent, const MenuItemHandler &run)
{
    auto *menu = new QMenu(table.caption, parent);
    menu->setObjectName(table.objectName);
    for (int i = 0; i < table.items.size(); ++i) {
        const CommandRow &row = table.items[i];
        if (row.kind == ActionKind::Separator) {
            QAction *sep = menu->addSeparator();
            // Separators are named too, so every item's name carries its real row index.
            sep->setObjectName(menuItemObjectName(table, i));
            continue;
        }
        QAction *action;
        // A Submenu row with no submenu table falls through to a plain item that shows its
        // caption.
        if (row.kind == ActionKind::Submenu && row.submenu) {
            // The submenu is parented to `parent`, not to `menu`. findMenu therefore reaches it
            // through the item's menu() and not through child objects.
            QMenu *sub = buildMenu(*row.submenu, parent, run);
            action = menu->addMenu(sub);
        } else {
            action = menu->addAction(row.caption);
            // The table is captured by reference and the index by value; `menu` as context drops
            // the connection when the menu is deleted.
            QObject::connect(action, &QAction::triggered, menu, [run, &table, i] { run(table, i); });
        }
        action->setObjectName(menuItemObjectName(table, i));
        action->setEnabled(row.enabled);
        // PortableText reads the shortcut string in Qt's fixed English key names, independent of
        // the user's locale.
        if (!row.shortcut.isEmpty())
            action->setShortcut(QKeySequence(row.shortcut, QKeySequence::PortableText));
    }
    return menu;
}

QToolBar *buildToolbar(const ToolbarTable &table, QWidget *parent, const ToolbarKeyHandler &click)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(table.objectName);
    bar->setMovable(false);
    bar->setFloatable(false);
    // Every toolbar gets 20×20 icons and shows them without text.
    bar->setIconSize(QSize(20, 20));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const CommandRow &row : table.buttons) {
        if (row.kind == ActionKind::Separator) {
            bar->addSeparator();
            continue;
        }
        // A button without a tooltip of its own has no text either, since Qt would show
        // the text as its tooltip; assistive tools still get the key as its name.
        QAction *action = bar->addAction(row.caption);
        // The key also goes into the "key" property below, which is what findToolbarButton
        // compares.
        action->setObjectName(row.key);
        action->setProperty("picture", row.icon);
        action->setToolTip(row.caption);
        action->setProperty("key", row.key);
        // widgetForAction returns the tool button that addAction created for this action.
        if (row.caption.isEmpty()) {
            if (QWidget *button = bar->widgetForAction(action))
                button->setAccessibleName(row.key);
        }
        const QString key = row.key;
        // The key is copied into the handler; the table is still held by reference.
        QObject::connect(action, &QAction::triggered, bar, [click, &table, key] { click(table, key); });
    }
    (new ToolbarPictures(bar))->paint();
    return bar;
}

namespace {
// Submenus are reached through their parent's items, not as child objects.
QMenu *findMenu(QMenu *menu, const QString &name)
{
    // Depth-first: the menu itself first, then each submenu in item order. The first match wins.
    if (menu->objectName() == name)
        return menu;
    for (QAction *a : menu->actions()) {
        if (QMenu *sub = a->menu()) {
            if (QMenu *found = findMenu(sub, name))
                return found;
        }
    }
    return nullptr;
}
} // namespace

// Top menus are searched in list order, so when two menus share an object name, the earlier one is
// returned.
QMenu *findTableMenu(const QList<QMenu *> &menus, const MenuTable &table)
{
    for (QMenu *top : menus) {
        if (QMenu *found = findMenu(top, table.objectName))
            return found;
    }
    return nullptr;
}

QAction *findMenuItem(const QList<QMenu *> &menus, const MenuTable &table, int index)
{
    QMenu *menu = findTableMenu(menus, table);
    if (!menu)
        return nullptr;
    // Only the direct items of the table's menu are compared, not the items of its submenus.
    const QString name = menuItemObjectName(table, index);
    for (QAction *a : menu->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

QAction *findToolbarButton(const QWidget &window, const ToolbarTable &bar, const QString &key)
{
    // findChild searches recursively and takes the first toolbar with the table's object name.
    if (auto *tb = window.findChild<QToolBar *>(bar.objectName)) {
        for (QAction *a : tb->actions()) {
            if (a->property("key").toString() == key)
                return a;
        }
    }
    return nullptr;
}

QList<QKeySequence> menuShortcuts(const QWidget &window)
{
    QList<QKeySequence> keys;
    // findChildren is recursive, so it visits every QMenu that descends from the window, submenus
    // included.
    for (const QMenu *menu : window.findChildren<QMenu *>()) {
        for (const QAction *action : menu->actions()) {
            // Empty sequences are skipped, and contains() keeps each sequence once, in the order
            // first met.
            if (!action->shortcut().isEmpty() && !keys.contains(action->shortcut()))
                keys << action->shortcut();
        }
    }
    return keys;
}
