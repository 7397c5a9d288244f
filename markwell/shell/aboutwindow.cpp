#include "aboutwindow.h"

#include "placement.h"
#include "splashwindow.h"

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
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::Box);
    Image1->setLineWidth(1);
    Image1->setPixmap(markwellBanner(420, 110));
    layout->addWidget(Image1);

    QFont notice(QStringLiteral("MS Sans Serif"));
    notice.setStyleHint(QFont::SansSerif);
    notice.setPointSizeF(9.75);
    notice.setBold(true);
    const QStringList lines{QStringLiteral("Markwell 1.0"),
                            QStringLiteral("An HTML source editor for writing web pages by hand"),
                            QStringLiteral("Free software: use it, copy it and change it.")};
    int n = 1;
    for (const QString &line : lines) {
        auto *label = new QLabel(line, this);
        label->setObjectName(QStringLiteral("Label") + QString::number(n++));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(notice);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAutoFillBackground(false);
        layout->addWidget(label);
    }

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setStyleHint(QFont::SansSerif);
    buttonFont.setPointSizeF(8.25);
    Command1->setFont(buttonFont);
    Command1->setDefault(true);
    layout->addSpacing(6);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OK closes; Esc closes as the dialog's own rejection.
    connect(Command1, &QPushButton::clicked, this, &QDialog::close);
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
