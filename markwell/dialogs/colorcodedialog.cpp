/*
 * Builds the Insert Color Code window from a swatch, a list of named colours and a Browse button.
 * Choosing a name or browsing a colour shows it on the swatch and stores its text in the string
 * the editor owns, so the last choice is still there when the window opens again. OK puts that
 * string in place of the selection.
 */
#include "colorcodedialog.h"

#include "colorpick.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QEvent>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

ColorCodeDialog::ColorCodeDialog(Editor &editor, QString &chosenText)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsColorCode"), QStringLiteral("Insert Color Code"))
    , m_chosenText(chosenText)
{
    picColor = makeSwatch(QStringLiteral("picColor"), palette().color(QPalette::Window), this);
    picColor->setMinimumSize(72, 72);
    lstColor = new QListWidget(this);
    lstColor->setObjectName(QStringLiteral("lstColor"));
    lstColor->addItems(namedColorNames());
    lstColor->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is no taller than eight rows plus its frame at top and bottom.
    lstColor->setMaximumHeight(lstColor->sizeHintForRow(0) * 8 + 2 * lstColor->frameWidth());
    lstColor->setMaximumWidth(160);
    cmdColor = commandButton(QStringLiteral("cmdColor"), QStringLiteral("Browse"));

    auto *grid = new QGridLayout;
    grid->addWidget(picColor, 0, 0, 2, 1);
    grid->addWidget(lstColor, 0, 1);
    grid->addWidget(cmdColor, 1, 1);
    setBody(grid, QStringLiteral("Frame1_1"));

    lstColor->installEventFilter(this);
    connect(lstColor, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = lstColor->selectedItems();
        if (selected.isEmpty())
            return;
        const QString name = selected.first()->text();
        // A name with no preview colour still becomes the chosen text; only the swatch stays as it
        // was.
        if (const auto preview = NamedColorPreview(name))
            setSwatchColor(picColor, toQColor(*preview));
        m_chosenText = name;
    });
    connect(cmdColor, &QPushButton::clicked, this, [this] {
        if (const auto color = PickColor(this->editor(), this)) {
            setSwatchColor(picColor, toQColor(*color));
            // A browsed colour is stored as HTML colour text, not as a name.
            m_chosenText = HtmlColorText(*color);
        }
    });
}

bool ColorCodeDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The list makes its first entry current when it gets the focus; with nothing chosen yet
    // the first arrow key should choose the first entry, not the second.
    if (watched == lstColor && event->type() == QEvent::FocusIn) {
        // Queued, so it runs after the list has handled the focus event and made its entry
        // current.
        QMetaObject::invokeMethod(this, [this] {
            if (lstColor->selectedItems().isEmpty())
                lstColor->selectionModel()->clearCurrentIndex();
        }, Qt::QueuedConnection);
    }
    return ElementDialogWindow::eventFilter(watched, event);
}

void ColorCodeDialog::write()
{
    // Writes the last choice, even one made in an earlier opening of the window.
    ReplaceSelection(editor(), m_chosenText);
}
