/*
 * Checks DocumentTable, a table of numbered document slots with a modified flag for each, and the
 * IsUntitledCaption test on window captions. Slot 1 is in use from construction. ClaimDocumentSlot
 * reuses the lowest vacant number or appends a new one, and freeSlot vacates a slot. The tests
 * also fix what reads and writes of the flag do for slots outside the table.
 */
#include "core/app/commondialog.h"
#include "core/app/documenttable.h"

#include <QtTest>

class TestDocumentTable : public QObject
{
    Q_OBJECT
private slots:
    void startsWithOneSlotInUse()
    {
        DocumentTable table;
        QCOMPARE(table.size(), 1);
        QVERIFY(table.AnyDocumentOpen());
        QVERIFY(!table.state(1).modified);
    }

    void claimsLowestVacantSlotFirst()
    {
        DocumentTable table;
        // Slots are numbered from 1 and slot 1 is taken at construction, so the first claim
        // appends 2 and the second appends 3.
        QCOMPARE(table.ClaimDocumentSlot(), 2);
        QCOMPARE(table.ClaimDocumentSlot(), 3);
        table.freeSlot(1);
        table.freeSlot(3);
        // With 1 and 3 vacant, claims refill 1 and then 3. Only a claim that finds no vacancy
        // grows the table, here to 4.
        QCOMPARE(table.ClaimDocumentSlot(), 1);
        QCOMPARE(table.ClaimDocumentSlot(), 3);
        QCOMPARE(table.ClaimDocumentSlot(), 4);
        QCOMPARE(table.size(), 4);
    }

    void claimLeavesModifiedFlagOfReusedSlot()
    {
        DocumentTable table;
        table.setModified(1, true);
        // freeSlot leaves the stored flag in place, and isModified reports false for a vacant
        // slot.
        table.freeSlot(1);
        QVERIFY(!table.isModified(1)); // a closed window has no changes to ask about
        QCOMPARE(table.ClaimDocumentSlot(), 1);
        QVERIFY(table.isModified(1)); // CreateUntitledDocument clears it, not the claim
    }

    // Windows outlive their slot for a moment (deferred deletes) and may ask with a slot the
    // table no longer knows: such reads say unmodified, such writes change nothing.
    void modifiedFlagOfSlotsOutOfRange()
    {
        DocumentTable table;
        // Slot 0 is below the numbering and slot 2 does not exist yet. Neither write may create or
        // grow an entry, as the size check shows.
        table.setModified(0, true);
        table.setModified(2, true);
        QVERIFY(!table.isModified(0));
        QVERIFY(!table.isModified(2));
        QCOMPARE(table.size(), 1);
        // A slot created later starts unmodified, so the earlier write to 2 left nothing behind.
        QCOMPARE(table.ClaimDocumentSlot(), 2);
        QVERIFY(!table.isModified(2));
        table.setModified(2, true);
        QVERIFY(table.isModified(2));
        // Writing slot 2 leaves slot 1 untouched.
        QVERIFY(!table.isModified(1));
    }

    void anyDocumentOpenFalseOnlyWhenAllVacant()
    {
        DocumentTable table;
        table.ClaimDocumentSlot();
        table.freeSlot(1);
        // Slot 2 is still in use, which is enough for true. Only when every slot is vacant does it
        // turn false.
        QVERIFY(table.AnyDocumentOpen());
        table.freeSlot(2);
        QVERIFY(!table.AnyDocumentOpen());
    }

    void growsBeyondSixteenBits()
    {
        DocumentTable table;
        for (int i = 0; i < 40000; ++i)
            table.ClaimDocumentSlot();
        // The 40000 claims plus the construction slot give 40001, past the signed 16-bit limit of
        // 32767.
        QCOMPARE(table.size(), 40001);
    }

    void untitledCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("untitled");
        // The rows show a case-sensitive test for "Untitled" at the start of the caption. Whatever
        // follows the prefix does not matter, and a shorter caption fails.
        QTest::newRow("start-up document") << "Untitled" << true;
        QTest::newRow("new document") << "Untitled:2" << true;
        QTest::newRow("lower case") << "untitled" << false;
        QTest::newRow("path") << "/HOME/A.HTM" << false;
        QTest::newRow("file named untitled") << "UNTITLED.HTM" << false;
        QTest::newRow("too short") << "Untitle" << false;
        QTest::newRow("path starting with the word") << "Untitled docs/A.HTM" << true;
    }
    void untitledCaption()
    {
        QFETCH(QString, caption);
        QFETCH(bool, untitled);
        QCOMPARE(IsUntitledCaption(caption), untitled);
    }

};

QTEST_GUILESS_MAIN(TestDocumentTable)
#include "tst_documenttable.moc"
