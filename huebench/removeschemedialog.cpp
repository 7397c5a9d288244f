/*
 * A dialog that lists scheme captions for removal, with each item carrying its scheme number.
 * Remove records the first selected item's number in m_chosen and accepts; Cancel rejects.
 */
#include "removeschemedialog.h"

#include "uikit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace huebench {

RemoveSchemeDialog::RemoveSchemeDialog(const QList<Entry> &entries, QWidget *mainWindow)
    : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Remove Scheme"));

    remove = new QListWidget(this);
    remove->setObjectName(QStringLiteral("remove"));
    remove->setFixedSize(220, 150);
    for (const Entry &entry : entries) {
        // Each entry keeps its scheme's number: titles need not be unique.
        auto *item = new QListWidgetItem(entry.caption, remove);
        // The number is stored in the item's data so the choice does not depend on row order or
        // caption.
        item->setData(Qt::UserRole, entry.number);
    }

    Command1[0] = new QPushButton(QStringLiteral("Remove"), this);
    Command1[0]->setObjectName(arrayName("Command1", 0));
    Command1[0]->setDefault(true);
    Command1[1] = new QPushButton(QStringLiteral("Cancel"), this);
    Command1[1]->setObjectName(arrayName("Command1", 1));
    connect(Command1[0], &QPushButton::clicked, this, &RemoveSchemeDialog::removeChosen);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(remove, 1);
    layout->addLayout(buttons);
    makeFixedDialog(*this);
    placeOver(*this, mainWindow);
}

void RemoveSchemeDialog::removeChosen()
{
    const QList<QListWidgetItem *> selected = remove->selectedItems();
    // With nothing selected, Remove does nothing and the dialog stays open.
    if (selected.isEmpty())
        return;
    // The number is read from the item's data, not its caption, so schemes with duplicate titles
    // still map to the right number.
    m_chosen = selected.constFirst()->data(Qt::UserRole).toInt();
    accept();
}

} // namespace huebench
