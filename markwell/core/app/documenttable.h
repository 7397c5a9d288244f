#pragma once
// The editor-wide table of document slots: which slots hold an open document window and
// whether its text changed since it was created, loaded or saved. Slot 0 is never used.
// Also what a document knows of its file, and the captions documents are shown under.

#include "core/files/filestamp.h"
#include "core/files/textencoding.h"

#include <QList>
#include <QString>

struct DocumentState {
    bool vacant = false;
    bool modified = false;
};

class DocumentTable
{
public:
    DocumentTable();

    // Sizes the table to `count` slots (1..count), all in use and unmodified.
    void reset(int count);

    // The lowest vacant slot, now in use; or a new slot at the end when none is vacant. A
    // reused slot keeps the modified flag its last document left.
    int ClaimDocumentSlot();
    // The slot's window has closed; its modified flag keeps its value.
    void freeSlot(int slot);
    bool AnyDocumentOpen() const;

    // Whether the document open in `slot` changed since it was created, loaded or saved;
    // false for a slot that is out of range or vacant.
    bool isModified(int slot) const;
    // Ignored for a slot out of range.
    void setModified(int slot, bool modified);

    int size() const { return int(m_states.size()) - 1; }
    const DocumentState &state(int slot) const { return m_states[slot]; }
    bool isValidSlot(int slot) const { return slot >= 1 && slot <= size(); }

private:
    QList<DocumentState> m_states; // index 0 unused
};

// What a document knows of its file.
struct DocumentFile {
    QString path; // absolute; empty for an untitled document
    TextEncoding encoding = TextEncoding::Utf8;
    // The file as the document last read or wrote it, to notice changes by other programs;
    // and a later state of it that the user chose not to load.
    FileStamp stamp;
    FileStamp declinedStamp;
};

// True for a caption whose first eight characters are exactly "Untitled".
bool IsUntitledCaption(const QString &caption);
// The caption of an untitled document opened in `slot`: "Untitled:" and the slot number.
QString untitledCaption(int slot);
// The caption of a document read from or written to `path`: the path in upper case, bytes
// of the name that are not UTF-8 shown as U+FFFD.
QString fileCaption(const QString &path);
