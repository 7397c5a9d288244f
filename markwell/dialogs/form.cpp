/*
 * Builds the opening FORM tag: the action text in ACTION, then METHOD as Post or Get.
 */
#include "form.h"

QString FormOpeningTag(const QString &action, FormMethod method)
{
    const QLatin1String methodPiece(method == FormMethod::Post ? " METHOD=\"Post\"" : " METHOD=\"Get\"");
    return QLatin1String("<FORM ACTION=\"") + action + QLatin1Char('"') + methodPiece + QLatin1Char('>');
}
