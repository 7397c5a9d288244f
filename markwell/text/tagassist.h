#pragma once
// What a text control knows of the tags in its text: it marks the partner of the tag at the
// caret, goes to it, and completes end tags as the user types them. One per text control,
// a child of it.

#include "textcontrol.h"

#include <QObject>

class TagAssist : public QObject, public TypingAssist
{
    Q_OBJECT
public:
    // The control's assist, made on first use.
    static TagAssist &of(TextControl &text);

    explicit TagAssist(TextControl &text);

    // Marks the partner of the tag at the caret whenever the caret moves.
    void setMatching(bool on);
    bool isMatching() const { return m_matching; }
    // Typing "</" completes the end tag of the innermost open element.
    void setClosing(bool on) { m_closing = on; }
    bool isClosing() const { return m_closing; }
    // Typing the ">" of a start tag puts its end tag behind the caret.
    void setClosingStartTags(bool on) { m_closingStartTags = on; }
    bool isClosingStartTags() const { return m_closingStartTags; }

    // Puts the caret on the partner of the tag at the caret; false when there is none.
    bool goToMatchingTag();
    // Marks the partner of the tag at the caret now (the caret's moves do it themselves).
    void updateMatch();

    bool mayAddTo(TextControl &text, const QString &typed) override;
    void typed(TextControl &text, const QString &typed) override;
    bool typesOver(TextControl &text, const QString &typed) override;

private:
    // An end tag completed from "</" that the author may still type out: the bytes of it
    // not yet typed, just behind the caret. Any other key, caret move or change ends it.
    struct TypeOver {
        QByteArray rest;
        qsizetype caret = -1;  // where the caret was left
        qsizetype length = -1; // the text's length then
    };
    bool typeOverHolds();

    TextControl &m_text;
    bool m_matching = false;
    bool m_closing = false;
    bool m_closingStartTags = false;
    TypeOver m_over;
};
