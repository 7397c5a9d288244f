#include "mainwindow.h"
#include "qtdesktop.h"
#include "schemestore.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Huebench"));
    QApplication::setApplicationName(QStringLiteral("Huebench"));

    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Huebench"),
                       QStringLiteral("Huebench"));
    huebench::SchemeStore store(settings);
    huebench::QtDesktop desktop;
    huebench::MainWindow window(desktop, store);
    window.load();
    window.show();
    return QApplication::exec();
}
