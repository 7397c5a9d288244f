/*
 * Turns a scheme and its menu title into text for other tools and saves it. schemeDisplayName
 * cleans the title, and exportFileName, cssCustomProperties and gimpPalette each start from that
 * name. Both formats write shownColour for each kind and mark an unset kind with the colour that
 * stands in. writeExport hands the finished text to QSaveFile.
 */
#include "schemeexport.h"

#include "colour.h"

#include <QSaveFile>

namespace huebench {

namespace {

const char *const kPaletteNames[kKindCount] = {"Background", "Text", "Link", "Visited link",
                                               "Active link"};

// Right-aligned in three places, as GIMP writes its palettes.
QString component(int value)
{
    // The width 3 pads on the left with spaces: 7 gives "  7" and 255 gives "255".
    return QStringLiteral("%1").arg(value, 3);
}

} // namespace

QString schemeDisplayName(const QString &title)
{
    QString name;
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        // "&Ocean" gives "Ocean", and "Salt && Pepper" gives "Salt & Pepper". A lone "&" at the
        // end is dropped.
        if (c == QLatin1Char('&')) {
            // "&&" is one "&"; a single "&" only marks the next letter.
            if (i + 1 < title.size() && title.at(i + 1) == QLatin1Char('&'))
                name += title.at(++i);
            continue;
        }
        // A line feed or tab becomes a space, which keeps the name on one line. trimmed() then
        // removes any spaces left at the ends.
        name += c.category() == QChar::Other_Control ? QChar(QLatin1Char(' ')) : c;
    }
    name = name.trimmed();
    // A title that is empty, only access-key marks or only spaces becomes "Untitled".
    return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

QString exportFileName(const QString &title, const QString &extension)
{
    QString name = schemeDisplayName(title);
    for (QChar &c : name) {
        // Both slash kinds become "-", so "Red/Blue" is offered as "Red-Blue.css".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('-');
    }
    // A leading dot would make the file hidden on Unix-like systems, so ".Ocean" becomes
    // "-Ocean.gpl".
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('-');
    return name + QLatin1Char('.') + extension;
}

QString cssCustomProperties(const Scheme &scheme, const QString &title)
{
    // A "*/" in the name would end the comment early.
    QString name = schemeDisplayName(title);
    name.replace(QLatin1String("*/"), QLatin1String("* /"));
    QString css = QLatin1String("/* ") + name + QLatin1String(" */\n:root {\n");
    for (int kind = 0; kind < kKindCount; ++kind) {
        const QString colour = HexIt(qint64(scheme.shownColour(kind)));
        css += QLatin1String("  --") + QLatin1String(colourKinds()[size_t(kind)].schemeKey)
               + QLatin1String(": ") + colour + QLatin1Char(';');
        if (!scheme.colours[size_t(kind)])
            css += QLatin1String(" /* unset: ") + colour + QLatin1String(" stands in */");
        css += QLatin1Char('\n');
    }
    return css + QLatin1String("}\n");
}

QString gimpPalette(const Scheme &scheme, const QString &title)
{
    // Columns is set to the kind count, so GIMP lays the palette out as one row.
    QString palette = QLatin1String("GIMP Palette\nName: ") + schemeDisplayName(title)
                      + QLatin1String("\nColumns: ") + QString::number(kKindCount)
                      + QLatin1String("\n#\n");
    for (int kind = 0; kind < kKindCount; ++kind) {
        const int colour = scheme.shownColour(kind);
        palette += component(redOf(colour)) + QLatin1Char(' ') + component(greenOf(colour))
                   + QLatin1Char(' ') + component(blueOf(colour) & 255) + QLatin1Char('\t')
                   + QLatin1String(kPaletteNames[kind]);
        if (!scheme.colours[size_t(kind)])
            palette += QLatin1String(" (unset: ") + HexIt(qint64(colour))
                       + QLatin1String(" stands in)");
        palette += QLatin1Char('\n');
    }
    return palette;
}

QString writeExport(const QString &path, const QString &text)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and only commit() puts it in place of the target.
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = text.toUtf8();
    // A short write or a failed commit returns the reason. The uncommitted temporary file is
    // discarded, and the target keeps its old contents.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    // The empty text is how callers tell that the write succeeded.
    return QString();
}

} // namespace huebench
