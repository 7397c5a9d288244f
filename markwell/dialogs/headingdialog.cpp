#include "headingdialog.h"

#include "heading.h"
#include "../tags/selection.h"

#include <QLabel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

HeadingDialog::HeadingDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsHeading"), QStringLiteral("Insert a Heading"))
{
    // The borderless panel makes the six level buttons one group.
    auto *picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto *types = new QGroupBox(QStringLiteral("Heading Types"), picture);
    types->setObjectName(QStringLiteral("Frame1"));
    auto *typeGrid = new QGridLayout(types);
    for (int i = 0; i < 6; ++i) {
        Type[i] = new QRadioButton(QStringLiteral("Type ") + QString::number(i + 1), types);
        Type[i]->setObjectName(QStringLiteral("Type") + QString::number(i + 1));
        typeGrid->addWidget(Type[i], i % 3, i / 3);
    }
    Type[0]->setChecked(true);
    auto *pictureLayout = new QVBoxLayout(picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(types);

    auto *alignment = new QGroupBox(QStringLiteral("Alignment"), this);
    alignment->setObjectName(QStringLiteral("Frame2"));
    Align1 = new QRadioButton(QStringLiteral("Left Align"), alignment);
    Align1->setObjectName(QStringLiteral("Align1"));
    Align2 = new QRadioButton(QStringLiteral("Center Align"), alignment);
    Align2->setObjectName(QStringLiteral("Align2"));
    Align1->setChecked(true);
    auto *alignLayout = new QVBoxLayout(alignment);
    alignLayout->addWidget(Align1);
    alignLayout->addWidget(Align2);
    alignLayout->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(alignment);
    setBody(body, QStringLiteral("Frame3"));
}

void HeadingDialog::write()
{
    int level = 1;
    for (int i = 0; i < 6; ++i) {
        if (Type[i]->isChecked())
            level = i + 1;
    }
    ReplaceSelection(editor(), HeadingTagText(level, Align2->isChecked(), documentSelection()));
}
