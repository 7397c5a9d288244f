/*
 * Picks a colour from frozen screen pictures: grabScreens copies every screen, and ScreenPicker
 * puts a frameless top-level overlay over each, the first grabbing mouse and keyboard. A left
 * click becomes the colour number of the grabbed pixel under it; Escape, another button, closing
 * an overlay, or closing or hiding the watched window cancels. finish() accepts only the first
 * end, hides the overlays and quits exec()'s local loop. pickFromScreen chooses between this and
 * the desktop portal.
 */
#include "screenpicker.h"

#include "colour.h"
#include "uikit.h"

#ifdef HUEBENCH_HAVE_DBUS
#include "portalpicker.h"
#endif

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace huebench {

ScreenPickOverlay::ScreenPickOverlay(const QImage &shot, const QRect &area)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_shot(shot)
{
    setObjectName(QStringLiteral("frmPickScreen"));
    setWindowTitle(QStringLiteral("Pick from Screen"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setGeometry(area);
}

QColor ScreenPickOverlay::colourAt(const QPoint &position) const
{
    // The picture has the screen's device pixels; the overlay counts in its logical ones.
    const int x = std::clamp(int(position.x() * qreal(m_shot.width()) / std::max(1, width())), 0,
                             m_shot.width() - 1);
    const int y = std::clamp(int(position.y() * qreal(m_shot.height()) / std::max(1, height())),
                             0, m_shot.height() - 1);
    return m_shot.pixelColor(x, y);
}

void ScreenPickOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_shot);
    // What to do, where it hides the least.
    const QString help = QStringLiteral("Click to take a pixel's color; Escape cancels.");
    QRect box = fontMetrics().boundingRect(help).adjusted(-8, -4, 8, 4);
    box.moveTopLeft(QPoint((width() - box.width()) / 2, 0));
    painter.fillRect(box, QColor(255, 255, 225));
    painter.setPen(Qt::black);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, help);
}

void ScreenPickOverlay::mousePressEvent(QMouseEvent *event)
{
    if (m_done)
        return;
    // m_done makes each overlay report one end only; later clicks, Escape or a close send nothing.
    m_done = true;
    if (event->button() == Qt::LeftButton)
        emit clicked(event->globalPosition().toPoint());
    else
        emit cancelled();
}

void ScreenPickOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !m_done) {
        m_done = true;
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ScreenPickOverlay::closeEvent(QCloseEvent *event)
{
    if (!m_done) {
        m_done = true;
        emit cancelled();
    }
    QWidget::closeEvent(event);
}

QList<ScreenPicker::Shot> ScreenPicker::grabScreens()
{
    QList<Shot> shots;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QPixmap grabbed = screen->grabWindow(0);
        // One screen that cannot be grabbed makes the whole result empty, which pickFromScreen
        // reports as no grab at all.
        if (grabbed.isNull())
            return {};
        shots.append({screen->geometry(), grabbed.toImage()});
    }
    return shots;
}

ScreenPicker::ScreenPicker(const QList<Shot> &shots)
{
    for (const Shot &shot : shots) {
        auto *overlay = new ScreenPickOverlay(shot.image, shot.area);
        // With the mouse grabbed, the click's desktop point may lie on another screen, so the
        // picker, not this overlay, finds the picture under it.
        connect(overlay, &ScreenPickOverlay::clicked, this,
                [this](const QPoint &where) { finish(colourAt(where)); });
        connect(overlay, &ScreenPickOverlay::cancelled, this, [this] { finish(std::nullopt); });
        m_overlays.append(overlay);
    }
}

ScreenPicker::~ScreenPicker()
{
    // The overlays have no parent, so the picker deletes them here.
    for (ScreenPickOverlay *overlay : std::as_const(m_overlays))
        overlay->deleteLater();
}

void ScreenPicker::start()
{
    // With no overlays nothing is grabbed and exec() returns at once with the empty result.
    m_running = !m_overlays.isEmpty();
    for (ScreenPickOverlay *overlay : std::as_const(m_overlays)) {
        overlay->show();
        overlay->raise();
    }
    if (!m_running)
        return;
    // Every key and click comes here, wherever the mouse is.
    ScreenPickOverlay *first = m_overlays.constFirst();
    first->activateWindow();
    first->grabMouse(Qt::CrossCursor);
    first->grabKeyboard();
}

std::optional<int> ScreenPicker::exec()
{
    start();
    if (m_running) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    return m_result;
}

std::optional<int> ScreenPicker::colourAt(const QPoint &globalPosition) const
{
    // A top-level overlay's geometry is in desktop coordinates; subtracting its top-left gives the
    // point inside it. A point on no screen yields nothing, which finish() treats as a cancel.
    for (const ScreenPickOverlay *overlay : m_overlays) {
        if (overlay->geometry().contains(globalPosition))
            return colourOf(overlay->colourAt(globalPosition - overlay->geometry().topLeft()));
    }
    return std::nullopt;
}

void ScreenPicker::cancelWith(QWidget *window)
{
    if (window)
        window->installEventFilter(this);
}

bool ScreenPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
        finish(std::nullopt);
    return QObject::eventFilter(watched, event);
}

void ScreenPicker::finish(std::optional<int> colour)
{
    // Only the first end counts: a later click or close is ignored, and m_result keeps the first
    // outcome.
    if (!m_running)
        return;
    m_running = false;
    m_result = colour;
    for (ScreenPickOverlay *overlay : std::as_const(m_overlays)) {
        overlay->releaseMouse();
        overlay->releaseKeyboard();
        overlay->hide();
    }
    emit finished();
    // m_loop is set only while exec() waits; after start() alone, finished() is the only sign of
    // the end.
    if (m_loop)
        m_loop->quit();
}

namespace {

// A Wayland desktop: its own windows only are Qt's to grab.
bool waylandSession()
{
    // True when the platform plugin is Wayland's, or when a Wayland display is set while Qt runs
    // on another plugin.
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

ScreenPick pickFromScreen(QWidget *parent)
{
    if (waylandSession()) {
#ifdef HUEBENCH_HAVE_DBUS
        if (PortalPicker::available())
            return PortalPicker().exec(parent);
#endif
        // Under a Wayland desktop with Qt on another platform plugin, the screen grab below is
        // still tried.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return {std::nullopt,
                    QStringLiteral("Pick from Screen is not available here: this Wayland desktop "
                                   "offers no color picker (the desktop portal's PickColor).")};
    }
    const QList<ScreenPicker::Shot> shots = ScreenPicker::grabScreens();
    if (shots.isEmpty())
        return {std::nullopt, QStringLiteral("Pick from Screen cannot grab the screen here, so no "
                                             "color can be taken from it.")};
    ScreenPicker picker(shots);
    picker.cancelWith(parent);
    return {picker.exec(), QString()};
}

} // namespace huebench
