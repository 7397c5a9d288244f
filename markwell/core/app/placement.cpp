/*
 * Centres a window on the screen, each axis worked out alone.
 */
#include "core/app/placement.h"

#include <cmath>

int centeredCoordinate(double screenExtent, double windowExtent)
{
    const long long difference = std::llrint(std::nearbyint(screenExtent - windowExtent));
    // Division truncates toward zero: 1119 gives 559, and -101 gives -50.
    return int(difference / 2);
}

QPoint centeredOrigin(double screenWidth, double screenHeight, double windowWidth, double windowHeight)
{
    return {centeredCoordinate(screenWidth, windowWidth), centeredCoordinate(screenHeight, windowHeight)};
}
