/*
 * Wraps a QSettings on one INI file and keeps copies in memory (m_recentFiles, m_lastFolder,
 * m_values): reads refresh them from the file and writes update them first. That way values
 * outlive the file being dropped. The file is opened only when settingsFileProblem finds nothing
 * wrong, and each sync() checks again; on a new problem the QSettings is destroyed, and every
 * later call works on memory alone. Each write is followed at once by sync().
 */
#include "core/app/editorsettings.h"

#include "core/files/nativename.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {
const QString kRecentFiles = QStringLiteral("RecentFiles");
const QString kPath = QStringLiteral("path");
const QString kLastFolder = QStringLiteral("FileDialogs/lastFolder");
const QString kView = QStringLiteral("View/");
const QString kZoom = QStringLiteral("View/zoom");
const QString kTagMatching = QStringLiteral("Tags/matching");
const QString kTagClosing = QStringLiteral("Tags/closing");
const QString kStartTagClosing = QStringLiteral("Tags/closingStartTags");

QString normalised(const QString &path)
{
    // Resolves against the current folder and cleans, so "a/../b.htm" from /home/u becomes
    // /home/u/b.htm and matches the stored entry in removeAll.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}
} // namespace

QString settingsFileProblem(const QString &path)
{
    struct stat st {};
    // stat, never open: opening a FIFO waits for a writer, opening a device may act on it.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    return QStringLiteral("The settings file ") + path
           + QStringLiteral(" is not a regular file, so it is neither read nor written.");
}

QString EditorSettings::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Markwell/markwell.ini");
}

EditorSettings::EditorSettings(const QString &iniPath, QObject *parent)
    : QObject(parent)
    , m_path(iniPath)
    , m_problem(settingsFileProblem(iniPath))
{
    // With a problem m_settings stays null, and every member then works only on the in-memory
    // copies.
    if (m_problem.isEmpty())
        m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
    else
        qWarning("%s", qPrintable(m_problem));
}

EditorSettings::~EditorSettings() = default;

void EditorSettings::sync()
{
    if (!m_settings)
        return;
    // Another program may have put something else in its place since.
    m_problem = settingsFileProblem(m_path);
    if (m_problem.isEmpty()) {
        m_settings->sync();
        return;
    }
    qWarning("%s", qPrintable(m_problem));
    m_settings.reset(); // dropped unwritten: the values live on in memory
}

QStringList EditorSettings::recentFiles()
{
    if (!m_settings)
        return m_recentFiles;
    // Another markwell may have written since.
    sync();
    // sync() may just have dropped the file on finding it is no longer regular; the list last kept
    // in memory answers then.
    if (!m_settings)
        return m_recentFiles;
    QStringList files;
    const int n = m_settings->beginReadArray(kRecentFiles);
    // Stops at kMaxRecentFiles and skips empty and repeated paths, so a hand-edited array of ten
    // entries with one duplicate still yields at most eight distinct paths.
    for (int i = 0; i < n && files.size() < kMaxRecentFiles; ++i) {
        m_settings->setArrayIndex(i);
        const QVariant value = m_settings->value(kPath);
        // A value stored as bytes, as writeRecentFiles stores names with raw bytes, is turned back
        // into a name through fileNameFromNative.
        const QString path = value.typeId() == QMetaType::QByteArray ? fileNameFromNative(value.toByteArray())
                                                                     : value.toString();
        if (!path.isEmpty() && !files.contains(path))
            files << path;
    }
    m_settings->endArray();
    m_recentFiles = files;
    return files;
}

void EditorSettings::writeRecentFiles(const QStringList &files)
{
    m_recentFiles = files;
    if (m_settings) {
        // Removing the whole array first leaves no entries of a longer old list behind the new
        // one.
        m_settings->remove(kRecentFiles);
        m_settings->beginWriteArray(kRecentFiles, int(files.size()));
        for (int i = 0; i < files.size(); ++i) {
            m_settings->setArrayIndex(i);
            // A name that is not UTF-8 is kept as its bytes: the file holds text as UTF-8.
            if (hasRawBytes(files[i]))
                m_settings->setValue(kPath, fileNameToNative(files[i]));
            else
                m_settings->setValue(kPath, files[i]);
        }
        m_settings->endArray();
        sync();
    }
    // Emitted even when only the memory copy changed.
    emit recentFilesChanged();
}

void EditorSettings::addRecentFile(const QString &path)
{
    const QString file = normalised(path);
    // Rereads the file first, so entries written by another markwell are kept. Adding b to [a, b,
    // c] gives [b, a, c]; a ninth path pushes the oldest out.
    QStringList files = recentFiles();
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    writeRecentFiles(files);
}

void EditorSettings::removeRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    // Nothing is written or signalled when the path was not in the list.
    if (files.removeAll(normalised(path)) > 0)
        writeRecentFiles(files);
}

QString EditorSettings::lastDialogFolder()
{
    if (m_settings)
        m_lastFolder = m_settings->value(kLastFolder).toString();
    return m_lastFolder;
}

void EditorSettings::setLastDialogFolder(const QString &folder)
{
    // Compares against a fresh read of the file, so an unchanged folder is not rewritten.
    if (folder.isEmpty() || folder == lastDialogFolder())
        return;
    m_lastFolder = folder;
    if (m_settings) {
        m_settings->setValue(kLastFolder, folder);
        sync();
    }
}

QVariant EditorSettings::value(const QString &key, const QVariant &fallback)
{
    if (m_settings) {
        const QVariant stored = m_settings->value(key);
        // Only a value the file really holds replaces the memory copy; a missing key falls back to
        // memory, then to `fallback`.
        if (stored.isValid())
            m_values.insert(key, stored);
    }
    return m_values.value(key, fallback);
}

void EditorSettings::setValue(const QString &key, const QVariant &value)
{
    m_values.insert(key, value);
    if (m_settings) {
        m_settings->setValue(key, value);
        sync();
    }
}

void EditorSettings::setFlag(const QString &key, bool on)
{
    const QVariant old = value(key);
    // A key never stored gives an invalid value, so the first call always writes, even when `on`
    // equals the getter's default.
    if (old.isValid() && old.toBool() == on)
        return;
    setValue(key, on);
    emit tagToolsChanged();
}

bool EditorSettings::tagMatching()
{
    return value(kTagMatching, true).toBool();
}

void EditorSettings::setTagMatching(bool on)
{
    setFlag(kTagMatching, on);
}

bool EditorSettings::tagClosing()
{
    return value(kTagClosing, true).toBool();
}

void EditorSettings::setTagClosing(bool on)
{
    setFlag(kTagClosing, on);
}

bool EditorSettings::startTagClosing()
{
    return value(kStartTagClosing, false).toBool();
}

void EditorSettings::setStartTagClosing(bool on)
{
    setFlag(kStartTagClosing, on);
}

bool EditorSettings::viewOption(const QString &name, bool fallback)
{
    return value(kView + name, fallback).toBool();
}

void EditorSettings::setViewOption(const QString &name, bool on)
{
    setValue(kView + name, on);
}

int EditorSettings::zoom()
{
    return value(kZoom, 0).toInt();
}

void EditorSettings::setZoom(int points)
{
    // An unset zoom reads as 0, so setZoom(0) writes nothing.
    if (points == zoom())
        return;
    setValue(kZoom, points);
}
