/*
 * Gathers what the Readability window says about a scheme into one ReadabilityReport, then phrases
 * it. verdictText, seenContrast and closeKindsWarning read only that report. Index 0 is the
 * background, 1 the text, 2 the link, 3 visited and 4 active. The views run 0 for the colours as
 * set, then 1..4 mapped onto Vision in its declared order. listed and clause build the English
 * lists the messages share.
 */
#include "readabilityreport.h"

#include <QStringList>

namespace huebench {

namespace {

// "A", "A and B", "A, B and C".
QString listed(const QStringList &names)
{
    // No names give the empty text, and one name gives that name alone.
    if (names.size() < 2)
        return names.join(QString());
    // Three names give "Link, Visited and Active".
    return names.mid(0, names.size() - 1).join(QLatin1String(", ")) + QLatin1String(" and ")
           + names.last();
}

// "Visited fails AA", "Visited and Active fail AA".
QString clause(const QStringList &names, const QString &what)
{
    // The verb follows the count: one name "fails", more names "fail".
    return listed(names) + (names.size() == 1 ? QLatin1String(" fails ") : QLatin1String(" fail "))
           + what;
}

} // namespace

ReadabilityReport readabilityReport(const Scheme &scheme,
                                    const std::array<bool, kKindCount> &underlined)
{
    ReadabilityReport report;
    for (int kind = 0; kind < kKindCount; ++kind) {
        // shownColour puts the kind's default in place of an unset colour, so every ratio has a
        // colour to use. unset keeps the difference apart.
        report.colours[size_t(kind)] = scheme.shownColour(kind);
        report.unset[size_t(kind)] = !scheme.colours[size_t(kind)].has_value();
    }
    // The loop starts at kind 1, so ratios[0] stays 0.
    for (int kind = 1; kind < kKindCount; ++kind)
        report.ratios[size_t(kind)] = contrastRatio(report.colours[size_t(kind)], report.colours[0]);
    // Only link and visited get a contrast with the text. The other kinds keep plain false, so
    // failsFromText is false for them.
    for (const int kind : {2, 3}) {
        report.fromText[size_t(kind)] = contrastRatio(report.colours[size_t(kind)], report.colours[1]);
        report.plain[size_t(kind)] = !underlined[size_t(kind)];
    }
    return report;
}

QString verdictText(const ReadabilityReport &report)
{
    QStringList failAA, failAAA, failFromText;
    for (int kind = 1; kind < kKindCount; ++kind) {
        const ContrastMarks marks = contrastMarks(report.ratios[size_t(kind)]);
        // Each kind lands in at most one of failAA and failAAA, so a kind that fails AA is not
        // listed as failing AAA too.
        if (!marks.aa)
            failAA << shortKindName(kind);
        else if (!marks.aaa)
            failAAA << shortKindName(kind);
        if (report.failsFromText(kind))
            failFromText << shortKindName(kind);
    }
    QStringList clauses;
    if (!failAA.isEmpty())
        clauses << clause(failAA, QStringLiteral("AA"));
    if (!failFromText.isEmpty())
        clauses << clause(failFromText, QStringLiteral("3:1 against Text"));
    // Any AA or text-contrast failure gives the cross. AAA shortfalls are named only when nothing
    // else fails.
    if (!clauses.isEmpty())
        return QStringLiteral("\u2717 ") + clauses.join(QLatin1String("; "));
    if (failAAA.isEmpty())
        return QStringLiteral("\u2713 All pass AAA");
    return QStringLiteral("\u2713 All pass AA; ") + clause(failAAA, QStringLiteral("AAA"));
}

QString viewName(int view)
{
    static const char *const names[kViewCount] = {"As set", "Protanopia", "Deuteranopia",
                                                  "Tritanopia", "Greys"};
    return QString::fromLatin1(names[view]);
}

int seenIn(int view, int colour)
{
    // view - 1 maps views 1..4 onto Protanopia, Deuteranopia, Tritanopia and Greys. viewName's
    // list has to keep that order.
    return view == 0 ? colour : seenWith(Vision(view - 1), colour);
}

SeenContrast seenContrast(const ReadabilityReport &report, int view)
{
    std::array<int, kKindCount> seen{};
    for (int kind = 0; kind < kKindCount; ++kind)
        seen[size_t(kind)] = seenIn(view, report.colours[size_t(kind)]);
    SeenContrast contrast;
    for (int kind = 1; kind < kKindCount; ++kind)
        contrast.withBackground[size_t(kind)] = contrastRatio(seen[size_t(kind)], seen[0]);
    contrast.textLink = contrastRatio(seen[1], seen[2]);
    contrast.linkVisited = contrastRatio(seen[2], seen[3]);
    return contrast;
}

QString closeKindsWarning(const ReadabilityReport &report)
{
    QStringList textLink, linkVisited;
    for (int view = 0; view < kViewCount; ++view) {
        const SeenContrast contrast = seenContrast(report, view);
        // Text against link counts only when the link sample is not underlined. Link against
        // visited counts in every view.
        if (report.plain[2] && contrast.textLink < kLinkFromText)
            textLink << viewName(view);
        if (contrast.linkVisited < kLinkFromText)
            linkVisited << viewName(view);
    }
    const auto viewers = [](const QStringList &views) {
        // When all kViewCount views fail, the text says "every viewer" rather than listing all
        // five names.
        return views.size() == kViewCount ? QStringLiteral("every viewer") : listed(views);
    };
    QStringList clauses;
    if (!textLink.isEmpty())
        clauses << QLatin1String("Text and Link are under 3:1 apart for ") + viewers(textLink);
    if (!linkVisited.isEmpty())
        clauses << (clauses.isEmpty() ? QLatin1String("Link and Visited are under 3:1 apart for ")
                                      : QLatin1String("Link and Visited for "))
                       + viewers(linkVisited);
    return clauses.isEmpty() ? QString()
                             : QStringLiteral("\u26A0 ") + clauses.join(QLatin1String("; "));
}

QString markText(bool pass)
{
    return pass ? QStringLiteral("\u2713 Pass") : QStringLiteral("\u2717 Fail");
}

QString standInText(const Scheme &scheme, int kind)
{
    if (scheme.colours[size_t(kind)])
        return QString();
    return QLatin1String("unset: ") + HexIt(qint64(scheme.shownColour(kind)))
           + QLatin1String(" stands in");
}

QString shortKindName(int kind)
{
    static const char *const names[kKindCount] = {"Background", "Text", "Link", "Visited", "Active"};
    return QString::fromLatin1(names[kind]);
}

} // namespace huebench
