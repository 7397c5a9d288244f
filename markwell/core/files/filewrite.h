#pragma once
// Saving a document file: the file is replaced whole, or written in place where replacing it
// would lose what it carries.

#include "core/files/filestamp.h"

#include <QByteArrayView>
#include <QString>

struct FileWriteResult {
    bool ok = false;
    QString error; // the system's description of the failure
    FileStamp stamp; // of the file as written
    // The set-user-ID, set-group-ID and sticky bits (of S_ISUID, S_ISGID, S_ISVTX) the file
    // had and the saved file lacks: the system clears them for a user that may not set them.
    int lostModeBits = 0;
    // Whether the file had file capabilities (its security.capability attribute) and the saved
    // file lacks them: the system takes them from a file that is written to, and only a
    // privileged user may give them back.
    bool lostCapabilities = false;
};
// Writes body followed by tail. Normally through a temporary file that replaces the old one
// only once everything is written, keeping the old file's owner, group, mode, ACLs and
// extended attributes, so a failure leaves the old file whole. A file that has other hard
// links, sits in a folder where no new file can be made, or whose owner or attributes could
// not be carried to a new file, is written in place instead, with its old content kept aside
// in a named copy until the write has succeeded (and put back if not): in
// keptContentFolder() when one is set, else beside the file, else in the temporary folder.
// Should the writer be killed halfway, the copy stays for readKeptContent().
FileWriteResult writeWholeFile(const QString &path, QByteArrayView body, QByteArrayView tail);

// Called by an in-place write once the new text is written but before the file is cut to
// its new length; null normally. Tests stop a writer there.
extern void (*g_inPlaceWriteHalfway)();

// What a save appends: a carriage return and line feed, unless the text already ends
// with a line break (a line feed, or the carriage return of a CR-only file); an empty text
// still gets one.
QByteArrayView saveTail(QByteArrayView body);
