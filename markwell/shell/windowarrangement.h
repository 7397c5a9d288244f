#pragma once
// Where the document windows of the frame go: a new window's place, Tile and Arrange Icons.

#include <QRect>

class QMdiArea;

// A new window takes a comfortable share of `area`, stepping down and right from the
// `open` windows already there and starting over at the corner when out of room.
QRect NewWindowGeometry(const QRect &area, int open);
// Tile: the visible, not minimised windows one below the other, full width, the active
// one on top.
void TileWindows(QMdiArea *mdi);
// Minimised windows line up from the bottom-left corner, row above row.
void ArrangeIcons(QMdiArea *mdi);
