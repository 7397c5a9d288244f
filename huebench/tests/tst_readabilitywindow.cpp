#include "nearestcolour.h"
#include "readability.h"
#include "readabilityreport.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace huebench;

namespace {

const QString kDefaultCss = QStringLiteral("body { background-color: #C0C0C0; color: #000000; }\n"
                                           "a:link { color: #0000FF; }\n"
                                           "a:visited { color: #C000C0; }\n"
                                           "a:active { color: #FF00FF; }\n");

QWidget *openReadability(const WindowFixture &f)
{
    f.find<QAction>(QStringLiteral("mnuReadability"))->trigger();
    return f.find(QStringLiteral("Form7"));
}

QString text(QWidget &window, const QString &name)
{
    return child<QLabel>(window, name)->text();
}

void pick(WindowFixture &f, int kind, int colour)
{
    f.desktop.colourAnswers.enqueue(colour);
    QTest::mouseClick(f.find(arrayName("cmdBodyTags", kind)), Qt::LeftButton);
}

} // namespace

class TestReadabilityWindow : public QObject
{
    Q_OBJECT
private slots:
    void opensModelessFromTheFileMenu()
    {
        WindowFixture f;
        QStringList file;
        for (QAction *action : f.find<QMenu>(QStringLiteral("mnuFile"))->actions())
            file << action->text();
        QCOMPARE(file, (QStringList{"&Options...", "&Gradient...", "&Readability...",
                                    "Pick from &Screen", "Ex&port", "", "E&xit"}));
        auto *item = f.find<QAction>(QStringLiteral("mnuReadability"));
        QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
        for (QAction *other : f.window->findChildren<QAction *>()) {
            if (other != item)
                QVERIFY2(other->shortcut() != item->shortcut(), qPrintable(other->text()));
        }

        QWidget *window = openReadability(f);
        QVERIFY(window);
        QVERIFY(f.desktop.dialogsShown.isEmpty()); // not shown modally
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QCOMPARE(window->windowTitle(), QStringLiteral("Readability"));
        QCOMPARE(window->windowIcon().cacheKey(), f.window->windowIcon().cacheKey());
        QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        const QSize larger = window->size() + QSize(200, 150);
        window->resize(larger);
        QCOMPARE(window->size(), larger);

        // Opening it again brings back the same window.
        QCOMPARE(openReadability(f), window);
        QCOMPARE(f.window->findChildren<QWidget *>(QStringLiteral("Form7")).size(), 1);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.find(QStringLiteral("Form7")));
        QVERIFY(openReadability(f)->isVisible());
    }

    // Changes made in the main window while both are open show at once. A kind that is unset
    // counts with its preview colour.
    void followsTheMainWindow_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fore");
        QTest::addColumn<int>("back");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QStringList>("marks");
        QTest::newRow("defaults, link") << 0 << 2 << 16711680 << 12632256 << "4.72:1"
                                        << QStringList{markText(true), markText(false), markText(true), markText(true)};
        QTest::newRow("white text on silver") << 1 << 1 << 16777215 << 12632256 << "1.81:1"
                                              << QStringList{markText(false), markText(false), markText(false), markText(false)};
        QTest::newRow("black background") << 2 << 2 << 16711680 << 0 << "2.44:1"
                                          << QStringList{markText(false), markText(false), markText(false), markText(false)};
        QTest::newRow("cleared link counts as its default") << 3 << 2 << 16711680 << 12632256
                                                            << "4.72:1"
                                                            << QStringList{markText(true), markText(false), markText(true), markText(true)};
        QTest::newRow("reset: everything at its default") << 4 << 1 << 0 << 12632256 << "11.54:1"
                                                          << QStringList{markText(true), markText(true), markText(true), markText(true)};
    }
    void followsTheMainWindow()
    {
        QFETCH(int, change);
        QFETCH(int, kind);
        QFETCH(int, fore);
        QFETCH(int, back);
        QFETCH(QString, ratio);
        QFETCH(QStringList, marks);
        WindowFixture f;
        pick(f, 1, 65280); // something to undo for the reset row
        QWidget *window = openReadability(f);
        switch (change) {
        case 1:
            pick(f, 1, 16777215);
            break;
        case 2:
            pick(f, 0, 0);
            break;
        case 3:
            pick(f, 2, 255);
            f.desktop.popupAnswers.enqueue(arrayName("mnuPop", 1));
            QTest::mouseClick(f.find(arrayName("cmdBodyTags", 2)), Qt::RightButton);
            break;
        case 4:
            f.find<QPushButton>(arrayName("cmdCopyClear", 1))->click();
            break;
        }
        QCOMPARE(text(*window, arrayName("lblRatio", kind)), ratio);
        QCOMPARE((QStringList{text(*window, arrayName("lblAA", kind)),
                              text(*window, arrayName("lblAAA", kind)),
                              text(*window, arrayName("lblAALarge", kind)),
                              text(*window, arrayName("lblAAALarge", kind))}),
                 marks);
        for (int view = 0; view < 5; ++view) {
            const auto seen = [view](int colour) {
                return view == 0 ? colour : seenWith(Vision(view - 1), colour);
            };
            QWidget *panel = child(*window, arrayName("picVision", view));
            QCOMPARE(swatchColour(panel), seen(back));
            QCOMPARE(labelColour(child(*panel, arrayName("Label1", kind))), seen(fore));
        }
    }

    // Failing rows offer the nearest passing colour of their hue; one click sets it in the main
    // window as a pick would, and the row then passes.
    void nearestColourApplies()
    {
        WindowFixture f;
        QWidget *window = openReadability(f);
        const auto shown = [window](const char *base, int kind) {
            return child(*window, arrayName(base, kind))->isVisibleTo(window);
        };
        QVERIFY(!shown("cmdNearestAA", 1) && !shown("cmdNearestAAA", 1)); // text passes AAA
        // No blue passes AA on silver and 3:1 against black: the row says so and offers the way out.
        QVERIFY(!shown("cmdNearestAA", 2) && !shown("cmdNearestAAA", 2));
        QVERIFY(shown("lblNoneAA", 2) && shown("fraRemedy", 2));
        QVERIFY(shown("lblNoneAA", 3) && shown("fraRemedy", 3)); // visited: the same squeeze
        QVERIFY(shown("cmdNearestAA", 4) && shown("cmdNearestAAA", 4));

        const int silver = 12632256, active = 16711935;
        const int expected = *nearestReadable(active, silver, 4.5);
        auto *apply = child<QPushButton>(*window, arrayName("cmdNearestAA", 4));
        QCOMPARE(apply->text(), QLatin1String("AA: ") + HexIt(qint64(expected)) + QLatin1Char(' ')
                                    + ratioText(contrastRatio(expected, silver)));
        apply->click();
        QCOMPARE(f.find<QLineEdit>(arrayName("txtTag", 4))->text(), HexIt(qint64(expected)));
        QCOMPARE(swatchColour(f.find(arrayName("picColorBox", 4))), expected);
        QCOMPARE(labelColour(f.find(arrayName("Label1", 4))), expected);
        QVERIFY(f.find<QLineEdit>(QStringLiteral("Text1"))->text().contains(
            QLatin1String("alink=") + HexIt(qint64(expected)) + QLatin1Char('>')));
        QCOMPARE(text(*window, arrayName("lblAA", 4)), markText(true));
        QVERIFY(!shown("cmdNearestAA", 4) && shown("cmdNearestAAA", 4));

        // What Add stores is the applied colour.
        f.desktop.inputAnswers.enqueue(QStringLiteral("Readable"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        QCOMPARE(f.stored("schemes/scheme1/active"), QString::number(expected));
    }

    // Where no link colour passes the background and 3:1 against the text, underlining the
    // links (one click, stored as the Options store it) or the offered text colour (one click,
    // as a pick) clears the way, and the link's own suggestion then passes every check.
    void linkSqueezeRemedies()
    {
        WindowFixture f;
        pick(f, 0, 0xFFFFFF);
        pick(f, 1, 0x555555);
        QWidget *window = openReadability(f);
        const auto shown = [window](const char *base, int kind) {
            return child(*window, arrayName(base, kind))->isVisibleTo(window);
        };
        QVERIFY(shown("fraRemedy", 2) && !shown("cmdNearestAA", 2));
        auto *roomy = child<QPushButton>(*window, arrayName("cmdRoomyText", 2));
        QVERIFY(roomy->isVisibleTo(window));
        QVERIFY(text(*window, arrayName("lblRemedy", 2)).startsWith(
            QLatin1String("No link color of this hue passes AA against the background and 3:1 "
                          "against the text: underline links, or use the text color #")));
        roomy->click();
        const int textColour = f.window->scheme().colours[1].value();
        QVERIFY(textColour != 0x555555);
        QVERIFY(roomy->text().contains(HexIt(qint64(textColour))));
        QVERIFY(!shown("fraRemedy", 2) && shown("cmdNearestAA", 2));

        // Back to the squeeze; underlining lifts the text check for link and visited.
        pick(f, 1, 0x555555);
        QVERIFY(shown("fraRemedy", 2));
        child<QPushButton>(*window, arrayName("cmdUnderlineLinks", 2))->click();
        QCOMPARE(f.stored("link/Underline"), QStringLiteral("1"));
        QCOMPARE(f.stored("visited/Underline"), QStringLiteral("1"));
        QCOMPARE(f.stored("text/Underline"), QStringLiteral("0"));
        QVERIFY(f.find<QLabel>(arrayName("Label1", 2))->font().underline());
        QVERIFY(!shown("fraRemedy", 2) && !shown("fraRemedy", 3));
        QVERIFY(!shown("cmdNearestAA", 2)); // blue on white passes AA once underlined
    }

    void nearestColourCases_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("text");
        QTest::addColumn<bool>("aaOffered");
        QTest::addColumn<bool>("aaaNone");
        QTest::addColumn<bool>("allPass");
        QTest::newRow("middle grey: no colour of the hue reaches AAA") << 0x777777 << 0 << false << true
                                                                      << false;
        QTest::newRow("white on silver: darker greys") << 12632256 << 0xFFFFFF << true << false << false;
        QTest::newRow("everything black on white passes") << 0xFFFFFF << 0 << false << false << true;
    }
    void nearestColourCases()
    {
        QFETCH(int, background);
        QFETCH(int, text);
        QFETCH(bool, aaOffered);
        QFETCH(bool, aaaNone);
        QFETCH(bool, allPass);
        WindowFixture f;
        pick(f, 0, background);
        for (int kind = 1; kind < 5; ++kind)
            pick(f, kind, kind == 1 || allPass ? text : background);
        if (allPass) // links the colour of the text are told apart by their underline
            f.window->underlineLinks();
        QWidget *window = openReadability(f);
        QCOMPARE(child(*window, arrayName("cmdNearestAA", 1))->isVisibleTo(window), aaOffered);
        QCOMPARE(child(*window, arrayName("lblNoneAAA", 1))->isVisibleTo(window), aaaNone);
        QCOMPARE(child(*window, QStringLiteral("lblAllPass"))->isVisibleTo(window), allPass);
    }

    // Links told from the text by colour alone need 3:1 against it; the rows and the verdict
    // follow the underline the Options give the Link and Visited samples.
    void linkRowsFollowTheOptions()
    {
        WindowFixture f;
        QWidget *window = openReadability(f);
        QCOMPARE(text(*window, QStringLiteral("lblVerdict")),
                 QStringLiteral("\u2717 Visited and Active fail AA; Link fails 3:1 against Text"));
        QCOMPARE(text(*window, arrayName("lblTextRatio", 2)), QStringLiteral("2.44:1"));
        QCOMPARE(text(*window, arrayName("lblTextMark", 2)), markText(false) + QLatin1String(" (3:1, not underlined)"));
        QCOMPARE(text(*window, arrayName("lblTextRatio", 3)), QStringLiteral("4.00:1"));
        QCOMPARE(text(*window, arrayName("lblTextMark", 3)), markText(true) + QLatin1String(" (3:1, not underlined)"));

        f.desktop.dialogScripts.enqueue([](QDialog &d) {
            child<QCheckBox>(d, arrayName("chkLink", 2))->click();
            child<QPushButton>(d, arrayName("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(text(*window, arrayName("lblTextMark", 2)), QStringLiteral("Underlined: 3:1 not needed"));
        QCOMPARE(text(*window, arrayName("lblTextMark", 3)), markText(true) + QLatin1String(" (3:1, not underlined)"));
        QCOMPARE(text(*window, QStringLiteral("lblVerdict")), QStringLiteral("\u2717 Visited and Active fail AA"));

        // A text colour near the visited one: now visited fails against the text too.
        pick(f, 1, 12583104);
        QCOMPARE(text(*window, arrayName("lblTextMark", 3)), markText(false) + QLatin1String(" (3:1, not underlined)"));
        QVERIFY(text(*window, QStringLiteral("lblVerdict")).endsWith(QLatin1String("Visited fails 3:1 against Text")));
    }

    // Beside each simulated preview, the contrasts that viewer sees; a warning names the pairs
    // that come under 3:1 for someone.
    void visionNumbers()
    {
        WindowFixture f;
        QWidget *window = openReadability(f);
        QCOMPARE(text(*window, arrayName("lblSeenVisited", 0)), QStringLiteral("2.88:1"));
        QCOMPARE(text(*window, arrayName("lblSeenVisited", 4)).left(3), QStringLiteral("2.8")); // greys keep it
        QCOMPARE(text(*window, arrayName("lblSeenText", 0)), text(*window, arrayName("lblRatio", 1)));
        QCOMPARE(text(*window, arrayName("lblSeenTextLink", 0)), QStringLiteral("\u2717 2.44:1"));
        // Protanopia sees the blue link as #0059FF: 3.87:1 from black.
        QCOMPARE(text(*window, arrayName("lblSeenTextLink", 1)), QStringLiteral("3.87:1"));
        QCOMPARE(text(*window, QStringLiteral("lblWarning")),
                 QStringLiteral("\u26A0 Text and Link are under 3:1 apart for As set and Greys; Link and "
                                "Visited for every viewer"));

        pick(f, 2, 16777215); // white links on black text: apart for everyone
        pick(f, 3, 0);
        QCOMPARE(text(*window, arrayName("lblSeenTextLink", 2)), QStringLiteral("21.00:1"));
        QVERIFY(!child(*window, QStringLiteral("lblWarning"))->isVisibleTo(window));
    }

    // A row without a colour says which one stands in for it.
    void unsetRowsNameTheirStandIn()
    {
        WindowFixture f;
        QWidget *window = openReadability(f);
        QCOMPARE(text(*window, arrayName("lblKind", 2)), QStringLiteral("Link"));
        QVERIFY(!child(*window, QStringLiteral("lblBackground"))->isVisibleTo(window));
        f.find<QPushButton>(arrayName("cmdCopyClear", 1))->click();
        QCOMPARE(text(*window, arrayName("lblKind", 2)), QStringLiteral("Link (unset: #0000FF stands in)"));
        QCOMPARE(text(*window, arrayName("lblKind", 3)), QStringLiteral("Visited link (unset: #C000C0 stands in)"));
        QCOMPARE(text(*window, QStringLiteral("lblBackground")), QStringLiteral("Background unset: #C0C0C0 stands in"));
        QVERIFY(child(*window, QStringLiteral("lblBackground"))->isVisibleTo(window));
    }

    // Escape closes the window, Ctrl+R goes back to the main window, Alt+C copies the CSS: no
    // other control of the window claims C.
    void keys()
    {
        WindowFixture f;
        QWidget *window = openReadability(f);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(f.desktop.clipboardWrites, 1); // a mnemonic clicks the button after a moment
        QStringList keys;
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            const QString text = button->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < text.size())
                keys << text.mid(amp + 1, 1).toUpper();
        }
        QCOMPARE(keys, QStringList{QStringLiteral("C")});

        QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QVERIFY(window->isVisible());
        QTest::keyClick(f.window.get(), Qt::Key_R, Qt::ControlModifier);
        QVERIFY(QTest::qWaitForWindowActive(window));

        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.find(QStringLiteral("Form7")));
    }

    // However small the screen, the window opens inside it.
    void opensOnScreen()
    {
        WindowFixture f;
        QWidget *window = openReadability(f);
        const QRect available = f.window->screen()->availableGeometry();
        QVERIFY(available.contains(window->frameGeometry()));
        // Nothing of the contents is cut off at the side.
        QWidget *content = child(*window, QStringLiteral("content"));
        QVERIFY(content->width() >= content->minimumSizeHint().width());
    }

    void copyCss()
    {
        WindowFixture f;
        QWidget *window = openReadability(f);
        auto *copy = child<QPushButton>(*window, QStringLiteral("cmdCopyCSS"));
        QCOMPARE(copy->text(), QStringLiteral("Copy &CSS"));
        QCOMPARE(child<QPlainTextEdit>(*window, QStringLiteral("txtCSS"))->toPlainText(), kDefaultCss);
        copy->click();
        QCOMPARE(f.desktop.clipboard, kDefaultCss);

        // With every kind unset there is nothing to copy; the clipboard keeps what it holds.
        f.find<QPushButton>(arrayName("cmdCopyClear", 1))->click();
        QVERIFY(!copy->isEnabled());
        QCOMPARE(child<QPlainTextEdit>(*window, QStringLiteral("txtCSS"))->toPlainText(), QString());
        pick(f, 3, 255);
        QVERIFY(copy->isEnabled());
        copy->click();
        QCOMPARE(f.desktop.clipboard, QStringLiteral("a:visited { color: #FF0000; }\n"));
        QCOMPARE(f.desktop.clipboardWrites, 2);
    }

    // The sample words are the main window's, in its styles, and every text shows as it is.
    void samplesFollowTheOptionsAsPlainText()
    {
        WindowFixture f(QByteArray("[text]\ntext=<i>T</i>\n[link]\ntext=<b>Links</b>\n"));
        QWidget *window = openReadability(f);
        QWidget *greys = child(*window, arrayName("picVision", 4));
        auto *link = child<QLabel>(*greys, arrayName("Label1", 2));
        QCOMPARE(link->text(), QStringLiteral("<b>Links</b>"));
        QVERIFY(!link->font().bold());
        for (const QLabel *label : window->findChildren<QLabel *>())
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));

        f.desktop.dialogScripts.enqueue([](QDialog &d) {
            child<QCheckBox>(d, arrayName("chkLink", 0))->click();
            child<QLineEdit>(d, arrayName("Text1", 1))->setText(QStringLiteral("Go"));
            child<QPushButton>(d, arrayName("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(link->text(), QStringLiteral("Go"));
        QVERIFY(link->font().bold());
    }
};

QTEST_MAIN(TestReadabilityWindow)
#include "tst_readabilitywindow.moc"
