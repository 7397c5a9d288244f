#include "windowarrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QRect NewWindowGeometry(const QRect &area, int open)
{
    const int step = 24;
    const QSize size(qMax(320, area.width() * 2 / 3), qMax(200, area.height() * 2 / 3));
    const int room = qMax(1, qMin(area.width() - size.width(), area.height() - size.height()) / step);
    const int offset = (open % (room + 1)) * step;
    return QRect(QPoint(offset, offset), size);
}

void TileWindows(QMdiArea *mdi)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (w->isVisible() && !w->isMinimized())
            windows << w;
    }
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

void ArrangeIcons(QMdiArea *mdi)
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
