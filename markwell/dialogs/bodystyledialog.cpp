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
    // General options.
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

    // The sample page.
    picBG = new QFrame(this);
    picBG->setObjectName(QStringLiteral("picBG"));
    static_cast<QFrame *>(picBG)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picBG->setAutoFillBackground(true);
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

    // Colours.
    auto *colors = frame(QStringLiteral("Frame2_0"), QStringLiteral("Colors"));
    auto *grid = new QGridLayout(colors);
    m_bg = {nullptr, nullptr, nullptr, picBG, true, swatchColor(picBG)};
    m_text = {nullptr, nullptr, nullptr, lblText, false, textColor(lblText)};
    m_link = {nullptr, nullptr, nullptr, lblLink, false, textColor(lblLink)};
    m_vlink = {nullptr, nullptr, nullptr, lblVLink, false, textColor(lblVLink)};
    addColorRow(m_bg, grid, 0, "chkBG", "Background", "cmbBG", "cmdBG");
    addColorRow(m_text, grid, 1, "chkText", "Text Color", "cmbText", "cmdText");
    addColorRow(m_link, grid, 2, "chkLink", "Link Color", "cmbLink", "cmdLink");
    addColorRow(m_vlink, grid, 3, "chkVLink", "Viewed Link", "cmbVLink", "cmdVLink");
    grid->setColumnStretch(1, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(general);
    left->addWidget(colors);
    auto *body = new QHBoxLayout;
    body->addLayout(left);
    body->addWidget(picBG);
    setBody(body);

    connect(txtURL, &QLineEdit::textChanged, this, [this](const QString &text) { Check1->setEnabled(!text.isEmpty()); });
    // An emptied background colour reads "(None)" and shows no colour.
    connect(m_bg.combo, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            return;
        m_bg.combo->setEditText(QStringLiteral("(None)"));
        setSample(m_bg, m_bg.reset);
    });
}

void BodyStyleDialog::addColorRow(ColorRow &row, QGridLayout *grid, int line, const char *check,
                                  const char *caption, const char *combo, const char *browse)
{
    row.check = checkBox(QLatin1String(check), QLatin1String(caption));
    row.combo = editableCombo(QLatin1String(combo), namedColorNames(), QString());
    row.combo->setEnabled(false);
    row.combo->setMinimumWidth(120);
    row.browse = commandButton(QLatin1String(browse), QStringLiteral("Browse"));
    row.browse->setEnabled(false);
    grid->addWidget(row.check, line, 0);
    grid->addWidget(row.combo, line, 1);
    grid->addWidget(row.browse, line, 2);

    ColorRow *r = &row;
    connect(row.check, &QCheckBox::clicked, this, [this, r](bool ticked) {
        r->browse->setEnabled(ticked);
        r->combo->setEnabled(ticked);
        if (!ticked) {
            r->combo->setEditText(QString());
            setSample(*r, r->reset);
        }
    });
    connectColorPicker(editor(), this, row.combo, row.browse,
                       [this, r](const QColor &color) { setSample(*r, color); });
}

void BodyStyleDialog::setSample(const ColorRow &row, const QColor &color)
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
    f.backgroundOn = m_bg.check->isChecked();
    f.background = m_bg.combo->currentText();
    f.textOn = m_text.check->isChecked();
    f.text = m_text.combo->currentText();
    f.linkOn = m_link.check->isChecked();
    f.link = m_link.combo->currentText();
    f.viewedLinkOn = m_vlink.check->isChecked();
    f.viewedLink = m_vlink.combo->currentText();
    const QChar lf(10);
    WrapSelection(editor(), BodyTagText(f) + lf, lf + QStringLiteral("</BODY>"));
}
