/*
 * Holds one table of the nine input types and the dialog fields each uses; the name list, the
 * lookup by exact name and the INPUT tag text all read it. InputTagText always writes NAME and
 * TYPE, then only the attributes that the type's row turns on.
 */
#include "forminput.h"

#include "../tags/elementtext.h"

namespace {
// The type name as listed, and its flags in the same order as the members of InputTypeFields.
struct TypeRow {
    const char *name;
    InputTypeFields uses;
};

// Columns: initial value, source, alignment, checked, width, maximum length, height.
const TypeRow kTypes[] = {
    {"Checkbox", {true, false, false, true, false, false, false}},
    {"Hidden", {true, false, false, false, false, false, false}},
    {"Image", {false, true, true, false, false, false, false}},
    {"Password", {true, false, false, false, true, true, false}},
    {"Radio", {true, false, false, true, false, false, false}},
    {"Reset", {true, false, false, false, false, false, false}},
    {"Submit", {true, false, false, false, false, false, false}},
    {"Text", {true, false, false, false, true, true, false}},
    {"Textarea", {true, false, false, false, true, true, true}},
};
} // namespace

QStringList inputTypeNames()
{
    QStringList names;
    for (const TypeRow &row : kTypes)
        names << QLatin1String(row.name);
    return names;
}

std::optional<InputTypeFields> inputTypeUses(const QString &type)
{
    for (const TypeRow &row : kTypes) {
        if (type == QLatin1String(row.name))
            return row.uses;
    }
    return std::nullopt;
}

QString InputTagText(const InputFields &f)
{
    QString tag = QLatin1String("<INPUT NAME=\"") + f.name + QLatin1String("\" TYPE=\"") + f.type
                  + QLatin1Char('"');
    // A type text not in the table, such as one typed by hand, leaves only NAME and TYPE in the
    // tag.
    const auto uses = inputTypeUses(f.type);
    if (uses) {
        // Every attribute of the type is written, also with an empty value.
        if (uses->initialValue)
            tag += attributeText("VALUE", f.initialValue);
        if (uses->checked && f.checked)
            tag += QLatin1String(" CHECKED");
        if (uses->source)
            tag += attributeText("SRC", f.source);
        if (uses->alignment)
            tag += attributeText("ALIGN", f.alignment);
        // Height takes precedence over width: Textarea with width 50 and height 1 passes "50,1" as
        // SIZE, while Password and Text pass the width alone.
        if (uses->height)
            tag += attributeText("SIZE", f.width + QLatin1Char(',') + f.height);
        else if (uses->width)
            tag += attributeText("SIZE", f.width);
        if (uses->maxLength)
            tag += attributeText("MAXLENGTH", f.maxLength);
    }
    return tag + QLatin1Char('>');
}
