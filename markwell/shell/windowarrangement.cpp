#include "windowarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

QRect newWindowGeometry(const QRect &area, int open)
{
    const int step = 24;
    const QSize size(qMax(320, area.width() * 2 / 3), qMax(200, area.height() * 2 / 3));
    const int room = qMax(1, qMin(area.width() - size.width(), area.height() - size.height()) / step);
    const int offset = (open % (room + 1)) * step;
    return QRect(QPoint(offset, offset), size);
}

QList<QRect> cascadeGeometries(const QRect &area, int count, int step)
{
    QList<QRect> out;
    if (count <= 0)
        return out;
    step = qMax(1, step);
    // As large as the offsets allow, never under two thirds of the area; when there are more
    // windows than offsets fit, the next ones start over at the corner.
    const int shift = (count - 1) * step;
    const QSize size(qMin(area.width(), qMax(area.width() * 2 / 3, area.width() - shift)),
                     qMin(area.height(), qMax(area.height() * 2 / 3, area.height() - shift)));
    const int room = qMax(0, qMin(area.width() - size.width(), area.height() - size.height()) / step);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % (room + 1)) * step;
        out << QRect(area.topLeft() + QPoint(offset, offset), size);
    }
    return out;
}

namespace {
// The windows shown and not minimised, the one in front last.
QList<QMdiSubWindow *> shownWindows(QMdiArea *mdi)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    }
    return windows;
}
} // namespace

void cascadeWindows(QMdiArea *mdi)
{
    const QList<QMdiSubWindow *> windows = shownWindows(mdi);
    if (windows.isEmpty())
        return;
    // One title bar: the distance from a window's top to its contents, frame included.
    QMdiSubWindow *front = windows.constLast();
    if (front->isMaximized())
        front->showNormal();
    int step = front->widget() ? front->widget()->geometry().top() : 0;
    if (step <= 0)
        step = front->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, front);
    const QList<QRect> places = cascadeGeometries(mdi->viewport()->rect(), int(windows.size()), step);
    // The window in front stays in front, at the last place.
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *w = windows[i];
        if (w->isMaximized())
            w->showNormal();
        w->setGeometry(places[i]);
        w->raise();
    }
}

void tileWindows(QMdiArea *mdi)
{
    const QList<QMdiSubWindow *> windows = shownWindows(mdi);
    if (windows.isEmpty())
        return;
    const QRect area = mdi->viewport()->rect();
    const int n = int(windows.size());
    const int height = qMax(1, area.height() / n);
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows[n - 1 - i]; // the active window stays on top
        if (w->isMaximized())
            w->showNormal();
        const int h = (i == n - 1) ? area.height() - height * (n - 1) : height;
        w->setGeometry(0, i * height, area.width(), h);
    }
}

void arrangeIcons(QMdiArea *mdi)
{
    const QRect area = mdi->viewport()->rect();
    int x = 0;
    int row = 0;
    for (QMdiSubWindow *w : mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            ++row;
        }
        w->move(x, area.height() - (row + 1) * size.height());
        x += size.width();
    }
}
