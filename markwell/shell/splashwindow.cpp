/*
 * Builds the frameless start-up window: a banner picture painted in code and a column of centred
 * notice labels, laid out, sized and centred on the screen. The constructor starts an 800 ms
 * single-shot timer as soon as the window exists, not when it is shown. When the timer fires the
 * window emits tick and then closes, which also deletes it. The banner and notice helper is
 * free-standing so that another window can build the same top with its own notices.
 */
#include "splashwindow.h"

#include "../dialogs/centeronscreen.h"
#include "kitversion.h"
#include "../text/classicfont.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

QPixmap markwellBanner(int width, int height)
{
    // The pixmap starts with undefined contents; the gradient fill below covers every pixel before
    // anything else is drawn.
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(16, 48, 112));
    sky.setColorAt(1, QColor(40, 120, 180));
    p.fillRect(pixmap.rect(), sky);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    // Font sizes follow the height: for the 420×110 banner the mono text is 22 px, the title 44 px
    // (110*2/5) and the subtitle 13 px (110/8 rounded down).
    mono.setPixelSize(height / 5);
    p.setFont(mono);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(QRect(0, 0, width - 12, height - 6), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("<HTML><BODY>"));
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setStyleHint(QFont::Serif);
    title.setPixelSize(height * 2 / 5);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    // The title box is the top three quarters (82 px of 110) and the subtitle box starts halfway
    // down (y 55), so the two overlap and sit close together.
    p.drawText(QRect(20, 0, width - 20, height * 3 / 4), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Markwell"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(height / 8);
    p.setFont(sub);
    p.setPen(QColor(220, 235, 255));
    p.drawText(QRect(22, height / 2, width - 22, height / 2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("HTML source editor"));
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    // Half-pixel offsets put the 1 px antialiased pen on pixel centres, so the border comes out
    // one crisp pixel wide.
    p.drawRect(QRectF(0.5, 0.5, width - 1, height - 1));
    return pixmap;
}

QLabel *addBannerAndNotices(QWidget *window, QBoxLayout *layout, const QStringList &notices)
{
    auto *image = new QLabel(window);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFrameShape(QFrame::Box);
    image->setLineWidth(1);
    image->setPixmap(markwellBanner(420, 110));
    layout->addWidget(image);

    const QFont notice = classicSansFont(9.75, true);
    int n = 1;
    for (const QString &line : notices) {
        auto *label = new QLabel(line, window);
        // Names count up from 1 in list order, so the three notices of the start-up window become
        // Label1, Label2 and Label3.
        label->setObjectName(QStringLiteral("Label") + QString::number(n++));
        // Plain text, so a notice containing '<' is shown as typed rather than read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(notice);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAutoFillBackground(false);
        layout->addWidget(label);
    }
    return image;
}

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("frmStartUp"));
    // Closing from the timer deletes the window, and with it its child timer.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 14);
    addBannerAndNotices(this, layout,
                        {QStringLiteral("Markwell ") + QLatin1String(kKitVersion), QStringLiteral("An editor for writing web pages by hand"),
                         QStringLiteral("Starting up...")});
    // Sized before centring, so the centring uses the final size.
    adjustSize();
    CenterOnScreen(this);

    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(800);
    // tick is emitted before close, so directly connected receivers run while the window still
    // exists.
    connect(m_timer, &QTimer::timeout, this, [this] {
        emit tick();
        close();
    });
    m_timer->start();
}
