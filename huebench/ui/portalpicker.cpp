/*
 * Takes a colour from the screen through the freedesktop desktop portal on the session bus. exec
 * subscribes to the Response signal on the request path the portal will use and calls
 * Screenshot.PickColor with its own handle token. It then runs a local event loop until response,
 * or a Close event on the parent, quits it. response turns the portal's 0–1 components into a
 * colour number in m_pick, or records a problem when the picker ended some other way; a cancel
 * sets neither field. The subscription is removed on both the failure path and the normal path.
 */
#include "portalpicker.h"

#include "colour.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QEvent>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace huebench {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// The portal gives sRGB components from 0 to 1.
int component(double value)
{
    // For example, 0.5 gives lround(127.5) = 128. A value above 1 such as 1.2 gives 306, which is
    // clamped to 255.
    return std::clamp(int(std::lround(value * 255)), 0, 255);
}

} // namespace

bool PortalPicker::available()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // interface() is checked before use, so isServiceRegistered is only called on an existing
    // interface.
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService);
}

ScreenPick PortalPicker::exec(QWidget *parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The portal answers on a request object whose path it derives from our bus name and a
    // token of ours; listening there before asking cannot miss a quick answer.
    const QString token = QStringLiteral("huebench%1").arg(QRandomGenerator::global()->generate());
    // The unique bus name has the form ":1.42". Dropping the ':' and turning dots into '_' gives
    // "1_42", the sender part of the request path that the portal derives.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString request = kPath + QLatin1String("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(kService, request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("PickColor"));
    // The first argument is an empty parent-window identifier. handle_token makes the portal use
    // the request path computed above.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    const QDBusReply<QDBusObjectPath> reply = bus.call(call);
    // When the call fails, the subscription is undone before returning, so no connection to that
    // path is left behind.
    if (!reply.isValid()) {
        bus.disconnect(kService, request, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
        return {std::nullopt, QLatin1String("Pick from Screen is not available here: the desktop "
                                            "portal did not take the request (")
                                  + reply.error().message() + QLatin1String(").")};
    }
    // The filter lets a Close event on the parent quit the wait; it is removed again once the loop
    // returns.
    if (parent)
        parent->installEventFilter(this);
    // This blocks here while still processing events, until response or eventFilter calls quit.
    m_loop.exec();
    if (parent)
        parent->removeEventFilter(this);
    bus.disconnect(kService, request, QStringLiteral("org.freedesktop.portal.Request"),
                   QStringLiteral("Response"), this, SLOT(response(uint, QVariantMap)));
    return m_pick;
}

void PortalPicker::response(uint code, const QVariantMap &results)
{
    // 0 picked, 1 cancelled by the user, 2 ended otherwise.
    if (code == 0) {
        // The portal sends "color" as a D-Bus struct of three doubles, read inside
        // begin/endStructure.
        const QDBusArgument colour = results.value(QStringLiteral("color")).value<QDBusArgument>();
        double red = 0, green = 0, blue = 0;
        colour.beginStructure();
        colour >> red >> green >> blue;
        colour.endStructure();
        m_pick.colour = colourNumber(component(red), component(green), component(blue));
    } else if (code == 2) {
        m_pick.problem = QStringLiteral("The desktop's color picker ended without a color.");
    }
    m_loop.quit();
}

bool PortalPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close)
        m_loop.quit();
    // The base result is returned, so the Close event still reaches the parent.
    return QObject::eventFilter(watched, event);
}

} // namespace huebench
