#include "core/commandline.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("textHas");
        const QStringList none;
        QTest::newRow("no arguments") << QStringList{} << int(CommandLine::Run) << none << "";
        QTest::newRow("relative names from the start folder")
            << QStringList{"page.htm", "sub/../other.html"} << int(CommandLine::Run)
            << QStringList{"/start/here/page.htm", "/start/here/other.html"} << "";
        QTest::newRow("absolute name kept") << QStringList{"/tmp/a b.htm"} << int(CommandLine::Run)
                                            << QStringList{"/tmp/a b.htm"} << "";
        QTest::newRow("a dash-named file after --") << QStringList{"--", "-v"} << int(CommandLine::Run)
                                                    << QStringList{"/start/here/-v"} << "";
        QTest::newRow("--version") << QStringList{"--version"} << int(CommandLine::ShowVersion) << none
                                   << "markwell 1.00\n";
        QTest::newRow("-v") << QStringList{"-v"} << int(CommandLine::ShowVersion) << none << "1.00";
        QTest::newRow("--help") << QStringList{"--help"} << int(CommandLine::ShowHelp) << none
                                << "Usage: markwell [options] [FILE...]";
        QTest::newRow("--help wins over files") << QStringList{"a.htm", "-h"} << int(CommandLine::ShowHelp) << none
                                                << "--version";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << int(CommandLine::Error) << none << "bogus";
        QTest::newRow("Qt's own options and their values are left to Qt")
            << QStringList{"-style", "fusion", "--platform=offscreen", "-reverse", "page.htm"} << int(CommandLine::Run)
            << QStringList{"/start/here/page.htm"} << "";
        QTest::newRow("an unknown word after one dash is one option, not letters")
            << QStringList{"-stylee"} << int(CommandLine::Error) << none << "Unknown option 'stylee'";
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QStringList, files);
        QFETCH(QString, textHas);
        const CommandLine line = ParseCommandLine(QStringList{"markwell"} + arguments, "/start/here");
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.files, files);
        QVERIFY2(line.text.contains(textHas), qPrintable(line.text));
    }

    // The program answers --help and --version itself, before it needs a display.
    void programAnswersWithoutDisplay_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::addColumn<bool>("display");
        QTest::newRow("--version") << "--version" << 0 << "markwell 1.00\n" << "" << false;
        QTest::newRow("--help") << "--help" << 0 << "Usage: markwell" << "" << false;
        QTest::newRow("unknown option") << "--bogus" << 1 << "" << "Unknown option 'bogus'" << false;
        QTest::newRow("Qt's own option") << "-platform xcb --version" << 0 << "markwell 1.00\n" << "" << true;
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
        program.start(QStringLiteral(MARKWELL_PROGRAM), argument.split(' '));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
