/*
 * Builds the Options dialog: a framed table with a row for each of Text, Link, Visited and Active,
 * each holding the row's text and its bold, italic and underline boxes, next to a command pair.
 * showOptions and fieldOptions copy a TextOptions into the widgets and back, row by row in that
 * order. In both, box index 0 is bold, 1 italic and 2 underline. OK passes fieldOptions to the
 * store, keeps in m_stored what saveOptions returned, and accepts. The dialog places itself over
 * the main window again when it is built, when it is shown and each time it becomes active.
 */
#include "optionsdialog.h"

#include "uikit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace huebench {

OptionsDialog::OptionsDialog(SchemeStore &store, const SchemeStore::TextOptions &shown,
                             QWidget *mainWindow)
    : QDialog(mainWindow)
    , m_store(store)
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Options"));

    buildStyleTable();
    // addCommandPair fills Command1 with two buttons, the first captioned OK; only that one is
    // connected here.
    QBoxLayout *buttons = addCommandPair(*this, Command1, QStringLiteral("OK"), Qt::Vertical);
    connect(Command1[0], &QPushButton::clicked, this, &OptionsDialog::ok);

    auto *outer = new QHBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(buttons);
    makeFixedDialog(*this);

    // Runs after buildStyleTable, because showOptions writes into the widgets created there.
    showOptions(shown);
    placeOver(*this, m_main);
}

// Frame1: a row for each text kind with its sample text and its bold, italic and underline
// boxes, under a head row.
void OptionsDialog::buildStyleTable()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(Frame1);

    QFont headFont(QStringLiteral("MS Sans Serif"));
    headFont.setStyleHint(QFont::SansSerif);
    headFont.setPointSize(12);
    const char *heads[4] = {"Text", "B", "I", "U"};
    for (int c = 0; c < 4; ++c) {
        auto *head = new QLabel(QString::fromLatin1(heads[c]), Frame1);
        head->setObjectName(QLatin1String("lblHead") + QLatin1String(heads[c]));
        QFont font = headFont;
        font.setBold(c == 1);
        font.setItalic(c == 2);
        font.setUnderline(c == 3);
        head->setFont(font);
        grid->addWidget(head, 0, c + 1, c == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
    }

    const char *rowLabels[4] = {"Text:", "Link:", "Visited:", "Active:"};
    const char *boxNames[4] = {"chkText", "chkLink", "chkVisited", "chkActive"};
    // These pointers let one loop fill the four arrays: row 0 fills chkText, 1 chkLink, 2
    // chkVisited and 3 chkActive.
    std::array<QCheckBox *, 3> *boxes[4] = {&chkText, &chkLink, &chkVisited, &chkActive};
    for (int row = 0; row < 4; ++row) {
        auto *label = new QLabel(QString::fromLatin1(rowLabels[row]), Frame1);
        label->setObjectName(arrayName("lblRow", row));
        Text1[row] = new SelectingLineEdit(true, Frame1);
        Text1[row]->setObjectName(arrayName("Text1", row));
        Text1[row]->setMinimumWidth(180);
        label->setBuddy(Text1[row]);
        grid->addWidget(label, row + 1, 0, Qt::AlignRight);
        grid->addWidget(Text1[row], row + 1, 1);
        for (int style = 0; style < 3; ++style) {
            auto *box = new QCheckBox(Frame1);
            box->setObjectName(arrayName(boxNames[row], style));
            (*boxes[row])[size_t(style)] = box;
            grid->addWidget(box, row + 1, style + 2, Qt::AlignHCenter);
        }
    }
}

void OptionsDialog::showOptions(const SchemeStore::TextOptions &options)
{
    const std::array<QCheckBox *, 3> *boxes[4] = {&chkText, &chkLink, &chkVisited, &chkActive};
    for (int row = 0; row < 4; ++row) {
        // options[row] for rows 0 to 3 matches the row order built in buildStyleTable.
        const SchemeStore::TextStyle &style = options[size_t(row)];
        Text1[row]->setText(style.text);
        (*boxes[row])[0]->setChecked(style.bold);
        (*boxes[row])[1]->setChecked(style.italic);
        (*boxes[row])[2]->setChecked(style.underline);
    }
}

SchemeStore::TextOptions OptionsDialog::fieldOptions() const
{
    const std::array<QCheckBox *, 3> *boxes[4] = {&chkText, &chkLink, &chkVisited, &chkActive};
    SchemeStore::TextOptions options;
    for (int row = 0; row < 4; ++row) {
        SchemeStore::TextStyle &style = options[size_t(row)];
        style.text = Text1[row]->text();
        style.bold = (*boxes[row])[0]->isChecked();
        style.italic = (*boxes[row])[1]->isChecked();
        style.underline = (*boxes[row])[2]->isChecked();
    }
    return options;
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    placeOver(*this, m_main);
}

void OptionsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Placing the dialog again on activation keeps it over the main window after the main window
    // has moved while the dialog was inactive.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        placeOver(*this, m_main);
}

void OptionsDialog::ok()
{
    // m_stored takes saveOptions' result, so stored() is false when the store refused the fields,
    // even though the dialog is still accepted.
    m_stored = m_store.saveOptions(fieldOptions());
    accept();
}

} // namespace huebench
