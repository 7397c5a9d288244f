/*
 * Checks the export helpers without a GUI: how a menu title becomes a display name and a file
 * name, how a scheme is rendered as CSS custom properties and as a GIMP palette, and how
 * writeExport stores text. Each data row pairs an input with the exact text expected, so any
 * change to spacing, order or wording of the output fails here. writeExport is checked both for
 * UTF-8 output and for a non-empty reason string on failure.
 */
#include "schemeexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace huebench;

// Lets Scheme be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(huebench::Scheme)

class TestSchemeExport : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "Ocean" << "Ocean" << "Ocean.gpl";
        // A single "&" marks an access key and is dropped, while "&&" becomes one literal "&".
        QTest::newRow("access key and a doubled ampersand") << "&Sea && Sky" << "Sea & Sky"
                                                            << "Sea & Sky.gpl";
        // A title that is empty, or empty once the access-key mark is dropped, is named
        // "Untitled".
        QTest::newRow("none after Reset") << "" << "Untitled" << "Untitled.gpl";
        QTest::newRow("only an access-key mark") << "&" << "Untitled" << "Untitled.gpl";
        // In the file name each "/" becomes "-", a leading "." becomes "-" and the line break
        // becomes a space, so "../a/b\nc" gives "-.-a-b c". The second dot is kept because it is
        // no longer leading.
        QTest::newRow("folders and a line break") << "../a/b\nc" << "../a/b c" << "-.-a-b c.gpl";
        QTest::newRow("hidden file") << ".profile" << ".profile" << "-profile.gpl";
    }
    void names()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QCOMPARE(schemeDisplayName(title), name);
        QCOMPARE(exportFileName(title, QStringLiteral("gpl")), fileName);
    }

    void customProperties_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("css");
        // The title's access-key mark is dropped in the header comment, and every kind has a
        // value, so no line carries a note.
        QTest::newRow("default") << Scheme::defaults() << "&Default"
                                 << "/* Default */\n"
                                    ":root {\n"
                                    "  --background: #C0C0C0;\n"
                                    "  --text: #000000;\n"
                                    "  --link: #0000FF;\n"
                                    "  --visited: #C000C0;\n"
                                    "  --active: #FF00FF;\n"
                                    "}\n";
        // A default-constructed Scheme leaves every kind unset. Only kinds 0 and 3 are given here.
        Scheme partly;
        partly.colours[0] = 0x102030; // blue 0x10, green 0x20, red 0x30
        // 255 is red alone in this byte order, so visited comes out as #FF0000.
        partly.colours[3] = 255;
        QTest::newRow("unset kinds give their stand-ins")
            << partly << "Night */ x"
            << "/* Night * / x */\n"
               ":root {\n"
               "  --background: #302010;\n"
               "  --text: #000000; /* unset: #000000 stands in */\n"
               "  --link: #0000FF; /* unset: #0000FF stands in */\n"
               "  --visited: #FF0000;\n"
               "  --active: #FF00FF; /* unset: #FF00FF stands in */\n"
               "}\n";
    }
    void customProperties()
    {
        QFETCH(Scheme, scheme);
        QFETCH(QString, title);
        QFETCH(QString, css);
        QCOMPARE(cssCustomProperties(scheme, title), css);
    }

    void palette_data()
    {
        QTest::addColumn<Scheme>("scheme");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("gpl");
        // Each channel is right-aligned to width three, then a tab and the kind's label, with five
        // columns declared.
        QTest::newRow("default") << Scheme::defaults() << "Default"
                                 << "GIMP Palette\n"
                                    "Name: Default\n"
                                    "Columns: 5\n"
                                    "#\n"
                                    "192 192 192\tBackground\n"
                                    "  0   0   0\tText\n"
                                    "  0   0 255\tLink\n"
                                    "192   0 192\tVisited link\n"
                                    "255   0 255\tActive link\n";
        Scheme reset;
        // 0x0A0B0C is printed red first, so the line reads " 12  11  10".
        reset.colours[1] = 0x0A0B0C;
        QTest::newRow("after Reset, one kind picked")
            << reset << ""
            << "GIMP Palette\n"
               "Name: Untitled\n"
               "Columns: 5\n"
               "#\n"
               "192 192 192\tBackground (unset: #C0C0C0 stands in)\n"
               " 12  11  10\tText\n"
               "  0   0 255\tLink (unset: #0000FF stands in)\n"
               "192   0 192\tVisited link (unset: #C000C0 stands in)\n"
               "255   0 255\tActive link (unset: #FF00FF stands in)\n";
    }
    void palette()
    {
        QFETCH(Scheme, scheme);
        QFETCH(QString, title);
        QFETCH(QString, gpl);
        QCOMPARE(gimpPalette(scheme, title), gpl);
    }

    void writesWholeOrSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Sea & Sky.gpl"));
        // An empty return means success. The non-ASCII name must reach the file as UTF-8 bytes.
        QCOMPARE(writeExport(path, QStringLiteral("GIMP Palette\nName: \u00C9t\u00E9\n")), QString());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("GIMP Palette\nName: \xC3\x89t\xC3\xA9\n"));
        file.close();

        // No folder to write into: a reason, and the file that was there stays.
        QVERIFY(!writeExport(dir.filePath(QStringLiteral("missing/x.css")), QStringLiteral("x")).isEmpty());
        QVERIFY(QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestSchemeExport)
#include "tst_schemeexport.moc"
