/*
 * Shows how readable the preview's colours are, in a window of its own beside the main window. It
 * shows a verdict, a contrast table with AA and AAA marks per text kind, link-against-text
 * contrast for the two link kinds, nearest readable colours, a colour-vision view and the colours
 * as CSS. The constructor builds the widgets once and connects the main window's previewChanged to
 * refresh. refresh re-reads the scheme, sample texts and sample fonts from the main window and
 * rewrites every part. A nearest colour that is picked goes to MainWindow::applyColour, and its
 * previewChanged then brings the change back here through refresh.
 */
#include "readabilitywindow.h"

#include "bodytag.h"
#include "desktop.h"
#include "mainwindow.h"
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
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace huebench {

namespace {

// Labels are plain text, so text containing markup shows as typed; the object name is set only
// when one is given.
QLabel *plainLabel(const QString &text, QWidget *parent, const QString &name = QString())
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// Word and shape carry the mark; colour and weight only add to them.
void showMark(QLabel *label, bool pass, const QString &text)
{
    label->setText(text);
    QFont font = label->font();
    // A failure is bold and a pass regular, and each gets its own text colour through the
    // WindowText role.
    font.setBold(!pass);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, pass ? QColor(0x1B, 0x5E, 0x20) : QColor(0xB0, 0x00, 0x20));
    label->setPalette(pal);
}

void showMark(QLabel *label, bool pass)
{
    showMark(label, pass, markText(pass));
}

// The names are indexed by kind; entry 0, the background, has no row of its own.
const char *const kRowNames[kKindCount] = {"", "Text", "Link", "Visited link", "Active link"};

// Beside the main window on the side with more room, so that both can be seen.
void placeBeside(QWidget &window, const QWidget &mainWindow)
{
    const QRect main = mainWindow.frameGeometry();
    QSize own = window.frameGeometry().size();
    // A window that is not yet framed has a frame size equal to its client size, so the title bar
    // height is added by hand.
    if (own == window.size()) // not yet framed by the window manager
        own.rheight() += window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // With no screen known, the area is the window's own size at the main window's corner, so the
    // clamps below pin the window to that corner.
    const QRect screen = mainWindow.screen() ? mainWindow.screen()->availableGeometry()
                                             : QRect(main.topLeft(), own);
    const int roomLeft = main.left() - screen.left();
    const int roomRight = screen.right() - main.right();
    // For example, a main frame from x 100 to 899 on a screen 0 to 1919 leaves 100 pixels on the
    // left and 1020 on the right, so the window goes right, at 908.
    int left = roomRight >= roomLeft ? main.right() + 9 : main.left() - 8 - own.width();
    // The max keeps the clamp range valid when the window is wider than the screen; the window
    // then starts at the screen's left edge. For example, a 600-wide window can start no further
    // right than 1320.
    left = std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - own.width()));
    const int top = std::clamp(main.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() + 1 - own.height()));
    window.move(left, top);
}

} // namespace

