// The Replace dialog driven through its controls, on the active document.

#include "editorfixture.h"
#include "shell/replacedialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

struct ReplaceEditor : EditorFixture {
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
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void dialogAsTheUserSeesIt()
    {
        ReplaceEditor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
        e.setText(QStringLiteral("one two\r\nthree"), 4, 3);
        ReplaceDialog *d = e.open();
        QVERIFY(d && d->isVisible());
        QVERIFY(!d->isModal());
        QCOMPARE(d->windowTitle(), QStringLiteral("Replace"));
        const QList<QPair<QString, QString>> captions{
            {"lblFind", "Fi&nd what:"}, {"lblReplace", "Re&place with:"}, {"chkCase", "Match &case"},
            {"chkWord", "&Whole word"}, {"chkRegex", "Regular e&xpression"}, {"chkSelection", "In &selection"},
            {"cmdFindNext", "&Find Next"}, {"cmdReplace", "&Replace"}, {"cmdReplaceAll", "Replace &All"},
            {"cmdClose", "Close"}};
        for (const auto &[name, caption] : captions) {
            auto *w = d->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            const QString shown = qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text()
                                                            : qobject_cast<QAbstractButton *>(w)->text();
            QCOMPARE(shown, caption);
        }
        QCOMPARE(d->lblFind->buddy(), d->txtFind);
        QCOMPARE(d->lblReplace->buddy(), d->txtReplace);
        // The selection on one line is the text to find, focused; Replace with comes next.
        QCOMPARE(d->txtFind->text(), QStringLiteral("two"));
        QVERIFY(!d->chkSelection->isChecked());
        QTRY_VERIFY(d->txtFind->hasFocus());
        QTest::keyClick(d->txtFind, Qt::Key_Tab);
        QTRY_VERIFY(d->txtReplace->hasFocus());
        QVERIFY(d->cmdFindNext->isDefault());
        d->txtFind->clear();
        QVERIFY(!d->cmdFindNext->isEnabled() && !d->cmdReplace->isEnabled() && !d->cmdReplaceAll->isEnabled());

        // A selection over lines is where to replace, not what to find.
        d->txtFind->setText(QStringLiteral("kept"));
        e.text()->selectRange(4, 8);
        e.open();
        QCOMPARE(d->txtFind->text(), QStringLiteral("kept"));
        QVERIFY(d->chkSelection->isChecked());

        // Escape closes; the dialog and what it holds stay for the next time.
        QTest::keyClick(d->txtFind, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        e.text()->selectRange(0, 0);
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
        e.setText(QStringLiteral("before"));
        e.setText(text, 2, 0);
        ReplaceDialog *d = e.open();
        fill(d, find, replace, flags);
        d->cmdReplaceAll->click();
        QCOMPARE(e.text()->wholeText(), expected);
        QCOMPARE(d->lblStatus->text(), said);
        if (expected == text)
            return;
        e.text()->undo();
        QCOMPARE(e.text()->wholeText(), text);
        e.text()->redo();
        QCOMPARE(e.text()->wholeText(), expected);
    }

    void regexErrorIsShownBeforeAnyChange()
    {
        ReplaceEditor e;
        e.setText(QStringLiteral("a(b a(b"), 0, 0);
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("a(b"), QStringLiteral("x"), QStringLiteral("x"));
        for (QPushButton *b : {d->cmdReplaceAll, d->cmdReplace, d->cmdFindNext}) {
            d->lblStatus->clear();
            b->click();
            QVERIFY2(d->lblStatus->text().startsWith(QStringLiteral("The regular expression cannot be used: ")),
                     qPrintable(d->lblStatus->text()));
            QVERIFY(d->lblStatus->text().contains(QStringLiteral("(at character 4)")));
            QCOMPARE(e.text()->wholeText(), QStringLiteral("a(b a(b"));
            QCOMPARE(e.text()->selLength(), 0);
        }
        // As plain text the same find text is fine.
        d->chkRegex->setChecked(false);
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
        QCOMPARE(e.text()->selStart(), 0);
        QCOMPARE(e.selected(), QStringLiteral("cat"));
        d->cmdFindNext->click();
        QCOMPARE(e.text()->selStart(), 4);
        d->cmdReplace->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("cat dog cat"));
        QCOMPARE(e.text()->selStart(), 8);
        QCOMPARE(e.selected(), QStringLiteral("cat"));
        d->cmdReplace->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("cat dog dog"));
        QCOMPARE(d->lblStatus->text(), QStringLiteral("Cannot find \"cat\""));
        // A selection that is not a match is not replaced: the next match is shown first.
        e.text()->selectRange(0, 2);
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
        for (int press = 0; press < 20 && d->lblStatus->text().isEmpty(); ++press) {
            (replacing ? d->cmdReplace : d->cmdFindNext)->click();
            carets << e.text()->selStart();
        }
        QCOMPARE(d->lblStatus->text(), QStringLiteral("Cannot find \"x*\""));
        if (replacing) {
            QCOMPARE(e.text()->wholeText(), QStringLiteral("-a-b-\r\n-c-d-"));
        } else {
            QCOMPARE(carets, (QList<qsizetype>{1, 2, 4, 5, 6, 6}));
            QCOMPARE(e.text()->wholeText(), QStringLiteral("ab\r\ncd"));
        }
    }

    void inSelectionReplacesOnlyThere()
    {
        ReplaceEditor e;
        e.setText(QStringLiteral("x\r\nx x\r\nx"), 3, 3);
        ReplaceDialog *d = e.open();
        QVERIFY(!d->chkSelection->isChecked()); // "x x" is on one line
        fill(d, QStringLiteral("x"), QStringLiteral("yy"), QStringLiteral("s"));
        d->cmdReplaceAll->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("x\r\nyy yy\r\nx"));
        // The selection holds what replaced it, ready for another round.
        QCOMPARE(e.selected(), QStringLiteral("yy yy"));
        fill(d, QStringLiteral("yy"), QStringLiteral("z"), QStringLiteral("s"));
        d->cmdReplaceAll->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("x\r\nz z\r\nx"));
        // Without the box the whole text is searched.
        fill(d, QStringLiteral("x"), QStringLiteral("w"));
        d->cmdReplaceAll->click();
        QCOMPARE(e.text()->wholeText(), QStringLiteral("w\r\nz z\r\nw"));
    }

    void withoutDocumentNothingHappens()
    {
        ReplaceEditor e;
        ReplaceDialog *d = e.open();
        fill(d, QStringLiteral("a"), QStringLiteral("b"));
        e.w.activeDocument()->close();
        QTRY_VERIFY(e.w.documentWindows().isEmpty());
        d->cmdReplaceAll->click();
        d->cmdFindNext->click();
        d->cmdReplace->click();
        QCOMPARE(d->lblStatus->text(), QString());
    }
};

QTEST_MAIN(TestReplaceDialog)
#include "tst_replacedialog.moc"
