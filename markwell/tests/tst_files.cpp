// Opening and saving documents through the real windows and the scripted desktop.

#include "editorfixture.h"
#include "shell/documentwindow.h"
#include "shell/fileops.h"
#include "shell/mainwindow.h"
#include "shell/qtdesktop.h"
#include "core/files/textencoding.h"
#include "core/files/textload.h"
#include "core/files/nativename.h"
#include "text/textcontrol.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QtTest>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <cstring>
#include <functional>

namespace {

// Encodes text as UTF-16 code units with no byte-order mark, so the tests prepend the mark
// themselves. Iterating a QString yields code units, so a character beyond the BMP arrives as its
// two surrogates; "\U0001F600" gives four bytes in either order.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray out;
    for (QChar c : text) {
        const char hi = char(c.unicode() >> 8);
        const char lo = char(c.unicode() & 0xFF);
        // The append order is the only difference between the two byte orders: for U+00E9,
        // big-endian gives 00 E9 and little-endian gives E9 00.
        out.append(bigEndian ? hi : lo);
        out.append(bigEndian ? lo : hi);
    }
    return out;
}

// Answers the real dialogs as each one shows: the handler runs from the dialog's own event
// loop, once it is running.
class DialogDriver : public QObject
{
public:
    // Each handler runs once for each dialog of its kind that is shown. Both must be set before
    // any dialog appears, because invoking an empty std::function throws std::bad_function_call.
    std::function<void(QFileDialog *)> onFileDialog;
    std::function<void(QMessageBox *)> onMessageBox;
    // Holds the file dialog shown most recently. As a QPointer it reads null once that dialog is
    // destroyed. The message-box handler uses it to reject the file dialog after answering No.
    QPointer<QFileDialog> fileDialog;

    // A filter on qApp sees events for every object, so dialogs created deep inside QtDesktop are
    // caught without a handle to them. The destructor removes the filter so that later tests are
    // unaffected.
    DialogDriver() { qApp->installEventFilter(this); }
    ~DialogDriver() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Show arrives before the dialog's exec loop runs. Queuing the handler defers it until
        // that loop processes events, so accept, reject or click act on a running dialog.
        if (event->type() != QEvent::Show)
            return false;
        if (auto *dialog = qobject_cast<QFileDialog *>(object)) {
            fileDialog = dialog;
            QMetaObject::invokeMethod(dialog, [this, dialog] { onFileDialog(dialog); }, Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(object)) {
            QMetaObject::invokeMethod(box, [this, box] { onMessageBox(box); }, Qt::QueuedConnection);
        }
        // Returning false lets every event, Show included, reach its target unchanged.
        return false;
    }
};

// Whether this process has the file mapped now.
bool mapsFile(const QString &path)
{
    // Searches the kernel's list of this process's mappings for the file. canonicalFilePath
    // resolves symlinks so the name has the resolved form that the list shows. A failed open
    // counts as not mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly)
           && maps.readAll().contains(QFile::encodeName(QFileInfo(path).canonicalFilePath()));
}

} // namespace

// Every slot works on m_window and the scripted m_desktop. fileAnswers holds what the next file
// dialog returns, with nullopt meaning Cancel. messageAnswers holds the next message-box answer.
// openDialogs, saveDialogs and messages record what was shown.
class TestFiles : public EditorTestCase
{
    Q_OBJECT
private slots:
    // Runs before each slot. The temporary directory is checked before the base init so that a
    // failed directory stops the slot early.
    void init()
    {
        QVERIFY(m_dir.isValid());
        EditorTestCase::init();
    }

