#pragma once
// What every markwell benchmark sets up before its QApplication: large blocks get huge pages
// as in the program (BENCH_PLAIN_MALLOC=1 measures without), no display is needed, and Check
// Page finds its checker.

#include "memorytuning.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

inline void prepareBenchmarkProcess()
{
    if (qEnvironmentVariableIsSet("BENCH_PLAIN_MALLOC"))
        setHugePagesForLargeBlocks(false);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef MARKWELL_PAGECHECK_PROGRAM
    // Check Page's checker as built, which is not beside the benchmark.
    if (qEnvironmentVariableIsEmpty("MARKWELL_PAGECHECK"))
        qputenv("MARKWELL_PAGECHECK", MARKWELL_PAGECHECK_PROGRAM);
#endif
}

// A page of about `size` bytes: `head`, then `unit` again and again, then `tail`.
inline QByteArray repeatedPage(QByteArrayView head, QByteArrayView unit, QByteArrayView tail, qsizetype size)
{
    QByteArray doc;
    doc.reserve(size + 256);
    doc += head;
    while (doc.size() < size - 200)
        doc += unit;
    doc += tail;
    return doc;
}
