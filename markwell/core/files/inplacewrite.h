#pragma once

#include "core/files/filewrite.h"

// Writes over the file itself, so that its inode, owner, links and every name stay as they
// are. The old content is first copied aside into a named file, which outlives a writer that
// is killed halfway, and put back if the write fails.
FileWriteResult writeInPlace(const QString &path, QByteArrayView body, QByteArrayView tail);
