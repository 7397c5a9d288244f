#include "commandline.h"

#include <QCommandLineParser>

namespace huebench {

namespace {
// The usage line names the program as people type it, whether or not the application exists yet
// (before it, the parser knows no name; after it, it gives the full path).
QString helpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const qsizetype end = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(usage) && end > 0)
        text.replace(usage.size(), end - usage.size(), QLatin1String("huebench"));
    return text;
}
} // namespace

CommandLine ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Huebench, a composer of colour schemes for the BODY tag of a web page."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    CommandLine out;
    const bool parsed = parser.parse(arguments);
    if (parsed && (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))) {
        out.action = CommandLine::ShowHelp;
        out.text = helpText(parser);
    } else if (parsed && parser.isSet(version)) {
        out.action = CommandLine::ShowVersion;
        out.text = QStringLiteral("huebench ") + QLatin1String(kVersion) + QLatin1Char('\n');
    } else if (!parsed || !parser.positionalArguments().isEmpty()) {
        out.action = CommandLine::Error;
        const QString what = parsed ? QStringLiteral("Unexpected argument '") + parser.positionalArguments().constFirst()
                                          + QLatin1Char('\'')
                                    : parser.errorText();
        out.text = what + QLatin1Char('\n') + helpText(parser);
    }
    return out;
}

} // namespace huebench
