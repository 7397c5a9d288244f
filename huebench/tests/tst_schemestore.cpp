/*
 * Exercises SchemeStore against real INI files in a temporary folder: which sections and keys it
 * writes, how it gives out scheme numbers, how it treats values and lines it could not have
 * written itself, and how it reports and recovers from failed writes. init() gives every test
 * function and data row its own file name, so no run sees another's settings. Most tests build a
 * QSettings (or StoreSettings) on the file, wrap it in a SchemeStore, act through the store and
 * then read the raw bytes back. The last test starts two worker processes at once to check that
 * adding schemes under the lock never gives out one number twice.
 */
#include "schemestore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <chrono>
#include <future>

using namespace huebench;
using S = SchemeStore::Setting;

namespace {

// Five colour numbers, one per kind, used wherever a test needs a full scheme. layoutOnDisk shows
// they are written back as these exact decimals.
const std::array<int, kKindCount> kDefaults{12632256, 0, 16711680, 12583104, 16711935};

// A file that cannot be opened reads as empty bytes, so it compares like an empty file.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole file. The QFile closes at scope end, so the bytes are on disk before a store
// opens the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// lstat does not follow links, so the type of the entry itself is returned. A failed call leaves
// st zeroed and gives 0.
mode_t typeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & S_IFMT;
}

} // namespace

class TestSchemeStore : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_file;

