/*
 * Builds and fills a group box that shows, for each text kind failing AA or AAA against the
 * background, the nearest readable colour of the same hue as a button, or a label saying none
 * exists. The constructor gives kinds 1 to 4 one grid row each, with a button and a label stacked
 * in each level's cell. showScheme decides which widgets show and stores the colour each button
 * emits through applyColour.
 */
#include "readabilitypanels.h"

#include "nearestcolour.h"
#include "readability.h"
#include "scheme.h"
#include "uikit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace huebench {

namespace {

// These are the minimum ratios in the same order as kLevelNames; a kind fails a level when its
// ratio is below the entry.
constexpr double kLevelRatios[NearestColoursBox::kLevels] = {4.5, 7};
const char *const kLevelNames[NearestColoursBox::kLevels] = {"AA", "AAA"};
// The names are indexed by kind; kind 0, the background, gets no row, so its entry is empty.
const char *const kRowNames[kKindCount] = {"", "Text", "Link", "Visited link", "Active link"};

QIcon swatchIcon(int colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // The outline ends at size - 1, so the one-pixel border stays inside the pixmap, e.g. pixels 0
    // to 15 for size 16.
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

} // namespace

NearestColoursBox::NearestColoursBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Nearest readable colors of the same hue"), parent)
{
    setObjectName(QStringLiteral("fraNearest"));
    auto *grid = new QGridLayout(this);
    for (int kind = 1; kind < kKindCount; ++kind) {
        m_names[kind] = new QLabel(QString::fromLatin1(kRowNames[kind]), this);
        m_names[kind]->setTextFormat(Qt::PlainText);
        grid->addWidget(m_names[kind], kind, 0);
        for (int level = 0; level < kLevels; ++level) {
            const QString levelName = QString::fromLatin1(kLevelNames[level]);
            QPushButton *&apply = m_apply[kind][level];
            apply = new QPushButton(this);
            apply->setObjectName(arrayName(level == 0 ? "cmdNearestAA" : "cmdNearestAAA", kind));
            // The lambda reads m_colours when the button is clicked, not when it is connected, so
            // it emits whatever showScheme last stored for this kind and level.
            connect(apply, &QPushButton::clicked, this, [this, kind, level] {
                emit applyColour(kind, m_colours[kind][level]);
            });
            QLabel *&none = m_none[kind][level];
            none = new QLabel(QLatin1String("None of this hue passes ") + levelName, this);
            none->setObjectName(arrayName(level == 0 ? "lblNoneAA" : "lblNoneAAA", kind));
            none->setTextFormat(Qt::PlainText);
            // The button and the none label share one cell; showScheme shows at most one of them,
            // and hides both when the kind passes that level.
            grid->addWidget(apply, kind, 1 + level);
            grid->addWidget(none, kind, 1 + level);
        }
    }
    m_allPass = new QLabel(QStringLiteral("Every text color passes AAA."), this);
    m_allPass->setObjectName(QStringLiteral("lblAllPass"));
    m_allPass->setTextFormat(Qt::PlainText);
    grid->addWidget(m_allPass, kKindCount, 0, 1, 3);
    // The empty stretching column keeps the name and level columns at their natural width.
    grid->setColumnStretch(3, 1);
}

void NearestColoursBox::showScheme(const Scheme &scheme)
{
    const int background = scheme.shownColour(0);
    const int iconSize = fontMetrics().height();
    bool anyFails = false;
    for (int kind = 1; kind < kKindCount; ++kind) {
        const int colour = scheme.shownColour(kind);
        const double ratio = contrastRatio(colour, background);
        bool rowFails = false;
        for (int level = 0; level < kLevels; ++level) {
            // For example, a ratio of 5.0 passes AA (4.5) and fails AAA (7), so only the AAA cell
            // shows a button or a none label.
            const bool fails = ratio < kLevelRatios[level];
            const std::optional<int> nearest = fails ? nearestReadable(colour, background,
                                                                       kLevelRatios[level])
                                                     : std::nullopt;
            QPushButton *apply = m_apply[kind][level];
            apply->setVisible(nearest.has_value());
            m_none[kind][level]->setVisible(fails && !nearest);
            rowFails = rowFails || fails;
            if (!nearest)
                continue;
            // The colour is stored only when found; otherwise the button is hidden, so its old
            // value cannot be clicked.
            m_colours[kind][level] = *nearest;
            const QString levelName = QString::fromLatin1(kLevelNames[level]);
            const QString hex = HexIt(qint64(*nearest));
            const QString ratioShown = ratioText(contrastRatio(*nearest, background));
            apply->setText(levelName + QLatin1String(": ") + hex + QLatin1Char(' ') + ratioShown);
            apply->setIcon(swatchIcon(*nearest, iconSize));
            const QString use = QLatin1String("Use ") + hex + QLatin1String(" for ")
                                + QString::fromLatin1(kRowNames[kind]).toLower()
                                + QLatin1String(": ") + ratioShown + QLatin1String(", passes ")
                                + levelName;
            apply->setToolTip(use);
            apply->setAccessibleName(use);
        }
        // The name shows only while some level of its row fails, so a row that passes fully
        // vanishes.
        m_names[kind]->setVisible(rowFails);
        anyFails = anyFails || rowFails;
    }
    m_allPass->setVisible(!anyFails);
}

} // namespace huebench
