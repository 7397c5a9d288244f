#include "schemestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <sys/stat.h>

namespace huebench {

namespace {

struct Row
{
    SchemeStore::Setting setting;
    const char *section; // "%1" stands for the scheme number or the option row's section
    const char *key;
};

using S = SchemeStore::Setting;

// The whole layout of the store.
constexpr Row kLayout[] = {
    {S::SchemeTitle, "schemes\\scheme%1", "title"},
    {S::SchemeBackground, "schemes\\scheme%1", "background"},
    {S::SchemeText, "schemes\\scheme%1", "text"},
    {S::SchemeLink, "schemes\\scheme%1", "link"},
    {S::SchemeVisited, "schemes\\scheme%1", "visited"},
    {S::SchemeActive, "schemes\\scheme%1", "active"},
    {S::SchemeUsed, "schemes\\scheme%1", "used"},
    {S::OptionText, "%1", "text"},
    {S::OptionBold, "%1", "Bold"},
    {S::OptionItalic, "%1", "Italic"},
    {S::OptionUnderline, "%1", "Underline"},
    {S::GradientFont, "Gradient", "Font"},
    {S::GradientFontFace, "Gradient", "fontFace"},
    {S::GradientStartColour, "Gradient", "startColor"},
    {S::GradientEndColour, "Gradient", "endColor"},
    {S::GradientBackColour, "Gradient", "backColor"},
};

constexpr const char *kOptionSections[4] = {"text", "link", "visited", "active"};

constexpr S kSchemeColourSettings[kKindCount] = {S::SchemeBackground, S::SchemeText, S::SchemeLink,
                                                 S::SchemeVisited, S::SchemeActive};

// Tells one version of a file from another: a file put in place of the old one is a new
// inode, one written in place has a new time.
struct FileStamp
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    bool operator==(const FileStamp &) const = default;
};

FileStamp fileStamp(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
}

bool isSchemeSetting(S setting)
{
    return setting <= S::SchemeUsed;
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString settingsFileProblem(const QString &path)
{
    struct stat st;
    // stat, never open: opening a FIFO waits for a writer, opening a device may act on it.
    // A folder in its place makes writes fail with the system's own reason.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)
        || S_ISDIR(st.st_mode))
        return QString();
    return QStringLiteral("it is not a regular file");
}

QString StoreSettings::userFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Huebench/Huebench.ini");
}

StoreSettings::StoreSettings(const QString &file)
    : m_file(file)
    , m_problem(settingsFileProblem(file))
{
    if (m_problem.isEmpty()) {
        m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
        return;
    }
    qWarning("Huebench does not use its settings file %s: %s", qPrintable(file), qPrintable(m_problem));
    m_settings = std::make_unique<QSettings>(m_standIn.filePath(QStringLiteral("Huebench.ini")), QSettings::IniFormat);
}

StoreSettings::~StoreSettings() = default;

SchemeStore::SchemeStore(QSettings &settings)
    : m_settings(settings)
    , m_unreadable(settings.status() == QSettings::FormatError)
{
}

SchemeStore::SchemeStore(StoreSettings &settings)
    : SchemeStore(settings.settings())
{
    if (!settings.problem().isEmpty())
        m_unusableFile = settings.file();
}

bool SchemeStore::fileUsable()
{
    if (!m_unusableFile.isEmpty()) {
        m_lastError = settingsFileProblem(m_unusableFile);
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("it was not a regular file when Huebench started");
        return false;
    }
    m_lastError = settingsFileProblem(fileName());
    return m_lastError.isEmpty();
}

QString SchemeStore::settingKey(Setting setting, int argument)
{
    for (const Row &row : kLayout) {
        if (row.setting != setting)
            continue;
        QString section = QLatin1String(row.section);
        if (section.contains(QLatin1String("%1"))) {
            const QString part = isSchemeSetting(setting)
                                     ? QString::number(argument)
                                     : QLatin1String(kOptionSections[argument & 3]);
            section = section.arg(part);
        }
        section.replace(QLatin1Char('\\'), QLatin1Char('/'));
        return section + QLatin1Char('/') + QLatin1String(row.key);
    }
    return QString();
}

