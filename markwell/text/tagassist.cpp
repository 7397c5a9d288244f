/*
 * Gives a text control tag help through one child object that is found again by its object name
 * and serves as the control's typing assist. Caret moves drop a stale type-over and, while
 * matching is on, mark the partner tag again. Typing "/" right after "<" inserts
 * endTagCompletion's bytes and remembers them; typesOver() then answers true for keys that repeat
 * them one by one, until anything else happens. Typing ">" inserts the start tag's end tag.
 */
#include "tagassist.h"

#include "../core/html/tagmatch.h"

namespace {
const QString kObjectName = QStringLiteral("tagAssist");

TagText textOf(const TextControl &text)
{
    const TextControl::Pieces pieces = text.utf8Pieces();
    return {pieces.first, pieces.second};
}

// Reads across the two pieces as one text. Outside it the result is 0, so a caret at byte 0 never
// counts as following '<'.
char byteAt(const TagText &text, qsizetype pos)
{
    if (pos < 0 || pos >= text.size())
        return 0;
    return pos < text.first.size() ? text.first[pos] : text.second[pos - text.first.size()];
}
} // namespace

TagAssist &TagAssist::of(TextControl &text)
{
    // Only direct children are looked at; otherwise a new assist is made with the control as its
    // parent.
    if (auto *existing = text.findChild<TagAssist *>(kObjectName, Qt::FindDirectChildrenOnly))
        return *existing;
    return *new TagAssist(text);
}

TagAssist::TagAssist(TextControl &text)
    : QObject(&text)
    , m_text(text)
{
    setObjectName(kObjectName);
    m_text.setTypingAssist(this, this);
    connect(&m_text, &TextControl::caretMoved, this, [this] {
        typeOverHolds();
        if (m_matching)
            updateMatch();
    });
}

void TagAssist::setMatching(bool on)
{
    if (on == m_matching)
        return;
    m_matching = on;
    if (on)
        updateMatch();
    else
        m_text.setTagMark(0, 0);
}

void TagAssist::updateMatch()
{
    const TagMatch match = matchTag(textOf(m_text), m_text.caretByte());
    if (match.partner.isValid())
        m_text.setTagMark(match.partner.start, match.partner.end);
    else
        m_text.setTagMark(0, 0);
}

bool TagAssist::goToMatchingTag()
{
    const TagMatch match = matchTag(textOf(m_text), m_text.caretByte());
    if (!match.partner.isValid())
        return false;
    m_text.setCaretByte(match.partner.start);
    return true;
}

bool TagAssist::mayAddTo(TextControl &text, const QString &typed)
{
    if (typed == QLatin1String("/") && m_closing)
        return text.selLength() == 0 && byteAt(textOf(text), text.caretByte() - 1) == '<';
    if (typed == QLatin1String(">") && m_closingStartTags)
        return text.selLength() == 0;
    return false;
}

void TagAssist::typed(TextControl &text, const QString &typed)
{
    const qsizetype caret = text.caretByte();
    m_over = {};
    if (typed == QLatin1String("/")) {
        const QByteArray added = endTagCompletion(textOf(text), caret);
        text.insertAtCaret(added, true);
        // The caret and length are kept so that typeOverHolds() can tell whether anything has
        // happened since.
        if (!added.isEmpty())
            m_over = {added, text.caretByte(), text.byteLength()};
    } else if (typed == QLatin1String(">")) {
        text.insertAtCaret(endTagForStartTag(textOf(text), caret), false);
    }
}

bool TagAssist::typeOverHolds()
{
    if (m_over.rest.isEmpty())
        return false;
    if (m_text.caretByte() == m_over.caret && m_text.byteLength() == m_over.length && m_text.selLength() == 0)
        return true;
    m_over = {};
    return false;
}

bool TagAssist::typesOver(TextControl &text, const QString &typed)
{
    if (&text != &m_text || !typeOverHolds())
        return false;
    // Letters in either case: the author writes the end tag the completion already wrote.
    const char next = m_over.rest.front();
    // Anything but a single character matching the next expected byte ends the type-over.
    if (typed.size() != 1 || typed.front().toLower() != QChar(QLatin1Char(next)).toLower()) {
        m_over = {};
        return false;
    }
    // Once rest is empty, typeOverHolds() answers false.
    m_over.rest.remove(0, 1);
    return true;
}
