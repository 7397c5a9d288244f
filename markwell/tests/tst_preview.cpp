/*
 * Tests the preview command and how pages reach a browser. A saved, unmodified document is shown
 * from its own file. Otherwise a private copy of its text is written to the temp folder in the
 * document's encoding; each document gets its own copy, and each preview rewrites that copy.
 * Copies outlive a closed document but not the editor, and removeLeftPreviewCopies clears stale
 * ones. The browser is chosen from mimeapps.list defaults for the https or http scheme, falling
 * back to xdg-open and refusing entries that would run the page. EditorFixture's scripted desktop
 * records launches and messages; only the last browser test starts a real program through
 * QtDesktop.
 */
#include "editorfixture.h"
#include "privatexdg.h"
#include "dialogs/elementdialogs.h"
#include "shell/fileops.h"
#include "shell/help.h"
#include "shell/preview.h"
#include "shell/qtdesktop.h"
#include "core/app/defaultbrowser.h"

#include <QStandardPaths>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

namespace {

// A failed open is recorded by QVERIFY2, which returns from this helper only; the calling test
// goes on and fails on its own checks.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as a marker text, so a comparison fails with a visible
    // value instead of matching an expected empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT
    // No web browser is known here: pages go to xdg-open.
    PrivateXdg m_xdg;

private slots:
    // Test mode points QStandardPaths' writable locations at Qt's test folders instead of the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Worked encodings: "caf\xe9" is read as 8-bit, so a typed é goes back as the single byte E9.
    // FF FE 61 00 is UTF-16 with its mark, so é adds E9 00. When the typed € and 中 cannot be held
    // in the 8-bit encoding, the whole copy is written as UTF-8, and the earlier é becomes C3 A9.
    void browserGetsTheFileOrAPrivateCopy_data()
    {
        QTest::addColumn<QByteArray>("fileBytes"); // empty: an untitled document
        QTest::addColumn<QString>("typed");         // typed at the end; empty: unmodified
        QTest::addColumn<bool>("removeFile");
        QTest::addColumn<QByteArray>("copyBytes"); // empty: the document's own file is shown
        QTest::newRow("saved and unmodified: its file") << QByteArray("<P>a</P>") << "" << false << QByteArray();
        QTest::newRow("modified: a copy of the text") << QByteArray("<P>a</P>") << "!" << false
                                                      << QByteArray("<P>a</P>!");
        QTest::newRow("untitled: a copy") << QByteArray() << "<B>x</B>" << false << QByteArray("<B>x</B>");
        QTest::newRow("file removed since: a copy") << QByteArray("kept") << "" << true << QByteArray("kept");
        QTest::newRow("8-bit file: copy in its encoding") << QByteArray("caf\xe9") << "\u00e9" << false
                                                          << QByteArray("caf\xe9\xe9");
        QTest::newRow("UTF-16 file: copy with its mark") << QByteArray("\xff\xfe" "a\0", 4) << "\u00e9" << false
                                                         << QByteArray("\xff\xfe" "a\0\xe9\0", 6);
        QTest::newRow("8-bit file, a character it cannot hold: UTF-8")
            << QByteArray("caf\xe9") << "\u20ac\u4e2d" << false << QByteArray("caf\xc3\xa9\xe2\x82\xac\xe4\xb8\xad");
    }
    void browserGetsTheFileOrAPrivateCopy()
    {
        QFETCH(QByteArray, fileBytes);
        QFETCH(QString, typed);
        QFETCH(bool, removeFile);
        QFETCH(QByteArray, copyBytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        // Declared outside the fixture's scope so the copy can still be checked after the editor
        // is destroyed.
        QString copy;
        {
            EditorFixture e;
            if (!fileBytes.isEmpty()) {
                writeFile(path, fileBytes);
                QVERIFY(LoadDocumentFile(e.w, path));
            }
            TextControl *text = e.text();
            // Puts the selection at the end of the text, so setSelText appends the typed
            // characters.
            text->selectRange(text->textLength(), 0);
            if (!typed.isEmpty())
                text->setSelText(typed);
            // Once the file is gone, even an unmodified document must be shown from a copy of its
            // text ("kept").
            if (removeFile)
                QVERIFY(QFile::remove(path));

            e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE"));
            QCOMPARE(e.desktop.launches.size(), 1);
            // With no browser known, the page goes to xdg-open as its only argument, as a plain
            // path.
            QCOMPARE(e.desktop.launches[0].program, QStringLiteral("xdg-open"));
            QCOMPARE(e.desktop.launches[0].arguments.size(), 1);
            const QString shown = e.desktop.launches[0].arguments[0];
            QVERIFY(e.desktop.messages.isEmpty());
            // An empty copyBytes marks rows where the document's own file is expected; nothing
            // more is checked for them.
            if (copyBytes.isEmpty()) {
                QCOMPARE(shown, path);
                return;
            }
            copy = shown;
            QVERIFY(copy != path);
            QVERIFY(copy.endsWith(".htm"));
            // The copy sits directly in the temp folder, not in a folder below it.
            QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
            QCOMPARE(readFile(copy), copyBytes);
            // Only the owner may read and write the copy.
            QCOMPARE(QFileInfo(copy).permissions(),
                     QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
            // The document itself is untouched: still modified, the file not written.
            if (!typed.isEmpty())
                QVERIFY(e.w.documentTable().state(e.w.activeDocument()->slot()).modified);
            if (!removeFile && !fileBytes.isEmpty())
                QCOMPARE(readFile(path), fileBytes);

            // A second preview rewrites the same copy with the text as it is now.
            text->setSelText(QStringLiteral("?"));
            e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE"));
            QCOMPARE(e.desktop.launches.size(), 2);
            // The same path is launched again rather than a new copy being made.
            QCOMPARE(e.desktop.launches[1].arguments, QStringList{copy});
            QVERIFY(readFile(copy).startsWith(copyBytes));
            QVERIFY(readFile(copy).size() > copyBytes.size());
            // Closing a modified document asks about saving; the queued answer declines, so the
            // file stays as it was.
            e.desktop.messageAnswers.enqueue(Desktop::No); // do not save the changes
            e.w.activeDocument()->close(); // the browser may still show it: it stays
            // Runs the deferred deletion of the closed window, so the check below sees the copy
            // after the document is really gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(QFile::exists(copy));
        }
        // The copy is gone only once the fixture, and with it the editor, has been destroyed.
        QVERIFY2(!QFile::exists(copy), "the copy outlived the editor");
    }

    // A copy that a killed markwell left is removed at the next start; the copies of a running
    // markwell (here, this one) and other files stay.
    void leftCopiesAreRemovedAtStart()
    {
        EditorFixture e;
        DocumentWindow *doc = e.w.activeDocument();
        doc->text()->setSelText(QStringLiteral("<P>typed</P>"));
        // The copy that belongs to this running editor's document.
        const QString live = previewFileFor(e.w, doc);
        QVERIFY(!live.isEmpty());
        // The left copy matches the copy name pattern; the other file shares the prefix but has a
        // different suffix.
        const QString left = QDir::tempPath() + "/markwell-preview-Ab12Cd.htm";
        const QString other = QDir::tempPath() + "/markwell-preview-notes.txt";
        writeFile(left, "<P>left by a killed markwell</P>");
        writeFile(other, "not a copy");
        // Both files are dated an hour back. Age alone therefore cannot tell them apart: the live
        // copy must survive because this editor still owns it.
        const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        for (const QString &file : {live, left})
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), old, 0), 0);

