/*
 * Tests text loading, encoding conversion and whole-file saving against real files in temporary
 * folders. The encoding rows check that detection, the predicted UTF-8 length, decoding and
 * encoding back agree for Windows-1252, UTF-8 and UTF-16. The load tests check refusals for size
 * and memory before and after reading, buffered against mapped reads, when a mapping is released,
 * and files cut short while mapped. The write tests check that a save keeps owner, links, mode
 * bits, ACLs, attributes and capabilities, and reports what the system cleared. Cases that need
 * another user fork a child through writeAsOtherUser and read its result back over a pipe.
 */
#include "core/files/filewrite.h"
#include "core/files/textload.h"
#include "core/text/utf8.h"
#include "testfiles.h"

#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <linux/capability.h>

// Registered so that these types can be used as QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(TextLoadResult::Status)
Q_DECLARE_METATYPE(LoadRefusal)
Q_DECLARE_METATYPE(FileReading)

namespace {

// Used both as the user ID and as the group ID for files given to, and saves made as, the other
// user.
constexpr uid_t kNobody = 65534;

// Writes as the user `nobody` in a child process when running as root; as this user otherwise.
FileWriteResult writeAsOtherUser(const QString &path, const QByteArray &body)
{
    // Without root the process cannot change user, so the save runs in this process as the current
    // user.
    if (::geteuid() != 0)
        return writeWholeFile(path, body, "\r\n");
    // The child's FileWriteResult lives in its own address space, so its fields travel back as
    // text through this pipe.
    int pipeFds[2];
    // If no pipe can be made, a default-constructed result is returned without forking.
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // Supplementary groups are dropped first, while still root, and the group before the user,
        // because after setuid the process may change neither; exit code 2 marks a failed switch.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        const FileWriteResult r = writeWholeFile(path, body, "\r\n");
        // Sent as "<lostModeBits> <0 or 1>\n<error>"; for example, a cleared set-group-ID bit with
        // capabilities kept is sent as "1024 0" followed by a newline and the error text.
        const QByteArray error = QByteArray::number(r.lostModeBits) + ' ' + QByteArray::number(r.lostCapabilities)
                                 + '\n' + r.error.toUtf8();
        // A failed pipe write exits with 3, which the parent reads as a failed save.
        if (::write(pipeFds[1], error.constData(), size_t(error.size())) < 0)
            ::_exit(3);
        ::_exit(r.ok ? 0 : 1);
    }
    ::close(pipeFds[1]);
    QByteArray error;
    char buffer[256];
    // Reads until end of file, which only comes once the child has closed its write end or exited;
    // the parent closed its own copy of that end just above.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    FileWriteResult result;
    // Only exit code 0 counts as success; codes 1, 2 and 3, and death by a signal, all give false.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const qsizetype newline = error.indexOf('\n');
    // If the child sent nothing, the missing fields come back empty from value(), so lostModeBits
    // becomes 0 and lostCapabilities false.
    const QList<QByteArray> lost = error.left(newline).split(' ');
    result.lostModeBits = lost.value(0).toInt();
    result.lostCapabilities = lost.value(1) == "1";
    // When the child did not exit normally, the pipe text is not used and a fixed message stands
    // in its place.
    result.error = WIFEXITED(status) ? QString::fromUtf8(error.mid(newline + 1)) : QStringLiteral("the writer crashed");
    return result;
}

// Whether this process has the file mapped now.
bool mapsFile(const QString &path)
{
    // Each line of /proc/self/maps lists one mapping together with the resolved path of its file.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    // The canonical path is searched for because the maps list shows resolved paths, not the
    // temporary folder's path as given.
    return maps.readAll().contains(QFile::encodeName(QFileInfo(path).canonicalFilePath()));
}

} // namespace

