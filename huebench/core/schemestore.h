#pragma once
// The layout of huebench's per-user settings store: stored schemes, text-style options and
// the Gradient window's settings, read and written through one QSettings in INI form.

#include "colour.h"
#include "scheme.h"

#include <QList>
#include <QString>

#include <QTemporaryDir>

#include <array>
#include <memory>
#include <optional>

class QSettings;

namespace huebench {

// Why the settings file at `path` cannot be used: it exists and is neither a regular file nor
// a folder (a FIFO would hang the reader, writing would replace a device node). Empty when it
// is a regular file or there is none yet.
QString settingsFileProblem(const QString &path);

// The settings a store works on: the user's file when it can be used; otherwise settings that
// start empty and are never written to it (kept in a private stand-in file), with problem()
// saying why.
class StoreSettings
{
public:
    // <config folder>/Huebench/Huebench.ini, where QSettings keeps the user's settings.
    static QString userFilePath();
    explicit StoreSettings(const QString &file = userFilePath());
    ~StoreSettings();

    QSettings &settings() { return *m_settings; }
    QString file() const { return m_file; }
    QString problem() const { return m_problem; }

private:
    QString m_file;
    QString m_problem;
    QTemporaryDir m_standIn;
    std::unique_ptr<QSettings> m_settings;
};

class SchemeStore
{
public:
    // Every value the tool keeps. Scheme settings take the scheme number as argument, option
    // settings the row (0 text, 1 link, 2 visited, 3 active).
    enum class Setting {
        SchemeTitle,
        SchemeBackground,
        SchemeText,
        SchemeLink,
        SchemeVisited,
        SchemeActive,
        SchemeUsed,
        OptionText,
        OptionBold,
        OptionItalic,
        OptionUnderline,
        GradientFont,
        GradientFontFace,
        GradientStartColour,
        GradientEndColour,
        GradientBackColour,
    };

    enum class Used { Never, InUse, Removed };

    struct MenuItem
    {
        int number;
        QString title;
        bool visible;
    };

    struct TextStyle
    {
        QString text;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };
    using TextOptions = std::array<TextStyle, 4>;

    struct GradientSettings
    {
        std::optional<QString> font;
        std::optional<bool> fontFace;
        std::optional<int> startColour;
        std::optional<int> endColour;
        std::optional<int> backColour;
    };

    static constexpr int kHighestListed = 200; // scheme numbers looked at on start-up
    static constexpr int kHighestAdded = 20;   // scheme numbers given out by Add

    explicit SchemeStore(QSettings &settings);
    // A store whose file cannot be used: it shows the settings' values but refuses every
    // write, saying why; fileName() is the user's file.
    explicit SchemeStore(StoreSettings &settings);

    // The store key of a setting ("schemes/scheme7/title"): the section, with a backslash
    // as a nested group, then the key.
    static QString settingKey(Setting setting, int argument = 0);

    // The stored text; an absent value, or one that is not text, reads as empty.
    QString value(Setting setting, int argument = 0) const;
    bool contains(Setting setting, int argument = 0) const;

    Used schemeUsed(int number) const;
    // A stored scheme; a colour the tool could not have written reads as unset.
    Scheme scheme(int number) const;
    // The items of the scheme menu below "&Default", in number order.
    QList<MenuItem> menuItems() const;
    // Stores a scheme's set colours under the next number never given out, above menuUpperBound and above
    // every number in the store, up to 20. Nothing when there is none (lastError() empty) or
    // when the store cannot be written (lastError() says why). The file is found writable
    // before anything is set, so a refused scheme does not wait in memory for a later write
    // that would put it under a number another running copy may have taken meanwhile. Safe
    // against other running copies adding at the same time.
    std::optional<int> addScheme(const QString &title, const Scheme &scheme, int menuUpperBound);
    bool removeScheme(int number);

    static TextOptions defaultOptions();
    // The stored options, when the "text" key of section "text" exists.
    std::optional<TextOptions> options() const;
    bool saveOptions(const TextOptions &options);

    GradientSettings gradientSettings() const;
    bool saveGradientFont(const QString &face);
    bool saveGradientFontFace(bool on);
    bool saveGradientColours(int start, int end, int back);

    // The settings file.
    QString fileName() const;
    // Why the last write failed, as a phrase ("Not a directory"); empty after a write that
    // succeeded. A value that could not be written stays readable until the program ends.
    QString lastError() const { return m_lastError; }
    // For the message after a failed write: what + " could not be saved in " + the file +
    // ": " + lastError() + ". " + keptHow.
    QString failureText(const QString &what, const QString &keptHow) const;
    // Where the last copy of the settings file was kept before a rewrite would have dropped
    // part of it (empty if none): "<file>.unreadable" for a file that could not be parsed,
    // "<file>.orig" for one with lines the store does not write back.
    QString keptCopy() const { return m_keptCopy; }
    // How long Add waits for another running copy to finish its own Add.
    void setLockWait(int milliseconds) { m_lockWait = milliseconds; }

    // Whether the settings file text holds lines a rewrite would drop: comments, lines
    // without "=", comments after a value, a key given twice in one section.
    static bool hasLinesNotWrittenBack(const QByteArray &ini);

private:
    using Change = std::pair<QString, QString>;
    bool write(const QList<Change> &changes, bool checkFirst = false);
    bool keepBeforeRewrite();
    bool keepCopy(const QString &suffix);
    bool canReplaceFile();
    int highestGivenOut() const;

    // Refuses a write, with the reason, while the file is not a regular file.
    bool fileUsable();

    QSettings &m_settings;
    QString m_unusableFile; // the user's file, when the store may not write to it
    bool m_unreadable = false;
    QString m_keptCopy;
    size_t m_keptHash = 0; // of the file's bytes last kept
    QString m_lastError;
    int m_lockWait = 10000;
};

} // namespace huebench
