#pragma once
// Centring a window on its screen, by the arithmetic of core/placement.

class QWidget;

// Moves the window (size unchanged) to the centre of the whole screen it is on.
void CenterOnScreen(QWidget *window);
