/*
 * Builds the Go to Line dialog over one TextControl and moves that control's caret when accepted.
 * The label shows the document's line count and the box starts at the caret's 1-based line. OK is
 * enabled only while parseLinePlace accepts the typed text, and accept parses again before calling
 * goToLine with zero-based values.
 */
#include "gotolinedialog.h"

#include "../core/text/lineplace.h"
#include "../text/classicfont.h"
#include "../text/editor.h"
#include "../text/textcontrol.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

GoToLineDialog::GoToLineDialog(Editor &editor, TextControl &text)
    : QDialog(editor.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_text(text)
{
    setObjectName(QStringLiteral("frmGoToLine"));
    setWindowTitle(QStringLiteral("Go to Line"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(classicSansFont(8.25, true));

    lblLine = new QLabel(QStringLiteral("&Line (1 to ") + QString::number(text.lineCount())
                             + QStringLiteral("), or line:column:"),
                         this);
    lblLine->setObjectName(QStringLiteral("lblLine"));
    // caretLine is taken as zero-based, so adding one gives the number that accept turns back by
    // subtracting one.
    txtLine = new QLineEdit(QString::number(text.caretLine() + 1), this);
    txtLine->setObjectName(QStringLiteral("txtLine"));
    lblLine->setBuddy(txtLine);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblLine);
    layout->addWidget(txtLine);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    connect(txtLine, &QLineEdit::textChanged, ok,
            [ok](const QString &typed) { ok->setEnabled(parseLinePlace(typed).has_value()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The document may close while the dialog is open.
    connect(&text, &QObject::destroyed, this, &QDialog::reject);
    txtLine->selectAll();
}

void GoToLineDialog::accept()
{
    const std::optional<LinePlace> place = parseLinePlace(txtLine->text());
    // Unparseable text leaves the dialog open and the caret where it was.
    if (!place)
        return;
    m_text.goToLine(place->line - 1, place->column - 1);
    QDialog::accept();
    // Focus returns to the text only after the dialog has ended.
    m_text.setFocus();
}

void openGoToLineDialog(Editor &editor)
{
    TextControl *text = editor.activeText();
    if (!text)
        return;
    auto *dialog = new GoToLineDialog(editor, *text);
    // open() shows the dialog window-modal and returns at once; WA_DeleteOnClose frees it when it
    // ends.
    dialog->open();
    dialog->txtLine->setFocus();
}
