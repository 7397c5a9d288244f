#pragma once
// Centring a window on the screen: the difference of the extents, rounded to the nearest
// whole number (halves to even), then halved dropping any remainder.

#include <QPoint>

int centeredCoordinate(double screenExtent, double windowExtent);
QPoint centeredOrigin(double screenWidth, double screenHeight, double windowWidth, double windowHeight);
