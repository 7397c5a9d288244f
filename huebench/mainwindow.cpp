/*
 * Builds the main window and keeps it in step with one current scheme, m_scheme. The window shows
 * a body-tag line, the colour-method choice, the Copy, Reset and Gradient buttons, one row per
 * colour kind (pick button, colour text, swatch), a preview panel with sample labels, and a status
 * bar for hints. Every change of scheme goes through show(), which updates the rows and the
 * preview and then MakeHTML(), which rewrites the tag and emits previewChanged. m_swatchColours
 * keeps each kind's last set colour even after that kind is cleared. The constructor only builds
 * controls and menus; load() must follow to show the defaults, centre the window, apply the stored
 * text options and restore the scheme menu.
 */
#include "mainwindow.h"

#include "aboutwindow.h"
#include "bodytag.h"
#include "desktop.h"
#include "gradientwindow.h"
#include "hints.h"
#include "optionsdialog.h"
#include "readabilitywindow.h"
#include "rgbslidersdialog.h"
#include "schememenu.h"
#include "schemestore.h"
#include "uikit.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

namespace huebench {

namespace {

// Draws the 32x32 window icon. A rounded square in kind 0's default colour forms the base, and one
// 8x8 circle per further kind sits on it in that kind's default colour. Circles step 6.5 to the
// right and alternate in height: kind 1 is at (3, 10), kind 2 at (9.5, 14), and kind 4 spans x
// 22.5 to 30.5, inside the square's edge at 31.
QIcon makeIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colourKinds()[0].defaultColour));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    for (int kind = 1; kind < kKindCount; ++kind) {
        painter.setBrush(toQColor(colourKinds()[size_t(kind)].defaultColour));
        painter.drawEllipse(QRectF(3 + (kind - 1) * 6.5, 10 + ((kind % 2) ? 0 : 4), 8, 8));
    }
    return QIcon(pixmap);
}

// The style hint lets Qt fall back to some sans-serif face where the named face is not installed.
QFont sampleLabelFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(13.5);
    return font;
}

} // namespace

