/*
 * Tests EditorSettings, the editor's settings file, and what the shell builds on it: the
 * recent-files list, its File submenu and the folder the open and save dialogs start in.
 * QStandardPaths test mode keeps the default settings file in a test folder, and init removes it
 * before each test. The other files go in a QTemporaryDir that lives as long as the test object,
 * so all tests share it. POSIX calls put a FIFO or a device link where settings are expected, and
 * DialogWatcher catches a real QFileDialog to read the folder it opened in.
 */
#include "editorfixture.h"
#include "shell/dialogfolder.h"
#include "core/app/editorsettings.h"
#include "core/files/nativename.h"
#include "shell/fileops.h"
#include "shell/qtdesktop.h"
#include "shell/recentfilesmenu.h"

#include <QFileDialog>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <future>

namespace {

// The default content is a small HTML paragraph, and the file is closed when `f` goes out of
// scope.
void writeFile(const QString &path, const QByteArray &bytes = "<P>x</P>")
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// Puts something that is not a regular file at `path`: a FIFO, or a link to a device node
// (made by the test where it may, else the system's null device). Returns what the link
// points to, or `path` itself.
QString makeOddFile(const QString &kind, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        // mkfifo fails when the path already exists or the file system refuses. The empty result
        // then fails the caller's check.
        if (::mkfifo(native.constData(), 0600) != 0)
            return {};
        return path;
    }
    QString node = path + QStringLiteral(".node");
    // Making a character device usually needs privileges. When mknod fails, the link points at
    // /dev/null instead.
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        node = QStringLiteral("/dev/null");
    return ::symlink(QFile::encodeName(node).constData(), native.constData()) == 0 ? node : QString();
}

mode_t typeOf(const QString &path)
{
    // lstat does not follow links, so a symlink reports its own type rather than its target's.
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & S_IFMT;
}

QStringList recentEntries(QMenu *menu)
{
    QStringList out;
    // Each action's data holds the path it opens, and the list keeps menu order.
    for (QAction *a : menu->actions())
        out << a->data().toString();
    return out;
}

} // namespace

class TestEditorSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(EditorSettings::defaultFilePath());
    }

    // A settings file that is not a regular file is neither read (a FIFO would hang the start)
    // nor replaced (a device node stays one): the settings live in memory and the start says so.
    void settingsThatAreNoRegularFileAreLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a device node") << "device";
    }
    void settingsThatAreNoRegularFileAreLeftAlone()
    {
        QFETCH(QString, kind);
        const QString ini = m_dir.filePath(kind + ".ini");
        const QString odd = makeOddFile(kind, ini);
        QVERIFY(!odd.isEmpty());
        const mode_t type = typeOf(odd);
        const QString page = m_dir.filePath("page.htm");
        // Runs on another thread, so a read that blocks on the FIFO cannot hang the test run. The
        // 20-second wait bounds it.
        auto used = std::async(std::launch::async, [&] {
            EditorSettings settings(ini);
            settings.addRecentFile(page);
            settings.setLastDialogFolder(m_dir.path());
            return QStringList{settings.problem(), settings.recentFiles().join('|'), settings.lastDialogFolder()};
        });
        if (used.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Lets the stuck reader go, each time it opens the FIFO again.
            while (used.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                ::close(::open(QFile::encodeName(ini).constData(), O_WRONLY | O_NONBLOCK));
            QFAIL("reading the settings waited for a writer");
        }
        const QStringList got = used.get();
        // The odd file keeps its type, so the settings were not written over it.
        QCOMPARE(typeOf(odd), type);
        if (kind == QLatin1String("device"))
            QCOMPARE(typeOf(ini), mode_t(S_IFLNK));
        // problem() must name the path it refused. The recent file and folder set afterwards are
        // still read back, from memory.
        QVERIFY2(got[0].contains(ini), qPrintable(got[0]));
        QCOMPARE(got[1], page);
        QCOMPARE(got[2], m_dir.path());

        // The start tells the user.
        const QString defaultIni = EditorSettings::defaultFilePath();
        // The test-mode config folder may not exist yet, so it is made before the odd file is
        // placed there.
        QVERIFY(QDir().mkpath(QFileInfo(defaultIni).path()));
        QVERIFY(!makeOddFile(kind, defaultIni).isEmpty());
        {
            EditorFixture e;
            reportSettingsProblem(e.w);
            // Starting up reports the problem exactly once, naming the default settings path.
            QCOMPARE(e.desktop.messages.size(), 1);
            QVERIFY2(e.desktop.messages[0].text.contains(defaultIni), qPrintable(e.desktop.messages[0].text));
        }
        QVERIFY(QFile::remove(defaultIni));
        // The node exists only when mknod succeeded, so its removal is not checked.
        QFile::remove(defaultIni + ".node");
    }

    void settingsFileIsMarkwellsOwnInTheConfigFolder()
    {
        QCOMPARE(EditorSettings::defaultFilePath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Markwell/markwell.ini");
    }

    // Each step adds (+) or removes (-) a file; the list after the last step, newest first.
    void recentListKeepsEightNewestFirst_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("newest first") << QStringList{"+a", "+b", "+c"} << QStringList{"c", "b", "a"};
        // A repeated file moves to the front instead of appearing twice.
        QTest::newRow("a file used again moves to the front, once")
            << QStringList{"+a", "+b", "+c", "+a"} << QStringList{"a", "c", "b"};
        QTest::newRow("the ninth pushes the oldest out")
            << QStringList{"+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8", "+9"}
            << QStringList{"9", "8", "7", "6", "5", "4", "3", "2"};
        QTest::newRow("removed") << QStringList{"+a", "+b", "+c", "-b", "-gone"} << QStringList{"c", "a"};
        // Commas, equals signs, semicolons, spaces and non-ASCII letters must survive the round
        // trip through the ini file.
        QTest::newRow("odd names") << QStringList{"+a, b=c;d", "+ü & é"} << QStringList{"ü & é", "a, b=c;d"};
        // A name whose native bytes are not valid UTF-8. It must come back as the same QString
        // after the list is saved and read again.
        const QString notUtf8 = fileNameFromNative("caf\xE9-\xFF.htm");
        QTest::newRow("a name that is not UTF-8 keeps its bytes")
            << QStringList{"+a", "+" + notUtf8} << QStringList{notUtf8, "a"};
    }
    void recentListKeepsEightNewestFirst()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        const QString ini = m_dir.filePath("list.ini");
        // The folder is shared by all rows, so the previous row's file is removed first.
        QFile::remove(ini);
        {
            // The settings object is destroyed at the closing brace, before the file is copied.
            EditorSettings settings(ini);
            for (const QString &step : steps) {
                // mid(1) drops the "+" or "-" sign and keeps the file name.
                const QString path = m_dir.filePath(step.mid(1));
                if (step.startsWith('+'))
                    settings.addRecentFile(path);
                else
                    settings.removeRecentFile(path);
            }
        }
        // Read back by a later run: from a copy, which Qt has not cached from this run.
        const QString copy = m_dir.filePath("list-read.ini");
        QFile::remove(copy);
        QVERIFY(QFile::copy(ini, copy));
        EditorSettings later(copy);
        QStringList names;
        for (const QString &path : later.recentFiles())
            names << QFileInfo(path).fileName();
        QCOMPARE(names, expected);
    }

    void openedAndSavedFilesAreListedInTheFileMenu()
    {
        const QString opened = m_dir.filePath("opened.htm");
        const QString saved = m_dir.filePath("saved.htm");
        writeFile(opened);
        EditorFixture e;
        QVERIFY(LoadDocumentFile(e.w, opened));
        // The queued answer is the name the save dialog returns.
        e.desktop.fileAnswers.enqueue(saved);
        QVERIFY(saveDocumentAs(e.w, e.w.activeDocument()));

        QMenu *recent = recentFilesMenu(e.w);
        QVERIFY(recent);
        // Newest first: the saved copy comes before the file that was opened.
        QCOMPARE(recentEntries(recent), (QStringList{saved, opened}));
        QVERIFY(recent->isEnabled());

        // The submenu follows the Part's items, which keep their places; the window list follows it.
        QMenu *file = e.w.documentMenu(CommandTables::documentFileMenu());
        // Emitting aboutToShow makes the menu build its entries as it does when the user opens it.
        emit file->aboutToShow();
        const QList<QAction *> actions = file->actions();
        const int items = int(CommandTables::documentFileMenu().items.size());
        for (int i = 0; i < items; ++i)
            QCOMPARE(actions[i], e.w.menuAction(CommandTables::documentFileMenu(), i));
        const int recentAt = int(actions.indexOf(recent->menuAction()));
        QVERIFY(recentAt > items - 1);
        // The window list's last entry ends with the saved path in upper case, the form captions
        // use.
        QVERIFY(actions.last()->text().endsWith(saved.toUpper()));
        QVERIFY(actions.indexOf(actions.last()) > recentAt);

        // A later run shows the same list.
        EditorFixture later;
        // A new fixture reads the same default settings file and shows the same list.
        QCOMPARE(recentEntries(recentFilesMenu(later.w)), (QStringList{saved, opened}));
    }

    void choosingARecentFile_data()
    {
        QTest::addColumn<bool>("vanished");
        QTest::newRow("opens it and moves it to the front") << false;
        QTest::newRow("one that no longer exists is reported and dropped") << true;
    }
    void choosingARecentFile()
    {
        QFETCH(bool, vanished);
        const QString first = m_dir.filePath("first.htm");
        const QString second = m_dir.filePath("second.htm");
        // Giving the first file its own content lets the opened document's text show which file
        // was loaded.
        writeFile(first, "first");
        writeFile(second);
        EditorFixture e;
        QVERIFY(LoadDocumentFile(e.w, first));
        QVERIFY(LoadDocumentFile(e.w, second));
        if (vanished)
            QVERIFY(QFile::remove(first));
        const int windows = int(e.w.documentWindows().size());

        QMenu *recent = recentFilesMenu(e.w);
        QCOMPARE(recentEntries(recent), (QStringList{second, first}));
        // Entry 1 is the older file, `first`.
        recent->actions().at(1)->trigger();

        if (vanished) {
            QCOMPARE(e.desktop.messages.size(), 1);
            QCOMPARE(e.desktop.messages[0].text, "Can't open file: " + first);
            QCOMPARE(e.desktop.messages[0].style, MessageStyle(MessageButtons::OkOnly));
            QCOMPARE(e.w.documentWindows().size(), windows);
            // The vanished file is dropped from the list and no window is added.
            QCOMPARE(recentEntries(recent), QStringList{second});
        } else {
            QVERIFY(e.desktop.messages.isEmpty());
            QCOMPARE(e.w.documentWindows().size(), windows + 1);
            QCOMPARE(e.w.activeDocument()->caption(), first.toUpper());
            QCOMPARE(e.w.activeDocument()->text()->wholeText(), "first");
            // The chosen file moves back to the front of the list.
            QCOMPARE(recentEntries(recent), (QStringList{first, second}));
        }
    }

    void emptyListShowsADisabledSubmenu()
    {
        EditorFixture e;
        // A fresh settings file has no entries, and the submenu is shown but disabled.
        QVERIFY(recentFilesMenu(e.w)->actions().isEmpty());
        QVERIFY(!recentFilesMenu(e.w)->isEnabled());
    }

    // Where the open and save dialogs start.
    void fileDialogsStartWhereTheUserWorks_data()
    {
        QTest::addColumn<bool>("activeHasFile");
        QTest::addColumn<QString>("lastUsed"); // "" none, "gone" a folder since removed
        QTest::addColumn<QString>("expected"); // "doc", "last" or "home"
        QTest::newRow("the active document's folder") << true << "last" << "doc";
        QTest::newRow("else the folder last used") << false << "last" << "last";
        QTest::newRow("else home") << false << "" << "home";
        QTest::newRow("a last folder since removed: home") << false << "gone" << "home";
    }
    void fileDialogsStartWhereTheUserWorks()
    {
        QFETCH(bool, activeHasFile);
        QFETCH(QString, lastUsed);
        QFETCH(QString, expected);
        QVERIFY(QDir(m_dir.path()).mkpath("doc"));
        QVERIFY(QDir(m_dir.path()).mkpath("last"));
        const QString docFile = m_dir.filePath("doc/page.htm");
        writeFile(docFile);
        EditorFixture e;
        if (!lastUsed.isEmpty())
            e.w.settings().setLastDialogFolder(m_dir.filePath(lastUsed));
        if (activeHasFile)
            QVERIFY(LoadDocumentFile(e.w, docFile));
        // "home" stands for the user's home folder. The other values name subfolders of the
        // temporary folder.
        const QString want = expected == "home" ? QDir::homePath() : m_dir.filePath(expected);

        OpenDocumentWithDialog(e.w);
        e.w.runMenuItem(CommandTables::documentFileMenu(), 4); // Save As
        // Each dialog is shown once, and both start in the same folder.
        QCOMPARE(e.desktop.openDialogs.size(), 1);
        QCOMPARE(e.desktop.saveDialogs.size(), 1);
        QCOMPARE(e.desktop.openDialogs[0].initDir, want);
        QCOMPARE(e.desktop.saveDialogs[0].initDir, want);
    }

    void chosenFolderIsUsedNextTimeAndRemembered()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("pages"));
        const QString page = m_dir.filePath("pages/a.htm");
        writeFile(page);
        {
            EditorFixture e;
            e.desktop.fileAnswers.enqueue(page);
            OpenDocumentWithDialog(e.w);
            // The file took the untouched "Untitled"'s place; once it is closed, no document
            // with a folder is active.
            e.w.activeDocument()->close();
            QTRY_COMPARE(e.w.documentWindows().size(), 0);
            QVERIFY(!e.w.activeDocument() || e.w.activeDocument()->filePath().isEmpty());
            OpenDocumentWithDialog(e.w);
            // No active document has a folder any more, so the second dialog starts in the folder
            // of the file chosen first.
            QCOMPARE(e.desktop.openDialogs.at(1).initDir, m_dir.filePath("pages"));
        }
        EditorFixture later;
        // A later run reads the remembered folder from the settings file.
        OpenDocumentWithDialog(later.w);
        QCOMPARE(later.desktop.openDialogs.at(0).initDir, m_dir.filePath("pages"));
    }

    void realDialogOpensInTheGivenFolder()
    {
        EditorFixture e;
        QString shown;
        // Rejecting the dialog from the watcher makes showOpen return false, so the test does not
        // wait for a user.
        DialogWatcher watcher([&shown](QFileDialog *dialog) {
            shown = dialog->directory().absolutePath();
            dialog->reject();
        });
        QtDesktop desktop;
        CommonDialog cd;
        cd.initDir = m_dir.path();
        QVERIFY(!desktop.showOpen(&e.w, cd));
        QCOMPARE(shown, m_dir.path());
    }

private:
    // Calls `onShown` once a file dialog runs its own event loop.
    class DialogWatcher : public QObject
    {
    public:
        explicit DialogWatcher(std::function<void(QFileDialog *)> onShown)
            : m_onShown(std::move(onShown))
        {
            // An application-wide filter sees the Show event of every object, including dialogs
            // created inside showOpen.
            qApp->installEventFilter(this);
        }
        ~DialogWatcher() override { qApp->removeEventFilter(this); }

    protected:
        bool eventFilter(QObject *object, QEvent *event) override
        {
            if (event->type() == QEvent::Show) {
                if (auto *dialog = qobject_cast<QFileDialog *>(object))
                    QMetaObject::invokeMethod(dialog, [this, dialog] { m_onShown(dialog); }, Qt::QueuedConnection);
            }
            // Returning false lets the Show event still reach the dialog.
            return false;
        }

    private:
        std::function<void(QFileDialog *)> m_onShown;
    };

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestEditorSettings)
#include "tst_editorsettings.moc"
