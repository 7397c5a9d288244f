#include "showandfocus.h"

#include "core/app/editorsettings.h"
#include "shell/pagecheckdock.h"
#include "shell/tagtools.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

namespace {
// Line 3: an element left open; line 4: an unknown element behind two tabs (column 17).
const QByteArray kFaultyPage = "<!DOCTYPE html>\n"
                               "<html><head><title>t</title></head><body>\n"
                               "<p>a <b>bold</p>\n"
                               "\t\t<foo>x</foo>\n"
                               "</body></html>\n";

QTreeWidgetItem *rowWith(QTreeWidget *list, const QString &fragment)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->text(3).contains(fragment))
            return list->topLevelItem(i);
    }
    return nullptr;
}
} // namespace

class TestPageCheckDock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The tag tools as they start out: nothing is added to what the tests type.
        QFile::remove(EditorSettings::defaultFilePath());
    }

    // F7's command lists the problems with their places; Enter and a double-click go there,
    // and the margin marks the lines.
    void listAndJump()
    {
        EditorFixture e;
        QVERIFY(showAndFocus(e));
        TextControl *text = e.text();
        text->loadUtf8(kFaultyPage);
        PageCheckDock *dock = pageCheckDockOf(e.w);
        QVERIFY(dock && !dock->isVisible());
        QSignalSpy finished(dock, &PageCheckDock::checkFinished);
        // F7 from the text, as the Tools menu's item.
        QTest::keyClick(text, Qt::Key_F7);
        QCOMPARE(text->utf8View(), QByteArrayView(kFaultyPage));
        QVERIFY(dock->isVisible());
        QTRY_COMPARE(finished.size(), 1);

        auto *list = dock->findChild<QTreeWidget *>("lstProblems");
        QTreeWidgetItem *unknown = rowWith(list, "<foo> is not recognized");
        QTreeWidgetItem *open = rowWith(list, "missing </b>");
        QVERIFY(unknown && open);
        QCOMPARE(unknown->text(0), "4");
        QCOMPARE(unknown->text(1), "17");
        QCOMPARE(unknown->text(2), "Error");
        QCOMPARE(open->text(0), "3");
        QCOMPARE(open->text(2), "Warning");
        QVERIFY(text->markedLines(TextControl::LineMark::Error).contains(3));
        QVERIFY(text->markedLines(TextControl::LineMark::Warning).contains(2));
        QVERIFY(dock->findChild<QLabel *>("lblCheckStatus")->text().contains("HTML5"));

        list->setFocus();
        list->setCurrentItem(unknown);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(text->caretByte(), kFaultyPage.indexOf("<foo>"));

        list->scrollToItem(open);
        // A double-click: a click, then a second press read as a double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(open).center());
        QCOMPARE(text->caretByte(), kFaultyPage.indexOf("<foo>"));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(open).center());
        QCOMPARE(text->caretByte(), kFaultyPage.indexOf("<b>"));
    }

    // Checking reads the text and nothing else: the text, what undo and redo do and the
    // modified flag are as they were.
    void checkLeavesTheDocumentAlone()
    {
        EditorFixture e;
        TextControl *text = e.text();
        QTest::keyClicks(text, "<p>a <foo>");
        text->undo();
        QTest::keyClicks(text, "<i>b");
        e.w.documentTable().setModified(1, false);
        const QString before = text->wholeText();

        PageCheckDock *dock = pageCheckDockOf(e.w);
        QSignalSpy finished(dock, &PageCheckDock::checkFinished);
        dock->checkActiveDocument();
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!text->markedLines(TextControl::LineMark::Warning).isEmpty());

        QCOMPARE(text->wholeText(), before);
        QVERIFY(!e.w.documentTable().state(1).modified);
        QVERIFY(!dock->isOutdated(text));
        QVERIFY(text->isUndoAvailable());
        QVERIFY(text->isRedoAvailable() == false);
        text->undo();
        QCOMPARE(text->wholeText(), QString());
        QVERIFY(text->isRedoAvailable());
    }

    // The list shows the active document's result; an edit marks it outdated, and an edit
    // during a check stops it.
    void followsTheActiveDocument()
    {
        EditorFixture e;
        e.w.show();
        TextControl *first = e.text();
        first->loadUtf8(kFaultyPage);
        PageCheckDock *dock = pageCheckDockOf(e.w);
        auto *list = dock->findChild<QTreeWidget *>("lstProblems");
        auto *status = dock->findChild<QLabel *>("lblCheckStatus");
        QSignalSpy finished(dock, &PageCheckDock::checkFinished);
        dock->checkActiveDocument();
        QTRY_COMPARE(finished.size(), 1);
        const int rows = list->topLevelItemCount();
        QVERIFY(rows > 0);

        DocumentWindow *second = e.w.CreateUntitledDocument();
        QCOMPARE(dock->shownText(), second->text());
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(status->text().contains("F7"));

        e.w.showDocumentWindow(e.w.documentWindow(1));
        QCOMPARE(dock->shownText(), first);
        QCOMPARE(list->topLevelItemCount(), rows);
        QVERIFY(!dock->isOutdated(first));

        first->setCaretByte(0);
        QTest::keyClicks(first, " ");
        QVERIFY(dock->isOutdated(first));
        QVERIFY(status->text().startsWith("Outdated"));
        QCOMPARE(list->topLevelItemCount(), rows);

        // A large page shows its progress; the next edit stops its check.
        QByteArray large = kFaultyPage;
        large.insert(large.indexOf("<p>"), QByteArray(3 * 1024 * 1024, 'x'));
        first->loadUtf8(large);
        dock->checkActiveDocument();
        QVERIFY(dock->isChecking(first));
        QVERIFY(dock->findChild<QProgressBar *>("prgCheck")->isVisible());
        QTest::keyClicks(first, " ");
        QVERIFY(!dock->isChecking(first));
        QVERIFY(status->text().contains("stopped"));
    }
};

QTEST_MAIN(TestPageCheckDock)
#include "tst_pagecheckdock.moc"