// The window flags give no maximize button, matching the fixed size set at the end of the
// constructor.
MainWindow::MainWindow(Desktop &desktop, SchemeStore &store, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                              | Qt::WindowCloseButtonHint)
    , m_desktop(desktop)
    , m_store(store)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Huebench"));
    setWindowIcon(makeIcon());
    buildControls();
    buildMenus();
    // Fixes the window to its layout's size hint so it cannot be resized. This comes after both
    // builds so the hint covers every control and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    auto *outer = new QVBoxLayout(central);
    // The central widget is itself a hint place, so the mouse over empty window space shows the
    // Window hint.
    m_hintPlaces.insert(central, {HintPlace::Window, 0});

    Text1 = new SelectingLineEdit(false, central);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // Wide enough for a full body tag with all five attributes, plus a margin, so a typical tag is
    // readable without scrolling.
    Text1->setMinimumWidth(Text1->fontMetrics().horizontalAdvance(QStringLiteral(
                               "<body bgcolor=#C0C0C0 text=#000000 link=#0000FF vlink=#C000C0 "
                               "alink=#FF00FF>"))
                           + 24);
    outer->addWidget(Text1);
    m_hintPlaces.insert(Text1, {HintPlace::BodyTag, 0});

    // Method choice and the three buttons.
    auto *methodRow = new QHBoxLayout;
    Frame1[1] = new QFrame(central);
    Frame1[1]->setObjectName(arrayName("Frame1", 1));
    Frame1[1]->setFrameShape(QFrame::StyledPanel);
    auto *methods = new QHBoxLayout(Frame1[1]);
    Option2 = new QRadioButton(QStringLiteral("Color Dialog Box"), Frame1[1]);
    Option2->setObjectName(QStringLiteral("Option2"));
    // With Option2 checked, pickColour() opens the colour dialog; with Option1 checked, it opens
    // the RGB sliders.
    Option2->setChecked(true);
    Option1 = new QRadioButton(QStringLiteral("RGB Sliders"), Frame1[1]);
    Option1->setObjectName(QStringLiteral("Option1"));
    methods->addWidget(Option2);
    methods->addWidget(Option1);
    methodRow->addWidget(Frame1[1]);
    m_hintPlaces.insert(Frame1[1], {HintPlace::Frame, 0});
    m_hintPlaces.insert(Option1, {HintPlace::RgbSliders, 0});
    m_hintPlaces.insert(Option2, {HintPlace::ColourDialogBox, 0});

    const char *buttonCaptions[3] = {"&Copy", "&Reset", "&Gradient..."};
    const HintPlace buttonHints[3] = {HintPlace::CopyButton, HintPlace::ResetButton,
                                      HintPlace::GradientButton};
    for (int i = 0; i < 3; ++i) {
        cmdCopyClear[i] = new QPushButton(QString::fromLatin1(buttonCaptions[i]), central);
        cmdCopyClear[i]->setObjectName(arrayName("cmdCopyClear", i));
        methodRow->addWidget(cmdCopyClear[i]);
        m_hintPlaces.insert(cmdCopyClear[i], {buttonHints[i], 0});
    }
    // Button indices follow buttonCaptions: 0 Copy, 1 Reset, 2 Gradient.
    connect(cmdCopyClear[0], &QPushButton::clicked, this, &MainWindow::Copy);
    connect(cmdCopyClear[1], &QPushButton::clicked, this, &MainWindow::Reset);
    connect(cmdCopyClear[2], &QPushButton::clicked, this, &MainWindow::openGradient);
    outer->addLayout(methodRow);

    // The five kinds beside the preview.
    auto *kindsRow = new QHBoxLayout;
    Frame1[0] = new QFrame(central);
    Frame1[0]->setObjectName(arrayName("Frame1", 0));
    Frame1[0]->setFrameShape(QFrame::StyledPanel);
    m_hintPlaces.insert(Frame1[0], {HintPlace::Frame, 0});
    auto *grid = new QGridLayout(Frame1[0]);
    for (int kind = 0; kind < kKindCount; ++kind) {
        const ColourKind &info = colourKinds()[size_t(kind)];
        cmdBodyTags[kind] = new QPushButton(QString::fromLatin1(info.caption), Frame1[0]);
        cmdBodyTags[kind]->setObjectName(arrayName("cmdBodyTags", kind));
        // The lambda captures kind by value, so each button picks the colour of its own row.
        connect(cmdBodyTags[kind], &QPushButton::clicked, this, [this, kind] { pickColour(kind); });
        txtTag[kind] = new SelectingLineEdit(true, Frame1[0]);
        txtTag[kind]->setObjectName(arrayName("txtTag", kind));
        txtTag[kind]->setReadOnly(true);
        // Seven characters fit a colour written as "#RRGGBB"; the width is measured on "#DDDDDD"
        // plus a margin.
        txtTag[kind]->setMaxLength(7);
        txtTag[kind]->setFixedWidth(txtTag[kind]->fontMetrics().horizontalAdvance(
                                        QStringLiteral("#DDDDDD"))
                                    + 16);
        picColorBox[kind] = new Swatch(Frame1[0]);
        picColorBox[kind]->setObjectName(arrayName("picColorBox", kind));
        // The swatch takes the text field's height so the swatch, field and button in a row line
        // up.
        picColorBox[kind]->setFixedSize(28, txtTag[kind]->sizeHint().height());
        QSizePolicy keep = picColorBox[kind]->sizePolicy();
        // show() hides the swatch of every unset kind. Keeping the hidden size stops the grid
        // column from collapsing and the window from changing shape.
        keep.setRetainSizeWhenHidden(true);
        picColorBox[kind]->setSizePolicy(keep);
        picColorBox[kind]->hide();
        grid->addWidget(cmdBodyTags[kind], kind, 0);
        grid->addWidget(txtTag[kind], kind, 1);
        grid->addWidget(picColorBox[kind], kind, 2);
        m_hintPlaces.insert(cmdBodyTags[kind], {HintPlace::PickButton, kind});
        m_hintPlaces.insert(txtTag[kind], {HintPlace::ColourText, kind});
        m_hintPlaces.insert(picColorBox[kind], {HintPlace::Swatch, kind});
        // The pick buttons need the filter to catch right-button presses for the Clear popup.
        cmdBodyTags[kind]->installEventFilter(this);
    }
    kindsRow->addWidget(Frame1[0]);

    picBackground = new Swatch(central);
    picBackground->setObjectName(QStringLiteral("picBackground"));
    picBackground->setFrameShape(QFrame::Panel);
    picBackground->setFrameShadow(QFrame::Sunken);
    picBackground->setMinimumWidth(220);
    // Kind 0 is skipped by the sample loop below, so the background gets its starting colour here;
    // load() replaces it through Default().
    picBackground->setBackColour(12632256);
    m_hintPlaces.insert(picBackground, {HintPlace::Preview, 0});
    auto *samples = new QVBoxLayout(picBackground);
    // Entry 0 is empty because kind 0 is the background and has no sample label. Label1[0] is not
    // created, and setPreviewColour() sends kind 0 to picBackground instead.
    const char *sampleTexts[kKindCount] = {"", "Text", "Link", "Visited", "Active"};
    for (int kind = 1; kind < kKindCount; ++kind) {
        Label1[kind] = new QLabel(QString::fromLatin1(sampleTexts[kind]), picBackground);
        Label1[kind]->setObjectName(arrayName("Label1", kind));
        // Plain text keeps option texts containing "<" or "&" from being read as rich text.
        Label1[kind]->setTextFormat(Qt::PlainText);
        Label1[kind]->setAlignment(Qt::AlignCenter);
        Label1[kind]->setFont(sampleLabelFont());
        samples->addWidget(Label1[kind]);
        m_hintPlaces.insert(Label1[kind], {HintPlace::SampleLabel, kind});
        setPreviewColour(kind, colourKinds()[size_t(kind)].defaultColour);
    }
    kindsRow->addWidget(picBackground, 1);
    outer->addLayout(kindsRow);

    status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("status"));
    status->setSizeGripEnabled(false);
    m_statusText = new QLabel(status);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setTextFormat(Qt::PlainText);
    status->addWidget(m_statusText, 1);
    setStatusBar(status);

    // Mouse tracking delivers MouseMove with no button held, and the filter turns each move into a
    // hint for the place under the mouse.
    for (auto it = m_hintPlaces.cbegin(); it != m_hintPlaces.cend(); ++it) {
        auto *widget = static_cast<QWidget *>(it.key());
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

// Menu entries are connected here to the window's slots. The scheme menu is handed to SchemeMenu
// with the "&Default" item, and the stored schemes are listed below that item.
void MainWindow::buildMenus()
{
    QMenu *mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction *mnuOptions = mnuFile->addAction(QStringLiteral("&Options..."));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(mnuOptions, &QAction::triggered, this, &MainWindow::openOptions);
    QAction *mnuGradient = mnuFile->addAction(QStringLiteral("&Gradient..."));
    mnuGradient->setObjectName(QStringLiteral("mnuGradient"));
    mnuGradient->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(mnuGradient, &QAction::triggered, this, &MainWindow::openGradient);
    QAction *mnuReadability = mnuFile->addAction(QStringLiteral("&Readability..."));
    mnuReadability->setObjectName(QStringLiteral("mnuReadability"));
    mnuReadability->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(mnuReadability, &QAction::triggered, this, &MainWindow::openReadability);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("mnuSeperatorFile"));
    QAction *mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    QMenu *mnuSchemes = menuBar()->addMenu(QStringLiteral("&Schemes"));
    mnuSchemes->setObjectName(QStringLiteral("mnuSchemes"));
    QAction *mnuAdd = mnuSchemes->addAction(QStringLiteral("&Add..."));
    mnuAdd->setObjectName(QStringLiteral("mnuAdd"));
    connect(mnuAdd, &QAction::triggered, this, &MainWindow::addScheme);
    QAction *mnuRemove = mnuSchemes->addAction(QStringLiteral("&Remove..."));
    mnuRemove->setObjectName(QStringLiteral("mnuRemove"));
    connect(mnuRemove, &QAction::triggered, this, &MainWindow::removeScheme);
    mnuSchemes->addSeparator()->setObjectName(QStringLiteral("mnuSeperatorSchemes"));
    QAction *item0 = mnuSchemes->addAction(QStringLiteral("&Default"));
    item0->setObjectName(arrayName("mnuSchemeArray", 0));
    connect(item0, &QAction::triggered, this, &MainWindow::Default);
    m_schemeMenu = new SchemeMenu(*mnuSchemes, item0, m_store, *this);

    QMenu *mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    QAction *mnuAbout = mnuHelp->addAction(QStringLiteral("&About..."));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::openAbout);

    // The right-click popup for a pick button. Only entries 1 (Clear) and 2 (Cancel) exist.
    // eventFilter acts only on Clear, so Cancel or dismissing the menu changes nothing.
    mnuPopUp = new QMenu(QStringLiteral("PopUpMenu"), this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    mnuPop[1] = mnuPopUp->addAction(QStringLiteral("&Clear"));
    mnuPop[1]->setObjectName(arrayName("mnuPop", 1));
    mnuPop[2] = mnuPopUp->addAction(QStringLiteral("Cancel"));
    mnuPop[2]->setObjectName(arrayName("mnuPop", 2));
}

