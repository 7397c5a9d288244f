/*
 * Drives the RGB slider dialog through its child widgets and checks that the three channel texts,
 * their scroll bars and their swatches stay in step, that the fourth, read-only text and swatch
 * show the composite colour, and that bad input raises the expected message boxes. A Sliders
 * fixture builds and shows a fresh dialog parented to the fixture's window and finds children by
 * array-style object names with index 0 to 3. messages() flattens what the fixture's desktop
 * collected into "title: text" strings so that rows can compare them as plain lists.
 */
#include "rgbslidersdialog.h"
#include "windowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

using namespace huebench;

namespace {

struct Sliders
{
    // Declared before dialog so it is built first and destroyed last: the unique_ptr deletes the
    // dialog while its parent window still exists.
    WindowFixture f;
    std::unique_ptr<RgbSlidersDialog> dialog;
    Sliders()
    {
        dialog = std::make_unique<RgbSlidersDialog>(f.window.get());
        dialog->show();
    }
    // Indexes 0 to 2 are the channels in #RRGGBB order (2 is the last hex pair, see
    // compositeAndHex); index 3 is the read-only hex text.
    QLineEdit *text(int i) const { return child<QLineEdit>(*dialog, arrayName("txtRGB", i)); }
    QScrollBar *bar(int i) const { return child<QScrollBar>(*dialog, arrayName("HScroll1", i)); }
    // Colour number of a swatch, with red in the low byte: red 255 gives 255, blue 10 gives 10 *
    // 65536.
    int swatch(int i) const { return swatchColour(child<QWidget>(*dialog, arrayName("Picture1", i))); }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : f.desktop.messages)
            out << m.title + QLatin1String(": ") + m.text;
        return out;
    }
};

// Expected entries of messages(): the box title, then ": ", then the text.
const QString kNumber = QStringLiteral("Huebench: You must type a number dummy.");
const QString kRange = QStringLiteral("Huebench: Your number must be between 0 and 255");

} // namespace

