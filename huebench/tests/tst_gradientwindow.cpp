/*
 * Widget tests of GradientWindow built over a WindowFixture, whose scripted desktop, settings,
 * store and main window they use. GradientFixture opens the window, finds its controls by object
 * name and reads the rich-text preview back as runs of text, colour and first font family. The
 * tests press Command1 buttons, type, pick colours through queued desktop answers, and check the
 * HTML box, the preview, what the desktop recorded and the Gradient/ keys in the settings. Some
 * close and destroy the window, restart the fixture and reopen, so the values must come back from
 * the settings.
 */
#include "gradientwindow.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

using namespace huebench;

namespace {

struct GradientFixture
{
    WindowFixture f;
    std::unique_ptr<GradientWindow> window;

    // ini is INI text put into the settings before the window opens, for example
    // "[Gradient]\nstartColor=255\n".
    explicit GradientFixture(const QByteArray &ini = QByteArray())
        : f(ini)
    {
        open();
    }
    void open()
    {
        // The main window is the parent; opensWithDefaults checks that the two share an icon.
        window = std::make_unique<GradientWindow>(f.desktop, *f.store, f.window.get());
        window->show();
    }
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return child<T>(*window, name);
    }
    QLineEdit *input() const { return find<QLineEdit>(QStringLiteral("Text1")); }
    QString html() const { return find<QPlainTextEdit>(QStringLiteral("Text2"))->toPlainText(); }
    QComboBox *faces() const { return find<QComboBox>(QStringLiteral("cboFonts")); }
    // In these tests index 0 makes the gradient and index 1 copies the HTML.
    void click(int button) const { find<QPushButton>(arrayName("Command1", button))->click(); }

    // The preview as runs of (text, colour, face).
    struct Run
    {
        QString text;
        int colour;
        QString face;
    };
    // Walks every fragment of every block. A fragment is a run of one character format, so
    // characters of different colours come back as separate runs, while neighbours with equal
    // formats would merge. The face is the first font family, or empty when none is set.
    QList<Run> previewRuns() const
    {
        QList<Run> runs;
        const QTextDocument *doc = find<QTextEdit>(QStringLiteral("RichTextBox1"))->document();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const QTextCharFormat format = fragment.charFormat();
                const QStringList families = format.fontFamilies().toStringList();
                runs.append({fragment.text(), colourOf(format.foreground().color()),
                             families.value(0)});
            }
        }
        return runs;
    }
    QString previewText() const
    {
        QString text;
        for (const Run &run : previewRuns())
            text += run.text;
        return text;
    }
};

} // namespace

class TestGradientWindow : public QObject
{
    Q_OBJECT
private slots:
    // The start swatch shows 16711680 (#0000FF) and the end swatch black, matching the
    // blue-to-black default of the "face and size" gradient.
    void opensWithDefaults()
    {
        GradientFixture g;
        QCOMPARE(g.window->objectName(), QStringLiteral("Form4"));
        QCOMPARE(g.window->windowTitle(), QStringLiteral("Gradient"));
        QCOMPARE(swatchColour(g.find(arrayName("Picture1", 0))), 16711680);
        QCOMPARE(swatchColour(g.find(arrayName("Picture1", 1))), 0);
        auto *sizes = g.find<QComboBox>(QStringLiteral("cboSize"));
        QCOMPARE(sizes->count(), 15);
        QCOMPARE(sizes->currentText(), QStringLiteral("None"));
        QVERIFY(g.faces()->count() > 0);
        QCOMPARE(g.faces()->currentIndex(), 0);
        QVERIFY(!g.find<QCheckBox>(QStringLiteral("Check1"))->isChecked());
        QCOMPARE(g.input()->text(), QString());
        QCOMPARE(g.window->windowIcon().cacheKey(), g.f.window->windowIcon().cacheKey());
    }

