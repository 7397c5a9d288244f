/*
 * Turns the program's arguments into one outcome: a parse error, help text, version text, or the
 * files to open as absolute paths. Only parse() is called, so nothing is printed and the program
 * never exits here; the caller acts on the returned action and text.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QDir>

namespace {
// The usage line names the program as people type it, whether or not the application exists yet
// (before it, the parser knows no name; after it, it gives the full path).
QString helpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const qsizetype end = text.indexOf(QLatin1String(" [options]"));
    // The text between "Usage: " and " [options]" is replaced only when the help text has that
    // shape; otherwise Qt's text is kept as it is.
    if (text.startsWith(usage) && end > 0)
        text.replace(usage.size(), end - usage.size(), QLatin1String("markwell"));
    return text;
}
} // namespace

CommandLine ParseCommandLine(const QStringList &arguments, const QString &startFolder)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Markwell, an editor for writing web pages by hand."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files to open, each in its own window."),
                                 QStringLiteral("[FILE...]"));

    CommandLine out;
    if (!parser.parse(arguments)) {
        out.action = CommandLine::Error;
        out.text = parser.errorText() + QLatin1Char('\n') + helpText(parser);
        return out;
    }
    // An error wins over help, and help over version: the first that applies returns.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        out.action = CommandLine::ShowHelp;
        out.text = helpText(parser);
        return out;
    }
    if (parser.isSet(version)) {
        out.action = CommandLine::ShowVersion;
        out.text = QStringLiteral("markwell ") + QLatin1String(kMarkwellVersion) + QLatin1Char('\n');
        return out;
    }
    const QDir start(startFolder);
    // Relative names resolve against startFolder, not the process's folder: from /home/x,
    // ../a.html becomes /home/a.html.
    for (const QString &file : parser.positionalArguments())
        out.files << QDir::cleanPath(start.absoluteFilePath(file));
    return out;
}
