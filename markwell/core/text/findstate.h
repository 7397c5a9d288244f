#pragma once
// The editor-wide search settings, shared by every document.

#include <QString>

struct FindState {
    QString searchText;
    int matchCase = 0;       // non-zero: exact comparison
    int direction = 0;       // 0 up, 1 down
    qsizetype lastHitStart = 0;
    bool restartAtCaret = false;
};
