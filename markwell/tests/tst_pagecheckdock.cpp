#include "showandfocus.h"

#include "core/app/editorsettings.h"
#include "shell/pagecheckdock.h"
#include "shell/tagtools.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

#include <unistd.h>

namespace {
// Line 3: an element left open; line 4: an unknown element behind two tabs (column 17).
const QByteArray kFaultyPage = "<!DOCTYPE html>\n"
                               "<html><head><title>t</title></head><body>\n"
                               "<p>a <b>bold</p>\n"
                               "\t\t<foo>x</foo>\n"
                               "</body></html>\n";

// Elements nested so deep that HTML Tidy crashes on them.
const QByteArray kDeepPage = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n" + QByteArray("<ul><li>\n").repeated(100000);
// Elements left open that keep HTML Tidy busy for minutes.
const QByteArray kSlowPage = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n" + QByteArray("<b>x\n").repeated(100000);

// This process's children: the checkers under way, as they are not yet reaped.
QList<int> childProcesses()
{
    QList<int> children;
    const QByteArray self = " " + QByteArray::number(::getpid()) + " ";
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the parent follows the state after the name's ")".
        const QByteArray line = stat.readAll();
        const qsizetype close = line.lastIndexOf(')');
        if (close >= 0 && line.mid(close + 2).mid(1).startsWith(self))
            children << entry.toInt();
    }
    return children;
}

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

    // A page that crashes HTML Tidy ends the check, not the editor; the dock says why and lists
    // nothing, and the page is as it was.
    void crashEndsOnlyTheCheck()
    {
        EditorFixture e;
        TextControl *text = e.text();
        text->loadUtf8(kDeepPage);
        PageCheckDock *dock = pageCheckDockOf(e.w);
        QSignalSpy finished(dock, &PageCheckDock::checkFinished);
        dock->checkActiveDocument();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 60000);
        const QString status = dock->findChild<QLabel *>("lblCheckStatus")->text();
        QVERIFY2(status.startsWith("The check stopped: the checker "), qPrintable(status));
        QCOMPARE(dock->findChild<QTreeWidget *>("lstProblems")->topLevelItemCount(), 0);
        QVERIFY(!dock->findChild<QPushButton *>("cmdStopCheck")->isVisible());
        QVERIFY(text->utf8View() == QByteArrayView(kDeepPage));
        QVERIFY(childProcesses().isEmpty());

        // The next check of a sound page lists its problems again.
        text->loadUtf8(kFaultyPage);
        dock->checkActiveDocument();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 60000);
        QVERIFY(dock->findChild<QLabel *>("lblCheckStatus")->text().startsWith("HTML Tidy found"));
    }

    // Stop, an edit, closing the document and quitting each end a check under way at once,
    // however long HTML Tidy would go on: its process is gone.
    void everyWayOutEndsTheCheck_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Stop") << "stop";
        QTest::newRow("an edit") << "edit";
        QTest::newRow("closing the document") << "close";
        QTest::newRow("quitting") << "quit";
    }
    void everyWayOutEndsTheCheck()
    {
        QFETCH(QString, way);
        auto e = std::make_unique<EditorFixture>();
        e->w.show();
        TextControl *text = e->text();
        text->loadUtf8(kSlowPage);
        PageCheckDock *dock = pageCheckDockOf(e->w);
        auto *stop = dock->findChild<QPushButton *>("cmdStopCheck");
        auto *status = dock->findChild<QLabel *>("lblCheckStatus");
        QVERIFY(stop && !stop->isVisible());
        QSignalSpy finished(dock, &PageCheckDock::checkFinished);
        dock->checkActiveDocument();
        QVERIFY(stop->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(childProcesses().size() == 1, 30000);
        if (way == "stop") {
            QTest::mouseClick(stop, Qt::LeftButton);
            QVERIFY(!dock->isChecking(text));
            QVERIFY(!stop->isVisible());
            QCOMPARE(status->text(), "The check stopped: you stopped it; F7 checks the page again.");
        } else if (way == "edit") {
            QTest::keyClicks(text, " ");
            QVERIFY(!dock->isChecking(text));
            QVERIFY(status->text().startsWith("The check stopped because the page changed"));
        } else if (way == "close") {
            e->w.documentTable().setModified(1, false);
            QVERIFY(e->w.documentWindow(1)->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!dock->shownText());
        } else {
            e.reset();
            // The editor's windows are gone and with them the checker, without waiting.
            QCOMPARE(childProcesses(), QList<int>());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 30000);
        QCOMPARE(finished.size(), 0);
    }
};

QTEST_MAIN(TestPageCheckDock)
#include "tst_pagecheckdock.moc"
