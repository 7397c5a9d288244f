/*
 * Centres a window on its screen, or on the primary screen when it has none.
 */
#include "centeronscreen.h"

#include "../core/app/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CenterOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect geometry = screen->geometry();
    const QSize size = window->frameGeometry().size();
    const QPoint origin = centeredOrigin(geometry.width(), geometry.height(), size.width(), size.height());
    // The offset is relative to the screen, so it is added to that screen's top-left corner.
    window->move(geometry.topLeft() + origin);
}
