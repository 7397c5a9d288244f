/*
 * Qt Test cases for the Help menus, the About window and the Internet Explorer menu. Contents must
 * hand the help page to xdg-open through the fixture desktop's recorded launches, and
 * helpFilePathIn must find the page either beside the program or in share/markwell. The About
 * window is checked for its look, its centring on the screen, the fact that only one is ever open,
 * and each way it can be closed. Each test builds its own HelpEditor, so the only object shared
 * between tests is the m_xdg member, which lives as long as the test object.
 */
#include "editorfixture.h"
#include "privatexdg.h"
#include "shell/aboutwindow.h"
#include "shell/documentwindow.h"
#include "shell/help.h"
#include "shell/mainwindow.h"
#include "core/app/placement.h"
#include "text/textcontrol.h"
#include "tags/commandtables.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

struct HelpEditor : EditorFixture {
    // Finds the About window among the main window's children by the object name "frmAbout"; the
    // result is null while it is not open.
    AboutWindow *about() { return w.findChild<AboutWindow *>(QStringLiteral("frmAbout")); }
    void closeDocument()
    {
        w.activeDocument()->close();
        // QTRY_VERIFY keeps the event loop running until the condition holds, so the check also
        // passes when the document goes away only after queued events.
        QTRY_VERIFY(!w.activeDocument());
    }
};

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT
    // No web browser is known here: pages go to xdg-open.
    PrivateXdg m_xdg;