    void openDialogUsesWorkingFilter()
    {
        const QString path = m_dir.filePath("Page.htm");
        writeBytes(path, "<P>hi</P>");
        // The answer is queued before the call so the scripted open dialog has it when
        // OpenDocumentWithDialog asks.
        m_desktop->fileAnswers.enqueue(path);
        OpenDocumentWithDialog(*m_window);
        QCOMPARE(m_desktop->openDialogs.size(), 1);
        const CommonDialog &cd = m_desktop->openDialogs.constFirst();
        QCOMPARE(cd.filter, QStringLiteral("All Files (*.*)|*.*|HTM Files (*.htm)|*.htm|HTML Files (*.html)|*.html"));
        QCOMPARE(cd.filterIndex, 2);
        QCOMPARE(cd.fileName, QString());
        QCOMPARE(cd.defaultExt, QStringLiteral("TXT"));
        DocumentWindow *doc = m_window->activeDocument();
        // The caption is the whole path upper-cased. The file on disk keeps its real case, as
        // lowerCasePathKeepsRealPathBesideUpperCaseCaption checks.
        QCOMPARE(doc->caption(), path.toUpper());
        QCOMPARE(doc->text()->wholeText(), QStringLiteral("<P>hi</P>"));
        QVERIFY(!m_window->documentTable().state(doc->slot()).modified);
        // The busy state was entered during the open, and every entry was matched by a leave, so
        // the depth is back at zero.
        QVERIFY(m_desktop->busyCalls > 0);
        QCOMPARE(m_desktop->busyDepth, 0);

        // The untouched "Untitled" of the start gave way to the file.
        QCOMPARE(m_window->documentWindows().size(), 1);

        // Cancelled: nothing opens.
        m_desktop->fileAnswers.enqueue(std::nullopt);
        OpenDocumentWithDialog(*m_window);
        QCOMPARE(m_window->documentWindows().size(), 1);
    }

    void saveDialogShowsCreationFilterUntilAFileCommandRan()
    {
        // The edit gives the Untitled document content. It has no path, so Save must show the save
        // dialog, which is cancelled here.
        m_window->activeDocument()->text()->setSelText("x");
        m_desktop->fileAnswers.enqueue(std::nullopt);
        SaveDocument(*m_window, m_window->activeDocument(), QStringLiteral("untitled.htm"));
        QCOMPARE(m_desktop->saveDialogs.constFirst().filter, CommonDialog::kCreationFilter);
        QCOMPARE(m_desktop->saveDialogs.constFirst().filterIndex, 1);
        // The document File menu sets the working list before its command.
        m_desktop->fileAnswers.enqueue(std::nullopt);
        // Item 3 of the document File menu is Save. The menu switches to kWorkingFilter at index
        // 2, and unlike the direct call it proposes no name.
        m_window->runMenuItem(CommandTables::documentFileMenu(), 3);
        QCOMPARE(m_desktop->saveDialogs.last().filter, CommonDialog::kWorkingFilter);
        QCOMPARE(m_desktop->saveDialogs.last().filterIndex, 2);
        QCOMPARE(m_desktop->saveDialogs.last().fileName, QString()); // menu Save proposes nothing
    }

