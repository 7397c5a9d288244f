#pragma once
// The desktop portal's colour picker (org.freedesktop.portal.Screenshot.PickColor), over the
// session bus: how a Wayland desktop lets a program take a colour from the screen.

#include "screenpicker.h"

#include <QEventLoop>
#include <QObject>
#include <QVariantMap>

class QWidget;

namespace huebench {

class PortalPicker : public QObject
{
    Q_OBJECT
public:
    // Whether the session bus has the portal.
    static bool available();
    // Asks the portal and waits for its answer; closing `parent` cancels the wait.
    ScreenPick exec(QWidget *parent);

private slots:
    void response(uint code, const QVariantMap &results);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QEventLoop m_loop;
    ScreenPick m_pick;
};

} // namespace huebench