    void makeGradientShowsHtmlAndPreview()
    {
        // The settings give a red-to-black gradient, so the second character gets 128, as in the
        // builder test. Making a gradient uses the current face in the preview and stores it under
        // Gradient/Font.
        GradientFixture g(QByteArray("[Gradient]\nstartColor=255\nendColor=0\n"));
        g.input()->setText(QStringLiteral("ab"));
        g.click(0);
        QCOMPARE(g.html(), QStringLiteral("<font color=#FF0000>a</font><font color=#800000>b</font>"));
        const auto runs = g.previewRuns();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0].text, QStringLiteral("a"));
        QCOMPARE(runs[0].colour, 255);
        QCOMPARE(runs[1].colour, 128);
        QCOMPARE(runs[0].face, g.faces()->currentText());
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/Font")), g.faces()->currentText());
    }

    // Pasted text longer than a line edit's usual 32,767 characters is taken whole.
    void longPastedTextIsKeptWhole()
    {
        // QLineEdit limits text to 32767 characters by default, so the whole 40000 only arrive
        // when the window raised that limit.
        GradientFixture g;
        const QString text(40000, QLatin1Char('x'));
        QGuiApplication::clipboard()->setText(text);
        g.input()->setFocus();
        g.input()->paste();
        QCOMPARE(g.input()->text().size(), text.size());
        g.click(0);
        QCOMPARE(g.html().count(QLatin1Char('x')), text.size()); // tags hold no x
    }

    // The preview shows the text as typed, whatever it holds.
    void previewIsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("markup") << "<b>bold?</b> &amp; <img src=x>";
        QTest::newRow("non-breaking space") << QString::fromUtf8("a\u00A0b");
        QTest::newRow("outside the BMP") << QString::fromUtf8("x\U0001F600y\U0001F601");
    }
    // The preview must equal the input character for character, so markup and entities are not
    // interpreted. A run holding surrogates must have an even length, so no pair is split between
    // runs. The first character must appear closing its own tag in the HTML.
    void previewIsPlainText()
    {
        QFETCH(QString, text);
        GradientFixture g;
        g.input()->setText(text);
        g.click(0);
        QCOMPARE(g.previewText(), text);
        for (const auto &run : g.previewRuns()) {
            for (const QChar c : run.text) // no pair split between runs
                QVERIFY(!c.isSurrogate() || run.text.size() % 2 == 0);
        }
        QVERIFY(g.html().contains(QStringLiteral(">") + text.left(1) + QStringLiteral("</font>")));
    }

    // Gradient/Font is removed before the empty-text click and must still be absent afterwards, so
    // the empty case stops before the face is stored. The HTML box is cleared while the preview
    // keeps the earlier gradient.
    void emptyTextMessage()
    {
        GradientFixture g;
        g.input()->setText(QStringLiteral("keep"));
        g.click(0);
        const QString before = g.previewText();
        g.input()->clear();
        g.f.settings->remove(QStringLiteral("Gradient/Font"));
        g.f.settings->sync();
        g.click(0);
        QCOMPARE(g.f.desktop.messages.size(), 1);
        QCOMPARE(g.f.desktop.messages[0].text, QStringLiteral("You must type something"));
        QCOMPARE(g.f.desktop.messages[0].title, QStringLiteral("Huebench"));
        QCOMPARE(g.html(), QString());
        QCOMPARE(g.previewText(), before);
        QVERIFY(!g.f.settings->contains(QStringLiteral("Gradient/Font")));
    }

    // Copy takes whatever the HTML box holds: the empty text before any gradient, then the last
    // gradient, then the user's own additions, with the non-breaking space kept as a character.
    void copyHtmlCopiesTheBoxText()
    {
        GradientFixture g;
        g.click(1); // nothing made yet: an empty text goes on the clipboard
        QCOMPARE(g.f.desktop.clipboardWrites, 1);
        QCOMPARE(g.f.desktop.clipboard, QString());

        const QString text = QString::fromUtf8("a\u00A0b");
        g.input()->setText(text);
        g.click(0);
        g.click(1);
        QCOMPARE(g.f.desktop.clipboard, g.window->lastGradient().html);
        QVERIFY(g.f.desktop.clipboard.contains(QChar(0x00A0)));

        auto *box = g.find<QPlainTextEdit>(QStringLiteral("Text2"));
        box->moveCursor(QTextCursor::End);
        box->insertPlainText(QString::fromUtf8("<br>\u00A0"));
        g.click(1);
        QCOMPARE(g.f.desktop.clipboard,
                 g.window->lastGradient().html + QString::fromUtf8("<br>\u00A0"));
    }

    // Return in the text field makes the gradient and leaves the window open.
    void enterMakesTheGradient()
    {
        GradientFixture g;
        g.input()->setText(QStringLiteral("x"));
        QTest::keyClick(g.input(), Qt::Key_Return);
        QVERIFY(g.html().endsWith(QStringLiteral(">x</font>")));
        QVERIFY(g.window->isVisible());
    }

    // The face checkbox writes Gradient/fontFace as "1" or "0" on each click, before and apart
    // from any gradient being made.
    void optionsGoIntoTheTag()
    {
        GradientFixture g;
        g.find<QComboBox>(QStringLiteral("cboSize"))->setCurrentText(QStringLiteral("+2"));
        g.find<QCheckBox>(QStringLiteral("Check1"))->click();
        g.input()->setText(QStringLiteral("Hi"));
        g.click(0);
        QCOMPARE(g.html(), QStringLiteral("<font face=\"") + g.faces()->currentText()
                               + QStringLiteral("\" size=\"+2\"><font color=#0000FF>H</font>"
                                                "<font color=#000080>i</font></font>"));
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/fontFace")), QStringLiteral("1"));
        g.find<QCheckBox>(QStringLiteral("Check1"))->click();
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/fontFace")), QStringLiteral("0"));
    }

    // Choosing a face with no text makes nothing and shows no message. With text, it remakes the
    // gradient in the new face and stores that face.
    void choosingFaceRerunsOnlyWithText()
    {
        GradientFixture g;
        QVERIFY2(g.faces()->count() >= 2, "needs two installed font families (the set-up installs fonts-dejavu-core)");
        g.faces()->setCurrentIndex(1);
        QCOMPARE(g.html(), QString());
        QVERIFY(g.f.desktop.messages.isEmpty());
        g.input()->setText(QStringLiteral("ab"));
        g.faces()->setCurrentIndex(0);
        QVERIFY(!g.html().isEmpty());
        QCOMPARE(g.previewRuns().value(0).face, g.faces()->itemText(0));
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/Font")), g.faces()->itemText(0));
    }

    // A cancelled picker stores nothing. Swatch 0 is the start, 1 the end and 2 the background,
    // which also becomes the preview's Base colour. Once other swatches are picked, startColor is
    // stored too, holding its unchanged default.
    void swatchesAreStoredAndReopened()
    {
        GradientFixture g;
        QVERIFY2(g.faces()->count() >= 2, "needs two installed font families (the set-up installs fonts-dejavu-core)");
        g.f.desktop.colourAnswers.enqueue(std::nullopt); // cancelled: nothing stored
        QTest::mouseClick(g.find(arrayName("Picture1", 0)), Qt::LeftButton);
        QVERIFY(!g.f.settings->contains(QStringLiteral("Gradient/startColor")));

        g.f.desktop.colourAnswers.enqueue(65280);
        QTest::mouseClick(g.find(arrayName("Picture1", 1)), Qt::LeftButton);
        g.f.desktop.colourAnswers.enqueue(255);
        QTest::mouseClick(g.find(arrayName("Picture1", 2)), Qt::LeftButton);
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/startColor")), QStringLiteral("16711680"));
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/endColor")), QStringLiteral("65280"));
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/backColor")), QStringLiteral("255"));
        QCOMPARE(colourOf(g.find(QStringLiteral("RichTextBox1"))->palette().color(QPalette::Base)), 255);

        g.find<QCheckBox>(QStringLiteral("Check1"))->click();
        g.find<QComboBox>(QStringLiteral("cboSize"))->setCurrentIndex(5);
        g.faces()->setCurrentIndex(1); // no text: only selected
        const QString face = g.faces()->currentText();
        g.input()->setText(QStringLiteral("gone"));
        // Escape closes the window, and closing stores the selected face. After reopening, the
        // checkbox comes back, while the size returns to "None" and the text is empty.
        QTest::keyClick(g.input(), Qt::Key_Escape); // closing saves the face
        QVERIFY(!g.window->isVisible());
        QCOMPARE(g.f.stored(QStringLiteral("Gradient/Font")), face);

        // The window is destroyed and the fixture restarted before reopening, so the swatches,
        // face and checkbox must come from the stored settings.
        g.window.reset();
        g.f.start();
        g.open();
        QCOMPARE(swatchColour(g.find(arrayName("Picture1", 0))), 16711680);
        QCOMPARE(swatchColour(g.find(arrayName("Picture1", 1))), 65280);
        QCOMPARE(swatchColour(g.find(arrayName("Picture1", 2))), 255);
        QCOMPARE(g.faces()->currentText(), face);
        QVERIFY(g.find<QCheckBox>(QStringLiteral("Check1"))->isChecked());
        QCOMPARE(g.find<QComboBox>(QStringLiteral("cboSize"))->currentText(), QStringLiteral("None"));
        QCOMPARE(g.input()->text(), QString());
    }

    // Each spoiled value is ignored in favour of the default: a word, a number above white, "yes"
    // for the checkbox and an unknown face, which leaves the first face selected.
    void spoiledSettingsKeepDefaults()
    {
        GradientFixture g(QByteArray("[Gradient]\nstartColor=blue\nendColor=99999999999\n"
                                     "backColor=-1\nfontFace=yes\nFont=No Such Face\n"));
        QCOMPARE(swatchColour(g.find(arrayName("Picture1", 0))), 16711680);
        QCOMPARE(swatchColour(g.find(arrayName("Picture1", 1))), 0);
        QVERIFY(!g.find<QCheckBox>(QStringLiteral("Check1"))->isChecked());
        QCOMPARE(g.faces()->currentIndex(), 0);
    }

    // The probe picks the last listed face, which must be a plain family name. The exact name
    // restores it. A lowercased name, tried only when it differs, must not match, so the first
    // face is kept.
    void storedFaceMatchesExactly()
    {
        QString face;
        {
            GradientFixture probe;
            QVERIFY2(probe.faces()->count() >= 2, "needs two installed font families (the set-up installs fonts-dejavu-core)");
            face = probe.faces()->itemText(probe.faces()->count() - 1);
            QVERIFY(!face.contains(QLatin1Char('['))); // plain family names
        }
        GradientFixture exact("[Gradient]\nFont=" + face.toUtf8() + '\n');
        QCOMPARE(exact.faces()->currentText(), face);
        if (face.toLower() != face) {
            GradientFixture lower("[Gradient]\nFont=" + face.toLower().toUtf8() + '\n');
            QCOMPARE(lower.faces()->currentIndex(), 0);
        }
    }
};

// QTEST_MAIN creates a full QApplication, which the widgets need.
QTEST_MAIN(TestGradientWindow)
#include "tst_gradientwindow.moc"
