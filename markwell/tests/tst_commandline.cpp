/*
 * Checks how the program turns its arguments into an action, a list of absolute file names and an
 * answer text, and how file names held as bytes pass through a QString and back unchanged. Each
 * table-driven slot has a _data function whose addColumn order and types must match the QFETCH
 * lines of the slot it feeds. The last test starts the built program as a child process with no
 * display, so the help, version and error answers can only succeed if they come before any window
 * system is needed.
 */
#include "core/app/commandline.h"
#include "core/files/nativename.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        // Each row holds the arguments after the program name, the expected action stored as an
        // int, the expected absolute files and a piece the answer text must contain; an empty
        // textHas matches any text, because every string contains the empty string.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("textHas");
        const QStringList none;
        QTest::newRow("no arguments") << QStringList{} << int(CommandLine::Run) << none << "";
        // Relative names are joined to the start folder and their dot-dot parts are resolved, so
        // sub/../other.html becomes /start/here/other.html.
        QTest::newRow("relative names from the start folder")
            << QStringList{"page.htm", "sub/../other.html"} << int(CommandLine::Run)
            << QStringList{"/start/here/page.htm", "/start/here/other.html"} << "";
        QTest::newRow("absolute name kept") << QStringList{"/tmp/a b.htm"} << int(CommandLine::Run)
                                            << QStringList{"/tmp/a b.htm"} << "";
        // After --, -v is taken as a file name and joined to the start folder like any relative
        // name, not read as the version option.
        QTest::newRow("a dash-named file after --") << QStringList{"--", "-v"} << int(CommandLine::Run)
                                                    << QStringList{"/start/here/-v"} << "";
        QTest::newRow("--version") << QStringList{"--version"} << int(CommandLine::ShowVersion) << none
                                   << "markwell 1.00\n";
        QTest::newRow("-v") << QStringList{"-v"} << int(CommandLine::ShowVersion) << none << "1.00";
        QTest::newRow("--help") << QStringList{"--help"} << int(CommandLine::ShowHelp) << none
                                << "Usage: markwell [options] [FILE...]";
        // Help takes precedence even when a file name comes first: files stays empty, and the help
        // text is expected to list --version.
        QTest::newRow("--help wins over files") << QStringList{"a.htm", "-h"} << int(CommandLine::ShowHelp) << none
                                                << "--version";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << int(CommandLine::Error) << none << "bogus";
        // The Qt option -style takes its value as a separate word, so fusion must not be taken for
        // a file; only page.htm is left.
        QTest::newRow("Qt's own options and their values are left to Qt")
            << QStringList{"-style", "fusion", "--platform=offscreen", "-reverse", "page.htm"} << int(CommandLine::Run)
            << QStringList{"/start/here/page.htm"} << "";
        // -stylee is reported whole as one unknown option rather than being split into
        // single-letter options.
        QTest::newRow("an unknown word after one dash is one option, not letters")
            << QStringList{"-stylee"} << int(CommandLine::Error) << none << "Unknown option 'stylee'";
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QStringList, files);
        QFETCH(QString, textHas);
        // The program name comes first because parseCommandLine receives the whole argument list;
        // /start/here is passed as the start folder, so no real folder has to exist.
        const CommandLine line = parseCommandLine(QStringList{"markwell"} + arguments, "/start/here");
        QCOMPARE(int(line.action), action);
        QCOMPARE(line.files, files);
        // On failure QVERIFY2 prints the whole text, so a changed help or version line is easy to
        // see.
        QVERIFY2(line.text.contains(textHas), qPrintable(line.text));
    }

    // File names are bytes: any of them comes back from the QString it was read into, and
    // valid UTF-8 reads as Qt reads it.
    void fileNameBytes_data()
    {
        // native holds the bytes a name has on the system; readable is how that name should look
        // to a user, with malformed sequences shown as replacement characters. These rows fix how
        // many replacement characters each malformed sequence gives.
        QTest::addColumn<QByteArray>("native");
        QTest::addColumn<QString>("readable");
        const QString bad(QChar::ReplacementCharacter);
        QTest::newRow("ASCII") << QByteArray("/tmp/a b.htm") << "/tmp/a b.htm";
        QTest::newRow("UTF-8, two to four bytes") << QByteArray("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")
                                                  << QStringLiteral("caf\u00E9 \u20AC \U0001F600");
        QTest::newRow("Latin-1 byte") << QByteArray("caf\xE9.htm") << "caf" + bad + ".htm";
        QTest::newRow("0xFF and a lead byte cut short at the end")
            << QByteArray("\xFF-\xE2\x82") << bad + "-" + bad + bad;
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << "a" + bad + bad;
        QTest::newRow("surrogate written as UTF-8") << QByteArray("\xED\xB3\xA9") << bad + bad + bad;
        QTest::newRow("bad byte after a four-byte character")
            << QByteArray("\xF0\x9F\x98\x80\xE9") << QStringLiteral("\U0001F600") + bad;
    }
    void fileNameBytes()
    {
        QFETCH(QByteArray, native);
        QFETCH(QString, readable);
        const QString name = fileNameFromNative(native);
        // The round trip from bytes to QString and back must give exactly the starting bytes,
        // valid UTF-8 or not; readableFileName is only for display and may lose bytes.
        QCOMPARE(fileNameToNative(name), native);
        QCOMPARE(readableFileName(name), readable);
        // hasRawBytes must be true exactly when the bytes are not valid UTF-8.
        QCOMPARE(hasRawBytes(name), !QUtf8StringView(native).isValidUtf8());
        // Only names that are valid UTF-8 are stored as Qt's own decoding; names with raw bytes
        // are held in a form that only the round trip checks.
        if (!hasRawBytes(name))
            QCOMPARE(name, QString::fromUtf8(native));
    }

    // The program's own arguments keep their bytes, relative names joined to a start folder
    // that may itself not be UTF-8.
    void argumentBytesKept()
    {
        QTemporaryDir dir;
        // The start folder's own name is not valid UTF-8, so the join below has to keep bytes from
        // both of its parts.
        const QByteArray folder = QFile::encodeName(dir.path()) + "/d\xE9";
        QVERIFY(::mkdir(folder.constData(), 0700) == 0);
        // The guard removes the folder even when a QVERIFY below returns early. Being declared
        // after dir, it runs before dir is destroyed.
        const auto removeFolder = qScopeGuard([&folder] { ::rmdir(folder.constData()); });
        const QString old = QDir::currentPath();
        // The process's current folder is changed only long enough to read it back with
        // currentFolderFromNative, then restored, so later tests run from where they started.
        QVERIFY(::chdir(folder.constData()) == 0);
        const QString start = currentFolderFromNative();
        QDir::setCurrent(old);
        // argv as main receives it: the program name, then one relative and one absolute name,
        // neither of them valid UTF-8.
        const char *argv[] = {"markwell", "p\xFF.htm", "/abs/\xE9.htm"};
        const CommandLine line = parseCommandLine(argumentsFromNative(3, argv), start);
        QCOMPARE(int(line.action), int(CommandLine::Run));
        QCOMPARE(line.files.size(), 2);
        // Only the byte forms are compared, since a readable form would lose the invalid bytes.
        QCOMPARE(fileNameToNative(line.files[0]), folder + "/p\xFF.htm");
        QCOMPARE(fileNameToNative(line.files[1]), QByteArray("/abs/\xE9.htm"));
    }

    // The program answers --help and --version itself, before it needs a display.
    void programAnswersWithoutDisplay_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // display chooses the platform the child is given: offscreen when true, xcb when false.
        QTest::addColumn<bool>("display");
        QTest::newRow("--version") << "--version" << 0 << "markwell 1.00\n" << "" << false;
        QTest::newRow("--help") << "--help" << 0 << "Usage: markwell" << "" << false;
        QTest::newRow("unknown option") << "--bogus" << 1 << "" << "Unknown option 'bogus'" << false;
        // Qt's -platform option and its value are passed over, so --version is still answered.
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
        // With both display variables removed, the xcb platform has no server to reach.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        // Without a display only an answer given before the application starts can succeed.
        env.insert("QT_QPA_PLATFORM", display ? "offscreen" : "xcb");
        program.setProcessEnvironment(env);
        // The argument string is split on spaces so that one row can pass an option together with
        // its value; no single argument can contain a space.
        program.start(QStringLiteral(MARKWELL_PROGRAM), argument.split(' '));
        // Bounds a hung child at 30 seconds; waitForFinished returns false when the time runs out.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError());
        // An empty expected out means nothing may be printed; otherwise the output only has to
        // begin with it, so further help lines are allowed.
        QVERIFY2(out.isEmpty() ? stdOut.isEmpty() : stdOut.startsWith(out), qPrintable(stdOut));
        // An empty err is contained in any text, so rows that expect no error accept whatever
        // appears on standard error.
        QVERIFY2(stdErr.contains(err), qPrintable(stdErr));
    }
};

// Starts a QCoreApplication without a GUI: nothing in these tests opens a window, and display-less
// behaviour is checked in the child process instead.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
