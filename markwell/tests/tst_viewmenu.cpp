// The View menu: word wrap, blanks, line ends, zoom and tabs, for every document and remembered.

#include "editorfixture.h"
#include "core/app/editorsettings.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>

using Shown = std::function<bool(const TextControl &)>;
// Lets a std::function predicate be stored in a QTest data column.
Q_DECLARE_METATYPE(Shown)

namespace {

// Looks the action up by object name anywhere under the window; nullptr when no child has that
// name.
QAction *viewItem(MainWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}

} // namespace

class TestViewMenu : public QObject
{
    Q_OBJECT
private slots:
    // Points QStandardPaths at test locations so the settings file is not the user's real one.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each test starts from default settings. Within a test, successive fixtures share the file,
    // which is how remembering is checked.
    void init() { QFile::remove(EditorSettings::defaultFilePath()); }

    void itemsAndKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QList<QKeySequence>>("keys");
        QTest::newRow("word wrap") << "mnuViewWordWrap" << "&Word Wrap" << true << QList<QKeySequence>{};
        QTest::newRow("whitespace") << "mnuViewWhitespace" << "Show White&space" << true << QList<QKeySequence>{};
        QTest::newRow("line ends") << "mnuViewLineEnds" << "Show &Line Ends" << true << QList<QKeySequence>{};
        // Zoom In answers to two shortcuts; QCOMPARE on the list also checks their order.
        QTest::newRow("zoom in") << "mnuViewZoomIn" << "Zoom &In" << false
                                 << QList<QKeySequence>{QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")};
        QTest::newRow("zoom out") << "mnuViewZoomOut" << "Zoom &Out" << false << QList<QKeySequence>{QKeySequence("Ctrl+-")};
        QTest::newRow("zoom reset") << "mnuViewZoomReset" << "&Reset Zoom" << false
                                    << QList<QKeySequence>{QKeySequence("Ctrl+0")};
        QTest::newRow("tabs") << "mnuViewTabs" << "&Tabs" << true << QList<QKeySequence>{};
    }
    void itemsAndKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, checkable);
        QFETCH(QList<QKeySequence>, keys);
        EditorFixture e;
        auto *menu = e.w.findChild<QMenu *>(QStringLiteral("mnuView"));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("&View"));
        QVERIFY(e.w.menuBar()->actions().contains(menu->menuAction()));
        QAction *item = viewItem(e.w, qPrintable(name));
        QVERIFY(item);
        QVERIFY(menu->actions().contains(item));
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->isCheckable(), checkable);
        // Off only because init removed any saved settings.
        if (checkable)
            QVERIFY(!item->isChecked()); // off until chosen
        QCOMPARE(item->shortcuts(), keys);
    }

    // A choice holds for the open documents, those opened later and the next run.
    void choicesHoldForEveryDocumentAndAreRemembered_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Shown>("shown");
        QTest::newRow("word wrap") << "mnuViewWordWrap" << Shown([](const TextControl &t) { return t.wordWrap(); });
        QTest::newRow("whitespace") << "mnuViewWhitespace"
                                    << Shown([](const TextControl &t) { return t.isWhitespaceVisible(); });
        QTest::newRow("line ends") << "mnuViewLineEnds" << Shown([](const TextControl &t) { return t.areLineEndsVisible(); });
    }
    void choicesHoldForEveryDocumentAndAreRemembered()
    {
        QFETCH(QString, name);
        QFETCH(Shown, shown);
        // Checks the setting on every open document; with no documents it returns false, so an
        // empty window cannot pass.
        auto all = [&shown](MainWindow &w, bool on) {
            for (DocumentWindow *d : w.documentWindows()) {
                if (shown(*d->text()) != on)
                    return false;
            }
            return !w.documentWindows().isEmpty();
        };
        {
            EditorFixture e;
            // Made before the choice, so the check covers an existing document as well as the one
            // made later.
            e.w.CreateUntitledDocument();
            QVERIFY(all(e.w, false));
            viewItem(e.w, qPrintable(name))->trigger();
            QVERIFY(all(e.w, true));
            e.w.CreateUntitledDocument();
            QVERIFY(all(e.w, true));
        }
        {
            // The first fixture is destroyed at the end of its block; this one must read the
            // choice it left behind.
            EditorFixture next;
            QVERIFY(viewItem(next.w, qPrintable(name))->isChecked());
            QVERIFY(all(next.w, true));
            // Turning the item off is also remembered, as the third fixture checks.
            viewItem(next.w, qPrintable(name))->trigger();
            QVERIFY(all(next.w, false));
        }
        EditorFixture third;
        QVERIFY(!viewItem(third.w, qPrintable(name))->isChecked());
        QVERIFY(all(third.w, false));
    }

    // The size is one for all documents, whichever way it changes, and is remembered.
    void zoomHoldsForEveryDocumentAndIsRemembered()
    {
        {
            EditorFixture e;
            // Shown and exposed so the viewport has its real size when the wheel position is taken
            // from it.
            e.w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&e.w));
            DocumentWindow *first = e.w.activeDocument();
            DocumentWindow *second = e.w.CreateUntitledDocument();
            // Both key presses go to the second document, yet the first must follow: two zoom-ins
            // give 2 in each.
            QTest::keyClick(second->text(), Qt::Key_Equal, Qt::ControlModifier);
            QTest::keyClick(second->text(), Qt::Key_Equal, Qt::ControlModifier);
            QCOMPARE(first->text()->zoom(), 2);
            QCOMPARE(second->text()->zoom(), 2);
            QTest::keyClick(second->text(), Qt::Key_Minus, Qt::ControlModifier);
            QCOMPARE(first->text()->zoom(), 1);
            // Ctrl+wheel in one document.
            QWidget *view = first->text()->viewport();
            // The centre of the viewport, so the wheel event lands on the text itself.
            const QPointF at(view->width() / 2.0, view->height() / 2.0);
            // An angle delta of 120 is one notch forward; with Ctrl held it zooms in one step,
            // from 1 back to 2.
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
            QCOMPARE(first->text()->zoom(), 2);
            QCOMPARE(second->text()->zoom(), 2);
            // A document made after the zoom changes starts at the shared size.
            QCOMPARE(e.w.CreateUntitledDocument()->text()->zoom(), 2);
        }
        {
            EditorFixture next;
            QCOMPARE(next.text()->zoom(), 2);
            viewItem(next.w, "mnuViewZoomReset")->trigger();
            // Reset returns to 0, the size a run starts with when no settings file exists.
            QCOMPARE(next.text()->zoom(), 0);
        }
        EditorFixture third;
        QCOMPARE(third.text()->zoom(), 0);
    }

    void tabsShowTheDocumentWindowsAsTabsAndAreRemembered()
    {
        {
            EditorFixture e;
            // Separate subwindows are the default with fresh settings.
            QCOMPARE(e.w.mdiArea()->viewMode(), QMdiArea::SubWindowView);
            viewItem(e.w, "mnuViewTabs")->trigger();
            QCOMPARE(e.w.mdiArea()->viewMode(), QMdiArea::TabbedView);
        }
        {
            EditorFixture next;
            QCOMPARE(next.w.mdiArea()->viewMode(), QMdiArea::TabbedView);
            QVERIFY(viewItem(next.w, "mnuViewTabs")->isChecked());
            viewItem(next.w, "mnuViewTabs")->trigger();
            QCOMPARE(next.w.mdiArea()->viewMode(), QMdiArea::SubWindowView);
        }
        EditorFixture third;
        QCOMPARE(third.w.mdiArea()->viewMode(), QMdiArea::SubWindowView);
    }
};

QTEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