private slots:
    // Keeps QStandardPaths from resolving to the user's real folders during the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init()
    {
        // init runs before every data row as well as every test, so the counter gives each of them
        // a new file: Huebench1.ini, Huebench2.ini and so on.
        static int n = 0;
        m_file = m_dir.filePath(QStringLiteral("Huebench%1.ini").arg(++n));
    }

    // A settings file that is not a regular file is not read (a FIFO would hang the start)
    // and never replaced (a linked device node stays one): the store starts empty, and every
    // write is refused with the reason. So is a write once the file was swapped for a link.
    void settingsThatAreNoRegularFileAreLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        // atStart false means a readable file is in place when the store reads, and the odd entry
        // replaces it only before the writes.
        QTest::addColumn<bool>("atStart");
        QTest::newRow("FIFO at start") << "fifo" << true;
        QTest::newRow("link to a device node at start") << "device" << true;
        QTest::newRow("link to a device node put in place later") << "device" << false;
    }
    void settingsThatAreNoRegularFileAreLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(bool, atStart);
        const QByteArray native = QFile::encodeName(m_file);
        QString odd = m_file;
        auto makeOdd = [&] {
            ::unlink(native.constData());
            if (kind == QLatin1String("fifo"))
                return ::mkfifo(native.constData(), 0600) == 0;
            odd = m_file + QStringLiteral(".node");
            if (::mknod(QFile::encodeName(odd).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                odd = QStringLiteral("/dev/null"); // not permitted to make one
            return ::symlink(QFile::encodeName(odd).constData(), native.constData()) == 0;
        };
        if (atStart)
            QVERIFY(makeOdd());
        else
            writeFile(m_file, "[Gradient]\nFont=Serif\n");

        // Runs in another thread so that a read blocked on the FIFO cannot hang the test itself.
        // The wait below is bounded.
        auto used = std::async(std::launch::async, [&] {
            StoreSettings settings(m_file);
            SchemeStore store(settings);
            const QString font = store.gradientSettings().font.value_or(QString());
            if (!atStart && !makeOdd())
                return QStringList{"could not make the link"};
            const bool saved = store.saveGradientFont(QStringLiteral("Sans"));
            const bool added = store.addScheme(QStringLiteral("new"), kDefaults, 0).has_value();
            // Results are returned by position and checked by index below: problem, font read,
            // written or refused, last error, file name.
            return QStringList{settings.problem(), font, saved || added ? "written" : "refused", store.lastError(),
                               store.fileName()};
        });
        // Opening the FIFO for writing and closing it again lets a blocked reader see end of file.
        // This is needed because the future from std::async blocks in its destructor until the
        // thread returns.
        if (used.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Lets the stuck reader go, each time it opens the FIFO again.
            while (used.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
                ::close(::open(native.constData(), O_WRONLY | O_NONBLOCK));
            QFAIL("reading the settings waited for a writer");
        }
        const QStringList got = used.get();
        // The odd entry keeps its type, which shows the store never replaced it with a regular
        // file.
        QCOMPARE(typeOf(odd), mode_t(kind == QLatin1String("fifo") ? S_IFIFO : S_IFCHR));
        QCOMPARE(got.value(2), QStringLiteral("refused"));
        // The problem is only known when the entry was odd at start. In the later case the font
        // was read normally as "Serif".
        QCOMPARE(got.value(0), atStart ? QStringLiteral("it is not a regular file") : QString());
        QCOMPARE(got.value(1), atStart ? QString() : QStringLiteral("Serif"));
        QCOMPARE(got.value(3), QStringLiteral("it is not a regular file"));
        QCOMPARE(got.value(4), m_file);
    }

    void layoutOnDisk()
    {
        {
            // The store and settings live in this block, so both are gone before the raw file is
            // read.
            QSettings settings(m_file, QSettings::IniFormat);
            SchemeStore store(settings);
            // The first scheme in an empty file takes number 1.
            QCOMPARE(store.addScheme(QStringLiteral("Sunset"), kDefaults, 0), 1);
            auto options = SchemeStore::defaultOptions();
            // Option index 1 is the [link] section, index 0 is [text], and 3 is [active] (see
            // settingKey below).
            options[1].bold = true;
            QVERIFY(store.saveOptions(options));
            QVERIFY(store.saveGradientFont(QStringLiteral("Nimbus Sans")));
            QVERIFY(store.saveGradientFontFace(true));
            QVERIFY(store.saveGradientColours(16711680, 0, 16777215));
        }
        // Values are on disk at once, under the sections and keys the tool has always used.
        const QString ini = QString::fromUtf8(readFile(m_file));
        // Booleans in the option sections and fontFace are stored as 1 or 0, colours as decimal
        // numbers, and the scheme's used flag as true. The [text], [visited] and [active] sections
        // appear even though only link was changed.
        for (const char *line :
             {"[schemes]", "scheme1\\title=Sunset", "scheme1\\background=12632256", "scheme1\\text=0",
              "scheme1\\link=16711680", "scheme1\\visited=12583104", "scheme1\\active=16711935",
              "scheme1\\used=true", "[link]", "text=Link", "Bold=1", "Italic=0", "Underline=0",
              "[Gradient]", "Font=Nimbus Sans", "fontFace=1", "startColor=16711680", "endColor=0",
              "backColor=16777215", "[text]", "[visited]", "[active]"}) {
            QVERIFY2(ini.contains(QLatin1String(line)), line);
        }
        // settingKey maps a setting and an index to the QSettings path: for schemes the index is
        // the scheme number, for options it selects the section.
        QCOMPARE(SchemeStore::settingKey(S::SchemeUsed, 12), QStringLiteral("schemes/scheme12/used"));
        QCOMPARE(SchemeStore::settingKey(S::OptionUnderline, 3), QStringLiteral("active/Underline"));
    }

    void firstAddMakesTheFolder()
    {
        const QString file = m_dir.filePath(QStringLiteral("new/folder/Huebench.ini"));
        QSettings settings(file, QSettings::IniFormat);
        SchemeStore store(settings);
        // Adding to a file whose folders do not exist yet creates them.
        QCOMPARE(store.addScheme(QStringLiteral("first"), kDefaults, 0), 1);
        QVERIFY(readFile(file).contains("scheme1\\title=first"));
    }

    void numbersAreNeverReused()
    {
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        QVERIFY(store.menuItems().isEmpty());
        QCOMPARE(store.addScheme(QStringLiteral("one"), kDefaults, 0), 1);
        QCOMPARE(store.addScheme(QStringLiteral("two"), kDefaults, 1), 2);
        QCOMPARE(store.addScheme(QStringLiteral("three"), kDefaults, 2), 3);
        QVERIFY(store.removeScheme(2));
        // Number 2 was removed but is not handed out again; the next scheme takes 4.
        QCOMPARE(store.addScheme(QStringLiteral("four"), kDefaults, 3), 4);
        QVERIFY(store.removeScheme(1));
        QCOMPARE(store.addScheme(QStringLiteral("five"), kDefaults, 4), 5);
        // A copy whose menu is behind still takes a number above every stored one.
        QCOMPARE(store.addScheme(QStringLiteral("six"), kDefaults, 0), 6);

        const QList<SchemeStore::MenuItem> items = store.menuItems();
        QCOMPARE(items.size(), 6);
        QCOMPARE(items[0].title, QStringLiteral("one"));
        // Removed schemes stay listed in number order but hidden, so items[0] and items[1] are
        // numbers 1 and 2.
        QVERIFY(!items[0].visible);
        QVERIFY(!items[1].visible);
        QVERIFY(items[2].visible);
        QCOMPARE(items[5].number, 6);
        // A removed scheme's title stays stored and readable.
        QCOMPARE(store.value(S::SchemeTitle, 2), QStringLiteral("two"));
    }

    void addStopsAtTwenty()
    {
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        for (int n = 1; n <= 20; ++n) {
            QCOMPARE(store.addScheme(QString::number(n), kDefaults, n - 1), n);
            // Six of the twenty are removed, but their numbers stay used, so the limit counts
            // numbers given out, not schemes in use.
            if (n % 3 == 0)
                QVERIFY(store.removeScheme(n));
        }
        const QByteArray before = readFile(m_file);
        // Number 21 would be above the limit: Add returns nothing, sets no error and leaves the
        // file byte for byte as it was.
        QCOMPARE(store.addScheme(QStringLiteral("too many"), kDefaults, 20), std::nullopt);
        QVERIFY(store.lastError().isEmpty()); // not a failure: the window says nothing
        QCOMPARE(readFile(m_file), before);
    }

    void schemeAboveTwentyListedButBlocksAdd()
    {
        writeFile(m_file, "[schemes]\nscheme1\\title=a\nscheme1\\used=true\n"
                          "scheme25\\title=far\nscheme25\\used=true\n");
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        const QList<SchemeStore::MenuItem> items = store.menuItems();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[1].number, 25);
        // A stored number already above twenty blocks further adds, while the scheme itself is
        // still listed.
        QCOMPARE(store.addScheme(QStringLiteral("x"), kDefaults, 25), std::nullopt);
    }

    void nothingListedWithoutFirstTitle()
    {
        writeFile(m_file, "[schemes]\nscheme2\\title=b\nscheme2\\used=true\n");
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        // The menu is built only when scheme 1 has a title, so a file holding only scheme 2 lists
        // nothing.
        QVERIFY(store.menuItems().isEmpty());
        // Number 1 was never given out, so Add takes it.
        QCOMPARE(store.addScheme(QStringLiteral("a"), kDefaults, 0), 1);
    }

    void optionsCountAsStoredWhenTheKeyExists_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("text");
        // options() is present only when the [text] section's text key exists, even with an empty
        // value. Other sections alone do not count.
        QTest::newRow("nothing stored") << QByteArray() << false << "";
        QTest::newRow("other rows only") << QByteArray("[link]\ntext=L\n") << false << "";
        QTest::newRow("empty text is still stored") << QByteArray("[text]\ntext=\n") << true << "";
        QTest::newRow("text stored") << QByteArray("[text]\ntext=Words\n") << true << "Words";
    }
    void optionsCountAsStoredWhenTheKeyExists()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, stored);
        QFETCH(QString, text);
        writeFile(m_file, ini);
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        const auto options = store.options();
        QCOMPARE(options.has_value(), stored);
        if (stored)
            QCOMPARE((*options)[0].text, text);
    }

    // Outside edits: nothing read may be trusted unless the tool could have written it.
    void spoiledValues_data()
    {
        // The same raw value is written into every colour, used, style and gradient key, and the
        // columns say how each kind of key takes it.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("colourCounts");
        QTest::addColumn<bool>("styleOn");
        QTest::addColumn<int>("used");
        const int never = int(SchemeStore::Used::Never), inUse = int(SchemeStore::Used::InUse),
                  removed = int(SchemeStore::Used::Removed);
        // Only "1" turns a style on. Any value except "true" that is present and unreadable marks
        // a scheme as removed.
        QTest::newRow("what the tool writes") << QByteArray("1") << true << true << removed;
        QTest::newRow("true") << QByteArray("true") << false << false << inUse;
        QTest::newRow("false") << QByteArray("false") << false << false << removed;
        // An empty value, an invalid variant and unreadable variant data all count as never used,
        // the same as a missing key.
        QTest::newRow("empty") << QByteArray("") << false << false << never;
        QTest::newRow("upper-case TRUE") << QByteArray("TRUE") << false << false << removed;
        QTest::newRow("word") << QByteArray("maybe") << false << false << removed;
        QTest::newRow("negative") << QByteArray("-1") << false << false << removed;
        QTest::newRow("huge number") << QByteArray("99999999999999999999999") << false << false
                                     << removed;
        // Colours must be whole numbers from 0 to 16777215. This value is one past that, so it is
        // dropped.
        QTest::newRow("just above white") << QByteArray("16777216") << false << false << removed;
        QTest::newRow("style two") << QByteArray("2") << true << false << removed;
        QTest::newRow("list") << QByteArray("1, 2") << false << false << removed;
        QTest::newRow("binary junk") << QByteArray("\x01\x02\xff\xfe\x7f") << false << false
                                     << removed;
        QTest::newRow("variant junk") << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10)")
                                      << false << false << never;
        // The byte array's text "12" still reads as a colour number, but not as a style.
        QTest::newRow("byte array") << QByteArray("@ByteArray(12)") << true << false << removed;
        QTest::newRow("invalid") << QByteArray("@Invalid()") << false << false << never;
    }
    void spoiledValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, colourCounts);
        QFETCH(bool, styleOn);
        QFETCH(int, used);
        QByteArray ini = "[schemes]\nscheme1\\title=t\n";
        for (const char *key : {"background", "text", "link", "visited", "active", "used"})
            ini += "scheme1\\" + QByteArray(key) + '=' + value + '\n';
        ini += "[text]\ntext=T\nBold=" + value + "\nItalic=" + value + "\nUnderline=" + value + '\n';
        ini += "[Gradient]\nfontFace=" + value + "\nstartColor=" + value + "\nendColor=" + value
               + "\nbackColor=" + value + '\n';
        writeFile(m_file, ini);

        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        // Used is compared as an int because the column holds the enum values as ints.
        QCOMPARE(int(store.schemeUsed(1)), used);
        for (const std::optional<int> &colour : store.scheme(1).colours)
            QCOMPARE(colour.has_value(), colourCounts);
        const auto options = store.options();
        QVERIFY(options.has_value());
        QCOMPARE((*options)[0].bold, styleOn);
        QCOMPARE((*options)[0].underline, styleOn);
        // The [link] section was never written, so its style stays off whatever the value.
        QCOMPARE((*options)[1].bold, false);
        const SchemeStore::GradientSettings g = store.gradientSettings();
        QCOMPARE(g.startColour.has_value(), colourCounts);
        QCOMPARE(g.backColour.has_value(), colourCounts);
        QCOMPARE(g.fontFace.value_or(false), styleOn);
        // The store stays usable.
        QVERIFY(store.addScheme(QStringLiteral("after"), kDefaults, 1).has_value());
    }

    void unreadableFileIsKeptBeforeTheFirstWrite()
    {
        // The unclosed section and the control bytes make the file unreadable as a whole, while
        // the lines before them still load.
        const QByteArray spoiled = "[schemes]\nscheme1\\title=Kept\nscheme1\\used=true\n"
                                   "[broken\nno equals sign here\n\x01\x02\xff\n";
        writeFile(m_file, spoiled);
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        // What could be read is there.
        QCOMPARE(store.value(S::SchemeTitle, 1), QStringLiteral("Kept"));
        QCOMPARE(store.menuItems().size(), 1);
        // No copy is made and the file is not touched until the store writes.
        QVERIFY(store.keptCopy().isEmpty()); // reading alone changes nothing
        QCOMPARE(readFile(m_file), spoiled);

        // The first write keeps the original bytes beside the file as ".unreadable" before it
        // replaces them.
        QVERIFY(store.saveGradientFontFace(true));
        const QString copy = store.keptCopy();
        QCOMPARE(copy, m_file + QStringLiteral(".unreadable"));
        QCOMPARE(readFile(copy), spoiled);
        QVERIFY(readFile(m_file) != spoiled);

        // Only once: the next write leaves the copy alone.
        QVERIFY(store.saveGradientFontFace(false));
        QCOMPARE(readFile(copy), spoiled);
        // Later writes neither overwrite the copy nor add a numbered one.
        QVERIFY(!QFile::exists(m_file + QStringLiteral(".unreadable-2")));
    }

    void readableFileIsNotCopied()
    {
        writeFile(m_file, "[text]\ntext=T\n");
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        // A file that reads cleanly and holds nothing a rewrite would lose is written over without
        // a copy.
        QVERIFY(store.saveGradientFontFace(true));
        QVERIFY(store.keptCopy().isEmpty());
        QVERIFY(!QFile::exists(m_file + QStringLiteral(".unreadable")));
    }

    // Lines a rewrite would drop are kept in a copy beside the file before the first one.
    void readableFileWithLinesNotWrittenBack_data()
    {
        // Comments, stray lines, trailing comments and keys repeated across sections would be lost
        // on a rewrite, so the store copies the file to ".orig" first.
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("copied");
        QTest::newRow("comment line") << QByteArray("; my colours\n[text]\ntext=T\n") << true;
        QTest::newRow("hash comment") << QByteArray("[text]\n  # old: Words\ntext=T\n") << true;
        QTest::newRow("line without equals") << QByteArray("[text]\nstray words\ntext=T\n") << true;
        QTest::newRow("comment after a value") << QByteArray("[text]\ntext=T ; was W\n") << true;
        QTest::newRow("key given twice") << QByteArray("[text]\ntext=A\n[link]\nx=1\n[text]\ntext=B\n")
                                         << true;
        // Quoted values holding ";", blank lines, CR LF endings and blanks around "=" are formats
        // the store reads back and writes again, so they need no copy.
        QTest::newRow("as the store writes it")
            << QByteArray("[text]\nBold=1\ntext=T\n\n[schemes]\nscheme1\\title=\"a;b\"\n") << false;
        QTest::newRow("blanks and CR LF") << QByteArray("\r\n[text]\r\n  text = T \r\n\r\n") << false;
    }
    void readableFileWithLinesNotWrittenBack()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, copied);
        writeFile(m_file, ini);
        QSettings settings(m_file, QSettings::IniFormat);
        // The file must be readable here, so that the ".orig" rule is checked, not the
        // ".unreadable" one.
        QCOMPARE(settings.status(), QSettings::NoError);
        SchemeStore store(settings);
        QVERIFY(store.saveGradientFontFace(true));
        const QString copy = m_file + QStringLiteral(".orig");
        QCOMPARE(store.keptCopy(), copied ? copy : QString());
        QCOMPARE(QFile::exists(copy), copied);
        if (copied)
            QCOMPARE(readFile(copy), ini);
        QVERIFY(readFile(m_file).contains("fontFace=1"));
        QVERIFY(store.saveGradientFontFace(false));
        QVERIFY(!QFile::exists(copy + QStringLiteral("-2")));
    }

    // Writes that fail say why, and a failed write does not spoil the ones after it.
    void writeFailsWhileTheFileIsAFolder()
    {
        // A folder at the file's path makes every write fail.
        QVERIFY(QDir().mkpath(m_file));
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        QCOMPARE(store.addScheme(QStringLiteral("lost"), kDefaults, 0), std::nullopt);
        QVERIFY(!store.lastError().isEmpty());
        QVERIFY(!store.saveGradientFontFace(true));
        QVERIFY(!store.lastError().isEmpty());
        // What could not be written is still there for this run.
        QCOMPARE(store.gradientSettings().fontFace, std::optional<bool>(true));

        QVERIFY(QDir(m_file).removeRecursively());
        // Once the folder is gone the next write succeeds and clears the last error.
        QVERIFY(store.saveGradientColours(1, 2, 3));
        QVERIFY(store.lastError().isEmpty());
        // The scheme that was refused never reaches the file: another copy may have taken
        // its number since.
        const QByteArray ini = readFile(m_file);
        QVERIFY(ini.contains("startColor=1"));
        QVERIFY(!ini.contains("lost"));
        // The refused scheme is not written back later, because its number may have been taken by
        // another copy in the meantime.
        QVERIFY(!ini.contains("scheme1"));
    }

    void addWithoutTheLockStoresNothing()
    {
        // An existing folder with this name holds the lock, so Add waits the short time set below
        // and then gives up.
        QVERIFY(QDir().mkpath(m_file + QStringLiteral(".schemes.lock")));
        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        store.setLockWait(50);
        QCOMPARE(store.addScheme(QStringLiteral("x"), kDefaults, 0), std::nullopt);
        // The error names the lock path.
        QVERIFY(store.lastError().contains(QStringLiteral(".schemes.lock")));
        // Only adding schemes takes the lock, so other settings are still written.
        QVERIFY(store.saveGradientFontFace(true)); // other settings need no lock
        QVERIFY(!readFile(m_file).contains("scheme"));
    }

    // Two running copies add schemes to one file at the same time: every scheme written in
    // full is there afterwards, each under its own number.
    void twoCopiesAddingAtOnce()
    {
        // An existing setting that must survive both workers' writes.
        writeFile(m_file, "[text]\ntext=Kept\n");
        QProcess first;
        QProcess second;
        // STORE_WORKER is the path of a helper program. Each worker adds nine schemes to the file
        // and prints one number per line, which is collected below.
        first.start(QStringLiteral(STORE_WORKER), {m_file, QStringLiteral("first"), QStringLiteral("9")});
        second.start(QStringLiteral(STORE_WORKER), {m_file, QStringLiteral("second"), QStringLiteral("9")});
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QList<int> numbers;
        for (QProcess *p : {&first, &second}) {
            for (const QByteArray &line : p->readAllStandardOutput().split('\n')) {
                if (!line.isEmpty())
                    numbers << line.toInt();
            }
        }
        QCOMPARE(numbers.size(), 18);

        QSettings settings(m_file, QSettings::IniFormat);
        SchemeStore store(settings);
        QSet<QString> titles;
        for (const int n : numbers) {
            QCOMPARE(store.schemeUsed(n), SchemeStore::Used::InUse);
            titles << store.value(S::SchemeTitle, n);
            const auto colours = store.scheme(n).colours;
            // The check expects each worker scheme's colours to count up from the last digit of
            // its title, one per kind, so a scheme written only in part is caught.
            const int i = store.value(S::SchemeTitle, n).right(1).toInt();
            for (int kind = 0; kind < kKindCount; ++kind)
                QCOMPARE(colours[size_t(kind)], std::optional<int>(i + kind));
        }
        // Eighteen different titles under eighteen numbers means no number was written twice, one
        // scheme over another.
        QCOMPARE(titles.size(), 18); // no number given out twice
        QCOMPARE(store.menuItems().size(), 18);
        // The [text] value written before the workers started is still there after all their
        // writes.
        QCOMPARE(store.value(S::OptionText, 0), QStringLiteral("Kept"));
    }
};

QTEST_GUILESS_MAIN(TestSchemeStore)
#include "tst_schemestore.moc"
