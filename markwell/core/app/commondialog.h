#pragma once
// The editor's one common-dialog component: the settings that the open, save, font and
// colour dialogs share and keep between uses.

#include <QString>

struct CommonDialog {
    static inline const QString kCreationFilter = QStringLiteral(
        "HTM Files (*.htm)|*.htm|HTML Files (*.html)|*.html|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    static inline const QString kWorkingFilter = QStringLiteral(
        "All Files (*.*)|*.*|HTM Files (*.htm)|*.htm|HTML Files (*.html)|*.html");

    QString filter = kCreationFilter;
    int filterIndex = 1; // the first pair is 1
    QString fileName;
    QString initDir; // the folder the open and save dialogs start in; empty: the current one
    QString defaultExt = QStringLiteral("TXT");
    unsigned color = 0; // red in the low byte
    QString fontName;
    float fontSize = 0;

    // The list the file commands set, with "HTM Files (*.htm)" selected.
    void useWorkingFilter()
    {
        filter = kWorkingFilter;
        filterIndex = 2;
    }
};
