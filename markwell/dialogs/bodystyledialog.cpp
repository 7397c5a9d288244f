/*
 * Builds the Body Style window: general options above four colour rows on the left, and a sample
 * page on the right. Each SampleRow ties a colour row to the sample widget it colours and to the
 * colour that widget returns to when the row is unticked. A pick or browse recolours the sample at
 * once. On OK, the field texts and ticks are gathered into BodyStyleFields, and the selection is
 * wrapped between the BODY tag and a closing tag, each on its own line.
 */
#include "bodystyledialog.h"

#include "bodystyle.h"
#include "colorpick.h"
#include "../tags/selection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Bold and underline tell the text, link and viewed-link samples apart; all three share one
// sans-serif face and size.
QLabel *sampleLabel(const QString &name, const QString &text, bool bold, bool underline, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(bold);
    font.setUnderline(underline);
    l->setFont(font);
    return l;
}
} // namespace

BodyStyleDialog::BodyStyleDialog(Editor &editor)
    : ElementDialogWindow(editor, QStringLiteral("dlgInsBodyStyle"), QStringLiteral("Body Style"))
{
    // buildSamplePage must run before buildColors, because the colour rows store picBG and the
    // labels and read their starting colours as reset values.
    QGroupBox *general = buildGeneralOptions();
    buildSamplePage();
    QGroupBox *colors = buildColors();

    auto *left = new QVBoxLayout;
    left->addWidget(general);
    left->addWidget(colors);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(picBG);
    setBody(body);

    // Fixed Background can be used only while an image address is typed.
    connect(txtURL, &QLineEdit::textChanged, this, [this](const QString &text) { Check1->setEnabled(!text.isEmpty()); });
    // An emptied background colour reads "(None)" and shows no colour.
    connect(m_bg.row.combo, &QComboBox::editTextChanged, this, [this](const QString &text) {
        // Only an emptied text is replaced; setEditText fires this handler again with "(None)",
        // which returns here.
        if (!text.isEmpty())
            return;
        m_bg.row.combo->setEditText(QStringLiteral("(None)"));
        // m_bg.reset is picBG's starting colour, so the sample goes back to its first look.
        setSample(m_bg, m_bg.reset);
    });
}

QGroupBox *BodyStyleDialog::buildGeneralOptions()
{
    auto *general = frame(QStringLiteral("Frame2_1"), QStringLiteral("General Options"));
    auto *generalForm = new QFormLayout(general);
    txtURL = textField(generalForm, QStringLiteral("Label7"), QStringLiteral("Background Image:"),
                       QStringLiteral("txtURL"));
    Check1 = checkBox(QStringLiteral("Check1"), QStringLiteral("Fixed Background"), general);
    Check1->setEnabled(false);
    generalForm->addRow(QString(), Check1);
    txtLeftMargin = textField(generalForm, QStringLiteral("Label5"), QStringLiteral("Left Margin:"),
                              QStringLiteral("txtLeftMargin"));
    txtTopMargin = textField(generalForm, QStringLiteral("Label6"), QStringLiteral("Top Margin:"),
                             QStringLiteral("txtTopMargin"));
    return general;
}

// The sample page: picBG and its three labels, coloured as the rows set them.
void BodyStyleDialog::buildSamplePage()
{
    picBG = new QFrame(this);
    picBG->setObjectName(QStringLiteral("picBG"));
    static_cast<QFrame *>(picBG)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picBG->setAutoFillBackground(true);
    // The page starts on the dialog's window colour, which is the colour an unticked Background
    // row returns to.
    setSwatchColor(picBG, palette().color(QPalette::Window));
    lblText = sampleLabel(QStringLiteral("lblText"), QStringLiteral("This is what text will look like."), true, false, picBG);
    lblLink = sampleLabel(QStringLiteral("lblLink"), QStringLiteral("This is a Link"), true, true, picBG);
    lblVLink = sampleLabel(QStringLiteral("lblVLink"), QStringLiteral("This is a Viewed Link"), false, true, picBG);
    setTextColor(lblText, palette().color(QPalette::WindowText));
    setTextColor(lblLink, QColor(0, 0, 255));
    setTextColor(lblVLink, QColor(192, 0, 0));
    auto *sample = new QVBoxLayout(picBG);
    sample->setContentsMargins(12, 12, 12, 12);
    sample->setSpacing(10);
    sample->addStretch(1);
    sample->addWidget(lblText);
    sample->addWidget(lblLink);
    sample->addWidget(lblVLink);
    sample->addStretch(1);
    picBG->setMinimumWidth(220);
}

