/*
 * Maps typed settings onto keys in a QSettings file, and reads and writes schemes, text options
 * and gradient settings through it. Every key comes from settingKey, which finds the setting in
 * kLayout and fills in a scheme number or an option section. Every write goes through write, which
 * first copies aside a file that failed to parse, then syncs and reports access errors. Each
 * scheme number is marked in use or removed by its used key. addScheme holds a lock file while it
 * picks a number, so running copies that share the file never give out the same number.
 */
#include "schemestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>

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
    {S::GradientStartColor, "Gradient", "startColor"},
    {S::GradientEndColor, "Gradient", "endColor"},
    {S::GradientBackColor, "Gradient", "backColor"},
};

// The option sections are indexed by row 0 to 3; settingKey masks its argument into that range.
constexpr const char *kOptionSections[4] = {"text", "link", "visited", "active"};

// The colour settings are indexed by kind, with the background first.
constexpr S kSchemeColourSettings[kKindCount] = {S::SchemeBackground, S::SchemeText, S::SchemeLink,
                                                 S::SchemeVisited, S::SchemeActive};

bool isSchemeSetting(S setting)
{
    // Every enumerator that compares no greater than SchemeUsed counts as a scheme setting, so
    // this relies on the scheme settings coming first in Setting.
    return setting <= S::SchemeUsed;
}

QString flag(bool on)
{
    // Flags are stored as "1" or "0", and the readers below treat only "1" as on.
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

SchemeStore::SchemeStore(QSettings &settings)
    : m_settings(settings)
    , m_unreadable(settings.status() == QSettings::FormatError)
{
}

// For example, SchemeTitle with 3 gives "schemes\scheme3" and then "schemes/scheme3/title";
// OptionBold with 5 masks to row 1, giving "link/Bold"; gradient rows have no placeholder, giving
// e.g. "Gradient/Font".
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
    // A setting missing from kLayout gives an empty key.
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
    // A value that cannot become text reads as empty, the same as a missing one.
    return v.canConvert<QString>() ? v.toString() : QString();
}

bool SchemeStore::contains(Setting setting, int argument) const
{
    return m_settings.contains(settingKey(setting, argument));
}

SchemeStore::Used SchemeStore::schemeUsed(int number) const
{
    const QString used = value(S::SchemeUsed, number);
    // An empty value means the number was never given out; "true" means in use, and any other
    // text, such as the "false" written by removeScheme, means removed.
    if (used.isEmpty())
        return Used::Never;
    return used == QLatin1String("true") ? Used::InUse : Used::Removed;
}

std::array<std::optional<int>, kKindCount> SchemeStore::schemeColours(int number) const
{
    std::array<std::optional<int>, kKindCount> colours;
    for (int kind = 0; kind < kKindCount; ++kind)
        colours[size_t(kind)] = colourFromStore(value(kSchemeColourSettings[kind], number));
    return colours;
}

QList<SchemeStore::MenuItem> SchemeStore::menuItems() const
{
    QList<MenuItem> items;
    // With no title for scheme 1, nothing is listed at all.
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
    // The search runs downward, so the first hit is the highest number ever given out, whether
    // removed or not; it returns 0 when there is none.
    for (int n = kHighestListed; n >= 1; --n) {
        if (schemeUsed(n) != Used::Never)
            return n;
    }
    return 0;
}

std::optional<int> SchemeStore::addScheme(const QString &title,
                                          const std::array<int, kKindCount> &colours,
                                          int menuUpperBound)
{
    // Choosing the number and writing the scheme is one step for every running copy: the
    // lock keeps two copies from taking the same number, the sync reads what others wrote.
    const QString file = m_settings.fileName();
    // The lock file sits beside the settings file and is released when lock goes out of scope at
    // any return.
    QLockFile lock(file + QLatin1String(".schemes.lock"));
    if (!file.isEmpty()) {
        // The folder may not exist yet on the first write; QSettings makes it too.
        QDir().mkpath(QFileInfo(file).absolutePath());
        // Held by another copy for that long: store nothing rather than risk its number.
        // A lock that cannot be made at all leaves the write to report the failure.
        if (!lock.tryLock(10000) && lock.error() == QLockFile::LockFailedError)
            return std::nullopt;
    }
    // The sync comes after locking, so the choice below sees numbers that other copies have
    // written.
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
    // With no free number up to kHighestAdded, nothing is written.
    if (number == 0)
        return std::nullopt;

    QList<Change> changes{{settingKey(S::SchemeTitle, number), title}};
    for (int kind = 0; kind < kKindCount; ++kind)
        changes.append({settingKey(kSchemeColourSettings[kind], number),
                        QString::number(colours[size_t(kind)])});
    changes.append({settingKey(S::SchemeUsed, number), QStringLiteral("true")});
    if (!write(changes))
        return std::nullopt;
    return number;
}

bool SchemeStore::removeScheme(int number)
{
    // Removing only sets used to "false"; the title and colours stay, and the number stays taken.
    return write({{settingKey(S::SchemeUsed, number), QStringLiteral("false")}});
}

SchemeStore::TextOptions SchemeStore::defaultOptions()
{
    return {{{QStringLiteral("Text")}, {QStringLiteral("Link")}, {QStringLiteral("Visited")},
             {QStringLiteral("Active")}}};
}

std::optional<SchemeStore::TextOptions> SchemeStore::options() const
{
    // Options count as stored only when row 0's text key exists.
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
    // The font fields keep their defaults unless their keys exist; the colours always go through
    // colourFromStore, even when absent.
    if (contains(S::GradientFont))
        g.font = value(S::GradientFont);
    if (contains(S::GradientFontFace))
        g.fontFace = value(S::GradientFontFace) == QLatin1String("1");
    g.startColor = colourFromStore(value(S::GradientStartColor));
    g.endColor = colourFromStore(value(S::GradientEndColor));
    g.backColor = colourFromStore(value(S::GradientBackColor));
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
    return write({{settingKey(S::GradientStartColor), QString::number(start)},
                  {settingKey(S::GradientEndColor), QString::number(end)},
                  {settingKey(S::GradientBackColor), QString::number(back)}});
}

bool SchemeStore::keepUnreadableFile()
{
    const QString file = m_settings.fileName();
    if (file.isEmpty() || !QFile::exists(file))
        return true; // nothing there to lose
    QString copy = file + QLatin1String(".unreadable");
    // For example, with file.unreadable and file.unreadable-2 present, the copy becomes
    // file.unreadable-3.
    for (int i = 2; QFile::exists(copy); ++i)
        copy = file + QLatin1String(".unreadable-") + QString::number(i);
    if (!QFile::copy(file, copy))
        return false;
    m_unreadableCopy = copy;
    return true;
}

bool SchemeStore::write(const QList<Change> &changes)
{
    // Writing rewrites the whole file, dropping what could not be parsed: keep that first.
    if (m_unreadable) {
        if (!keepUnreadableFile())
            return false; // no copy, no write
        // The flag is cleared only after a successful copy, so a failed copy is tried again at the
        // next write.
        m_unreadable = false;
    }
    for (const Change &change : changes)
        m_settings.setValue(change.first, change.second);
    m_settings.sync();
    // Only an access error reported after the sync counts as a failure.
    return m_settings.status() != QSettings::AccessError;
}

} // namespace huebench
