#pragma once
// What markwell remembers between runs: the files opened or saved most recently and the
// folder last used in a file dialog, in its own INI file under the user's config folder.

#include <QObject>
#include <QSettings>
#include <QStringList>

#include <memory>

// Why the settings file at `path` cannot be used: it exists and is not a regular file (a
// FIFO would hang the program that reads it; writing would replace a device or a folder).
// Empty when it is a regular file or there is none yet.
QString settingsFileProblem(const QString &path);

class EditorSettings : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRecentFiles = 8;

    // <config folder>/Markwell/markwell.ini (QStandardPaths' test mode is honoured).
    static QString defaultFilePath();
    // The settings of one editor window, made on first use as a child of `owner`.
    static EditorSettings &of(QObject &owner);

    // A file that is not a regular file is neither read nor written: the settings then start
    // empty and last as long as the program runs, and problem() says why.
    explicit EditorSettings(const QString &iniPath, QObject *parent = nullptr);
    ~EditorSettings() override;

    // Why the settings file is not used; empty when it is.
    QString problem() const { return m_problem; }

    // Absolute paths, newest first, at most kMaxRecentFiles.
    QStringList recentFiles();
    // Puts the file at the front, once.
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);

    QString lastDialogFolder();
    void setLastDialogFolder(const QString &folder);

signals:
    void recentFilesChanged();

private:
    void writeRecentFiles(const QStringList &files);
    // Writes the settings out; stops using the file once it is no longer a regular file.
    void sync();

    QString m_path;
    std::unique_ptr<QSettings> m_settings; // null while the file is not used
    QString m_problem;
    QStringList m_recentFiles; // kept here instead while the file is not used
    QString m_lastFolder;
};