QGroupBox *BodyStyleDialog::buildColors()
{
    auto *colors = frame(QStringLiteral("Frame2_0"), QStringLiteral("Colors"));
    auto *grid = new QGridLayout(colors);
    // Each SampleRow starts with an empty ColorRow for addSampleRow to fill; its last member
    // records the sample's present colour as the reset colour.
    m_bg = {{}, picBG, true, swatchColor(picBG)};
    m_text = {{}, lblText, false, textColor(lblText)};
    m_link = {{}, lblLink, false, textColor(lblLink)};
    m_vlink = {{}, lblVLink, false, textColor(lblVLink)};
    // No swatch is named, so addColorRow places check box, combo and Browse in columns 0, 1 and 2,
    // and column 1, the combo, is the one that stretches.
    addSampleRow(m_bg, grid, 0, {"chkBG", "Background", nullptr, "cmbBG", "cmdBG"});
    addSampleRow(m_text, grid, 1, {"chkText", "Text Color", nullptr, "cmbText", "cmdText"});
    addSampleRow(m_link, grid, 2, {"chkLink", "Link Color", nullptr, "cmbLink", "cmdLink"});
    addSampleRow(m_vlink, grid, 3, {"chkVLink", "Viewed Link", nullptr, "cmbVLink", "cmdVLink"});
    grid->setColumnStretch(1, 1);
    return colors;
}

void BodyStyleDialog::addSampleRow(SampleRow &sample, QGridLayout *grid, int line, const ColorRowNames &names)
{
    // The callbacks keep the address of the dialog's own SampleRow member, and they are connected
    // with the dialog as context, so the member outlives them.
    SampleRow *r = &sample;
    sample.row = addColorRow(
        grid, line, names, [this, r](const ColorRow &, const QColor &color) { setSample(*r, color); },
        [this, r](const ColorRow &row) {
            // Unticking empties the combo and restores the sample's reset colour; on the
            // Background row the constructor's handler then turns the empty text into "(None)".
            row.combo->setEditText(QString());
            setSample(*r, r->reset);
        });
    sample.row.combo->setMinimumWidth(120);
}

// A background row repaints picBG's Window colour; the others set a label's text colour.
void BodyStyleDialog::setSample(const SampleRow &row, const QColor &color)
{
    if (row.background)
        setSwatchColor(row.sample, color);
    else
        setTextColor(row.sample, color);
}

void BodyStyleDialog::write()
{
    BodyStyleFields f;
    f.imageAddress = txtURL->text();
    f.fixedBackground = Check1->isChecked();
    f.leftMargin = txtLeftMargin->text();
    f.topMargin = txtTopMargin->text();
    // Colour texts are read even for unticked rows; BodyTagText drops them.
    f.backgroundOn = m_bg.row.check->isChecked();
    f.background = m_bg.row.combo->currentText();
    f.textOn = m_text.row.check->isChecked();
    f.text = m_text.row.combo->currentText();
    f.linkOn = m_link.row.check->isChecked();
    f.link = m_link.row.combo->currentText();
    f.viewedLinkOn = m_vlink.row.check->isChecked();
    f.viewedLink = m_vlink.row.combo->currentText();
    // With nothing filled or ticked, the two pieces are "<BODY>" plus a line feed, and a line feed
    // plus "</BODY>".
    const QChar lf(10);
    WrapSelection(editor(), BodyTagText(f) + lf, lf + QStringLiteral("</BODY>"));
}
