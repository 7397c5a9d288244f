#pragma once
// What markwell remembers between runs: the files opened or saved most recently, the
// folder last used in a file dialog and the View menu's choices, in its own INI file under
// the user's config folder.

#include <QObject>
#include <QSettings>
#include <QStringList>

class EditorSettings : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRecentFiles = 8;

    // <config folder>/Markwell/markwell.ini (QStandardPaths' test mode is honoured).
    static QString defaultFilePath();
    // The settings of one editor window, made on first use as a child of `owner`.
    static EditorSettings &of(QObject &owner);

    explicit EditorSettings(const QString &iniPath, QObject *parent = nullptr);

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

    QSettings m_settings;
};
