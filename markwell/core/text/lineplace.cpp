/*
 * Turns a typed place into a line and column: the text is cut at its first colon and each side is
 * read as a decimal number, so an empty side or a second colon fails.
 */
#include "core/text/lineplace.h"

#include <limits>

namespace {

std::optional<qsizetype> number(QStringView digits)
{
    digits = digits.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    qsizetype value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // If value exceeds (max - digit) / 10, then value * 10 + digit would overflow, so the
        // largest value is kept instead, and later digits leave it there.
        if (value > (std::numeric_limits<qsizetype>::max() - digit) / 10)
            value = std::numeric_limits<qsizetype>::max();
        else
            value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<LinePlace> parseLinePlace(QStringView typed)
{
    const qsizetype colon = typed.indexOf(QLatin1Char(':'));
    const std::optional<qsizetype> line = number(colon < 0 ? typed : typed.first(colon));
    if (!line)
        return std::nullopt;
    if (colon < 0)
        return LinePlace{*line, 1};
    const std::optional<qsizetype> column = number(typed.sliced(colon + 1));
    if (!column)
        return std::nullopt;
    return LinePlace{*line, *column};
}
