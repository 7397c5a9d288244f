/*
 * Checks that files arriving from outside the editor open as File Open opens them, whether named
 * on the command line or dropped onto a window as URLs. Each test writes files into a
 * QTemporaryDir, builds an EditorFixture and then checks the main window's document captions,
 * which are upper-cased paths in the order of documentWindows(). It also checks the messages the
 * fixture's desktop records, where each file that cannot be opened gives one "Can't open file: "
 * message. Command-line names either go through parseCommandLine and then openDocumentFiles, or
 * are read ahead by FilesReadAhead and opened later. Drops are sent as drag-enter and drop events
 * to a viewport.
 */
#include "editorfixture.h"
#include "core/app/commandline.h"
#include "shell/fileops.h"
#include "shell/filedrops.h"
#include "testfiles.h"

#include <QMdiArea>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <optional>

namespace {

// A failing QVERIFY2 here returns only from this helper; the failure is still recorded for the
// test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QStringList captions(MainWindow &w)
{
    QStringList out;
    for (DocumentWindow *doc : w.documentWindows())
        out << doc->caption();
    return out;
}

} // namespace

class TestOutsideFiles : public QObject
{
    Q_OBJECT
private slots:
    // Keeps settings and other standard locations in test folders, away from the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // As the program does: names resolved where it was started, opened after the main window's
    // load has made another folder current; read then, or read ahead while the program starts.
    void commandLineFilesOpenLikeOpen_data()
    {
        QTest::addColumn<bool>("readAhead");
        QTest::newRow("read when opened") << false;
        QTest::newRow("read ahead while the program starts") << true;
    }
    void commandLineFilesOpenLikeOpen()
    {
        QFETCH(bool, readAhead);
        QTemporaryDir dir;
        // The "sub" folder and the space in "b b.htm" check that a relative name with a folder and
        // a space resolves as one file.
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        writeFile(dir.filePath("a.htm"), "<P>a</P>");
        writeFile(dir.filePath("sub/b b.htm"), "b");
        const QString old = QDir::currentPath();
        // The names are relative, so they resolve only while the temporary folder is current. The
        // read ahead starts here too, before the folder is switched back.
        QDir::setCurrent(dir.path());
        // "missing.htm" is never written, which yields the single message checked below.
        const CommandLine line = parseCommandLine({"markwell", "a.htm", "missing.htm", "sub/b b.htm"},
                                                  QDir::currentPath());
        std::optional<FilesReadAhead> ahead;
        if (readAhead)
            ahead.emplace(line.files);
        // The old folder comes back before the fixture, whose load changes the current folder
        // again. Opening the right files therefore proves the names were resolved at parse time.
        QDir::setCurrent(old);

        EditorFixture e; // its load makes the program's folder current
        if (readAhead)
            ahead->open(e.w);
        else
            openDocumentFiles(e.w, line.files);
        // The untouched "Untitled" of the start has given way.
        QCOMPARE(captions(e.w), (QStringList{dir.filePath("a.htm").toUpper(), dir.filePath("sub/b b.htm").toUpper()}));
        // The last file named is the one left active.
        QCOMPARE(e.w.activeDocument()->caption(), dir.filePath("sub/b b.htm").toUpper());
        QCOMPARE(e.w.activeDocument()->text()->wholeText(), "b");
        // A document just read from disk must not count as modified.
        QVERIFY(!e.w.documentTable().state(e.w.activeDocument()->slot()).modified);
        QCOMPARE(e.desktop.messages.size(), 1);
        QCOMPARE(e.desktop.messages[0].text, "Can't open file: " + dir.filePath("missing.htm"));
        QCOMPARE(e.desktop.messages[0].style, MessageStyle(MessageButtons::OkOnly));
    }

