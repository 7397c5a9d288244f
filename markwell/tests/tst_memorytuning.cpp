// Huge pages for malloc's large blocks: taken from the launcher's environment, or got by
// one more start where that pays, and the environment given back as it was given. ctest
// runs this program as a plain start, as the launchers start it, and with the restart
// turned off.

#include "core/memorytuning.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>

namespace {
QByteArray givenTunables;
bool tunablesGiven = false;
int starts = 0;
}

class TestMemoryTuning : public QObject
{
    Q_OBJECT
private slots:
    void withoutHugePages_data()
    {
        QTest::addColumn<QString>("tunables");
        QTest::addColumn<QString>("left");
        QTest::newRow("ours alone") << "glibc.malloc.hugetlb=1" << "";
        QTest::newRow("ours behind the user's") << "glibc.malloc.check=3:glibc.malloc.hugetlb=1" << "glibc.malloc.check=3";
        QTest::newRow("ours in front of the user's") << "glibc.malloc.hugetlb=1:glibc.malloc.check=3" << "glibc.malloc.check=3";
        QTest::newRow("ours between two") << "a=1:glibc.malloc.hugetlb=1:b=2" << "a=1:b=2";
        QTest::newRow("another value is the user's") << "glibc.malloc.hugetlb=2" << "glibc.malloc.hugetlb=2";
        QTest::newRow("nothing") << "" << "";
    }
    void withoutHugePages()
    {
        QFETCH(QString, tunables);
        QFETCH(QString, left);
        QCOMPARE(QString::fromStdString(tunablesWithoutHugePages(tunables.toStdString())), left);
    }

    void restartOnlyWherePays_data()
    {
        QTest::addColumn<QString>("thp");
        QTest::addColumn<bool>("valgrind");
        QTest::addColumn<QString>("noRestart");
        QTest::addColumn<bool>("restart");
        QTest::newRow("madvise mode") << "always [madvise] never\n" << false << "" << true;
        QTest::newRow("always mode: nothing to gain") << "[always] madvise never\n" << false << "" << false;
        QTest::newRow("never mode: nothing to gain") << "always madvise [never]\n" << false << "" << false;
        QTest::newRow("no huge pages at all") << "" << false << "" << false;
        QTest::newRow("under valgrind") << "always [madvise] never\n" << true << "" << false;
        QTest::newRow("turned off") << "always [madvise] never\n" << false << "1" << false;
        QTest::newRow("turned off only by 1") << "always [madvise] never\n" << false << "0" << true;
    }
    void restartOnlyWherePays()
    {
        QFETCH(QString, thp);
        QFETCH(bool, valgrind);
        QFETCH(QString, noRestart);
        QFETCH(bool, restart);
        const QByteArray off = noRestart.toLatin1();
        QCOMPARE(restartForHugePages(thp.toStdString(), valgrind, noRestart.isEmpty() ? nullptr : off.constData()),
                 restart);
    }

    void startsOnceWhenGivenOrNotWorthIt()
    {
        QFile thpFile(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        const QByteArray thp = thpFile.open(QIODevice::ReadOnly) ? thpFile.readAll() : QByteArray();
        const bool restart = !givenTunables.contains("glibc.malloc.hugetlb")
                             && restartForHugePages(thp.toStdString(), false, std::getenv("MARKWELL_NO_RESTART"));
        QCOMPARE(starts, restart ? 2 : 1);

        QFile environ(QStringLiteral("/proc/self/environ"));
        QVERIFY(environ.open(QIODevice::ReadOnly));
        // glibc splits the setting's list in place while reading it, so look at the whole block.
        const QByteArray start = environ.readAll();
        if (restart || givenTunables.contains("glibc.malloc.hugetlb=1"))
            QVERIFY(start.contains("glibc.malloc.hugetlb=1"));
    }

    void keepsItsName()
    {
        QFile comm(QStringLiteral("/proc/self/comm"));
        QVERIFY(comm.open(QIODevice::ReadOnly));
        QCOMPARE(comm.readAll().trimmed(), QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15).toLatin1());
    }

    void environmentIsGivenBackWithoutTheSetting()
    {
        const QByteArray expected = QByteArray::fromStdString(tunablesWithoutHugePages(givenTunables.toStdString()));
        QCOMPARE(qEnvironmentVariableIsSet("GLIBC_TUNABLES"), tunablesGiven && !expected.isEmpty());
        if (tunablesGiven && !expected.isEmpty())
            QCOMPARE(qgetenv("GLIBC_TUNABLES"), expected);
    }
};

int main(int argc, char *argv[])
{
    // The first start records what it was given; every start counts itself.
    if (!qEnvironmentVariableIsSet("TST_GIVEN_TUNABLES")) {
        const char *given = std::getenv("GLIBC_TUNABLES");
        setenv("TST_GIVEN_TUNABLES", given ? (std::string("=") + given).c_str() : "-", 1);
    }
    setenv("TST_STARTS", std::to_string(std::atoi(std::getenv("TST_STARTS") ? std::getenv("TST_STARTS") : "0") + 1).c_str(), 1);
    preferHugePagesForLargeBlocks(argv);
    starts = std::atoi(std::getenv("TST_STARTS"));
    const QByteArray given = qgetenv("TST_GIVEN_TUNABLES");
    tunablesGiven = given != "-";
    givenTunables = tunablesGiven ? given.mid(1) : QByteArray();
    QCoreApplication app(argc, argv);
    TestMemoryTuning test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_memorytuning.moc"
