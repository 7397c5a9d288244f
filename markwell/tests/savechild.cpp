// A markwell save for tst_recovery to kill: it writes <text> over <file> in place (the test
// gives the file a second name) with the recovery folder's place for old content, prints
// "halfway" once the new text is written but the file not yet cut to length, and waits.
//
//   markwell_save_child <recovery folder> <file, percent-encoded> <text>

#include "core/files/recovery.h"
#include "core/files/filewrite.h"
#include "core/files/keptcontent.h"
#include "core/files/nativename.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    RecoveryStore store(QString::fromLocal8Bit(argv[1]));
    if (!store.open())
        return 3;
    setKeptContentFolder(store.keptFolder());
    g_inPlaceWriteHalfway = [] {
        std::fputs("halfway\n", stdout);
        std::fflush(stdout);
        for (;;)
            ::pause();
    };
    const FileWriteResult result = writeWholeFile(fileNameFromNative(QByteArray::fromPercentEncoding(argv[2])), argv[3], {});
    return result.ok ? 4 : 5; // never reached when the test kills it in time
}
