/*
 * Builds and drives the Readability window, a top-level window owned by the main window. The
 * constructor builds every widget, then fills them once through refresh, which runs again each
 * time the main window emits previewChanged. refresh builds one ReadabilityReport from the main
 * window's scheme and sample fonts and shares it with the contrast table, NearestColoursBox and
 * VisionBox. It also keeps the CSS text for copying. The window is placed beside the main window
 * only on its first show, once widget sizes are known. The nearest-colour buttons act through
 * signals on the main window.
 */
#include "readabilitywindow.h"

#include "bodytag.h"
#include "desktop.h"
#include "mainwindow.h"
#include "placement.h"
#include "readability.h"
#include "readabilitypanels.h"
#include "readabilityreport.h"
#include "uikit.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace huebench {

namespace {

// Word and shape carry the mark; colour and weight only add to them.
void showMark(QLabel *label, bool pass, const QString &text)
{
    label->setText(text);
    QFont font = label->font();
    // Bold marks only a failure, so a pass and a fail differ in weight as well as in colour.
    font.setBold(!pass);
    label->setFont(font);
    QPalette pal = label->palette();
    // Dark green for a pass, dark red for a failure.
    pal.setColor(QPalette::WindowText, pass ? QColor(0x1B, 0x5E, 0x20) : QColor(0xB0, 0x00, 0x20));
    label->setPalette(pal);
}

void showMark(QLabel *label, bool pass)
{
    // The plain mark, worded by markText.
    showMark(label, pass, markText(pass));
}


} // namespace

// With Qt::Window and the main window as parent, this is a separate top-level window that the main
// window owns.
ReadabilityWindow::ReadabilityWindow(MainWindow &mainWindow, Desktop &desktop)
    : QWidget(&mainWindow, Qt::Window)
    , m_main(mainWindow)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Readability"));

    // What fails, in one line.
    lblVerdict = plainLabel(QString(), this, QStringLiteral("lblVerdict"));
    QFont verdictFont = lblVerdict->font();
    verdictFont.setBold(true);
    lblVerdict->setFont(verdictFont);
    lblVerdict->setWordWrap(true);
    lblBackground = plainLabel(QString(), this, QStringLiteral("lblBackground"));

    // Each widget must exist before layOut and refresh below, which use them all.
    QWidget *contrast = buildContrast();

    // One click away from a colour that passes.
    m_nearest = new NearestColoursBox(this);
    // Both signals go straight to the main window. This window updates only when the main window
    // then emits previewChanged.
    connect(m_nearest, &NearestColoursBox::applyColour, &m_main, &MainWindow::applyColour);
    connect(m_nearest, &NearestColoursBox::underlineLinks, &m_main, &MainWindow::underlineLinks);

    // The preview as people with each colour-vision deficiency see it.
    m_vision = new VisionBox(this);

    QWidget *css = buildCss();
    layOut(contrast, css);
    addShortcuts();

    connect(&m_main, &MainWindow::previewChanged, this, &ReadabilityWindow::refresh);
    // Filled once here, so the window is complete before its first show.
    refresh();
    setWindowIcon(m_main.windowIcon());
}

