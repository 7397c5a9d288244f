// A second running copy of huebench's store: adds schemes to the given INI file the way the
// main window's Add does, and prints the numbers it got.
//   huebench_storeworker FILE PREFIX COUNT

#include "schemestore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    QSettings settings(args[1], QSettings::IniFormat);
    huebench::SchemeStore store(settings);
    int upperBound = 0;
    for (const auto &item : store.menuItems())
        upperBound = std::max(upperBound, item.number);
    QTextStream out(stdout);
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        const std::array<int, huebench::kKindCount> colours{i, i + 1, i + 2, i + 3, i + 4};
        const auto number = store.addScheme(args[2] + QString::number(i), colours, upperBound);
        if (!number)
            return 1;
        upperBound = *number;
        out << *number << '\n';
    }
    return 0;
}