        removeLeftPreviewCopies();
        QVERIFY(!QFile::exists(left));
        QVERIFY(QFile::exists(live));
        // The other file survives, and the test removes it itself.
        QVERIFY(QFile::remove(other));
    }

    void eachDocumentHasItsOwnCopy()
    {
        EditorFixture e;
        e.text()->setSelText(QStringLiteral("first"));
        // After the first item of the document File menu, typing goes to another document, and the
        // first text is found at documentWindow(1).
        e.w.runMenuItem(CommandTables::documentFileMenu(), 0);
        e.text()->setSelText(QStringLiteral("second"));
        const QString second = previewFileFor(e.w, e.w.activeDocument());
        const QString first = previewFileFor(e.w, e.w.documentWindow(1));
        QVERIFY(!first.isEmpty() && first != second);
        QCOMPARE(readFile(first), QByteArray("first"));
        QCOMPARE(readFile(second), QByteArray("second"));
    }

    void previewButtonClosesTheElementDialogsFirstAndIsSilentWithoutBrowser()
    {
        EditorFixture e;
        // The scripted launch fails, yet the preview still makes exactly one launch and shows no
        // message box.
        e.desktop.launchSucceeds = false;
        e.w.elementDialogs().open(ElementDialog::Marquee);
        QVERIFY(e.w.elementDialogs().dialog(ElementDialog::Marquee));
        e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE"));
        // The element dialog closes through deferred deletion, so posted deletions run before the
        // check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!e.w.elementDialogs().dialog(ElementDialog::Marquee));
        QCOMPARE(e.desktop.launches.size(), 1);
        QVERIFY(e.desktop.messages.isEmpty());
    }
    // Preview and Help go to the default web browser, even where HTML files open in an editor;
    // xdg-open only when no browser can be started.
    void pagesOpenInTheWebBrowser_data()
    {
        // listFolder decides whether mimeapps.list is the user's (config) or the system's
        // (share/applications). An editor registered for text/html is ignored in favour of the
        // scheme handler. A handler under [Added Associations] does not count. A list is tried in
        // order: gone.desktop does not exist and broken.desktop names a missing program, so
        // fakebrowser.desktop is used.
        QTest::addColumn<QString>("listFolder");
        QTest::addColumn<QByteArray>("defaults");
        QTest::addColumn<bool>("browser");
        const QByteArray editor = "text/html=fakeeditor.desktop\n";
        QTest::newRow("https handler beside an editor for text/html")
            << QStringLiteral("config") << "[Default Applications]\n" + editor + "x-scheme-handler/https=fakebrowser.desktop\n" << true;
        QTest::newRow("only an http handler") << QStringLiteral("config") << "[Default Applications]\n" + editor
                                                   + "x-scheme-handler/http=fakebrowser.desktop;\n" << true;
        QTest::newRow("the system's list") << QStringLiteral("share/applications") << "[Default Applications]\n" + editor
                                                + "x-scheme-handler/https=fakebrowser.desktop\n" << true;
        QTest::newRow("first browser not installed: the next")
            << QStringLiteral("config")
            << QByteArray("[Default Applications]\nx-scheme-handler/https=gone.desktop;broken.desktop;fakebrowser.desktop;\n") << true;
        QTest::newRow("handler in another group") << QStringLiteral("config") << "[Added Associations]\nx-scheme-handler/https=fakebrowser.desktop\n[Default Applications]\n" + editor << false;
        QTest::newRow("no browser named: xdg-open") << QStringLiteral("config") << "[Default Applications]\n" + editor << false;
    }
    void pagesOpenInTheWebBrowser()
    {
        QFETCH(QString, listFolder);
        QFETCH(QByteArray, defaults);
        QFETCH(bool, browser);
        PrivateXdg xdg;
        // The program path contains a blank, which is why its Exec value quotes it.
        const QString program = xdg.path("bin/fake browser");
        xdg.write("bin/fake browser", "#!/bin/sh\n", true);
        xdg.write("bin/fakeeditor", "#!/bin/sh\n", true);
        xdg.write("data/applications/fakebrowser.desktop",
                  "[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=\"" + program.toUtf8() + "\" --new-window %u\n");
        xdg.write("data/applications/fakeeditor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec="
                                                              + xdg.path("bin/fakeeditor").toUtf8() + " %F\nMimeType=text/html;\n");
        xdg.write("share/applications/broken.desktop", "[Desktop Entry]\nType=Application\nExec=/nonexistent/browser %u\n");
        xdg.write(listFolder + "/mimeapps.list", defaults);

        EditorFixture e;
        e.text()->setSelText(QStringLiteral("<P>x"));
        e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE"));
        // The first item of the document Help menu makes the second launch, for the help file.
        e.w.runMenuItem(CommandTables::documentHelpMenu(), 0);
        QCOMPARE(e.desktop.launches.size(), 2);
        const QString copy = previewFileFor(e.w, e.w.activeDocument());
        QVERIFY(!copy.isEmpty());
        const QStringList pages{copy, helpFilePath()};
        for (int i = 0; i < 2; ++i) {
            const QString url = QUrl::fromLocalFile(pages[i]).toString(QUrl::FullyEncoded);
            QVERIFY(url.startsWith("file:///"));
            const ScriptedDesktop::Launch expected = browser ? ScriptedDesktop::Launch{program, {"--new-window", url}}
                                                             : ScriptedDesktop::Launch{"xdg-open", {pages[i]}};
            QCOMPARE(e.desktop.launches[i].program, expected.program);
            QCOMPARE(e.desktop.launches[i].arguments, expected.arguments);
        }
    }

    // A default-browser entry whose program is not an installed program would run the page
    // itself (an executable .html) or whatever a relative name finds: xdg-open gets the page
    // instead, and the status bar says why.
    void entriesThatWouldRunThePageAreRefused_data()
    {
        // The rows are an Exec made only of a field code, a field code placed first, a quoted
        // field code, the executable page itself (a script that would create "ran"), and a
        // relative name. The relative name would find bin/browser because the working folder is
        // moved into the xdg folder.
        QTest::addColumn<QByteArray>("exec");
        QTest::newRow("file code alone") << QByteArray("%f");
        QTest::newRow("URL code with an option") << QByteArray("%u --new-window");
        QTest::newRow("quoted file code") << QByteArray("\"%f\" --x");
        QTest::newRow("the page itself") << QByteArray("PAGE");
        QTest::newRow("a name relative to the working folder") << QByteArray("bin/browser %u");
    }
    void entriesThatWouldRunThePageAreRefused()
    {
        QFETCH(QByteArray, exec);
        PrivateXdg xdg;
        xdg.write("bin/browser", "#!/bin/sh\n", true);
        const QString page = xdg.path("page.htm");
        xdg.write("page.htm", "#!/bin/sh\ntouch ran\n", true);
        exec.replace("PAGE", page.toUtf8());
        xdg.write("data/applications/web.desktop", "[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
        xdg.write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=web.desktop\n");
        const QString started = QDir::currentPath();
        // The guard restores the working folder even when a check returns early.
        const auto back = qScopeGuard([&] { QDir::setCurrent(started); });
        QDir::setCurrent(xdg.path(""));

        EditorFixture e;
        startInBrowser(e.w, page);
        QCOMPARE(e.desktop.launches.size(), 1);
        QCOMPARE(e.desktop.launches[0].program, QStringLiteral("xdg-open"));
        QCOMPARE(e.desktop.launches[0].arguments, QStringList{page});
        QCOMPARE(e.w.statusBar()->currentMessage(), QString::fromLatin1(kRefusedBrowserMessage));
    }

    // The call really starts the browser, with the page's URL as one argument.
    void theBrowserReceivesTheFileUrl()
    {
        PrivateXdg xdg;
        const QString log = xdg.path("browser.log");
        // The script writes each argument on its own line, so a log of exactly one line proves the
        // URL came as one argument.
        xdg.write("bin/browser", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log.toUtf8() + "'\n", true);
        // An entry without a Type line is still used here.
        xdg.write("data/applications/web.desktop", "[Desktop Entry]\nExec=" + xdg.path("bin/browser").toUtf8() + " %U\n");
        xdg.write("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=web.desktop\n");
        // Blanks in the name become %20 in the URL, while & is kept as it is.
        const QString page = xdg.path("a page & more.htm");
        xdg.write("a page & more.htm", "<P>");
        const ProgramCall call = browserCallFor(page);
        QtDesktop desktop;
        QVERIFY(desktop.startProgram(call.program, call.arguments));
        // The browser runs on its own, so the log is polled until its content matches.
        QTRY_COMPARE(readFile(log), QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded).toUtf8() + "\n");
        QVERIFY(readFile(log).contains("a%20page%20&%20more.htm"));
    }

    void execValuesAreReadAsDesktopEntriesWriteThem_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("arguments");
        const QString file = QStringLiteral("/tmp/my page.htm");
        const QString url = QStringLiteral("file:///tmp/my%20page.htm");
        QTest::newRow("URL code") << "firefox %u" << QStringList{"firefox", url};
        QTest::newRow("file code") << "viewer --new %f" << QStringList{"viewer", "--new", file};
        QTest::newRow("no code: URL appended") << "browser" << QStringList{"browser", url};
        QTest::newRow("quoted program with blank") << "\"/opt/my browser/run\" %U" << QStringList{"/opt/my browser/run", url};
        QTest::newRow("escaped quote inside quotes") << "sh -c \"echo \\\\\"x\\\\\"\" %u" << QStringList{"sh", "-c", "echo \"x\"", url};
        QTest::newRow("icon code dropped, percent kept") << "b %i --p=100%% %u" << QStringList{"b", "--p=100%", url};
        QTest::newRow("open quote: unreadable") << "\"/opt/b %u" << QStringList{};
    }
    void execValuesAreReadAsDesktopEntriesWriteThem()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        QCOMPARE(desktopExecArguments(exec, QStringLiteral("/tmp/my page.htm")), arguments);
    }
};

// QTEST_MAIN creates the full application object that the editor's widgets need.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