// Contrast of each text kind with the background.
QWidget *ReadabilityWindow::buildContrast()
{
    auto *contrast = new QGroupBox(QStringLiteral("Contrast with the background"), this);
    contrast->setObjectName(QStringLiteral("fraContrast"));
    auto *grid = new QGridLayout(contrast);
    // Column 0 holds the kind names, so the five heads go in columns 1 to 5.
    const char *heads[5] = {"Ratio", "AA", "AAA", "AA large", "AAA large"};
    for (int c = 0; c < 5; ++c) {
        QLabel *head = plainLabel(QString::fromLatin1(heads[c]), contrast);
        QFont font = head->font();
        font.setBold(true);
        head->setFont(font);
        grid->addWidget(head, 0, c + 1, Qt::AlignHCenter);
    }
    // Rows 1 to 4 hold the text kinds, and the row number is the kind.
    for (int kind = 1; kind < kKindCount; ++kind) {
        lblKind[kind] = plainLabel(QString(), contrast, arrayName("lblKind", kind));
        grid->addWidget(lblKind[kind], kind, 0);
        lblRatio[kind] = plainLabel(QString(), contrast, arrayName("lblRatio", kind));
        lblAA[kind] = plainLabel(QString(), contrast, arrayName("lblAA", kind));
        lblAAA[kind] = plainLabel(QString(), contrast, arrayName("lblAAA", kind));
        lblAALarge[kind] = plainLabel(QString(), contrast, arrayName("lblAALarge", kind));
        lblAAALarge[kind] = plainLabel(QString(), contrast, arrayName("lblAAALarge", kind));
        const QLabel *cells[5] = {lblRatio[kind], lblAA[kind], lblAAA[kind], lblAALarge[kind],
                                  lblAAALarge[kind]};
        for (int c = 0; c < 5; ++c)
            grid->addWidget(const_cast<QLabel *>(cells[c]), kind, c + 1, Qt::AlignHCenter);
    }
    // Links against the text around them, where only colour tells them apart.
    for (const int kind : {2, 3}) {
        // With five kinds, link against text lands on row 5 and visited against text on row 6,
        // right under the kind rows.
        const int row = kKindCount + kind - 2;
        grid->addWidget(plainLabel(rowName(kind) + QLatin1String(" / text"),
                                   contrast),
                        row, 0);
        lblTextRatio[kind] = plainLabel(QString(), contrast, arrayName("lblTextRatio", kind));
        lblTextMark[kind] = plainLabel(QString(), contrast, arrayName("lblTextMark", kind));
        grid->addWidget(lblTextRatio[kind], row, 1, Qt::AlignHCenter);
        // The mark spans columns 2 to 5 so its longer wording fits.
        grid->addWidget(lblTextMark[kind], row, 2, 1, 4);
    }
    QLabel *rule = plainLabel(QStringLiteral("WCAG 2: AA needs 4.5:1 for normal text and 3:1 for "
                                             "large text (18 point, or 14 point bold); AAA needs "
                                             "7:1 and 4.5:1. Links that are not underlined also "
                                             "need 3:1 against the text (as the Options set the "
                                             "samples)."),
                              contrast);
    rule->setWordWrap(true);
    // The rule goes under the two link rows, across all six columns.
    grid->addWidget(rule, kKindCount + 2, 0, 1, 6);
    return contrast;
}

// The colours as CSS.
QWidget *ReadabilityWindow::buildCss()
{
    auto *css = new QGroupBox(QStringLiteral("CSS"), this);
    css->setObjectName(QStringLiteral("fraCSS"));
    auto *cssLayout = new QVBoxLayout(css);
    txtCSS = new QPlainTextEdit(css);
    txtCSS->setObjectName(QStringLiteral("txtCSS"));
    txtCSS->setReadOnly(true);
    txtCSS->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Room for the four rules and the empty line after the last line feed.
    txtCSS->setFixedHeight(txtCSS->fontMetrics().lineSpacing() * 5
                           + int(2 * txtCSS->document()->documentMargin())
                           + 2 * txtCSS->frameWidth() + 4);
    cssLayout->addWidget(txtCSS);
    cmdCopyCSS = new QPushButton(QStringLiteral("Copy &CSS"), css);
    cmdCopyCSS->setObjectName(QStringLiteral("cmdCopyCSS"));
    connect(cmdCopyCSS, &QPushButton::clicked, this, &ReadabilityWindow::copyCss);
    cssLayout->addWidget(cmdCopyCSS, 0, Qt::AlignRight);
    return css;
}

// The verdict stays in view; the rest scrolls where the screen is too low for it.
void ReadabilityWindow::layOut(QWidget *contrast, QWidget *css)
{
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(lblBackground);
    body->addWidget(contrast);
    body->addWidget(m_nearest);
    body->addWidget(m_vision, 1);
    body->addWidget(css);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrContent"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Only vertical scrolling: place sizes the width to fit, and the scroll bar's width is counted
    // there.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    // Outside the scroll area, so the verdict stays visible however far the rest is scrolled.
    outer->addWidget(lblVerdict);
    outer->addWidget(m_scroll, 1);
}

// Escape closes; Ctrl+R, which brought this window up, goes back to the main window.
void ReadabilityWindow::addShortcuts()
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto *back = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    // Brings the main window to the front without closing this one.
    connect(back, &QShortcut::activated, this, [this] {
        m_main.raise();
        m_main.activateWindow();
    });
}

void ReadabilityWindow::showEvent(QShowEvent *event)
{
    // Placed when first shown: only then do the controls' sizes count with the style's fonts.
    if (!m_placed) {
        // Set before place so later shows keep wherever the window was moved to.
        m_placed = true;
        place();
    }
    QWidget::showEvent(event);
}

