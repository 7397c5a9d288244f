/*
 * Keeps each slot's vacant and modified flags in a list whose index is the slot number, with index
 * 0 as padding so slots start at 1. Claiming scans upward for the lowest vacant slot and appends
 * one entry when none is vacant; freeing only marks a slot vacant, so size() shrinks only through
 * reset().
 */
#include "core/app/documenttable.h"

#include "core/files/nativename.h"

DocumentTable::DocumentTable() { reset(1); }

void DocumentTable::reset(int count)
{
    m_states.clear();
    // Holds count + 1 entries: reset(3) gives indexes 0 to 3 and size() 3, each entry
    // default-built as in use and unmodified.
    m_states.resize(qsizetype(count) + 1);
}

int DocumentTable::ClaimDocumentSlot()
{
    for (int slot = 1; slot <= size(); ++slot) {
        if (m_states[slot].vacant) {
            m_states[slot].vacant = false;
            return slot;
        }
    }
    m_states.append(DocumentState{});
    return size();
}

void DocumentTable::freeSlot(int slot)
{
    if (isValidSlot(slot))
        m_states[slot].vacant = true;
}

bool DocumentTable::AnyDocumentOpen() const
{
    for (int slot = 1; slot <= size(); ++slot) {
        if (!m_states[slot].vacant)
            return true;
    }
    return false;
}

bool DocumentTable::isModified(int slot) const
{
    return isValidSlot(slot) && !m_states[slot].vacant && m_states[slot].modified;
}

void DocumentTable::setModified(int slot, bool modified)
{
    if (isValidSlot(slot))
        m_states[slot].modified = modified;
}

bool IsUntitledCaption(const QString &caption)
{
    return caption.startsWith(QLatin1String("Untitled"), Qt::CaseSensitive);
}

QString untitledCaption(int slot)
{
    return QStringLiteral("Untitled:") + QString::number(slot);
}

QString fileCaption(const QString &path)
{
    return readableFileName(path).toUpper();
}
