#pragma once
// The editor-wide table of document slots: which slots hold an open document window and
// whether its text changed since it was created, loaded or saved. Slot 0 is never used.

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

    // The lowest vacant slot, now in use; or a new slot at the end when none is vacant.
    int ClaimDocumentSlot();
    bool AnyDocumentOpen() const;

    int size() const { return int(m_states.size()) - 1; }
    DocumentState &state(int slot) { return m_states[slot]; }
    const DocumentState &state(int slot) const { return m_states[slot]; }
    bool isValidSlot(int slot) const { return slot >= 1 && slot <= size(); }

private:
    QList<DocumentState> m_states; // index 0 unused
};

// True for a caption whose first eight characters are exactly "Untitled".
bool IsUntitledCaption(const QString &caption);
