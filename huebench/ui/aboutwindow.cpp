/*
 * Builds the About dialog: the product name, large, centred and blue, above a read-only box with
 * the tips text. Both sit in one column on a black background, in a fixed-size dialog placed over
 * the main window.
 */
#include "aboutwindow.h"

#include "hints.h"
#include "uikit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace huebench {

AboutWindow::AboutWindow(QWidget *mainWindow)
    : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("About Huebench "));
    // Without auto-fill the black Window colour set just below would not be painted.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    lblName = new QLabel(QStringLiteral("Huebench"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setAlignment(Qt::AlignCenter);
    QFont nameFont(QStringLiteral("Times New Roman"));
    nameFont.setStyleHint(QFont::Serif);
    nameFont.setPointSizeF(26.25);
    lblName->setFont(nameFont);
    QPalette namePal = lblName->palette();
    namePal.setColor(QPalette::WindowText, Qt::blue);
    lblName->setPalette(namePal);

    txtTips = new QPlainTextEdit(this);
    txtTips->setObjectName(QStringLiteral("txtTips"));
    txtTips->setReadOnly(true);
    txtTips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtTips->setPlainText(aboutTips());
    // The minimum width is one sample line of the tips in the box's font plus 40 pixels. The
    // minimum height is twelve lines.
    txtTips->setMinimumSize(
        txtTips->fontMetrics().horizontalAdvance(
            QStringLiteral("text fields will select the entire field.  If you use the right mouse "))
            + 40,
        txtTips->fontMetrics().lineSpacing() * 12);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(txtTips);
    makeFixedDialog(*this);
    placeOver(*this, mainWindow);
}

} // namespace huebench
