/*
 * Keeps five permanent status-bar labels in step with the active document window. follow() moves
 * its signal connections to the newly active window. Those signals only call refreshSoon, which
 * starts a zero-interval single-shot timer, so every signal in one pass of the event loop leads to
 * a single refresh. refresh reads the active document again and, when it is not the followed one,
 * follows it first. A window closed or activated between signals is therefore still caught.
 */
#include "documentstatus.h"

#include "../core/text/lineends.h"
#include "../text/textcontrol.h"
#include "documentwindow.h"
#include "mainwindow.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace {

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QStringLiteral("UTF-8");
    case TextEncoding::Windows1252: return QStringLiteral("Windows-1252");
    case TextEncoding::Utf16LE: return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE: return QStringLiteral("UTF-16 BE");
    }
    // Reached only for a value outside the listed cases; the empty text then hides the encoding
    // label.
    return QString();
}

QString typedName(const QByteArray &lineEnd)
{
    // Anything other than "\n" or "\r", an empty value included, is shown as "CR LF".
    return lineEnd == "\n" ? QStringLiteral("LF") : lineEnd == "\r" ? QStringLiteral("CR") : QStringLiteral("CR LF");
}

// Setting an equal text would lay the status bar out again for nothing. An empty panel is
// hidden rather than shown as an empty frame.
void show(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    // The first non-empty text also shows a label that was hidden at construction.
    label->setVisible(!text.isEmpty());
}

} // namespace

DocumentStatus::DocumentStatus(MainWindow &main)
    : QObject(&main)
    , m_main(main)
{
    setObjectName(QStringLiteral("documentStatus"));
    QStatusBar *bar = main.statusBar();
    auto label = [bar](const QString &name, const QString &tip) {
        auto *l = new QLabel(bar);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        l->setContentsMargins(6, 0, 6, 0);
        l->setToolTip(tip);
        l->setAccessibleName(tip);
        bar->addPermanentWidget(l);
        // Each label stays hidden until refresh gives it text.
        l->hide();
        return l;
    };
    lblPlace = label(QStringLiteral("lblPlace"), QStringLiteral("Line and column of the caret"));
    lblSelection = label(QStringLiteral("lblSelection"), QStringLiteral("Characters selected"));
    lblEncoding = label(QStringLiteral("lblEncoding"), QStringLiteral("Encoding of the file"));
    lblLineEnd = label(QStringLiteral("lblLineEnd"), QStringLiteral("Line ends in the text"));
    lblModified = label(QStringLiteral("lblModified"), QStringLiteral("Unsaved changes"));

    m_pending.setSingleShot(true);
    // A zero interval fires as soon as control returns to the event loop, after the burst of
    // signals has been queued.
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &DocumentStatus::refresh);
    connect(main.mdiArea(), &QMdiArea::subWindowActivated, this, [this] { follow(m_main.activeDocument()); });
    // A window's text is loaded before it is shown, and its first activation may come earlier.
    connect(&main, &MainWindow::documentCreated, this, [this] { refreshSoon(); });
    // Fills the labels at once; follow always ends in refresh.
    follow(main.activeDocument());
}

void DocumentStatus::follow(DocumentWindow *window)
{
    // m_followed is a QPointer, so it reads null once the followed window is destroyed, and the
    // next active window then differs from it.
    if (window != m_followed) {
        // Each window's signals stay connected only while that window is followed; the destroyed
        // signal lets the refresh pick the next window.
        for (const QMetaObject::Connection &c : std::as_const(m_connections))
            disconnect(c);
        m_connections.clear();
        m_followed = window;
        if (window) {
            TextControl *text = window->text();
            m_connections << connect(text, &TextControl::changed, this, &DocumentStatus::refreshSoon)
                          << connect(text, &TextControl::caretMoved, this, &DocumentStatus::refreshSoon)
                          << connect(window, &DocumentWindow::saved, this, &DocumentStatus::refreshSoon)
                          << connect(window, &QObject::destroyed, this, &DocumentStatus::refreshSoon);
        }
    }
    refresh();
}

void DocumentStatus::refreshSoon()
{
    if (!m_pending.isActive())
        m_pending.start();
}

void DocumentStatus::refresh()
{
    // Stopping the timer lets a direct refresh cancel a pending one.
    m_pending.stop();
    DocumentWindow *window = m_main.activeDocument();
    if (window != m_followed) {
        // follow() calls refresh again; the window then equals m_followed, so the recursion goes
        // only one level deep.
        follow(window);
        return;
    }
    if (!window) {
        for (QLabel *l : {lblPlace, lblSelection, lblEncoding, lblLineEnd, lblModified})
            show(l, QString());
        return;
    }
    const TextControl *text = window->text();
    show(lblPlace, QStringLiteral("Ln ") + QString::number(text->caretLine() + 1) + QStringLiteral(", Col ")
                       + QString::number(text->caretColumn() + 1));
    show(lblSelection, QStringLiteral("Sel ") + QString::number(text->selLength()));
    show(lblEncoding, encodingName(window->encoding()));
    show(lblLineEnd, lineEndName(text->lineEnds(), typedName(text->typedLineEnd())));
    show(lblModified, window->isModified() ? QStringLiteral("Modified") : QString());
}
