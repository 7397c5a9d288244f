#include "commandline.h"

#include <QCommandLineParser>
#include <QStringList>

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
// Qt's own options, which the application takes before the program sees the rest: those that
// take a value (given after "=" or as the next argument), then those that take none. Qt also
// reads them with two dashes.
bool isQtOption(const QString &argument, bool *takesNext)
{
    static const QStringList withValue {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("geometry"), QStringLiteral("title"), QStringLiteral("icon"),
        QStringLiteral("display"), QStringLiteral("name"), QStringLiteral("session"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("visual"), QStringLiteral("qmljsdebugger")};
    static const QStringList alone {QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
                                    QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("testability")};
    *takesNext = false;
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--"))
        return false;
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    if (equals >= 0)
        return withValue.contains(name.left(equals));
    if (alone.contains(name))
        return true;
    *takesNext = withValue.contains(name);
    return *takesNext;
}

// The arguments without Qt's own options.
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (i == 0) {
            out << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            out << arguments.mid(i);
            break;
        }
        bool takesNext = false;
        if (isQtOption(argument, &takesNext)) {
            if (takesNext)
                ++i;
            continue;
        }
        out << argument;
    }
    return out;
}
} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Huebench, a composer of colour schemes for the BODY tag of a web page."));
    // "-style" is one word, never the five letters s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();

    CommandLine out;
    const bool parsed = parser.parse(withoutQtOptions(arguments));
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
