/*
 * Builds the modeless About dialog: a white background, a banner and three notice lines from
 * addBannerAndNotices, and an OK button, all in a fixed-size window centred on the screen. The
 * window deletes itself when closed. It also closes when focus leaves its OK button for another
 * window of the editor.
 */
#include "aboutwindow.h"

#include "../dialogs/centeronscreen.h"
#include "kitversion.h"
#include "splashwindow.h"
#include "../text/classicfont.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Markwell"));
    // Each close destroys the dialog, so a caller must not keep the pointer after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // Only the Window role of a copied palette turns white; setAutoFillBackground makes the dialog
    // paint it.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    Image1 = addBannerAndNotices(this, layout,
                                 {QStringLiteral("Markwell ") + QLatin1String(kKitVersion),
                                  QStringLiteral("An HTML source editor for writing web pages by hand"),
                                  QStringLiteral("Free software: use it, copy it and change it.")});

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(classicSansFont(8.25, false));
    Command1->setDefault(true);
    layout->addSpacing(6);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    // The window takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK closes; Esc closes as the dialog's own rejection.
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
    // The dialog is the connection's context, so the link to qApp ends when the dialog is deleted.
    connect(qApp, &QApplication::focusChanged, this, &AboutWindow::onFocusChanged);

    adjustSize();
    CenterOnScreen(this);
}

void AboutWindow::onFocusChanged(QWidget *old, QWidget *now)
{
    // Another window of the editor took the focus from the button. Leaving for another
    // program (now is null) keeps the window.
    if (old == Command1 && now && now->window() != this)
        close();
}