// The window must be fully built before this runs.
void MainWindow::load()
{
    // The defaults are shown before adjustSize so the size used for centring includes the filled
    // controls.
    Default();
    adjustSize();
    // Centres the window frame on the primary screen; for example, a 1920x1080 screen and a
    // 600x400 frame put the corner at (660, 340). With no primary screen, the window stays where
    // Qt placed it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize own = frameGeometry().size();
        move(area.left() + (area.width() - own.width()) / 2,
             area.top() + (area.height() - own.height()) / 2);
    }
    GetInputs();
    RestoreMenus();
}

// The only path by which a scheme becomes current. A set colour updates m_swatchColours and shows
// its swatch. An unset colour hides the swatch but leaves m_swatchColours at its old value, which
// addScheme() and the colour dialog's starting colour still use. Both the text field and the
// preview take their values from the scheme for set and unset kinds alike.
void MainWindow::show(const Scheme &scheme)
{
    m_scheme = scheme;
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (const std::optional<int> colour = scheme.colours[size_t(kind)]) {
            m_swatchColours[size_t(kind)] = *colour;
            picColorBox[kind]->setBackColour(*colour);
            picColorBox[kind]->show();
        } else {
            picColorBox[kind]->hide();
        }
        txtTag[kind]->setText(scheme.colourText(kind));
        setPreviewColour(kind, scheme.shownColour(kind));
    }
    MakeHTML();
}

