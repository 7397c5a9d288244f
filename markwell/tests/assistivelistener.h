#pragma once
// Qt tells the document's accessible object about edits and caret moves only while a screen
// reader listens, which it learns from the platform. This switches that on, as a screen reader
// connecting would, so that tests and benchmarks can listen without one.

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <QAccessible>

inline bool setAssistiveToolListening(bool on)
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformAccessibility *accessibility = integration ? integration->accessibility() : nullptr;
    if (!accessibility)
        return false;
    accessibility->setActive(on);
    return QAccessible::isActive() == on;
}
