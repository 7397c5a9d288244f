#pragma once
// Where the document windows of the frame go: a new window's place, Cascade, Tile and
// Arrange Icons.

#include <QList>
#include <QRect>

class QMdiArea;

// A new window takes a comfortable share of `area`, stepping down and right from the
// `open` windows already there and starting over at the corner when out of room.
QRect newWindowGeometry(const QRect &area, int open);
// Cascade: `count` windows of one size, as large as possible but never under two thirds of
// `area`, each `step` (one title bar) down and right of the one before, starting over at the
// corner when they run out of room.
QList<QRect> cascadeGeometries(const QRect &area, int count, int step);
// The visible, not minimised windows in cascade, the active one in front.
void cascadeWindows(QMdiArea *mdi);
// Tile: the visible, not minimised windows one below the other, full width, the active
// one on top.
void tileWindows(QMdiArea *mdi);
// Minimised windows line up from the bottom-left corner, row above row.
void arrangeIcons(QMdiArea *mdi);
