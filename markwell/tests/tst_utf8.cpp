/*
 * Tests the UTF-8 helpers from core/text/utf8.h against a table of byte strings and against
 * QString's own conversion. firstCharacter runs each data row through isValidUtf8, Qt's validator,
 * decodeUtf8, the lead-byte length functions and forEachUtf8CodePoint, so every helper must agree
 * on the same bytes. agreesWithQStringOnEveryCharacter builds text from pieces of every encoded
 * width at every offset and checks decoding, re-encoding, lead bytes, character starts and UTF-16
 * unit counts byte by byte. The last test pins how far utf8CharacterStart may step back over
 * continuation bytes.
 */
#include "core/text/utf8.h"

#include <QtTest>

// The walkers read a sequence's structure; isValidUtf8 also refuses overlong forms,
// surrogates and code points past U+10FFFF. Each row says what both make of the bytes.
class TestUtf8 : public QObject
{
    Q_OBJECT
private slots:
    void firstCharacter_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("code");      // of the first character, as decodeUtf8 reads it
        QTest::addColumn<int>("length");     // its bytes
        QTest::addColumn<bool>("wellFormed");
        QTest::addColumn<bool>("valid");     // the whole of the bytes
        // decodeUtf8 returns this code for a malformed sequence; the "U+FFFD written out" row
        // decodes to the same code while well formed, so only wellFormed tells the two apart.
        const uint bad = 0xFFFD;

        QTest::newRow("empty") << QByteArray() << 0u << 0 << true << true;
        QTest::newRow("ASCII") << QByteArray("A") << 0x41u << 1 << true << true;
        QTest::newRow("NUL") << QByteArray("\0b", 2) << 0u << 1 << true << true;
        QTest::newRow("two-byte") << QByteArray("\xC3\xA9") << 0xE9u << 2 << true << true;
        QTest::newRow("three-byte") << QByteArray("\xE2\x82\xAC") << 0x20ACu << 3 << true << true;
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << 0x1F600u << 4 << true << true;
        QTest::newRow("last code point") << QByteArray("\xF4\x8F\xBF\xBF") << 0x10FFFFu << 4 << true << true;
        QTest::newRow("U+FFFD written out") << QByteArray("\xEF\xBF\xBD") << 0xFFFDu << 3 << true << true;
        QTest::newRow("noncharacter U+FFFE") << QByteArray("\xEF\xBF\xBE") << 0xFFFEu << 3 << true << true;

        // A lead with too few bytes after it is reported as a single bad byte of length 1, not as
        // the whole partial sequence.
        QTest::newRow("truncated two-byte") << QByteArray("\xC3") << bad << 1 << false << false;
        QTest::newRow("truncated four-byte") << QByteArray("\xF0\x9F\x98") << bad << 1 << false << false;
        QTest::newRow("continuation missing") << QByteArray("\xE2\x41\x42") << bad << 1 << false << false;
        QTest::newRow("last continuation missing") << QByteArray("\xF0\x9F\x98\x41") << bad << 1 << false << false;
        QTest::newRow("lone continuation") << QByteArray("\x80") << bad << 1 << false << false;
        QTest::newRow("invalid lead F8") << QByteArray("\xF8\x88\x80\x80\x80") << bad << 1 << false << false;
        QTest::newRow("invalid lead FF") << QByteArray("\xFF") << bad << 1 << false << false;
        QTest::newRow("latin-1 e acute") << QByteArray("\xE9t\xE9") << bad << 1 << false << false;

        // Well formed to a walker, yet not UTF-8.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << 0x2Fu << 2 << true << false;
        // Overlong, surrogate and out-of-range rows expect the decoded value, so decodeUtf8 and
        // the walkers accept them while isValidUtf8 and Qt reject them.
        QTest::newRow("overlong three-byte") << QByteArray("\xE0\x80\xAF") << 0x2Fu << 3 << true << false;
        QTest::newRow("overlong four-byte") << QByteArray("\xF0\x8F\xBF\xBF") << 0xFFFFu << 4 << true << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 0xD800u << 3 << true << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0x110000u << 4 << true << false;

