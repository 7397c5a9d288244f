// The editing surface: change notices, character positions through edits, line numbers,
// HTML colouring and what a screen reader is offered.

#include "assistivelistener.h"
#include "core/html/htmllexer.h"
#include "editingsurface.h"
#include "showandfocus.h"
#include "shell/documentwindow.h"
#include "shell/mainwindow.h"
#include "text/textcontrol.h"
#include "tags/selection.h"

#include <QAccessible>
#include <QClipboard>
#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

using Sci = QsciScintillaBase;

double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor styleColour(TextControl *t, int message, int style)
{
    const long bgr = surfaceOf(t)->SendScintilla(message, static_cast<unsigned long>(style));
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QPalette lightPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

// What an assistive tool hears while the test listens.
struct Heard {
    QAccessible::Event type;
    int offset;
    QString text;
    int end;
};
QList<Heard> heard;

void listen(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        heard.append({e->type(), e->changePosition(), e->textInserted(), -1});
        break;
    }
    case QAccessible::TextRemoved: {
        auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        heard.append({e->type(), e->changePosition(), e->textRemoved(), -1});
        break;
    }
    case QAccessible::TextCaretMoved:
        heard.append({event->type(), static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition(), {}, -1});
        break;
    case QAccessible::TextSelectionChanged: {
        auto *e = static_cast<QAccessibleTextSelectionEvent *>(event);
        heard.append({e->type(), e->selectionStart(), {}, e->selectionEnd()});
        break;
    }
    default:
        break;
    }
}

// Types text that has letters beyond ASCII, one key per character.
void type(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(EditorFixture &)>)
Q_DECLARE_METATYPE(HtmlStyle)

class TestTextControl : public QObject
{
    Q_OBJECT
    using Action = std::function<void(EditorFixture &)>;

private slots:
    void cleanup()
    {
        setAssistiveToolListening(false);
        QAccessible::installUpdateHandler(nullptr);
        heard.clear();
    }

