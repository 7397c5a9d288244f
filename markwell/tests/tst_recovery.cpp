// Recovery copies through the real windows: written after changes, removed by a save or a
// close without saving, offered back at the next start, and brought back byte for byte
// from a markwell that was killed.

#include "editorfixture.h"
#include "shell/fileops.h"
#include "shell/recoverykeeper.h"
#include "testfiles.h"
#include "core/files/nativename.h"

#include <QtTest>

#include <sys/stat.h>

#include <csignal>
#include <functional>

namespace {

QStringList copiesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, {QStringLiteral("*.copy")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

bool isModified(EditorFixture &e, DocumentWindow *window)
{
    return e.w.documentTable().isModified(window->slot());
}

QByteArray textOf(DocumentWindow *window)
{
    return window->text()->utf8View().toByteArray();
}

const QString kQuestionEnd = QStringLiteral("].\nDo you want to restore them?\n\nYes restores the unsaved text as a "
                                            "changed document, No discards it, Cancel asks again the next time "
                                            "Markwell starts.");

} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->filePath("recovery");
    }

    void copyFollowsTheText()
    {
        EditorFixture e;
        DocumentWindow *first = e.w.activeDocument();
        e.w.CreateUntitledDocument(); // left unchanged: no copy
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.setDelays(20, 10000);
        QSignalSpy written(&keeper, &RecoveryKeeper::copyWritten);

        QTest::keyClicks(first->text(), "abc");
        QTRY_COMPARE(written.size(), 1);
        std::optional<RecoveryCopy> copy = readRecoveryFile(keeper.copyFile(first));
        QVERIFY(copy);
        QCOMPARE(copy->text, QByteArray("abc"));
        QCOMPARE(copy->caption, QStringLiteral("Untitled"));
        QVERIFY(copy->path.isEmpty());

        // Later copies reuse the memory of the first: shorter and far longer texts too.
        QTest::keyClicks(first->text(), "d");
        QTRY_COMPARE(written.size(), 2);
        QCOMPARE(readRecoveryFile(keeper.copyFile(first))->text, QByteArray("abcd"));
        QTest::keyClick(first->text(), Qt::Key_Backspace);
        QTest::keyClick(first->text(), Qt::Key_Backspace);
        QTRY_COMPARE(written.size(), 3);
        QCOMPARE(readRecoveryFile(keeper.copyFile(first))->text, QByteArray("ab"));
        const QString longText(100000, QLatin1Char('w'));
        first->text()->setSelText(longText);
        QTRY_COMPARE(written.size(), 4);
        QCOMPARE(readRecoveryFile(keeper.copyFile(first))->text, "ab" + longText.toUtf8());
        keeper.flushNow();
        QCOMPARE(copiesUnder(m_folder), QStringList{keeper.copyFile(first)});
    }

    // Changes that never pause for long are still written, no later than the longest delay.
    void steadyTypingIsStillKept()
    {
        EditorFixture e;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.setDelays(60 * 60 * 1000, 100);
        QSignalSpy written(&keeper, &RecoveryKeeper::copyWritten);
        for (int i = 0; i < 40 && written.isEmpty(); ++i) {
            QTest::keyClicks(e.text(), "x");
            QTest::qWait(20);
        }
        QTRY_COMPARE(written.size(), 1);
    }

    void copyGoesWithTheChanges_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("copyStays");
        QTest::newRow("saved") << "save" << false;
        QTest::newRow("closed without saving") << "close, No" << false;
        QTest::newRow("close cancelled") << "close, Cancel" << true;
        QTest::newRow("saved, then changed again") << "save, type" << true;
    }
    void copyGoesWithTheChanges()
    {
        QFETCH(QString, action);
        QFETCH(bool, copyStays);
        EditorFixture e;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.setDelays(20, 10000);
        QPointer<DocumentWindow> doc = e.w.activeDocument();
        QTest::keyClicks(doc->text(), "abc");
        const QString file = keeper.copyFile(doc);
        QTRY_VERIFY(QFile::exists(file));

        if (action.startsWith("save")) {
            e.desktop.fileAnswers.enqueue(m_dir->filePath("saved.htm"));
            QVERIFY(SaveDocument(e.w, doc, QStringLiteral("untitled.htm")));
            if (action.endsWith("type"))
                QTest::keyClicks(doc->text(), "d");
        } else {
            e.desktop.messageAnswers.enqueue(action.endsWith("No") ? Desktop::No : Desktop::Cancel);
            doc->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(!doc.isNull(), copyStays);
        }
        keeper.flushNow(); // waits for the removal; writes what is still modified
        QCOMPARE(QFile::exists(file), copyStays);
        QCOMPARE(copiesUnder(m_folder).size(), copyStays ? 1 : 0);
    }

    void flushNowWritesAtOnce()
    {
        EditorFixture e;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.setDelays(60 * 60 * 1000, 60 * 60 * 1000);
        QTest::keyClicks(e.text(), "session ends");
        keeper.flushNow();
        const std::optional<RecoveryCopy> copy = readRecoveryFile(keeper.copyFile(e.w.activeDocument()));
        QVERIFY(copy);
        QCOMPARE(copy->text, QByteArray("session ends"));
    }

    // Copies left by an instance that ended (Exit ends at once, keeping them) are offered.
    void leftCopiesAreOffered_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes restores") << int(Desktop::Yes);
        QTest::newRow("No discards") << int(Desktop::No);
        QTest::newRow("Cancel asks again next time") << int(Desktop::Cancel);
    }
    void leftCopiesAreOffered()
    {
        QFETCH(int, answer);
        const QString page = m_dir->filePath("Page.htm");
        writeBytes(page, "<P>saved</P>\r\n");
        QVERIFY(leaveCopyOf(page, [](TextControl *text) {
            text->selectRange(0, 0);
            // The end tag is not typed: a typed "</" is completed.
            QTest::keyClicks(text, "<H1>new");
            text->setSelText(QStringLiteral("</H1>"));
        }));
        QCOMPARE(copiesUnder(m_folder).size(), 1);

        EditorFixture e;
        e.desktop.messageAnswers.enqueue(answer);
        auto keeper = std::make_unique<RecoveryKeeper>(e.w, m_folder);
        keeper->offerLeftCopies();
        QCOMPARE(e.desktop.messages.size(), 1);
        const ScriptedDesktop::Message &m = e.desktop.messages.constFirst();
        QCOMPARE(m.title, QStringLiteral("Markwell"));
        QCOMPARE(m.style, MessageButtons::YesNoCancel | MessageIcon::Exclamation);
        QCOMPARE(m.text, QStringLiteral("Markwell ended without saving the changes to [") + page.toUpper() + kQuestionEnd);

        const QList<DocumentWindow *> docs = e.w.documentWindows();
        if (answer == Desktop::Yes) {
            QCOMPARE(docs.size(), 2);
            DocumentWindow *restored = docs.last();
            QCOMPARE(e.w.activeDocument(), restored);
            QCOMPARE(textOf(restored), QByteArray("<H1>new</H1><P>saved</P>\r\n"));
            QCOMPARE(restored->filePath(), page);
            QCOMPARE(restored->caption(), page.toUpper());
            QVERIFY(isModified(e, restored));
            // Now this instance's copy: kept up to date, and removed by a save.
            QCOMPARE(copiesUnder(m_folder), QStringList{keeper->copyFile(restored)});
            QVERIFY(SaveDocument(e.w, restored, QString()));
            keeper->flushNow();
            QVERIFY(copiesUnder(m_folder).isEmpty());
            QCOMPARE(readBytes(page), QByteArray("<H1>new</H1><P>saved</P>\r\n"));
        } else {
            QCOMPARE(docs.size(), 1);
            QCOMPARE(copiesUnder(m_folder).size(), answer == Desktop::Cancel ? 1 : 0);
        }

        // The next start asks again only about a copy kept for later.
        keeper.reset();
        EditorFixture next;
        RecoveryKeeper nextKeeper(next.w, m_folder);
        nextKeeper.offerLeftCopies();
        QCOMPARE(next.desktop.messages.size(), answer == Desktop::Cancel ? 1 : 0);
    }

    // A restored document remembers its file as it was before the crash: a save asks before
    // writing over changes another program made since, and asks nothing otherwise.
    void restoredDocumentNoticesChangesMadeSince_data()
    {
        QTest::addColumn<bool>("changedSince");
        QTest::newRow("file unchanged: saved at once") << false;
        QTest::newRow("file changed by another program: asked, No keeps it") << true;
    }
    void restoredDocumentNoticesChangesMadeSince()
    {
        QFETCH(bool, changedSince);
        const QString page = m_dir->filePath("Page.htm");
        writeBytes(page, "<P>saved</P>\r\n");
        QVERIFY(leaveCopyOf(page, [](TextControl *text) { QTest::keyClicks(text, "mine"); }));
        if (changedSince)
            writeBytes(page, "<P>theirs, written after the crash</P>\r\n");

        EditorFixture e;
        e.desktop.messageAnswers << Desktop::Yes << Desktop::No;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.offerLeftCopies();
        DocumentWindow *restored = e.w.documentWindows().last();
        QCOMPARE(restored->filePath(), page);
        const bool saved = SaveDocument(e.w, restored, QString());
        QCOMPARE(saved, !changedSince);
        QCOMPARE(e.desktop.messages.size(), changedSince ? 2 : 1);
        if (changedSince) {
            QVERIFY(e.desktop.messages[1].text.contains(QStringLiteral("changed by another program")));
            QCOMPARE(readBytes(page), QByteArray("<P>theirs, written after the crash</P>\r\n"));
            QVERIFY(isModified(e, restored));
        } else {
            QCOMPARE(readBytes(page), QByteArray("mine<P>saved</P>\r\n"));
        }
    }

    // The copy keeps the bytes of a file name that is not UTF-8: the restored document is saved
    // under exactly that name.
    void restoredDocumentSavesUnderTheBytesOfItsName()
    {
        const QByteArray folder = QFile::encodeName(m_dir->path());
        const QByteArray file = folder + '/' + kRawBytesName;
        writeNative(file, "<P>saved</P>\r\n");
        const auto removeFile = qScopeGuard([&file] { ::unlink(file.constData()); });
        QVERIFY(leaveCopyOf(fileNameFromNative(file), [](TextControl *text) { QTest::keyClicks(text, "mine"); }));
        EditorFixture e;
        e.desktop.messageAnswers << Desktop::Yes;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.offerLeftCopies();
        QCOMPARE(e.desktop.messages.size(), 1);
        DocumentWindow *restored = e.w.documentWindows().last();
        QCOMPARE(fileNameToNative(restored->filePath()), file);
        QVERIFY(SaveDocument(e.w, restored, QString()));
        QCOMPARE(e.desktop.messages.size(), 1);
        QCOMPARE(readNative(file), QByteArray("mine<P>saved</P>\r\n"));
        QCOMPARE(namesIn(folder), (QList<QByteArray>{kRawBytesName, "recovery"}));
    }

    // Copies that cannot be read are not offered, but the start says where they are kept.
    void damagedCopiesAreMentioned()
    {
        const QString ended = m_folder + "/0123456789abcdef0123456789abcdef";
        QVERIFY(QDir().mkpath(ended));
        writeBytes(ended + "/1.copy", "Markwell recovery copy 1\ncut short");
        EditorFixture e;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.offerLeftCopies();
        QCOMPARE(e.desktop.messages.size(), 1);
        QVERIFY2(e.desktop.messages[0].text.contains(m_folder + "/damaged"), qPrintable(e.desktop.messages[0].text));
        QCOMPARE(e.w.documentWindows().size(), 1);
        QCOMPARE(readBytes(m_folder + "/damaged/0123456789abcdef0123456789abcdef-1.copy"),
                 QByteArray("Markwell recovery copy 1\ncut short"));
    }

    // A symbolic link where markwell keeps its folders is not followed: what it points to is
    // neither tightened to the user alone nor filled with copies.
    void linkedFoldersAreRefused_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::addColumn<bool>("told");
        QTest::newRow("the recovery folder") << QString() << true;
        QTest::newRow("the kept folder") << QStringLiteral("kept") << true;
        QTest::newRow("the damaged folder") << QStringLiteral("damaged") << false;
    }
    void linkedFoldersAreRefused()
    {
        QFETCH(QString, linked);
        QFETCH(bool, told);
        const QString target = m_dir->filePath("elsewhere");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const QString ended = m_folder + "/0123456789abcdef0123456789abcdef";
        if (linked.isEmpty()) {
            QVERIFY(QFile::link(target, m_folder));
        } else {
            QVERIFY(QDir().mkpath(ended));
            writeBytes(ended + "/1.copy", "Markwell recovery copy 1\ncut short");
            QVERIFY(QFile::link(target, m_folder + "/" + linked));
        }
        {
            EditorFixture e;
            RecoveryKeeper keeper(e.w, m_folder);
            keeper.offerLeftCopies();
            if (told) {
                QVERIFY(!keeper.isActive());
                QCOMPARE(e.desktop.messages.size(), 1);
                QVERIFY2(e.desktop.messages[0].text.contains("symbolic link"), qPrintable(e.desktop.messages[0].text));
            }
        }
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, mode_t(0755));
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void unusableFolderIsReported()
    {
        writeBytes(m_folder, "a file where the folder should be");
        EditorFixture e;
        RecoveryKeeper keeper(e.w, m_folder + "/inner");
        QVERIFY(!keeper.isActive());
        keeper.offerLeftCopies();
        QCOMPARE(e.desktop.messages.size(), 1);
        QVERIFY(e.desktop.messages[0].text.contains(m_folder));
        QCOMPARE(e.desktop.messages[0].style, MessageButtons::OkOnly | MessageIcon::Exclamation);
    }

    // A copy that cannot be written is told once, naming the folder and the system's reason,
    // and written later without more typing once the folder can take it again.
    void failedCopyIsToldOnceAndTriedAgain()
    {
        EditorFixture e;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.setDelays(20, 200);
        QSignalSpy written(&keeper, &RecoveryKeeper::copyWritten);
        DocumentWindow *doc = e.w.activeDocument();
        const QString instance = QFileInfo(keeper.copyFile(doc)).path();
        QVERIFY(QDir(instance).removeRecursively());
        writeBytes(instance, "a file where the folder should be");

        QTest::keyClicks(doc->text(), "abc");
        QTRY_COMPARE(e.desktop.messages.size(), 1);
        const ScriptedDesktop::Message &m = e.desktop.messages.constFirst();
        QVERIFY2(m.text.contains(instance) && m.text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))),
                 qPrintable(m.text));
        QCOMPARE(m.style, MessageButtons::OkOnly | MessageIcon::Exclamation);
        QTest::keyClicks(doc->text(), "d");
        QTest::qWait(500); // failing again, more than once
        QCOMPARE(e.desktop.messages.size(), 1);
        QVERIFY(written.isEmpty());

        QVERIFY(QFile::remove(instance));
        QVERIFY(QDir().mkdir(instance));
        QTRY_COMPARE(written.size(), 1);
        QCOMPARE(readRecoveryFile(keeper.copyFile(doc))->text, QByteArray("abcd"));
    }

    // A markwell killed after typing: while it runs its copies are its own; once it is
    // gone, the next markwell offers them and restoring gives the text back byte for byte.
    void killedEditorsTextComesBack()
    {
        const QString state = m_dir->filePath("state");
        const QString folder = state + "/markwell/recovery";
        const QString page = m_dir->filePath("Old Page.htm");
        // Windows-1252 (not UTF-8), CR LF line ends and a NUL.
        const QByteArray original("<P>Caf\xE9 \x80 5</P>\r\n<P>a\0b</P>\r\n", 27);
        writeBytes(page, original);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(RECOVERY_CHILD), {page});
        QVERIFY(child.waitForStarted());
        QDeadlineTimer deadline(120000);
        while (!child.canReadLine() && child.state() == QProcess::Running && !deadline.hasExpired())
            child.waitForReadyRead(1000);
        QCOMPARE(child.readLine(), QByteArray("ready\n"));
        const QStringList childCopies = copiesUnder(folder);
        QCOMPARE(childCopies.size(), 2);

        {
            EditorFixture other;
            RecoveryKeeper keeper(other.w, folder);
            keeper.offerLeftCopies();
            QVERIFY(other.desktop.messages.isEmpty());
            QCOMPARE(copiesUnder(folder), childCopies);
        }

        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(copiesUnder(folder), childCopies);

        EditorFixture e;
        e.desktop.messageAnswers << Desktop::Yes << Desktop::Yes;
        RecoveryKeeper keeper(e.w, folder);
        keeper.offerLeftCopies();
        QCOMPARE(e.desktop.messages.size(), 2);
        const QList<DocumentWindow *> docs = e.w.documentWindows();
        QCOMPARE(docs.size(), 3);

        const QByteArray typed = original + QByteArray("typed\r\n\x80");
        DocumentWindow *restored = nullptr;
        DocumentWindow *draft = nullptr;
        for (DocumentWindow *d : docs.mid(1))
            (d->filePath().isEmpty() ? draft : restored) = d;
        QVERIFY(restored && draft);
        QCOMPARE(restored->filePath(), page);
        QCOMPARE(restored->caption(), page.toUpper());
        QCOMPARE(restored->encoding(), TextEncoding::Windows1252);
        QVERIFY(isModified(e, restored));
        QCOMPARE(textOf(restored), windows1252ToUtf8(typed));
        QVERIFY(IsUntitledCaption(draft->caption()));
        QVERIFY(isModified(e, draft));
        QCOMPARE(textOf(draft), QByteArray("Draft\r\n"));

        // The copies moved to this instance; the killed one's folder and lock are gone (beside
        // this one's, the folder for old content of unfinished saves).
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);
        QCOMPARE(copiesUnder(folder).size(), 2);

        QVERIFY(SaveDocument(e.w, restored, QString()));
        QCOMPARE(readBytes(page), typed + "\r\n");
    }

    // Text typed just before the program is told to end (SIGTERM, SIGHUP) or loses its
    // display (Qt then calls exit) is in the copies the next start offers.
    void lastTypingOutlivesTheWaysOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("SIGTERM") << "term";
        QTest::newRow("SIGHUP") << "hup";
        QTest::newRow("SIGTERM during a search of minutes") << "search";
        QTest::newRow("display gone: exit from the event loop") << "exit";
    }
    void lastTypingOutlivesTheWaysOut()
    {
        QFETCH(QString, how);
        const QString state = m_dir->filePath("state");
        const QString folder = state + "/markwell/recovery";
        const QString page = m_dir->filePath("page.htm");
        writeBytes(page, "<P>saved</P>");

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), state);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(RECOVERY_CHILD), {page, how == "exit" || how == "search" ? how : QStringLiteral("late")});
        QVERIFY(child.waitForStarted());
        QDeadlineTimer deadline(120000);
        QByteArray said;
        while (!said.contains("typed\n") && child.state() == QProcess::Running && !deadline.hasExpired()) {
            child.waitForReadyRead(1000);
            said += child.readAll();
        }
        QCOMPARE(said, QByteArray("ready\ntyped\n"));
        if (how != "exit")
            ::kill(pid_t(child.processId()), how == "hup" ? SIGHUP : SIGTERM);
        QVERIFY(child.waitForFinished(60000));

        QByteArray kept;
        for (const QString &file : copiesUnder(folder)) {
            if (const auto copy = readRecoveryFile(file); copy && copy->path == page)
                kept = copy->text;
        }
        QCOMPARE(kept, QByteArray("<P>saved</P>typed\r\n\xE2\x82\xAClate"));
    }

    // A save written in place (the file has a second name, or a name Qt cannot carry) killed
    // halfway leaves new text followed by old bytes; the old content, kept in the recovery
    // folder, is offered back at the next start and saving it mends every name of the file.
    void killedInPlaceSaveOffersTheOldContent_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("file with a second name") << QByteArray("Linked.htm");
        QTest::newRow("name not UTF-8") << kRawBytesName;
    }
    void killedInPlaceSaveOffersTheOldContent()
    {
        QFETCH(QByteArray, name);
        const QByteArray file = QFile::encodeName(m_dir->path()) + '/' + name;
        const auto removeFile = qScopeGuard([&file] { ::unlink(file.constData()); });
        const QString page = fileNameFromNative(file);
        const bool linked = !hasRawBytes(page);
        const QString alias = m_dir->filePath("alias.htm");
        const QByteArray old("<P>the old text, longer than the new one</P>\r\n");
        writeNative(file, old);
        if (linked)
            QCOMPARE(::link(file.constData(), QFile::encodeName(alias).constData()), 0);

        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Percent-encoded: arguments reach the child as UTF-8.
        child.start(QStringLiteral(SAVE_CHILD),
                    {m_folder, QString::fromLatin1(file.toPercentEncoding("/")), QStringLiteral("<P>new</P>")});
        QVERIFY(child.waitForStarted());
        QDeadlineTimer deadline(60000);
        while (!child.canReadLine() && child.state() == QProcess::Running && !deadline.hasExpired())
            child.waitForReadyRead(1000);
        QCOMPARE(child.readLine(), QByteArray("halfway\n"));
        {
            // Its save is under way: another markwell leaves the kept content alone.
            EditorFixture other;
            RecoveryKeeper keeper(other.w, m_folder);
            keeper.offerLeftCopies();
            QVERIFY(other.desktop.messages.isEmpty());
        }
        child.kill();
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(readNative(file), "<P>new</P>" + old.mid(10));

        EditorFixture e;
        e.desktop.messageAnswers << Desktop::Yes;
        RecoveryKeeper keeper(e.w, m_folder);
        keeper.offerLeftCopies();
        QCOMPARE(e.desktop.messages.size(), 1);
        QVERIFY2(e.desktop.messages[0].text.startsWith("Markwell ended while it was saving [" + fileCaption(page) + "]"),
                 qPrintable(e.desktop.messages[0].text));
        DocumentWindow *restored = e.w.documentWindows().last();
        QCOMPARE(restored->filePath(), page);
        QCOMPARE(textOf(restored), old);
        QVERIFY(isModified(e, restored));
        QVERIFY(QDir(m_folder + "/kept").isEmpty());

        QVERIFY(SaveDocument(e.w, restored, QString()));
        QCOMPARE(e.desktop.messages.size(), 1); // the half-written file is no other program's change
        QCOMPARE(readNative(file), old);
        if (linked)
            QCOMPARE(readBytes(alias), old);
        QVERIFY(QDir(m_folder + "/kept").isEmpty());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;

    // An earlier run opens `page`, makes `change` and ends without saving: its recovery copy
    // is left behind. False if the page could not be opened.
    bool leaveCopyOf(const QString &page, const std::function<void(TextControl *)> &change)
    {
        EditorFixture earlier;
        RecoveryKeeper keeper(earlier.w, m_folder);
        DocumentWindow *doc = LoadDocumentFile(earlier.w, page);
        if (!doc)
            return false;
        change(doc->text());
        keeper.flushNow();
        return true;
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