void ReadabilityWindow::place()
{
    // Everything in view without scrolling, if the screen allows.
    const QMargins margins = layout()->contentsMargins();
    const QWidget *content = m_scroll->widget();
    // The larger of the two hints, so no column is squeezed.
    const int contentWidth = std::max(content->sizeHint().width(), content->minimumSizeHint().width());
    // The width adds the scroll bar's extent so a vertical bar never covers content. The heights
    // use heightForWidth at that width, because the word-wrapped labels grow taller as they get
    // narrower.
    const QSize wanted(contentWidth + style()->pixelMetric(QStyle::PM_ScrollBarExtent)
                           + margins.left() + margins.right(),
                       std::max(content->heightForWidth(contentWidth), content->sizeHint().height())
                           + std::max(lblVerdict->heightForWidth(contentWidth),
                                      lblVerdict->sizeHint().height())
                           + layout()->spacing() + margins.top() + margins.bottom());
    // The frame is the difference between the outer and inner sizes, including the title bar.
    QSize frame = frameGeometry().size() - size();
    if (frame.isNull()) // not yet framed: room for a title bar and borders of a few pixels
        frame = QSize(8, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8);
    const QRect main = m_main.frameGeometry();
    // Without a screen, the available area is exactly the wanted rectangle at the main window's
    // corner.
    const QRect available = m_main.screen() ? m_main.screen()->availableGeometry()
                                            : QRect(main.topLeft(), wanted + frame);
    const QRect placed = placeBeside(available, main, m_main.previewGeometry(), wanted + frame);
    // setGeometry places the inside of a window, below its title bar.
    const int border = frame.width() / 2;
    setGeometry(QRect(placed.topLeft() + QPoint(border, frame.height() - border),
                      placed.size() - frame));
}

void ReadabilityWindow::refresh()
{
    // An unset kind counts with the colour a browser shows, as the main window's preview does.
    const Scheme &scheme = m_main.scheme();
    std::array<bool, kKindCount> underlined{};
    for (int kind = 1; kind < kKindCount; ++kind)
        underlined[size_t(kind)] = m_main.sampleFont(kind).underline();
    const ReadabilityReport report = readabilityReport(scheme, underlined);

    lblVerdict->setText(verdictText(report));
    const QString backgroundStandIn = standInText(scheme, 0);
    lblBackground->setText(QLatin1String("Background ") + backgroundStandIn);
    // The background line shows only when standInText has something to say about the background.
    lblBackground->setVisible(!backgroundStandIn.isEmpty());

    for (int kind = 1; kind < kKindCount; ++kind) {
        const QString standIn = standInText(scheme, kind);
        lblKind[kind]->setText(rowName(kind)
                               + (standIn.isEmpty() ? QString()
                                                    : QLatin1String(" (") + standIn + QLatin1Char(')')));
        const double ratio = report.ratios[size_t(kind)];
        const ContrastMarks marks = contrastMarks(ratio);
        lblRatio[kind]->setText(ratioText(ratio));
        showMark(lblAA[kind], marks.aa);
        showMark(lblAAA[kind], marks.aaa);
        showMark(lblAALarge[kind], marks.aaLarge);
        showMark(lblAAALarge[kind], marks.aaaLarge);
    }
    for (const int kind : {2, 3}) {
        lblTextRatio[kind]->setText(ratioText(report.fromText[size_t(kind)]));
        // Only a link drawn without underline needs 3:1 against the text; an underlined one is
        // marked as a pass with a note.
        if (report.plain[size_t(kind)]) {
            const bool pass = !report.failsFromText(kind);
            showMark(lblTextMark[kind], pass,
                     markText(pass) + QLatin1String(" (3:1, not underlined)"));
        } else {
            showMark(lblTextMark[kind], true, QStringLiteral("Underlined: 3:1 not needed"));
        }
    }

    // The same report feeds the nearest colours and the vision views, so all parts show one state.
    m_nearest->showReport(report);

    std::array<QString, kKindCount> texts;
    std::array<QFont, kKindCount> fonts;
    for (int kind = 1; kind < kKindCount; ++kind) {
        texts[size_t(kind)] = m_main.sampleText(kind);
        fonts[size_t(kind)] = m_main.sampleFont(kind);
    }
    m_vision->showReport(report, texts, fonts);

    // Kept for copyCss. An empty result disables the copy button.
    m_css = cssRules(scheme);
    txtCSS->setPlainText(m_css);
    cmdCopyCSS->setEnabled(!m_css.isEmpty());
}

void ReadabilityWindow::copyCss()
{
    // As with the BODY tag: with no colour set the clipboard is left as it is.
    if (!m_css.isEmpty())
        m_desktop.setClipboardText(m_css);
}

} // namespace huebench
