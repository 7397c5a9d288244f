/*
 * A fixed-size dialog listing schemes by caption, each item holding its scheme's number. The
 * Remove button stores the first selected item's number in m_chosen and accepts. With nothing
 * selected it does nothing.
 */
#include "removeschemedialog.h"

#include "uikit.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

namespace huebench {

RemoveSchemeDialog::RemoveSchemeDialog(const QList<Entry> &entries, QWidget *mainWindow)
    : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Remove Scheme"));

    remove = new QListWidget(this);
    remove->setObjectName(QStringLiteral("remove"));
    // A fixed list size, since the dialog itself is made fixed below.
    remove->setFixedSize(220, 150);
    for (const Entry &entry : entries) {
        // Each entry keeps its scheme's number: titles need not be unique.
        auto *item = new QListWidgetItem(entry.caption, remove);
        item->setData(Qt::UserRole, entry.number);
    }

    // Command1[0] is the Remove button of the pair.
    QBoxLayout *buttons = addCommandPair(*this, Command1, QStringLiteral("Remove"), Qt::Vertical);
    connect(Command1[0], &QPushButton::clicked, this, &RemoveSchemeDialog::removeChosen);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(remove, 1);
    layout->addLayout(buttons);
    makeFixedDialog(*this);
    placeOver(*this, mainWindow);
}

void RemoveSchemeDialog::removeChosen()
{
    const QList<QListWidgetItem *> selected = remove->selectedItems();
    // With no selection the dialog stays open and m_chosen is not set.
    if (selected.isEmpty())
        return;
    // The number, not the caption, is what the caller gets.
    m_chosen = selected.constFirst()->data(Qt::UserRole).toInt();
    accept();
}

} // namespace huebench
