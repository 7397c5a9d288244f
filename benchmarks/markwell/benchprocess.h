#pragma once
// What every markwell benchmark sets up before its QApplication: large blocks get huge pages
// as in the program (BENCH_PLAIN_MALLOC=1 measures without), and no display is needed.

#include "core/memorytuning.h"

#include <QtGlobal>

inline void prepareBenchmarkProcess()
{
    if (qEnvironmentVariableIsSet("BENCH_PLAIN_MALLOC"))
        setHugePagesForLargeBlocks(false);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
