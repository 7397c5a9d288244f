#include "shell/textfile.h"

#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    void utf8Validity_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ascii with NUL") << QByteArray("a\0b", 3) << true;
        QTest::newRow("two-byte") << QByteArray("\xC3\xA9") << true;
        QTest::newRow("four-byte emoji") << QByteArray("\xF0\x9F\x98\x80") << true;
        QTest::newRow("lone continuation") << QByteArray("\x80") << false;
        QTest::newRow("latin-1 e acute") << QByteArray("caf\xE9") << false;
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("truncated at end") << QByteArray("abcdefgh\xE2\x82") << false;
        QTest::newRow("after long ascii run") << QByteArray(64, 'x') + QByteArray("\xFF") << false;
    }
    void utf8Validity()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isValidUtf8(bytes), valid);
    }

    void windows1252RoundTripsEveryByte()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QByteArray utf8 = windows1252ToUtf8(all);
        QVERIFY(isValidUtf8(utf8));
        QCOMPARE(QString::fromUtf8(utf8).size(), 256);
        QCOMPARE(QString::fromUtf8(utf8).at(0x80), QChar(0x20AC));
        QCOMPARE(QString::fromUtf8(utf8).at(0x81), QChar(0x81));
        const auto back = utf8ToWindows1252(utf8);
        QVERIFY(back.has_value());
        QCOMPARE(*back, all);
    }

    void windows1252RefusesCharactersItCannotWrite()
    {
        QVERIFY(!utf8ToWindows1252(QStringLiteral("\u0416").toUtf8()).has_value());
        QVERIFY(!utf8ToWindows1252(QByteArray("\xF0\x9F\x98\x80")).has_value());
    }

    void saveTail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("empty document") << QByteArray() << QByteArray("\r\n");
        QTest::newRow("no line end") << QByteArray("abc") << QByteArray("\r\n");
        QTest::newRow("ends with CR LF") << QByteArray("abc\r\n") << QByteArray();
        QTest::newRow("ends with LF") << QByteArray("abc\n") << QByteArray();
        QTest::newRow("ends with lone CR") << QByteArray("abc\r") << QByteArray("\r\n");
    }
    void saveTail()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, tail);
        QCOMPARE(::saveTail(body).toByteArray(), tail);
    }

    void readRefusesWhatIsNotARegularFile()
    {
        QTemporaryDir dir;
        QVERIFY(!readWholeFile(dir.path()).ok);
        QVERIFY(!readWholeFile(dir.filePath("missing.htm")).ok);
        const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QVERIFY(!readWholeFile(dir.filePath("pipe")).ok); // and does not block
    }

    void writeKeepsPermissionsAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        const FileWriteResult r = writeWholeFile(path, "new", "\r\n");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
                 QFile::ReadOther);
        const FileReadResult back = readWholeFile(path);
        QVERIFY(back.ok);
        QCOMPARE(back.bytes, QByteArray("new\r\n"));
    }

    void failedWriteLeavesOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("precious");
        f.close();

        // A file-size limit stands in for a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileWriteResult r = writeWholeFile(path, QByteArray(1 << 20, 'x'), "\r\n");
        ::setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        QCOMPARE(readWholeFile(path).bytes, QByteArray("precious"));
    }

    void writeUnderAFileInsteadOfAFolderFails()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("plain");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const FileWriteResult r = writeWholeFile(file + "/page.htm", "x", "\r\n");
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
