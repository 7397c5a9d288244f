#pragma once
// File names as the system gives them are bytes, and not every name is valid UTF-8. Qt reads
// the bytes as UTF-8 and turns the others into U+FFFD, so such a file could not be opened by
// the name Qt gives it. Here every byte that is not part of valid UTF-8 becomes one lone
// surrogate U+DC80..U+DCFF instead, and turns back into that byte: any name survives the trip
// through a QString. Valid UTF-8 reads as Qt reads it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString fileNameFromNative(QByteArrayView native);
QByteArray fileNameToNative(QStringView name);

// Whether `name` holds bytes that are not UTF-8: Qt's own file functions cannot reach it.
bool hasRawBytes(QStringView name);
// The name for people to read: each such byte shown as U+FFFD.
QString readableFileName(QStringView name);
