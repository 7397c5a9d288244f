#include "core/app/defaultbrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

namespace {

// One group of a desktop entry or default-application list: its keys and raw values.
QHash<QString, QString> readGroup(const QString &path, const QString &group)
{
    QHash<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    bool inGroup = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1Char('[') + group + QLatin1Char(']');
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inGroup && eq > 0) {
            const QString key = line.left(eq).trimmed();
            if (!values.contains(key))
                values.insert(key, line.mid(eq + 1).trimmed());
        }
    }
    return values;
}

QString envOr(const char *name, const QString &fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

QStringList envDirs(const char *name, const QString &fallback)
{
    return envOr(name, fallback).split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString configHome()
{
    return envOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
}

QString dataHome()
{
    return envOr("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
}

// The folders that hold desktop entries, most important first.
QStringList applicationDirs()
{
    QStringList dirs{dataHome()};
    dirs << envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (QString &dir : dirs)
        dir += QStringLiteral("/applications");
    return dirs;
}

// The default-application lists in the order they are consulted: the desktop's own list
// before the general one in each folder, the user's folders before the system's.
QStringList defaultLists()
{
    QStringList desktops;
    for (const QString &d : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList folders{configHome()};
    folders << envDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    folders << applicationDirs();
    QStringList lists;
    for (const QString &folder : folders) {
        for (const QString &d : desktops)
            lists << folder + QLatin1Char('/') + d + QStringLiteral("-mimeapps.list");
        lists << folder + QStringLiteral("/mimeapps.list");
    }
    // The older name of the system's list.
    for (const QString &folder : applicationDirs())
        lists << folder + QStringLiteral("/defaults.list");
    return lists;
}

// The file of a desktop entry id; "vendor-app.desktop" may also live as vendor/app.desktop.
QString entryPath(const QString &id)
{
    for (const QString &dir : applicationDirs()) {
        QString relative = id;
        for (;;) {
            const QString path = dir + QLatin1Char('/') + relative;
            if (QFileInfo(path).isFile())
                return path;
            const qsizetype dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0)
                break;
            relative[dash] = QLatin1Char('/');
        }
    }
    return {};
}

// Undoes the escapes of a desktop entry's string value.
QString unescapeValue(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        default: out += next; break;
        }
    }
    return out;
}

// The first word of an Exec value as written, before any field code is filled in.
QString execProgramAsWritten(const QString &value)
{
    QString word;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (!word.isEmpty())
                break;
        } else {
            word += c;
        }
    }
    return word;
}

enum class ProgramKind { Installed, Missing, Refused };

// Whether an entry's program is one that may be started: a name found on the PATH or an
// absolute path of an executable file. Never a field code (the page itself would be run),
// never a name relative to wherever markwell was started, never the page.
ProgramKind programKind(const QString &exec, const QString &program, const QString &file)
{
    if (execProgramAsWritten(unescapeValue(exec)).contains(QLatin1Char('%')))
        return ProgramKind::Refused;
    QString found;
    if (!program.contains(QLatin1Char('/')))
        found = QStandardPaths::findExecutable(program);
    else if (QFileInfo(program).isAbsolute())
        found = program;
    else
        return ProgramKind::Refused;
    const QFileInfo info(found);
    if (found.isEmpty() || !info.isFile() || !info.isExecutable())
        return ProgramKind::Missing;
    const QString page = QFileInfo(file).canonicalFilePath();
    if (!page.isEmpty() && info.canonicalFilePath() == page)
        return ProgramKind::Refused;
    return ProgramKind::Installed;
}

// The call of one desktop entry, when it can be started. `refused` is set when the entry is
// there but its Exec would start something other than an installed program.
std::optional<ProgramCall> entryCall(const QString &id, const QString &file, bool *refused)
{
    const QString path = entryPath(id);
    if (path.isEmpty())
        return std::nullopt;
    const QHash<QString, QString> entry = readGroup(path, QStringLiteral("Desktop Entry"));
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return std::nullopt;
    const QString exec = entry.value(QStringLiteral("Exec"));
    QStringList args = desktopExecArguments(exec, file, path, entry.value(QStringLiteral("Name")));
    if (args.isEmpty())
        return std::nullopt;
    const QString program = args.takeFirst();
    switch (programKind(exec, program, file)) {
    case ProgramKind::Installed:
        break;
    case ProgramKind::Refused:
        *refused = true;
        return std::nullopt;
    case ProgramKind::Missing:
        return std::nullopt;
    }
    return ProgramCall{program, args};
}

} // namespace

QStringList desktopExecArguments(const QString &exec, const QString &file, const QString &entryPath, const QString &name)
{
    const QString value = unescapeValue(exec);
    const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);
    QStringList args;
    QString arg;
    bool inArg = false;
    bool quoted = false;
    bool gotFile = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < value.size()) {
                arg += value[++i];
            } else {
                arg += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = inArg = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArg)
                args << arg;
            arg.clear();
            inArg = false;
        } else if (c == QLatin1Char('%') && i + 1 < value.size()) {
            const QChar code = value[++i];
            inArg = true;
            switch (code.unicode()) {
            case '%': arg += QLatin1Char('%'); break;
            case 'u': case 'U': arg += url; gotFile = true; break;
            case 'f': case 'F': arg += file; gotFile = true; break;
            case 'c': arg += name; break;
            case 'k': arg += entryPath; break;
            default: break; // %i and the deprecated codes give nothing
            }
            // A code standing alone that gives nothing leaves no empty argument behind.
            if (arg.isEmpty() && (i + 1 == value.size() || value[i + 1] == QLatin1Char(' ')))
                inArg = false;
        } else {
            arg += c;
            inArg = true;
        }
    }
    if (quoted)
        return {};
    if (inArg)
        args << arg;
    if (!args.isEmpty() && !gotFile)
        args << url;
    return args;
}

std::optional<ProgramCall> defaultBrowserCall(const QString &file, bool *refused)
{
    bool refusedAny = false;
    const QString absolute = QFileInfo(file).absoluteFilePath();
    const QStringList lists = defaultLists();
    for (const QString &scheme : {QStringLiteral("x-scheme-handler/https"), QStringLiteral("x-scheme-handler/http")}) {
        for (const QString &list : lists) {
            const QString ids = readGroup(list, QStringLiteral("Default Applications")).value(scheme);
            for (const QString &id : ids.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                if (auto call = entryCall(id.trimmed(), absolute, &refusedAny))
                    return call;
            }
        }
    }
    if (refused)
        *refused = refusedAny;
    return std::nullopt;
}

ProgramCall browserCallFor(const QString &file, bool *refused)
{
    if (auto call = defaultBrowserCall(file, refused))
        return *call;
    return ProgramCall{QStringLiteral("xdg-open"), {file}};
}
