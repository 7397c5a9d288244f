#pragma once
// The INPUT element of the Form Input dialog and the table of which fields each input
// type uses.

#include <QString>
#include <QStringList>
#include <optional>

struct InputFields {
    QString type;
    QString name;
    QString initialValue;
    bool checked = false;
    QString source;
    QString alignment;
    QString width;
    QString height;
    QString maxLength;
};

// Which of the dialog's fields a type uses (the Browse button is never used).
struct InputTypeFields {
    bool initialValue = false;
    bool source = false;
    bool alignment = false;
    bool checked = false;
    bool width = false;
    bool maxLength = false;
    bool height = false;
};

// The nine types in list order.
QStringList inputTypeNames();
// The fields of one of the nine types (matched exactly, letter case counting); nothing for
// any other text.
std::optional<InputTypeFields> inputTypeUses(const QString &type);

// "<INPUT NAME=\"name\" TYPE=\"type\"", the attributes of the type, ">".
QString InputTagText(const InputFields &fields);
