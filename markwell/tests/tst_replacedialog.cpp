// The Replace dialog driven through its controls, on the active document.

#include "editorfixture.h"
#include "shell/replacedialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Adds two helpers to the editor fixture: one opens the Replace dialog the way the menu does, the
// other reads the selected text.
struct ReplaceEditor : EditorFixture {
    // Runs the Replace row of the edit menu, then returns the dialog that command left open. Later
    // calls return the same dialog, refilled from the new selection.
    ReplaceDialog *open()
    {
        const MenuTable &edit = CommandTables::editMenu();
        w.runMenuItem(edit, CommandTables::findCommandRow(edit, CommandId::Replace));
        return existingReplaceDialog(w);
    }
    QString selected() const { return text()->selText(); }
};

// flags: c Match case, w Whole word, x Regular expression, s In selection.
void fill(ReplaceDialog *d, const QString &find, const QString &replace, const QString &flags = {})
{
    // Every control is set on each call, so a flag left out is cleared. The dialog keeps its state
    // between uses, and tests that refill it rely on this.
    d->txtFind->setText(find);
    d->txtReplace->setText(replace);
    d->chkCase->setChecked(flags.contains(QLatin1Char('c')));
    d->chkWord->setChecked(flags.contains(QLatin1Char('w')));
    d->chkRegex->setChecked(flags.contains(QLatin1Char('x')));
    d->chkSelection->setChecked(flags.contains(QLatin1Char('s')));
}

} // namespace

class TestReplaceDialog : public QObject
{
    Q_OBJECT
private slots:
    // QStandardPaths test mode sends settings and data to test locations, so runs leave the user's
    // own files alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void dialogAsTheUserSeesIt()
    {
        ReplaceEditor e;
        // The focus checks below need a shown, active window.
        e.w.show();
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
        // Caret at 4 with 3 selected, so the selection is two, on the first line.
        e.setText(QStringLiteral("one two\r\nthree"), 4, 3);
        ReplaceDialog *d = e.open();
        QVERIFY(d && d->isVisible());
        // Non-modal, so the document stays usable while the dialog is open.
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("Replace"));
        // The & marks each mnemonic letter; the first of each pair is the control's object name.
        const QList<QPair<QString, QString>> captions{
            {"lblFind", "Fi&nd what:"}, {"lblReplace", "Re&place with:"}, {"chkCase", "Match &case"},
            {"chkWord", "&Whole word"}, {"chkRegex", "Regular e&xpression"}, {"chkSelection", "In &selection"},
            {"cmdFindNext", "&Find Next"}, {"cmdReplace", "&Replace"}, {"cmdReplaceAll", "Replace &All"},
            {"cmdClose", "Close"}};
        for (const auto &[name, caption] : captions) {
            auto *w = d->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            // Labels and buttons share no text() accessor, so each widget is cast to whichever it
            // is.
            const QString shown = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                            : qobject_cast<QAbstractButton *>(w)->text();
            QCOMPARE(shown, caption);
        }
        // With these buddies, the label mnemonics move focus into the two fields.
        QCOMPARE(d->lblFind->buddy(), d->txtFind);
        QCOMPARE(d->lblReplace->buddy(), d->txtReplace);
        // The selection on one line is the text to find, focused; Replace with comes next.
        QCOMPARE(d->txtFind->text(), QStringLiteral("two"));
        QVERIFY(!d->chkSelection->isChecked());
        QTRY_VERIFY(d->txtFind->hasFocus());
        QTest::keyClick(d->txtFind, Qt::Key_Tab);
        QTRY_VERIFY(d->txtReplace->hasFocus());
        // Find Next is the default button, so Enter in a field runs it.
        QVERIFY(d->cmdFindNext->isDefault());
        d->txtFind->clear();
        // With no find text, all three actions are disabled.
        QVERIFY(!d->cmdFindNext->isEnabled() && !d->cmdReplace->isEnabled() && !d->cmdReplaceAll->isEnabled());

        // A selection over lines is where to replace, not what to find.
        d->txtFind->setText(QStringLiteral("kept"));
        // The range 4 to 8 crosses the CR LF after two, so the selection spans two lines.
        e.text()->selectRange(4, 8);
        e.open();
        QCOMPARE(d->txtFind->text(), QStringLiteral("kept"));
        QVERIFY(d->chkSelection->isChecked());