// Kind 0 colours the preview background; kinds 1 and up colour the text of their sample label.
void MainWindow::setPreviewColour(int kind, int colour)
{
    if (kind == 0) {
        picBackground->setBackColour(colour);
        return;
    }
    QPalette pal = Label1[kind]->palette();
    pal.setColor(QPalette::WindowText, toQColor(colour));
    Label1[kind]->setPalette(pal);
}

void MainWindow::MakeHTML()
{
    Text1->setText(huebench::MakeHTML(m_scheme));
    // Cursor position 0 keeps the start of a long tag in view.
    Text1->setCursorPosition(0);
    emit previewChanged();
}

void MainWindow::message(const QString &msg)
{
    m_desktop.message(this, msg, QStringLiteral("Huebench"));
}

// The colour dialog starts at the kind's last set colour. The sliders dialog may end on a
// different kind than it opened with, so the colour goes to sliders.what. A cancelled dialog
// leaves colour empty, and nothing changes.
void MainWindow::pickColour(int kind)
{
    std::optional<int> colour;
    if (Option2->isChecked()) {
        colour = m_desktop.pickColour(this, m_swatchColours[size_t(kind)]);
    } else {
        RgbSlidersDialog sliders(this);
        sliders.what = kind;
        sliders.setWindowTitle(QString::fromLatin1(colourKinds()[size_t(kind)].sliderCaption));
        placeOver(sliders, this);
        if (m_desktop.execDialog(sliders) == QDialog::Accepted) {
            kind = sliders.what;
            colour = sliders.compositeColour();
        }
    }
    if (colour)
        applyColour(kind, *colour);
}

void MainWindow::applyColour(int kind, int colour)
{
    // The change is made on a copy so that show() alone installs the new scheme and refreshes
    // every control.
    Scheme picked = m_scheme;
    picked.colours[size_t(kind)] = colour;
    show(picked);
}

void MainWindow::clearColour()
{
    Scheme cleared = m_scheme;
    // gIndex is the kind whose pick button was right-clicked, recorded by eventFilter just before
    // the popup opened.
    cleared.colours[size_t(gIndex)].reset();
    show(cleared);
}

void MainWindow::Reset()
{
    show(Scheme());
}

void MainWindow::Default()
{
    show(Scheme::defaults());
}

// An empty tag is not copied, so the clipboard keeps what it held.
void MainWindow::Copy()
{
    if (!Text1->text().isEmpty())
        m_desktop.setClipboardText(Text1->text());
}

// Options accepted in the dialog but not stored take precedence over the store. The result is
// empty when neither exists.
std::optional<SchemeStore::TextOptions> MainWindow::currentOptions() const
{
    return m_unsavedOptions ? m_unsavedOptions : m_store.options();
}

