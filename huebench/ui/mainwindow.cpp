/*
 * Runs the main window: a preview of the current scheme, per colour kind a swatch, tag field and
 * buttons, the generated HTML, and commands that open the colour, options, gradient, readability
 * and About windows. load shows the defaults, centres the window, applies the text options and
 * restores the scheme menu. Each colour change builds a new Scheme and passes it to show, which
 * updates swatches, tags and preview, regenerates the HTML and emits previewChanged. Options that
 * failed to save live in m_unsavedOptions and are used instead of the stored ones.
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
#include "schemeexport.h"
#include "schememenu.h"
#include "schemestore.h"
#include "screenpicker.h"
#include "uikit.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

namespace huebench {

namespace {

// Kind 0's default colour fills a rounded square; each further kind's is a circle 6.5 pixels right
// of the one before, 4 pixels lower on even kinds. For example, kind 2 sits at x 9.5, y 14.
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

} // namespace

// The customize hint limits the frame to the listed buttons: a title bar, system menu, minimise
// and close, with no maximise button.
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
    // The window keeps its layout's size hint. It cannot be resized by hand and refits itself when
    // label texts change.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::load()
{
    // The defaults are shown first so that adjustSize measures the real contents before centring.
    Default();
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize own = frameGeometry().size();
        // Centred on the full screen geometry. For example, a 600-pixel window on a 1920-pixel
        // screen goes to x 660.
        move(area.left() + (area.width() - own.width()) / 2,
             area.top() + (area.height() - own.height()) / 2);
    }
    GetInputs();
    RestoreMenus();
}

void MainWindow::fitToScreen()
{
    // Once shown, the window's own screen is used; before that, the primary screen.
    const QScreen *screen = isVisible() && this->screen() ? this->screen()
                                                            : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Before the window is framed, room for borders of a few pixels.
    const int frame = isVisible() ? frameGeometry().width() - width() : 16;

    // The width the texts ask for (laid out at once, before the window is next drawn); the
    // widest label gives up what the screen lacks.
    int widest = 0;
    for (int kind = 1; kind < kKindCount; ++kind) {
        // Caps are lifted first, so widest is each label's full text width.
        Label1[kind]->setWidthCap(0);
        widest = std::max(widest, Label1[kind]->sizeHint().width());
    }
    layout()->activate();
    // For example, a 900-pixel window with a 16-pixel frame on 800 available pixels gives an
    // excess of 116. With widest at 400, each label is capped at 284, but never below the width of
    // "Visited…".
    const int excess = width() + frame - available.width();
    if (excess > 0) {
        const int least = Label1[1]->fontMetrics().horizontalAdvance(QStringLiteral("Visited\u2026"));
        for (int kind = 1; kind < kKindCount; ++kind)
            Label1[kind]->setWidthCap(std::max(least, widest - excess));
        layout()->activate();
    }

    // What grew to the right or below goes back in; the title bar stays reachable.
    const QRect outer = frameGeometry();
    QPoint corner = outer.topLeft();
    // When the window is wider than the area, the outer max wins and the left edge goes to the
    // area's left. For example, 900 wide at x 200 on 0..800 gives min(200, -100) then max(0, -100)
    // = 0.
    corner.setX(std::max(available.left(),
                         std::min(corner.x(), available.left() + available.width() - outer.width())));
    corner.setY(std::max(available.top(),
                         std::min(corner.y(), available.top() + available.height() - outer.height())));
    if (corner != outer.topLeft())
        move(corner);
}

void MainWindow::show(const Scheme &scheme)
{
    m_scheme = scheme;
    for (int kind = 0; kind < kKindCount; ++kind) {
        // A cleared kind hides its swatch, but m_swatchColours keeps its last colour; addScheme
        // stores that colour.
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

void MainWindow::setPreviewColour(int kind, int colour)
{
    // Kind 0 is the background and colours the preview box; every other kind colours its sample
    // label's text.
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
    // Cursor at 0 so the start of the HTML is in view.
    Text1->setCursorPosition(0);
    emit previewChanged();
}

void MainWindow::message(const QString &msg)
{
    m_desktop.message(this, msg, QStringLiteral("Huebench"));
}

void MainWindow::pickColour(int kind)
{
    m_lastKind = kind;
    std::optional<int> colour;
    // With Option2, the colour dialog opens on the kind's last swatch colour. Otherwise the
    // sliders dialog is used, and it may switch kind; the colour goes to the kind it ends on.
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
    Scheme picked = m_scheme;
    picked.colours[size_t(kind)] = colour;
    show(picked);
}

void MainWindow::pickFromScreen(int kind)
{
    m_lastKind = kind;
    // Picking runs the event loop, and the window may be destroyed meanwhile. The guard then turns
    // null and nothing further touches this object.
    const QPointer<MainWindow> alive(this);
    const ScreenPick pick = m_desktop.pickScreenColour(this);
    if (!alive)
        return;
    if (pick.colour)
        applyColour(kind, *pick.colour);
    else if (!pick.problem.isEmpty())
        message(pick.problem);
}

int MainWindow::editedKind() const
{
    // The kind whose body-tag button, tag field or screen-pick button has focus is returned. With
    // none focused, it is the kind last picked or cleared.
    const QWidget *focus = QApplication::focusWidget();
    for (int kind = 0; kind < kKindCount; ++kind) {
        if (focus && (focus == cmdBodyTags[kind] || focus == txtTag[kind] || focus == static_cast<QWidget *>(cmdPickScreen[kind])))
            return kind;
    }
    return m_lastKind;
}

void MainWindow::clearColour()
{
    // gIndex is the kind the right-click menu was opened for, set in eventFilter.
    m_lastKind = gIndex;
    Scheme cleared = m_scheme;
    cleared.colours[size_t(gIndex)].reset();
    show(cleared);
}

void MainWindow::Reset()
{
    show(Scheme());
    m_schemeName.clear();
}

void MainWindow::Default()
{
    show(Scheme::defaults());
    // The name travels into exports as the scheme name and file name; Reset clears it.
    m_schemeName = QStringLiteral("Default");
}

void MainWindow::Copy()
{
    // An empty HTML box leaves the clipboard untouched.
    if (!Text1->text().isEmpty())
        m_desktop.setClipboardText(Text1->text());
}

std::optional<SchemeStore::TextOptions> MainWindow::currentOptions() const
{
    // nullopt when neither in-memory nor stored options exist; GetInputs then leaves the labels as
    // they are.
    return m_unsavedOptions ? m_unsavedOptions : m_store.options();
}

void MainWindow::GetInputs()
{
    const std::optional<SchemeStore::TextOptions> options = currentOptions();
    if (!options)
        return;
    // Option rows 0 to 3 style sample labels 1 to 4.
    for (int row = 0; row < 4; ++row) {
        const SchemeStore::TextStyle &style = (*options)[size_t(row)];
        QLabel *label = Label1[row + 1];
        label->setText(style.text);
        QFont font = label->font();
        font.setBold(style.bold);
        font.setItalic(style.italic);
        font.setUnderline(style.underline);
        label->setFont(font);
    }
    // New texts and fonts change the labels' widths, so the fit is redone.
    fitToScreen();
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

void MainWindow::openOptions()
{
    OptionsDialog dialog(m_store, currentOptions().value_or(SchemeStore::defaultOptions()), this);
    const bool accepted = m_desktop.execDialog(dialog) == QDialog::Accepted;
    // Accepted but not saved keeps the fields in memory. Accepted and saved drops the in-memory
    // copy so the store applies. Cancel keeps whatever was there.
    const bool notStored = accepted && !dialog.stored();
    if (accepted)
        m_unsavedOptions = notStored ? std::optional(dialog.fieldOptions()) : std::nullopt;
    GetInputs();
    raise();
    activateWindow();
    if (notStored)
        message(m_store.failureText(QStringLiteral("The options"),
                                    QStringLiteral("They apply until Huebench ends.")));
}

void MainWindow::underlineLinks()
{
    SchemeStore::TextOptions options = currentOptions().value_or(SchemeStore::defaultOptions());
    // Rows 1 and 2, shown by labels 2 and 3, are underlined; other rows keep their settings.
    options[1].underline = true;
    options[2].underline = true;
    const bool stored = m_store.saveOptions(options);
    // A failed save keeps the options in memory, so they still apply.
    m_unsavedOptions = stored ? std::nullopt : std::optional(options);
    GetInputs();
    if (!stored)
        message(m_store.failureText(QStringLiteral("The options"),
                                    QStringLiteral("They apply until Huebench ends.")));
}

namespace {

QString exportText(MainWindow::ExportFormat format, const Scheme &scheme, const QString &name)
{
    // Any format other than Palette gives CSS custom properties.
    return format == MainWindow::ExportFormat::Palette ? gimpPalette(scheme, name)
                                                       : cssCustomProperties(scheme, name);
}

} // namespace

void MainWindow::copyExport(ExportFormat format)
{
    m_desktop.setClipboardText(exportText(format, m_scheme, m_schemeName));
}

void MainWindow::saveExport(ExportFormat format)
{
    const bool palette = format == ExportFormat::Palette;
    const QString path = m_desktop.saveFileName(
        this, palette ? QStringLiteral("Save Palette") : QStringLiteral("Save CSS Custom Properties"),
        exportFileName(m_schemeName, palette ? QStringLiteral("gpl") : QStringLiteral("css")),
        palette ? QStringLiteral("GIMP and Inkscape palettes (*.gpl)")
                : QStringLiteral("CSS files (*.css)"));
    // An empty path means the save was cancelled.
    if (path.isEmpty())
        return;
    // An empty result means the write succeeded. Otherwise the reason is shown as "Huebench could
    // not save <path>: <reason>."
    const QString problem = writeExport(path, exportText(format, m_scheme, m_schemeName));
    if (!problem.isEmpty())
        message(QLatin1String("Huebench could not save ") + path + QLatin1String(": ") + problem
                + QLatin1Char('.'));
}

void MainWindow::openGradient()
{
    // On the stack: the dialog is modal and is destroyed when execDialog returns.
    GradientWindow gradient(m_desktop, m_store, this);
    m_desktop.execDialog(gradient);
}

void MainWindow::openReadability()
{
    // Modeless, and one at a time: it follows this window while both are open.
    if (!m_readability) {
        m_readability = new ReadabilityWindow(*this, m_desktop);
        // Closing the window deletes it.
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
    // The preview box's rectangle in global screen coordinates.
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

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // A move a control ignored reaches its parent too: only the place under the mouse
        // sets the hint.
        const auto it = m_hintPlaces.constFind(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A null childAt means the pointer is over the watched widget itself, not over a child of
        // it.
        if (it != m_hintPlaces.cend()
            && !static_cast<QWidget *>(watched)->childAt(mouse->position().toPoint()))
            setHint(it->first, it->second);
    } else if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (int kind = 0; kind < kKindCount; ++kind) {
            // A right-click on a kind's body-tag button opens the pop-up menu, and choosing item 1
            // clears that kind.
            if (watched == cmdBodyTags[kind] && mouse->button() == Qt::RightButton) {
                gIndex = kind;
                if (m_desktop.popupMenu(*mnuPopUp, mouse->globalPosition().toPoint()) == mnuPop[1])
                    clearColour();
                // Returning true swallows the press, so the button does not also react to it.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace huebench
