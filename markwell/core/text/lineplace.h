#pragma once
// A place typed as "line" or "line:column", both counted from 1, as Go to Line takes it.

#include <QStringView>

#include <optional>

struct LinePlace {
    qsizetype line = 1;
    qsizetype column = 1; // 1 when none was typed
};

// Spaces around the numbers are allowed; anything else but digits and one colon is not. A
// number too large to hold becomes the largest one, to be held within the document.
std::optional<LinePlace> parseLinePlace(QStringView typed);
