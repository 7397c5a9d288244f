#include "editorfixture.h"
#include "dialogs/elementdialogs.h"
#include "shell/fileops.h"
#include "shell/preview.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <ctime>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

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
        QString copy;
        {
            EditorFixture e;
            if (!fileBytes.isEmpty()) {
                writeFile(path, fileBytes);
                QVERIFY(LoadDocumentFile(e.w, path));
            }
            TextControl *text = e.text();
            text->selectRange(text->textLength(), 0);
            if (!typed.isEmpty())
                text->setSelText(typed);
            if (removeFile)
                QVERIFY(QFile::remove(path));

            e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE"));
            QCOMPARE(e.desktop.launches.size(), 1);
            QCOMPARE(e.desktop.launches[0].program, QStringLiteral("xdg-open"));
            QCOMPARE(e.desktop.launches[0].arguments.size(), 1);
            const QString shown = e.desktop.launches[0].arguments[0];
            QVERIFY(e.desktop.messages.isEmpty());
            if (copyBytes.isEmpty()) {
                QCOMPARE(shown, path);
                return;
            }
            copy = shown;
            QVERIFY(copy != path);
            QVERIFY(copy.endsWith(".htm"));
            QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
            QCOMPARE(readFile(copy), copyBytes);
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
            QCOMPARE(e.desktop.launches[1].arguments, QStringList{copy});
            QVERIFY(readFile(copy).startsWith(copyBytes));
            QVERIFY(readFile(copy).size() > copyBytes.size());
            e.desktop.messageAnswers.enqueue(Desktop::No); // do not save the changes
            e.w.activeDocument()->close(); // the browser may still show it: it stays
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(QFile::exists(copy));
        }
        QVERIFY2(!QFile::exists(copy), "the copy outlived the editor");
    }

    // A copy that a killed markwell left is removed at the next start; the copies of a running
    // markwell (here, this one) and other files stay.
    void leftCopiesAreRemovedAtStart()
    {
        EditorFixture e;
        DocumentWindow *doc = e.w.activeDocument();
        doc->text()->setSelText(QStringLiteral("<P>typed</P>"));
        const QString live = PreviewFileFor(e.w, doc);
        QVERIFY(!live.isEmpty());
        const QString left = QDir::tempPath() + "/markwell-preview-Ab12Cd.htm";
        const QString other = QDir::tempPath() + "/markwell-preview-notes.txt";
        writeFile(left, "<P>left by a killed markwell</P>");
        writeFile(other, "not a copy");
        const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
        for (const QString &file : {live, left})
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), old, 0), 0);

        RemoveLeftPreviewCopies();
        QVERIFY(!QFile::exists(left));
        QVERIFY(QFile::exists(live));
        QVERIFY(QFile::remove(other));
    }

    void eachDocumentHasItsOwnCopy()
    {
        EditorFixture e;
        e.text()->setSelText(QStringLiteral("first"));
        e.w.runMenuItem(CommandTables::documentFileMenu(), 0);
        e.text()->setSelText(QStringLiteral("second"));
        const QString second = PreviewFileFor(e.w, e.w.activeDocument());
        const QString first = PreviewFileFor(e.w, e.w.documentWindow(1));
        QVERIFY(!first.isEmpty() && first != second);
        QCOMPARE(readFile(first), QByteArray("first"));
        QCOMPARE(readFile(second), QByteArray("second"));
    }

    void previewButtonClosesTheElementDialogsFirstAndIsSilentWithoutBrowser()
    {
        EditorFixture e;
        e.desktop.launchSucceeds = false;
        e.w.elementDialogs().open(ElementDialog::Marquee);
        QVERIFY(e.w.elementDialogs().dialog(ElementDialog::Marquee));
        e.w.toolbarClick(CommandTables::mainToolbar(), QStringLiteral("IE"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!e.w.elementDialogs().dialog(ElementDialog::Marquee));
        QCOMPARE(e.desktop.launches.size(), 1);
        QVERIFY(e.desktop.messages.isEmpty());
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
