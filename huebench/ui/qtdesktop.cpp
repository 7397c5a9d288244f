/*
 * Implements the Desktop calls with Qt's standard message box, input dialog, colour dialog, file
 * dialog, menus and the application clipboard. Each dialog runs modally and returns only once the
 * user closes it. Cancelling gives an empty string from the input box and the file dialog, and no
 * value from the colour dialog.
 */
#include "qtdesktop.h"

#include "colour.h"
#include "screenpicker.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

namespace huebench {

void QtDesktop::message(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QString QtDesktop::inputBox(QWidget *parent, const QString &prompt, const QString &title)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // A rejected dialog returns an empty string, the same as an accepted empty entry.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

std::optional<int> QtDesktop::pickColour(QWidget *parent, int initial)
{
    // The dialog starts on the colour given as the number `initial`, split into its components.
    const QColor start(redOf(initial), greenOf(initial), blueOf(initial) & 255);
    const QColor chosen = QColorDialog::getColor(start, parent);
    // A cancelled QColorDialog returns an invalid QColor, which becomes nullopt.
    if (!chosen.isValid())
        return std::nullopt;
    return colourNumber(chosen.red(), chosen.green(), chosen.blue());
}

ScreenPick QtDesktop::pickScreenColour(QWidget *parent)
{
    return pickFromScreen(parent);
}

int QtDesktop::execDialog(QDialog &dialog)
{
    return dialog.exec();
}

QAction *QtDesktop::popupMenu(QMenu &menu, const QPoint &globalPos)
{
    // QMenu::exec returns the chosen action, or null when the menu is dismissed.
    return menu.exec(globalPos);
}

QString QtDesktop::saveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                const QString &filter)
{
    // The suggested name is placed in the home directory. A cancelled dialog returns an empty
    // string.
    return QFileDialog::getSaveFileName(parent, caption, QDir::home().filePath(suggested), filter);
}

void QtDesktop::setClipboardText(const QString &text)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

QString QtDesktop::clipboardText()
{
    return QApplication::clipboard()->text();
}

} // namespace huebench
