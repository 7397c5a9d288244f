#include "core/html/tagmatch.h"

#include "core/html/htmlelements.h"
#include "core/html/htmlquery.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// What a browser does with an element: the element table's rules, and whether it is void.
enum : unsigned { Void = 1u << 31 };

unsigned flagsOf(const HtmlElement *element)
{
    if (!element)
        return 0;
    return element->tree | (element->isVoid() ? unsigned(Void) : 0u);
}

// The window of the text a question reads, in one piece: the text's own bytes when the
// window lies in one of its pieces, a copy when it spans both.
class Window
{
public:
    Window(const TagText &text, qsizetype pos, qsizetype limit)
    {
        const qsizetype size = text.size();
        pos = std::clamp<qsizetype>(pos, 0, size);
        limit = std::max<qsizetype>(limit, 0);
        m_from = std::max<qsizetype>(0, pos - limit);
        const qsizetype to = std::min(size, pos + limit);
        const qsizetype split = text.first.size();
        if (to <= split) {
            m_bytes = text.first.sliced(m_from, to - m_from);
        } else if (m_from >= split) {
            m_bytes = text.second.sliced(m_from - split, to - m_from);
        } else {
            m_copy.reserve(to - m_from);
            m_copy.append(text.first.sliced(m_from));
            m_copy.append(text.second.first(to - split));
            m_bytes = m_copy;
        }
        m_pos = pos - m_from;
    }

    QByteArrayView bytes() const { return m_bytes; }
    // The question's position inside the window.
    qsizetype pos() const { return m_pos; }
    qsizetype from() const { return m_from; }
    // Whether `typed` stands just before the position (what the user has just typed).
    bool after(QByteArrayView typed) const { return m_bytes.first(m_pos).endsWith(typed); }

private:
    QByteArray m_copy;
    QByteArrayView m_bytes;
    qsizetype m_from = 0;
    qsizetype m_pos = 0;
};

struct Token {
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype nameStart = 0;
    qsizetype nameEnd = 0;
    bool closing = false;
    bool selfClosing = false;
    std::string name; // in lower case
    unsigned flags = 0;
};

// Reads complete start and end tags one at a time from the tokenizer, which passes over
// text, comments, declarations and raw-text bodies as colouring does.
class Lexer
{
public:
    explicit Lexer(QByteArrayView w)
        : m_w(w)
        , m_tokens(w)
    {
    }

    // The next complete tag that starts before `until`; false when there is none.
    bool next(Token &token, qsizetype until)
    {
        HtmlToken t;
        bool inTag = false;
        qsizetype lastSpace = -1; // where the last piece of spaces inside the tag ended
        while (take(t)) {
            if (!inTag) {
                if (t.kind != HtmlTokenKind::TagOpen)
                    continue;
                if (t.start >= until) {
                    m_pending = t;
                    m_hasPending = true;
                    return false;
                }
                token = Token{};
                token.start = t.start;
                token.closing = t.end - t.start == 2;
                inTag = true;
                continue;
            }
            switch (t.kind) {
            case HtmlTokenKind::TagName:
                token.nameStart = t.start;
                token.nameEnd = t.end;
                break;
            case HtmlTokenKind::TagSpace:
                lastSpace = t.end;
                break;
            case HtmlTokenKind::TagClose: {
                token.end = t.end;
                token.selfClosing = lastSpace == t.start && m_w[t.start - 1] == '/';
                token.name.resize(size_t(token.nameEnd - token.nameStart));
                for (qsizetype k = token.nameStart; k < token.nameEnd; ++k)
                    token.name[size_t(k - token.nameStart)] = lower(m_w[k]);
                token.flags = flagsOf(htmlElement(name(token)));
                return true;
            }
            default:
                break;
            }
        }
        return false; // the text ends inside a tag or before one
    }

    QByteArrayView name(const Token &t) const { return m_w.sliced(t.nameStart, t.nameEnd - t.nameStart); }

private:
    bool take(HtmlToken &t)
    {
        if (m_hasPending) {
            t = m_pending;
            m_hasPending = false;
            return true;
        }
        return m_tokens.next(t);
    }

    QByteArrayView m_w;
    HtmlTokenizer m_tokens;
    HtmlToken m_pending;
    bool m_hasPending = false;
};

