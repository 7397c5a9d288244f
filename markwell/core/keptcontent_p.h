#pragma once

#include <QByteArray>

// What a kept copy starts with: the file it was taken from and the length of its content.
QByteArray keptHeader(const QByteArray &nativePath, qint64 length);
