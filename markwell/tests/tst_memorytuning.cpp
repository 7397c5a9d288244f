// Huge pages for large blocks: the program's malloc, calloc and realloc (and so operator new and
// Qt's containers) advise the whole huge pages inside every block from kLargeBlock on, and
// nothing smaller. The kernel shows the advice as "hg" among a mapping's
// VmFlags in /proc/self/smaps, whatever mode transparent huge pages are in.

#include "memorytuning.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <optional>
#include <new>
#include <vector>

namespace {
// The expected spans below fall on 2 MiB boundaries: 20 * MiB is such a boundary, and 2 * MiB is
// one whole page.
constexpr std::uintptr_t MiB = 1 << 20;

// The VmFlags of the mapping that holds `address`, or nothing when no mapping does.
std::optional<QList<QByteArray>> mappingFlags(std::uintptr_t address)
{
    // Each mapping appears as a header line "begin-end perms ..." followed by field lines, and
    // VmFlags is one of those fields.
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Set by every header line, so field lines are attributed to the most recent mapping. Once the
    // matching mapping's fields have passed, the next header clears it again.
    bool inside = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const qsizetype dash = line.indexOf('-');
        const qsizetype space = line.indexOf(' ');
        bool from = false, to = false;
        // A header has a dash before its first space. Field lines like "VmFlags: rd wr" fail this
        // test or fail the hex parse, and fall through to the VmFlags check.
        if (dash > 0 && space > dash) {
            const quint64 begin = line.left(dash).toULongLong(&from, 16);
            const quint64 end = line.mid(dash + 1, space - dash - 1).toULongLong(&to, 16);
            if (from && to) {
                // The end is exclusive, so an address equal to a mapping's end belongs to the next
                // mapping.
                inside = begin <= address && address < end;
                continue;
            }
        }
        // mid(8) drops the 8 characters of "VmFlags:"; simplified() collapses the padding so the
        // split yields one flag per entry.
        if (inside && line.startsWith("VmFlags:"))
            return line.mid(8).simplified().split(' ');
    }
    // Reached when smaps can't be opened, no mapping holds the address, or the matching mapping
    // shows no VmFlags line.
    return std::nullopt;
}

// Only the whole huge pages inside the block are checked, since only they are advised. Both the
// first and the last byte of that span are looked up, because the span can lie across more than
// one mapping.
bool advised(const void *block, std::size_t size)
{
    const HugePageSpan span = hugePagesInside(reinterpret_cast<std::uintptr_t>(block), size);
    // A block holding no whole huge page counts as not advised, whatever its flags.
    if (!span.length)
        return false;
    const auto first = mappingFlags(span.begin);
    const auto last = mappingFlags(span.begin + span.length - 1);
    return first && last && first->contains("hg") && last->contains("hg");
}
} // namespace