        // The ASCII runs are checked many bytes at a time.
        QTest::newRow("invalid after a long ASCII run") << QByteArray(64, 'x') + "\xFF" << 0x78u << 1 << true << false;
        // The eight ASCII bytes fill one eight-byte word exactly, putting the truncated sequence
        // right at the next word boundary.
        QTest::newRow("truncated after ASCII") << QByteArray("abcdefgh\xE2\x82") << 0x61u << 1 << true << false;
        // Seventeen bytes of ASCII leave the surrogate off any eight-byte boundary.
        QTest::newRow("surrogate after ASCII") << QByteArray(17, 'x') + "\xED\xBF\xBF" << 0x78u << 1 << true << false;
    }
    void firstCharacter()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(uint, code);
        QFETCH(int, length);
        QFETCH(bool, wellFormed);
        QFETCH(bool, valid);

        // Validity is checked on the whole input, including the empty row, before the early
        // return.
        QCOMPARE(isValidUtf8(bytes), valid);
        // Qt's own check draws the line where ours does.
        QCOMPARE(QByteArrayView(bytes).isValidUtf8(), valid);
        if (bytes.isEmpty())
            return;
        // Continuation bytes beyond the end, where a decoder that reads too far finds them.
        const QByteArray padded = bytes + QByteArray(4, '\x80');
        const auto *p = reinterpret_cast<const unsigned char *>(padded.constData());
        const Utf8Char c = decodeUtf8(p, p + bytes.size());
        QCOMPARE(uint(c.code), code);
        QCOMPARE(c.length, length);
        QCOMPARE(c.wellFormed, wellFormed);
        if (wellFormed) {
            // For a well-formed first character, both length functions must give the decoded
            // length from the lead byte alone.
            QCOMPARE(utf8SequenceLength(p[0]), length);
            QCOMPARE(utf8StepLength(p[0]), length);
        } else if (utf8SequenceLength(p[0]) == 0) {
            QCOMPARE(utf8StepLength(p[0]), 1); // a byte that starts nothing is passed alone
        }

        // A walk stops at the first malformed sequence, and only there.
        QList<uint> walked;
        const bool whole = forEachUtf8CodePoint(bytes, [&walked](char32_t cp) {
            walked.append(uint(cp));
            return true;
        });
        // A malformed first character stops the walk before any code point is delivered; a
        // well-formed one is always delivered first.
        QCOMPARE(walked.isEmpty(), !wellFormed);
        if (!walked.isEmpty())
            QCOMPARE(walked.first(), code);
        // Only valid input must be walked to the end; invalid input whose first character is well
        // formed may be walked whole or stop early.
        if (valid)
            QVERIFY(whole);
    }

    // Every walker against QString's own reading, on text with characters of every width,
    // each at every place of an eight-byte word.
    void agreesWithQStringOnEveryCharacter()
    {
        // Pieces include the last code point of each width and the first of the next, so every
        // length boundary is crossed.
        const QString pieces[] = {QStringLiteral("a"), QStringLiteral("\u00E9"), QStringLiteral("\u20AC"),
                                  QStringLiteral("\U0001F600"), QStringLiteral("\u07FF"), QStringLiteral("\u0800"),
                                  QStringLiteral("\uFFFF"), QStringLiteral("\U00010000"), QStringLiteral("\U0010FFFF")};
        QString text;
        // Shifts 0 to 7 put 'x' padding before each piece, so a piece starts at every byte offset
        // of an eight-byte word: 8 shifts times 9 pieces give 72 pieces.
        for (int shift = 0; shift < 8; ++shift) {
            for (const QString &piece : pieces)
                text += QString(shift, QLatin1Char('x')) + piece;
        }
        const QByteArray utf8 = text.toUtf8();
        const QList<uint> expected = text.toUcs4();

        QList<uint> walked;
        QByteArray encoded;
        QVERIFY(forEachUtf8CodePoint(utf8, [&](char32_t cp) {
            walked.append(uint(cp));
            appendUtf8(encoded, cp);
            return true;
        }));
        QCOMPARE(walked, expected);
        QCOMPARE(encoded, utf8);

        const auto *p = reinterpret_cast<const unsigned char *>(utf8.constData());
        qsizetype units = 0;
        qsizetype unitsByByte = 0;
        qsizetype start = 0;
        // Walks the UTF-8 one character at a time, using the expected code point's encoded length
        // to find where the next one starts.
        for (uint cp : expected) {
            const int length = utf8EncodedLength(char32_t(cp));
            QCOMPARE(utf8LeadByte(char32_t(cp)), p[start]);
            QCOMPARE(utf8SequenceLength(p[start]), length);
            // Summed over lead bytes, and separately over every byte, the UTF-16 counts must both
            // equal QString's length, so four-byte characters must add two units in total.
            units += utf16UnitsOfLead(p[start]);
            for (qsizetype i = start; i < start + length; ++i) {
                QCOMPARE(isUtf8Continuation(p[i]), i != start);
                // From any byte inside a character, utf8CharacterStart must land on that
                // character's lead.
                QCOMPARE(utf8CharacterStart(utf8, i), start);
                unitsByByte += utf16UnitsOfByte(p[i]);
            }
            start += length;
        }
        QCOMPARE(start, utf8.size());
        QCOMPARE(units, text.size());
        QCOMPARE(unitsByByte, text.size());
    }

    void characterStartNeverGoesBeforeTheTextOrPastThreeBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qsizetype>("pos");
        QTest::addColumn<qsizetype>("start");
        // Position 1 is a continuation byte with nothing valid before it; the result stops at 0
        // rather than going below the text.
        QTest::newRow("continuation bytes at the start") << QByteArray("\x80\x80") << qsizetype(1) << qsizetype(0);
        // From position 5, stepping back at most three bytes reaches position 2, still a
        // continuation byte, and that is where the search stops.
        QTest::newRow("a run of stray continuations") << QByteArray("a\x80\x80\x80\x80\x80") << qsizetype(5) << qsizetype(2);
        QTest::newRow("ASCII stays") << QByteArray("ab") << qsizetype(1) << qsizetype(1);
    }
    void characterStartNeverGoesBeforeTheTextOrPastThreeBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qsizetype, pos);
        QFETCH(qsizetype, start);
        QCOMPARE(utf8CharacterStart(bytes, pos), start);
    }
};

// The helpers need no application object, so the test runs without one.
QTEST_APPLESS_MAIN(TestUtf8)
#include "tst_utf8.moc"