    void droppedFiles_data()
    {
        // "text" the untouched "Untitled", "typed" an "Untitled" with text, "two" the first
        // of two untouched documents, "frame" the empty frame
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("urls"); // names in the folder, or whole URLs
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("two files on a document") << "text" << QStringList{"one.htm", "two.htm"}
                                                 << QStringList{"one.htm", "two.htm"} << "";
        QTest::newRow("on a document with text: it stays") << "typed" << QStringList{"one.htm"}
                                                           << QStringList{"one.htm"} << "";
        QTest::newRow("beside a second document: both stay") << "two" << QStringList{"one.htm"}
                                                              << QStringList{"one.htm"} << "";
        QTest::newRow("only a missing file: Untitled stays") << "text" << QStringList{"gone.htm"} << QStringList{}
                                                             << "gone.htm";
        QTest::newRow("a file on the empty frame") << "frame" << QStringList{"one.htm"} << QStringList{"one.htm"} << "";
        QTest::newRow("a missing file is reported as Open reports it")
            << "frame" << QStringList{"gone.htm", "two.htm"} << QStringList{"two.htm"} << "gone.htm";
        QTest::newRow("a web link is no file") << "text" << QStringList{"one.htm", "https://example.org/x.htm"}
                                               << QStringList{} << "";
    }
    void droppedFiles()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, urls);
        QFETCH(QStringList, opened);
        QFETCH(QString, message);
        QTemporaryDir dir;
        writeFile(dir.filePath("one.htm"), "1");
        writeFile(dir.filePath("two.htm"), "2");
        EditorFixture e;
        // Closing the only document leaves the empty frame. QTRY waits until the window list has
        // emptied.
        if (target == "frame") {
            e.w.activeDocument()->close();
            QTRY_VERIFY(e.w.documentWindows().isEmpty());
        }
        if (target == "typed")
            e.text()->setSelText(QStringLiteral("x"));
        if (target == "two") {
            e.w.CreateUntitledDocument();
            e.w.showDocumentWindow(e.w.documentWindow(1));
        }
        // The empty frame has no text control, so the drop lands on the MDI area's viewport.
        QWidget *on = target == "frame" ? e.w.mdiArea()->viewport() : e.text()->viewport();
        QStringList before = captions(e.w);
        // The untouched "Untitled" gives way to the files that open.
        if (target == "text" && !opened.isEmpty())
            before.removeOne(QStringLiteral("Untitled"));

        QList<QUrl> list;
        for (const QString &u : urls)
            list << (u.contains(':') ? QUrl(u) : QUrl::fromLocalFile(dir.filePath(u)));
        QMimeData mime;
        mime.setUrls(list);
        const QPoint at = on->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &enter);
        // Acceptance is checked only for rows that open something or report something. The
        // web-link row opens nothing at all, not even the local file beside the link.
        const bool files = !opened.isEmpty() || !message.isEmpty();
        if (files)
            QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &drop);

        QStringList expected = before;
        for (const QString &name : opened)
            expected << dir.filePath(name).toUpper();
        // QTRY waits for the files to open. The short wait and the second compare then catch a
        // file opened twice or late.
        QTRY_COMPARE(captions(e.w), expected);
        QTest::qWait(20); // nothing more arrives
        QCOMPARE(captions(e.w), expected);
        if (message.isEmpty()) {
            QVERIFY(e.desktop.messages.isEmpty());
        } else {
            QCOMPARE(e.desktop.messages.size(), 1);
            QCOMPARE(e.desktop.messages[0].text, "Can't open file: " + dir.filePath(message));
        }
        const bool gaveWay = target == "text" && !opened.isEmpty();
        // The document that stayed must still hold only its own text, showing that the drop did
        // not insert the dropped paths as text.
        if (target != "frame" && files && !gaveWay) // no path typed in
            QCOMPARE(e.w.documentWindows().constFirst()->text()->wholeText(), target == "typed" ? "x" : "");
    }

    // A file whose name is not valid UTF-8 opens by its bytes and is saved under exactly them:
    // named on the command line, or dropped by another program (its URL percent-encodes them).
    void nameNotUtf8OpensAndSavesUnderItsBytes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("command line") << "command line";
        QTest::newRow("command line, read ahead") << "read ahead";
        QTest::newRow("drop") << "drop";
    }
    void nameNotUtf8OpensAndSavesUnderItsBytes()
    {
        QFETCH(QString, from);
        QTemporaryDir dir;
        // Paths here are raw native bytes, because the file name is not valid UTF-8 and a QString
        // could not carry it back unchanged.
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray file = folder + '/' + kRawBytesName;
        writeNative(file, "old\n");
        // QTemporaryDir cannot remove what Qt cannot name.
        const auto removeFiles = qScopeGuard([&folder] {
            for (const QByteArray &name : namesIn(folder))
                ::unlink((folder + '/' + name).constData());
        });

        QStringList files;
        if (from != "drop") {
            const QString old = QDir::currentPath();
            QDir::setCurrent(dir.path());
            // The argument is given as main would receive it, as bytes, and the count 2 matches
            // argv.
            const char *argv[] = {"markwell", kRawBytesName.constData()};
            files = parseCommandLine(argumentsFromNative(2, argv), currentFolderFromNative()).files;
            QDir::setCurrent(old);
        }
        std::optional<FilesReadAhead> ahead;
        if (from == "read ahead")
            ahead.emplace(files);
        EditorFixture e;
        if (from == "drop") {
            QMimeData mime; // as another program puts it
            // Percent-encoding everything except "/" carries the non-UTF-8 bytes through the URL.
            // The CR LF ends the line as a uri-list ends its entries.
            mime.setData("text/uri-list", "file://" + file.toPercentEncoding("/") + "\r\n");
            QWidget *on = e.text()->viewport();
            const QPoint at = on->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(on, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(on, &drop);
            // The untouched "Untitled" gives way to the file.
            QTRY_COMPARE(captions(e.w).size(), 1);
            QTRY_VERIFY(!IsUntitledCaption(captions(e.w).constFirst()));
        } else if (ahead) {
            ahead->open(e.w);
        } else {
            openDocumentFiles(e.w, files);
        }
        QCOMPARE(e.desktop.messages.size(), 0);
        DocumentWindow *doc = e.w.activeDocument();
        QVERIFY(doc);
        QCOMPARE(doc->text()->wholeText(), QStringLiteral("old\n"));
        // Shown readably: each byte that is not UTF-8 as U+FFFD.
        QCOMPARE(doc->caption(), (dir.path() + QStringLiteral("/caf\uFFFD-\uFFFD.htm")).toUpper());

        // Text is inserted at the start so the saved bytes differ from the old ones.
        doc->text()->selectRange(0, 0);
        doc->text()->setSelText(QStringLiteral("new "));
        QVERIFY(SaveDocument(e.w, doc, QString()));
        QCOMPARE(e.desktop.messages.size(), 0);
        QCOMPARE(readNative(file), QByteArray("new old\n"));
        // The folder still holds exactly the original name, so saving wrote no second file under a
        // replacement-character name.
        QCOMPARE(namesIn(folder), QList<QByteArray>{kRawBytesName});
        QVERIFY(!e.w.documentTable().isModified(doc->slot()));
    }
};

QTEST_MAIN(TestOutsideFiles)
#include "tst_outsidefiles.moc"
