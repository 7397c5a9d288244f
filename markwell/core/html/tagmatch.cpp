#include "core/html/tagmatch.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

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

// What a browser does with an element, by its name.
enum NameFlag : unsigned {
    Void = 1u << 0,       // no content and no end tag
    Raw = 1u << 1,        // content read as text up to its end tag
    ClosesP = 1u << 2,    // its start tag ends an open P
    IsP = 1u << 3,
    IsLi = 1u << 4,
    IsDtDd = 1u << 5,
    IsOption = 1u << 6,
    IsOptgroup = 1u << 7,
    IsTr = 1u << 8,
    IsTdTh = 1u << 9,
    IsTableGroup = 1u << 10, // TBODY, THEAD, TFOOT
    // Elements that a search for an open P, LI, DT or DD, TR, TD or TH, or table part does
    // not look beyond.
    PScope = 1u << 11,
    LiScope = 1u << 12,
    DtScope = 1u << 13,
    TrScope = 1u << 14,
    TdScope = 1u << 15,
    TableScope = 1u << 16,
};

unsigned flagsOf(const std::string &lowerName)
{
    static const std::unordered_map<std::string, unsigned> table = [] {
        std::unordered_map<std::string, unsigned> t;
        auto add = [&t](std::initializer_list<const char *> names, unsigned flag) {
            for (const char *n : names)
                t[n] |= flag;
        };
        add({"br", "img", "hr", "meta", "input", "link", "base", "area", "col", "param", "bgsound", "wbr", "embed",
             "source", "track", "keygen", "basefont", "frame", "isindex"}, Void);
        add({"script", "style", "textarea", "title", "xmp"}, Raw);
        add({"address", "article", "aside", "blockquote", "center", "details", "dialog", "dir", "div", "dl",
             "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
             "hgroup", "hr", "li", "dd", "dt", "listing", "main", "menu", "nav", "ol", "p", "plaintext", "pre",
             "section", "summary", "table", "ul", "xmp"}, ClosesP);
        add({"p"}, IsP);
        add({"li"}, IsLi);
        add({"dt", "dd"}, IsDtDd);
        add({"option"}, IsOption);
        add({"optgroup"}, IsOptgroup);
        add({"tr"}, IsTr);
        add({"td", "th"}, IsTdTh);
        add({"tbody", "thead", "tfoot"}, IsTableGroup);
        add({"button", "table", "td", "th", "caption", "html", "marquee", "object", "applet", "template"}, PScope);
        add({"ul", "ol", "menu", "dir", "dl", "table", "td", "th", "tr", "body", "html", "button"}, LiScope);
        add({"dl", "ul", "ol", "table", "td", "th", "tr", "body", "html"}, DtScope);
        add({"table", "tbody", "thead", "tfoot", "html"}, TrScope);
        add({"tr", "table", "tbody", "thead", "tfoot", "html"}, TdScope);
        add({"table", "html"}, TableScope);
        return t;
    }();
    const auto it = table.find(lowerName);
    return it == table.end() ? 0u : it->second;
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

// Reads complete start and end tags one at a time, passing over text, comments,
// declarations and the content of raw-text elements, and notes what kind of place `probe`
// is in when it passes it.
class Lexer
{
public:
    Lexer(QByteArrayView w, qsizetype probe = -1)
        : m_w(w)
        , m_probe(probe)
    {
    }

    // The next complete tag that starts before `until`; false when there is none.
    bool next(Token &token, qsizetype until)
    {
        const qsizetype n = m_w.size();
        while (m_i < n && m_i < until) {
            const void *found = std::memchr(m_w.data() + m_i, '<', size_t(n - m_i));
            if (!found) {
                m_i = n;
                return false;
            }
            const qsizetype lt = static_cast<const char *>(found) - m_w.data();
            if (lt >= until) {
                m_i = lt;
                return false;
            }
            m_i = lt + 1;
            if (lt + 1 >= n)
                return false;
            const char c = m_w[lt + 1];
            if (c == '!') {
                qsizetype last; // the ">" that ends it, or -1
                if (m_w.sliced(lt).startsWith("<!--")) {
                    const qsizetype close = m_w.indexOf("-->", lt + 4);
                    last = close < 0 ? -1 : close + 2;
                } else {
                    last = m_w.indexOf('>', lt + 2);
                }
                const qsizetype end = last < 0 ? n : last + 1;
                note(lt + 1, last < 0 ? n : last, TagContext::Comment);
                m_i = end;
            } else if (c == '?' || (c == '/' && !(lt + 2 < n && isLetter(m_w[lt + 2])))) {
                const qsizetype last = m_w.indexOf('>', lt + 2);
                const qsizetype end = last < 0 ? n : last + 1;
                note(lt + 1, last < 0 ? n : last, TagContext::Comment);
                m_i = end;
            } else if (c == '/' || isLetter(c)) {
                if (!readTag(lt, c == '/', token))
                    return false;
                m_i = token.end;
                token.name.resize(size_t(token.nameEnd - token.nameStart));
                for (qsizetype k = token.nameStart; k < token.nameEnd; ++k)
                    token.name[size_t(k - token.nameStart)] = lower(m_w[k]);
                token.flags = flagsOf(token.name);
                if (!token.closing && (token.flags & Raw))
                    m_i = skipRawText(token);
                return true;
            }
        }
        return false;
    }

    QByteArrayView name(const Token &t) const { return m_w.sliced(t.nameStart, t.nameEnd - t.nameStart); }
    // Where the probe stands; text between tags unless a comment, tag or raw text holds it.
    TagContext context() const { return m_context; }
    bool probePassed() const { return m_probe < m_i; }

private:
    // The probe is inside [from, to] (both ends included) when nothing smaller held it.
    void note(qsizetype from, qsizetype to, TagContext context)
    {
        if (!m_noted && m_probe >= from && m_probe <= to && m_probe >= 0) {
            m_context = context;
            m_noted = true;
        }
    }

    bool readTag(qsizetype lt, bool closing, Token &token)
    {
        const qsizetype n = m_w.size();
        qsizetype j = lt + (closing ? 2 : 1);
        token = Token{};
        token.start = lt;
        token.closing = closing;
        token.nameStart = j;
        while (j < n && !isSpace(m_w[j]) && m_w[j] != '/' && m_w[j] != '>')
            ++j;
        token.nameEnd = j;
        while (true) {
            while (j < n && isSpace(m_w[j]))
                ++j;
            if (j >= n)
                break;
            if (m_w[j] == '>') {
                token.end = j + 1;
                note(lt + 1, j, TagContext::Tag);
                return true;
            }
            if (m_w[j] == '/') {
                token.selfClosing = j + 1 < n && m_w[j + 1] == '>';
                ++j;
                continue;
            }
            // An attribute: its name (which may start with "="), then perhaps a value.
            ++j;
            while (j < n && !isSpace(m_w[j]) && m_w[j] != '/' && m_w[j] != '>' && m_w[j] != '=')
                ++j;
            qsizetype k = j;
            while (k < n && isSpace(m_w[k]))
                ++k;
            if (k >= n || m_w[k] != '=')
                continue;
            j = k + 1;
            while (j < n && isSpace(m_w[j]))
                ++j;
            if (j >= n)
                break;
            if (m_w[j] == '"' || m_w[j] == '\'') {
                const qsizetype close = m_w.indexOf(m_w[j], j + 1);
                const qsizetype valueEnd = close < 0 ? n : close;
                note(j + 1, valueEnd, TagContext::Value);
                j = close < 0 ? n : close + 1;
            } else {
                const qsizetype valueStart = j;
                while (j < n && !isSpace(m_w[j]) && m_w[j] != '>')
                    ++j;
                note(valueStart, j, TagContext::Value);
            }
        }
        // Not closed within the window.
        note(lt + 1, n, TagContext::Tag);
        m_i = n;
        return false;
    }

    // Passes the content of a raw-text element to the "<" of its end tag (or the end).
    qsizetype skipRawText(const Token &start)
    {
        const QByteArrayView tagName = name(start);
        const qsizetype n = m_w.size();
        qsizetype i = start.end;
        qsizetype end = n;
        while (i < n) {
            const qsizetype lt = m_w.indexOf("</", i);
            if (lt < 0)
                break;
            const qsizetype after = lt + 2 + tagName.size();
            if (after <= n && sameName(m_w.sliced(lt + 2, tagName.size()), tagName)
                && (after == n || isSpace(m_w[after]) || m_w[after] == '>' || m_w[after] == '/')) {
                end = lt;
                break;
            }
            i = lt + 2;
        }
        note(start.end, end, TagContext::RawText);
        return end;
    }

    QByteArrayView m_w;
    qsizetype m_probe;
    qsizetype m_i = 0;
    TagContext m_context = TagContext::Text;
    bool m_noted = false;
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
        if (f & ClosesP)
            closeNearest(tokens, IsP, PScope, implied);
        if (f & IsLi)
            closeNearest(tokens, IsLi, LiScope, implied);
        if (f & IsDtDd)
            closeNearest(tokens, IsDtDd, DtScope, implied);
        if (f & (IsOption | IsOptgroup))
            closeTop(tokens, IsOption, implied);
        if (f & IsOptgroup)
            closeTop(tokens, IsOptgroup, implied);
        if (f & IsTr)
            closeNearest(tokens, IsTr, TrScope, implied);
        if (f & IsTdTh)
            closeNearest(tokens, IsTdTh, TdScope, implied);
        if (f & IsTableGroup)
            closeNearest(tokens, IsTr | IsTdTh | IsTableGroup, TableScope, implied, true);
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
    Lexer lexer(window.bytes(), window.pos());
    Elements elements;
    Token token;
    while (lexer.next(token, window.pos())) {
        result.tokens.push_back(token);
        elements.take(result.tokens, qsizetype(result.tokens.size()) - 1, nullptr);
    }
    // The probe may stand in something that starts before it and is read only now.
    if (!lexer.probePassed())
        lexer.next(token, window.pos() + 1);
    result.context = lexer.context();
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
