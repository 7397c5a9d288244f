/*
 * Test fixture that runs the tool over an INI file in a fresh temporary folder, optionally seeded
 * with given bytes, with a scripted desktop in place of real dialogs. Each start makes a new
 * QSettings, store and window on that same file, so a restart reads what the previous run saved.
 */
#pragma once
// A main window over a settings file in a temporary folder and a scripted desktop.

#include "mainwindow.h"
#include "schemestore.h"
#include "scripteddesktop.h"
#include "uikit.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct WindowFixture
{
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("Huebench.ini"));
    ScriptedDesktop desktop;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<huebench::SchemeStore> store;
    std::unique_ptr<huebench::MainWindow> window;

    explicit WindowFixture(const QByteArray &ini = QByteArray())
    {
        QStandardPaths::setTestModeEnabled(true);
        // The default argument is a null array and writes no file. An empty but non-null array
        // creates an empty file.
        if (!ini.isNull()) {
            QFile out(file);
            if (out.open(QIODevice::WriteOnly))
                out.write(ini);
        }
        start();
    }

    // Starts the tool (again) on the same settings file.
    void start()
    {
        // Teardown runs from the window to the store, because each refers to the one made before
        // it. The settings object is replaced only after nothing refers to it.
        window.reset();
        store.reset();
        settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
        store = std::make_unique<huebench::SchemeStore>(*settings);
        window = std::make_unique<huebench::MainWindow>(desktop, *store);
        window->load();
        window->show();
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return window->findChild<T *>(name);
    }
    QString stored(const QString &key) const
    {
        // sync writes pending changes and rereads the file, so values the store just saved are
        // read back here.
        settings->sync();
        return settings->value(key).toString();
    }
};

template<typename T = QWidget>
T *child(QWidget &parent, const QString &name)
{
    return parent.findChild<T *>(name);
}

inline int swatchColour(QWidget *swatch)
{
    return static_cast<huebench::Swatch *>(swatch)->backColour();
}

inline int labelColour(QWidget *label)
{
    return huebench::colourOf(label->palette().color(QPalette::WindowText));
}
