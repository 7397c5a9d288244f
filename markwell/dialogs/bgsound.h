#pragma once
// The BGSOUND tag of the Background Sound dialog.

#include <QString>

// "<BGSOUND SRC=\"address\"", a LOOP attribute unless the loop is "(None)", ">".
QString BGSoundTagText(const QString &address, const QString &loop);
