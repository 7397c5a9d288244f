#pragma once
// What markwell remembers between runs: the files opened or saved most recently, the
// folder last used in a file dialog and the View menu's choices, in its own INI file under
// the user's config folder.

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

    // The tag tools: marking the partner of the tag at the caret (on unless turned off),
    // completing a typed "</" (likewise), and closing a typed start tag (off unless on).
    bool tagMatching();
    void setTagMatching(bool on);
    bool tagClosing();
    void setTagClosing(bool on);
    bool startTagClosing();
    void setStartTagClosing(bool on);
    // A choice of the View menu, by name (kept as View/<name>).
    bool viewOption(const QString &name, bool fallback = false);
    void setViewOption(const QString &name, bool on);
    // The text size of the documents, in points above their face's own (View/zoom).
    int zoom();
    void setZoom(int points);

signals:
    void recentFilesChanged();
    void tagToolsChanged();

private:
    void writeRecentFiles(const QStringList &files);
    void setFlag(const QString &key, bool on);
    // Writes the settings out; stops using the file once it is no longer a regular file.
    void sync();
    // A value of the file, or of memory while the file is not used.
    QVariant value(const QString &key, const QVariant &fallback = {});
    void setValue(const QString &key, const QVariant &value);

    QString m_path;
    std::unique_ptr<QSettings> m_settings; // null while the file is not used
    QString m_problem;
    QStringList m_recentFiles; // kept here instead while the file is not used
    QString m_lastFolder;
    QVariantMap m_values; // the other values read or written, for when the file is dropped
};