// Form picks the allocation path a row of largeBlocksAdvised takes; it is stored in the data as an
// int.
class TestMemoryTuning : public QObject
{
    Q_OBJECT
    enum Form { Malloc, Calloc, Realloc, NewArray, Vector, ByteArray };

private slots:
    // Skips every test in the class when the kernel has no transparent huge page support.
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            QSKIP("this kernel has no transparent huge pages");
    }

    void hugePagesInside_data()
    {
        QTest::addColumn<quint64>("start");
        QTest::addColumn<quint64>("size");
        QTest::addColumn<quint64>("begin");
        QTest::addColumn<quint64>("length");
        QTest::newRow("aligned block, whole pages") << quint64(20 * MiB) << quint64(8 * MiB) << quint64(20 * MiB) << quint64(8 * MiB);
        // The block runs from 20 MiB + 16 to 28 MiB + 16. Rounding the start up gives 22 MiB and
        // rounding the end down gives 28 MiB, so the span is 6 MiB.
        QTest::newRow("block header in front: the partial pages at both ends left out")
            << quint64(20 * MiB + 16) << quint64(8 * MiB) << quint64(22 * MiB) << quint64(6 * MiB);
        // From 21 to 25 MiB, the boundaries inside are 22 and 24 MiB, so exactly one page fits.
        QTest::newRow("two pages long but straddling: one page") << quint64(21 * MiB) << quint64(4 * MiB)
                                                                 << quint64(22 * MiB) << quint64(2 * MiB);
        // From 20 MiB + 16 to 22 MiB + 16, the start rounds up to 22 MiB and the end rounds down
        // to 22 MiB. The span is empty and is reported with begin 0.
        QTest::newRow("one page long but straddling: none") << quint64(20 * MiB + 16) << quint64(2 * MiB) << quint64(0)
                                                            << quint64(0);
        QTest::newRow("smaller than a page") << quint64(20 * MiB) << quint64(MiB) << quint64(0) << quint64(0);
        // The block ends at ~0, one byte below the top, so start plus size does not wrap. The last
        // 2 MiB page is missing its final byte and the one before starts ahead of the block, so no
        // whole page fits.
        QTest::newRow("at the top of the address space") << quint64(~std::uintptr_t(0) - 3 * MiB) << quint64(3 * MiB)
                                                         << quint64(0) << quint64(0);
    }
    void hugePagesInside()
    {
        QFETCH(quint64, start);
        QFETCH(quint64, size);
        QFETCH(quint64, begin);
        QFETCH(quint64, length);
        // The global qualifier reaches the free function, which this slot's own name hides inside
        // the class.
        const HugePageSpan span = ::hugePagesInside(std::uintptr_t(start), std::size_t(size));
        QCOMPARE(quint64(span.begin), begin);
        QCOMPARE(quint64(span.length), length);
    }

    // Every way the text control's containers, Qt and the C++ library allocate.
    void largeBlocksAdvised_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<quint64>("size");
        QTest::addColumn<bool>("expected");
        QTest::newRow("malloc of 8 MiB") << int(Malloc) << quint64(8 * MiB) << true;
        QTest::newRow("malloc of exactly the threshold") << int(Malloc) << quint64(kLargeBlock) << true;
        QTest::newRow("malloc just below the threshold") << int(Malloc) << quint64(kLargeBlock - 1) << false;
        QTest::newRow("calloc of 8 MiB") << int(Calloc) << quint64(8 * MiB) << true;
        QTest::newRow("realloc growing 1 MiB to 16 MiB") << int(Realloc) << quint64(16 * MiB) << true;
        QTest::newRow("new[] of 8 MiB") << int(NewArray) << quint64(8 * MiB) << true;
        QTest::newRow("vector of 48 MiB") << int(Vector) << quint64(48 * MiB) << true;
        QTest::newRow("QByteArray of 48 MiB") << int(ByteArray) << quint64(48 * MiB) << true;
    }
    void largeBlocksAdvised()
    {
        // When the build leaves large blocks to the sanitizer's allocator there is nothing to
        // check.
        if (!hugePagesForLargeBlocksBuiltIn())
            QSKIP("large blocks are left to the sanitizer's allocator in this build");
        QFETCH(int, form);
        QFETCH(quint64, size);
        QFETCH(bool, expected);
        const std::size_t n = std::size_t(size);
        switch (Form(form)) {
        case Malloc:
        case Calloc:
        case Realloc: {
            // The calloc path asks for n / 16 elements of 16 bytes, which is exactly n for these
            // sizes. The realloc path grows a 1 MiB block, so the grown block must be advised too.
            void *block = form == Malloc ? std::malloc(n)
                          : form == Calloc ? std::calloc(n / 16, 16)
                                           : std::realloc(std::malloc(MiB), n);
            QVERIFY(block);
            // The result is taken before free and compared after it, so a failing QCOMPARE, which
            // returns from the slot, still leaves the block freed.
            const bool got = advised(block, n);
            std::free(block);
            QCOMPARE(got, expected);
            break;
        }
        case NewArray: {
            // The owning pointer frees the block on the early return a failing QCOMPARE makes.
            std::unique_ptr<char[]> block(new char[n]);
            QCOMPARE(advised(block.get(), n), expected);
            break;
        }
        case Vector: {
            std::vector<char> block(n);
            QCOMPARE(advised(block.data(), n), expected);
            break;
        }
        case ByteArray: {
            // Qt::Uninitialized sets the size without writing the bytes.
            QByteArray block(qsizetype(n), Qt::Uninitialized);
            QCOMPARE(advised(block.constData(), n), expected);
            break;
        }
        }
    }

    // The benchmarks' switch: off, a large block is left as malloc gives it.
    void turnedOff()
    {
        if (!hugePagesForLargeBlocksBuiltIn())
            QSKIP("large blocks are left to the sanitizer's allocator in this build");
        // Turned back on before the QVERIFY, so a failure's early return can't leave the switch
        // off for later tests. The block stays unadvised because the switch was off when it was
        // allocated.
        setHugePagesForLargeBlocks(false);
        std::unique_ptr<char[]> block(new char[8 * MiB]);
        setHugePagesForLargeBlocks(true);
        QVERIFY(!advised(block.get(), 8 * MiB));
    }
};

QTEST_GUILESS_MAIN(TestMemoryTuning)

#include "tst_memorytuning.moc"
