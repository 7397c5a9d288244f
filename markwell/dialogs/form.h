#pragma once
// The opening FORM tag of the Insert Form dialog.

#include <QString>

enum class FormMethod { Get, Post };

QString FormOpeningTag(const QString &action, FormMethod method);
