// What main() hands over to: the main window, loaded, with the files named on the command
// line open and a recovery keeper that writes its copies when the session ends unasked.

#include "scripteddesktop.h"
#include "shell/application.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "shell/recoverykeeper.h"
#include "text/textcontrol.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

class TestApplication : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The recovery folder lies under it.
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir->filePath("state")));
    }

    void startOpensTheNamedFilesInPlaceOfUntitled()
    {
        const QString path = m_dir->filePath("page.htm");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<P>named");
        file.close();

        ScriptedDesktop desktop;
        EditorApplication editor(desktop, {path});
        QVERIFY(!editor.mainWindow());
        editor.start();
        MainWindow *w = editor.mainWindow();
        QVERIFY(w);
        QCOMPARE(w->documentWindows().size(), 1);
        QCOMPARE(w->activeDocument()->filePath(), path);
        QCOMPARE(w->activeDocument()->text()->wholeText(), QStringLiteral("<P>named"));
        QVERIFY(desktop.messages.isEmpty());
    }

    void sessionEndingUnaskedWritesTheRecoveryCopies()
    {
        ScriptedDesktop desktop;
        EditorApplication editor(desktop, {});
        editor.start();
        MainWindow *w = editor.mainWindow();
        QVERIFY(w->findChild<RecoveryKeeper *>());
        QTest::keyClicks(w->activeDocument()->text(), "kept");
        // No copy yet: the keeper waits for a pause in typing.
        QVERIFY(copies().isEmpty());
        QVERIFY(!w->sessionEnding(false));
        const QStringList written = copies();
        QCOMPARE(written.size(), 1);
        const std::optional<RecoveryCopy> copy = readRecoveryFile(written.first());
        QVERIFY(copy);
        QCOMPARE(copy->text, QByteArray("kept"));
    }

private:
    QStringList copies() const
    {
        QStringList out;
        QDirIterator it(m_dir->path(), {QStringLiteral("*.copy")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