    // A listener of changed() sees the text as it is after the change, whichever way it came.
    void changeIsToldAfterItIsDone_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typing") << Action([](EditorFixture &e) { QTest::keyClicks(e.text(), "x"); }) << "abxc";
        QTest::newRow("backspace") << Action([](EditorFixture &e) { QTest::keyClick(e.text(), Qt::Key_Backspace); })
                                   << "ac";
        QTest::newRow("undo") << Action([](EditorFixture &e) { e.text()->undo(); }) << "";
        QTest::newRow("command insertion")
            << Action([](EditorFixture &e) { ReplaceSelection(e.w, QStringLiteral("<BR>")); }) << "ab<BR>c";
        QTest::newRow("paste key") << Action([](EditorFixture &e) {
            QApplication::clipboard()->setText(QStringLiteral("\u00E9"));
            QTest::keyClick(e.text(), Qt::Key_V, Qt::ControlModifier);
        }) << "ab\u00E9c";
        QTest::newRow("the control's own insert, told from the event loop")
            << Action([](EditorFixture &e) { surfaceOf(e.text())->insert(QStringLiteral("y")); }) << "abyc";
    }
    void changeIsToldAfterItIsDone()
    {
        QFETCH(Action, action);
        QFETCH(QString, expected);
        EditorFixture e;
        QVERIFY(showWithTextFocus(e));
        e.setText(QStringLiteral("abc"), 2);
        QStringList seen;
        connect(e.text(), &TextControl::changed, this, [&] { seen << e.text()->wholeText(); });
        action(e);
        QTRY_VERIFY(!seen.isEmpty());
        for (const QString &text : std::as_const(seen))
            QCOMPARE(text, expected);
    }

    // Positions are kept from one question to the next and moved along by edits; whatever
    // the edits, they must agree with the text itself.
    void positionsFollowEdits()
    {
        EditorFixture e;
        TextControl *t = e.text();
        QVERIFY(showWithTextFocus(e));
        const QStringList pieces{QStringLiteral("a"), QStringLiteral("\u00E9t\u00E9"), QStringLiteral("\U0001F600"),
                                 QStringLiteral("\r\n"), QStringLiteral("<B>x</B>"), QStringLiteral("\n")};
        QRandomGenerator rng(20240611);
        QString text = QStringLiteral("start \u00E9\r\nend");
        t->setWholeText(text);
        auto charBoundary = [&](int pos) {
            if (pos > 0 && pos < text.size() && text.at(pos).isLowSurrogate())
                --pos;
            return pos;
        };
        for (int step = 0; step < 400; ++step) {
            const int pos = charBoundary(int(rng.bounded(text.size() + 1)));
            switch (rng.bounded(5)) {
            case 0: // a command writes at a position
                t->selectRange(pos, 0);
                t->setSelText(pieces.at(rng.bounded(pieces.size())));
                break;
            case 1: // a selection is deleted
                t->selectRange(pos, charBoundary(qMin(int(text.size()), pos + int(rng.bounded(6)))) - pos);
                t->setSelText(QString());
                break;
            case 2: // typing
                t->selectRange(pos, 0);
                type(t, QStringLiteral("\u00FCk"));
                break;
            case 3:
                if (rng.bounded(2))
                    t->undo();
                else
                    t->redo();
                break;
            default:
                t->selectRange(pos, 0);
                QTest::keyClick(t, Qt::Key_Backspace);
                break;
            }
            // The bytes themselves are the truth the kept positions must agree with.
            text = t->wholeText();
            QCOMPARE(t->textLength(), text.size());
            const int from = charBoundary(int(rng.bounded(text.size() + 1)));
            const int to = charBoundary(from + int(rng.bounded(qMax(1, int(text.size()) - from + 1))));
            t->selectRange(from, to - from);
            QCOMPARE(t->selStart(), from);
            QCOMPARE(t->selLength(), to - from);
            QCOMPARE(t->selText(), text.mid(from, to - from));
        }
    }

    // The line-end counts are moved along by each change; whatever the edits, they must agree
    // with a count of the text itself. CR and LF are written and removed one at a time, so
    // CR LF pairs are cut and joined again.
    void lineEndsFollowEdits()
    {
        EditorFixture e;
        TextControl *t = e.text();
        QVERIFY(showWithTextFocus(e));
        const QStringList pieces{QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
                                 QStringLiteral("x\r"), QStringLiteral("\nx"), QStringLiteral("\u00E9\r\n\r")};
        QRandomGenerator rng(20261214);
        t->setWholeText(QStringLiteral("a\r\nb\nc\rd"));
        QCOMPARE(t->lineEnds(), (LineEndCounts{1, 1, 1}));
        for (int step = 0; step < 600; ++step) {
            const QString before = t->wholeText();
            const int pos = int(rng.bounded(before.size() + 1));
            switch (rng.bounded(6)) {
            case 0:
                t->selectRange(pos, 0);
                t->setSelTextExact(pieces.at(rng.bounded(pieces.size())));
                break;
            case 1:
                t->selectRange(pos, qMin(int(before.size()), pos + int(rng.bounded(3))) - pos);
                t->setSelText(QString());
                break;
            case 2: {
                // Many at once, each a CR or a LF turned into the other.
                std::vector<ByteReplacement> swaps;
                const QByteArray bytes = before.toUtf8();
                for (qsizetype i = 0; i < bytes.size(); ++i) {
                    if ((bytes[i] == '\r' || bytes[i] == '\n') && rng.bounded(2))
                        swaps.push_back({i, i + 1, bytes[i] == '\r' ? QByteArray("\n") : QByteArray("\r")});
                }
                t->replaceRanges(swaps);
                break;
            }
            case 3:
                if (rng.bounded(2))
                    t->undo();
                else
                    t->redo();
                break;
            case 4:
                t->selectRange(pos, 0);
                QTest::keyClick(t, Qt::Key_Backspace);
                break;
            default:
                t->selectRange(pos, 0);
                QTest::keyClick(t, Qt::Key_Delete);
                break;
            }
            const QByteArray now = t->utf8View().toByteArray();
            QCOMPARE(t->lineEnds(), countLineEnds(now));
        }
    }

    // Typing leaves the editing gap where it typed; a selection made by keys over that place
    // counts the characters on both sides of it.
    void selectionLengthAcrossTheEditingGap()
    {
        EditorFixture e;
        TextControl *t = e.text();
        QVERIFY(showWithTextFocus(e));
        t->setWholeText(QString(20, QChar(0xE9)));
        t->selectRange(10, 0);
        QTest::keyClicks(t, "ab");
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(t, Qt::Key_Right);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(t, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(t->selLength(), 8);
        QCOMPARE(t->selText(), QString(3, QChar(0xE9)) + QStringLiteral("ab") + QString(3, QChar(0xE9)));
    }

    // A change over a megabyte is not counted as it is made: the length and a kept position
    // behind it are counted again when next asked, and must agree with the text.
    void largeChangesAreCountedAgain_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<int>("at");   // where the change starts, in characters
        QTest::addColumn<int>("kept"); // the position converted before it, in characters
        QTest::newRow("insertion before the kept position") << true << 10 << 900;
        QTest::newRow("insertion after the kept position") << true << 900 << 10;
        QTest::newRow("deletion before the kept position") << false << 10 << 615000;
        QTest::newRow("deletion after the kept position") << false << 900 << 10;
    }
    void largeChangesAreCountedAgain()
    {
        QFETCH(bool, inserting);
        QFETCH(int, at);
        QFETCH(int, kept);
        EditorFixture e;
        TextControl *t = e.text();
        // Two bytes a character in the large piece, one elsewhere, so bytes and characters
        // part ways by the change.
        const QString piece(600 * 1024, QChar(0xE9));
        QString text = QString(1000, QLatin1Char('a'));
        if (!inserting)
            text.insert(at, piece);
        t->setWholeText(text);
        QCOMPARE(t->textLength(), text.size());
        const qsizetype from = t->bytePosition(at);
        const qsizetype to = inserting ? from : t->bytePosition(at + piece.size());
        const qsizetype keptByte = t->bytePosition(kept);
        QCOMPARE(t->charPosition(keptByte), kept);
        // Made by bytes, so that nothing converts a position between.
        t->replaceRanges({{from, to, inserting ? piece.toUtf8() : QByteArray()}});
        if (inserting)
            text.insert(at, piece);
        else
            text.remove(at, piece.size());
        QCOMPARE(t->textLength(), text.size());
        for (const int pos : {5, 950, int(text.size()) - 20}) {
            const qsizetype byte = t->bytePosition(pos);
            QCOMPARE(byte, qsizetype(text.left(pos).toUtf8().size()));
            QCOMPARE(t->charPosition(byte), pos);
        }
    }

    // Past a few hundred replacements the counts are made again once, not followed one by one.
    void manyReplacementsAreCountedAgain()
    {
        EditorFixture e;
        TextControl *t = e.text();
        QString text;
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("\u00E9\r\n");
        t->setWholeText(text);
        t->selectRange(450, 0); // a kept position beyond the first replacement
        QCOMPARE(t->lineEnds(), (LineEndCounts{300, 0, 0}));
        std::vector<ByteReplacement> toLf;
        for (qsizetype i = 0; i < 300; ++i)
            toLf.push_back({i * 4 + 2, i * 4 + 4, QByteArray("\n")});
        t->replaceRanges(toLf);
        QCOMPARE(t->lineEnds(), (LineEndCounts{0, 300, 0}));
        QCOMPARE(t->textLength(), 600);
        t->selectRange(301, 2);
        QCOMPARE(t->selText(), QStringLiteral("\n\u00E9"));
        // Followed again from here on.
        t->selectRange(1, 0);
        t->setSelTextExact(QStringLiteral("\r"));
        QCOMPARE(t->lineEnds(), (LineEndCounts{1, 299, 0}));
        t->undo();
        t->undo();
        QCOMPARE(t->lineEnds(), (LineEndCounts{300, 0, 0}));
        QCOMPARE(t->textLength(), 900);
        QCOMPARE(t->wholeText(), text);
    }

    void lineNumbersTakeTheWidthOfTheLineCount()
    {
        EditorFixture e;
        TextControl *t = e.text();
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        auto width = [t] { return int(surfaceOf(t)->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 0UL)); };
        QCOMPARE(int(surfaceOf(t)->SendScintilla(Sci::SCI_GETMARGINTYPEN, 0UL)), int(Sci::SC_MARGIN_NUMBER));
        t->setWholeText(QString(8, QLatin1Char('\n'))); // nine lines
        const int one = width();
        QVERIFY(one > 0);
        QCOMPARE(width(), one);
        t->setFocus();
        t->selectRange(8, 0);
        QTest::keyClick(t, Qt::Key_Return); // ten lines
        const int two = width();
        QVERIFY(two > one);
        t->setWholeText(QString(99, QLatin1Char('\n')));
        QVERIFY(width() > two);
        t->undo();
        QCOMPARE(width(), two);
        // Loading a file counts its lines as well.
        t->loadUtf8(QByteArray(12345, '\n'));
        QVERIFY(width() > two);
        QCOMPARE(width(), int(surfaceOf(t)->SendScintilla(Sci::SCI_TEXTWIDTH, static_cast<unsigned long>(Sci::STYLE_LINENUMBER),
                                               "999999")));
    }

    // Each kind of text takes its own colour; tags of old pages are not told apart as unknown.
    void htmlIsColoured_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<HtmlStyle>("style");
        QTest::newRow("tag") << "<P" << HtmlStyle::Tag;
        QTest::newRow("upper-case tag of an old page") << "<MARQUEE" << HtmlStyle::Tag;
        QTest::newRow("attribute") << "ALIGN" << HtmlStyle::Attribute;
        QTest::newRow("quoted value") << "\"CENTER\"" << HtmlStyle::Value;
        QTest::newRow("entity") << "&amp;" << HtmlStyle::Entity;
        QTest::newRow("comment") << "<!-- note -->" << HtmlStyle::Comment;
        QTest::newRow("script keyword") << "var" << HtmlStyle::ScriptKeyword;
        QTest::newRow("script string") << "'hi'" << HtmlStyle::ScriptString;
        QTest::newRow("document type") << "<!DOCTYPE" << HtmlStyle::Declaration;
        QTest::newRow("style sheet") << "B { color: red }" << HtmlStyle::StyleSheet;
    }
    void htmlIsColoured()
    {
        QFETCH(QString, piece);
        QFETCH(HtmlStyle, style);
        EditorFixture e;
        TextControl *t = e.text();
        const QString page = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<HTML><BODY>\r\n"
                                            "<P ALIGN=\"CENTER\">Fish &amp; chips <!-- note --></P>\r\n"
                                            "<MARQUEE>news</MARQUEE>\r\n<SCRIPT>var s = 'hi';</SCRIPT>\r\n"
                                            "<STYLE>B { color: red }</STYLE>\r\n</BODY></HTML>\r\n");
        t->setWholeText(page);
        surfaceOf(t)->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        const QColor expected = styleColour(t, Sci::SCI_STYLEGETFORE, int(style));
        QVERIFY(expected != styleColour(t, Sci::SCI_STYLEGETFORE, int(HtmlStyle::Text)));
        const qsizetype at = t->bytePosition(page.indexOf(piece));
        const qsizetype end = t->bytePosition(page.indexOf(piece) + piece.size());
        for (qsizetype pos = at; pos < end; ++pos) {
            const int actual = int(surfaceOf(t)->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
            QCOMPARE(styleColour(t, Sci::SCI_STYLEGETFORE, actual), expected);
        }
    }

    // Every style the page can show is readable on its paper and keeps the document's face,
    // coloured or plain.
    void textIsReadableInTheDocumentFace_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("coloured");
        QTest::newRow("light palette, coloured") << lightPalette() << true;
        QTest::newRow("dark palette, coloured") << darkPalette() << true;
        QTest::newRow("light palette, plain") << lightPalette() << false;
        QTest::newRow("dark palette, plain") << darkPalette() << false;
    }
    void textIsReadableInTheDocumentFace()
    {
        QFETCH(QPalette, palette);
        QFETCH(bool, coloured);
        EditorFixture e;
        TextControl *t = e.text();
        QVERIFY(t->isColouring());
        t->setPalette(palette);
        t->setColouring(coloured);
        QList<int> styles{Sci::STYLE_DEFAULT};
        for (int style = 0; style < (coloured ? kHtmlStyleCount : 1); ++style)
            styles << style;
        const QColor paper = palette.color(QPalette::Base);
        for (int style : styles) {
            const QByteArray what = "style " + QByteArray::number(style);
            const QColor back = styleColour(t, Sci::SCI_STYLEGETBACK, style);
            const QColor fore = styleColour(t, Sci::SCI_STYLEGETFORE, style);
            QVERIFY2(back == paper, what);
            QVERIFY2(contrast(fore, back) >= 4.5, what);
            // QScintilla hands Qt's weight to the style negated.
            QVERIFY2(std::abs(surfaceOf(t)->SendScintilla(Sci::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(style))) == QFont::Bold,
                     what);
            QVERIFY2(surfaceOf(t)->SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, static_cast<unsigned long>(style)) == 825, what);
        }
        const QColor margin = styleColour(t, Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER);
        QVERIFY(contrast(styleColour(t, Sci::SCI_STYLEGETFORE, Sci::STYLE_LINENUMBER), margin) >= 4.5);
    }

    // A large page opens coloured, and an edit colours again from its own line, going on in
    // whatever the line before left open: the lines above keep the styles they had (here
    // marked with one the lexer would never give them).
    void editRestylesFromItsLine()
    {
        EditorFixture e;
        TextControl *t = e.text();
        QsciScintilla *s = surfaceOf(t);
        const QByteArray line = "<P CLASS=x>Fish &amp; chips</P>\r\n";
        const int lines = int(5 * 1024 * 1024 / line.size()) + 1;
        t->loadUtf8(line.repeated(lines));
        QVERIFY(t->isColouring());
        const auto colourAll = [&] {
            s->SendScintilla(Sci::SCI_COLOURISE, static_cast<unsigned long>(t->byteLength()), -1L);
        };
        const auto styleAt = [&](qsizetype pos) {
            return HtmlStyle(s->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
        };
        const auto lineStart = [&](int l) {
            return qsizetype(s->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(l)));
        };
        const auto markAbove = [&](int l) {
            s->SendScintilla(Sci::SCI_STARTSTYLING, 0UL, 0L);
            s->SendScintilla(Sci::SCI_SETSTYLING, static_cast<unsigned long>(lineStart(l)), long(HtmlStyle::StyleSheet));
        };
        colourAll();
        QCOMPARE(styleAt(lineStart(lines - 1)), HtmlStyle::Tag);
        QCOMPARE(styleAt(t->byteLength() - 3), HtmlStyle::Tag);

        // A comment opened on line 100 runs on to the end.
        markAbove(100);
        t->selectRange(lineStart(100), 0);
        t->setSelText(QStringLiteral("<!--"));
        colourAll();
        QCOMPARE(styleAt(0), HtmlStyle::StyleSheet);
        QCOMPARE(styleAt(lineStart(100) - 1), HtmlStyle::StyleSheet);
        QCOMPARE(styleAt(lineStart(100)), HtmlStyle::Comment);
        QCOMPARE(styleAt(lineStart(lines - 1)), HtmlStyle::Comment);

        // Closed at the start of line 101, which starts inside the comment.
        markAbove(101);
        t->selectRange(lineStart(101), 0);
        t->setSelText(QStringLiteral("-->"));
        colourAll();
        QCOMPARE(styleAt(lineStart(100)), HtmlStyle::StyleSheet);
        QCOMPARE(styleAt(lineStart(101)), HtmlStyle::Comment);
        QCOMPARE(styleAt(lineStart(101) + 3), HtmlStyle::Tag);
        QCOMPARE(styleAt(lineStart(lines - 1)), HtmlStyle::Tag);
    }

    // A line of megabytes is shown around the caret only, and measured there as any line is:
    // the caret is in view wherever it goes (End included), the widths of the characters near
    // it are those of the same text on a line of its own, points map back to the same places,
    // typing works there and over a selection reaching out of sight, and the lines after it
    // keep their colours.
    void longLineIsShownAroundTheCaret_data()
    {
        QTest::addColumn<bool>("coloured");
        QTest::addColumn<double>("at"); // where the caret goes, as a share of the line
        for (const bool coloured : {true, false}) {
            const char *how = coloured ? "coloured" : "plain";
            QTest::addRow("%s, start", how) << coloured << 0.0;
            QTest::addRow("%s, middle", how) << coloured << 0.5;
            QTest::addRow("%s, end", how) << coloured << 1.0;
        }
    }
    void longLineIsShownAroundTheCaret()
    {
        QFETCH(bool, coloured);
        QFETCH(double, at);
        const QByteArray unit = "<P CLASS=x>Fish &amp; chips</P> ";
        const int units = 3 * 1024 * 1024 / 2 / int(unit.size());
        const QByteArray line = unit.repeated(units);
        const QByteArray after = "\r\n<B>bold</B>\r\n";

        EditorFixture e;
        TextControl *t = e.text();
        QsciScintilla *s = surfaceOf(t);
        t->setColouring(coloured);
        QVERIFY(showWithTextFocus(e));
        t->loadUtf8(line + after);
        const auto x = [s](qsizetype pos) {
            return int(s->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(pos)));
        };
        const auto y = [s](qsizetype pos) {
            return int(s->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(pos)));
        };
        const auto fromPoint = [s](int px, int py) {
            return qsizetype(s->SendScintilla(Sci::SCI_CHARPOSITIONFROMPOINT, static_cast<unsigned long>(px), long(py)));
        };

        // The same text on a line of its own, in a control of its own, as reference.
        EditorFixture r;
        TextControl *ref = r.text();
        ref->setColouring(coloured);
        r.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r.w));
        ref->loadUtf8(unit.repeated(3));
        QsciScintilla *rs = surfaceOf(ref);
        s->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        rs->SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        const int refWidth = int(rs->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(unit.size() * 3)))
            - int(rs->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, 0L));
        QVERIFY(refWidth > 0);

        // Put at a unit's start, with whole units on both sides where the line has them.
        const qsizetype caret = qBound(qsizetype(0), qsizetype(std::llround(at * units)) * unit.size(), line.size());
        if (caret == line.size()) {
            QTest::keyClick(t, Qt::Key_End);
        } else {
            t->selectRange(caret, 0);
            t->showCaret();
        }
        QApplication::processEvents();
        QCOMPARE(t->selStart(), caret);
        const int width = t->viewport()->width();
        QVERIFY2(x(caret) >= 0 && x(caret) < width, qPrintable(QString::number(x(caret))));
        // Not laid out whole: the shown part is a small share of the line, and text far from
        // the caret takes no room.
        QVERIFY(x(line.size()) - x(0) < qint64(refWidth) * units / 3 / 8);
        const qsizetype far = 4 * 1024 * unit.size();
        if (caret >= far)
            QCOMPARE(x(3 * unit.size()) - x(0), 0);
        if (caret <= line.size() - far)
            QCOMPARE(x(line.size()) - x(line.size() - 3 * unit.size()), 0);
        const qsizetype near = caret == line.size() ? caret - 3 * unit.size() : caret;
        // Plain text is one run, measured in pieces of about a hundred characters, which may
        // be cut elsewhere than on a short line: a pixel of rounding either way.
        const int nearWidth = x(near + 3 * unit.size()) - x(near);
        if (coloured)
            QCOMPARE(nearWidth, refWidth);
        else
            QVERIFY2(qAbs(nearWidth - refWidth) <= 1, qPrintable(QStringLiteral("%1 %2").arg(nearWidth).arg(refWidth)));
        for (qsizetype pos = near; pos < near + unit.size(); ++pos)
            QCOMPARE(fromPoint(x(pos) + 1, y(pos)), pos);
        if (coloured) {
            QCOMPARE(HtmlStyle(s->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(near + 1))), HtmlStyle::Tag);
            QCOMPARE(HtmlStyle(s->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(line.size() + 3))), HtmlStyle::Tag);
        }

        // Typing at the caret lands there and keeps it in view.
        QTest::keyClicks(t, "Zz");
        QCOMPARE(t->selStart(), caret + 2);
        QCOMPARE(t->byteLength(), line.size() + after.size() + 2);
        QCOMPARE(t->textBetween(caret, caret + 2), QStringLiteral("Zz"));
        QVERIFY(x(caret + 2) >= 0 && x(caret + 2) < width);
        QCOMPARE(fromPoint(x(caret + 2) + 1, y(caret + 2)), caret + 2);

        // Text put far before the caret, out of sight, takes no room on screen.
        if (caret >= far) {
            const int before = x(caret + 2) - x(0);
            t->replaceRanges({{unit.size(), unit.size(), unit}});
            QApplication::processEvents();
            QCOMPARE(t->selStart(), caret + 2 + unit.size());
            QCOMPARE(x(caret + 2 + unit.size()) - x(0), before);
        }

        // Up from the short line below lands at the same column of the long line, wherever
        // its shown part was; Home after End goes back to the long line's start.
        const qsizetype second = t->byteLength() - after.size() + 2;
        t->selectRange(second, 0);
        QTest::keyClick(t, Qt::Key_Right);
        QTest::keyClick(t, Qt::Key_Right);
        QTest::keyClick(t, Qt::Key_Up);
        QCOMPARE(t->selStart(), 2);
        QTest::keyClick(t, Qt::Key_End);
        QCOMPARE(t->selStart(), second - 2);
        QTest::keyClick(t, Qt::Key_Home);
        QCOMPARE(t->selStart(), 0);

        // Typing over a selection that reaches into text out of sight replaces it.
        t->selectAll();
        QTest::keyClicks(t, "Q");
        QCOMPARE(t->wholeText(), QStringLiteral("Q"));
    }

    void screenReaderReadsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("character");
        QTest::addColumn<QString>("word");
        QTest::newRow("first line") << "<P>one\r\ntwo\r\n" << 4 << "<P>one\r\n" << "n" << "one";
        QTest::newRow("after a pair of UTF-16 units")
            << "\U0001F600 caf\u00E9 x\nnext" << 6 << "\U0001F600 caf\u00E9 x\n" << "\u00E9" << "caf\u00E9";
        QTest::newRow("last line without line end") << "a\nb c\u00E9" << 4 << "b c\u00E9" << "c" << "c\u00E9";
        QTest::newRow("lone carriage returns end lines") << "one\rtwo\rthree" << 5 << "two\r" << "w" << "two";
    }
    void screenReaderReadsTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QString, line);
        QFETCH(QString, character);
        QFETCH(QString, word);
        EditorFixture e;
        TextControl *t = e.text();
        t->setWholeText(text);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(t->focusProxy());
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().multiLine);
        QAccessibleTextInterface *ti = iface->textInterface();
        QVERIFY(ti);
        QCOMPARE(ti->characterCount(), text.size());
        QCOMPARE(ti->text(0, int(text.size())), text);
        QCOMPARE(ti->text(offset, int(text.size())), text.mid(offset));

        int start = -1;
        int end = -1;
        QCOMPARE(ti->textAtOffset(offset, QAccessible::LineBoundary, &start, &end), line);
        QCOMPARE(text.mid(start, end - start), line);
        QCOMPARE(ti->textAtOffset(offset, QAccessible::CharBoundary, &start, &end), character);
        QCOMPARE(start, offset);
        QCOMPARE(ti->textAtOffset(offset, QAccessible::WordBoundary, &start, &end), word);
        QCOMPARE(text.mid(start, end - start), word);

        t->selectRange(offset, 0);
        QCOMPARE(ti->cursorPosition(), offset);
        QCOMPARE(ti->selectionCount(), 0);
        t->selectRange(offset - 1, 1);
        QCOMPARE(ti->selectionCount(), 1);
        ti->selection(0, &start, &end);
        QCOMPARE(start, offset - 1);
        QCOMPARE(end, offset);

        // The tool moves the caret and selects.
        ti->setSelection(0, 0, offset);
        QCOMPARE(t->selStart(), 0);
        QCOMPARE(t->selLength(), offset);
        ti->setCursorPosition(offset);
        QCOMPARE(t->selStart(), offset);
        QCOMPARE(t->selLength(), 0);
    }

    void screenReaderWalksLines()
    {
        EditorFixture e;
        TextControl *t = e.text();
        t->setWholeText(QStringLiteral("one\r\n\u00E9two\r\nthree"));
        QAccessibleTextInterface *ti = QAccessible::queryAccessibleInterface(t->focusProxy())->textInterface();
        int start = -1;
        int end = -1;
        QCOMPARE(ti->textAfterOffset(1, QAccessible::LineBoundary, &start, &end), QStringLiteral("\u00E9two\r\n"));
        QCOMPARE(start, 5);
        QCOMPARE(end, 11);
        QCOMPARE(ti->textBeforeOffset(12, QAccessible::LineBoundary, &start, &end), QStringLiteral("\u00E9two\r\n"));
        QCOMPARE(ti->textBeforeOffset(2, QAccessible::LineBoundary, &start, &end), QString());
        QCOMPARE(ti->textAfterOffset(12, QAccessible::LineBoundary, &start, &end), QString());
        QCOMPARE(ti->textAtOffset(-1, QAccessible::LineBoundary, &start, &end), QStringLiteral("three"));
    }

    void screenReaderFindsCharactersOnScreen()
    {
        EditorFixture e;
        TextControl *t = e.text();
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        t->setWholeText(QStringLiteral("<P>caf\u00E9</P>\r\n\U0001F600 second line"));
        QAccessibleTextInterface *ti = QAccessible::queryAccessibleInterface(t->focusProxy())->textInterface();
        for (int offset : {0, 6, 13, 15}) {
            const QRect r = ti->characterRect(offset);
            QVERIFY(r.width() > 0 && r.height() > 0);
            QCOMPARE(ti->offsetAtPoint(r.center()), offset);
        }
        QVERIFY(ti->characterRect(13).top() > ti->characterRect(0).bottom() - 1);
    }

    // With a listener, edits, caret moves and selections are told in UTF-16 offsets.
    void screenReaderHearsEditsAndCaret()
    {
        EditorFixture e;
        TextControl *t = e.text();
        QVERIFY(showWithTextFocus(e));
        t->setWholeText(QStringLiteral("\U0001F600 caf\u00E9\r\nend"));
        QAccessible::installUpdateHandler(listen);
        QVERIFY(setAssistiveToolListening(true));

        t->selectRange(7, 0);
        QTRY_VERIFY(!heard.isEmpty());
        QCOMPARE(heard.last().type, QAccessible::TextCaretMoved);
        QCOMPARE(heard.last().offset, 7);

        heard.clear();
        type(t, QStringLiteral("\u00E8"));
        QTRY_VERIFY(heard.size() >= 2);
        QCOMPARE(heard.at(0).type, QAccessible::TextInserted);
        QCOMPARE(heard.at(0).offset, 7);
        QCOMPARE(heard.at(0).text, QStringLiteral("\u00E8"));
        QCOMPARE(heard.at(1).type, QAccessible::TextCaretMoved);
        QCOMPARE(heard.at(1).offset, 8);

        heard.clear();
        QTest::keyClick(t, Qt::Key_Backspace);
        QTest::keyClick(t, Qt::Key_Backspace);
        QTRY_VERIFY(heard.size() >= 4);
        QCOMPARE(heard.at(0).type, QAccessible::TextRemoved);
        QCOMPARE(heard.at(0).offset, 7);
        QCOMPARE(heard.at(0).text, QStringLiteral("\u00E8"));
        QCOMPARE(heard.at(2).type, QAccessible::TextRemoved);
        QCOMPARE(heard.at(2).offset, 6);
        QCOMPARE(heard.at(2).text, QStringLiteral("\u00E9"));
        QCOMPARE(heard.at(3).type, QAccessible::TextCaretMoved);
        QCOMPARE(heard.at(3).offset, 6);

        heard.clear();
        QTest::keyClick(t, Qt::Key_Left, Qt::ShiftModifier);
        QTRY_VERIFY(!heard.isEmpty());
        QCOMPARE(heard.last().type, QAccessible::TextSelectionChanged);
        QCOMPARE(heard.last().offset, 5);
        QCOMPARE(heard.last().end, 6);
    }
};

QTEST_MAIN(TestTextControl)
#include "tst_textcontrol.moc"
