#include "readabilitypanels.h"

#include "nearestcolour.h"
#include "readability.h"
#include "scheme.h"
#include "uikit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace huebench {

namespace {

constexpr double kLevelRatios[NearestColoursBox::kLevels] = {4.5, 7};
const char *const kLevelNames[NearestColoursBox::kLevels] = {"AA", "AAA"};

QIcon swatchIcon(int colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

const char *const kNumberRows[VisionBox::kRows] = {"Text", "Link", "Visited", "Active",
                                                   "Text/Link", "Link/Visited"};

} // namespace

QLabel *plainLabel(const QString &text, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QString rowName(int kind)
{
    static const char *const names[kKindCount] = {"Background", "Text", "Link", "Visited link",
                                                  "Active link"};
    return QString::fromLatin1(names[kind]);
}

NearestColoursBox::NearestColoursBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Nearest readable colors of the same hue"), parent)
{
    setObjectName(QStringLiteral("fraNearest"));
    auto *grid = new QGridLayout(this);
    for (int kind = 1; kind < kKindCount; ++kind) {
        m_names[kind] = plainLabel(rowName(kind), this);
        grid->addWidget(m_names[kind], kind, 0);
        for (int level = 0; level < kLevels; ++level) {
            const QString levelName = QString::fromLatin1(kLevelNames[level]);
            QPushButton *&apply = m_apply[kind][level];
            apply = new QPushButton(this);
            apply->setObjectName(arrayName(level == 0 ? "cmdNearestAA" : "cmdNearestAAA", kind));
            connect(apply, &QPushButton::clicked, this, [this, kind, level] {
                emit applyColour(kind, m_colours[kind][level]);
            });
            QLabel *&none = m_none[kind][level];
            none = plainLabel(QLatin1String("None of this hue passes ") + levelName, this,
                              arrayName(level == 0 ? "lblNoneAA" : "lblNoneAAA", kind));
            grid->addWidget(apply, kind, 1 + level);
            grid->addWidget(none, kind, 1 + level);
        }
    }
    m_allPass = plainLabel(QStringLiteral("Every text color passes AAA."), this,
                           QStringLiteral("lblAllPass"));
    grid->addWidget(m_allPass, kKindCount, 0, 1, 3);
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
            m_colours[kind][level] = *nearest;
            const QString levelName = QString::fromLatin1(kLevelNames[level]);
            const QString hex = HexIt(qint64(*nearest));
            const QString ratioShown = ratioText(contrastRatio(*nearest, background));
            apply->setText(levelName + QLatin1String(": ") + hex + QLatin1Char(' ') + ratioShown);
            apply->setIcon(swatchIcon(*nearest, iconSize));
            const QString use = QLatin1String("Use ") + hex + QLatin1String(" for ")
                                + rowName(kind).toLower()
                                + QLatin1String(": ") + ratioShown + QLatin1String(", passes ")
                                + levelName;
            apply->setToolTip(use);
            apply->setAccessibleName(use);
        }
        m_names[kind]->setVisible(rowFails);
        anyFails = anyFails || rowFails;
    }
    m_allPass->setVisible(!anyFails);
}

} // namespace huebench

namespace huebench {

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
            m_samples[v][kind] = plainLabel(QString(), picVision[v], arrayName("Label1", kind));
            m_samples[v][kind]->setAlignment(Qt::AlignCenter);
            samples->addWidget(m_samples[v][kind]);
        }
        views->addWidget(picVision[v], 1, 1 + v);
        for (int row = 0; row < kRows; ++row) {
            m_numbers[v][row] = plainLabel(QString(), this,
                                           arrayName(QByteArray("lblSeen")
                                                         .append(QByteArray(kNumberRows[row]).replace('/', ""))
                                                         .constData(),
                                                     v));
            views->addWidget(m_numbers[v][row], 2 + row, 1 + v, Qt::AlignHCenter);
        }
    }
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

void VisionBox::showReport(const ReadabilityReport &report,
                           const std::array<QString, kKindCount> &texts,
                           const std::array<QFont, kKindCount> &fonts)
{
    for (int v = 0; v < kViewCount; ++v) {
        picVision[v]->setBackColour(seenIn(v, report.colours[0]));
        for (int kind = 1; kind < kKindCount; ++kind) {
            QLabel *label = m_samples[v][kind];
            label->setText(texts[size_t(kind)]);
            QFont font = fonts[size_t(kind)];
            font.setPointSizeF(font.pointSizeF() * 0.8);
            label->setFont(font);
            QPalette pal = label->palette();
            pal.setColor(QPalette::WindowText, toQColor(seenIn(v, report.colours[size_t(kind)])));
            label->setPalette(pal);
        }
        const SeenContrast seen = seenContrast(report, v);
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
    lblWarning->setVisible(!warning.isEmpty());
}

} // namespace huebench
