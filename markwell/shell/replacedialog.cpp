#include "replacedialog.h"

#include "../core/text/replace.h"
#include "../text/classicfont.h"
#include "../text/editor.h"
#include "../text/textcontrol.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace {

QString withoutLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ? QString() : text;
}

struct ByteSelection {
    qsizetype from;
    qsizetype to;
};

ByteSelection selectedBytes(const TextControl &text)
{
    const qsizetype start = text.selStart();
    return {text.bytePosition(start), text.bytePosition(start + text.selLength())};
}

void selectBytes(TextControl &text, qsizetype from, qsizetype to)
{
    const qsizetype start = text.charPosition(from);
    text.selectRange(start, text.charPosition(to) - start);
    text.showCaret();
}

} // namespace

ReplaceDialog::ReplaceDialog(Editor &editor)
    : QDialog(editor.window(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("frmReplace"));
    setWindowTitle(QStringLiteral("Replace"));
    setModal(false);
    setFont(classicSansFont(8.25, true));

    auto field = [this](const QString &caption, const QString &labelName, const QString &editName, QLabel *&label,
                        QLineEdit *&edit) {
        label = new QLabel(caption, this);
        label->setObjectName(labelName);
        edit = new QLineEdit(this);
        edit->setObjectName(editName);
        // A selected text or a long replacement is taken whole, not cut at 32,767 characters.
        edit->setMaxLength(std::numeric_limits<int>::max());
        edit->setMinimumWidth(260);
        label->setBuddy(edit);
    };
    field(QStringLiteral("Fi&nd what:"), QStringLiteral("lblFind"), QStringLiteral("txtFind"), lblFind, txtFind);
    field(QStringLiteral("Re&place with:"), QStringLiteral("lblReplace"), QStringLiteral("txtReplace"), lblReplace, txtReplace);

    auto check = [this](const QString &caption, const QString &name) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(name);
        return box;
    };
    chkCase = check(QStringLiteral("Match &case"), QStringLiteral("chkCase"));
    chkWord = check(QStringLiteral("&Whole word"), QStringLiteral("chkWord"));
    chkRegex = check(QStringLiteral("Regular e&xpression"), QStringLiteral("chkRegex"));
    chkSelection = check(QStringLiteral("In &selection"), QStringLiteral("chkSelection"));

    auto button = [this](const QString &caption, const QString &name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    cmdFindNext = button(QStringLiteral("&Find Next"), QStringLiteral("cmdFindNext"));
    cmdFindNext->setDefault(true);
    cmdReplace = button(QStringLiteral("&Replace"), QStringLiteral("cmdReplace"));
    cmdReplaceAll = button(QStringLiteral("Replace &All"), QStringLiteral("cmdReplaceAll"));
    cmdClose = button(QStringLiteral("Close"), QStringLiteral("cmdClose"));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    lblStatus->setWordWrap(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblFind, 0, 0);
    grid->addWidget(txtFind, 0, 1, 1, 2);
    grid->addWidget(lblReplace, 1, 0);
    grid->addWidget(txtReplace, 1, 1, 1, 2);
    grid->addWidget(chkCase, 2, 1);
    grid->addWidget(chkWord, 2, 2);
    grid->addWidget(chkRegex, 3, 1);
    grid->addWidget(chkSelection, 3, 2);
    grid->addWidget(lblStatus, 4, 0, 1, 3);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdFindNext, cmdReplace, cmdReplaceAll, cmdClose})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txtFind, txtReplace);
    setTabOrder(txtReplace, chkCase);
    setTabOrder(chkCase, chkWord);
    setTabOrder(chkWord, chkRegex);
    setTabOrder(chkRegex, chkSelection);
    setTabOrder(chkSelection, cmdFindNext);
    setTabOrder(cmdFindNext, cmdReplace);
    setTabOrder(cmdReplace, cmdReplaceAll);
    setTabOrder(cmdReplaceAll, cmdClose);

    auto enableCommands = [this] {
        const bool any = !txtFind->text().isEmpty();
        for (QPushButton *b : {cmdFindNext, cmdReplace, cmdReplaceAll})
            b->setEnabled(any);
    };
    enableCommands();
    connect(txtFind, &QLineEdit::textChanged, this, enableCommands);
    connect(cmdFindNext, &QPushButton::clicked, this, &ReplaceDialog::findNext);
    connect(cmdReplace, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &ReplaceDialog::replaceAll);
    // Escape rejects, which closes the dialog as this button does.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

