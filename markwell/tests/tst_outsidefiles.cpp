#include "editorfixture.h"
#include "core/commandline.h"
#include "shell/filedrops.h"

#include <QMdiArea>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <optional>

namespace {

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
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        writeFile(dir.filePath("a.htm"), "<P>a</P>");
        writeFile(dir.filePath("sub/b b.htm"), "b");
        const QString old = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const CommandLine line = ParseCommandLine({"markwell", "a.htm", "missing.htm", "sub/b b.htm"},
                                                  QDir::currentPath());
        std::optional<FilesReadAhead> ahead;
        if (readAhead)
            ahead.emplace(line.files);
        QDir::setCurrent(old);

        EditorFixture e; // its load makes the program's folder current
        if (readAhead)
            ahead->open(e.w);
        else
            OpenDocumentFiles(e.w, line.files);
        // The untouched "Untitled" of the start has given way.
        QCOMPARE(captions(e.w), (QStringList{dir.filePath("a.htm").toUpper(), dir.filePath("sub/b b.htm").toUpper()}));
        QCOMPARE(e.w.activeDocument()->caption(), dir.filePath("sub/b b.htm").toUpper());
        QCOMPARE(e.w.activeDocument()->text()->wholeText(), "b");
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
        const bool files = !opened.isEmpty() || !message.isEmpty();
        if (files)
            QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &drop);

        QStringList expected = before;
        for (const QString &name : opened)
            expected << dir.filePath(name).toUpper();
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
        if (target != "frame" && files && !gaveWay) // no path typed in
            QCOMPARE(e.w.documentWindows().constFirst()->text()->wholeText(), target == "typed" ? "x" : "");
    }
};

QTEST_MAIN(TestOutsideFiles)
#include "tst_outsidefiles.moc"
