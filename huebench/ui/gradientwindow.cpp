/*
 * Runs the Gradient dialog. It builds the captions, text line, face and size lists, preview, HTML
 * box, three colour swatches and three commands, lays them out in two columns, and shows the
 * stored settings. Only then does it connect the handlers that save changes. Make Gradient passes
 * the text, start and end colours, size, tag choice and face to MakeGradient, then shows the HTML
 * and a coloured preview. A swatch pick saves all three colours together. Every way of closing
 * ends in done, which stores the chosen face.
 */
#include "gradientwindow.h"

#include "colour.h"
#include "desktop.h"
#include "gradientpreview.h"
#include "mainwindow.h"
#include "schemestore.h"
#include "uikit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <limits>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace huebench {

namespace {

// Past this many characters the text box's cursor stops blinking (see steadyCursorWhenLong).
constexpr qsizetype kSteadyCursorFrom = 10000;

// A family offered by several foundries is listed once, by its plain name (the name that goes
// into the HTML).
QStringList fontFamilies()
{
    QStringList families;
    for (QString family : QFontDatabase::families()) {
        // "Name [Foundry]" is cut back to "Name" only when " [" is not at the start and the name
        // ends in ']'. For example, "Sans [Foo]" becomes "Sans", and that duplicate is then
        // skipped below.
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        if (foundry > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(foundry);
        if (!families.contains(family))
            families << family;
    }
    // The order ignores case, so lower-case names sort among the others rather than after every
    // capital.
    std::sort(families.begin(), families.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return families;
}

} // namespace

GradientWindow::GradientWindow(Desktop &desktop, SchemeStore &store, MainWindow *mainWindow)
    : QDialog(mainWindow)
    , m_desktop(desktop)
    , m_store(store)
    , m_main(mainWindow)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Gradient"));
    // While the flag is "skip", faceChosen does nothing.
    gFlag = QStringLiteral("skip");

    buildTextControls();
    buildSwatchesAndCommands();
    layOutColumns();
    makeFixedDialog(*this);
    showStored();
    // Connected once the stored values show: showing them saves nothing back.
    connect(cboFonts, &QComboBox::currentIndexChanged, this, &GradientWindow::faceChosen);
    // clicked fires only on the user's click, not on setChecked, so only a real toggle is stored.
    connect(Check1, &QCheckBox::clicked, this,
            [this](bool on) { m_store.saveGradientFontFace(on); });

    placeOver(*this, mainWindow);
    // From here on, choosing a face remakes the gradient whenever there is text.
    gFlag = QStringLiteral("continue");
}

// The captions, the text, the font choice and the two boxes the gradient goes into.
void GradientWindow::buildTextControls()
{
    // Indices follow the Label1 roles. layOutColumns puts 1, 2 and 5 above the swatches and 6
    // beside the size list.
    const char *labels[7] = {"Text to make gradient:", "Start:", "End:", "HTML Code:",
                             "Gradient:", "Background:", "Size:"};
    for (int i = 0; i < 7; ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(labels[i]), this);
        Label1[i]->setObjectName(arrayName("Label1", i));
    }
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Pasted text is taken whole: a line edit holds 32,767 characters unless told otherwise.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    steadyCursorWhenLong(*Text1, kSteadyCursorFrom);
    cboFonts = new QComboBox(this);
    cboFonts->setObjectName(QStringLiteral("cboFonts"));
    cboFonts->setEditable(false);
    cboFonts->setMinimumWidth(220);
    cboSize = new QComboBox(this);
    cboSize->setObjectName(QStringLiteral("cboSize"));
    cboSize->setEditable(false);
    Check1 = new QCheckBox(QStringLiteral("Use font name in tag"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    // The preview takes no typing or pasted rich text; only fillPreview sets its content.
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setUndoRedoEnabled(false);
    QFont previewFont(QStringLiteral("Times New Roman"));
    previewFont.setStyleHint(QFont::Serif);
    previewFont.setPointSize(28);
    RichTextBox1->document()->setDefaultFont(previewFont);
    RichTextBox1->setMinimumSize(420, 110);
    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setMinimumSize(420, 110);
    // Any change, typed or pasted, marks the HTML as edited, so Copy HTML takes the box's text.
    // makeGradient blocks this signal while it fills the box itself.
    connect(Text2, &QPlainTextEdit::textChanged, this, [this] { m_htmlEdited = true; });
}

void GradientWindow::buildSwatchesAndCommands()
{
    for (int i = 0; i < 3; ++i) {
        Picture1[i] = new Swatch(this);
        Picture1[i]->setObjectName(arrayName("Picture1", i));
        Picture1[i]->setFixedSize(64, 32);
        Picture1[i]->setCursor(Qt::PointingHandCursor);
        // Capturing i lets one handler serve the start, end and background swatches.
        connect(Picture1[i], &Swatch::clicked, this, [this, i] { pickSwatch(i); });
    }
    const char *captions[3] = {"&Make Gradient!", "&Copy HTML", "E&xit"};
    for (int i = 0; i < 3; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Command1[i]->setObjectName(arrayName("Command1", i));
    }
    // As the default button, Enter makes the gradient.
    Command1[0]->setDefault(true);
    connect(Command1[0], &QPushButton::clicked, this, &GradientWindow::makeGradient);
    connect(Command1[1], &QPushButton::clicked, this, &GradientWindow::copyHtml);
    // Exit rejects, and reject ends in done, which stores the face.
    connect(Command1[2], &QPushButton::clicked, this, &QDialog::reject);
}

void GradientWindow::layOutColumns()
{
    // Left column: the text, its font and what is made of it.
    auto *left = new QVBoxLayout;
    left->addWidget(Label1[0]);
    left->addWidget(Text1);
    auto *faceRow = new QHBoxLayout;
    faceRow->addWidget(cboFonts, 1);
    faceRow->addWidget(Label1[6]);
    faceRow->addWidget(cboSize);
    left->addLayout(faceRow);
    left->addWidget(Check1);
    left->addWidget(Label1[4]);
    left->addWidget(RichTextBox1, 1);
    left->addWidget(Label1[3]);
    left->addWidget(Text2, 1);
    // Right column: the colours and the commands.
    auto *right = new QVBoxLayout;
    for (int i : {1, 2, 5}) {
        right->addWidget(Label1[i]);
        // Caption 1 goes with swatch 0, 2 with 1, and 5 with 2.
        right->addWidget(Picture1[i == 1 ? 0 : i == 2 ? 1 : 2]);
    }
    right->addStretch();
    for (QPushButton *button : Command1)
        right->addWidget(button);
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(left, 1);
    outer->addSpacing(8);
    outer->addLayout(right);
}

// The stored settings; a value the tool could not have written keeps the default.
void GradientWindow::showStored()
{
    const SchemeStore::GradientSettings stored = m_store.gradientSettings();
    // With no stored value the box keeps its unchecked start state.
    if (stored.fontFace)
        Check1->setChecked(*stored.fontFace);
    Picture1[0]->setBackColour(stored.startColour.value_or(16711680));
    Picture1[1]->setBackColour(stored.endColour.value_or(0));
    // Without a stored background, the preview uses the application palette's Base colour.
    setPreviewBack(stored.backColour.value_or(colourOf(QApplication::palette().color(QPalette::Base))));

    const QStringList families = fontFamilies();
    cboFonts->addItems(families);
    cboSize->addItems(gradientSizes());
    // The size list always starts at its first entry; no stored size is read.
    cboSize->setCurrentIndex(0);
    const qsizetype storedFace = stored.font ? families.indexOf(*stored.font) : -1;
    // When no face is stored, or the stored face is not among the families, the first family is
    // chosen.
    cboFonts->setCurrentIndex(storedFace >= 0 ? int(storedFace) : 0);
}

void GradientWindow::setPreviewBack(int colour)
{
    // The background swatch and the preview's Base colour always change together.
    Picture1[2]->setBackColour(colour);
    QPalette pal = RichTextBox1->palette();
    pal.setColor(QPalette::Base, toQColor(colour));
    RichTextBox1->setPalette(pal);
}

void GradientWindow::makeGradient()
{
    {
        // The box and m_html are cleared before the empty-text check, so a refused make leaves no
        // old HTML to copy. Blocking signals keeps m_htmlEdited false.
        const QSignalBlocker blocker(Text2);
        Text2->clear();
    }
    m_html.clear();
    m_htmlEdited = false;
    const QString text = Text1->text();
    if (text.isEmpty()) {
        m_main->message(QStringLiteral("You must type something"));
        return;
    }
    const QString face = cboFonts->currentText();
    m_gradient = MakeGradient(text, Picture1[0]->backColour(), Picture1[1]->backColour(),
                              cboSize->currentText(), Check1->isChecked(), face);
    m_html = m_gradient.html;
    {
        const QSignalBlocker blocker(Text2);
        Text2->setPlainText(m_html);
    }
    fillPreview(*RichTextBox1, text, m_gradient, face);
    // Each successful make stores the face.
    saveFont();
}

void GradientWindow::copyHtml()
{
    // The box's own text: what was made, or what the user turned it into.
    m_desktop.setClipboardText(m_htmlEdited ? boxText(*Text2) : m_html);
    // Copying stores the face as well.
    saveFont();
}

void GradientWindow::pickSwatch(int i)
{
    const std::optional<int> colour = m_desktop.pickColour(this, Picture1[i]->backColour());
    // A cancelled pick changes and stores nothing.
    if (!colour)
        return;
    // The background goes through setPreviewBack so the preview follows the swatch.
    if (i == 2)
        setPreviewBack(*colour);
    else
        Picture1[i]->setBackColour(*colour);
    // All three colours are saved together whenever any one changes.
    m_store.saveGradientColours(Picture1[0]->backColour(), Picture1[1]->backColour(),
                                Picture1[2]->backColour());
}

void GradientWindow::faceChosen()
{
    // Ignored while building and when the text is empty, so choosing a face never brings up the
    // "You must type something" message.
    if (gFlag != QLatin1String("continue") || Text1->text().isEmpty())
        return;
    saveFont();
    makeGradient();
}

void GradientWindow::saveFont()
{
    m_store.saveGradientFont(cboFonts->currentText());
}

void GradientWindow::done(int result)
{
    // Accept, reject, Escape and the close button all pass through done, so the face is stored
    // however the window closes.
    saveFont();
    QDialog::done(result);
}

} // namespace huebench