void ReplaceDialog::openForActiveDocument()
{
    if (TextControl *text = m_editor.activeText()) {
        const QString selected = text->selText();
        const QString oneLine = withoutLineBreak(selected);
        if (!oneLine.isEmpty())
            txtFind->setText(oneLine);
        chkSelection->setChecked(!selected.isEmpty() && oneLine.isEmpty());
    }
    say(QString());
    show();
    raise();
    activateWindow();
    txtFind->selectAll();
    txtFind->setFocus();
}

void ReplaceDialog::say(const QString &text)
{
    lblStatus->setText(text);
}

QString ReplaceDialog::notFound() const
{
    return QStringLiteral("Cannot find \"") + txtFind->text() + QLatin1Char('"');
}

std::optional<TextPattern> ReplaceDialog::pattern()
{
    TextPattern p(ReplaceQuery{txtFind->text(), txtReplace->text(), chkCase->isChecked(), chkWord->isChecked(),
                               chkRegex->isChecked()});
    if (const auto &error = p.error()) {
        QString text = QStringLiteral("The regular expression cannot be used: ") + error->message;
        if (error->offset >= 0) {
            text += QStringLiteral(" (at character ") + QString::number(error->offset + 1) + QLatin1Char(')');
            txtFind->setCursorPosition(int(error->offset));
        }
        say(text + QLatin1Char('.'));
        return std::nullopt;
    }
    if (p.isEmpty())
        return std::nullopt;
    return p;
}

void ReplaceDialog::findNext()
{
    TextControl *text = m_editor.activeText();
    const std::optional<TextPattern> p = pattern();
    if (!text || !p)
        return;
    const ByteSelection sel = selectedBytes(*text);
    const QByteArrayView bytes = text->utf8View();
    // From the end of the selection; an empty match where the caret already stands is the
    // one just found, not the next.
    if (const auto hit = p->findNext(bytes, sel.to, bytes.size(), sel.from == sel.to)) {
        selectBytes(*text, hit->from, hit->to);
        say(QString());
    } else {
        say(notFound());
    }
}

void ReplaceDialog::replace()
{
    TextControl *text = m_editor.activeText();
    const std::optional<TextPattern> p = pattern();
    if (!text || !p)
        return;
    const ByteSelection sel = selectedBytes(*text);
    const auto hit = p->findNext(text->utf8View(), sel.from, text->byteLength());
    if (!hit) {
        say(notFound());
        return;
    }
    if (hit->from != sel.from || hit->to != sel.to) {
        // The selection is not a match: show the next one first, to be replaced on the next press.
        selectBytes(*text, hit->from, hit->to);
        say(QString());
        return;
    }
    text->replaceRanges({*hit});
    // Past the replacement; after an empty match also past the place it stood.
    const qsizetype after = hit->from + hit->text.size();
    const QByteArrayView bytes = text->utf8View();
    if (const auto next = p->findNext(bytes, after, bytes.size(), hit->from == hit->to)) {
        selectBytes(*text, next->from, next->to);
        say(QString());
    } else {
        selectBytes(*text, after, after);
        say(notFound());
    }
}

void ReplaceDialog::replaceAll()
{
    TextControl *text = m_editor.activeText();
    const std::optional<TextPattern> p = pattern();
    if (!text || !p)
        return;
    const ByteSelection sel = selectedBytes(*text);
    const bool inSelection = chkSelection->isChecked() && sel.to > sel.from;
    const QByteArrayView bytes = text->utf8View();
    const std::vector<ByteReplacement> all =
        p->findAll(bytes, inSelection ? sel.from : 0, inSelection ? sel.to : bytes.size());
    if (all.empty()) {
        say(notFound());
        return;
    }
    text->replaceRanges(all);
    say(all.size() == 1 ? QStringLiteral("Replaced 1 occurrence.")
                        : QStringLiteral("Replaced ") + QString::number(all.size()) + QStringLiteral(" occurrences."));
}

ReplaceDialog *existingReplaceDialog(Editor &editor)
{
    return editor.window()->findChild<ReplaceDialog *>(QStringLiteral("frmReplace"), Qt::FindDirectChildrenOnly);
}

void openReplaceDialog(Editor &editor)
{
    ReplaceDialog *dialog = existingReplaceDialog(editor);
    if (!dialog)
        dialog = new ReplaceDialog(editor);
    dialog->openForActiveDocument();
}