    // Files come back byte for byte when opened and saved without edits.
    void unchangedRoundTrip_data()
    {
        // Each row is a byte sequence that an unedited save must keep exactly: mixed line ends,
        // NULs, a BOM, bytes invalid as UTF-8, all 256 values and a four-byte UTF-8 sequence. Each
        // row already ends in a line end, so the save appends nothing.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CR LF ending") << QByteArray("<HTML>\r\n<BODY>\r\n</BODY>\r\n");
        QTest::newRow("LF only") << QByteArray("line one\nline two\n");
        QTest::newRow("lone CR inside") << QByteArray("a\rb\r\n");
        // The explicit length of 15 keeps both NULs (6 + 1 + 5 + 1 + 2). The plain char-pointer
        // constructor would stop at the first one.
        QTest::newRow("NUL bytes") << QByteArray("before\0after\0\r\n", 15);
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x82\xAC\n");
        QTest::newRow("invalid UTF-8 (Latin-1)") << QByteArray("caf\xE9 na\xEFve\r\n");
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        // The trailing CR LF stops the save from appending a line end, so the comparison tests
        // only byte preservation, including bytes 0x00 to 0xFF.
        all.append("\r\n");
        QTest::newRow("every byte value") << all;
        QTest::newRow("emoji") << QByteArray("\xF0\x9F\x98\x80 ok\n");
    }
    void unchangedRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath("round.htm");
        writeBytes(path, bytes);
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        QVERIFY(doc);
        // No dialog answer is queued. A document loaded from a path saves back to that path when
        // given an empty name.
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(readBytes(path), bytes);
    }

    // A large file is read through a mapping that goes with the load: the document holds its
    // own copy, and the file comes back byte for byte.
    void largeFileIsNoLongerMappedOnceLoaded()
    {
        // sizeof minus one drops only the terminating NUL and keeps the one inside the literal.
        // The line is 20 bytes.
        static const char kLine[] = "<P>caf\xC3\xA9 \0 \xE2\x82\xAC</P>\r\n";
        const QByteArray line(kLine, sizeof kLine - 1);
        // floor(kMapFromBytes / 20) + 1 copies of the 20-byte line always exceed kMapFromBytes, by
        // 1 to 20 bytes, so the load takes its mapping path.
        const QByteArray bytes = line.repeated(qsizetype(kMapFromBytes / line.size() + 1));
        const QString path = m_dir.filePath("large.htm");
        writeBytes(path, bytes);
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        QVERIFY(doc);
        // This runs right after the load returns. A mapping still open would be listed in
        // /proc/self/maps.
        QVERIFY(!mapsFile(path));
        // The document's UTF-8 view equals the file byte for byte, embedded NULs included, so the
        // document holds a full copy.
        QVERIFY(doc->text()->utf8View() == bytes);
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QVERIFY(readBytes(path) == bytes);
    }

    void savingAddsLineEndOnlyWhenMissing()
    {
        const QString path = m_dir.filePath("grow.htm");
        writeBytes(path, "text");
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        // "text" has no final line end, so the save writes "text\r\n". A second load shows the CR
        // LF as text, and saving it again adds nothing.
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(readBytes(path), QByteArray("text\r\n"));
        DocumentWindow *again = LoadDocumentFile(*m_window, path);
        QCOMPARE(again->text()->wholeText(), QStringLiteral("text\r\n"));
        QVERIFY(SaveDocument(*m_window, again, QString()));
        QCOMPARE(readBytes(path), QByteArray("text\r\n"));

        const QString empty = m_dir.filePath("empty.htm");
        writeBytes(empty, QByteArray());
        DocumentWindow *e = LoadDocumentFile(*m_window, empty);
        QVERIFY(e);
        QCOMPARE(e->text()->wholeText(), QString());
        QVERIFY(SaveDocument(*m_window, e, QString()));
        // An empty document still gets a line end, so an empty file comes back as exactly two
        // bytes.
        QCOMPARE(readBytes(empty), QByteArray("\r\n"));
    }

    void lowerCasePathKeepsRealPathBesideUpperCaseCaption()
    {
        const QString path = m_dir.filePath("mixed/Case.htm");
        QVERIFY(QDir().mkpath(m_dir.filePath("mixed")));
        writeBytes(path, "a");
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        QCOMPARE(doc->caption(), path.toUpper());
        // The caret is at 0 after the load, so "b" goes before "a" and the file becomes "ba\r\n".
        doc->text()->setSelText("b");
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(readBytes(path), QByteArray("ba\r\n"));
        // On a case-sensitive file system this shows the save used the real path, not the caption.
        QVERIFY(!QFile::exists(path.toUpper()));

        // Opening the same file twice gives two windows saving to the same path.
        DocumentWindow *twin = LoadDocumentFile(*m_window, path);
        QCOMPARE(twin->caption(), doc->caption());
        QVERIFY(twin != doc);
    }

    void unreadablePathsOpenNoWindow_data()
    {
        QTest::addColumn<QString>("name");
        // A missing file, a directory and a FIFO must each fail to load with the same message.
        QTest::newRow("missing file") << "missing.htm";
        QTest::newRow("folder") << ".";
        QTest::newRow("fifo") << "pipe";
    }
    void unreadablePathsOpenNoWindow()
    {
        QFETCH(QString, name);
        // m_dir persists across rows, so the FIFO is made only once. A second mkfifo on the same
        // name would fail with EEXIST.
        const QByteArray fifo = QFile::encodeName(m_dir.filePath("pipe"));
        if (!QFile::exists(m_dir.filePath("pipe")))
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        const QString path = m_dir.filePath(name);
        // The size of the document table is taken first, to show that a failed open leaves no
        // extra slot behind.
        const int slotCount = m_window->documentTable().size();
        QVERIFY(!LoadDocumentFile(*m_window, path));
        QCOMPARE(m_window->documentWindows().size(), 1);
        QCOMPARE(m_window->documentTable().size(), slotCount);
        QCOMPARE(m_desktop->messages.size(), 1);
        QCOMPARE(m_desktop->messages.constFirst().text, QStringLiteral("Can't open file: ") + path);
        QCOMPARE(m_desktop->messages.constFirst().style, MessageStyle(MessageButtons::OkOnly));
        QCOMPARE(m_desktop->messages.constFirst().title, QStringLiteral("Markwell"));
    }

    void untitledSaveAsksOnceThenUsesPath()
    {
        DocumentWindow *doc = m_window->activeDocument();
        // Slot 1 is the Untitled document the fixture starts with; its state is checked below.
        doc->text()->setSelText("one");
        const QString path = m_dir.filePath("new.htm");
        m_desktop->fileAnswers.enqueue(path);
        // The first save of an untitled document asks for a path. The second save writes straight
        // to that path, so only one save dialog is recorded.
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(doc->caption(), path.toUpper());
        QVERIFY(!m_window->documentTable().state(1).modified);
        doc->text()->setSelText(" two");
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(m_desktop->saveDialogs.size(), 1);
        // " two" is inserted after the caret left by "one", and the save appends CR LF.
        QCOMPARE(readBytes(path), QByteArray("one two\r\n"));
    }

    void saveAsProposesCurrentNameAndMovesThere()
    {
        const QString first = m_dir.filePath("first.htm");
        writeBytes(first, "x");
        DocumentWindow *doc = LoadDocumentFile(*m_window, first);
        const QString second = m_dir.filePath("second.htm");
        m_desktop->fileAnswers.enqueue(second);
        // Item 4 of the document File menu is Save As. Its dialog proposes the bare file name, not
        // the full path.
        m_window->runMenuItem(CommandTables::documentFileMenu(), 4);
        QCOMPARE(m_desktop->saveDialogs.constFirst().fileName, QStringLiteral("first.htm"));
        QCOMPARE(doc->caption(), second.toUpper());
        QCOMPARE(readBytes(second), QByteArray("x\r\n"));
        // The first file stays as it was, still without a line end, while the window now follows
        // the second path.
        QCOMPARE(readBytes(first), QByteArray("x"));
    }

    void eightBitFileKeepsItsEncoding()
    {
        const QString path = m_dir.filePath("latin.htm");
        writeBytes(path, "caf\xE9\r\n");
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        // The byte E9 is not valid UTF-8 on its own, so the loader decodes the file as
        // Windows-1252 and E9 becomes é.
        QCOMPARE(doc->encoding(), TextEncoding::Windows1252);
        QCOMPARE(doc->text()->wholeText(), QStringLiteral("caf\u00E9\r\n"));
        // Moving the caret to the end puts the euro after the existing CR LF. The save then
        // appends its own CR LF after 0x80.
        doc->text()->selectRange(doc->text()->textLength(), 0);
        doc->text()->setSelText(QStringLiteral("\u20AC")); // the euro sign has a byte there
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(readBytes(path), QByteArray("caf\xE9\r\n\x80\r\n"));
        QVERIFY(m_desktop->messages.isEmpty());
    }

    void eightBitFallbackToUtf8()
    {
        const QString path = m_dir.filePath("latin2.htm");
        writeBytes(path, "caf\xE9\n");
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        doc->text()->selectRange(doc->text()->textLength(), 0);
        // U+0416 has no Windows-1252 byte. The save therefore writes the whole document as UTF-8,
        // so é becomes two bytes, and switches the document's encoding. The text ends in LF, so no
        // CR LF is added.
        doc->text()->setSelText(QStringLiteral("\u0416\n"));
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(readBytes(path), QByteArray("caf\xC3\xA9\n\xD0\x96\n"));
        QCOMPARE(doc->encoding(), TextEncoding::Utf8);
        QCOMPARE(m_desktop->messages.size(), 1);
        // The single message names UTF-8, telling the user about the switch.
        QVERIFY(m_desktop->messages.constFirst().text.contains(QStringLiteral("UTF-8")));
    }

    // The default extension is the dialog's own, so its overwrite question names the file
    // that will be written, and the name it returns is used as it stands.
    void saveDialogAddsDefaultExtensionBeforeItsQuestion_data()
    {
        // "existing" is the file placed in the folder beforehand. A dialog given "page" writes
        // page.TXT, so only an existing page.TXT brings the overwrite question. A bare "page" is
        // never asked about.
        QTest::addColumn<QString>("existing");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("page.TXT exists, replace it") << "page.TXT" << int(QMessageBox::Yes) << true << true;
        QTest::newRow("page.TXT exists, keep it") << "page.TXT" << int(QMessageBox::No) << true << false;
        QTest::newRow("only a bare page exists") << "page" << int(QMessageBox::Yes) << false << true;
    }
    void saveDialogAddsDefaultExtensionBeforeItsQuestion()
    {
        QFETCH(QString, existing);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, chosen);
        // A folder of its own, made current so that the relative name typed into the dialog
        // resolves inside it.
        QTemporaryDir dir;
        writeBytes(dir.filePath(existing), "keep me");
        // The old directory is restored right after showSave, before any check can return early.
        const QString oldCurrent = QDir::currentPath();
        QDir::setCurrent(dir.path());

        DialogDriver driver;
        QStringList questions;
        driver.onFileDialog = [](QFileDialog *dialog) {
            // fileNameEdit is the name box of QFileDialog's widget-based layout. A QVERIFY failure
            // here returns only from the lambda.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("page"));
            // Accepting the dialog, as the Save button does, lets the dialog's own default suffix
            // and overwrite question run.
            QMetaObject::invokeMethod(dialog, "accept"); // as its Save button does
        };
        driver.onMessageBox = [&](QMessageBox *box) {
            questions << box->text();
            // The button comes from the row's answer. After No, the file dialog stays open for
            // another name. It is rejected on a later turn of its loop so that showSave returns
            // false.
            box->button(QMessageBox::StandardButton(answer))->click();
            if (answer == QMessageBox::No && driver.fileDialog)
                QMetaObject::invokeMethod(driver.fileDialog, "reject", Qt::QueuedConnection);
        };
        QtDesktop desktop;
        CommonDialog cd;
        const bool ok = desktop.showSave(m_window, cd);
        QDir::setCurrent(oldCurrent);

        QCOMPARE(questions.size(), asked ? 1 : 0);
        // The question starts with the name to be written, suffix included.
        if (asked)
            QVERIFY2(questions.constFirst().startsWith(QStringLiteral("page.TXT ")), qPrintable(questions.constFirst()));
        QCOMPARE(ok, chosen);
        if (chosen)
            QCOMPARE(cd.fileName, dir.filePath(QStringLiteral("page.TXT")));
    }

    // Another program changed the file after it was opened: Save asks first, Yes writes and
    // No leaves the file and the document as they are.
    void saveAsksBeforeOverwritingAChangedFile_data()
    {
        // The rows are content that grew, a later modification time at the same size, a different
        // file renamed into place with equal size and times, and the same file rewritten with its
        // old times put back. Every row must bring the question.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::newRow("content grew, keep it") << "grow" << int(Desktop::No);
        QTest::newRow("content grew, overwrite") << "grow" << int(Desktop::Yes);
        QTest::newRow("same size, later time") << "touch" << int(Desktop::No);
        QTest::newRow("replaced by another file of the same size and time") << "replace" << int(Desktop::No);
        QTest::newRow("same size, old time put back") << "restore" << int(Desktop::No);
    }
    void saveAsksBeforeOverwritingAChangedFile()
    {
        QFETCH(QString, change);
        QFETCH(int, answer);
        const QString path = m_dir.filePath("shared.htm");
        writeBytes(path, "original");
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        QVERIFY(doc);
        doc->text()->setSelText(QStringLiteral("mine "));

        // Taken before the change so that the access and modification times can be put back onto
        // the changed file.
        const struct stat before = statOf(path);
        QByteArray disk;
        if (change == QLatin1String("grow")) {
            disk = "original and more";
            writeBytes(path, disk);
        } else {
            // "replaced" and "ORIGINAL" are both eight bytes, the same size as "original".
            disk = change == QLatin1String("replace") ? "replaced" : "ORIGINAL";
            const QString written = change == QLatin1String("replace") ? m_dir.filePath("other.htm") : path;
            writeBytes(written, disk);
            // utimensat takes access time first and modification time second. Only "touch" moves
            // the modification time, by ten seconds.
            timespec times[2] = {before.st_atim, before.st_mtim};
            if (change == QLatin1String("touch"))
                times[1].tv_sec += 10;
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(written).constData(), times, 0), 0);
            if (written != path)
                QVERIFY(::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) == 0);
        }

        // Queued before the save because the question is asked inside SaveDocument.
        m_desktop->messageAnswers.enqueue(answer);
        const bool saved = SaveDocument(*m_window, doc, QString());
        QCOMPARE(m_desktop->messages.size(), 1);
        const ScriptedDesktop::Message &asked = m_desktop->messages.constFirst();
        QVERIFY2(asked.text.contains(path), qPrintable(asked.text));
        QCOMPARE(asked.style.buttons, MessageButtons::YesNo);
        QCOMPARE(asked.title, QStringLiteral("Markwell"));
        QCOMPARE(saved, answer == Desktop::Yes);
        if (answer == Desktop::Yes) {
            // The document's text is written, not the text on disk, with CR LF appended.
            QCOMPARE(readBytes(path), QByteArray("mine original\r\n"));
            // The file as written is the new reference: the next save asks nothing.
            doc->text()->setSelText(QStringLiteral("again "));
            QVERIFY(SaveDocument(*m_window, doc, QString()));
            QCOMPARE(m_desktop->messages.size(), 1);
        } else {
            // After No, the disk keeps the other program's bytes, and the document stays modified
            // with its unsaved text.
            QCOMPARE(readBytes(path), disk);
            QVERIFY(m_window->documentTable().state(doc->slot()).modified);
            QCOMPARE(doc->text()->wholeText(), QStringLiteral("mine original"));
        }
    }

    // Activating an unmodified document whose file changed offers to load it again into the
    // same window; a modified one is left to the question of Save.
    void activatingAChangedDocumentOffersToLoadIt_data()
    {
        // An unmodified document is offered a reload, and the row's answer decides the text. A
        // modified one gets no question and keeps its typed text.
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("unmodified, load it again") << false << int(Desktop::Yes) << "new text on disk";
        QTest::newRow("unmodified, keep the old text") << false << int(Desktop::No) << "old text";
        QTest::newRow("modified, not offered") << true << int(Desktop::Yes) << "typed old text";
    }
    void activatingAChangedDocumentOffersToLoadIt()
    {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(QString, text);
        const QString path = m_dir.filePath("watched.htm");
        writeBytes(path, "old text");
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        if (modified)
            doc->text()->setSelText(QStringLiteral("typed "));
        writeBytes(m_dir.filePath("other.htm"), "other");
        // A second document to switch away to, so that activating doc is a real change of window.
        DocumentWindow *other = LoadDocumentFile(*m_window, m_dir.filePath("other.htm"));
        QVERIFY(doc && other);
        const int windows = int(m_window->documentWindows().size());
        // The file changes after the load, so it no longer matches what doc was loaded from.
        writeBytes(path, "new text on disk");

        m_desktop->messageAnswers.enqueue(answer);
        m_window->mdiArea()->setActiveSubWindow(doc);
        QCOMPARE(m_window->activeDocument(), doc);
        // The offer is checked only after pending events run, following the activation.
        QCoreApplication::processEvents();
        QCOMPARE(m_desktop->messages.size(), modified ? 0 : 1);
        if (!modified) {
            QVERIFY2(m_desktop->messages.constFirst().text.contains(path), qPrintable(m_desktop->messages.constFirst().text));
            QCOMPARE(m_desktop->messages.constFirst().style.buttons, MessageButtons::YesNo);
        }
        QCOMPARE(doc->text()->wholeText(), text);
        QCOMPARE(m_window->documentTable().state(doc->slot()).modified, modified);
        // A reload reuses doc's window, so the number of windows does not change.
        QCOMPARE(int(m_window->documentWindows().size()), windows);

        // Whatever the answer, the same change is not asked about twice.
        m_window->mdiArea()->setActiveSubWindow(other);
        m_window->mdiArea()->setActiveSubWindow(doc);
        QCoreApplication::processEvents();
        QCOMPARE(m_desktop->messages.size(), modified ? 0 : 1);
    }

    void utf16FilesKeepTheirByteOrder_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("little-endian") << false;
        QTest::newRow("big-endian") << true;
    }
    void utf16FilesKeepTheirByteOrder()
    {
        QFETCH(bool, bigEndian);
        // The text includes a character beyond the BMP, so its surrogate pair must also come back
        // in the file's byte order.
        const QString text = QStringLiteral("<P>caf\u00E9 \U0001F600</P>\r\n");
        const QByteArray mark = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        const QByteArray bytes = mark + utf16(text, bigEndian);
        const QString path = m_dir.filePath("wide.htm");
        writeBytes(path, bytes);
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        QVERIFY(doc);
        QCOMPARE(doc->text()->wholeText(), text);
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(readBytes(path), bytes);

        // Typed text and the line end a save appends are written in the same byte order.
        doc->text()->selectRange(doc->text()->textLength(), 0);
        doc->text()->setSelText(QStringLiteral("\u20AC"));
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        // The original bytes already end in CR LF. The typed euro and the CR LF that the save
        // appends follow them, in the same byte order.
        QCOMPARE(readBytes(path), bytes + utf16(QStringLiteral("\u20AC\r\n"), bigEndian));
        QVERIFY(m_desktop->messages.isEmpty());
    }

    // A file whose text the control cannot hold is refused from its size, before reading.
    void tooLargeFileIsRefusedBeforeReading()
    {
        const QString path = m_dir.filePath("huge.htm");
        writeBytes(path, QByteArray());
        // 2^31 + 1 bytes.
        const qint64 size = (qint64(1) << 31) + 1; // sparse: no disk space taken
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), off_t(size)), 0);
        // On Linux, ru_maxrss is the peak resident size in kilobytes. A rise under 64 * 1024, or
        // 64 MiB, shows the 2 GiB file was never read in.
        rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        const long peakBefore = usage.ru_maxrss;

        QVERIFY(!LoadDocumentFile(*m_window, path));
        ::getrusage(RUSAGE_SELF, &usage);
        QVERIFY2(usage.ru_maxrss - peakBefore < 64 * 1024, "the file was read");
        QCOMPARE(m_window->documentWindows().size(), 1);
        QCOMPARE(m_desktop->messages.size(), 1);
        const QString message = m_desktop->messages.constFirst().text;
        // The refusal message names the file and a size in megabytes.
        QVERIFY2(message.contains(path) && message.contains(QStringLiteral("1984 MB")), qPrintable(message));
    }

    // Every name of a hard-linked file sees the saved text.
    void hardLinkedFileIsSavedForEveryName()
    {
        const QString path = m_dir.filePath("page.htm");
        const QString link = m_dir.filePath("alias.htm");
        writeBytes(path, "old");
        // link gives the inode a second name. alias.htm can only see the new text if the save
        // writes into that inode.
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        DocumentWindow *doc = LoadDocumentFile(*m_window, path);
        doc->text()->setSelText(QStringLiteral("new "));
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QCOMPARE(readBytes(link), QByteArray("new old\r\n"));
        // The same inode after the save shows the file was rewritten in place, not replaced by a
        // new file under the first name.
        QCOMPARE(statOf(path).st_ino, statOf(link).st_ino);
    }

    // A file whose name is not UTF-8, removed while its document is open, is made again by a
    // save under the same bytes.
    void nameNotUtf8IsMadeAgainWhenGone()
    {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        // The path is built as raw bytes: the encoded folder plus kRawBytesName, with no QString
        // in between.
        const QByteArray file = folder + '/' + kRawBytesName;
        writeNative(file, "old");
        // Removes the file on every exit, including a failed check. After the test's own unlink,
        // this second unlink simply fails and is ignored.
        const auto removeFile = qScopeGuard([&file] { ::unlink(file.constData()); });
        // fileNameFromNative gives the QString the loader takes. The save has to map it back to
        // exactly these bytes.
        DocumentWindow *doc = LoadDocumentFile(*m_window, fileNameFromNative(file));
        QVERIFY(doc);
        QCOMPARE(::unlink(file.constData()), 0);
        doc->text()->setSelText(QStringLiteral("new "));
        QVERIFY(SaveDocument(*m_window, doc, QString()));
        QVERIFY(m_desktop->messages.isEmpty());
        QCOMPARE(readNative(file), QByteArray("new old\r\n"));
        // The folder holds one entry with the original bytes, so no differently encoded second
        // name was created.
        QCOMPARE(namesIn(folder), QList<QByteArray>{kRawBytesName});
    }

    void failedSaveLeavesOldFileAndDocumentModified_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("full disk") << "full";
        QTest::newRow("folder is a file") << "notdir";
        QTest::newRow("folder missing") << "nofolder";
    }
    void failedSaveLeavesOldFileAndDocumentModified()
    {
        QFETCH(QString, fault);
        QString folder = m_dir.path();
        bool mounted = false;
        if (fault == QLatin1String("full")) {
            // A small tmpfs where permitted, otherwise a file-size limit.
            folder = m_dir.filePath("small");
            QVERIFY(QDir().mkpath(folder));
            // Mounting needs privileges. If it fails, mounted stays false and the test limits the
            // file size with RLIMIT_FSIZE instead.
            mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") == 0;
        }
        const QString path = fault == QLatin1String("notdir")     ? m_dir.filePath("plain/page.htm")
                             : fault == QLatin1String("nofolder") ? m_dir.filePath("missing/page.htm")
                                                                  : folder + QStringLiteral("/page.htm");
        // A plain file called "plain" makes plain/page.htm fail with ENOTDIR. In the full case,
        // old content is placed at the target so that it can be checked afterwards.
        if (fault == QLatin1String("notdir"))
            writeBytes(m_dir.filePath("plain"), "I am a file");
        else if (fault == QLatin1String("full"))
            writeBytes(path, "old content");

        DocumentWindow *doc = m_window->activeDocument();
        // 300 * 1024 = 307200 characters cannot fit in 64 KiB, whichever limit applies.
        doc->text()->setWholeText(QString(300 * 1024, QLatin1Char('x')));
        // The document is Untitled, so the save asks for a name and gets the faulty path.
        m_desktop->fileAnswers.enqueue(path);

        rlimit old {};
        ::getrlimit(RLIMIT_FSIZE, &old);
        if (fault == QLatin1String("full") && !mounted) {
            // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the
            // process.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = old;
            small.rlim_cur = 64 * 1024;
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        const bool saved = SaveDocument(*m_window, doc, QStringLiteral("untitled.htm"));
        ::setrlimit(RLIMIT_FSIZE, &old);
        if (mounted)
            QVERIFY(QFile::exists(path)); // read back before unmounting
        const QByteArray after = fault == QLatin1String("full") ? readBytes(path) : QByteArray();
        if (mounted)
            ::umount(QFile::encodeName(folder).constData());

        QVERIFY(!saved);
        if (fault == QLatin1String("full"))
            QCOMPARE(after, QByteArray("old content"));
        QVERIFY(m_window->documentTable().state(1).modified);
        QCOMPARE(doc->caption(), QStringLiteral("Untitled"));
        QCOMPARE(m_desktop->messages.size(), 1);
        QCOMPARE(m_desktop->messages.constFirst().style, MessageButtons::OkOnly | MessageIcon::Exclamation);
        // The message names the file and gives the system's reason.
        const int reason = fault == QLatin1String("notdir") ? ENOTDIR
                           : fault == QLatin1String("nofolder") ? ENOENT
                           : mounted                           ? ENOSPC
                                                               : EFBIG;
        const QString text = m_desktop->messages.constFirst().text;
        QVERIFY2(text.contains(path) && text.contains(QString::fromLocal8Bit(std::strerror(reason))), qPrintable(text));
    }

private:
    // One directory for the whole object, shared by every slot and removed when the object is
    // destroyed. Names reused across slots overwrite each other.
    QTemporaryDir m_dir;
};

// Generates main, which creates the application and runs every private slot of TestFiles.
QTEST_MAIN(TestFiles)
#include "tst_files.moc"
