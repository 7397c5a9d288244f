/*
 * Builds and fills two group boxes for the Readability window from a ReadabilityReport.
 * NearestColoursBox lays out, for each text kind, one row of AA and AAA apply buttons, each
 * sharing its cell with a "none passes" label; link and visited rows also get a hidden remedy row
 * below. VisionBox lays out one column per colour-vision view, holding a tinted preview of the
 * sample texts and the contrasts seen in it. Both constructors only build widgets. Each showReport
 * call then rewrites texts and visibility from scratch. Button handlers read colours that
 * showReport last stored, so a click applies what is shown now.
 */
#include "readabilitypanels.h"

#include "readability.h"
#include "readablesuggestion.h"
#include "scheme.h"
#include "uikit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace huebench {

namespace {

// Indexed by level like kLevelNames: 0 is AA at 4.5:1, 1 is AAA at 7:1. The AA level comes first,
// so showReport tries it before AAA.
constexpr double kLevelRatios[NearestColoursBox::kLevels] = {4.5, 7};
const char *const kLevelNames[NearestColoursBox::kLevels] = {"AA", "AAA"};

// A square swatch of the colour for a button icon. drawRect with a one-pixel pen covers one pixel
// more than its width, so size - 1 keeps the black outline inside the pixmap.
QIcon swatchIcon(int colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

// Labels of VisionBox's number rows. The same strings, with '/' removed, also build the number
// labels' object names: "Text/Link" gives "lblSeenTextLink".
const char *const kNumberRows[VisionBox::kRows] = {"Text", "Link", "Visited", "Active",
                                                   "Text/Link", "Link/Visited"};

} // namespace

// Plain text, so a sample text holding '<' is not read as markup. The object name is set only when
// one is given.
QLabel *plainLabel(const QString &text, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// Kind 0 is the background and 1 to 4 are the text kinds. The kind is not range-checked, so it
// must lie within the table.
QString rowName(int kind)
{
    static const char *const names[kKindCount] = {"Background", "Text", "Link", "Visited link",
                                                  "Active link"};
    return QString::fromLatin1(names[kind]);
}

// Grid rows come from the kind: text sits on row 1, link on 3 with its remedy on 4, visited on 5
// with its remedy on 6, and active on 7. Columns 1 and 2 hold the AA and AAA cells.
NearestColoursBox::NearestColoursBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Nearest readable colors of the same hue"), parent)
{
    setObjectName(QStringLiteral("fraNearest"));
    auto *grid = new QGridLayout(this);
    for (int kind = 1; kind < kKindCount; ++kind) {
        // A kind's row, and below it the row that says why none passes (hidden but for links).
        const int row = 2 * kind - 1;
        m_names[kind] = plainLabel(rowName(kind), this);
        grid->addWidget(m_names[kind], row, 0);
        for (int level = 0; level < kLevels; ++level) {
            const QString levelName = QString::fromLatin1(kLevelNames[level]);
            // A reference into the member array, so the assignment below stores the button where
            // showReport finds it.
            QPushButton *&apply = m_apply[kind][level];
            apply = new QPushButton(this);
            apply->setObjectName(arrayName(level == 0 ? "cmdNearestAA" : "cmdNearestAAA", kind));
            // The lambda reads m_colours when clicked, not when connected, so it applies the
            // colour the latest showReport stored for this kind and level.
            connect(apply, &QPushButton::clicked, this, [this, kind, level] {
                emit applyColour(kind, m_colours[kind][level]);
            });
            QLabel *&none = m_none[kind][level];
            none = plainLabel(QLatin1String("None of this hue passes ") + levelName, this,
                              arrayName(level == 0 ? "lblNoneAA" : "lblNoneAAA", kind));
            // The button and the "none" label share one cell. showReport shows the button only
            // when there is a suggestion and the label only when there is none, so at most one of
            // them is visible.
            grid->addWidget(apply, row, 1 + level);
            grid->addWidget(none, row, 1 + level);
        }
        // Only link (2) and visited (3) get a remedy row. The other kinds keep a null m_remedy,
        // which showReport checks before using it.
        if (kind != 2 && kind != 3)
            continue;
        m_remedy[kind] = new QWidget(this);
        m_remedy[kind]->setObjectName(arrayName("fraRemedy", kind));
        auto *remedy = new QHBoxLayout(m_remedy[kind]);
        remedy->setContentsMargins(0, 0, 0, 0);
        m_remedyText[kind] = plainLabel(QString(), m_remedy[kind], arrayName("lblRemedy", kind));
        m_remedyText[kind]->setWordWrap(true);
        m_underline[kind] = new QPushButton(QStringLiteral("Underline Links"), m_remedy[kind]);
        m_underline[kind]->setObjectName(arrayName("cmdUnderlineLinks", kind));
        // Forwarded as is; the box itself changes nothing.
        connect(m_underline[kind], &QPushButton::clicked, this, &NearestColoursBox::underlineLinks);
        m_roomyText[kind] = new QPushButton(m_remedy[kind]);
        m_roomyText[kind]->setObjectName(arrayName("cmdRoomyText", kind));
        connect(m_roomyText[kind], &QPushButton::clicked, this,
                [this, kind] { emit applyColour(1, m_roomyColours[kind]); });
        remedy->addWidget(m_remedyText[kind], 1);
        remedy->addWidget(m_underline[kind]);
        remedy->addWidget(m_roomyText[kind]);
        // The remedy spans all four columns on the row under its kind.
        grid->addWidget(m_remedy[kind], row + 1, 0, 1, 4);
        // Hidden until showReport finds a level blocked only by the 3:1 against the text.
        m_remedy[kind]->hide();
    }
    m_allPass = plainLabel(QStringLiteral("Every text color passes AAA."), this,
                           QStringLiteral("lblAllPass"));
    // Row 2 * kKindCount lies below every kind and remedy row.
    grid->addWidget(m_allPass, 2 * kKindCount, 0, 1, 3);
    // The spare width goes to the empty column after AAA, so the name and button columns stay as
    // narrow as their contents.
    grid->setColumnStretch(3, 1);
}

// For each kind and level, asks whether the colour meets every check at that level's ratio. Only
// on failure does it call suggestReadable. Results set which button or label shows, store the
// suggested colour for the click handlers, and note the first level whose suggestion was blocked
// by the text.
void NearestColoursBox::showReport(const ReadabilityReport &report)
{
    const int background = report.colours[0];
    const int iconSize = fontMetrics().height();
    bool anyFails = false;
    for (int kind = 1; kind < kKindCount; ++kind) {
        const int colour = report.colours[size_t(kind)];
        bool rowFails = false;
        // -1 means no level was blocked. Because AA is checked first, a kind blocked at both
        // levels reports AA.
        int blockedLevel = -1;
        std::optional<int> roomyText;
        for (int level = 0; level < kLevels; ++level) {
            const bool fails = !meetsEveryCheck(report, kind, colour, kLevelRatios[level]);
            // A passing level takes a default ReadableSuggestion rather than calling
            // suggestReadable.
            const ReadableSuggestion suggestion = fails ? suggestReadable(report, kind,
                                                                          kLevelRatios[level])
                                                        : ReadableSuggestion();
            const std::optional<int> nearest = suggestion.colour;
            QPushButton *apply = m_apply[kind][level];
            apply->setVisible(nearest.has_value());
            m_none[kind][level]->setVisible(fails && !nearest);
            rowFails = rowFails || fails;
            if (suggestion.blockedByText && blockedLevel < 0) {
                blockedLevel = level;
                roomyText = suggestion.roomyText;
            }
            if (!nearest)
                continue;
            // Kept for the apply button's click handler.
            m_colours[kind][level] = *nearest;
            const QString levelName = QString::fromLatin1(kLevelNames[level]);
            const QString hex = HexIt(qint64(*nearest));
            // The ratio shown is against the report's background, colours[0].
            const QString ratioShown = ratioText(contrastRatio(*nearest, background));
            apply->setText(levelName + QLatin1String(": ") + hex + QLatin1Char(' ') + ratioShown);
            apply->setIcon(swatchIcon(*nearest, iconSize));
            const QString use = QLatin1String("Use ") + hex + QLatin1String(" for ")
                                + rowName(kind).toLower()
                                + QLatin1String(": ") + ratioShown + QLatin1String(", passes ")
                                + levelName;
            // The tooltip and the accessible name carry the full sentence, since the button text
            // alone is terse.
            apply->setToolTip(use);
            apply->setAccessibleName(use);
        }
        // Null for kinds without a remedy row.
        if (m_remedy[kind]) {
            m_remedy[kind]->setVisible(blockedLevel >= 0);
            if (blockedLevel >= 0)
                showRemedy(kind, blockedLevel, roomyText, background);
        }
        // A kind that passes both levels drops its name as well, leaving its row empty.
        m_names[kind]->setVisible(rowFails);
        anyFails = anyFails || rowFails;
    }
    // The "every colour passes" line shows only when no kind failed at either level.
    m_allPass->setVisible(!anyFails);
}

// Writes the sentence for the blocked level. Only when a text colour that makes room exists does
// it show the button offering it.
void NearestColoursBox::showRemedy(int kind, int level, std::optional<int> text, int background)
{
    const QString levelName = QString::fromLatin1(kLevelNames[level]);
    m_remedyText[kind]->setText(QLatin1String("No ") + rowName(kind).toLower()
                                + QLatin1String(" color of this hue passes ") + levelName
                                + QLatin1String(" against the background and 3:1 against the text: ")
                                + (text ? QLatin1String("underline links, or use the text color ")
                                              + HexIt(qint64(*text)) + QLatin1Char('.')
                                        : QStringLiteral("underline links.")));
    m_roomyText[kind]->setVisible(text.has_value());
    if (!text)
        return;
    // Read by the roomy-text button's click handler.
    m_roomyColours[kind] = *text;
    const QString hex = HexIt(qint64(*text));
    m_roomyText[kind]->setText(QLatin1String("Text: ") + hex + QLatin1Char(' ')
                               + ratioText(contrastRatio(*text, background)));
    m_roomyText[kind]->setIcon(swatchIcon(*text, fontMetrics().height()));
    const QString use = QLatin1String("Use ") + hex + QLatin1String(" for text: it passes ")
                        + levelName + QLatin1String(" and leaves room for a ")
                        + rowName(kind).toLower() + QLatin1String(" color that passes");
    m_roomyText[kind]->setToolTip(use);
    m_roomyText[kind]->setAccessibleName(use);
}

} // namespace huebench

namespace huebench {

// Grid row 0 holds the view names and row 1 the previews. Rows 2 to 7 hold the number rows, row 8
// the warning and row 9 the note on the model. Column 0 holds the row labels and column 1 + v view
// v.
VisionBox::VisionBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Color vision"), parent)
{
    setObjectName(QStringLiteral("fraVision"));
    auto *views = new QGridLayout(this);
    for (int row = 0; row < kRows; ++row) {
        views->addWidget(plainLabel(QString::fromLatin1(kNumberRows[row]), this), 2 + row, 0);
    }
    for (int v = 0; v < kViewCount; ++v) {
        views->addWidget(plainLabel(viewName(v), this, arrayName("lblVision", v)), 0, 1 + v,
                         Qt::AlignHCenter);
        picVision[v] = new Swatch(this);
        picVision[v]->setObjectName(arrayName("picVision", v));
        picVision[v]->setFrameShape(QFrame::Panel);
        picVision[v]->setFrameShadow(QFrame::Sunken);
        picVision[v]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto *samples = new QVBoxLayout(picVision[v]);
        for (int kind = 1; kind < kKindCount; ++kind) {
            // One sample label per text kind, stacked inside the view's preview.
            m_samples[v][kind] = new SampleLabel(QString(), picVision[v]);
            m_samples[v][kind]->setObjectName(arrayName("Label1", kind));
            m_samples[v][kind]->setAlignment(Qt::AlignCenter);
            samples->addWidget(m_samples[v][kind]);
        }
        views->addWidget(picVision[v], 1, 1 + v);
        for (int row = 0; row < kRows; ++row) {
            // Named from "lblSeen" plus the row label without '/', then numbered by the view.
            m_numbers[v][row] = plainLabel(QString(), this,
                                           arrayName(QByteArray("lblSeen")
                                                         .append(QByteArray(kNumberRows[row]).replace('/', ""))
                                                         .constData(),
                                                     v));
            views->addWidget(m_numbers[v][row], 2 + row, 1 + v, Qt::AlignHCenter);
        }
    }
    // Only the preview row stretches, so extra height goes to the previews and not to the numbers.
    views->setRowStretch(1, 1);
    lblWarning = plainLabel(QString(), this, QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    QFont bold = lblWarning->font();
    bold.setBold(true);
    lblWarning->setFont(bold);
    views->addWidget(lblWarning, 2 + kRows, 0, 1, 1 + kViewCount);
    QLabel *model = plainLabel(QStringLiteral("Simulated at full strength after Machado, Oliveira "
                                              "and Fernandes (2009); greys keep the contrast. "
                                              "Text/Link and Link/Visited need 3:1 to be told "
                                              "apart by color."),
                               this);
    model->setWordWrap(true);
    views->addWidget(model, 3 + kRows, 0, 1, 1 + kViewCount);
}

// For each view, colours the preview's background and sample texts as that view sees them. Fills
// the contrast rows from seenContrast and crosses pairs under kLinkFromText. Ends with the
// report's warning about kinds too close to tell apart.
void VisionBox::showReport(const ReadabilityReport &report,
                           const std::array<QString, kKindCount> &texts,
                           const std::array<QFont, kKindCount> &fonts)
{
    for (int v = 0; v < kViewCount; ++v) {
        picVision[v]->setBackColour(seenIn(v, report.colours[0]));
        for (int kind = 1; kind < kKindCount; ++kind) {
            SampleLabel *label = m_samples[v][kind];
            label->setText(texts[size_t(kind)]);
            QFont font = fonts[size_t(kind)];
            // Samples are drawn at 80% of the main preview's point size: 10 pt becomes 8 pt.
            font.setPointSizeF(font.pointSizeF() * 0.8);
            label->setFont(font);
            // Five views side by side: a long sample text is cut short rather than widening
            // the window.
            label->setWidthCap(QFontMetrics(font).horizontalAdvance(QStringLiteral("Visited link")));
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, toQColor(seenIn(v, report.colours[size_t(kind)])));
            label->setPalette(pal);
        }
        const SeenContrast seen = seenContrast(report, v);
        // Rows 0 to 3 hold kinds 1 to 4 against the background; rows 4 and 5 hold the two pairs.
        for (int kind = 1; kind < kKindCount; ++kind)
            m_numbers[v][kind - 1]->setText(ratioText(seen.withBackground[size_t(kind)]));
        // A pair under 3:1 is marked by a cross as well as by its figure.
        const double pairs[2] = {seen.textLink, seen.linkVisited};
        for (int p = 0; p < 2; ++p) {
            const bool close = pairs[p] < kLinkFromText;
            m_numbers[v][4 + p]->setText((close ? QStringLiteral("\u2717 ") : QString())
                                         + ratioText(pairs[p]));
        }
    }
    const QString warning = closeKindsWarning(report);
    lblWarning->setText(warning);
    // The warning line takes no space when the report has nothing to say.
    lblWarning->setVisible(!warning.isEmpty());
}

} // namespace huebench
