#pragma once
// Fills the gradient preview: the text as plain text, every character in its colour and the
// chosen face, in one edit.

#include "gradient.h"

class QTextEdit;

namespace huebench {

void fillPreview(QTextEdit &preview, const QString &text, const Gradient &gradient,
                 const QString &face);

} // namespace huebench