// Each private slot is one test; for a slot X, QTest first runs X_data to fill the rows, then runs
// X once per row.
class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    // Every byte 0 to 255 must map to exactly one character: 0x80 becomes the euro sign U+20AC,
    // 0x81 is kept as U+0081, and encoding back must return the same 256 bytes.
    void windows1252RoundTripsEveryByte()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QByteArray utf8 = windows1252ToUtf8(all);
        QVERIFY(isValidUtf8(utf8));
        // 256 characters in the QString means each byte became a single 16-bit character.
        QCOMPARE(QString::fromUtf8(utf8).size(), 256);
        QCOMPARE(QString::fromUtf8(utf8).at(0x80), QChar(0x20AC));
        QCOMPARE(QString::fromUtf8(utf8).at(0x81), QChar(0x81));
        // The optional is empty when some character has no Windows-1252 byte.
        const auto back = utf8ToWindows1252(utf8);
        QVERIFY(back.has_value());
        QCOMPARE(*back, all);
    }

    void windows1252RefusesCharactersItCannotWrite()
    {
        // A Cyrillic letter, which no Windows-1252 byte stands for.
        QVERIFY(!utf8ToWindows1252(QStringLiteral("\u0416").toUtf8()).has_value());
        // A four-byte UTF-8 sequence, a character beyond the 16-bit range, which Windows-1252
        // cannot hold either.
        QVERIFY(!utf8ToWindows1252(QByteArray("\xF0\x9F\x98\x80")).has_value());
    }

    // tail is what a save appends: CR LF when the text is empty or ends without a line end,
    // nothing when it already ends with CR LF, LF or a lone CR.
    void saveTail_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("empty document") << QByteArray() << QByteArray("\r\n");
        QTest::newRow("no line end") << QByteArray("abc") << QByteArray("\r\n");
        QTest::newRow("ends with CR LF") << QByteArray("abc\r\n") << QByteArray();
        QTest::newRow("ends with LF") << QByteArray("abc\n") << QByteArray();
        QTest::newRow("ends with a lone CR, as a CR-only file does") << QByteArray("a\rbc\r") << QByteArray();
    }
    void saveTail()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, tail);
        // The scope operator is needed because the test slot of the same name hides the free
        // function inside the class.
        QCOMPARE(::saveTail(body).toByteArray(), tail);
    }

    // How each kind of file is read, its text's exact UTF-8 length, and the way back.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("utf8");
        // The FF FE mark means little-endian; h, é and the euro sign (AC 20) become 1 + 2 + 3 = 6
        // UTF-8 bytes.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEh\0\xE9\0\xAC\x20", 8) << TextEncoding::Utf16LE
                                   << QByteArray("h\xC3\xA9\xE2\x82\xAC");
        // FE FF means big-endian; the pair D83D DE00 forms a single character of four UTF-8 bytes,
        // followed by CR LF.
        QTest::newRow("UTF-16 BE surrogate pair") << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\x00\r\x00\n", 10)
                                                  << TextEncoding::Utf16BE << QByteArray("\xF0\x9F\x98\x80\r\n");
        // A mark with no text decodes to nothing, and encoding back must give the two mark bytes
        // again.
        QTest::newRow("UTF-16 mark alone") << QByteArray("\xFF\xFE") << TextEncoding::Utf16LE << QByteArray();
        // An odd byte count cannot be UTF-16, so the file falls back to Windows-1252 and the
        // mark's bytes become the characters ÿ and þ (C3 BF C3 BE).
        QTest::newRow("UTF-16 mark, odd length") << QByteArray("\xFF\xFE" "a") << TextEncoding::Windows1252
                                                 << QByteArray("\xC3\xBF\xC3\xBE" "a");
        // A low surrogate with no high one before it makes the UTF-16 invalid; as Windows-1252 the
        // NUL stays and DC becomes C3 9C, 7 bytes in all.
        QTest::newRow("UTF-16 mark, lone low surrogate") << QByteArray("\xFF\xFE\x00\xDC", 4) << TextEncoding::Windows1252
                                                         << QByteArray("\xC3\xBF\xC3\xBE\0\xC3\x9C", 7);
        // A high surrogate followed by "a" rather than a low surrogate is refused the same way;
        // the 6 bytes become 9.
        QTest::newRow("UTF-16 mark, lone high surrogate") << QByteArray("\xFF\xFE\x00\xD8" "a\0", 6)
                                                     << TextEncoding::Windows1252
                                                     << QByteArray("\xC3\xBF\xC3\xBE\0\xC3\x98" "a\0", 9);
        // Valid UTF-8 without a mark is detected as UTF-8 and passes through unchanged.
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << TextEncoding::Utf8 << QByteArray("caf\xC3\xA9");
        // 3 bytes become 7: the euro sign takes 3 bytes, 0x81 and é take 2 each.
        QTest::newRow("8-bit, euro sign grows to three bytes") << QByteArray("\x80\x81\xE9") << TextEncoding::Windows1252
                                                               << QByteArray("\xE2\x82\xAC\xC2\x81\xC3\xA9");
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, utf8);
        QCOMPARE(detectEncoding(bytes), encoding);
        // The length is predicted without converting, and must equal the size of the real
        // conversion.
        QCOMPARE(utf8Length(bytes, encoding), utf8.size());
        QCOMPARE(decodeToUtf8(bytes, encoding), utf8);
        // Encoding back must reproduce the file byte for byte, UTF-16 marks included.
        const auto back = encodeFromUtf8(utf8, encoding, true);
        QVERIFY(back.has_value());
        QCOMPARE(*back, bytes);
    }

    void loadSizeChecks_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("utf16");
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<LoadRefusal>("refusal");
        // 1 << 20 bytes, so 100 * mb is 100 MiB.
        const qint64 mb = 1 << 20;
        QTest::newRow("text at the limit") << kMaxTextBytes << false << qint64(-1) << LoadRefusal::None;
        QTest::newRow("one byte over") << kMaxTextBytes + 1 << false << qint64(-1) << LoadRefusal::TooLarge;
        // A UTF-16 file is counted as its text: 2 bytes per ASCII character plus the 2-byte mark,
        // so 2 * limit + 2 bytes hold exactly limit characters, and 2 more bytes make one too
        // many.
        QTest::newRow("UTF-16 of ASCII at the limit") << 2 * kMaxTextBytes + 2 << true << qint64(-1) << LoadRefusal::None;
        QTest::newRow("UTF-16 over the limit") << 2 * kMaxTextBytes + 4 << true << qint64(-1) << LoadRefusal::TooLarge;
        // The memory check asks for three times the file's size: 300 MiB for a 100 MiB file
        // passes, one byte less is refused, and -1 (unknown) never refuses.
        QTest::newRow("memory for three times the file") << 100 * mb << false << 300 * mb << LoadRefusal::None;
        QTest::newRow("memory short of that") << 100 * mb << false << 300 * mb - 1 << LoadRefusal::NotEnoughMemory;
        QTest::newRow("memory unknown") << 100 * mb << false << qint64(-1) << LoadRefusal::None;
    }
    void loadSizeChecks()
    {
        QFETCH(qint64, size);
        QFETCH(bool, utf16);
        QFETCH(qint64, memory);
        QFETCH(LoadRefusal, refusal);
        // LoadLimits takes the text limit first, then the free memory.
        QCOMPARE(checkLoadSize(size, utf16, LoadLimits {kMaxTextBytes, memory}), refusal);
    }

    // Against a small limit: what the text becomes counts, not the file's size.
    void loadCountsTheTextBeforeConverting_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("memory");
        QTest::addColumn<TextLoadResult::Status>("status");
        // 1000 bytes of 0xE9 become 2000 UTF-8 bytes, past the limit of 1500, although the file
        // itself is within it.
        QTest::newRow("8-bit text that grows past the limit") << QByteArray(1000, '\xE9') << qint64(-1)
                                                               << TextLoadResult::TooLarge;
        QTest::newRow("UTF-8 within the limit") << QByteArray(1000, 'e') << qint64(-1) << TextLoadResult::Ok;
        // A 2002-byte file whose text is 1000 ASCII bytes: refused by file size alone, accepted by
        // text size.
        QTest::newRow("UTF-16 file over the limit, its text within")
            << QByteArray("\xFF\xFE") + QByteArray("a\0", 2).repeated(1000) << qint64(-1) << TextLoadResult::Ok;
        // 2999 is one byte short of three times the 1000-byte file.
        QTest::newRow("too little memory") << QByteArray(1000, 'e') << qint64(2999) << TextLoadResult::NotEnoughMemory;
    }
    void loadCountsTheTextBeforeConverting()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, memory);
        QFETCH(TextLoadResult::Status, status);
        QTemporaryDir dir;
        writeBytes(dir.filePath("page.htm"), bytes);
        const TextLoadResult r = loadTextFile(dir.filePath("page.htm"), LoadLimits {1500, memory});
        QCOMPARE(r.status, status);
        // The third byte is 'a' only in the UTF-16 row (after FF FE); the other accepted row is
        // 1000 'e's.
        if (status == TextLoadResult::Ok)
            QCOMPARE(r.utf8, QByteArray(1000, bytes.at(2) == 'a' ? 'a' : 'e'));
        else
            QVERIFY(r.utf8.isEmpty());
    }

    // A text with a very long line takes far more memory to show than the same text in short
    // lines: refused once it is read, when that memory is not available.
    void longLineNeedsMoreMemory_data()
    {
        // With no line end, a 'y' joins each piece to the next, so the whole text is a single
        // line.
        QTest::addColumn<QByteArray>("lineEnd"); // empty: one line
        QTest::addColumn<FileReading>("reading");
        QTest::addColumn<TextLoadResult::Status>("status");
        QTest::newRow("one line, buffered") << QByteArray() << FileReading::Buffered << TextLoadResult::NotEnoughMemory;
        QTest::newRow("one line, mapped") << QByteArray() << FileReading::Mapped << TextLoadResult::NotEnoughMemory;
        QTest::newRow("short lines (LF)") << QByteArray("\n") << FileReading::Buffered << TextLoadResult::Ok;
        QTest::newRow("short lines (CR only)") << QByteArray("\r") << FileReading::Mapped << TextLoadResult::Ok;
    }
    void longLineNeedsMoreMemory()
    {
        QFETCH(QByteArray, lineEnd);
        QFETCH(FileReading, reading);
        QFETCH(TextLoadResult::Status, status);
        // Each piece is 100 bytes, repeated 20000 times, so 2,000,000 bytes in all; with a line
        // end every line holds 99 x's.
        const QByteArray text = (QByteArray(99, 'x') + (lineEnd.isEmpty() ? QByteArray("y") : lineEnd)).repeated(20000);
        // For a single line the longest line is the whole text; otherwise it is the 99 x's,
        // whether lines end in LF or CR alone.
        QCOMPARE(longestLine(text), lineEnd.isEmpty() ? qint64(text.size()) : qint64(99));
        QTemporaryDir dir;
        writeBytes(dir.filePath("page.htm"), text);
        // Enough for the usual three times the size, not for a long line's nine times.
        const qint64 memory = text.size() * 5;
        // The memory for 5 times the size passes the usual three-times check, so any refusal comes
        // from the long-line check made once the text is read.
        const TextLoadResult r = loadTextFile(dir.filePath("page.htm"), LoadLimits {kMaxTextBytes, memory}, reading);
        QCOMPARE(r.status, status);
        if (status == TextLoadResult::NotEnoughMemory) {
            // The memory reported as needed is the size times kLongLineMemoryFactor, and no text
            // is kept.
            QCOMPARE(r.memoryNeeded, text.size() * qint64(kLongLineMemoryFactor));
            QVERIFY(r.utf8.isEmpty());
        } else {
            QCOMPARE(r.utf8, text);
        }
    }

    // A file reads the same through a mapping as into a buffer. A UTF-8 text is the mapping
    // itself, which goes with the result; other texts are converted and need it no longer.
    void mappedReadsAsBuffered_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("utf8");
        // The line holds a NUL; sizeof minus 1 drops only the closing terminator and keeps the
        // inner NUL, which a length taken up to the first NUL would cut off.
        static const char kLine[] = "<P>caf\xC3\xA9 \0 cr\xC3\xA8me</P>\r\n";
        // 3000 copies make the file span many pages.
        const QByteArray page = QByteArray(kLine, sizeof kLine - 1).repeated(3000);
        QTest::newRow("UTF-8 with NUL and CR LF, many pages") << page << TextEncoding::Utf8 << page;
        QTest::newRow("UTF-8 in part of a page") << QByteArray("a\rb\n") << TextEncoding::Utf8 << QByteArray("a\rb\n");
        QTest::newRow("8-bit") << QByteArray("caf\xE9\r\n\x80") << TextEncoding::Windows1252
                               << QByteArray("caf\xC3\xA9\r\n\xE2\x82\xAC");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEh\0\xE9\0\r\0\n\0", 10) << TextEncoding::Utf16LE
                                   << QByteArray("h\xC3\xA9\r\n");
        // A NUL character decodes to a NUL byte and is kept: 00 68 00 00 gives "h\0".
        QTest::newRow("UTF-16 BE with NUL") << QByteArray("\xFE\xFF\0h\0\0", 6) << TextEncoding::Utf16BE
                                            << QByteArray("h\0", 2);
        // An empty file counts as UTF-8 but is not expected to stay mapped.
        QTest::newRow("empty file") << QByteArray() << TextEncoding::Utf8 << QByteArray();
    }
    void mappedReadsAsBuffered()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, utf8);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        writeBytes(path, bytes);
        // Only non-empty UTF-8 texts are expected to keep their mapping; all others hold converted
        // copies.
        const bool keptMapped = encoding == TextEncoding::Utf8 && !bytes.isEmpty();
        {
            const TextLoadResult buffered = loadTextFile(path, LoadLimits {}, FileReading::Buffered);
            const TextLoadResult mapped = loadTextFile(path, LoadLimits {}, FileReading::Mapped);
            for (const TextLoadResult *r : {&buffered, &mapped}) {
                QCOMPARE(r->status, TextLoadResult::Ok);
                QCOMPARE(r->encoding, encoding);
                QCOMPARE(r->utf8, utf8);
            }
            // A buffered read never holds a mapping.
            QVERIFY(!buffered.mapping.isMapped());
            QCOMPARE(mapped.mapping.isMapped(), keptMapped);
            // The process's own mapping list must agree: a converted text has already let the file
            // go.
            QCOMPARE(mapsFile(path), keptMapped);
            if (keptMapped) // no copy of the file's bytes
                QCOMPARE(mapped.utf8.constData(), mapped.mapping.bytes().data());
        }
        // Once both results are destroyed, no mapping of the file is left in the process.
        QVERIFY(!mapsFile(path));
    }

    // Files that cannot be mapped are read as before; small files are not worth a mapping.
    void readsWhatCannotBeMapped()
    {
        // A kernel setting: a regular file of a page's size whose text is shorter, no mapping.
        const QString path = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
        // Skipped where the kernel does not show this setting as a regular file.
        if (!QFileInfo(path).isFile())
            QSKIP("no sysfs here");
        const TextLoadResult r = loadTextFile(path, LoadLimits {}, FileReading::Mapped);
        QCOMPARE(r.status, TextLoadResult::Ok);
        QVERIFY(!r.mapping.isMapped());
        // The setting's text lists every choice, so "never" appears whichever one is selected.
        QVERIFY(r.utf8.contains("never"));
        // Both ways of reading must give the same bytes.
        QCOMPARE(r.utf8, loadTextFile(path, LoadLimits {}, FileReading::Buffered).utf8);

        QTemporaryDir dir;
        writeBytes(dir.filePath("small.htm"), QByteArray(4096, 'x'));
        // With the default reading, a 4096-byte file is read without a mapping.
        QVERIFY(!loadTextFile(dir.filePath("small.htm")).mapping.isMapped());
    }

    // Another program cuts a mapped file short: the pages it lost read as zeros, where
    // touching them would otherwise end the program.
    void fileCutShortWhileMappedReadsZeros()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        // 13 bytes times 20000 is 260,000 bytes, well past the kept 8192.
        const QByteArray bytes = QByteArray("<P>text</P>\r\n").repeated(20000);
        writeBytes(path, bytes);
        const TextLoadResult r = loadTextFile(path, LoadLimits {}, FileReading::Mapped);
        QVERIFY(r.mapping.isMapped());
        QVERIFY(!r.mapping.lostPages());
        const qsizetype kept = 8192;
        // The file is cut down while the result still maps all of it.
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), kept), 0);
        // Copying every byte touches the pages past the new end of the file.
        const QByteArray copy(r.utf8.constData(), r.utf8.size()); // as the control copies it
        QCOMPARE(copy.left(kept), bytes.left(kept));
        // The first 8192 bytes keep the old text; every byte after them reads as zero.
        QCOMPARE(copy.mid(kept), QByteArray(bytes.size() - kept, '\0'));
        // The loss is only reported after the lost pages have been touched.
        QVERIFY(r.mapping.lostPages());
    }

    // Bus errors outside the loads' mappings still end the program.
    void otherBusErrorsStillEndTheProgram()
    {
        // An exit code that can only come from a child whose read returned.
        constexpr int kReadReturned = 42;
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        writeBytes(path, QByteArray(64 * 1024, 'x'));
        // A mapped load is made first, so the child below runs with a load's mapping present and
        // must still not be spared.
        QVERIFY(loadTextFile(path, LoadLimits {}, FileReading::Mapped).mapping.isMapped());
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        // A private mapping made directly, not through loadTextFile.
        void *data = ::mmap(nullptr, 64 * 1024, PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        QVERIFY(data != MAP_FAILED);
        // Truncated to zero, so every page of the mapping now lies past the end of the file.
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), 0), 0);
        // The read that should crash runs in a child so that the test process survives it.
        const pid_t child = ::fork();
        if (child == 0) {
            // A core size limit of 0 keeps the expected crash from writing a core file.
            const rlimit noCore {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            // The crash report of the test library belongs to the parent's test, not here.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            // Offset 40000 lies inside the 64 KiB mapping but past the now empty file; volatile
            // keeps the read from being removed.
            const volatile char c = static_cast<const char *>(data)[40000];
            (void)c;
            ::_exit(kReadReturned);
        }
        int status = 0;
        // waitpid must return this child, so that status describes it.
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::munmap(data, 64 * 1024);
        // Ended by the signal, or by a sanitizer's report of it: anything but coming back.
        QVERIFY2(!(WIFEXITED(status) && WEXITSTATUS(status) == kReadReturned),
                 "the child read past the end of a file it mapped itself");
    }

    // Files that a replacing save would take from their owner or split from their other
    // names, or that sit in a folder where nothing can be added, are written in place.
    void writeKeepsOwnerLinksAndFolder_data()
    {
        // setup names the case; sameInode asks that the file keep its inode, that is, be written
        // in place. Rows with false do not check the inode.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("sameInode");
        QTest::newRow("hard-linked file") << "link" << true;
        // Root may give a new file to the old owner, so the file may be replaced; the owner, group
        // and mode must still match.
        QTest::newRow("file of another user, saved by root") << "chown" << false;
        // The file is writable, but the 0555 folder lets no other file be created beside it.
        QTest::newRow("folder the writer cannot add to") << "closed folder" << true;
        // A root-owned 0666 file in a 0777 folder: the other user could create a replacement there
        // but could not give it to root.
        QTest::newRow("owner the writer cannot keep") << "foreign owner" << true;
    }
    void writeKeepsOwnerLinksAndFolder()
    {
        QFETCH(QString, setup);
        QFETCH(bool, sameInode);
        const bool root = ::geteuid() == 0;
        // Both cases need a file owned by another user, which only root can arrange.
        if ((setup == QLatin1String("chown") || setup == QLatin1String("foreign owner")) && !root)
            QSKIP("needs root to give a file to another user");
        QTemporaryDir dir;
        // The other user must reach the folders.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
        const QString folder = dir.filePath("folder");
        QVERIFY(QDir().mkdir(folder));
        const QString path = folder + QStringLiteral("/page.htm");
        writeBytes(path, "old text");
        const QByteArray native = QFile::encodeName(path);
        const QByteArray nativeFolder = QFile::encodeName(folder);
        QStringList expectedNames {QStringLiteral("page.htm")};
        FileWriteResult r;
        if (setup == QLatin1String("link")) {
            // A second name for the same inode.
            QCOMPARE(::link(native.constData(), QFile::encodeName(folder + "/alias.htm").constData()), 0);
            expectedNames.prepend(QStringLiteral("alias.htm"));
        } else if (setup == QLatin1String("chown")) {
            QCOMPARE(::chown(native.constData(), kNobody, kNobody), 0);
        } else if (setup == QLatin1String("closed folder")) {
            // As root the file goes to the child's user so that it can write it; without root the
            // writer is the owner already.
            if (root)
                QCOMPARE(::chown(native.constData(), kNobody, kNobody), 0);
            QCOMPARE(::chmod(native.constData(), 0644), 0);
            QCOMPARE(::chmod(nativeFolder.constData(), 0555), 0);
        } else {
            QCOMPARE(::chmod(native.constData(), 0666), 0);
            QCOMPARE(::chmod(nativeFolder.constData(), 0777), 0);
        }
        // Taken before the save, to compare owner, group, mode and inode afterwards.
        const struct stat before = statOf(path);
        const bool otherUser = setup == QLatin1String("closed folder") || setup == QLatin1String("foreign owner");
        if (otherUser)
            r = writeAsOtherUser(path, "new text");
        else
            r = writeWholeFile(path, "new text", "\r\n");
        ::chmod(nativeFolder.constData(), 0755);

        QVERIFY2(r.ok, qPrintable(r.error));
        const struct stat after = statOf(path);
        QCOMPARE(readWholeFile(path).bytes, QByteArray("new text\r\n"));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        if (sameInode)
            QCOMPARE(after.st_ino, before.st_ino);
        if (setup == QLatin1String("link"))
            QCOMPARE(readWholeFile(folder + "/alias.htm").bytes, QByteArray("new text\r\n"));
        // Nothing left behind: no temporary file, no copy of the old text.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), expectedNames);
        // No copy of the old text may be left in the system's temporary folder either.
        QVERIFY(QDir(QDir::tempPath()).entryList({QStringLiteral("page.htm.old-*")}, QDir::Files | QDir::Hidden).isEmpty());
        // The stamp is only compared for saves in this process; writeAsOtherUser brings back only
        // ok, the lost bits and the error.
        if (!otherUser)
            QCOMPARE(r.stamp, fileStamp(path));
    }

    void readRefusesWhatIsNotARegularFile()
    {
        QTemporaryDir dir;
        // A folder and a missing file both fail.
        QVERIFY(!readWholeFile(dir.path()).ok);
        QVERIFY(!readWholeFile(dir.filePath("missing.htm")).ok);
        const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        // Opening a FIFO for reading would wait for a writer, so the read must refuse it without
        // opening it that way.
        QVERIFY(!readWholeFile(dir.filePath("pipe")).ok); // and does not block
    }

    // A save carries the file's ACLs, extended attributes and special mode bits to the new
    // file, takes none it did not have, and never widens the group's permissions to the ACL mask.
    void writeKeepsAclsAttributesAndModeBits_data()
    {
        // Each row's commands run in a shell after the file is set to the row's mode.
        QTest::addColumn<QStringList>("setup"); // commands run on the file ("%f") or folder ("%d")
        QTest::addColumn<int>("mode");
        QTest::newRow("ACL entry for another user on a 640 file")
            << QStringList{"setfacl -m u:nobody:rw- %f"} << 0640;
        // A default ACL on the folder would be taken by any new file created there; the save must
        // not give the page one.
        QTest::newRow("folder's default ACL not taken by the new file")
            << QStringList{"setfacl -d -m u:nobody:rwx %d"} << 0644;
        QTest::newRow("user attribute") << QStringList{"setfattr -n user.origin -v camera %f"} << 0644;
        // 07750 sets the set-user-ID, set-group-ID and sticky bits on top of 750.
        QTest::newRow("set-user-ID, set-group-ID and sticky bits") << QStringList{} << 07750;
    }
    void writeKeepsAclsAttributesAndModeBits()
    {
        QFETCH(QStringList, setup);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        writeBytes(path, "old");
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        // Returns an empty array when the command exits normally with code 0, otherwise its
        // standard error; the standard output is captured on request.
        auto run = [](const QString &command, QByteArray *out = nullptr) {
            QProcess p;
            p.start(QStringLiteral("sh"), {QStringLiteral("-c"), command});
            p.waitForFinished();
            if (out)
                *out = p.readAllStandardOutput();
            return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QByteArray() : p.readAllStandardError();
        };
        // Taken by value so the placeholders can be replaced in the copy.
        for (QString command : setup) {
            command.replace("%f", path).replace("%d", dir.path());
            const QByteArray error = run(command);
            // Unsupported ACLs or attributes skip the test rather than fail it.
            if (error.contains("not supported"))
                QSKIP(qPrintable("this file system keeps no ACLs or extended attributes: " + error));
            QVERIFY2(error.isEmpty(), error.constData());
        }
        // Every attribute, ACLs included, and the ACL as the system shows it.
        auto attributes = [&] {
            QByteArray dump, acl;
            // The lines that name the file are filtered out, so only the attributes and ACL
            // entries are compared.
            run("getfattr -d -m - --absolute-names " + path + " | grep -v '^# file'", &dump);
            run("getfacl -p " + path + " | grep -v '^# file'", &acl);
            return dump + acl;
        };
        // Dumped before the save, so that any attribute or ACL entry gained or lost shows as a
        // difference.
        const QByteArray before = attributes();
        const struct stat statBefore = statOf(path);

        const FileWriteResult r = writeWholeFile(path, "new", "\r\n");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(readWholeFile(path).bytes, QByteArray("new\r\n"));
        QCOMPARE(attributes(), before);
        QCOMPARE(statOf(path).st_mode, statBefore.st_mode);
        // Nothing was cleared, so nothing is reported.
        QCOMPARE(r.lostModeBits, 0);
    }

    // A user who may not set a file's set-group-ID bit saves it without: the result says so.
    void writeReportsModeBitsTheSystemCleared()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to give the file to another user");
        QTemporaryDir dir;
        // The other user may create files in this folder.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath("page.htm");
        writeBytes(path, "old");
        const QByteArray native = QFile::encodeName(path);
        // Owned by the writer, group root (which the writer is not in): a new file cannot
        // keep the group, and writing over the old one clears the bit.
        QCOMPARE(::chown(native.constData(), kNobody, 0), 0);
        // 02775: group-writable with the set-group-ID bit set.
        QCOMPARE(::chmod(native.constData(), 02775), 0);
        const FileWriteResult r = writeAsOtherUser(path, "new");
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(readWholeFile(path).bytes, QByteArray("new\r\n"));
        // The group stays root, so the file was written in place.
        QCOMPARE(statOf(path).st_gid, gid_t(0));
        // The bit is gone after the save, and the rest of the mode is kept.
        QCOMPARE(int(statOf(path).st_mode & 07777), 0775);
        // S_ISGID is 02000, reported as 1024.
        QCOMPARE(r.lostModeBits, int(S_ISGID));
    }

    // Writing to a file takes its file capabilities away, and only a privileged user may set
    // them: the owner's save keeps the text and says they are gone; root's save keeps them.
    void writeReportsCapabilitiesTheSystemCleared()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to set file capabilities and to save as another user");
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        const QString path = dir.filePath("tool");
        writeBytes(path, "old");
        const QByteArray native = QFile::encodeName(path);
        // The file goes to the other user, who saves it later as its owner.
        QCOMPARE(::chown(native.constData(), kNobody, kNobody), 0);
        QCOMPARE(::chmod(native.constData(), 0755), 0);
        // A revision-2 capability record with the effective flag and one permitted capability.
        vfs_cap_data caps {};
        caps.magic_etc = VFS_CAP_REVISION_2 | VFS_CAP_FLAGS_EFFECTIVE;
        caps.data[0].permitted = 1u << CAP_NET_BIND_SERVICE;
        // Setting security.capability needs privilege; a failure here is taken as the file system
        // not keeping it.
        if (::setxattr(native.constData(), "security.capability", &caps, sizeof caps, 0) != 0)
            QSKIP(qPrintable(QStringLiteral("this file system keeps no file capabilities: ")
                             + QString::fromLocal8Bit(std::strerror(errno))));
        // Asked with a null buffer, getxattr returns the attribute's size, or -1 when the file has
        // none.
        auto hasCapabilities = [&] { return ::getxattr(native.constData(), "security.capability", nullptr, 0) >= 0; };

        const FileWriteResult byRoot = writeWholeFile(path, "root's", "\r\n");
        QVERIFY2(byRoot.ok, qPrintable(byRoot.error));
        // A save by root keeps the capabilities and reports none lost.
        QVERIFY(hasCapabilities());
        QVERIFY(!byRoot.lostCapabilities);

        const FileWriteResult byOwner = writeAsOtherUser(path, "owner's");
        QVERIFY2(byOwner.ok, qPrintable(byOwner.error));
        QCOMPARE(readWholeFile(path).bytes, QByteArray("owner's\r\n"));
        // The owner's save keeps the text but loses the capabilities, and the result says so.
        QVERIFY(!hasCapabilities());
        QVERIFY(byOwner.lostCapabilities);
    }

    void writeKeepsPermissionsAndReadsBack()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        // Mode 0604: owner read and write, others read.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        const FileWriteResult r = writeWholeFile(path, "new", "\r\n");
        QVERIFY2(r.ok, qPrintable(r.error));
        // Others may still read; others' write and group read are still absent.
        QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
                 QFile::ReadOther);
        const FileReadResult back = readWholeFile(path);
        QVERIFY(back.ok);
        QCOMPARE(back.bytes, QByteArray("new\r\n"));
    }

    // A write that fails leaves the old file whole, also when it was written in place.
    void failedWriteLeavesOldFileWhole_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::newRow("replaced file") << false;
        QTest::newRow("hard-linked file, written in place") << true;
    }
    void failedWriteLeavesOldFileWhole()
    {
        QFETCH(bool, linked);
        QTemporaryDir dir;
        const QString path = dir.filePath("page.htm");
        writeBytes(path, "precious");
        QStringList names {QStringLiteral("page.htm")};
        if (linked) {
            QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("alias.htm")).constData()), 0);
            names.prepend(QStringLiteral("alias.htm"));
        }

        // A file-size limit stands in for a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ is ignored just above, so going past RLIMIT_FSIZE makes a write fail with an
        // error instead of ending the test; the old limit is saved to be put back.
        rlimit old {};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // Only the soft limit drops to 4096 bytes, so the old limit can be set again afterwards.
        small.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // 1 MiB plus CR LF, far past the 4096-byte limit.
        const FileWriteResult r = writeWholeFile(path, QByteArray(1 << 20, 'x'), "\r\n");
        ::setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // Every name of the file must still read the old text.
        for (const QString &name : std::as_const(names))
            QCOMPARE(readWholeFile(dir.filePath(name)).bytes, QByteArray("precious"));
        // Nothing new is left in the folder: no temporary or partial file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), names);
    }

    void writeUnderAFileInsteadOfAFolderFails()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("plain");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // A path that goes through a regular file as if it were a folder cannot be created; the
        // save fails with a message.
        const FileWriteResult r = writeWholeFile(file + "/page.htm", "x", "\r\n");
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
    }
};

// A main function that runs the tests without a GUI application; the moc file is included because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