QString SchemeStore::value(Setting setting, int argument) const
{
    const QVariant v = m_settings.value(settingKey(setting, argument));
    // A hand-edited value may parse as a list ("a, b") or as some other type.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1String(", "));
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool SchemeStore::contains(Setting setting, int argument) const
{
    return m_settings.contains(settingKey(setting, argument));
}

SchemeStore::Used SchemeStore::schemeUsed(int number) const
{
    const QString used = value(S::SchemeUsed, number);
    if (used.isEmpty())
        return Used::Never;
    return used == QLatin1String("true") ? Used::InUse : Used::Removed;
}

Scheme SchemeStore::scheme(int number) const
{
    Scheme scheme;
    for (int kind = 0; kind < kKindCount; ++kind)
        scheme.colours[size_t(kind)] = colourFromStore(value(kSchemeColourSettings[kind], number));
    return scheme;
}

QList<SchemeStore::MenuItem> SchemeStore::menuItems() const
{
    QList<MenuItem> items;
    if (value(S::SchemeTitle, 1).isEmpty())
        return items;
    for (int n = 1; n <= kHighestListed; ++n) {
        const Used used = schemeUsed(n);
        if (used != Used::Never)
            items.append({n, value(S::SchemeTitle, n), used == Used::InUse});
    }
    return items;
}

int SchemeStore::highestGivenOut() const
{
    for (int n = kHighestListed; n >= 1; --n) {
        if (schemeUsed(n) != Used::Never)
            return n;
    }
    return 0;
}

std::optional<int> SchemeStore::addScheme(const QString &title, const Scheme &scheme,
                                          int menuUpperBound)
{
    m_lastError.clear();
    if (!fileUsable())
        return std::nullopt;
    // Choosing the number and writing the scheme is one step for every running copy: the
    // lock keeps two copies from taking the same number, the sync reads what others wrote.
    const QString file = fileName();
    const QString lockName = file + QLatin1String(".schemes.lock");
    QLockFile lock(lockName);
    if (!file.isEmpty()) {
        // The folder may not exist yet on the first write; QSettings makes it too.
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Held by another copy for that long: store nothing rather than risk its number.
        // A lock that cannot be made at all leaves the write to report the failure.
        if (!lock.tryLock(m_lockWait) && lock.error() == QLockFile::LockFailedError) {
            m_lastError = QStringLiteral("its lock file %1 is in use by another copy of Huebench, "
                                         "or cannot be used")
                              .arg(lockName);
            return std::nullopt;
        }
    }
    m_settings.sync();

    int number = 0;
    if (schemeUsed(1) == Used::Never) {
        number = 1;
    } else {
        // Numbers are never given out twice, also not those another copy gave out.
        const int from = std::max(menuUpperBound, highestGivenOut()) + 1;
        for (int n = from; n <= kHighestAdded; ++n) {
            if (schemeUsed(n) != Used::InUse) {
                number = n;
                break;
            }
        }
    }
    if (number == 0)
        return std::nullopt;

    QList<Change> changes{{settingKey(S::SchemeTitle, number), title}};
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (const std::optional<int> colour = scheme.colours[size_t(kind)])
            changes.append({settingKey(kSchemeColourSettings[kind], number), QString::number(*colour)});
    }
    changes.append({settingKey(S::SchemeUsed, number), QStringLiteral("true")});
    // Checked before anything is set: a scheme left waiting in memory would be written by any
    // later sync, lock or not, over what another copy may have stored under that number.
    if (!write(changes, true))
        return std::nullopt;
    return number;
}

bool SchemeStore::removeScheme(int number)
{
    return write({{settingKey(S::SchemeUsed, number), QStringLiteral("false")}});
}

SchemeStore::TextOptions SchemeStore::defaultOptions()
{
    return {{{QStringLiteral("Text")}, {QStringLiteral("Link")}, {QStringLiteral("Visited")},
             {QStringLiteral("Active")}}};
}

std::optional<SchemeStore::TextOptions> SchemeStore::options() const
{
    if (!contains(S::OptionText, 0))
        return std::nullopt;
    TextOptions options;
    for (int row = 0; row < 4; ++row) {
        TextStyle &style = options[size_t(row)];
        style.text = value(S::OptionText, row);
        style.bold = value(S::OptionBold, row) == QLatin1String("1");
        style.italic = value(S::OptionItalic, row) == QLatin1String("1");
        style.underline = value(S::OptionUnderline, row) == QLatin1String("1");
    }
    return options;
}

bool SchemeStore::saveOptions(const TextOptions &options)
{
    QList<Change> changes;
    for (int row = 0; row < 4; ++row)
        changes.append({settingKey(S::OptionText, row), options[size_t(row)].text});
    for (int row = 0; row < 4; ++row)
        changes.append({settingKey(S::OptionBold, row), flag(options[size_t(row)].bold)});
    for (int row = 0; row < 4; ++row)
        changes.append({settingKey(S::OptionItalic, row), flag(options[size_t(row)].italic)});
    for (int row = 0; row < 4; ++row)
        changes.append({settingKey(S::OptionUnderline, row), flag(options[size_t(row)].underline)});
    return write(changes);
}