private slots:
    void contentsOpensHelpFileInDefaultViewer_data()
    {
        QTest::addColumn<bool>("documentOpen");
        QTest::newRow("document window's Help menu") << true;
        QTest::newRow("main window's own Help menu") << false;
    }
    void contentsOpensHelpFileInDefaultViewer()
    {
        QFETCH(bool, documentOpen);
        HelpEditor e;
        // With no document left, the window shows its own menus, and the next line checks exactly
        // that.
        if (!documentOpen)
            e.closeDocument();
        QCOMPARE(e.w.showingDocumentMenus(), documentOpen);
        const MenuTable &menu = documentOpen ? CommandTables::documentHelpMenu() : CommandTables::mainHelpMenu();
        QAction *contents = e.w.menuAction(menu, 0);
        QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
        contents->trigger();
        // The launch is read back from the fixture desktop's record, one entry per call.
        QCOMPARE(e.desktop.launches.size(), 1);
        QCOMPARE(e.desktop.launches[0].program, QStringLiteral("xdg-open"));
        // The whole path is one argument: no shell splits it at blanks.
        QCOMPARE(e.desktop.launches[0].arguments,
                 QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/Markwell.html")});
        // helpFilePath must give the same path that Contents launched.
        QCOMPARE(helpFilePath(), e.desktop.launches[0].arguments[0]);
    }

    void helpFileFoundBesideProgramOrWhereInstalled_data()
    {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build tree: beside the program") << true << false << "bin/Markwell.html";
        QTest::newRow("installed: share/markwell") << false << true << "share/markwell/Markwell.html";
        // When both files exist, the one beside the program wins.
        QTest::newRow("both: beside wins") << true << true << "bin/Markwell.html";
        // When neither exists, the path beside the program is still returned.
        QTest::newRow("neither: beside the program") << false << false << "bin/Markwell.html";
    }
    void helpFileFoundBesideProgramOrWhereInstalled()
    {
        QFETCH(bool, beside);
        QFETCH(bool, installed);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QDir dir(root.path());
        QVERIFY(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("share/markwell")));
        // Creates an empty file; helpFilePathIn only has to find a file there, not read it.
        auto touch = [&](const QString &name) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        if (beside)
            touch(QStringLiteral("bin/Markwell.html"));
        if (installed)
            touch(QStringLiteral("share/markwell/Markwell.html"));
        // The program folder "bin" is passed in, and share/markwell is looked for under its parent
        // folder.
        QCOMPARE(helpFilePathIn(dir.filePath(QStringLiteral("bin"))), dir.filePath(expected));
    }

    void viewerThatCannotStartIsSilent()
    {
        HelpEditor e;
        // Even when the viewer cannot start, one launch is still recorded and the user sees no
        // message.
        e.desktop.launchSucceeds = false;
        e.w.runMenuItem(CommandTables::documentHelpMenu(), 0);
        QCOMPARE(e.desktop.launches.size(), 1);
        QVERIFY(e.desktop.messages.isEmpty());
    }

    void aboutWindowAsTheUserSeesIt()
    {
        HelpEditor e;
        e.w.runMenuItem(CommandTables::documentHelpMenu(), 2);
        AboutWindow *about = e.about();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Markwell"));
        // None of the title-bar buttons or the system menu may be present.
        QVERIFY(!(about->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                          | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(!about->Image1->pixmap().isNull());
        QCOMPARE(about->Command1->text(), QStringLiteral("&OK"));
        // Every label except the image must be plain text, so its text is never read as rich text.
        for (QLabel *label : about->findChildren<QLabel *>()) {
            if (label != about->Image1)
                QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        // Centred on the screen, size unchanged.
        const QRect screen = about->screen()->geometry();
        const QSize size = about->frameGeometry().size();
        // centeredOrigin gives an offset inside the screen, and adding the screen's top-left
        // corner makes it work on a screen that does not start at 0,0.
        QCOMPARE(about->frameGeometry().topLeft(),
                 screen.topLeft() + centeredOrigin(screen.width(), screen.height(), size.width(), size.height()));
        // A second "About" brings the same window forward.
        e.w.runMenuItem(CommandTables::mainHelpMenu(), 2);
        // Running About again, this time from the main Help menu, must not create a second window.
        QCOMPARE(e.w.findChildren<AboutWindow *>().size(), 1);
    }

    void aboutWindowCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK button") << QStringLiteral("ok");
        QTest::newRow("Esc") << QStringLiteral("esc");
        QTest::newRow("click into a document") << QStringLiteral("document");
    }
    void aboutWindowCloses()
    {
        QFETCH(QString, how);
        HelpEditor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.runMenuItem(CommandTables::documentHelpMenu(), 2);
        // The QPointer turns null once the window is destroyed, which is what the final check
        // waits for.
        QPointer<AboutWindow> about = e.about();
        QVERIFY(QTest::qWaitForWindowActive(about));
        // OK must hold the focus first, so that the Esc key and the click in the "esc" and "ok"
        // cases reach the button.
        QTRY_VERIFY(about->Command1->hasFocus());
        if (how == QLatin1String("ok")) {
            QTest::mouseClick(about->Command1, Qt::LeftButton);
        } else if (how == QLatin1String("esc")) {
            QTest::keyClick(about->Command1, Qt::Key_Escape);
        } else {
            // Activating the main window and focusing a document's text, as a mouse click would,
            // is enough to close the About window.
            QApplication::setActiveWindow(&e.w);
            e.w.activeDocument()->text()->setFocus(Qt::MouseFocusReason);
        }
        QTRY_VERIFY(!about); // closed and destroyed
    }

    void aboutWindowStaysWhenFocusLeavesTheEditor()
    {
        HelpEditor e;
        e.w.show();
        e.w.runMenuItem(CommandTables::documentHelpMenu(), 2);
        QPointer<AboutWindow> about = e.about();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QTRY_VERIFY(about->Command1->hasFocus());
        // Another program becomes active: no window of the editor has the focus.
        QApplication::setActiveWindow(nullptr);
        QTRY_VERIFY(!QApplication::focusWidget());
        // Pending events run first, so a close that was only queued would already have happened
        // before the check.
        QCoreApplication::processEvents();
        QVERIFY(about);
    }

    void internetExplorerMenuItems()
    {
        HelpEditor e;
        const MenuTable &ie = CommandTables::ieMenu();
        // The first two items open the Marquee and BGSound dialogs and are enabled; items 2 and 4
        // stay disabled.
        QCOMPARE(ie.items[0].kind, ActionKind::Dialog);
        QCOMPARE(ie.items[0].dialog, ElementDialog::Marquee);
        QCOMPARE(ie.items[1].kind, ActionKind::Dialog);
        QCOMPARE(ie.items[1].dialog, ElementDialog::BGSound);
        QVERIFY(e.w.menuAction(ie, 0)->isEnabled());
        QVERIFY(e.w.menuAction(ie, 1)->isEnabled());
        QVERIFY(!e.w.menuAction(ie, 2)->isEnabled());
        QVERIFY(!e.w.menuAction(ie, 4)->isEnabled());
        // Nothing enables them later: a new document shares the same menu bar.
        e.w.CreateUntitledDocument();
        QVERIFY(!e.w.menuAction(ie, 2)->isEnabled());
        QVERIFY(!e.w.menuAction(ie, 4)->isEnabled());
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
