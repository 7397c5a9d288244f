// The recovery folder without windows: the copy's file form, the folder and its modes, and
// which instance's copies may be taken over.

#include "core/files/recovery.h"
#include "testfiles.h"

#include <QtTest>

#include <sys/stat.h>

namespace {

// Returns the permission bits together with the setuid, setgid and sticky bits, masked with 07777,
// or -1 when stat fails. A folder made by mkpath under umask 022 reads 0755.
int modeOf(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// The reference copy that the tests write, read back and claim, then compare whole. The explicit
// length 4 keeps the NUL and the bytes after it, which the char-pointer constructor would
// otherwise cut off.
RecoveryCopy sampleCopy()
{
    return {QStringLiteral("/home/ann/Page.htm"), QStringLiteral("/HOME/ANN/PAGE.HTM"), TextEncoding::Windows1252,
            QStringLiteral("caf\u00E9 \u20AC\r\n").toUtf8() + QByteArray("\0end", 4)};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a RecoveryCopy as a data column.
Q_DECLARE_METATYPE(RecoveryCopy)

class TestRecoveryStore : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a copy with the bytes its encoded file must end with. The text is stored in
    // the document's own encoding, so the expected bytes differ from the copy's UTF-8 text except
    // in the UTF-8 rows and in the row whose character the code page lacks.
    void copyRoundTrip_data()
    {
        QTest::addColumn<RecoveryCopy>("copy");
        QTest::addColumn<QByteArray>("storedText");

        // CR LF and a NUL inside the text check that the format neither splits on line ends nor
        // stops at a terminator.
        const QByteArray mixed = QStringLiteral("caf\u00E9 \u20AC\r\n").toUtf8() + QByteArray("\0end", 4);
        QTest::newRow("UTF-8 text with CR LF and NUL")
            << RecoveryCopy{"/home/ann/page.htm", "/HOME/ANN/PAGE.HTM", TextEncoding::Utf8, mixed} << mixed;
        QTest::newRow("Windows-1252 text kept in its own encoding")
            << RecoveryCopy{"/home/ann/old.htm", "/HOME/ANN/OLD.HTM", TextEncoding::Windows1252, mixed}
            << QByteArray("caf\xE9 \x80\r\n\0end", 12);
        // The stored bytes begin with the byte order mark, ahead of the text.
        QTest::newRow("UTF-16 LE text kept in its own encoding, mark first")
            << RecoveryCopy{"/home/ann/wide.htm", "/HOME/ANN/WIDE.HTM", TextEncoding::Utf16LE, mixed}
            << QByteArray("\xFF\xFE" "c\0a\0f\0\xE9\0 \0\xAC\x20\r\0\n\0\0\0e\0n\0d\0", 26);
        QTest::newRow("UTF-16 BE text kept in its own encoding, mark first")
            << RecoveryCopy{"/home/ann/wide.htm", "/HOME/ANN/WIDE.HTM", TextEncoding::Utf16BE, mixed}
            << QByteArray("\xFE\xFF" "\0c\0a\0f\0\xE9\0 \x20\xAC\0\r\0\n\0\0\0e\0n\0d", 26);
        const QByteArray macron = QStringLiteral("\u0101 \u20AC").toUtf8();
        // A character Windows-1252 cannot hold is not lost. The stored text stays the given UTF-8
        // bytes unchanged.
        QTest::newRow("Windows-1252 document holding a character the code page lacks")
            << RecoveryCopy{"/home/ann/old.htm", "/HOME/ANN/OLD.HTM", TextEncoding::Windows1252, macron} << macron;
        QTest::newRow("untitled and empty")
            << RecoveryCopy{QString(), "Untitled:3", TextEncoding::Utf8, QByteArray()} << QByteArray();
        QTest::newRow("path with blank, percent, colon and line feed")
            << RecoveryCopy{"/tmp/a b%20:\nc.htm", "/TMP/A B%20:\nC.HTM", TextEncoding::Utf8, "x"} << QByteArray("x");
        // Stamp values include a negative number and numbers wider than 32 bits. All of them must
        // come back equal.
        QTest::newRow("the file's stamp as it was read")
            << RecoveryCopy{"/p.htm", "/P.HTM", TextEncoding::Utf8, "x", {true, 12, -1234567890123, 2049, 1ull << 40, 1234567890123}}
            << QByteArray("x");
        // The interrupted-save flag, set with an empty stamp, survives on its own.
        QTest::newRow("old content of an interrupted save")
            << RecoveryCopy{"/p.htm", "/P.HTM", TextEncoding::Utf8, "old", {}, true} << QByteArray("old");
        // Header-like lines inside the text stay text. Decoding must take the text by the header's
        // length and not read further header lines from it.
        QTest::newRow("text that looks like a header")
            << RecoveryCopy{"/p.htm", "/P.HTM", TextEncoding::Utf8, "\n\nlength: 1\n\n"} << QByteArray("\n\nlength: 1\n\n");
    }
    // Fields are compared one by one, so a failure names the field that did not come back.
    void copyRoundTrip()
    {
        QFETCH(RecoveryCopy, copy);
        QFETCH(QByteArray, storedText);
        const QByteArray file = encodeRecoveryCopy(copy);
        // The text is the last part of the file, after the header.
        QVERIFY(file.endsWith(storedText));
        const std::optional<RecoveryCopy> back = decodeRecoveryCopy(file);
        QVERIFY(back);
        QCOMPARE(back->path, copy.path);
        QCOMPARE(back->caption, copy.caption);
        QCOMPARE(back->encoding, copy.encoding);
        QCOMPARE(back->text, copy.text);
        QCOMPARE(back->stamp, copy.stamp);
        QCOMPARE(back->interruptedSave, copy.interruptedSave);
    }

    // Each row damages one valid encoding in a single way. QString-style replace does nothing when
    // its pattern is missing, so a header spelled otherwise would leave the file intact and fail
    // the row, not pass it.
    void damagedCopiesAreRejected_data()
    {
        QTest::addColumn<QByteArray>("file");
        RecoveryCopy stamped = sampleCopy();
        // The stamp is set so that the "stamp:" header line exists for the two stamp rows to
        // alter.
        stamped.stamp = {true, 8, 1, 2, 3, 4};
        const QByteArray good = encodeRecoveryCopy(stamped);
        // Checks that the base decodes, so each row's rejection comes from its one change.
        QVERIFY(decodeRecoveryCopy(good));
        // The length must match the text exactly: one byte short or one byte over are both
        // rejected.
        QTest::newRow("cut short") << good.chopped(1);
        QTest::newRow("a byte too many") << good + 'x';
        QTest::newRow("another format") << QByteArray(good).replace("recovery copy 1", "recovery copy 9");
        // Keeps the header but drops the blank line that ends it.
        QTest::newRow("no end of header") << good.left(good.indexOf("\n\n"));
        QTest::newRow("unknown encoding") << QByteArray(good).replace("encoding: Windows-1252", "encoding: EBCDIC");
        QTest::newRow("no length") << QByteArray(good).replace("length: ", "size: ");
        QTest::newRow("stamp missing a field") << QByteArray(good).replace("stamp: 8 1 2 3 4", "stamp: 8 1 2 3");
        QTest::newRow("stamp not a number") << QByteArray(good).replace("stamp: 8 1 2 3 4", "stamp: 8 1 2 3 x");
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedCopiesAreRejected()
    {
        QFETCH(QByteArray, file);
        QVERIFY(!decodeRecoveryCopy(file));
    }

    // An absolute XDG_STATE_HOME gets markwell/recovery appended without doubling its trailing
    // slash: /srv/state/ gives /srv/state/markwell/recovery. A relative or unset value falls back
    // to HOME plus /.local/state.
    void defaultFolder_data()
    {
        QTest::addColumn<QByteArray>("stateHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("XDG_STATE_HOME") << QByteArray("/srv/state/") << "/srv/state/markwell/recovery";
        QTest::newRow("relative XDG_STATE_HOME is ignored") << QByteArray("state") << "/home/ann/.local/state/markwell/recovery";
        QTest::newRow("no XDG_STATE_HOME") << QByteArray() << "/home/ann/.local/state/markwell/recovery";
    }
    void defaultFolder()
    {
        QFETCH(QByteArray, stateHome);
        QFETCH(QString, expected);
        // The environment is restored before QCOMPARE, because a failing QCOMPARE returns at once
        // and would skip the restore.
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldState = qgetenv("XDG_STATE_HOME");
        qputenv("HOME", "/home/ann");
        if (stateHome.isEmpty())
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", stateHome);
        const QString folder = defaultRecoveryFolder();
        qputenv("HOME", oldHome);
        qputenv("XDG_STATE_HOME", oldState);
        QCOMPARE(folder, expected);
    }

    void foldersAndFilesArePrivate_data()
    {
        QTest::addColumn<bool>("madeEarlier");
        QTest::newRow("folder made now") << false;
        QTest::newRow("folder made earlier with looser modes") << true;
    }
    void foldersAndFilesArePrivate()
    {
        QFETCH(bool, madeEarlier);
        QTemporaryDir dir;
        const QString folder = dir.filePath("state/markwell/recovery");
        // With umask 022, folders the store makes would be 0755 unless it tightens them to 0700.
        const mode_t oldMask = ::umask(022);
        if (madeEarlier) {
            QVERIFY(QDir().mkpath(folder));
            QCOMPARE(modeOf(folder), 0755);
        }
        RecoveryStore store(folder);
        // The umask is restored before QVERIFY2 for the same reason as above: a failure returns at
        // once.
        const bool opened = store.open();
        ::umask(oldMask);
        QVERIFY2(opened, qPrintable(store.errorString()));
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(store.instanceFolder()), 0700);
        // Parent folders the store had to make, such as state, are tightened too.
        if (!madeEarlier) // missing folders above it are made private too
            QCOMPARE(modeOf(dir.filePath("state")), 0700);
        const QString file = store.copyFile(store.newCopyId());
        QVERIFY(writeRecoveryFile(file, sampleCopy()).ok);
        // Copy files are written with mode 0600 and read back equal.
        QCOMPARE(modeOf(file), 0600);
        QVERIFY(readRecoveryFile(file) == sampleCopy());
    }

    void unusableFolderIsReported()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("state"), "a file, not a folder");
        // A file at state blocks the folder path, so open fails and the error names the blocking
        // path.
        RecoveryStore store(dir.filePath("state/markwell/recovery"));
        QVERIFY(!store.open());
        QVERIFY(store.errorString().contains(dir.filePath("state")));
    }

    // An instance that is running keeps its copies; once it has ended, whatever it left is
    // taken over, moved into the taker's own folder.
    void onlyEndedInstancesGiveUpTheirCopies()
    {
        QTemporaryDir dir;
        // Held in a unique_ptr so that reset can end this instance partway through the test.
        auto first = std::make_unique<RecoveryStore>(dir.path());
        QVERIFY(first->open());
        const QString firstFile = first->copyFile(first->newCopyId());
        QVERIFY(writeRecoveryFile(firstFile, sampleCopy()).ok);

        RecoveryStore second(dir.path());
        QVERIFY(second.open());
        // While the first instance is open, its copies are not claimed and stay where they are.
        QVERIFY(second.claimLeftCopies().isEmpty());
        QVERIFY(QFile::exists(firstFile));

        const QString firstFolder = first->instanceFolder();
        first.reset(); // ends with its copy left
        QVERIFY(QFile::exists(firstFile));
        // Claiming reads the ended instance's copy, moves it under the second's folder with a new
        // id and removes the emptied folder.
        const QList<RecoveryStore::Claimed> claimed = second.claimLeftCopies();
        QCOMPARE(claimed.size(), 1);
        QCOMPARE(claimed[0].copy, sampleCopy());
        QVERIFY(!QFile::exists(firstFolder));
        QVERIFY(readRecoveryFile(second.copyFile(claimed[0].id)) == sampleCopy());
        // The second's lock and folder, and the folder for old content of unfinished saves.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 3);

        // Taken once only.
        RecoveryStore third(dir.path());
        // A store opened later finds nothing, since the copy now belongs to the second, which is
        // still open.
        QVERIFY(third.open());
        QVERIFY(third.claimLeftCopies().isEmpty());
    }

    // A damaged copy is never deleted unread but kept aside; what an interrupted write left is deleted.
    void takingOverKeepsDamagedCopies()
    {
        QTemporaryDir dir;
        const QString ended = dir.filePath("0123456789abcdef0123456789abcdef");
        QVERIFY(QDir().mkpath(ended));
        QVERIFY(writeRecoveryFile(ended + "/1.copy", sampleCopy()).ok);
        // With three bytes chopped, the text no longer matches its length, so the copy is damaged.
        writeBytes(ended + "/2.copy", encodeRecoveryCopy(sampleCopy()).chopped(3));
        // A name with a suffix after .copy is left by an unfinished write. It is deleted: neither
        // claimed nor kept aside.
        writeBytes(ended + "/3.copy.aB3dE6", "half a copy");
        // A link planted among the copies, to a file that reads as a copy.
        QVERIFY(writeRecoveryFile(dir.filePath("elsewhere"), sampleCopy()).ok);
        // The link's target decodes as a valid copy, yet only the readable plain file at 1.copy is
        // claimed.
        QVERIFY(QFile::link(dir.filePath("elsewhere"), ended + "/4.copy"));

        RecoveryStore store(dir.path());
        QVERIFY(store.open());
        const QList<RecoveryStore::Claimed> claimed = store.claimLeftCopies();
        QCOMPARE(claimed.size(), 1);
        QCOMPARE(claimed[0].copy, sampleCopy());
        // The damaged copy and the link are moved aside, unread and unfollowed; the folder is gone.
        const QString damaged = store.damagedFolder() + "/0123456789abcdef0123456789abcdef-";
        // Kept-aside names carry the ended folder's name and a hyphen, so copies from different
        // folders cannot collide.
        QCOMPARE(store.damagedCopies(), (QStringList{damaged + "2.copy", damaged + "4.copy"}));
        QCOMPARE(readBytes(damaged + "2.copy"), encodeRecoveryCopy(sampleCopy()).chopped(3));
        QVERIFY(QFileInfo(damaged + "4.copy").isSymLink());
        QVERIFY(!QFileInfo::exists(ended));
    }
};

// Runs without a GUI application, since the store is tested with no windows.
QTEST_GUILESS_MAIN(TestRecoveryStore)
#include "tst_recoverystore.moc"
