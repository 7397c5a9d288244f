#pragma once
// The XDG folders pointed at a private, empty folder while the object lives, so the desktop's
// default applications are those a test writes there and nothing of the machine's.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

class PrivateXdg
{
public:
    PrivateXdg()
    {
        for (const char *name : kNames)
            m_saved.insert(name, qgetenv(name));
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", path("etc").toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", path("share").toLocal8Bit());
        qunsetenv("XDG_CURRENT_DESKTOP");
        for (const char *dir : {"config", "etc", "data/applications", "share/applications", "bin"})
            QDir().mkpath(path(dir));
    }
    ~PrivateXdg()
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            if (it.value().isNull())
                qunsetenv(it.key());
            else
                qputenv(it.key(), it.value());
        }
    }
    PrivateXdg(const PrivateXdg &) = delete;
    PrivateXdg &operator=(const PrivateXdg &) = delete;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // Writes a file below the folder, and makes it executable when asked.
    void write(const QString &relative, const QByteArray &bytes, bool executable = false) const
    {
        QFile f(path(relative));
        QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(relative));
        QCOMPARE(f.write(bytes), bytes.size());
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
    }

private:
    static constexpr const char *kNames[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                             "XDG_CURRENT_DESKTOP"};
    QTemporaryDir m_dir;
    QHash<const char *, QByteArray> m_saved;
};
