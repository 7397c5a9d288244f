#include "editorfixture.h"
#include "privatexdg.h"

#include <QStandardPaths>
#include <QtTest>

class TestStandardKeys : public QObject
{
    Q_OBJECT
    // No web browser is known here: pages go to xdg-open.
    PrivateXdg m_xdg;

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void keysReachTheirCommands_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("fromText"); // typed in a document's text, else with no document open
        QTest::addColumn<QString>("expected");
        QTest::newRow("Ctrl+N new document") << (Qt::CTRL | Qt::Key_N) << true << "windows 2";
        QTest::newRow("Ctrl+N with no document") << (Qt::CTRL | Qt::Key_N) << false << "windows 1";
        QTest::newRow("Ctrl+O open") << (Qt::CTRL | Qt::Key_O) << true << "open dialog";
        QTest::newRow("Ctrl+O with no document") << (Qt::CTRL | Qt::Key_O) << false << "open dialog";
        QTest::newRow("Ctrl+S save, as the menu's Save") << (Qt::CTRL | Qt::Key_S) << true << "save dialog ''";
        QTest::newRow("Ctrl+Shift+S save as") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << true << "save dialog ''";
        QTest::newRow("Ctrl+W close document") << (Qt::CTRL | Qt::Key_W) << true << "windows 0";
        QTest::newRow("Ctrl+Q close the editor") << (Qt::CTRL | Qt::Key_Q) << true << "ended";
        QTest::newRow("F12 preview") << QKeyCombination(Qt::Key_F12) << true << "browser";
    }
    void keysReachTheirCommands()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, fromText);
        QFETCH(QString, expected);
        EditorFixture e;
        QSignalSpy ended(&e.w, &MainWindow::programEnded);
        e.w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
        QWidget *target = &e.w;
        if (fromText) {
            e.text()->setFocus();
            QTRY_VERIFY(e.text()->hasFocus());
            target = e.text();
        } else {
            e.w.activeDocument()->close();
            QTRY_VERIFY(e.w.documentWindows().isEmpty());
        }

        QTest::keyClick(target, key.key(), key.keyboardModifiers());

        if (expected.startsWith("windows "))
            QTRY_COMPARE(e.w.documentWindows().size(), expected.mid(8).toInt());
        else if (expected == "open dialog")
            QCOMPARE(e.desktop.openDialogs.size(), 1);
        else if (expected.startsWith("save dialog")) {
            QCOMPARE(e.desktop.saveDialogs.size(), 1);
            QCOMPARE(e.desktop.saveDialogs[0].fileName, QString());
        } else if (expected == "ended")
            QCOMPARE(ended.size(), 1);
        else if (expected == "browser") {
            QCOMPARE(e.desktop.launches.size(), 1);
            QCOMPARE(e.desktop.launches[0].program, "xdg-open");
        }
        if (fromText && e.w.documentWindow(1))
            QCOMPARE(e.w.documentWindow(1)->text()->wholeText(), QString()); // the key typed nothing
    }
};

QTEST_MAIN(TestStandardKeys)
#include "tst_standardkeys.moc"
