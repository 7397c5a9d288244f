#pragma once
// The start-up window ("frmStartUp"): a banner and the product's notices, shown centred
// until its one timer tick hands over to the main window.

#include <QWidget>

class QTimer;

class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);
    QTimer *timer() const { return m_timer; }

signals:
    // The single tick: the main window should load now.
    void tick();

private:
    QTimer *m_timer;
};

// The banner picture shared by the start-up and About windows.
QPixmap markwellBanner(int width, int height);

class QBoxLayout;
class QLabel;
// The banner ("Image1", single border) and the centred notice labels ("Label1", ...) of the
// start-up and About windows; returns the banner.
QLabel *addBannerAndNotices(QWidget *window, QBoxLayout *layout, const QStringList &notices);
