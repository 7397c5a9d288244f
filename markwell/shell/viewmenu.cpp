#include "viewmenu.h"

#include "documentwindow.h"
#include "mainwindow.h"
#include "../core/app/editorsettings.h"
#include "../tags/commandtables.h"
#include "../text/textcontrol.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

namespace {

// An on/off choice about each document's text: its object name, caption, name in the
// settings, value until the user chooses, and how a text control shows it.
struct TextToggle {
    const char *objectName;
    const char *caption;
    const char *setting;
    bool fallback;
    void (*apply)(TextControl &text, bool on);
};

// The choices about the text, in menu order, at the top of the menu. A new one is a row here.
const TextToggle kTextToggles[] = {
    {"mnuViewWordWrap", "&Word Wrap", "wordWrap", false, [](TextControl &t, bool on) { t.setWordWrap(on); }},
    {"mnuViewWhitespace", "Show White&space", "showWhitespace", false,
     [](TextControl &t, bool on) { t.setWhitespaceVisible(on); }},
    {"mnuViewLineEnds", "Show &Line Ends", "showLineEnds", false,
     [](TextControl &t, bool on) { t.setLineEndsVisible(on); }},
};

// The sizes the control can show, in points from the face's own.
constexpr int kMinZoom = -10;
constexpr int kMaxZoom = 20;

const char *const kTabsSetting = "tabs";

void showAsTabs(MainWindow &editor, bool on)
{
    QMdiArea *mdi = editor.mdiArea();
    mdi->setViewMode(on ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    if (on) {
        mdi->setDocumentMode(true);
        mdi->setTabsClosable(true);
        mdi->setTabsMovable(true);
    }
}

// Gives every document the size, and remembers it.
void zoomAll(MainWindow &editor, int points)
{
    points = qBound(kMinZoom, points, kMaxZoom);
    editor.settings().setZoom(points);
    for (DocumentWindow *w : editor.documentWindows()) {
        if (w->text()->zoom() != points)
            w->text()->setZoom(points);
    }
}

QAction *addToggle(QMenu *menu, const char *objectName, const char *caption, bool on)
{
    QAction *action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QLatin1String(objectName));
    action->setCheckable(true);
    action->setChecked(on);
    return action;
}

QAction *addZoomItem(MainWindow &editor, QMenu *menu, const char *objectName, const char *caption,
                     const QList<QKeySequence> &keys, int (*next)(int))
{
    QAction *action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QLatin1String(objectName));
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, &editor, [&editor, next] {
        zoomAll(editor, next(editor.settings().zoom()));
    });
    // The keys reach the menu rather than the text control.
    TextControl::addReservedKeys(keys);
    return action;
}

// A document takes the choices as they are when it opens, and its zoom is followed.
void adoptDocument(MainWindow &editor, DocumentWindow *w)
{
    EditorSettings &settings = editor.settings();
    TextControl *text = w->text();
    for (const TextToggle &toggle : kTextToggles)
        toggle.apply(*text, settings.viewOption(QLatin1String(toggle.setting), toggle.fallback));
    text->setZoom(settings.zoom());
    // Ctrl+wheel sizes one document; the others follow.
    QObject::connect(text, &TextControl::zoomChanged, &editor, [&editor](int points) {
        if (points != editor.settings().zoom())
            zoomAll(editor, points);
    });
}

} // namespace

QMenu *installViewMenu(MainWindow &editor)
{
    EditorSettings &settings = editor.settings();
    auto *menu = new QMenu(QStringLiteral("&View"), &editor);
    menu->setObjectName(QStringLiteral("mnuView"));

    for (const TextToggle &toggle : kTextToggles) {
        const QString setting = QLatin1String(toggle.setting);
        QAction *action = addToggle(menu, toggle.objectName, toggle.caption, settings.viewOption(setting, toggle.fallback));
        const auto apply = toggle.apply;
        QObject::connect(action, &QAction::toggled, &editor, [&editor, setting, apply](bool on) {
            editor.settings().setViewOption(setting, on);
            for (DocumentWindow *w : editor.documentWindows())
                apply(*w->text(), on);
        });
    }

    menu->addSeparator();
    addZoomItem(editor, menu, "mnuViewZoomIn", "Zoom &In",
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                [](int z) { return z + 1; });
    addZoomItem(editor, menu, "mnuViewZoomOut", "Zoom &Out", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                [](int z) { return z - 1; });
    addZoomItem(editor, menu, "mnuViewZoomReset", "&Reset Zoom", {QKeySequence(Qt::CTRL | Qt::Key_0)},
                [](int) { return 0; });

    menu->addSeparator();
    QAction *tabs = addToggle(menu, "mnuViewTabs", "&Tabs", settings.viewOption(QLatin1String(kTabsSetting)));
    QObject::connect(tabs, &QAction::toggled, &editor, [&editor](bool on) {
        editor.settings().setViewOption(QLatin1String(kTabsSetting), on);
        showAsTabs(editor, on);
    });
    if (tabs->isChecked())
        showAsTabs(editor, true);

    for (DocumentWindow *w : editor.documentWindows())
        adoptDocument(editor, w);
    QObject::connect(&editor, &MainWindow::documentCreated, menu, [&editor](DocumentWindow *w) { adoptDocument(editor, w); });

    editor.addDocumentMenu(menu, CommandTables::windowMenu());
    return menu;
}
