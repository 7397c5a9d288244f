/*
 * Drives the htmldetail machine over the text and hands out what it finds as HtmlTokens. The
 * machine passes byte ranges to HtmlTokenSink::piece, which grows the held current token when a
 * piece of the same kind follows straight on and is not fresh; otherwise the held token moves into
 * a ring queue. next() runs the machine only when the queue is empty and text remains. It releases
 * the held token only once all text is read, because until then a later piece could still extend
 * it.
 */
#include "core/html/htmltokenizer.h"

#include "core/html/htmlmachine.h"

// Joins the machine's pieces into tokens and queues each token as the next one starts.
struct HtmlTokenSink {
    HtmlTokenizer &t;

    void piece(HtmlTokenKind kind, qsizetype from, qsizetype to, bool fresh)
    {
        // Empty or reversed ranges are dropped, so no token is zero bytes long.
        if (to <= from)
            return;
        if (t.m_hasCurrent && !fresh && t.m_current.kind == kind && t.m_current.end == from) {
            t.m_current.end = to;
            return;
        }
        if (t.m_hasCurrent)
            t.m_queue[size_t((t.m_head + t.m_count++) % int(t.m_queue.size()))] = t.m_current;
        t.m_current = {kind, from, to};
        t.m_hasCurrent = true;
    }
    bool full() const { return t.m_count > 0; }
};

HtmlTokenizer::HtmlTokenizer(QByteArrayView text, HtmlLexState state)
    : m_at(htmldetail::unpack(text, state))
{
}

bool HtmlTokenizer::next(HtmlToken &token)
{
    if (m_count == 0 && m_at.at < m_at.size) {
        HtmlTokenSink sink{*this};
        htmldetail::Machine<HtmlTokenSink> machine(m_at, sink);
        machine.run();
    }
    if (m_count > 0) {
        token = m_queue[size_t(m_head)];
        m_head = (m_head + 1) % int(m_queue.size());
        --m_count;
        return true;
    }
    if (m_hasCurrent && m_at.at >= m_at.size) {
        token = m_current;
        m_hasCurrent = false;
        return true;
    }
    return false;
}

HtmlLexState HtmlTokenizer::state() const
{
    return htmldetail::pack(m_at.mode, m_at.element, m_at.part);
}

HtmlPlace htmlPlaceOfState(HtmlLexState state)
{
    using namespace htmldetail;
    // Unpacked against an empty text, since only the mode is needed.
    const LexPosition p = unpack({}, state);
    switch (p.mode) {
    case TextMode:
        return HtmlPlace::Text;
    case DoubleValueMode:
    case SingleValueMode:
    case BareValueMode:
        return HtmlPlace::Value;
    case CommentMode:
    case DeclarationMode:
        return HtmlPlace::Comment;
    case ScriptMode:
    case StyleSheetMode:
    case RawTextMode:
    case EscapableRawTextMode:
    case PlainTextMode:
        return HtmlPlace::RawText;
    default:
        // Every other mode stands somewhere inside a tag.
        return HtmlPlace::Tag;
    }
}
