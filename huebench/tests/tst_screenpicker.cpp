#include "colour.h"
#include "screenpicker.h"
#include "uikit.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

using namespace huebench;

namespace {

// Two screens side by side, each a picture of known colours: the left one 200 x 100 with a
// red left half and a green right half, the right one grabbed at twice its size, blue.
QList<ScreenPicker::Shot> twoScreens()
{
    QImage left(200, 100, QImage::Format_RGB32);
    left.fill(QColor(255, 0, 0));
    for (int y = 0; y < 100; ++y) {
        for (int x = 100; x < 200; ++x)
            left.setPixelColor(x, y, QColor(0, 128, 0));
    }
    QImage right(400, 200, QImage::Format_RGB32);
    right.fill(QColor(0, 0, 255));
    right.setPixelColor(398, 198, QColor(1, 2, 3));
    return {{QRect(0, 0, 200, 100), left}, {QRect(200, 0, 200, 100), right}};
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestScreenPicker : public QObject
{
    Q_OBJECT
private slots:
    // The pixel under the click, on whichever screen, as it was when grabbed.
    void clickTakesThePixel_data()
    {
        QTest::addColumn<int>("overlay");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("colour");
        QTest::newRow("left screen, red half") << 0 << QPoint(10, 50) << colourNumber(255, 0, 0);
        QTest::newRow("left screen, green half") << 0 << QPoint(150, 10) << colourNumber(0, 128, 0);
        QTest::newRow("right screen, device pixels at twice") << 1 << QPoint(199, 99)
                                                              << colourNumber(1, 2, 3);
        QTest::newRow("right screen, blue") << 1 << QPoint(20, 20) << colourNumber(0, 0, 255);
    }
    void clickTakesThePixel()
    {
        QFETCH(int, overlay);
        QFETCH(QPoint, at);
        QFETCH(int, colour);
        ScreenPicker picker(twoScreens());
        picker.start();
        QVERIFY(picker.isRunning());
        QWidget *target = picker.overlays().at(overlay);
        QVERIFY(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QVERIFY(!picker.isRunning());
        QCOMPARE(picker.result(), std::optional<int>(colour));
        for (QWidget *shown : picker.overlays())
            QVERIFY(!shown->isVisible());
        QCOMPARE(picker.colourAt(QPoint(500, 10)), std::nullopt);
    }

    // Escape, a right click, closing a picture or closing the window that asked: no colour.
    void cancels_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("right click") << "right";
        QTest::newRow("picture closed") << "close";
        QTest::newRow("window closed") << "parent";
    }
    void cancels()
    {
        QFETCH(QString, how);
        QWidget parent;
        parent.show();
        {
            ScreenPicker picker(twoScreens());
            picker.cancelWith(&parent);
            picker.start();
            QWidget *overlay = picker.overlays().at(1);
            if (how == QLatin1String("escape"))
                QTest::keyClick(overlay, Qt::Key_Escape);
            else if (how == QLatin1String("right"))
                QTest::mouseClick(overlay, Qt::RightButton, {}, QPoint(5, 5));
            else if (how == QLatin1String("close"))
                overlay->close();
            else
                parent.close();
            QVERIFY(!picker.isRunning());
            QCOMPARE(picker.result(), std::nullopt);
            // A click after the end changes nothing.
            QTest::mouseClick(picker.overlays().at(0), Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(picker.result(), std::nullopt);
        }
        settle();
    }
};

QTEST_MAIN(TestScreenPicker)
#include "tst_screenpicker.moc"