// Does nothing when there are no options, so the labels keep their current texts and fonts.
void MainWindow::GetInputs()
{
    const std::optional<SchemeStore::TextOptions> options = currentOptions();
    if (!options)
        return;
    for (int row = 0; row < 4; ++row) {
        const SchemeStore::TextStyle &style = (*options)[size_t(row)];
        // Option row r styles sample label r + 1: row 0 (text) goes to Label1[1], and row 3
        // (active) goes to Label1[4].
        QLabel *label = Label1[row + 1];
        label->setText(style.text);
        QFont font = label->font();
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
        label->setFont(font);
    }
    emit previewChanged();
}

void MainWindow::RestoreMenus()
{
    m_schemeMenu->RestoreMenus();
}

void MainWindow::addScheme()
{
    // Every kind is stored, a cleared one with the colour its hidden swatch keeps and a
    // cleared background with the preview's.
    Scheme stored(m_swatchColours);
    stored.colours[0] = m_scheme.shownColour(0);
    m_schemeMenu->add(stored);
}

void MainWindow::removeScheme()
{
    m_schemeMenu->remove();
}

// The dialog starts from the current options, or from the defaults when there are none.
void MainWindow::openOptions()
{
    OptionsDialog dialog(m_store, currentOptions().value_or(SchemeStore::defaultOptions()), this);
    const bool accepted = m_desktop.execDialog(dialog) == QDialog::Accepted;
    const bool notStored = accepted && !dialog.stored();
    // The outcome depends on how the dialog ends. Accepted and stored clears the unsaved options,
    // so the store is read again. Accepted but not stored keeps the dialog's fields in memory.
    // Rejected leaves everything as it was.
    if (accepted)
        m_unsavedOptions = notStored ? std::optional(dialog.fieldOptions()) : std::nullopt;
    // Runs in every case, so the labels match whichever options are now current.
    GetInputs();
    raise();
    activateWindow();
    if (notStored)
        message(m_store.failureText(QStringLiteral("The options"),
                                    QStringLiteral("They apply until Huebench ends.")));
}

void MainWindow::openGradient()
{
    // Modal and local to this call; the Gradient window is destroyed when execDialog returns.
    GradientWindow gradient(m_desktop, m_store, this);
    m_desktop.execDialog(gradient);
}

void MainWindow::openReadability()
{
    // Modeless, and one at a time: it follows this window while both are open.
    if (!m_readability) {
        m_readability = new ReadabilityWindow(*this, m_desktop);
        // The window deletes itself when closed.
        m_readability->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_readability->show();
    m_readability->raise();
    m_readability->activateWindow();
}

QString MainWindow::sampleText(int kind) const
{
    return Label1[kind]->text();
}

QFont MainWindow::sampleFont(int kind) const
{
    return Label1[kind]->font();
}

void MainWindow::openAbout()
{
    AboutWindow about(this);
    m_desktop.execDialog(about);
}

QRect MainWindow::previewGeometry() const
{
    // The preview's rectangle in global screen coordinates: its top-left corner mapped out of the
    // widget, and its size.
    return {picBackground->mapToGlobal(QPoint(0, 0)), picBackground->size()};
}

QString MainWindow::statusText() const
{
    return m_statusText->text();
}

void MainWindow::setHint(HintPlace place, int kind)
{
    m_statusText->setText(Hint(place, kind));
}

// Turns mouse moves into status-bar hints and right-button presses on pick buttons into the Clear
// popup. All other events go to QMainWindow.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // A move a control ignored reaches its parent too: only the place under the mouse
        // sets the hint.
        const auto it = m_hintPlaces.constFind(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Example: a move over a colour field sets the ColourText hint. If that move also reaches
        // the enclosing frame, childAt finds the field, so the Frame hint does not overwrite it.
        if (it != m_hintPlaces.cend()
            && !static_cast<QWidget *>(watched)->childAt(mouse->position().toPoint()))
            setHint(it->first, it->second);
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (watched == cmdBodyTags[kind] && mouse->button() == Qt::RightButton) {
                gIndex = kind;
                if (m_desktop.popupMenu(*mnuPopUp, mouse->globalPosition().toPoint()) == mnuPop[1])
                    clearColour();
                // Every right press on a pick button is consumed, whatever the popup returns, so
                // the button is never pressed or clicked by it. Left presses pass through to the
                // base class.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace huebench
