#include "elementdialogwindow.h"

#include "colorpick.h"

#include "../text/textcontrol.h"
#include "../text/editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace {
// Enter in an editable combo box belongs to the dialog's default button; the combo box
// itself would otherwise look the typed text up in its list and may replace it by an
// entry of other letter case.
class ComboReturnFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto *dialog = qobject_cast<ElementDialogWindow *>(parent());
                if (dialog && dialog->okButton()->isEnabled())
                    dialog->okButton()->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A button box orders its buttons by the desktop's convention (GNOME puts Cancel first);
// the dialogs keep OK in front of Cancel on every desktop.
class OkFirstButtonOrder : public QProxyStyle
{
public:
    // A fresh copy of the application's style: a proxy owns its base.
    OkFirstButtonOrder() : QProxyStyle(QApplication::style()->name()) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

ElementDialogWindow::ElementDialogWindow(Editor &editor, const QString &objectName,
                                         const QString &caption, Border border)
    : QDialog(editor.window())
    , m_editor(editor)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    if (border == Border::Fixed) {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                       | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    } else {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
    }

    m_cmdOK = commandButton(QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
    m_cmdOK->setDefault(true);
    m_cmbCancel = commandButton(QStringLiteral("cmbCancel"), QStringLiteral("&Cancel"));
}

void ElementDialogWindow::setBody(QLayout *body, const QString &lineName)
{
    auto *buttons = new QDialogButtonBox(this);
    auto *order = new OkFirstButtonOrder;
    order->setParent(buttons);
    buttons->setStyle(order);
    buttons->addButton(m_cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cmbCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ElementDialogWindow::okClicked);
    // Cancel, Esc and the close box all end here, writing nothing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body);
    outer->addWidget(frameLine(lineName));
    outer->addWidget(buttons);
    if (!(windowFlags() & Qt::WindowMaximizeButtonHint))
        outer->setSizeConstraint(QLayout::SetFixedSize);

    // The buttons were made first, so the tab chain runs from Cancel into the fields and
    // wraps round to OK; the typing focus starts in the first field.
    for (QWidget *w = m_cmbCancel->nextInFocusChain(); w && w != m_cmdOK; w = w->nextInFocusChain()) {
        if (w != this && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus();
            break;
        }
    }
}

QString ElementDialogWindow::documentSelection() const
{
    TextControl *text = m_editor.activeText();
    return text ? text->selText() : QString();
}

void ElementDialogWindow::okClicked()
{
    // With no document to write into, the dialog keeps what was entered and stays open.
    if (!m_editor.activeText())
        return;
    write();
    if (!staysOpen())
        done(QDialog::Accepted);
}

QComboBox *ElementDialogWindow::editableCombo(const QString &objectName, const QStringList &items,
                                             const QString &text)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(objectName);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setDuplicatesEnabled(true);
    combo->addItems(items);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
    combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    combo->lineEdit()->installEventFilter(new ComboReturnFilter(this));
    // When its line edit finishes editing (the focus leaves, or the list opens) with a text
    // equal to an entry, the combo box makes that entry current and emits `activated` as if
    // it had been picked. Typing is not picking: only the list itself, its keys and the
    // wheel pick an entry here.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    return combo;
}

QLineEdit *ElementDialogWindow::lineEdit(const QString &objectName, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    // A text box would otherwise cut a long selection or pasted text at 32,767 characters.
    edit->setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
    return edit;
}

QLabel *ElementDialogWindow::label(const QString &objectName, const QString &text, QWidget *buddy)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(objectName);
    l->setTextFormat(Qt::PlainText);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QFrame *ElementDialogWindow::frameLine(const QString &objectName)
{
    auto *line = new QFrame(this);
    line->setObjectName(objectName);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QGroupBox *ElementDialogWindow::frame(const QString &objectName, const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent ? parent : this);
    box->setObjectName(objectName);
    return box;
}

QRadioButton *ElementDialogWindow::optionButton(const QString &objectName, const QString &caption,
                                                QWidget *parent)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QCheckBox *ElementDialogWindow::checkBox(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent ? parent : this);
    box->setObjectName(objectName);
    return box;
}

QPushButton *ElementDialogWindow::commandButton(const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(objectName);
    return button;
}

void ElementDialogWindow::addField(QFormLayout *form, const QString &labelName, const QString &caption,
                                   QWidget *field)
{
    form->addRow(label(labelName, caption, field), field);
}

void ElementDialogWindow::addField(QGridLayout *grid, const QString &labelName, const QString &caption,
                                   QWidget *field, int row, int column, int span)
{
    grid->addWidget(label(labelName, caption, field), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

QLineEdit *ElementDialogWindow::textField(QFormLayout *form, const QString &labelName, const QString &caption,
                                          const QString &objectName)
{
    QLineEdit *edit = lineEdit(objectName);
    addField(form, labelName, caption, edit);
    return edit;
}

ElementDialogWindow::ColorRow ElementDialogWindow::addColorRow(
    QGridLayout *grid, int line, const ColorRowNames &names,
    const std::function<void(const ColorRow &, const QColor &)> &preview,
    const std::function<void(const ColorRow &)> &cleared)
{
    ColorRow row;
    row.check = checkBox(QLatin1String(names.check), QLatin1String(names.caption));
    if (names.swatch)
        row.swatch = makeSwatch(QLatin1String(names.swatch), palette().color(QPalette::Window), this);
    row.combo = editableCombo(QLatin1String(names.combo), namedColorNames(), QString());
    row.combo->setEnabled(false);
    row.browse = commandButton(QLatin1String(names.browse), QStringLiteral("Browse"));
    row.browse->setEnabled(false);
    int column = 0;
    for (QWidget *w : {static_cast<QWidget *>(row.check), row.swatch, static_cast<QWidget *>(row.combo),
                       static_cast<QWidget *>(row.browse)}) {
        if (w)
            grid->addWidget(w, line, column++);
    }

    connect(row.check, &QCheckBox::clicked, this, [row, cleared](bool ticked) {
        row.browse->setEnabled(ticked);
        row.combo->setEnabled(ticked);
        if (!ticked)
            cleared(row);
    });
    connectColorPicker(editor(), this, row.combo, row.browse,
                       [row, preview](const QColor &color) { preview(row, color); });
    return row;
}
