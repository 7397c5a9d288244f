/*
 * Tests the command line twice over: in process through parseCommandLine, and by starting the
 * built program at HUEBENCH_PROGRAM as a child process. The parse rows check the chosen action and
 * a piece of the reply text. The process rows check the exit code, a stdout prefix and a stderr
 * piece. They run with no display variables, so a reply only comes through when the program gives
 * it before the window system is needed.
 */
#include "commandline.h"

#include <QProcess>
#include <QtTest>

using huebench::CommandLine;

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("textHas");
        // An empty textHas always matches, since every text contains the empty string, so such
        // rows check the action alone.
        QTest::newRow("no arguments") << QStringList{} << int(CommandLine::Run) << "";
        QTest::newRow("--version") << QStringList{"--version"} << int(CommandLine::ShowVersion) << "huebench 1.00\n";
        QTest::newRow("--help") << QStringList{"-h"} << int(CommandLine::ShowHelp) << "Usage: huebench [options]";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << int(CommandLine::Error) << "bogus";
        QTest::newRow("it takes no files") << QStringList{"page.htm"} << int(CommandLine::Error) << "page.htm";
        // Qt's options pass through whether their value follows as a separate word or after '='.
        QTest::newRow("Qt's own options and their values are left to Qt")
            << QStringList{"-style", "fusion", "-platform=offscreen"} << int(CommandLine::Run) << "";
        QTest::newRow("an unknown word after one dash is one option, not letters")
            << QStringList{"-stylee"} << int(CommandLine::Error) << "Unknown option 'stylee'";
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, textHas);
        // The program name is prepended as the first argument, as in a real argument list.
        const CommandLine line = huebench::parseCommandLine(QStringList{"huebench"} + arguments);
        QCOMPARE(int(line.action), action);
        QVERIFY2(line.text.contains(textHas), qPrintable(line.text));
    }

    // Apart from the last row, the rows run on the xcb platform with no display, where a started
    // GUI application could not connect. The right output and exit code there show the answer came
    // before the application started.
    void programAnswersWithoutDisplay_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("display");
        QTest::newRow("--version") << "--version" << 0 << "huebench 1.00\n" << "" << false;
        QTest::newRow("--help") << "--help" << 0 << "Usage: huebench" << "" << false;
        QTest::newRow("unknown option") << "--bogus" << 1 << "" << "Unknown option 'bogus'" << false;
        QTest::newRow("Qt's own option") << "-platform xcb --version" << 0 << "huebench 1.00\n" << "" << true;
    }
    void programAnswersWithoutDisplay()
    {
        QFETCH(QString, argument);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(bool, display);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // Without a display only an answer given before the application starts can succeed.
        env.insert("QT_QPA_PLATFORM", display ? "offscreen" : "xcb");
        program.setProcessEnvironment(env);
        // The argument text is split on single blanks, so the last row passes three separate
        // arguments.
        program.start(QStringLiteral(HUEBENCH_PROGRAM), argument.split(' '));
        // This waits up to 30 seconds; a program stuck trying to reach a display fails here and
        // never reaches the output checks.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        // An empty expected output means stdout must stay empty; otherwise only a prefix is
        // compared, so the whole help text need only begin with "Usage: huebench".
        QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
