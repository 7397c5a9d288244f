// The program starts itself once more with huge pages for malloc's large blocks, and gives
// the environment back as it was given.

#include "core/memorytuning.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>

namespace {
QByteArray givenTunables;
bool tunablesGiven = false;
}

class TestMemoryTuning : public QObject
{
    Q_OBJECT
private slots:
    void restartedWithTheSettingInItsStartEnvironment()
    {
        QFile environ(QStringLiteral("/proc/self/environ"));
        QVERIFY(environ.open(QIODevice::ReadOnly));
        // glibc splits the setting's list in place while reading it, so look at the whole block.
        const QByteArray start = environ.readAll();
        QVERIFY(start.contains("GLIBC_TUNABLES="));
        QVERIFY(start.contains("glibc.malloc.hugetlb=1"));
    }

    void environmentIsGivenBack()
    {
        QVERIFY(!qEnvironmentVariableIsSet("MARKWELL_RESTARTED_WITH_TUNABLES"));
        QCOMPARE(qEnvironmentVariableIsSet("GLIBC_TUNABLES"), tunablesGiven);
        if (tunablesGiven)
            QCOMPARE(qgetenv("GLIBC_TUNABLES"), givenTunables);
    }
};

int main(int argc, char *argv[])
{
    // The first start records what it was given for the second one to compare with.
    if (!qEnvironmentVariableIsSet("TST_GIVEN_TUNABLES")) {
        const char *given = std::getenv("GLIBC_TUNABLES");
        setenv("TST_GIVEN_TUNABLES", given ? (std::string("=") + given).c_str() : "-", 1);
    }
    preferHugePagesForLargeBlocks(argv);
    const QByteArray given = qgetenv("TST_GIVEN_TUNABLES");
    tunablesGiven = given != "-";
    givenTunables = tunablesGiven ? given.mid(1) : QByteArray();
    QCoreApplication app(argc, argv);
    TestMemoryTuning test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_memorytuning.moc"