// With the main window as parent and the Qt::Window flag, this is a separate top-level window that
// Qt deletes together with the main window.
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

    // Contrast of each text kind with the background.
    auto *contrast = new QGroupBox(QStringLiteral("Contrast with the background"), this);
    contrast->setObjectName(QStringLiteral("fraContrast"));
    auto *grid = new QGridLayout(contrast);
    const char *heads[5] = {"Ratio", "AA", "AAA", "AA large", "AAA large"};
    // Row 0 holds the five heads in columns 1 to 5, leaving column 0 for the kind names.
    for (int c = 0; c < 5; ++c) {
        QLabel *head = plainLabel(QString::fromLatin1(heads[c]), contrast);
        QFont font = head->font();
        font.setBold(true);
        head->setFont(font);
        grid->addWidget(head, 0, c + 1, Qt::AlignHCenter);
    }
    // Grid rows 1 to 4 follow the kind numbers, and each row's labels are kept in arrays indexed
    // by kind for refresh.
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
        // Link (kind 2) lands in row 5 and Visited link (kind 3) in row 6, below the kind rows;
        // the mark label spans the four columns after the ratio.
        const int row = kKindCount + kind - 2;
        grid->addWidget(plainLabel(QString::fromLatin1(kRowNames[kind]) + QLatin1String(" / text"),
                                   contrast),
                        row, 0);
        lblTextRatio[kind] = plainLabel(QString(), contrast, arrayName("lblTextRatio", kind));
        lblTextMark[kind] = plainLabel(QString(), contrast, arrayName("lblTextMark", kind));
        grid->addWidget(lblTextRatio[kind], row, 1, Qt::AlignHCenter);
        grid->addWidget(lblTextMark[kind], row, 2, 1, 4);
    }
    QLabel *rule = plainLabel(QStringLiteral("WCAG 2: AA needs 4.5:1 for normal text and 3:1 for "
                                             "large text (18 point, or 14 point bold); AAA needs "
                                             "7:1 and 4.5:1. Links that are not underlined also "
                                             "need 3:1 against the text (as the Options set the "
                                             "samples)."),
                              contrast);
    rule->setWordWrap(true);
    // The rule goes in row 7, after the two link rows, and spans all six columns.
    grid->addWidget(rule, kKindCount + 2, 0, 1, 6);

    // One click away from a colour that passes.
    m_nearest = new NearestColoursBox(this);
    connect(m_nearest, &NearestColoursBox::applyColour, &m_main, &MainWindow::applyColour);

    // The preview as people with each colour-vision deficiency see it.
    m_vision = new VisionBox(this);

    // The colours as CSS.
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
    cmdCopyCSS = new QPushButton(QStringLiteral("Copy CSS"), css);
    cmdCopyCSS->setObjectName(QStringLiteral("cmdCopyCSS"));
    connect(cmdCopyCSS, &QPushButton::clicked, this, &ReadabilityWindow::copyCss);
    cssLayout->addWidget(cmdCopyCSS, 0, Qt::AlignRight);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(lblVerdict);
    outer->addWidget(lblBackground);
    outer->addWidget(contrast);
    outer->addWidget(m_nearest);
    // Stretch factor 1 gives the vision box any extra height when the window grows.
    outer->addWidget(m_vision, 1);
    outer->addWidget(css);

    connect(&m_main, &MainWindow::previewChanged, this, &ReadabilityWindow::refresh);
    // The contents are filled before sizing, so sizeHint below measures the real texts rather than
    // empty labels.
    refresh();
    setWindowIcon(m_main.windowIcon());
    resize(sizeHint().width() + 120, sizeHint().height());
    // The window is placed after the resize because placeBeside reads the window's frame size.
    placeBeside(*this, m_main);
}

void ReadabilityWindow::refresh()
{
    // An unset kind counts with the colour a browser shows, as the main window's preview does.
    const Scheme &scheme = m_main.scheme();
    // Index 0 stays false; only kinds 1 to 4 have sample fonts.
    std::array<bool, kKindCount> underlined{};
    for (int kind = 1; kind < kKindCount; ++kind)
        underlined[size_t(kind)] = m_main.sampleFont(kind).underline();
    const ReadabilityReport report = readabilityReport(scheme, underlined);

    lblVerdict->setText(verdictText(report));
    const QString backgroundStandIn = standInText(scheme, 0);
    lblBackground->setText(QLatin1String("Background ") + backgroundStandIn);
    // The background line shows only when standInText returns something for kind 0.
    lblBackground->setVisible(!backgroundStandIn.isEmpty());

    for (int kind = 1; kind < kKindCount; ++kind) {
        const QString standIn = standInText(scheme, kind);
        lblKind[kind]->setText(QString::fromLatin1(kRowNames[kind])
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
        // Only links the report marks as plain need 3:1 against the text; the others show as
        // passing with a note in place of a mark.
        if (report.plain[size_t(kind)]) {
            const bool pass = !report.failsFromText(kind);
            showMark(lblTextMark[kind], pass,
                     markText(pass) + QLatin1String(" (3:1, not underlined)"));
        } else {
            showMark(lblTextMark[kind], true, QStringLiteral("Underlined: 3:1 not needed"));
        }
    }

    m_nearest->showScheme(scheme);

    std::array<QString, kKindCount> texts;
    std::array<QFont, kKindCount> fonts;
    // Entry 0 of texts and fonts stays default-constructed.
    for (int kind = 1; kind < kKindCount; ++kind) {
        texts[size_t(kind)] = m_main.sampleText(kind);
        fonts[size_t(kind)] = m_main.sampleFont(kind);
    }
    m_vision->showReport(report, texts, fonts);

    // The CSS is kept in m_css so that Copy CSS copies exactly what is shown; an empty result
    // disables the button.
    m_css = CssRules(scheme);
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