// The open elements as tags are read, closing elements as a browser does: an end tag closes
// the innermost element of its name and those inside it; some start tags end an open P, LI,
// DT, DD, OPTION, TR, TD or TH first.
class Elements
{
public:
    // Takes the tag as tokens[index]. For an end tag, answers the start tag it closes.
    // `implied` gets every start tag closed without an end tag of its own.
    qsizetype take(const std::vector<Token> &tokens, qsizetype index, std::vector<qsizetype> *implied)
    {
        const Token &t = tokens[size_t(index)];
        if (t.closing) {
            for (qsizetype k = qsizetype(m_open.size()) - 1; k >= 0; --k) {
                const qsizetype open = m_open[size_t(k)];
                if (tokens[size_t(open)].name == t.name) {
                    popTo(k + 1, implied);
                    m_open.pop_back();
                    return open;
                }
            }
            return -1;
        }
        const unsigned f = t.flags;
        if (f & HtmlClosesP)
            closeNearest(tokens, HtmlIsP, HtmlPScope, implied);
        if (f & HtmlIsLi)
            closeNearest(tokens, HtmlIsLi, HtmlLiScope, implied);
        if (f & HtmlIsDtDd)
            closeNearest(tokens, HtmlIsDtDd, HtmlDtScope, implied);
        if (f & (HtmlIsOption | HtmlIsOptgroup))
            closeTop(tokens, HtmlIsOption, implied);
        if (f & HtmlIsOptgroup)
            closeTop(tokens, HtmlIsOptgroup, implied);
        if (f & HtmlIsTr)
            closeNearest(tokens, HtmlIsTr, HtmlTrScope, implied);
        if (f & HtmlIsTdTh)
            closeNearest(tokens, HtmlIsTdTh, HtmlTdScope, implied);
        if (f & HtmlIsTableGroup)
            closeNearest(tokens, HtmlIsTr | HtmlIsTdTh | HtmlIsTableGroup, HtmlTableScope, implied, true);
        if (!(f & Void))
            m_open.push_back(index);
        return -1;
    }

    bool isOpen(qsizetype tokenIndex) const
    {
        return std::find(m_open.begin(), m_open.end(), tokenIndex) != m_open.end();
    }
    qsizetype innermost() const { return m_open.empty() ? -1 : m_open.back(); }

private:
    // Closes every element inside level `level` of the stack; each is implied closed.
    void popTo(qsizetype level, std::vector<qsizetype> *implied)
    {
        while (qsizetype(m_open.size()) > level) {
            if (implied)
                implied->push_back(m_open.back());
            m_open.pop_back();
        }
    }

    // Closes the innermost open element with one of the `wanted` flags (and those inside it),
    // looking no further out than an element with one of the `boundary` flags; with
    // `outermost`, the outermost of a run of such elements is closed instead.
    void closeNearest(const std::vector<Token> &tokens, unsigned wanted, unsigned boundary,
                      std::vector<qsizetype> *implied, bool outermost = false)
    {
        qsizetype at = -1;
        for (qsizetype k = qsizetype(m_open.size()) - 1; k >= 0; --k) {
            const unsigned f = tokens[size_t(m_open[size_t(k)])].flags;
            if (f & wanted) {
                at = k;
                break;
            }
            if (f & boundary)
                return;
        }
        if (at < 0)
            return;
        while (outermost && at > 0 && (tokens[size_t(m_open[size_t(at - 1)])].flags & wanted))
            --at;
        popTo(at, implied);
    }

    void closeTop(const std::vector<Token> &tokens, unsigned wanted, std::vector<qsizetype> *implied)
    {
        if (!m_open.empty() && (tokens[size_t(m_open.back())].flags & wanted))
            popTo(qsizetype(m_open.size()) - 1, implied);
    }

    std::vector<qsizetype> m_open; // token indices, outermost first
};

TagSpan spanOf(const Token &t, qsizetype from)
{
    return {t.start + from, t.end + from, t.nameStart + from, t.nameEnd + from, t.closing};
}

// The elements open at `pos` of the window, read from the window's start.
struct OpenAt {
    std::vector<Token> tokens;
    qsizetype innermost = -1;
    TagContext context = TagContext::Text;
};

} // namespace

