#pragma once
// The named copy of a file's old content that an in-place write keeps aside until it has
// succeeded, and that a later start offers back when the writer never finished.

#include <QByteArray>
#include <QString>
#include <optional>

// Where in-place writes keep old content aside; empty (the default) for beside the file.
void setKeptContentFolder(const QString &folder);
QString keptContentFolder();

// Old content kept aside by an in-place write that never finished.
struct KeptContent {
    QString path;     // the file that was being written
    QByteArray bytes; // its content before that write
};
// The kept copy in `file`; nothing when it is damaged, not a regular file (links are not
// followed), or still held by a writer that is running.
std::optional<KeptContent> readKeptContent(const QString &file);

// What a kept copy starts with, written by the in-place writer: the file it was taken from
// and the length of its content.
QByteArray keptHeader(const QByteArray &nativePath, qint64 length);
