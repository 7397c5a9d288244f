/*
 * Tests the Find dialog and Find Next on the edit menu, driving them through FindEditor, which
 * wraps the fixture's main window. Each test sets the document text and selection, then sets
 * FindState directly or through the dialog's controls. It then runs Find or Find Next as the menu
 * does and checks the selection, FindState and any message the scripted desktop recorded.
 * FindState belongs to the main window, so it outlasts each dialog and is shared by every
 * document; direction 0 is up and 1 is down.
 */
#include "editorfixture.h"
#include "shell/documentwindow.h"
#include "shell/find.h"
#include "shell/finddialog.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"
#include "tags/commandtables.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Item positions in the edit menu as runMenuItem takes them.
enum EditItem { Find = 7, FindNextItem = 8 };

struct FindEditor : EditorFixture {
    FindState &state() { return w.findState(); }
    // Returns the window's open Find dialog, or null when none is open, as the checks after a
    // close rely on.
    FindDialog *dialog() { return openedFindDialog(w); }
    void menu(int item) { w.runMenuItem(CommandTables::editMenu(), item); }
    // A search as Find Next runs it.
    void f3() { menu(FindNextItem); }
    // The selection as (start, length) in UTF-16 units.
    QPair<qsizetype, qsizetype> selection() const { return {text()->selStart(), text()->selLength()}; }
};

using Sel = QPair<qsizetype, qsizetype>;

// Counts ZOrderChange events on the object it filters, that is, each change to the window's
// stacking order. It passes every event on.
class ZOrderCounter : public QObject
{
public:
    int raised = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            ++raised;
        return false;
    }
};

} // namespace