TagMatch matchTag(const TagText &text, qsizetype pos, qsizetype limit)
{
    const Window window(text, pos, limit);
    const qsizetype p = window.pos();
    Lexer lexer(window.bytes());
    Elements elements;
    std::vector<Token> tokens;
    std::vector<qsizetype> implied;
    qsizetype at = -1;
    Token token;
    // The tags up to the one the position touches.
    while (lexer.next(token, p + 1)) {
        tokens.push_back(token);
        const qsizetype index = qsizetype(tokens.size()) - 1;
        if (token.start <= p && p <= token.end) {
            at = index;
            // A tag that ends where the next starts: the position belongs to the next one.
            if (token.end == p) {
                Token following;
                Lexer peek = lexer;
                if (peek.next(following, p + 1) && following.start == p) {
                    elements.take(tokens, index, nullptr);
                    continue;
                }
            }
            break;
        }
        elements.take(tokens, index, nullptr);
    }
    if (at < 0)
        return {};
    TagMatch match;
    match.tag = spanOf(tokens[size_t(at)], window.from());
    const qsizetype partner = elements.take(tokens, at, nullptr);
    if (tokens[size_t(at)].closing) {
        if (partner >= 0)
            match.partner = spanOf(tokens[size_t(partner)], window.from());
        return match;
    }
    if (!elements.isOpen(at))
        return match; // void
    // A start tag: read on until the element closes, by an end tag or by implication.
    while (lexer.next(token, window.bytes().size())) {
        tokens.push_back(token);
        implied.clear();
        const qsizetype index = qsizetype(tokens.size()) - 1;
        const qsizetype closed = elements.take(tokens, index, &implied);
        if (closed == at) {
            match.partner = spanOf(token, window.from());
            return match;
        }
        if (std::find(implied.begin(), implied.end(), at) != implied.end())
            return match;
    }
    return match;
}

namespace {

OpenAt openAt(const Window &window)
{
    OpenAt result;
    Lexer lexer(window.bytes());
    Elements elements;
    Token token;
    while (lexer.next(token, window.pos())) {
        if (token.end > window.pos())
            break; // the position is inside this tag
        result.tokens.push_back(token);
        elements.take(result.tokens, qsizetype(result.tokens.size()) - 1, nullptr);
    }
    result.context = htmlPlaceAt(window.bytes(), window.pos());
    result.innermost = elements.innermost();
    return result;
}

} // namespace

TagContext contextAt(const TagText &text, qsizetype pos, qsizetype limit)
{
    return openAt(Window(text, pos, limit)).context;
}

QByteArray openElementAt(const TagText &text, qsizetype pos, qsizetype limit)
{
    const Window window(text, pos, limit);
    const OpenAt open = openAt(window);
    if (open.context != TagContext::Text || open.innermost < 0)
        return {};
    const Token &t = open.tokens[size_t(open.innermost)];
    return window.bytes().sliced(t.nameStart, t.nameEnd - t.nameStart).toByteArray();
}

QByteArray endTagCompletion(const TagText &text, qsizetype pos, qsizetype limit)
{
    if (pos < 2 || pos > text.size())
        return {};
    const Window window(text, pos, limit);
    if (!window.after("</"))
        return {};
    const QByteArrayView w = window.bytes();
    const qsizetype p = window.pos();
    // Something already follows that could be the name or the end of the tag.
    if (p < w.size() && (isLetter(w[p]) || w[p] == '>'))
        return {};
    const QByteArray name = openElementAt(text, pos - 2, limit);
    return name.isEmpty() ? QByteArray() : name + '>';
}

QByteArray endTagForStartTag(const TagText &text, qsizetype pos, qsizetype limit)
{
    if (pos < 1 || pos > text.size())
        return {};
    const Window window(text, pos, limit);
    if (!window.after(">"))
        return {};
    const QByteArrayView w = window.bytes();
    const qsizetype p = window.pos();
    Lexer lexer(w);
    Token token;
    Token last;
    bool any = false;
    while (lexer.next(token, p)) {
        last = token;
        any = true;
    }
    if (!any || last.end != p || last.closing || last.selfClosing)
        return {};
    const QByteArrayView name = lexer.name(last);
    if (last.flags & Void)
        return {};
    const QByteArray endTag = "</" + name.toByteArray() + '>';
    // Already there (the ">" was typed again over an existing pair).
    if (w.size() - p >= endTag.size() && sameName(w.sliced(p, endTag.size()), endTag))
        return {};
    return endTag;
}
