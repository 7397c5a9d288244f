#pragma once
// Pieces of the Readability window that stand on their own: the nearest readable colours, and
// the preview as people with colour-vision deficiencies see it, with the contrasts they see.

#include "colour.h"
#include "readabilityreport.h"

#include <QGroupBox>

#include <array>
#include <optional>

class QLabel;
class QPushButton;

namespace huebench {

class SampleLabel;
class Swatch;
struct Scheme;

// A label that shows its text as it is, never as rich text.
QLabel *plainLabel(const QString &text, QWidget *parent, const QString &name = QString());
// The window's name of a text kind's row: "Text", "Link", "Visited link", "Active link".
QString rowName(int kind);

// For each text kind that fails a check of AA or AAA, the nearest colour of its hue that
// passes every check of the level, as a button that applies it, or a word that none does. Where
// only the 3:1 against the text stands in the way, a sentence says so and offers what works:
// underlining the links, or the nearest text colour that makes room.
class NearestColoursBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit NearestColoursBox(QWidget *parent = nullptr);
    void showReport(const ReadabilityReport &report);

    static constexpr int kLevels = 2; // AA, then AAA

signals:
    void applyColour(int kind, int colour);
    void underlineLinks();

private:
    void showRemedy(int kind, int level, std::optional<int> text, int background);

    std::array<QLabel *, kKindCount> m_names{};
    std::array<std::array<QPushButton *, kLevels>, kKindCount> m_apply{};
    std::array<std::array<QLabel *, kLevels>, kKindCount> m_none{};
    std::array<std::array<int, kLevels>, kKindCount> m_colours{};
    // 2 link, 3 visited: why no colour passes, and the two ways out.
    std::array<QWidget *, kKindCount> m_remedy{};
    std::array<QLabel *, kKindCount> m_remedyText{};
    std::array<QPushButton *, kKindCount> m_underline{};
    std::array<QPushButton *, kKindCount> m_roomyText{};
    std::array<int, kKindCount> m_roomyColours{};
    QLabel *m_allPass = nullptr;
};

// One preview per view, and beside each the contrast of every kind with the background and of
// the pairs that must be told apart, as that viewer sees them.
class VisionBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit VisionBox(QWidget *parent = nullptr);
    // The sample labels' texts and fonts come from the main window's preview.
    void showReport(const ReadabilityReport &report,
                    const std::array<QString, kKindCount> &texts,
                    const std::array<QFont, kKindCount> &fonts);

    static constexpr int kRows = 6; // text, link, visited, active, text/link, link/visited

private:
    std::array<Swatch *, kViewCount> picVision{};
    std::array<std::array<SampleLabel *, kKindCount>, kViewCount> m_samples{}; // Label1(1..4) in each
    std::array<std::array<QLabel *, kRows>, kViewCount> m_numbers{};
    QLabel *lblWarning = nullptr;
};

} // namespace huebench
