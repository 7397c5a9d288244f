#include "colorcodedialog.h"

#include "colorpick.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

ColorCodeDialog::ColorCodeDialog(MainWindow &editor, QString &chosenText)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsColorCode"), QStringLiteral("Insert Color Code"))
    , m_chosenText(chosenText)
{
    picColor = makeSwatch(QStringLiteral("picColor"), palette().color(QPalette::Window), this);
    picColor->setMinimumSize(72, 72);
    lstColor = new QListWidget(this);
    lstColor->setObjectName(QStringLiteral("lstColor"));
    lstColor->addItems(namedColorNames());
    lstColor->setSelectionMode(QAbstractItemView::SingleSelection);
    lstColor->setMaximumHeight(lstColor->sizeHintForRow(0) * 8 + 2 * lstColor->frameWidth());
    lstColor->setMaximumWidth(160);
    cmdColor = new QPushButton(QStringLiteral("Browse"), this);
    cmdColor->setObjectName(QStringLiteral("cmdColor"));
    cmdColor->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(picColor, 0, 0, 2, 1);
    grid->addWidget(lstColor, 0, 1);
    grid->addWidget(cmdColor, 1, 1);
    setBody(grid, QStringLiteral("Frame1_1"));

    connect(lstColor, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = lstColor->selectedItems();
        if (selected.isEmpty())
            return;
        const QString name = selected.first()->text();
        if (const auto preview = NamedColorPreview(name))
            setSwatchColor(picColor, toQColor(*preview));
        m_chosenText = name;
    });
    connect(cmdColor, &QPushButton::clicked, this, [this] {
        if (const auto color = PickColor(this->editor(), this)) {
            setSwatchColor(picColor, toQColor(*color));
            m_chosenText = HtmlColorText(*color);
        }
    });
}

void ColorCodeDialog::write()
{
    ReplaceSelection(editor(), m_chosenText);
}