class TestRgbSliders : public QObject
{
    Q_OBJECT
private slots:
    void startsAtBlack()
    {
        Sliders s;
        QCOMPARE(s.dialog->objectName(), QStringLiteral("Form2"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(s.text(i)->text(), QStringLiteral("0"));
            QCOMPARE(s.bar(i)->value(), 0);
            QCOMPARE(s.bar(i)->maximum(), 255);
            QCOMPARE(s.swatch(i), 0);
        }
        QCOMPARE(s.text(3)->text(), QStringLiteral("#000000"));
        QVERIFY(s.text(3)->isReadOnly());
        QCOMPARE(s.swatch(3), 0);
        // Equal cache keys mean the dialog shows the very icon the main window has.
        QCOMPARE(s.dialog->windowIcon().cacheKey(), s.f.window->windowIcon().cacheKey());
    }

    // Keys typed into the red text after a click (which selects it whole).
    void typing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("number") << "30" << "30" << 30 << QStringList();
        // "300" is refused as a whole once the third digit arrives: the text falls back to "0" and
        // the bar stays at 0.
        QTest::newRow("out of range") << "300" << "0" << 0 << QStringList{kRange};
        QTest::newRow("range message then the next digit replaces the 0")
            << "3007" << "7" << 7 << QStringList{kRange};
        QTest::newRow("letter") << "a" << "0" << 0 << QStringList{kNumber};
        // A letter rejects the whole text, so the digits typed before it are lost too.
        QTest::newRow("digits then letter") << "12x" << "0" << 0 << QStringList{kNumber};
        // "+" and "=" step the value up by one and "-" steps it down, within 0 to 255 and without
        // a message at either end.
        QTest::newRow("plus at nine") << "9+" << "10" << 10 << QStringList();
        QTest::newRow("equals acts as plus") << "9=" << "10" << 10 << QStringList();
        QTest::newRow("plus at 255 does nothing") << "255+" << "255" << 255 << QStringList();
        QTest::newRow("minus") << "10-" << "9" << 9 << QStringList();
        QTest::newRow("minus at 0 does nothing") << "-" << "0" << 0 << QStringList();
        // The text keeps what was typed, while the bar takes 2.5 rounded half to even, so 2.
        // Compare "3.5", which gives 4 in pasted_data.
        QTest::newRow("fraction half to even") << "2.5" << "2.5" << 2 << QStringList();
    }
    void typing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QStringList, messages);
        Sliders s;
        // The click selects the whole "0", so the first key replaces it instead of appending to
        // it.
        QTest::mouseClick(s.text(0), Qt::LeftButton);
        QCOMPARE(s.text(0)->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(s.text(0), keys);
        QCOMPARE(s.text(0)->text(), text);
        QCOMPARE(s.bar(0)->value(), value);
        QCOMPARE(s.messages(), messages);
        QCOMPARE(s.swatch(0), value);
        // With only red set, the composite colour number equals the red value, so HexIt of it is
        // the expected hex text: 30 gives "#1E0000".
        QCOMPARE(s.text(3)->text(), HexIt(qint64(value)));
    }

    void clearingGivesZeroWithoutMessage()
    {
        Sliders s;
        s.text(1)->setText(QStringLiteral("40"));
        s.text(1)->selectAll();
        // Backspace over the selected "40" leaves an empty text. The dialog puts "0" back
        // selected, so the next digit replaces it.
        QTest::keyClick(s.text(1), Qt::Key_Backspace);
        QCOMPARE(s.text(1)->text(), QStringLiteral("0"));
        QCOMPARE(s.text(1)->selectedText(), QStringLiteral("0"));
        QCOMPARE(s.bar(1)->value(), 0);
        QVERIFY(s.messages().isEmpty());
    }

    // Pasted texts: what counts as a number.
    void pasted_data()
    {
        // insert() replaces the selection in one edit, so the whole text is judged at once instead
        // of key by key as in typing().
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        // "-5" parses as a number, so it gets the range message, not the number message.
        QTest::newRow("negative") << "-5" << 0 << kRange;
        QTest::newRow("blanks around") << " 7 " << 7 << "";
        QTest::newRow("sign") << "+8" << 8 << "";
        QTest::newRow("fraction rounds half to even") << "3.5" << 4 << "";
        QTest::newRow("nan") << "nan" << 0 << kNumber;
        QTest::newRow("inf") << "inf" << 0 << kNumber;
        QTest::newRow("exponent") << "1e2" << 0 << kNumber;
        QTest::newRow("hex") << "0x1" << 0 << kNumber;
    }
    void pasted()
    {
        QFETCH(QString, pasted);
        QFETCH(int, value);
        QFETCH(QString, message);
        Sliders s;
        s.text(2)->selectAll();
        s.text(2)->insert(pasted);
        QCOMPARE(s.bar(2)->value(), value);
        QCOMPARE(s.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void compositeAndHex()
    {
        Sliders s;
        // Setting a bar updates its text, its swatch, the hex text and the composite swatch.
        s.bar(0)->setValue(255);
        QCOMPARE(s.text(0)->text(), QStringLiteral("255"));
        QCOMPARE(s.text(3)->text(), QStringLiteral("#FF0000"));
        QCOMPARE(s.swatch(0), 255);
        QCOMPARE(s.swatch(3), 255);
        s.bar(0)->setValue(0);
        s.bar(2)->setValue(10);
        QCOMPARE(s.text(3)->text(), QStringLiteral("#00000A"));
        // Blue 10 lands in the third byte: 10 * 65536 = 655360. The composite swatch has the same
        // value because red and green are 0.
        QCOMPARE(s.swatch(2), 10 * 65536);
        QCOMPARE(s.swatch(3), 10 * 65536);
        // The dialog's "tag" property mirrors the hex text.
        QCOMPARE(s.dialog->property("tag").toString(), QStringLiteral("#00000A"));
        // Setting the text programmatically also moves the composite: green 16 becomes the middle
        // pair "10".
        s.text(1)->setText(QStringLiteral("16"));
        QCOMPARE(s.text(3)->text(), QStringLiteral("#00100A"));
        QCOMPARE(s.dialog->compositeColour(), colourNumber(0, 16, 10));
    }

    void keysInTheHexTextChangeNothing()
    {
        Sliders s;
        s.bar(1)->setValue(9);
        // These keys step a channel text, but the read-only hex text ignores them and the sliders
        // keep their values.
        QTest::keyClicks(s.text(3), QStringLiteral("+-="));
        QCOMPARE(s.text(3)->text(), QStringLiteral("#000900"));
        QCOMPARE(s.bar(1)->value(), 9);
    }

    void okTakesTheHex()
    {
        Sliders s;
        s.bar(1)->setValue(128);
        // Return in a channel text triggers the default (OK) button, which closes the dialog
        // accepted and stores the composite hex: green 128 gives "#008000".
        QTest::keyClick(s.text(0), Qt::Key_Return); // the default button
        QVERIFY(!s.dialog->isVisible());
        QCOMPARE(s.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(s.dialog->theHex, QStringLiteral("#008000"));
    }
};

QTEST_MAIN(TestRgbSliders)
#include "tst_rgbsliders.moc"