SchemeStore::GradientSettings SchemeStore::gradientSettings() const
{
    GradientSettings g;
    if (contains(S::GradientFont))
        g.font = value(S::GradientFont);
    if (contains(S::GradientFontFace))
        g.fontFace = value(S::GradientFontFace) == QLatin1String("1");
    g.startColour = colourFromStore(value(S::GradientStartColour));
    g.endColour = colourFromStore(value(S::GradientEndColour));
    g.backColour = colourFromStore(value(S::GradientBackColour));
    return g;
}

bool SchemeStore::saveGradientFont(const QString &face)
{
    return write({{settingKey(S::GradientFont), face}});
}

bool SchemeStore::saveGradientFontFace(bool on)
{
    return write({{settingKey(S::GradientFontFace), flag(on)}});
}

bool SchemeStore::saveGradientColours(int start, int end, int back)
{
    return write({{settingKey(S::GradientStartColour), QString::number(start)},
                  {settingKey(S::GradientEndColour), QString::number(end)},
                  {settingKey(S::GradientBackColour), QString::number(back)}});
}

QString SchemeStore::fileName() const
{
    return m_unusableFile.isEmpty() ? m_settings.fileName() : m_unusableFile;
}

QString SchemeStore::failureText(const QString &what, const QString &keptHow) const
{
    return what + QLatin1String(" could not be saved in ") + fileName() + QLatin1String(": ")
           + m_lastError + QLatin1String(". ") + keptHow;
}

bool SchemeStore::hasLinesNotWrittenBack(const QByteArray &ini)
{
    QSet<QByteArray> keys; // section, line feed, key
    QByteArray section;
    for (const QByteArray &raw : ini.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return true;
            section = line;
            continue;
        }
        if (line.startsWith(';') || line.startsWith('#'))
            return true;
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            return true;
        const QByteArray key = section + '\n' + line.left(equals).trimmed();
        if (keys.contains(key))
            return true; // only the last one is kept
        keys.insert(key);
        // A ";" outside quotes starts a comment that the parser drops.
        bool quoted = false;
        for (qsizetype i = equals + 1; i < line.size(); ++i) {
            if (line[i] == '\\')
                ++i;
            else if (line[i] == '"')
                quoted = !quoted;
            else if (line[i] == ';' && !quoted)
                return true;
        }
    }
    return false;
}

bool SchemeStore::keepCopy(const QString &suffix)
{
    const QString file = fileName();
    QString copy = file + suffix;
    for (int i = 2; QFileInfo::exists(copy); ++i)
        copy = file + suffix + QLatin1Char('-') + QString::number(i);
    QFile original(file);
    if (!original.copy(copy)) {
        m_lastError = QStringLiteral("a copy of it could not be kept first (%1)")
                          .arg(original.errorString());
        return false;
    }
    m_keptCopy = copy;
    return true;
}

bool SchemeStore::keepBeforeRewrite()
{
    // Writing rewrites the whole file from what was parsed: anything the parser dropped or
    // could not parse would be gone, so keep the file as it is first.
    const QString file = fileName();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return true; // nothing there to lose
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        m_lastError = QStringLiteral("it cannot be read (%1)").arg(in.errorString());
        return false; // it would be replaced by what little was read
    }
    const QByteArray bytes = in.readAll();
    const size_t hash = qHash(bytes);
    if (m_unreadable) {
        if (!keepCopy(QStringLiteral(".unreadable")))
            return false;
        m_unreadable = false;
    } else if (hash != m_keptHash && hasLinesNotWrittenBack(bytes)) {
        if (!keepCopy(QStringLiteral(".orig")))
            return false;
    } else {
        return true;
    }
    // A write that then fails leaves the file as it was: one copy of it is enough.
    m_keptHash = hash;
    return true;
}

bool SchemeStore::canReplaceFile()
{
    // What QSettings needs to write: a new file in the folder, put in place of the old one.
    const QString file = fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile probe(file);
    if (!probe.open(QIODevice::WriteOnly)) {
        m_lastError = probe.errorString();
        return false;
    }
    probe.cancelWriting();
    return true;
}

bool SchemeStore::write(const QList<Change> &changes, bool checkFirst)
{
    m_lastError.clear();
    if (!fileUsable())
        return false; // never put a regular file in place of what is there
    if (!keepBeforeRewrite())
        return false; // no copy, no write
    if (checkFirst && !canReplaceFile())
        return false;
    const FileStamp before = fileStamp(fileName());
    for (const Change &change : changes)
        m_settings.setValue(change.first, change.second);
    m_settings.sync();
    // QSettings keeps the first error it ever met (and counts some lines it read well the
    // first time as errors when it reads them again), so its status cannot tell whether this
    // write worked. It writes a new file and puts it in place of the old one: a file that
    // changed was written.
    if (fileStamp(fileName()) != before)
        return true;
    if (canReplaceFile())
        m_lastError = QStringLiteral("the file could not be written");
    return false;
}

} // namespace huebench
