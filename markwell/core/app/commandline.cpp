#include "core/app/commandline.h"

#include "core/files/nativename.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QDir>

#include <unistd.h>
#include <cerrno>

namespace {
// The usage line names the program as people type it, whether or not the application exists yet
// (before it, the parser knows no name; after it, it gives the full path).
QString helpText(const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    const qsizetype end = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(usage) && end > 0)
        text.replace(usage.size(), end - usage.size(), QLatin1String("markwell"));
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

QStringList argumentsFromNative(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromNative(argv[i]);
    return arguments;
}

QString currentFolderFromNative()
{
    QByteArray folder(4096, Qt::Uninitialized);
    while (::getcwd(folder.data(), size_t(folder.size())) == nullptr) {
        if (errno != ERANGE)
            return QDir::currentPath();
        folder.resize(folder.size() * 2);
    }
    return fileNameFromNative(folder.constData());
}

CommandLine parseCommandLine(const QStringList &arguments, const QString &startFolder)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Markwell, an editor for writing web pages by hand."));
    // "-style" is one word, never the five letters s, t, y, l and e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files to open, each in its own window."),
                                 QStringLiteral("[FILE...]"));

    CommandLine out;
    if (!parser.parse(withoutQtOptions(arguments))) {
        out.action = CommandLine::Error;
        out.text = parser.errorText() + QLatin1Char('\n') + helpText(parser);
        return out;
    }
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
    for (const QString &file : parser.positionalArguments())
        out.files << QDir::cleanPath(start.absoluteFilePath(file));
    return out;
}
