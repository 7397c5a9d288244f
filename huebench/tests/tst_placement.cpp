#include "placement.h"

#include <QTest>

using namespace huebench;

namespace {

// Huebench's main window as it opens: its frame centred on the screen, the preview area to
// the right below the BODY tag and the buttons, the colour buttons to its left.
constexpr QSize kMain(588, 304);
constexpr QPoint kPreviewOffset(238, 122);
constexpr QSize kPreview(340, 152);
constexpr QSize kWanted(520, 1000); // taller than any of the screens

QRect centred(const QRect &screen)
{
    return {screen.left() + (screen.width() - kMain.width()) / 2,
            screen.top() + (screen.height() - kMain.height()) / 2, kMain.width(), kMain.height()};
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT
private slots:
    void placement_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("main");
        // beside, over (the preview), up (over it, moved up) or onscreen (no room for better)
        QTest::addColumn<QString>("way");
        const QRect s1024(0, 0, 1024, 768), s1280(0, 0, 1280, 800), s1366(0, 0, 1366, 768),
            s1920(0, 0, 1920, 1080), second(1920, 0, 1366, 768);
        QTest::newRow("1024x768") << s1024 << centred(s1024) << "over";
        QTest::newRow("1280x800") << s1280 << centred(s1280) << "over";
        QTest::newRow("1366x768") << s1366 << centred(s1366) << "over";
        QTest::newRow("1920x1080: beside") << s1920 << centred(s1920) << "beside";
        QTest::newRow("1920x1080, main at the right edge: beside on the left")
            << s1920 << QRect(QPoint(1920 - 588, 100), kMain) << "beside";
        QTest::newRow("second screen to the right") << second << centred(second) << "over";
        QTest::newRow("1366x768, main near the bottom: moves up")
            << s1366 << QRect(QPoint(400, 768 - 304), kMain) << "up";
        QTest::newRow("800x600, main partly off screen: on screen, whatever it covers")
            << QRect(0, 0, 800, 600) << QRect(QPoint(500, 400), kMain) << "onscreen";
    }
    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, main);
        QFETCH(QString, way);
        const QRect preview(main.topLeft() + kPreviewOffset, kPreview);
        const QRect placed = placeBeside(screen, main, preview, kWanted);

        QVERIFY(screen.contains(placed));
        QCOMPARE(placed.width(), std::min(kWanted.width(), screen.width()));
        QVERIFY(placed.height() <= kWanted.height());
        if (way == QLatin1String("onscreen"))
            return;
        if (way == QLatin1String("beside")) {
            QVERIFY(!placed.intersects(main));
            QCOMPARE(placed.height(), std::min(kWanted.height(), screen.height()));
            return;
        }
        // The menu, the BODY tag, the buttons above the preview and the colour buttons to its
        // left stay uncovered.
        const QRect abovePreview(main.left(), main.top(), main.width(), preview.top() - main.top());
        const QRect leftOfPreview(main.left(), main.top(), preview.left() - main.left(), main.height());
        QVERIFY(!placed.intersects(leftOfPreview));
        QCOMPARE(placed.left(), preview.left());
        QVERIFY(placed.height() >= kLeastHeight);
        if (way == QLatin1String("over")) {
            QVERIFY(!placed.intersects(abovePreview));
            QCOMPARE(placed.top(), preview.top());
            QCOMPARE(placed.bottom(), screen.bottom()); // all the room there is below
        } else {
            QCOMPARE(placed.height(), kLeastHeight);
            QCOMPARE(placed.bottom(), screen.bottom());
        }
    }
};

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