class TestFind : public QObject
{
    Q_OBJECT
private slots:
    void dialogAsTheUserSeesIt()
    {
        FindEditor e;
        e.menu(Find);
        FindDialog *d = e.dialog();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(!d->isModal());
        QVERIFY(d->isWindow());
        QCOMPARE(d->windowTitle(), QStringLiteral("Find"));
        // Only the close box is offered: no minimize or maximize button.
        QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(d->font().bold());
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("Fi&nd What:"));
        // Label1's buddy is Text1, so the N mnemonic moves focus into the text box.
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("Label1"))->buddy(), d->Text1);
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("cmdFind"))->text(), QStringLiteral("&Find"));
        QVERIFY(d->cmdFind->isDefault());
        QCOMPARE(d->findChild<QPushButton *>(QStringLiteral("cmdcancel"))->text(), QStringLiteral("Cancel"));
        QCOMPARE(d->findChild<QCheckBox *>(QStringLiteral("chkCase"))->text(), QStringLiteral("Match &Case"));
        QVERIFY(!d->chkCase->isChecked());
        QCOMPARE(d->findChild<QGroupBox *>(QStringLiteral("Frame1"))->title(), QStringLiteral("Direction"));
        QCOMPARE(d->findChild<QRadioButton *>(QStringLiteral("optDirection(0)"))->text(), QStringLiteral("&Up"));
        QCOMPARE(d->findChild<QRadioButton *>(QStringLiteral("optDirection(1)"))->text(), QStringLiteral("&Down"));
        // Load: the direction set by the main window's load is down; nothing to find yet.
        QVERIFY(d->optDirection[1]->isChecked());
        // Find is enabled only while Text1 holds text, and it follows each change.
        QVERIFY(!d->cmdFind->isEnabled());
        d->Text1->setText(QStringLiteral("x"));
        QVERIFY(d->cmdFind->isEnabled());
        d->Text1->clear();
        QVERIFY(!d->cmdFind->isEnabled());
    }

    void controlsFeedTheFindState()
    {
        FindEditor e;
        e.menu(Find);
        FindDialog *d = e.dialog();
        d->optDirection[0]->click();
        QCOMPARE(e.state().direction, 0);
        d->chkCase->click();
        // Each click toggles matchCase between 1 and 0.
        QCOMPARE(e.state().matchCase, 1);
        d->chkCase->click();
        QCOMPARE(e.state().matchCase, 0);
        d->close();
        // The next dialog starts with the remembered direction.
        e.menu(Find);
        // The direction lives in FindState, so it survives the dialog being closed.
        QVERIFY(e.dialog()->optDirection[0]->isChecked());
    }

    void openingTakesSelectionElseRememberedText_data()
    {
        QTest::addColumn<qsizetype>("selLength");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("shown");
        // In "one two", start 4 and length 3 select "two", which beats the remembered text.
        QTest::newRow("selected text wins") << qsizetype(3) << QStringLiteral("old") << QStringLiteral("two");
        QTest::newRow("nothing selected: remembered text") << qsizetype(0) << QStringLiteral("old") << QStringLiteral("old");
        QTest::newRow("nothing at all") << qsizetype(0) << QString() << QString();
    }
    void openingTakesSelectionElseRememberedText()
    {
        QFETCH(qsizetype, selLength);
        QFETCH(QString, remembered);
        QFETCH(QString, shown);
        FindEditor e;
        e.setText(QStringLiteral("one two"), 4, selLength);
        e.state().searchText = remembered;
        e.menu(Find);
        QCOMPARE(e.dialog()->Text1->text(), shown);
        QCOMPARE(e.dialog()->cmdFind->isEnabled(), !shown.isEmpty());
        // Opening the dialog sets restartAtCaret; a search run afterwards clears it, as
        // upwardSearches checks.
        QVERIFY(e.state().restartAtCaret);
    }

    void openingTicksMatchCaseWhenRemembered()
    {
        FindEditor e;
        e.state().matchCase = 1;
        e.menu(Find);
        QVERIFY(e.dialog()->chkCase->isChecked());
    }

    void findNextWithoutTextOpensTheDialog()
    {
        FindEditor e;
        e.setText(QStringLiteral("abc abc"), 0, 3);
        // With no search text yet, Find Next opens the dialog filled from the selection, with no
        // search and no message.
        e.f3();
        QVERIFY(e.dialog() && e.dialog()->isVisible());
        QCOMPARE(e.dialog()->Text1->text(), QStringLiteral("abc"));
        QVERIFY(e.desktop.messages.isEmpty());
    }

    void reopeningKeepsOneDialogWithTheNewText()
    {
        FindEditor e;
        e.setText(QStringLiteral("one two"), 0, 3);
        e.menu(Find);
        FindDialog *first = e.dialog();
        e.text()->selectRange(4, 3);
        e.menu(Find);
        // A second Find reuses the open dialog and refills it from the new selection.
        QCOMPARE(e.dialog(), first);
        QCOMPARE(e.w.findChildren<FindDialog *>().size(), 1);
        QCOMPARE(first->Text1->text(), QStringLiteral("two"));
    }

    void findButtonSearchesAndDialogStays()
    {
        FindEditor e;
        e.setText(QStringLiteral("say Hello, hello"), 0, 0);
        e.menu(Find);
        FindDialog *d = e.dialog();
        d->Text1->setText(QStringLiteral("hello"));
        d->cmdFind->click();
        QCOMPARE(e.state().searchText, QStringLiteral("hello"));
        // Case-blind, so "Hello" at 4 is the first hit in "say Hello, hello".
        QCOMPARE(e.selection(), Sel(4, 5));
        QVERIFY(d->isVisible());
        // Enter presses the default button: the next hit.
        QTest::keyClick(d->Text1, Qt::Key_Return);
        // Return triggers the default Find button, which moves on to "hello" at 11. The dialog
        // stays open.
        QCOMPARE(e.selection(), Sel(11, 5));
    }

    void cancelKeepsTypedTextCloseBoxDoesNot_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("kept");
        // Cancel and Esc copy the typed text and the case box into FindState. The close box
        // discards both.
        QTest::newRow("Cancel button") << QStringLiteral("cancel") << true;
        QTest::newRow("Esc") << QStringLiteral("esc") << true;
        QTest::newRow("close box") << QStringLiteral("close") << false;
    }
    void cancelKeepsTypedTextCloseBoxDoesNot()
    {
        QFETCH(QString, how);
        QFETCH(bool, kept);
        FindEditor e;
        e.menu(Find);
        QPointer<FindDialog> d = e.dialog();
        d->Text1->setText(QStringLiteral("typed"));
        d->chkCase->setChecked(true);
        e.state().matchCase = 0; // as if changed elsewhere since
        if (how == QLatin1String("cancel"))
            d->cmdcancel->click();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(d->Text1, Qt::Key_Escape);
        else
            d->close();
        // The QPointer goes null once the dialog is deleted. QTRY_VERIFY processes events until
        // that happens.
        QTRY_VERIFY(!d); // destroyed when closed
        QCOMPARE(e.state().searchText, kept ? QStringLiteral("typed") : QString());
        QCOMPARE(e.state().matchCase, kept ? 1 : 0);
        if (kept) {
            // Find Next now repeats the search without the dialog.
            e.setText(QStringLiteral("xx typed"), 0, 0);
            e.f3();
            // The caret is at 0, so the first hit is "typed" at 3, and the dialog stays closed.
            QCOMPARE(e.selection(), Sel(3, 5));
            QVERIFY(!e.dialog());
        }
    }

    void fourEqualLettersStepOneByOne()
    {
        FindEditor e;
        e.setText(QStringLiteral("aaaa"), 0, 0);
        e.menu(Find);
        e.dialog()->Text1->setText(QStringLiteral("aa"));
        e.dialog()->cmdFind->click();
        // Each down search starts one unit after the last hit's start, so in "aaaa" the
        // overlapping hits at 0, 1 and 2 are all found.
        QCOMPARE(e.selection(), Sel(0, 2));
        e.f3();
        QCOMPARE(e.selection(), Sel(1, 2));
        e.f3();
        QCOMPARE(e.selection(), Sel(2, 2));
        QVERIFY(e.desktop.messages.isEmpty());
        e.f3();
        // Nothing matches from 3 on, so the selection stays at (2, 2) and one "Cannot find"
        // message is shown.
        QCOMPARE(e.selection(), Sel(2, 2));
        QCOMPARE(e.desktop.messages.size(), 1);
        QCOMPARE(e.desktop.messages[0].text, QStringLiteral("Cannot find \"aa\""));
        QCOMPARE(e.desktop.messages[0].style, MessageStyle(MessageButtons::OkOnly));
        QCOMPARE(e.desktop.messages[0].title, QStringLiteral("Markwell"));
    }

    void upwardSearches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<qsizetype>("caret");
        QTest::addColumn<qsizetype>("found"); // -1: "Cannot find"
        // The rows pin down the upward start. With the caret at 2, a match at 1 is missed but one
        // at 0 is found. With the caret at 8 in "ab ab ab", the match at 6 is found, ignoring
        // case.
        QTest::newRow("caret at the very start") << QStringLiteral("abc") << QStringLiteral("a") << qsizetype(0) << qsizetype(-1);
        QTest::newRow("caret right after a one-character match") << QStringLiteral("xab") << QStringLiteral("a") << qsizetype(2) << qsizetype(-1);
        QTest::newRow("match two before the caret") << QStringLiteral("xab") << QStringLiteral("x") << qsizetype(2) << qsizetype(0);
        QTest::newRow("nearest match above the caret") << QStringLiteral("ab ab ab") << QStringLiteral("AB") << qsizetype(8) << qsizetype(6);
    }
    void upwardSearches()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(qsizetype, caret);
        QFETCH(qsizetype, found);
        FindEditor e;
        e.setText(text, caret, 0);
        e.menu(Find);
        e.dialog()->optDirection[0]->click();
        e.dialog()->Text1->setText(needle);
        e.dialog()->cmdFind->click();
        if (found < 0) {
            QCOMPARE(e.desktop.messages.size(), 1);
            QCOMPARE(e.desktop.messages[0].text, QStringLiteral("Cannot find \"") + needle + QLatin1Char('"'));
            QCOMPARE(e.selection(), Sel(caret, 0));
        } else {
            QVERIFY(e.desktop.messages.isEmpty());
            QCOMPARE(e.selection(), Sel(found, needle.size()));
        }
        // Every search, hit or miss, records the selection start as lastHitStart and clears
        // restartAtCaret. On a miss, that start is the caret.
        QCOMPARE(e.state().lastHitStart, e.text()->selStart());
        QVERIFY(!e.state().restartAtCaret);
    }

    void upwardStepsThroughOverlappingMatches()
    {
        FindEditor e;
        e.setText(QStringLiteral("aaaa"), 4, 0);
        e.state().direction = 0;
        e.state().searchText = QStringLiteral("aa");
        // From the end of "aaaa", upward steps move one unit each, 2, 1 and 0, and then a miss
        // leaves the selection where it was.
        e.f3();
        QCOMPARE(e.selection(), Sel(2, 2));
        e.f3();
        QCOMPARE(e.selection(), Sel(1, 2));
        e.f3();
        QCOMPARE(e.selection(), Sel(0, 2));
        e.f3();
        QCOMPARE(e.desktop.messages.size(), 1);
        QCOMPARE(e.selection(), Sel(0, 2));
    }

    void matchCase_data()
    {
        QTest::addColumn<int>("matchCase");
        QTest::addColumn<Sel>("selection");
        // In "say HELLO hello", the case-blind search takes HELLO at 4, while the case-sensitive
        // one takes only hello at 10.
        QTest::newRow("without case: lower finds capitals") << 0 << Sel(4, 5);
        QTest::newRow("with case: only the exact word") << 1 << Sel(10, 5);
    }
    void matchCase()
    {
        QFETCH(int, matchCase);
        QFETCH(Sel, selection);
        FindEditor e;
        e.setText(QStringLiteral("say HELLO hello"));
        e.state().matchCase = matchCase;
        e.state().searchText = QStringLiteral("hello");
        e.f3();
        QCOMPARE(e.selection(), selection);
    }

    void hitsSelectDocumentCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<qsizetype>("start");
        // The selection must cover the document's own characters at their own positions, even when
        // case folding changes length, as ß does. Rows cover the Kelvin sign matching k, CR LF
        // with accents, and characters beyond the BMP, which are two units each.
        QTest::newRow("after a sharp s") << QStringLiteral("Straße <b>") << QStringLiteral("<B>") << QStringLiteral("<b>") << qsizetype(7);
        QTest::newRow("Kelvin sign") << QStringLiteral("10 \u212A") << QStringLiteral("k") << QStringLiteral("\u212A") << qsizetype(3);
        QTest::newRow("after CR LF and accents") << QStringLiteral("é\r\nà ÿ END") << QStringLiteral("end") << QStringLiteral("END") << qsizetype(7);
        QTest::newRow("beyond the BMP") << QStringLiteral("\U0001F600 \U00010400!") << QStringLiteral("\U00010428!") << QStringLiteral("\U00010400!") << qsizetype(3);
    }
    void hitsSelectDocumentCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, needle);
        QFETCH(QString, selected);
        QFETCH(qsizetype, start);
        FindEditor e;
        e.setText(text);
        e.state().searchText = needle;
        e.f3();
        QCOMPARE(e.text()->selText(), selected);
        QCOMPARE(e.text()->selStart(), start);
    }

    void repeatedHitsStepOverSurrogatePairs()
    {
        FindEditor e;
        // Each emoji is two UTF-16 units, so the hits are at 0 and 2, each of length 2.
        e.setText(QStringLiteral("\U0001F600\U0001F600"));
        e.state().searchText = QStringLiteral("\U0001F600");
        e.state().restartAtCaret = true; // as the Find dialog leaves it
        e.f3();
        QCOMPARE(e.selection(), Sel(0, 2));
        e.f3();
        QCOMPARE(e.selection(), Sel(2, 2));
        // The third search finds nothing after the second pair and reports it once.
        e.f3();
        QCOMPARE(e.desktop.messages.size(), 1);
    }

    void lastHitStartIsSharedByAllDocuments()
    {
        FindEditor e;
        e.setText(QStringLiteral("xxab"));
        e.state().searchText = QStringLiteral("ab");
        e.f3();
        QCOMPARE(e.state().lastHitStart, qsizetype(2));
        // Another document with its caret at that same position starts one further on.
        e.w.CreateUntitledDocument();
        // The new document's caret is at 2, the lastHitStart left by the other document, so the
        // match at 2 is skipped and the one at 6 is selected.
        e.setText(QStringLiteral("..ab..ab"), 2, 0);
        e.f3();
        QCOMPARE(e.selection(), Sel(6, 2));
    }

    void lastHitStartHoldsLargePositions()
    {
        FindEditor e;
        const QString filler(40000, QLatin1Char('.'));
        e.setText(filler + QStringLiteral("aaa"));
        e.state().searchText = QStringLiteral("aa");
        e.f3();
        // 40000 is past 32767, the largest 16-bit signed value. The hit there, and the overlapping
        // one at 40001, show that such positions are kept whole.
        QCOMPARE(e.selection(), Sel(40000, 2));
        QCOMPARE(e.state().lastHitStart, qsizetype(40000));
        e.f3();
        QCOMPARE(e.selection(), Sel(40001, 2));
    }

    void longSelectionIsSearchedWhole()
    {
        // Far past a text box's default limit, and different all along, so a cut shows.
        QString needle;
        // Each entry is nine zero-padded digits and a space, so the needle is 40000 characters,
        // more than QLineEdit's default maxLength of 32767.
        for (int i = 0; i < 4000; ++i)
            needle += QStringLiteral("%1 ").arg(i, 9, 10, QLatin1Char('0'));
        FindEditor e;
        e.setText("x " + needle + " y " + needle, 2, needle.size());
        e.menu(Find);
        FindDialog *d = e.dialog();
        QCOMPARE(d->Text1->text(), needle);
        d->cmdFind->click();
        QCOMPARE(e.state().searchText, needle);
        QCOMPARE(e.selection(), Sel(2, needle.size()));
        d->cmdFind->click();
        // The second copy starts after "x ", the needle and " y ": 2 + 40000 + 3 = needle.size() +
        // 5.
        QCOMPARE(e.selection(), Sel(needle.size() + 5, needle.size()));
        QVERIFY(e.desktop.messages.isEmpty());
    }

    void searchTextIsShownAsPlainText()
    {
        FindEditor e;
        e.setText(QStringLiteral("nothing here"));
        e.state().searchText = QStringLiteral("<b>&amp;</b>");
        e.f3();
        QCOMPARE(e.desktop.messages.size(), 1);
        // The message quotes the search text as it is, so markup and entities are not interpreted.
        QCOMPARE(e.desktop.messages[0].text, QStringLiteral("Cannot find \"<b>&amp;</b>\""));
    }

    void findWithoutDocumentDoesNothing()
    {
        FindEditor e;
        e.menu(Find);
        // Closing the only document leaves the dialog open. QTRY_VERIFY waits for the window to
        // disappear.
        e.w.activeDocument()->close();
        QTRY_VERIFY(!e.w.activeDocument());
        e.dialog()->Text1->setText(QStringLiteral("x"));
        e.dialog()->cmdFind->click();
        // With no document to search, Find does nothing and shows no message.
        QVERIFY(e.desktop.messages.isEmpty());
    }

    void documentFocusBringsVisibleDialogToFront()
    {
        FindEditor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.menu(Find);
        QVERIFY(QTest::qWaitForWindowExposed(e.dialog()));
        ZOrderCounter counter;
        e.dialog()->installEventFilter(&counter);
        // The user clicks into the document.
        QApplication::setActiveWindow(&e.w);
        // A mouse focus change into the document while the dialog is visible raises the dialog
        // exactly once.
        e.text()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(e.text()->hasFocus());
        QCOMPARE(counter.raised, 1);
        e.dialog()->setFocus();
        e.dialog()->hide();
        // Focus is moved away first so that the next setFocus is a real change. With the dialog
        // hidden, nothing is raised and the count stays at 1.
        e.text()->clearFocus();
        e.text()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(e.text()->hasFocus());
        QCOMPARE(counter.raised, 1);
    }
};

// Generates main, which creates the application and runs every private slot of TestFind.
QTEST_MAIN(TestFind)
#include "tst_find.moc"