        // Escape closes; the dialog and what it holds stay for the next time.
        QTest::keyClick(d->txtFind, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        e.text()->selectRange(0, 0);
        // Reopening returns the same object. With no selection, In selection is unchecked again
        // and the find text is kept.
        QCOMPARE(e.open(), d);
        QCOMPARE(d->txtFind->text(), QStringLiteral("kept"));
        QVERIFY(!d->chkSelection->isChecked());
    }

    void replaceAllIsOneUndoStepAndSaysHowMany_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("said");
        QTest::newRow("plain, without case") << "a cat, a Cat, a dog" << "cat" << "dog" << "" << "a dog, a dog, a dog"
                                             << "Replaced 2 occurrences.";
        QTest::newRow("one") << "a cat, a Cat" << "cat" << "dog" << "c" << "a dog, a Cat" << "Replaced 1 occurrence.";
        QTest::newRow("regex groups, text beyond ASCII") << "caf\u00E9=1\r\nth\u00E9=2\r\n" << "(\\w+)=(\\d)" << "\\2:\\1"
                                                         << "x" << "1:caf\u00E9\r\n2:th\u00E9\r\n" << "Replaced 2 occurrences.";
        QTest::newRow("empty matches at each line start") << "a\r\nb\r\nc" << "^" << "> " << "x" << "> a\r\n> b\r\n> c"
                                                           << "Replaced 3 occurrences.";
        QTest::newRow("empty and non-empty matches") << "axb" << "x*" << "-" << "x" << "-a--b-" << "Replaced 4 occurrences.";
        QTest::newRow("nothing found") << "abc" << "z" << "y" << "" << "abc" << "Cannot find \"z\"";
    }
    void replaceAllIsOneUndoStepAndSaysHowMany()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, flags);
        QFETCH(QString, expected);
        QFETCH(QString, said);
        ReplaceEditor e;
        // Setting a different text first means the Undo check below would catch a Replace All that
        // undid too far.
        e.setText(QStringLiteral("before"));
        // The caret sits at 2, yet rows such as axb expect matches before it replaced as well:
        // Replace All covers the whole document.
        e.setText(text, 2, 0);
        ReplaceDialog *d = e.open();
        fill(d, find, replace, flags);
        d->cmdReplaceAll->click();
        QCOMPARE(e.text()->wholeText(), expected);
        QCOMPARE(d->lblStatus->text(), said);
        // Nothing changed, so there is no step to undo.
        if (expected == text)
            return;
        // One Undo brings back the whole original, and one Redo the whole result.
        e.text()->undo();
        QCOMPARE(e.text()->wholeText(), text);
        e.text()->redo();
        QCOMPARE(e.text()->wholeText(), expected);
    }

    void regexErrorIsShownBeforeAnyChange()
    {
        ReplaceEditor e;
        // Caret at 0 with no selection; the checks below show that the error leaves both text and
        // selection as they were.
        e.setText(QStringLiteral("a(b a(b"), 0, 0);
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("a(b"), QStringLiteral("x"), QStringLiteral("x"));
        // Each action checks the pattern first, so each must report the error without editing or
        // selecting anything.
        for (QPushButton *b : {d->cmdReplaceAll, d->cmdReplace, d->cmdFindNext}) {
            d->lblStatus->clear();
            b->click();
            QVERIFY2(d->lblStatus->text().startsWith(QStringLiteral("The regular expression cannot be used: ")),
                     qPrintable(d->lblStatus->text()));
            // Character 4 is just past the three characters of a(b, where the closing parenthesis
            // was due.
            QVERIFY(d->lblStatus->text().contains(QStringLiteral("(at character 4)")));
            QCOMPARE(e.text()->wholeText(), QStringLiteral("a(b a(b"));
            QCOMPARE(e.text()->selLength(), 0);
        }
        // As plain text the same find text is fine.
        d->chkRegex->setChecked(false);
        // As plain text the parentheses are literal, so both occurrences of a(b become x.
        d->cmdReplaceAll->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("x x"));
    }

    // Find Next selects the next match; Replace replaces a selected match and selects the next.
    void replacesOneAtATime()
    {
        ReplaceEditor e;
        e.setText(QStringLiteral("cat cat cat"), 0, 0);
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("cat"), QStringLiteral("dog"));
        d->cmdFindNext->click();
        // Find Next starts from the caret at 0, so the first cat is selected.
        QCOMPARE(e.text()->selStart(), 0);
        QCOMPARE(e.selected(), QStringLiteral("cat"));
        d->cmdFindNext->click();
        QCOMPARE(e.text()->selStart(), 4);
        // Replace changes the selected match and selects the next one. dog is as long as cat, so
        // the third cat stays at 8.
        d->cmdReplace->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("cat dog cat"));
        QCOMPARE(e.text()->selStart(), 8);
        QCOMPARE(e.selected(), QStringLiteral("cat"));
        // Replacing the last match leaves no next one, so the status reports that nothing more is
        // found.
        d->cmdReplace->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("cat dog dog"));
        QCOMPARE(d->lblStatus->text(), QStringLiteral("Cannot find \"cat\""));
        // A selection that is not a match is not replaced: the next match is shown first.
        e.text()->selectRange(0, 2);
        // The selection ca is not a match, so this press only moves to the match at 0.
        d->cmdReplace->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("cat dog dog"));
        QCOMPARE(e.text()->selStart(), 0);
        QCOMPARE(e.selected(), QStringLiteral("cat"));
    }

    // Pressing on and on with a pattern that matches nothing at all moves through the text
    // and comes to its end, never stopping between the CR and LF of a line end.
    void emptyMatchesMoveOn_data()
    {
        QTest::addColumn<bool>("replacing");
        QTest::newRow("Find Next") << false;
        QTest::newRow("Replace") << true;
    }
    void emptyMatchesMoveOn()
    {
        QFETCH(bool, replacing);
        ReplaceEditor e;
        e.setText(QStringLiteral("ab\r\ncd"), 0, 0);
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("x*"), QStringLiteral("-"), QStringLiteral("x"));
        QList<qsizetype> carets;
        // At most 20 presses, so a search that never ends still lets the test finish. The loop
        // stops at the first status message.
        for (int press = 0; press < 20 && d->lblStatus->text().isEmpty(); ++press) {
            (replacing ? d->cmdReplace : d->cmdFindNext)->click();
            // The caret is recorded after every press, including the last one that fails.
            carets << e.text()->selStart();
        }
        QCOMPARE(d->lblStatus->text(), QStringLiteral("Cannot find \"x*\""));
        if (replacing) {
            // The dashes go around each of a, b, c and d, the empty match at the very start
            // included, and never between CR and LF.
            QCOMPARE(e.text()->wholeText(), QStringLiteral("-a-b-\r\n-c-d-"));
        } else {
            // The empty match at the starting caret 0 is passed and byte 3, between CR and LF, is
            // never a stop. The press at the end finds nothing and leaves the caret at 6.
            QCOMPARE(carets, (QList<qsizetype>{1, 2, 4, 5, 6, 6}));
            QCOMPARE(e.text()->wholeText(), QStringLiteral("ab\r\ncd"));
        }
    }

    void inSelectionReplacesOnlyThere()
    {
        ReplaceEditor e;
        // Selection 3 for 3 is the middle line, x x, which lies on one line and so is not checked
        // as In selection.
        e.setText(QStringLiteral("x\r\nx x\r\nx"), 3, 3);
        ReplaceDialog *d = e.open();
        QVERIFY(!d->chkSelection->isChecked()); // "x x" is on one line
        fill(d, QStringLiteral("x"), QStringLiteral("yy"), QStringLiteral("s"));
        d->cmdReplaceAll->click();
        // Only the two x inside the selection changed; the lines above and below kept theirs.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("x\r\nyy yy\r\nx"));
        // The selection holds what replaced it, ready for another round.
        QCOMPARE(e.selected(), QStringLiteral("yy yy"));
        fill(d, QStringLiteral("yy"), QStringLiteral("z"), QStringLiteral("s"));
        d->cmdReplaceAll->click();
        // The second round runs inside the selection that grew to yy yy.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("x\r\nz z\r\nx"));
        // Without the box the whole text is searched.
        fill(d, QStringLiteral("x"), QStringLiteral("w"));
        d->cmdReplaceAll->click();
        // fill clears In selection, so the whole document is searched, and only the outer x are
        // left to replace.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("w\r\nz z\r\nw"));
    }

    // A Replace All is one undo step of its own, and one that changes nothing is none: the
    // next Undo never takes the typing before it.
    void replaceAllNeverTakesEarlierWorkWithIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("replaced");
        QTest::addColumn<QString>("said");
        // x* with an empty replacement matches at every position but changes nothing, so the
        // dialog reports that nothing was replaced.
        QTest::newRow("empty matches by nothing") << "MYWORK" << "x*" << "" << "x" << "MYWORK"
                                                  << "Nothing was replaced: every match is the same as its replacement.";
        QTest::newRow("empty matches by nothing, and one x") << "MYxWORK" << "x*" << "" << "x" << "MYWORK"
                                                             << "Replaced 1 occurrence.";
        QTest::newRow("words by themselves") << "MY WORK" << "\\w+" << "\\0" << "x" << "MY WORK"
                                             << "Nothing was replaced: every match is the same as its replacement.";
        // Without case all three a's match, yet only the A changes, so one occurrence is reported.
        QTest::newRow("plain, some already replaced") << "aAa" << "a" << "a" << "" << "aaa" << "Replaced 1 occurrence.";
    }
    void replaceAllNeverTakesEarlierWorkWithIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, flags);
        QFETCH(QString, replaced);
        QFETCH(QString, said);
        ReplaceEditor e;
        // The caret is at the end of old, and the typing comes as keystrokes so that Undo has a
        // typing step to take.
        e.setText(QStringLiteral("old "), 4, 0);
        QTest::keyClicks(e.text(), typed);
        const QString before = QStringLiteral("old ") + typed;
        QCOMPARE(e.text()->wholeText(), before);
        // What one Undo takes back of the typing alone.
        e.text()->undo();
        const QString typingUndone = e.text()->wholeText();
        // Guards the test: the typing must be undoable at all.
        QVERIFY(typingUndone != before);
        e.text()->redo();
        ReplaceDialog *d = e.open();
        fill(d, find, replace, flags);
        d->cmdReplaceAll->click();
        // QTRY waits, since the status may be set after the click returns.
        QTRY_COMPARE(d->lblStatus->text(), said);
        QCOMPARE(e.text()->wholeText(), QStringLiteral("old ") + replaced);
        // One Undo takes back the replacement, if any, and nothing more.
        e.text()->undo();
        // When nothing changed, Undo must take back the typing exactly as before the dialog ran;
        // otherwise it takes back only the replacement.
        QCOMPARE(e.text()->wholeText(), replaced == typed ? typingUndone : before);
    }

    // Where the engine gives up on a match the dialog says so and where, and Replace All
    // leaves the text as it was rather than replace only the matches before that line.
    void engineGivingUpIsNoMatch_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("said");
        const QString why = QStringLiteral("The regular expression could not be evaluated at line 2: "
                                           "matching it there goes beyond the engine's limits.");
        // Only Replace All adds that nothing was replaced; the other two buttons report only the
        // give-up.
        QTest::newRow("Replace All") << "cmdReplaceAll" << why + QStringLiteral(" Nothing was replaced.");
        QTest::newRow("Find Next") << "cmdFindNext" << why;
        QTest::newRow("Replace") << "cmdReplace" << why;
    }
    void engineGivingUpIsNoMatch()
    {
        QFETCH(QString, button);
        QFETCH(QString, said);
        ReplaceEditor e;
        // The line bbb cannot end in a, so it fails quickly; the next line sets off the runaway
        // matching.
        const QString text = QStringLiteral("bbb\r\n") + QString(30, QLatin1Char('a')) + QStringLiteral("b\r\naaa");
        e.setText(text, 0, 0);
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("(a+)+$"), QStringLiteral("X"), QStringLiteral("x"));
        d->findChild<QPushButton *>(button)->click();
        QTRY_COMPARE(d->lblStatus->text(), said);
        QCOMPARE(e.text()->wholeText(), text);
        // No selection either: a give-up counts as no match, not as a found one.
        QCOMPARE(e.text()->selLength(), 0);
    }

    // Expressions that are merely large are matched, the ones after them too.
    void largeMatchesAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("said");
        QString element = QStringLiteral("<div>");
        for (int i = 0; i < 3000; ++i)
            element += QStringLiteral("<p>line ") + QString::number(i) + QStringLiteral("</p>\n");
        QTest::newRow("lazy alternation over a 33 KB element, then a small one")
            << element + QStringLiteral("</div>\n<div>b</div>\n") << "<div>(.|\\n)*?</div>" << "Replaced 2 occurrences.";
        QTest::newRow("repeated group over a 100,000-character line")
            << QStringLiteral("x\n") + QString(100000, QLatin1Char('a')) + QStringLiteral("\n") << "^(?:a)+$"
            << "Replaced 1 occurrence.";
    }
    void largeMatchesAreFound()
    {
        QFETCH(QString, text);
        QFETCH(QString, find);
        QFETCH(QString, said);
        ReplaceEditor e;
        e.setText(text, 0, 0);
        ReplaceDialog *d = e.open();
        fill(d, find, QStringLiteral("X"), QStringLiteral("x"));
        d->cmdReplaceAll->click();
        QTRY_COMPARE(d->lblStatus->text(), said);
        // Both rows check both strings: no </div> and no a may be left, so every match was
        // replaced, the large one included.
        QVERIFY(!e.text()->wholeText().contains(QStringLiteral("</div>")) && !e.text()->wholeText().contains(QLatin1Char('a')));
    }

    // A long search leaves the window live, shows how far it got and a Stop button after half a
    // second, and changes nothing when stopped or when the document changed meanwhile.
    void longSearchCanBeStopped_data()
    {
        QTest::addColumn<bool>("typeMeanwhile");
        QTest::addColumn<QString>("said");
        QTest::newRow("Stop") << false << "Stopped. Nothing was replaced.";
        QTest::newRow("typing meanwhile") << true << "The document changed during the search. Nothing was replaced.";
    }
    void longSearchCanBeStopped()
    {
        QFETCH(bool, typeMeanwhile);
        QFETCH(QString, said);
        ReplaceEditor e;
        QString text;
        // 3000 lines of 22 characters each, none ending in a, so (a+)+$ runs long on every line.
        for (int i = 0; i < 3000; ++i)
            text += QString(20, QLatin1Char('a')) + QStringLiteral("b\n");
        e.setText(text, 0, 0);
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("(a+)+$"), QStringLiteral("X"), QStringLiteral("x"));
        auto *stop = d->findChild<QPushButton *>(QStringLiteral("cmdStop"));
        QVERIFY(stop);
        QVERIFY(!stop->isVisible());
        d->cmdReplaceAll->click();
        // While the search runs, the three action buttons are disabled, so a second search cannot
        // start.
        QVERIFY(!d->cmdReplaceAll->isEnabled() && !d->cmdFindNext->isEnabled() && !d->cmdReplace->isEnabled());
        // QTRY waits out the delay before Stop appears, which also shows that events keep being
        // processed during the search.
        QTRY_VERIFY(stop->isVisible());
        QVERIFY2(d->lblStatus->text().startsWith(QStringLiteral("Searching... ")), qPrintable(d->lblStatus->text()));
        // Typing at the start changes the document under the search, so the expected text gets the
        // Z as well.
        if (typeMeanwhile) {
            e.text()->selectRange(0, 0);
            QTest::keyClicks(e.text(), QStringLiteral("Z"));
            text.prepend(QLatin1Char('Z'));
        } else {
            stop->click();
        }
        // The buttons coming back marks the end of the search.
        QTRY_VERIFY(d->cmdReplaceAll->isEnabled());
        QCOMPARE(d->lblStatus->text(), said);
        QCOMPARE(e.text()->wholeText(), text);
        QVERIFY(!stop->isVisible());
    }

    // A replacement that would grow the text past what a document can hold is refused, with
    // the figure, before anything changes.
    void growthPastTheLimitIsRefused()
    {
        ReplaceEditor e;
        QString text;
        // 2500 lines of 100 a's give 250,000 characters for the dot to match; the LFs are not
        // among them.
        for (int i = 0; i < 2500; ++i)
            text += QString(100, QLatin1Char('a')) + QStringLiteral("\n");
        e.setText(text, 0, 0);
        ReplaceDialog *d = e.open();
        // With the regex flag, the dot matches one character at a time, and none of them is a line
        // end.
        fill(d, QStringLiteral("."), QString(10000, QLatin1Char('x')), QStringLiteral("x"));
        d->cmdReplaceAll->click();
        // 250,000 characters, each by 10,000.
        QTRY_COMPARE(d->lblStatus->text(), QStringLiteral("Replacing them all would make the text 2385 MB, more than 1984 MB, "
                                                      "the most a document can hold. Nothing was replaced."));
        // The refusal comes before any edit, so the text is unchanged.
        QCOMPARE(e.text()->wholeText(), text);
    }

    void withoutDocumentNothingHappens()
    {
        ReplaceEditor e;
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("a"), QStringLiteral("b"));
        // Closing the only document leaves the dialog open with nothing to act on.
        e.w.activeDocument()->close();
        QTRY_VERIFY(e.w.documentWindows().isEmpty());
        d->cmdReplaceAll->click();
        d->cmdFindNext->click();
        d->cmdReplace->click();
        // No button wrote a status: without a document the clicks are ignored.
        QCOMPARE(d->lblStatus->text(), QString());
    }
};

// A full application, since the dialog and the editor windows are widgets.
QTEST_MAIN(TestReplaceDialog)
#include "tst_replacedialog.moc"
