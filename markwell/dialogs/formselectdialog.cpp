/*
 * Builds the Selection Options dialog: name and height boxes, a Multiple check box, and a list of
 * option texts edited with Add and Remove. OK is usable only while Name holds text; the height is
 * not checked and may be empty. write reads the list in its shown order and puts the text from
 * SelectBlockText in place of the selection.
 */
#include "formselectdialog.h"

#include "formselect.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

FormSelectDialog::FormSelectDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsFormSelect"), QStringLiteral("Selection Options"),
                          Border::Resizable)
{
    auto *form = new QFormLayout;
    txtName = textField(form, QStringLiteral("Label1"), QStringLiteral("Name:"), QStringLiteral("txtName"));
    txtHeight = textField(form, QStringLiteral("Label2"), QStringLiteral("Height (in rows):"),
                          QStringLiteral("txtHeight"));
    chkMultiple = checkBox(QStringLiteral("chkMultiple"), QStringLiteral("Allow Multiple Selection"));
    form->addRow(QString(), chkMultiple);

    auto *items = frame(QStringLiteral("Frame1"), QStringLiteral("List Items:"));
    lstSelectionItems = new QListWidget(items);
    lstSelectionItems->setObjectName(QStringLiteral("lstSelectionItems"));
    // With single selection, Remove acts on at most one item, and the handler below keeps Remove
    // enabled only while one is selected.
    lstSelectionItems->setSelectionMode(QAbstractItemView::SingleSelection);
    txtAddItem = lineEdit(QStringLiteral("txtAddItem"));
    cmdAdd = commandButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdAdd->setEnabled(false);
    cmdRemove = commandButton(QStringLiteral("cmdRemove"), QStringLiteral("&Remove"));
    cmdRemove->setEnabled(false);
    auto *grid = new QGridLayout(items);
    grid->addWidget(lstSelectionItems, 0, 0, 3, 1);
    grid->addWidget(cmdRemove, 0, 1);
    grid->addWidget(txtAddItem, 3, 0);
    grid->addWidget(cmdAdd, 3, 1);
    grid->setRowStretch(2, 1);

    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(items, 1);
    setBody(body, QStringLiteral("Frame2"));
    // Sets the starting size; the Resizable border lets the user change it.
    resize(360, 380);

    okButton()->setEnabled(false);
    connect(txtName, &QLineEdit::textChanged, this,
            [this](const QString &text) { okButton()->setEnabled(!text.isEmpty()); });
    connect(txtAddItem, &QLineEdit::textChanged, this,
            [this](const QString &text) { cmdAdd->setEnabled(!text.isEmpty()); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        // Taken whole, blanks included; the same text may come any number of times.
        lstSelectionItems->addItem(txtAddItem->text());
        txtAddItem->clear();
        // Focus goes back to the emptied add box, so the next option can be typed at once.
        txtAddItem->setFocus();
    });
    connect(lstSelectionItems, &QListWidget::itemSelectionChanged, this,
            [this] { cmdRemove->setEnabled(!lstSelectionItems->selectedItems().isEmpty()); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        const QList<QListWidgetItem *> selected = lstSelectionItems->selectedItems();
        if (selected.isEmpty())
            return;
        // Deleting the item also takes it out of the list widget; clearing the selection and
        // current item, then turning Remove off, leaves no row marked.
        delete selected.first();
        lstSelectionItems->clearSelection();
        lstSelectionItems->setCurrentItem(nullptr);
        cmdRemove->setEnabled(false);
    });
}

void FormSelectDialog::write()
{
    QStringList options;
    // Row order is option order; an empty list gives a SELECT with no OPTION lines.
    for (int i = 0; i < lstSelectionItems->count(); ++i)
        options << lstSelectionItems->item(i)->text();
    ReplaceSelection(editor(), SelectBlockText(txtName->text(), txtHeight->text(), options, chkMultiple->isChecked()));
}
