/*
 * Keeps the editor's remembered values in an INI file through QSettings: recent files, the last
 * dialog folder, tag-tool flags, view options and zoom. Each setter that writes syncs at once, so
 * another running copy can read the value, and recentFiles() syncs first to pick up that copy's
 * writes. Recent-file changes go through writeRecentFiles(), which emits recentFilesChanged(); tag
 * flags emit tagToolsChanged().
 */
#include "editorsettings.h"

#include <QDir>
#include <QStandardPaths>

namespace {
const QString kRecentFiles = QStringLiteral("RecentFiles");
const QString kPath = QStringLiteral("path");
const QString kLastFolder = QStringLiteral("FileDialogs/lastFolder");
const QString kView = QStringLiteral("View/");
const QString kZoom = QStringLiteral("View/zoom");
const QString kObjectName = QStringLiteral("markwellSettings");
const QString kTagMatching = QStringLiteral("Tags/matching");
const QString kTagClosing = QStringLiteral("Tags/closing");
const QString kStartTagClosing = QStringLiteral("Tags/closingStartTags");

// Relative paths resolve against the process's current folder, with '.' and '..' removed.
QString normalised(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}
} // namespace

QString EditorSettings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Markwell/markwell.ini");
}

EditorSettings &EditorSettings::of(QObject &owner)
{
    // Repeated calls on the same owner return the one object made first; the owner deletes it as
    // its QObject child.
    if (auto *existing = owner.findChild<EditorSettings *>(kObjectName, Qt::FindDirectChildrenOnly))
        return *existing;
    auto *settings = new EditorSettings(defaultFilePath(), &owner);
    settings->setObjectName(kObjectName);
    return *settings;
}

EditorSettings::EditorSettings(const QString &iniPath, QObject *parent)
    : QObject(parent)
    , m_settings(iniPath, QSettings::IniFormat)
{
}

QStringList EditorSettings::recentFiles()
{
    // Another markwell may have written since.
    m_settings.sync();
    QStringList files;
    const int n = m_settings.beginReadArray(kRecentFiles);
    for (int i = 0; i < n && files.size() < kMaxRecentFiles; ++i) {
        m_settings.setArrayIndex(i);
        const QString path = m_settings.value(kPath).toString();
        // Empty and repeated entries are skipped, and reading stops once kMaxRecentFiles are kept.
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    m_settings.endArray();
    return files;
}

void EditorSettings::writeRecentFiles(const QStringList &files)
{
    // Removing the whole array first drops entries past the new count, which a shorter array would
    // otherwise leave in the file.
    m_settings.remove(kRecentFiles);
    m_settings.beginWriteArray(kRecentFiles, int(files.size()));
    for (int i = 0; i < files.size(); ++i) {
        m_settings.setArrayIndex(i);
        m_settings.setValue(kPath, files[i]);
    }
    m_settings.endArray();
    m_settings.sync();
    emit recentFilesChanged();
}

void EditorSettings::addRecentFile(const QString &path)
{
    const QString file = normalised(path);
    QStringList files = recentFiles();
    // E.g. [a, b, c] with b added becomes [b, a, c]; once there are eight, the oldest falls off
    // the end.
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    writeRecentFiles(files);
}

void EditorSettings::removeRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    // Stored paths are compared as they are against the normalised one; nothing is written or
    // signalled when none is removed.
    if (files.removeAll(normalised(path)) > 0)
        writeRecentFiles(files);
}

QString EditorSettings::lastDialogFolder()
{
    return m_settings.value(kLastFolder).toString();
}

void EditorSettings::setLastDialogFolder(const QString &folder)
{
    if (folder.isEmpty() || folder == lastDialogFolder())
        return;
    m_settings.setValue(kLastFolder, folder);
    m_settings.sync();
}

void EditorSettings::setFlag(const QString &key, bool on)
{
    // An absent key is written even when `on` equals the getter's default, so the value becomes
    // stored; an equal stored value changes nothing and emits nothing.
    if (m_settings.contains(key) && m_settings.value(key).toBool() == on)
        return;
    m_settings.setValue(key, on);
    m_settings.sync();
    emit tagToolsChanged();
}

bool EditorSettings::tagMatching()
{
    return m_settings.value(kTagMatching, true).toBool();
}

void EditorSettings::setTagMatching(bool on)
{
    setFlag(kTagMatching, on);
}

bool EditorSettings::tagClosing()
{
    return m_settings.value(kTagClosing, true).toBool();
}

void EditorSettings::setTagClosing(bool on)
{
    setFlag(kTagClosing, on);
}

bool EditorSettings::startTagClosing()
{
    return m_settings.value(kStartTagClosing, false).toBool();
}

void EditorSettings::setStartTagClosing(bool on)
{
    setFlag(kStartTagClosing, on);
}

bool EditorSettings::viewOption(const QString &name, bool fallback)
{
    // Options live under View/; a missing one yields `fallback`, not false.
    const QVariant value = m_settings.value(kView + name);
    return value.isValid() ? value.toBool() : fallback;
}

void EditorSettings::setViewOption(const QString &name, bool on)
{
    m_settings.setValue(kView + name, on);
    m_settings.sync();
}

int EditorSettings::zoom()
{
    return m_settings.value(kZoom, 0).toInt();
}

void EditorSettings::setZoom(int points)
{
    if (points == zoom())
        return;
    m_settings.setValue(kZoom, points);
    m_settings.sync();
}
