#pragma once
// Picking a colour from the screen: the screens are grabbed first, and a frozen picture of
// each is shown full-screen over it, so that a click takes the pixel as it was, whatever lies
// under the mouse. Escape, a right click or closing a picture cancels.

#include "desktop.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QWidget>

#include <optional>

class QEventLoop;

namespace huebench {

// One screen's frozen picture, shown over it.
class ScreenPickOverlay : public QWidget
{
    Q_OBJECT
public:
    // `shot` is the screen as grabbed, in device pixels; `area` the screen's geometry.
    ScreenPickOverlay(const QImage &shot, const QRect &area);

    // The pixel of the picture under a point of the overlay.
    QColor colourAt(const QPoint &position) const;

signals:
    // A left click, where on the desktop; with the mouse grabbed it may lie on another screen.
    void clicked(const QPoint &globalPosition);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QImage m_shot;
    bool m_done = false;
};

class ScreenPicker : public QObject
{
    Q_OBJECT
public:
    struct Shot
    {
        QRect area;
        QImage image;
    };

    // Grabs every screen; empty when one of them cannot be grabbed.
    static QList<Shot> grabScreens();

    explicit ScreenPicker(const QList<Shot> &shots);
    ~ScreenPicker() override;

    // Shows the pictures and returns; finished() tells the end.
    void start();
    // start() and waits for the end.
    std::optional<int> exec();
    // The pixel at a point of the desktop as it was grabbed; nothing outside every screen.
    std::optional<int> colourAt(const QPoint &globalPosition) const;
    std::optional<int> result() const { return m_result; }
    bool isRunning() const { return m_running; }
    // Closing or hiding the window ends the pick as a cancel.
    void cancelWith(QWidget *window);
    const QList<ScreenPickOverlay *> &overlays() const { return m_overlays; }

signals:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish(std::optional<int> colour);

    QList<ScreenPickOverlay *> m_overlays;
    std::optional<int> m_result;
    bool m_running = false;
    QEventLoop *m_loop = nullptr;
};

// The whole pick as the program does it: the desktop portal's colour picker on Wayland,
// Qt's screen grab elsewhere. `parent` is cancelled with: closing it ends the pick.
ScreenPick pickFromScreen(QWidget *parent);

} // namespace huebench
