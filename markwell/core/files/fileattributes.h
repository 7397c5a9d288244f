#pragma once
// Carrying a file's extended attributes (its ACLs among them) to the file that replaces it.

#include <QByteArray>

// Takes from the new file what it inherited (a folder's default ACL) and the old one lacks.
bool dropAttributesNotIn(const QByteArray &oldFile, int newFd);
// Gives the new file every extended attribute of the old one: its ACLs, and the attributes
// of users and of the system's security modules.
bool copyAttributes(const QByteArray &oldFile, int newFd);
// Gives the new file the one attribute `name` of the old one; true too when the old file has none.
bool copyAttribute(const QByteArray &oldFile, int newFd, const char *name);
