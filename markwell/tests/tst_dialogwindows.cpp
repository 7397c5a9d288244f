// Each element dialog through its controls: enabling rules, samples, OK and its effect on
// the document.
#include "dialogfixture.h"

#include "dialogs/colorpick.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {
// A new document's line end: every line break a dialog inserts arrives as it.
const QString EOL = QStringLiteral("\r\n");

// Tests compare a swatch with this colour to mean that it shows no colour.
QColor dialogBackground(QWidget *d)
{
    return d->palette().color(QPalette::Window);
}

// Requires the box to be enabled, then clicks 4 pixels in from the left edge at half the box's
// height, where the indicator sits, so the box toggles as it would for a user. A failed QVERIFY
// here returns only from this helper.
void tick(QWidget *d, const char *name)
{
    auto *box = control<QCheckBox>(d, name);
    QVERIFY(box && box->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// Clicks like a user and then confirms that the button really became checked.
void choose(QWidget *d, const char *name)
{
    auto *button = control<QRadioButton>(d, name);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QVERIFY(button->isChecked());
}

// Deletes a combo box's text with the keyboard.
void clearCombo(QComboBox *combo)
{
    // Uses select-all and Backspace rather than setting the text, so the dialog reacts as it would
    // to a user's edit. Some combos then put "(None)" back.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
}
} // namespace

class TestDialogWindows : public QObject
{
    Q_OBJECT
private slots:
    // ---- Body Style ----
    void bodyStyleWrapsTheSelectionBetweenLines()
    {
        EditorFixture e;
        // kDoc reads "one Hello two", as the expected texts show. Start 4 with length 5 selects
        // "Hello".
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::BodyStyle);
        clickButton(d, "cmdOK");
        // OK closes the dialog, so the fixture no longer returns it.
        QVERIFY(!e.dialog(ElementDialog::BodyStyle));
        // The body tags wrap the selection, with a document line end after <BODY> and before
        // </BODY>.
        const QString written = QStringLiteral("<BODY>") + EOL + "Hello" + EOL + "</BODY>";
        QCOMPARE(e.text()->wholeText(), "one " + written + " two");
        // The caret ends just after the inserted text, with nothing selected: 4 + written.size().
        QCOMPARE(e.text()->selStart(), 4 + written.size());
        QCOMPARE(e.text()->selLength(), 0);
    }

    void bodyStyleGeneralOptions()
    {
        EditorFixture e;
        e.setText(QString(), 0, 0);
        QWidget *d = e.open(ElementDialog::BodyStyle);
        auto *fixed = control<QCheckBox>(d, "Check1");
        // The fixed-background box stays disabled until the image address has text.
        QVERIFY(!fixed->isEnabled());
        QTest::keyClicks(control<QLineEdit>(d, "txtURL"), "back.gif");
        QVERIFY(fixed->isEnabled());
        tick(d, "Check1");
        QTest::keyClicks(control<QLineEdit>(d, "txtLeftMargin"), "0");
        QTest::keyClicks(control<QLineEdit>(d, "txtTopMargin"), "12px");
        // Clearing the address disables the box but keeps its tick.
        typeInto(control<QLineEdit>(d, "txtURL"), QString());
        QVERIFY(!fixed->isEnabled());
        QVERIFY(fixed->isChecked());
        clickButton(d, "cmdOK");
        // BGPROPERTIES is still written although the address was cleared. With nothing selected,
        // the two line ends meet.
        const QString written = "<BODY BGPROPERTIES=\"FIXED\" LEFTMARGIN=\"0\" TOPMARGIN=\"12px\">" + EOL + EOL + "</BODY>";
        QCOMPARE(e.text()->wholeText(), written);
        QCOMPARE(e.text()->selStart(), written.size());
    }

    void bodyStyleBackgroundRow()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::BodyStyle);
        auto *combo = control<QComboBox>(d, "cmbBG");
        QWidget *panel = control<QWidget>(d, "picBG");
        // With no setText the fixture's document is empty, as the final text shows. The colour row
        // starts empty and disabled and lists the 16 named colours.
        QCOMPARE(combo->currentText(), QString());
        QVERIFY(!combo->isEnabled());
        QVERIFY(!control<QPushButton>(d, "cmdBG")->isEnabled());
        QCOMPARE(combo->count(), 16);

        tick(d, "chkBG");
        QVERIFY(combo->isEnabled());
        QVERIFY(control<QPushButton>(d, "cmdBG")->isEnabled());
        pick(combo, "Red");
        QCOMPARE(combo->currentText(), QStringLiteral("Red"));
        // Picking a name shows the table's colour: Red is {192, 0, 0}, not full red.
        QCOMPARE(swatchColor(panel), QColor(192, 0, 0));

        tick(d, "chkBG"); // off
        // Unticking writes "(None)" into the combo and resets the swatch to the dialog's own
        // colour.
        QCOMPARE(combo->currentText(), QStringLiteral("(None)"));
        QVERIFY(!combo->isEnabled());
        QCOMPARE(swatchColor(panel), dialogBackground(d));

        // Ticking again keeps "(None)", so OK writes it literally as BGCOLOR="(None)".
        tick(d, "chkBG"); // on again, at once OK
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), "<BODY BGCOLOR=\"(None)\">" + EOL + EOL + "</BODY>");
    }

    void bodyStyleEmptiedBackgroundReadsNone()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::BodyStyle);
        tick(d, "chkBG");
        auto *combo = control<QComboBox>(d, "cmbBG");
        pick(combo, "Navy");
        // Deleting the background text by hand also puts "(None)" back and clears the swatch.
        clearCombo(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("(None)"));
        QCOMPARE(swatchColor(control<QWidget>(d, "picBG")), dialogBackground(d));
    }

    void bodyStyleTextRowsAndBrowse()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::BodyStyle);
        auto *link = control<QLabel>(d, "lblLink");
        auto *text = control<QLabel>(d, "lblText");
        // The samples open with link text in blue {0, 0, 255} and visited links in {192, 0, 0}.
        // The text sample's starting colour is saved to compare against later.
        QCOMPARE(textColor(link), QColor(0, 0, 255));
        QCOMPARE(textColor(control<QLabel>(d, "lblVLink")), QColor(192, 0, 0));
        const QColor textReset = textColor(text);

        // Typing changes no sample; an emptied text combo stays empty.
        tick(d, "chkText");
        // Typing a colour name does not update the sample; only picking an entry from the list
        // does.
        QTest::keyClicks(control<QComboBox>(d, "cmbText")->lineEdit(), "teal");
        QCOMPARE(textColor(text), textReset);
        pick(control<QComboBox>(d, "cmbText"), "Maroon");
        QCOMPARE(textColor(text), QColor(64, 0, 64));
        // Unlike the background combo, an emptied text combo stays empty.
        clearCombo(control<QComboBox>(d, "cmbText"));
        QCOMPARE(control<QComboBox>(d, "cmbText")->currentText(), QString());

        tick(d, "chkLink");
        // Each queued answer is consumed by one colour dialog. nullopt means cancelled, and a
        // number is the dialog colour with red in the low byte.
        e.desktop.colorAnswers.enqueue(std::nullopt); // cancelled
        e.desktop.colorAnswers.enqueue(0xFF8000u);    // (0, 128, 255)
        clickButton(d, "cmdLink");
        // A cancelled pick changes neither the combo nor the sample.
        QCOMPARE(control<QComboBox>(d, "cmbLink")->currentText(), QString());
        QCOMPARE(textColor(link), QColor(0, 0, 255));
        clickButton(d, "cmdLink");
        // An accepted pick is written as #RRGGBB text and shown on the sample.
        QCOMPARE(control<QComboBox>(d, "cmbLink")->currentText(), QStringLiteral("#0080FF"));
        QCOMPARE(textColor(link), QColor(0, 128, 255));
        // Each press of the button opened exactly one colour dialog, and each was recorded in
        // colorDialogs.
        QCOMPARE(e.desktop.colorDialogs.size(), 2);
        for (const CommonDialog &asked : e.desktop.colorDialogs) {
            QCOMPARE(asked.color, 255u); // every pick starts on red
        }

        // Unticking restores the opening colour.
        tick(d, "chkLink");
        QCOMPARE(textColor(link), QColor(0, 0, 255));
        QCOMPARE(control<QComboBox>(d, "cmbLink")->currentText(), QString());
        tick(d, "chkLink");
        clickButton(d, "cmdOK");
        // Text is still ticked with an emptied combo, and re-ticking Link leaves its combo empty,
        // so both are written as empty attributes.
        QCOMPARE(e.text()->wholeText(), "<BODY TEXT=\"\" LINK=\"\">" + EOL + EOL + "</BODY>");
    }

    // ---- Marquee ----
    void marqueeReplacesTheSelectionWithItsText()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::Marquee);
        // The marquee text box starts with the selected text.
        QCOMPARE(control<QLineEdit>(d, "txtMarquee")->text(), QStringLiteral("Hello"));
        QCOMPARE(control<QComboBox>(d, "cmbAlignment")->currentText(), QStringLiteral("Bottom (Default)"));
        QCOMPARE(control<QComboBox>(d, "cmbBehavior")->currentText(), QStringLiteral("Scroll (Default)"));
        QVERIFY(control<QRadioButton>(d, "opNone")->isChecked());
        // The selection is replaced by the element with no line ends added, and the caret lands
        // just after it.
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one <MARQUEE>Hello</MARQUEE> two"));
        QCOMPARE(e.text()->selStart(), QStringLiteral("one <MARQUEE>Hello</MARQUEE>").size());
    }

    void marqueeOptions()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::Marquee);
        // The text is cleared, so the element is written with nothing between its tags.
        typeInto(control<QLineEdit>(d, "txtMarquee"), QString());
        pick(control<QComboBox>(d, "cmbBehavior"), "Slide");
        pick(control<QComboBox>(d, "cmbAlignment"), "Top");
        QTest::keyClicks(control<QLineEdit>(d, "txtScrollDelay"), "100");
        QTest::keyClicks(control<QLineEdit>(d, "txtScroll"), "5");
        QTest::keyClicks(control<QLineEdit>(d, "txtWidth"), "50%");
        QTest::keyClicks(control<QLineEdit>(d, "txtHeight"), "20");
        choose(d, "opRight");
        clickButton(d, "cmdOK");
        // Written order is BEHAVIOR, ALIGN, HEIGHT, WIDTH, SCROLLAMOUNT, SCROLLDELAY, DIRECTION,
        // whatever the order in which the fields were filled.
        QCOMPARE(e.text()->wholeText(),
                 QStringLiteral("one <MARQUEE BEHAVIOR=\"Slide\" ALIGN=\"Top\" HEIGHT=\"20\" WIDTH=\"50%\" "
                                "SCROLLAMOUNT=\"5\" SCROLLDELAY=\"100\" DIRECTION=\"Right\"></MARQUEE> two"));
    }

    void marqueeColourRows()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::Marquee);
        auto *bg = control<QComboBox>(d, "cmbBG");
        auto *text = control<QComboBox>(d, "cmbText");
        QWidget *picBG = control<QWidget>(d, "picBG");
        QWidget *picText = control<QWidget>(d, "picText");
        // Both colour combos start disabled until their boxes are ticked.
        QVERIFY(!bg->isEnabled() && !text->isEnabled());

        tick(d, "chkText");
        pick(text, "Navy");
        QCOMPARE(swatchColor(picText), QColor(0, 0, 128));
        clearCombo(text); // emptied by hand: "(None)", the swatch stays
        QCOMPARE(text->currentText(), QStringLiteral("(None)"));
        QCOMPARE(swatchColor(picText), QColor(0, 0, 128));
        tick(d, "chkText"); // off: "(Default)", the swatch stays
        QCOMPARE(text->currentText(), QStringLiteral("(Default)"));
        QVERIFY(!text->isEnabled());
        QCOMPARE(swatchColor(picText), QColor(0, 0, 128));

        tick(d, "chkBG");
        // 0x0000FF has 255 in its low byte, so red is 255. The combo gets "#FF0000" and the swatch
        // shows full red.
        e.desktop.colorAnswers.enqueue(0x0000FFu);
        clickButton(d, "cmdBG");
        QCOMPARE(bg->currentText(), QStringLiteral("#FF0000"));
        QCOMPARE(swatchColor(picBG), QColor(255, 0, 0));
        clearCombo(bg); // the background swatch returns to the dialog's colour
        QCOMPARE(bg->currentText(), QStringLiteral("(None)"));
        QCOMPARE(swatchColor(picBG), dialogBackground(d));
        // Off writes "(Default)" and on keeps it, so BGCOLOR="(Default)" is written. The text
        // colour is off and adds nothing.
        tick(d, "chkBG");
        tick(d, "chkBG");
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("<MARQUEE BGCOLOR=\"(Default)\"></MARQUEE>"));
    }

    // ---- Colour Code ----
    void colorCodeWritesTheLastPickEvenAfterReopening()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::ColorCode);
        auto *list = control<QListWidget>(d, "lstColor");
        // The list holds the 16 named colours, and none is selected on opening.
        QCOMPARE(list->count(), 16);
        QVERIFY(list->selectedItems().isEmpty());
        // Before any pick since start the text is empty: the selection is removed.
        clickButton(d, "cmdOK");
        // The empty text replaced "Hello", leaving two blanks side by side.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one  two"));

        d = e.open(ElementDialog::ColorCode);
        list = control<QListWidget>(d, "lstColor");
        const QList<QListWidgetItem *> fuchsia = list->findItems("Fuchsia", Qt::MatchExactly);
        // Clicks Fuchsia's row in the viewport, the way a user would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(fuchsia.first()).center());
        QCOMPARE(swatchColor(control<QWidget>(d, "picColor")), QColor(192, 0, 192));
        // Down moves from Fuchsia to Gray, the next entry, and the swatch follows.
        QTest::keyClick(list, Qt::Key_Down); // the keyboard selects too
        QCOMPARE(swatchColor(control<QWidget>(d, "picColor")), QColor(128, 128, 128));
        QTest::keyClick(list, Qt::Key_Down, Qt::NoModifier);
        // Down to Green and back Up leaves Gray as the last pick.
        QTest::keyClick(list, Qt::Key_Up);
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one Gray two"));

        d = e.open(ElementDialog::ColorCode);
        // Reopening shows no swatch and no selection, yet OK still writes Gray. The remembered
        // text outlives the window.
        QCOMPARE(swatchColor(control<QWidget>(d, "picColor")), dialogBackground(d));
        QVERIFY(control<QListWidget>(d, "lstColor")->selectedItems().isEmpty());
        clickButton(d, "cmdOK");
        // The second Gray lands at the caret, right after the first, because the earlier insert
        // left nothing selected.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one GrayGray two"));
    }

    void colorCodeFirstArrowKeyChoosesTheFirstEntry()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::ColorCode);
        auto *list = control<QListWidget>(d, "lstColor");
        // Focus and the current index settle asynchronously, so QTRY waits for them. With no
        // current item, the first Down picks the first entry, Aqua, rather than the second.
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QTRY_VERIFY(!list->currentIndex().isValid());
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(e.w.elementDialogs().colorCodeText(), QStringLiteral("Aqua"));
        QCOMPARE(swatchColor(control<QWidget>(d, "picColor")), QColor(0, 255, 255));
    }

    void colorCodeBrowse()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::ColorCode);
        // A cancelled browse leaves the swatch at the dialog's colour. Then 255 answers red.
        e.desktop.colorAnswers.enqueue(std::nullopt);
        clickButton(d, "cmdColor");
        QCOMPARE(swatchColor(control<QWidget>(d, "picColor")), dialogBackground(d));
        e.desktop.colorAnswers.enqueue(255u);
        clickButton(d, "cmdColor");
        QCOMPARE(swatchColor(control<QWidget>(d, "picColor")), QColor(255, 0, 0));
        clickButton(d, "cmdOK");
        // With an empty document, the colour text is the whole document.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("#FF0000"));
    }

    // ---- Horizontal Rule ----
    void hruleDefaultsReplaceTheSelection()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::HRule);
        QCOMPARE(control<QComboBox>(d, "cmbAlign")->currentText(), QStringLiteral("Center (Default)"));
        QCOMPARE(control<QComboBox>(d, "cmbColor")->currentText(), QStringLiteral("(Default)"));
        // 17 entries: "(Default)" plus the 16 named colours.
        QCOMPARE(control<QComboBox>(d, "cmbColor")->count(), 17);
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one <HR> two"));
        // 8 is the length of "one <HR>", so the caret sits right after the rule.
        QCOMPARE(e.text()->selStart(), 8);
    }

    void hruleEverything()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::HRule);
        QTest::keyClicks(control<QLineEdit>(d, "txtSize"), "2");
        QTest::keyClicks(control<QLineEdit>(d, "txtWidth"), "50%");
        pick(control<QComboBox>(d, "cmbAlign"), "Left");
        pick(control<QComboBox>(d, "cmbColor"), "Navy");
        tick(d, "Check1");
        e.desktop.colorAnswers.enqueue(std::nullopt);
        // A cancelled browse keeps Navy, the colour already chosen.
        clickButton(d, "cmdColor"); // cancelled: the colour stays
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("<HR SIZE=\"2\" WIDTH=\"50%\" ALIGN=\"Left\" COLOR=\"Navy\" NOSHADE>"));
    }

    void hruleBrowseAndEmptiedColour()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::HRule);
        // Red sits in the low byte, so 0x800000 has red 0, green 0 and blue 128, giving "#000080".
        e.desktop.colorAnswers.enqueue(0x800000u);
        clickButton(d, "cmdColor");
        QCOMPARE(control<QComboBox>(d, "cmbColor")->currentText(), QStringLiteral("#000080"));
        clearCombo(control<QComboBox>(d, "cmbColor"));
        // A typed "Center" is not the default entry text, so ALIGN is written.
        typeInto(control<QComboBox>(d, "cmbAlign")->lineEdit(), "Center");
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("<HR ALIGN=\"Center\" COLOR=\"\">"));
    }

    // ---- Background Sound ----
    void bgsound()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::BGSound);
        auto *loop = control<QComboBox>(d, "cmbLoop");
        QCOMPARE(loop->currentText(), QStringLiteral("(None)"));
        // The third entry has a trailing blank, and picking it writes LOOP="5 " verbatim.
        QCOMPARE(loop->itemText(2), QStringLiteral("5 "));
        QTest::keyClicks(control<QLineEdit>(d, "txtURL"), "tada.wav");
        pick(loop, "5 ");
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one <BGSOUND SRC=\"tada.wav\" LOOP=\"5 \"> two"));
        QCOMPARE(e.text()->selStart(), QStringLiteral("one <BGSOUND SRC=\"tada.wav\" LOOP=\"5 \">").size());
    }

    // ---- Anchor ----
    void anchorOkRuleAndText()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::Anchor);
        auto *ok = control<QPushButton>(d, "cmdOK");
        auto *url = control<QLineEdit>(d, "txtURL");
        // OK is enabled on opening even with an empty address. It is disabled only after an edit
        // leaves the address empty.
        QVERIFY(ok->isEnabled());
        QTest::keyClicks(url, "x");
        QVERIFY(ok->isEnabled());
        QTest::keyClick(url, Qt::Key_Backspace);
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(url, "index.htm");
        pick(control<QComboBox>(d, "cmbType"), "http://");
        pick(control<QComboBox>(d, "cmbTarget"), "_blank");
        // typeInto replaces the display text, which otherwise holds the selection, as the
        // empty-destination test writes Hello.
        typeInto(control<QLineEdit>(d, "txtDisplayLink"), "Home");
        clickButton(d, "cmdOK");
        const QString anchor = QStringLiteral("<A TARGET= \"_blank\" HREF=\"http://index.htm\">Home</A>");
        QCOMPARE(e.text()->wholeText(), "one " + anchor + " two");
        QCOMPARE(e.text()->selStart(), 4 + anchor.size());
    }

    void anchorWithEmptyDestinationAtOnce()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        clickButton(e.open(ElementDialog::Anchor), "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one <A HREF=\"\">Hello</A> two"));
    }

    // ---- Image ----
    void image()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::Image);
        QCOMPARE(control<QComboBox>(d, "cmbAlignment")->currentText(), QString());
        // Alignment starts empty, with 10 entries to choose from.
        QCOMPARE(control<QComboBox>(d, "cmbAlignment")->count(), 10);
        for (const char *name : {"txtHeight", "txtWidth", "txtBorder", "txtVSpace", "txtHSpace"})
            QCOMPARE(control<QLineEdit>(d, name)->maxLength(), 5);
        auto *border = control<QLineEdit>(d, "txtBorder");
        // Each size box takes at most 5 characters, so typing 1234567 keeps 12345.
        QTest::keyClicks(border, "1234567");
        QCOMPARE(border->text(), QStringLiteral("12345"));
        typeInto(border, "0");
        QTest::keyClicks(control<QLineEdit>(d, "txtURL"), "a.gif");
        // The size boxes do not check for digits, so "x y" is written as it is.
        QTest::keyClicks(control<QLineEdit>(d, "txtHSpace"), "x y");
        pick(control<QComboBox>(d, "cmbAlignment"), "AbsMiddle");
        clickButton(d, "cmdOK");
        // ALT carries the selected text. Empty height, width and vspace are left out.
        QCOMPARE(e.text()->wholeText(),
                 QStringLiteral("one <IMG SRC=\"a.gif\" ALT=\"Hello\" ALIGN=\"AbsMiddle\" BORDER=\"0\" HSPACE=\"x y\"> two"));
    }

    // ---- Heading ----
    void heading_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<QString>("written");
        // Level names are the object names of the radio buttons Type1 to Type6.
        QTest::newRow("level 3, left") << "Type3" << false << "one <H3>Hello</H3> two";
        QTest::newRow("level 1, centred") << "Type1" << true << "one <H1 ALIGN=\"CENTER\">Hello</H1> two";
        QTest::newRow("level 6, centred") << "Type6" << true << "one <H6 ALIGN=\"CENTER\">Hello</H6> two";
    }
    void heading()
    {
        QFETCH(QString, level);
        QFETCH(bool, centre);
        QFETCH(QString, written);
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::Heading);
        // The dialog opens on level 1, left-aligned.
        QVERIFY(control<QRadioButton>(d, "Type1")->isChecked());
        QVERIFY(control<QRadioButton>(d, "Align1")->isChecked());
        choose(d, qPrintable(level));
        if (centre)
            choose(d, "Align2");
        // The radio buttons are exclusive, so exactly one level remains checked after the choice.
        int checked = 0;
        for (int i = 1; i <= 6; ++i)
            checked += control<QRadioButton>(d, qPrintable(QStringLiteral("Type%1").arg(i)))->isChecked();
        QCOMPARE(checked, 1);
        QCOMPARE(control<QRadioButton>(d, "Align1")->isChecked(), !centre);
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), written);
        // The caret lands after the element, just before the four-character " two".
        QCOMPARE(e.text()->selStart(), written.size() - 4);
    }

    void headingWithNothingSelected()
    {
        EditorFixture e;
        // Caret at 3 with nothing selected: an empty heading goes in there. 3 + 9 characters of
        // "<H1></H1>" gives 12.
        e.setText(kDoc, 3, 0);
        clickButton(e.open(ElementDialog::Heading), "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one<H1></H1> Hello two"));
        QCOMPARE(e.text()->selStart(), 12);
    }

    // ---- Meta Tag ----
    void metaTag()
    {
        EditorFixture e;
        e.setText(QStringLiteral("keywords"), 0, 8);
        QWidget *d = e.open(ElementDialog::MetaTag);
        auto *ok = control<QPushButton>(d, "cmdOK");
        // The selected text fills Content.
        QCOMPARE(control<QLineEdit>(d, "txtContent")->text(), QStringLiteral("keywords"));
        // OK needs both Name and Content to be non-empty.
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(control<QLineEdit>(d, "txtName"), " ");
        QVERIFY(ok->isEnabled()); // a blank is not empty
        typeInto(control<QLineEdit>(d, "txtContent"), QString());
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(control<QLineEdit>(d, "txtContent"), "html");
        typeInto(control<QLineEdit>(d, "txtName"), "keywords");
        QVERIFY(ok->isEnabled());
        clickButton(d, "cmdOK");
        QCOMPARE(e.text()->wholeText(), QStringLiteral("<META NAME=\"keywords\" CONTENT=\"html\">"));
    }

    // ---- Insert Form ----
    void formStaysOpenAndWritesAgain()
    {
        EditorFixture e;
        e.setText(QStringLiteral("Fields"), 0, 6);
        QWidget *d = e.open(ElementDialog::Form);
        // Option1 is selected on opening, and OK waits for an action.
        QVERIFY(control<QRadioButton>(d, "Option1")->isChecked());
        QVERIFY(!control<QPushButton>(d, "cmdOK")->isEnabled());
        QTest::keyClicks(control<QLineEdit>(d, "txtAction"), "cgi-bin/post");
        // Option2 gives METHOD="Post", as the written form shows.
        choose(d, "Option2");
        clickButton(d, "cmdOK");
        const QString first = QStringLiteral("<FORM ACTION=\"cgi-bin/post\" METHOD=\"Post\">Fields</FORM>");
        QCOMPARE(e.text()->wholeText(), first);
        // OK leaves this dialog open and visible.
        QCOMPARE(e.dialog(ElementDialog::Form), d);
        QVERIFY(d->isVisible());
        clickButton(d, "cmdOK");
        // The first insert left nothing selected, so the second form is empty and goes right after
        // the first.
        QCOMPARE(e.text()->wholeText(), first + "<FORM ACTION=\"cgi-bin/post\" METHOD=\"Post\"></FORM>");
        typeInto(control<QLineEdit>(d, "txtAction"), QString());
        QVERIFY(!control<QPushButton>(d, "cmdOK")->isEnabled());
    }

    // ---- Form Input ----
    void formInputTypeEnablesItsFields_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("enabled"); // initial value, source, alignment, check, width, max length, height
        QTest::newRow("Checkbox") << "Checkbox" << "1001000";
        QTest::newRow("Hidden") << "Hidden" << "1000000";
        QTest::newRow("Image") << "Image" << "0110000";
        QTest::newRow("Password") << "Password" << "1000110";
        QTest::newRow("Radio") << "Radio" << "1001000";
        QTest::newRow("Reset") << "Reset" << "1000000";
        QTest::newRow("Submit") << "Submit" << "1000000";
        QTest::newRow("Text") << "Text" << "1000110";
        QTest::newRow("Textarea") << "Textarea" << "1000111";
    }
    void formInputTypeEnablesItsFields()
    {
        QFETCH(QString, type);
        QFETCH(QString, enabled);
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::FormInput);
        // Start from a type that differs from the row in as many fields as it can.
        pick(control<QComboBox>(d, "cmbInputType"), type == "Image" ? "Textarea" : "Image");
        pick(control<QComboBox>(d, "cmbInputType"), type);
        // Same order as the enabled flags in each data row.
        const char *fields[] = {"txtInitVal", "txtSource", "cmbAlignment", "chkCheck", "txtWidth", "txtMaxLength", "txtHeight"};
        for (int i = 0; i < 7; ++i)
            QVERIFY2(control<QWidget>(d, fields[i])->isEnabled() == (enabled[i] == QLatin1Char('1')), fields[i]);
        // Browse stays disabled for every type.
        QVERIFY(!control<QPushButton>(d, "cmdBrowse")->isEnabled());
        // Labels are never disabled; only the input controls follow the type.
        for (QLabel *label : d->findChildren<QLabel *>())
            QVERIFY(label->isEnabled());
    }

    void formInputInitialStateAndOk()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::FormInput);
        // Starting values: Checkbox, width 50, max length 256, height 1, alignment Bottom.
        QCOMPARE(control<QComboBox>(d, "cmbInputType")->currentText(), QStringLiteral("Checkbox"));
        QCOMPARE(control<QLineEdit>(d, "txtWidth")->text(), QStringLiteral("50"));
        QCOMPARE(control<QLineEdit>(d, "txtMaxLength")->text(), QStringLiteral("256"));
        QCOMPARE(control<QLineEdit>(d, "txtHeight")->text(), QStringLiteral("1"));
        QCOMPARE(control<QComboBox>(d, "cmbAlignment")->currentText(), QStringLiteral("Bottom"));
        QVERIFY(control<QLineEdit>(d, "txtInitVal")->isEnabled());
        QVERIFY(!control<QLineEdit>(d, "txtSource")->isEnabled());
        QVERIFY(!control<QLineEdit>(d, "txtWidth")->isEnabled());
        auto *ok = control<QPushButton>(d, "cmdOK");
        // OK needs a name.
        QVERIFY(!ok->isEnabled());
        QTest::keyClicks(control<QLineEdit>(d, "txtName"), "agree");
        QVERIFY(ok->isEnabled());
        // Ticking CHECKED while the value is empty still writes VALUE="".
        tick(d, "chkCheck");
        clickButton(d, "cmdOK");
        QVERIFY(!e.dialog(ElementDialog::FormInput));
        const QString input = QStringLiteral("<INPUT NAME=\"agree\" TYPE=\"Checkbox\" VALUE=\"\" CHECKED>");
        QCOMPARE(e.text()->wholeText(), "one " + input + " two");
        QCOMPARE(e.text()->selStart(), 4 + input.size());
    }

    void formInputSwitchingKeepsTextsAndTypedTypeChangesNothing()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::FormInput);
        auto *type = control<QComboBox>(d, "cmbInputType");
        auto *width = control<QLineEdit>(d, "txtWidth");
        pick(type, "Text");
        typeInto(width, "30");
        pick(type, "Hidden");
        QVERIFY(!width->isEnabled());
        // A disabled field keeps its text and shows it again when a type that uses it is picked.
        QCOMPARE(width->text(), QStringLiteral("30"));
        pick(type, "Text");
        QVERIFY(width->isEnabled());
        QCOMPARE(width->text(), QStringLiteral("30"));

        QTest::keyClicks(control<QLineEdit>(d, "txtInitVal"), "v");
        typeInto(type->lineEdit(), "Image"); // typed: no enabling changes
        QVERIFY(width->isEnabled());
        QVERIFY(!control<QLineEdit>(d, "txtSource")->isEnabled());
        QTest::keyClicks(control<QLineEdit>(d, "txtName"), "pic");
        clickButton(d, "cmdOK");
        // ...but at OK a typed name of a type counts as that type.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("<INPUT NAME=\"pic\" TYPE=\"Image\" SRC=\"\" ALIGN=\"Bottom\">"));
    }

    // ---- Selection Options ----
    void formSelectListHandling()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::FormSelect);
        auto *add = control<QPushButton>(d, "cmdAdd");
        auto *remove = control<QPushButton>(d, "cmdRemove");
        auto *item = control<QLineEdit>(d, "txtAddItem");
        auto *list = control<QListWidget>(d, "lstSelectionItems");
        QVERIFY(!add->isEnabled() && !remove->isEnabled());
        // Duplicates and surrounding blanks are kept. Each Add clears the field and disables Add
        // again.
        for (const char *text : {"red", " green ", "red"}) {
            QTest::keyClicks(item, text);
            QVERIFY(add->isEnabled());
            clickButton(d, "cmdAdd");
            QCOMPARE(item->text(), QString());
            QVERIFY(!add->isEnabled());
        }
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(1)->text(), QStringLiteral(" green "));

        // Selects the first "red". Removing it leaves " green " then "red", with nothing selected
        // and Remove disabled.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(remove->isEnabled());
        clickButton(d, "cmdRemove");
        QCOMPARE(list->count(), 2);
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!remove->isEnabled());

        // Enter in the add field presses OK, once OK is enabled, and does not add.
        QTest::keyClicks(item, "blue");
        // OK is still disabled (no name), so Return changes nothing and adds no item.
        QTest::keyClick(item, Qt::Key_Return);
        QCOMPARE(e.dialog(ElementDialog::FormSelect), d);
        QCOMPARE(list->count(), 2);
        QTest::keyClicks(control<QLineEdit>(d, "txtName"), "color");
        QTest::keyClick(item, Qt::Key_Return);
        QVERIFY(!e.dialog(ElementDialog::FormSelect));
        QCOMPARE(e.text()->wholeText(),
                 QStringLiteral("<SELECT NAME=\"color\" SIZE=\"\">\r\n\t<OPTION> green \r\n\t<OPTION>red\r\n</SELECT>"));
    }

    void formSelectMultipleAndResizable()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::FormSelect);
        const QSize before = d->size();
        // The dialog accepts a new size. QTRY waits for the window system to apply it.
        d->resize(before + QSize(80, 60));
        QTRY_COMPARE(d->size(), before + QSize(80, 60));
        QTest::keyClicks(control<QLineEdit>(d, "txtName"), "c");
        QTest::keyClicks(control<QLineEdit>(d, "txtHeight"), "3");
        tick(d, "chkMultiple");
        clickButton(d, "cmdOK");
        // With no options, only the opening and closing lines are written.
        const QString block = QStringLiteral("<SELECT NAME=\"c\" SIZE=\"3\" MULTIPLE>\r\n</SELECT>");
        QCOMPARE(e.text()->wholeText(), "one " + block + " two");
        QCOMPARE(e.text()->selStart(), 4 + block.size());
    }
};

// Creates a full QApplication, which the widget dialogs need.
QTEST_MAIN(TestDialogWindows)
#include "tst_dialogwindows.moc"
