/*
 * Builds the Insert a Heading dialog: six level buttons in a frame inside a borderless panel, and
 * a Left/Center pair in an Alignment frame. write takes the checked level and the centring choice
 * and replaces the selection with HeadingTagText around the document's selected text.
 */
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
    auto *types = frame(QStringLiteral("Frame1"), QStringLiteral("Heading Types"), picture);
    auto *typeGrid = new QGridLayout(types);
    for (int i = 0; i < 6; ++i) {
        const QString number = QString::number(i + 1);
        Type[i] = optionButton(QStringLiteral("Type") + number, QStringLiteral("Type ") + number, types);
        // Three rows by two columns, so Type 1 to 3 fill column 0 and Type 4 to 6 fill column 1;
        // for example, i = 4 (Type 5) goes to row 1, column 1.
        typeGrid->addWidget(Type[i], i % 3, i / 3);
    }
    Type[0]->setChecked(true);
    auto *pictureLayout = new QVBoxLayout(picture);
    // With zero margins, the panel adds no space around the frame.
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(types);

    auto *alignment = frame(QStringLiteral("Frame2"), QStringLiteral("Alignment"));
    Align1 = optionButton(QStringLiteral("Align1"), QStringLiteral("Left Align"), alignment);
    Align2 = optionButton(QStringLiteral("Align2"), QStringLiteral("Center Align"), alignment);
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
    // Level 1 is the fallback; with the buttons exclusive, at most one is checked and sets the
    // level.
    int level = 1;
    for (int i = 0; i < 6; ++i) {
        if (Type[i]->isChecked())
            level = i + 1;
    }
    ReplaceSelection(editor(), HeadingTagText(level, Align2->isChecked(), documentSelection()));
}
