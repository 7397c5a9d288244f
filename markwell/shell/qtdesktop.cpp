/*
 * Carries out the Desktop calls with Qt's own widgets and services: message boxes, open and save
 * dialogs, font and color pickers, the clipboard, detached programs, the clock and the wait
 * cursor. Each dialog call fills its dialog from a CommonDialog and writes the choice back only
 * when the user accepts, so a cancelled dialog leaves the CommonDialog as it was. File dialogs
 * turn the pipe-separated filter string into Qt name filters and keep the chosen filter as a
 * 1-based index into those pairs.
 */
#include "qtdesktop.h"

#include "../core/app/commondialog.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QProcess>

namespace {

// "desc|pattern|desc|pattern" as file dialog name filters.
QStringList nameFilters(const QString &filter)
{
    // Parts are taken two at a time, and a trailing description without a pattern is dropped. For
    // example, "HTML|*.htm;*.html" gives "HTML (*.htm *.html)", while "HTML (*.htm
    // *.html)|*.htm;*.html" is kept as it stands.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i];
        // Semicolons become spaces because Qt separates the patterns of one filter by spaces.
        const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (desc.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')')))
            out << desc;
        else
            out << desc + QLatin1String(" (") + pattern + QLatin1Char(')');
    }
    return out;
}

bool runFileDialog(QWidget *parent, CommonDialog &cd, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // An empty initDir starts the dialog in the process's current directory.
    dialog.setDirectory(cd.initDir.isEmpty() ? QDir::currentPath() : cd.initDir);
    const QStringList filters = nameFilters(cd.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; a value outside 1..filters.size() leaves Qt's own choice, the
    // first filter.
    if (cd.filterIndex >= 1 && cd.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(cd.filterIndex - 1));
    if (mode == QFileDialog::AcceptSave) {
        // The dialog adds the default extension to a typed name before it asks whether to
        // replace an existing file, so the question names the file that will be written.
        // A desktop's own dialog may ask before the extension is added: use Qt's.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix(cd.defaultExt);
    }
    if (!cd.fileName.isEmpty())
        dialog.selectFile(cd.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The name goes back with the platform's separators.
    cd.fileName = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    // The chosen filter is looked up in the same list built from cd.filter, so the index matches
    // the caller's pairs; a filter that is not found leaves filterIndex unchanged.
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    if (index >= 0)
        cd.filterIndex = int(index) + 1;
    return true;
}

} // namespace

int QtDesktop::messageBox(QWidget *parent, const QString &text, MessageStyle style, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (style.icon) {
    case MessageIcon::None: break;
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    // MessageDefault::Second makes No the default, so Enter answers No; OkOnly has a single button
    // and ignores it.
    const bool second = style.defaultButton == MessageDefault::Second;
    switch (style.buttons) {
    case MessageButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(second ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageButtons::OkOnly:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    // Ok and any other result of the box are reported as Ok.
    switch (box.exec()) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    case QMessageBox::Cancel: return Cancel;
    default: return Ok;
    }
}

bool QtDesktop::showOpen(QWidget *parent, CommonDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptOpen);
}

bool QtDesktop::showSave(QWidget *parent, CommonDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptSave);
}

bool QtDesktop::showFont(QWidget *parent, CommonDialog &dialog)
{
    QFont initial;
    if (!dialog.fontName.isEmpty())
        initial.setFamily(dialog.fontName);
    if (dialog.fontSize > 0)
        initial.setPointSizeF(dialog.fontSize);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return false;
    dialog.fontName = font.family();
    dialog.fontSize = float(font.pointSizeF());
    return true;
}

bool QtDesktop::showColor(QWidget *parent, CommonDialog &dialog)
{
    // dialog.color keeps red in the low byte, green in the next one and blue in the third, so
    // 0x0000FF is pure red.
    const QColor initial(int(dialog.color & 0xFF), int((dialog.color >> 8) & 0xFF),
                         int((dialog.color >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // An invalid color is what the dialog returns when it is cancelled.
    if (!chosen.isValid())
        return false;
    dialog.color = unsigned(chosen.red()) | (unsigned(chosen.green()) << 8)
                   | (unsigned(chosen.blue()) << 16);
    return true;
}

QString QtDesktop::clipboardText()
{
    return QApplication::clipboard()->text();
}

void QtDesktop::setClipboardText(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

bool QtDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    // The program runs on its own, apart from the editor; true only says that it was started.
    return QProcess::startDetached(program, arguments);
}

QDateTime QtDesktop::now()
{
    return QDateTime::currentDateTime();
}

void QtDesktop::setBusy(bool busy)
{
    // Calls must pair: each true pushes a wait cursor onto Qt's cursor stack, and each false pops
    // one.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}
