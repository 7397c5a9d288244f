/*
 * Drives the main window through a WindowFixture whose desktop object answers colour-dialog,
 * pop-up, input, save and screen-pick requests from queues filled before each action, and records
 * what was asked and shown. Each test clicks widgets found by object name, then compares the body
 * tag, the per-kind hex texts, swatches and previews, and values in the settings file. Kinds 0 to
 * 4 are background, text, link, visited and active, both in widget array indices and in kDefaults.
 * Colours are integers with red in the low byte, so 255 shows as #FF0000. f.start() builds a fresh
 * window on the current settings file to check what survives a restart.
 */
#include "windowfixture.h"
#include "hints.h"
#include "schemeexport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

using namespace huebench;

namespace {

// The attributes appear in kind order, and each hex value is its kDefaults integer with the bytes
// reversed.
const QString kDefaultTag =
    QStringLiteral("<body bgcolor=#C0C0C0 text=#000000 link=#0000FF vlink=#C000C0 alink=#FF00FF>");
// The defaults are listed in kind order. For example, 16711680 is 0xFF0000, and because the low
// byte is red it appears in the tag as link=#0000FF.
const int kDefaults[kKindCount] = {12632256, 0, 16711680, 12583104, 16711935};

// Builds the object name of element i of a widget array. Every per-kind and per-row lookup below
// goes through it.
QString name(const char *base, int i)
{
    return arrayName(base, i);
}

QString tag(const WindowFixture &f)
{
    // Text1 is the line edit that shows the whole body tag. It is empty once every kind is
    // cleared.
    return f.find<QLineEdit>(QStringLiteral("Text1"))->text();
}

QString kindText(const WindowFixture &f, int kind)
{
    // The per-kind hex field is empty while that kind is cleared.
    return f.find<QLineEdit>(name("txtTag", kind))->text();
}

bool swatchShown(const WindowFixture &f, int kind)
{
    // isHidden reports the widget's own hide flag. The check therefore does not depend on whether
    // the window itself is on screen.
    return !f.find(name("picColorBox", kind))->isHidden();
}

int previewColour(const WindowFixture &f, int kind)
{
    // The background is previewed on the picBackground area, and each other kind on its sample
    // label in Label1. A cleared kind still previews its default colour.
    if (kind == 0)
        return swatchColour(f.find(QStringLiteral("picBackground")));
    return labelColour(f.find(name("Label1", kind)));
}

void rightClick(const WindowFixture &f, int kind)
{
    // A right click on a kind's button asks the desktop for the Clear/Cancel pop-up instead of
    // opening a picker.
    QTest::mouseClick(f.find(name("cmdBodyTags", kind)), Qt::RightButton);
}

QStringList schemeMenuCaptions(const WindowFixture &f, bool visibleOnly = true)
{
    // Removed schemes stay in the menu as hidden actions. With visibleOnly false they are listed
    // too, and separators come out as "-".
    QStringList captions;
    for (QAction *action : f.find<QMenu>(QStringLiteral("mnuSchemes"))->actions()) {
        if (!visibleOnly || action->isVisible())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return captions;
}

// The move event is sent straight to the widget, so the status hint updates without a real pointer
// or a shown window.
void hover(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

QAction *schemeItem(const WindowFixture &f, const QString &caption)
{
    // Returns the first action whose text matches, so with duplicate titles the earliest entry
    // wins. It returns nullptr when nothing matches.
    for (QAction *action : f.find<QMenu>(QStringLiteral("mnuSchemes"))->actions()) {
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

// Makes a folder immutable for as long as it lives, where the file system and the rights
// allow it: even root then cannot create or replace a file in it.
class ImmutableFolder
{
public:
    explicit ImmutableFolder(const QString &path)
    {
        // The folder is opened read-only only to get a descriptor for the flag ioctls. If open
        // fails, m_fd stays negative and nothing is set.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The current flags are read first and only the immutable bit is added, so any other
        // attribute flags are kept.
        if (m_fd >= 0 && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            // m_set is true only when the kernel accepted the change. That is what callers test
            // before relying on the folder being immutable.
            m_set = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
    }
    ~ImmutableFolder()
    {
        int flags = 0;
        // The flag is removed only if this object set it, and the other flags are read back again
        // so they stay as they are. The temporary folder can then be deleted afterwards.
        if (m_set && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isSet() const { return m_set; }

private:
    // The value is -1 when open failed, and the destructor closes only a valid descriptor.
    int m_fd = -1;
    bool m_set = false;
};

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    // Besides the colours, the start-up state has the colour-dialog method selected (Option2;
    // Option1 is the slider method), the menu holding only the fixed entries, and the sample
    // labels in plain style.
    void startsWithTheDefaultScheme()
    {
        WindowFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("Huebench"));
        QCOMPARE(tag(f), kDefaultTag);
        for (int kind = 0; kind < kKindCount; ++kind) {
            QVERIFY(swatchShown(f, kind));
            QCOMPARE(swatchColour(f.find(name("picColorBox", kind))), kDefaults[kind]);
            QCOMPARE(previewColour(f, kind), kDefaults[kind]);
        }
        QVERIFY(f.find<QRadioButton>(QStringLiteral("Option2"))->isChecked());
        // Add, Remove, a separator and Default always come first. Stored schemes follow from index
        // 4, which is why later tests use mid(4).
        QCOMPARE(schemeMenuCaptions(f), (QStringList{"&Add...", "&Remove...", "-", "&Default"}));
        QCOMPARE(f.find<QLabel>(name("Label1", 3))->text(), QStringLiteral("Visited"));
        QVERIFY(!f.find<QLabel>(name("Label1", 1))->font().bold());
        // Reading an empty store writes nothing.
        QVERIFY(!QFile::exists(f.file));
    }

    // With red in the low byte, 65280 (0x00FF00) gives #00FF00, and 1 gives #010000.
    void pickThroughColourDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("expectedTag");
        QTest::newRow("background")
            << 0 << 255 << "<body bgcolor=#FF0000 text=#000000 link=#0000FF vlink=#C000C0 alink=#FF00FF>";
        QTest::newRow("text") << 1 << 65280
                              << "<body bgcolor=#C0C0C0 text=#00FF00 link=#0000FF vlink=#C000C0 alink=#FF00FF>";
        QTest::newRow("active") << 4 << 1
                                << "<body bgcolor=#C0C0C0 text=#000000 link=#0000FF vlink=#C000C0 alink=#010000>";
    }
    void pickThroughColourDialog()
    {
        QFETCH(int, kind);
        QFETCH(int, colour);
        QFETCH(QString, expectedTag);
        WindowFixture f;
        // One answer is queued for the dialog the left click opens. colourInitials gains an entry
        // each time the colour dialog is shown.
        f.desktop.colourAnswers.enqueue(colour);
        QTest::mouseClick(f.find(name("cmdBodyTags", kind)), Qt::LeftButton);
        QCOMPARE(f.desktop.colourInitials.size(), 1);
        QVERIFY(f.desktop.popupsShown.isEmpty()); // a left click never opens the pop-up menu
        QCOMPARE(tag(f), expectedTag);
        // HexIt gives the same byte-reversed text that appears in the tag and the per-kind field.
        QCOMPARE(kindText(f, kind), HexIt(qint64(colour)));
        QCOMPARE(swatchColour(f.find(name("picColorBox", kind))), colour);
        QCOMPARE(previewColour(f, kind), colour);
    }

    // No colour answer is queued, so the dialog comes back with nothing. After Reset the link was
    // unset, and it must stay unset with its swatch hidden.
    void cancelledColourDialogChangesNothing()
    {
        WindowFixture f;
        f.find<QPushButton>(name("cmdCopyClear", 1))->click(); // Reset
        QTest::mouseClick(f.find(name("cmdBodyTags", 2)), Qt::LeftButton);
        QCOMPARE(f.desktop.colourInitials.size(), 1);
        // Reset leaves every kind unset, so the tag is empty rather than a bare <body>.
        QCOMPARE(tag(f), QString());
        QVERIFY(!swatchShown(f, 2));
    }

    void rightClickClearsOneKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expectedTag");
        // Clearing a kind drops its attribute from the tag entirely rather than leaving it blank.
        QTest::newRow("background") << 0 << "<body text=#000000 link=#0000FF vlink=#C000C0 alink=#FF00FF>";
        QTest::newRow("link") << 2 << "<body bgcolor=#C0C0C0 text=#000000 vlink=#C000C0 alink=#FF00FF>";
    }
    void rightClickClearsOneKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, expectedTag);
        WindowFixture f;
        f.desktop.colourAnswers.enqueue(123456); // a picked colour, so that clearing restores the default
        QTest::mouseClick(f.find(name("cmdBodyTags", kind)), Qt::LeftButton);
        // The pop-up answer names the chosen item. The shown captions are "&Clear" then "Cancel",
        // and index 1 picks Clear.
        f.desktop.popupAnswers.enqueue(name("mnuPop", 1));
        rightClick(f, kind);
        QCOMPARE(f.desktop.popupsShown, (QList<QStringList>{{"&Clear", "Cancel"}}));
        QCOMPARE(f.desktop.colourInitials.size(), 1); // a right click never opens the colour dialog
        QCOMPARE(tag(f), expectedTag);
        QCOMPARE(kindText(f, kind), QString());
        QVERIFY(!swatchShown(f, kind));
        // The preview goes back to the default colour while the hidden swatch keeps the picked
        // value. Choosing a scheme later can rely on this.
        QCOMPARE(previewColour(f, kind), kDefaults[kind]);
        // The hidden swatch keeps its colour.
        QCOMPARE(swatchColour(f.find(name("picColorBox", kind))), 123456);
    }

    // Picking the pop-up's Cancel item and dismissing it with an empty answer both leave the
    // visited kind set.
    void popupCancelChangesNothing()
    {
        WindowFixture f;
        f.desktop.popupAnswers.enqueue(name("mnuPop", 2));
        rightClick(f, 3);
        f.desktop.popupAnswers.enqueue(QString()); // dismissed
        rightClick(f, 3);
        QCOMPARE(f.desktop.popupsShown.size(), 2);
        QCOMPARE(tag(f), kDefaultTag);
        QVERIFY(swatchShown(f, 3));
    }

    // Clearing all five kinds one at a time empties the tag, as Reset does.
    void clearingEveryKindEmptiesTheTag()
    {
        WindowFixture f;
        for (int kind = 0; kind < kKindCount; ++kind) {
            f.desktop.popupAnswers.enqueue(name("mnuPop", 1));
            rightClick(f, kind);
        }
        QCOMPARE(tag(f), QString());
    }

    // Reset clears every kind but keeps the swatch colours. Copy with an empty tag writes nothing
    // to the clipboard. Setting only the text kind shows that unset kinds are left out of the tag.
    // The Default menu entry then brings all five back.
    void resetCopyAndDefault()
    {
        WindowFixture f;
        f.desktop.colourAnswers.enqueue(255);
        QTest::mouseClick(f.find(name("cmdBodyTags", 3)), Qt::LeftButton);
        f.find<QPushButton>(name("cmdCopyClear", 1))->click(); // Reset
        QCOMPARE(tag(f), QString());
        for (int kind = 0; kind < kKindCount; ++kind) {
            QVERIFY(!swatchShown(f, kind));
            QCOMPARE(kindText(f, kind), QString());
            QCOMPARE(previewColour(f, kind), kDefaults[kind]);
        }
        QCOMPARE(swatchColour(f.find(name("picColorBox", 3))), 255); // not changed by Reset

        f.find<QPushButton>(name("cmdCopyClear", 0))->click(); // Copy
        QCOMPARE(f.desktop.clipboardWrites, 0);

        f.desktop.colourAnswers.enqueue(0);
        QTest::mouseClick(f.find(name("cmdBodyTags", 1)), Qt::LeftButton);
        QCOMPARE(tag(f), QStringLiteral("<body text=#000000>"));
        f.find<QPushButton>(name("cmdCopyClear", 0))->click();
        QCOMPARE(f.desktop.clipboard, QStringLiteral("<body text=#000000>"));

        f.find<QAction>(name("mnuSchemeArray", 0))->trigger(); // Default
        QCOMPARE(tag(f), kDefaultTag);
        for (int kind = 0; kind < kKindCount; ++kind)
            QVERIFY(swatchShown(f, kind));
    }

    // The dialog caption names the kind being picked, and this is checked through the recorded
    // "objectName|title" entry.
    void pickWithSliders_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("background colours the preview area") << 0 << "RGB Sliders (Background)";
        QTest::newRow("visited colours its sample") << 3 << "RGB Sliders (Visited Link)";
    }
    void pickWithSliders()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        WindowFixture f;
        // Option1 switches picking to the RGB slider dialog. The queued script runs against that
        // dialog once it is shown.
        f.find<QRadioButton>(QStringLiteral("Option1"))->click();
        f.desktop.dialogScripts.enqueue([](QDialog &d) {
            auto *red = child<QLineEdit>(d, name("txtRGB", 0));
            red->selectAll();
            // selectAll then insert replaces the red field's text as typing would. Command1 index
            // 0 is the dialog's OK button.
            red->insert(QStringLiteral("255"));
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        QTest::mouseClick(f.find(name("cmdBodyTags", kind)), Qt::LeftButton);
        QCOMPARE(f.desktop.dialogsShown, QStringList{"Form2|" + caption});
        // With the slider method chosen, the colour dialog is never opened.
        QVERIFY(f.desktop.colourInitials.isEmpty());
        QCOMPARE(kindText(f, kind), QStringLiteral("#FF0000"));
        // Red 255 with green and blue at 0 gives the integer 255 and the text #FF0000.
        QCOMPARE(previewColour(f, kind), 255);
        QCOMPARE(swatchColour(f.find(name("picColorBox", kind))), 255);
        QVERIFY(tag(f).contains(QStringLiteral("=#FF0000")));
    }

    // Pressing OK without touching the sliders sets the link to #000000, although its default is
    // #0000FF.
    void slidersOkAtOnceGivesBlack()
    {
        WindowFixture f;
        f.find<QRadioButton>(QStringLiteral("Option1"))->click();
        f.desktop.dialogScripts.enqueue(
            [](QDialog &d) { child<QPushButton>(d, name("Command1", 0))->click(); });
        QTest::mouseClick(f.find(name("cmdBodyTags", 2)), Qt::LeftButton);
        QCOMPARE(kindText(f, 2), QStringLiteral("#000000"));
        QCOMPARE(previewColour(f, 2), 0);
    }

    // how selects the way the slider dialog is left: 0 is the Cancel button (Command1 index 1), 1
    // is Escape in the green field, 2 is the close box.
    void slidersCancelEscapeAndCloseChangeNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void slidersCancelEscapeAndCloseChangeNothing()
    {
        QFETCH(int, how);
        WindowFixture f;
        f.find<QRadioButton>(QStringLiteral("Option1"))->click();
        f.desktop.dialogScripts.enqueue([how](QDialog &d) {
            // Green is typed as 200 so that a wrongly kept value would show up in the text
            // preview.
            child<QLineEdit>(d, name("txtRGB", 1))->setText(QStringLiteral("200"));
            if (how == 0)
                child<QPushButton>(d, name("Command1", 1))->click();
            else if (how == 1)
                QTest::keyClick(child<QLineEdit>(d, name("txtRGB", 1)), Qt::Key_Escape);
            else
                d.close();
            QVERIFY(!d.isVisible());
        });
        QTest::mouseClick(f.find(name("cmdBodyTags", 1)), Qt::LeftButton);
        QCOMPARE(f.desktop.dialogsShown.size(), 1);
        QCOMPARE(tag(f), kDefaultTag);
        // The text kind keeps its default black, and the main window is usable again once the
        // modal dialog closes.
        QCOMPARE(previewColour(f, 1), 0);
        // After a modal dialog is left by any of these three ways, the main window must not stay
        // disabled.
        QVERIFY(f.window->isEnabled());
    }

    // The prompt is recorded as "text|title". Schemes are numbered from 1, and each colour is
    // stored as its decimal integer with used=true.
    void addChooseAndRestart()
    {
        WindowFixture f;
        f.desktop.inputAnswers.enqueue(QStringLiteral("Plain"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        // The first Add stores the default colours under scheme1.
        QCOMPARE(f.desktop.prompts, QStringList{"Please type the name for the scheme|Huebench"});
        QCOMPARE(f.stored("schemes/scheme1/background"), QStringLiteral("12632256"));
        QCOMPARE(f.stored("schemes/scheme1/text"), QStringLiteral("0"));
        QCOMPARE(f.stored("schemes/scheme1/link"), QStringLiteral("16711680"));
        QCOMPARE(f.stored("schemes/scheme1/visited"), QStringLiteral("12583104"));
        QCOMPARE(f.stored("schemes/scheme1/active"), QStringLiteral("16711935"));
        QCOMPARE(f.stored("schemes/scheme1/used"), QStringLiteral("true"));

        // Clear the link, pick a background, add: the cleared link keeps its swatch colour.
        f.desktop.colourAnswers.enqueue(4660);
        // 4660 is 0x1234, so the link later shows as #341200. It is cleared again at once, but its
        // swatch keeps 4660, and that value is what scheme2 stores.
        QTest::mouseClick(f.find(name("cmdBodyTags", 2)), Qt::LeftButton);
        f.desktop.popupAnswers.enqueue(name("mnuPop", 1));
        rightClick(f, 2);
        f.desktop.colourAnswers.enqueue(255);
        QTest::mouseClick(f.find(name("cmdBodyTags", 0)), Qt::LeftButton);
        // The ampersand is kept as typed: the menu caption below is "R&ed", not "Red".
        f.desktop.inputAnswers.enqueue(QStringLiteral("R&ed"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        QCOMPARE(f.stored("schemes/scheme2/link"), QStringLiteral("4660"));
        QCOMPARE(f.stored("schemes/scheme2/background"), QStringLiteral("255"));

        // An empty answer adds nothing.
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        // The input queue is empty here, which counts as an empty answer, so no scheme3 is written
        // and the menu is unchanged.
        QCOMPARE(f.stored("schemes/scheme3/used"), QString());
        QCOMPARE(schemeMenuCaptions(f),
                 (QStringList{"&Add...", "&Remove...", "-", "&Default", "Plain", "R&ed"}));

        f.find<QPushButton>(name("cmdCopyClear", 1))->click();
        // Menu index 2 is the second stored scheme, because index 0 is Default. Choosing it sets
        // every kind again, including the link that was cleared when the scheme was added.
        f.find<QAction>(name("mnuSchemeArray", 2))->trigger();
        QCOMPARE(tag(f), QStringLiteral(
                             "<body bgcolor=#FF0000 text=#000000 link=#341200 vlink=#C000C0 alink=#FF00FF>"));
        QVERIFY(swatchShown(f, 2));
        QCOMPARE(previewColour(f, 2), 4660);

        // After a restart the stored schemes are listed again, but the window starts on the
        // defaults, not on the last chosen scheme.
        f.start();
        QCOMPARE(schemeMenuCaptions(f),
                 (QStringList{"&Add...", "&Remove...", "-", "&Default", "Plain", "R&ed"}));
        QCOMPARE(tag(f), kDefaultTag);
    }

    // Only the background holds a usable value. The missing text, the unparsable link, the
    // over-large visited and the negative active are all treated as unset, so their swatches stay
    // hidden and their previews show the defaults.
    void choosingSchemeWithMissingOrSpoiledColours()
    {
        WindowFixture f(QByteArray("[schemes]\nscheme1\\title=Odd\nscheme1\\used=true\n"
                                   "scheme1\\background=255\nscheme1\\link=\\x1\\xff junk\n"
                                   "scheme1\\visited=99999999999\nscheme1\\active=-5\n"));
        f.find<QAction>(name("mnuSchemeArray", 1))->trigger();
        QCOMPARE(tag(f), QStringLiteral("<body bgcolor=#FF0000>"));
        for (int kind = 1; kind < kKindCount; ++kind) {
            QVERIFY(!swatchShown(f, kind));
            QCOMPARE(previewColour(f, kind), kDefaults[kind]);
        }
    }

    // The file mixes a non-boolean used value, a title that is not plain text, a quoted title with
    // a comma, a broken section header and raw bytes. Start-up must still reach the default
    // scheme.
    void spoiledStoreStartsUp()
    {
        QByteArray junk("[schemes]\nscheme1\\title=First\nscheme1\\used=yes\n"
                        "scheme2\\title=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10)\nscheme2\\used=true\n"
                        "scheme3\\title=\"a, b\"\nscheme3\\used=true\n[text\n\x01\x02\xfe\xff\n"
                        "[text]\ntext=T\nBold=01\nItalic=1\nUnderline=yes\n");
        WindowFixture f(junk);
        QCOMPARE(tag(f), kDefaultTag);
        // "yes" counts as removed; the others are listed.
        QCOMPARE(schemeMenuCaptions(f).mid(4), (QStringList{"", "a, b"}));
        QVERIFY(!f.find<QAction>(name("mnuSchemeArray", 1))->isVisible());
        const QFont font = f.find<QLabel>(name("Label1", 1))->font();
        // Of the flag values, only Italic=1 counts as set. Bold=01 and Underline=yes do not.
        QVERIFY(!font.bold());
        QVERIFY(font.italic());
        QVERIFY(!font.underline());
        // Adding keeps a copy of the unreadable file and goes on.
        f.desktop.inputAnswers.enqueue(QStringLiteral("New"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        // The new scheme is numbered 4, after the three entries already in the file.
        QCOMPARE(f.stored("schemes/scheme4/title"), QStringLiteral("New"));
        QFile copy(f.file + QStringLiteral(".unreadable"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // The ".unreadable" copy holds the original bytes exactly.
        QCOMPARE(copy.readAll(), junk);
    }

    // Where the settings cannot be written, Add and Options say so and what was typed
    // lasts for the run. Faults that hold for root too.
    void unwritableStoreKeepsWhatWasTyped_data()
    {
        // Each row makes the settings file impossible to write in a different way: the file path
        // is a folder, the folder path is a regular file, or the folder is immutable.
        QTest::addColumn<int>("fault");
        QTest::newRow("settings file is a folder") << 0;
        QTest::newRow("settings folder is a file") << 1;
        QTest::newRow("settings folder is immutable") << 2;
    }
    void unwritableStoreKeepsWhatWasTyped()
    {
        QFETCH(int, fault);
        WindowFixture f;
        std::unique_ptr<ImmutableFolder> immutable;
        if (fault == 0) {
            QVERIFY(QDir().mkpath(f.file));
        } else if (fault == 1) {
            QFile blocker(f.dir.filePath(QStringLiteral("Huebench")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // The settings path is moved under a regular file, so its folder can never be created.
            f.file = blocker.fileName() + QStringLiteral("/Huebench.ini");
        } else {
            const QString folder = f.dir.filePath(QStringLiteral("Huebench"));
            QVERIFY(QDir().mkpath(folder));
            immutable = std::make_unique<ImmutableFolder>(folder);
            // Setting the immutable flag needs suitable rights and a file system that supports it.
            // Without both, the row is skipped rather than run against a writable folder.
            if (!immutable->isSet())
                QSKIP("this file system or user cannot make a folder immutable");
            f.file = folder + QStringLiteral("/Huebench.ini");
        }
        // The window is rebuilt only after f.file has been pointed at the unwritable location, so
        // that it uses that path.
        f.start();

        f.desktop.colourAnswers.enqueue(255);
        QTest::mouseClick(f.find(name("cmdBodyTags", 0)), Qt::LeftButton);
        const QString picked = tag(f);
        f.desktop.inputAnswers.enqueue(QStringLiteral("Mine"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        // A single message names the scheme and the settings path, and the scheme stays in the
        // menu for this run.
        QCOMPARE(f.desktop.messages.size(), 1);
        QCOMPARE(f.desktop.messages[0].title, QStringLiteral("Huebench"));
        QVERIFY2(f.desktop.messages[0].text.contains(QStringLiteral("\"Mine\" could not be saved in ")
                                                     + f.file),
                 qPrintable(f.desktop.messages[0].text));
        QCOMPARE(schemeMenuCaptions(f).mid(4), QStringList{"Mine"});
        f.find<QPushButton>(name("cmdCopyClear", 1))->click(); // Reset
        // After Reset, choosing the unsaved scheme restores exactly the tag that was picked.
        schemeItem(f, QStringLiteral("Mine"))->trigger();
        QCOMPARE(tag(f), picked);

        f.desktop.dialogScripts.enqueue([](QDialog &d) {
            // In the options dialog, chkLink index 0 is the link's bold box and Text1 row 1 is the
            // link's sample text.
            child<QCheckBox>(d, name("chkLink", 0))->click();
            child<QLineEdit>(d, name("Text1", 1))->setText(QStringLiteral("Links"));
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        // The second message reports that the options were not saved, yet the link label already
        // shows the new text in bold.
        QCOMPARE(f.desktop.messages.size(), 2);
        QVERIFY(f.desktop.messages[1].text.startsWith(QStringLiteral("The options could not be saved")));
        auto *link = f.find<QLabel>(name("Label1", 2));
        QCOMPARE(link->text(), QStringLiteral("Links"));
        QVERIFY(link->font().bold());
        QString reopened;
        // The script only reads the field, and the reopened dialog shows what this run set, not
        // what the file holds.
        f.desktop.dialogScripts.enqueue([&reopened](QDialog &d) {
            reopened = child<QLineEdit>(d, name("Text1", 1))->text();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(reopened, QStringLiteral("Links"));
        QCOMPARE(link->text(), QStringLiteral("Links")); // Cancel keeps what this run has

        // A scheme that only this run knows is removed without asking the store.
        f.desktop.dialogScripts.enqueue([](QDialog &d) {
            // The remove list holds the one scheme that exists only in this run. Removing it
            // raises no further message and still creates no settings file.
            auto *list = child<QListWidget>(d, QStringLiteral("remove"));
            QCOMPARE(list->count(), 1);
            list->setCurrentRow(0);
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuRemove"))->trigger();
        QCOMPARE(schemeMenuCaptions(f).mid(4), QStringList());
        QCOMPARE(f.desktop.messages.size(), 2);
        QVERIFY(!QFileInfo(f.file).isFile());
    }

    // A folder at the lock path keeps the lock from being taken. Add then gives up after the wait
    // set here and names the lock in its message.
    void addWhileTheLockCannotBeTaken()
    {
        WindowFixture f;
        const QString lock = f.file + QStringLiteral(".schemes.lock");
        QVERIFY(QDir().mkpath(lock));
        f.store->setLockWait(50);
        f.desktop.inputAnswers.enqueue(QStringLiteral("Waiting"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        QCOMPARE(f.desktop.messages.size(), 1);
        QVERIFY(f.desktop.messages[0].text.contains(lock));
        // Nothing was stored for the first Add, so its entry exists only in this run's menu.
        QCOMPARE(f.stored("schemes/scheme1/used"), QString());

        // Once the lock can be taken, the next scheme is stored, listed above the other.
        QVERIFY(QDir().rmdir(lock));
        f.desktop.inputAnswers.enqueue(QStringLiteral("Stored"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        QCOMPARE(f.desktop.messages.size(), 1);
        // "Waiting" never reached the file, so "Stored" takes the number 1 and is listed above it.
        QCOMPARE(f.stored("schemes/scheme1/title"), QStringLiteral("Stored"));
        QCOMPARE(schemeMenuCaptions(f).mid(4), (QStringList{"Stored", "Waiting"}));
        f.find<QPushButton>(name("cmdCopyClear", 1))->click();
        // "Waiting" was added while the defaults were showing, so choosing it after Reset gives
        // the default tag.
        schemeItem(f, QStringLiteral("Waiting"))->trigger();
        QCOMPARE(tag(f), kDefaultTag);
    }

    // The same title is added three times around another, so removal must go by list position, not
    // by title.
    void removeActsOnTheChosenEntry()
    {
        WindowFixture f;
        for (const char *title : {"Same", "Other", "Same"}) {
            f.desktop.inputAnswers.enqueue(QString::fromLatin1(title));
            f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        }
        QStringList listed;
        // Remove the second "Same" (scheme 3), not the first one with that title.
        f.desktop.dialogScripts.enqueue([&listed](QDialog &d) {
            auto *list = child<QListWidget>(d, QStringLiteral("remove"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            // Row 2 is the third entry, scheme3. Removal sets its used value to false rather than
            // deleting the keys, and hides its menu action.
            list->setCurrentRow(2);
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuRemove"))->trigger();
        QCOMPARE(listed, (QStringList{"Same", "Other", "Same"}));
        QCOMPARE(f.desktop.dialogsShown, QStringList{"Form6|Remove Scheme"});
        QCOMPARE(f.stored("schemes/scheme3/used"), QStringLiteral("false"));
        QCOMPARE(f.stored("schemes/scheme1/used"), QStringLiteral("true"));
        QVERIFY(!f.find<QAction>(name("mnuSchemeArray", 3))->isVisible());

        // With the first "Same" removed as well, the remaining entries still act on theirs.
        f.desktop.dialogScripts.enqueue([](QDialog &d) {
            // Row 0 is scheme1. The list no longer shows scheme3, so rows map to the remaining
            // entries in order.
            child<QListWidget>(d, QStringLiteral("remove"))->setCurrentRow(0);
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuRemove"))->trigger();
        QCOMPARE(f.stored("schemes/scheme1/used"), QStringLiteral("false"));
        f.desktop.inputAnswers.enqueue(QStringLiteral("Same"));
        // Scheme numbers are not reused: the next Add takes 4 even though numbers 1 and 3 are
        // free.
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger(); // scheme 4, not a reused number
        QCOMPARE(f.stored("schemes/scheme4/used"), QStringLiteral("true"));
        listed.clear();
        f.desktop.dialogScripts.enqueue([&listed](QDialog &d) {
            auto *list = child<QListWidget>(d, QStringLiteral("remove"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            // The list now shows Other and the new Same, so row 1 is scheme4.
            list->setCurrentRow(1);
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuRemove"))->trigger();
        QCOMPARE(listed, (QStringList{"Other", "Same"}));
        QCOMPARE(f.stored("schemes/scheme4/used"), QStringLiteral("false"));

        f.start();
        QCOMPARE(schemeMenuCaptions(f).mid(4), QStringList{"Other"});
        // After a restart only Other is visible, but all four entries remain as hidden actions in
        // stored order.
        QCOMPARE(schemeMenuCaptions(f, false).mid(4), (QStringList{"Same", "Other", "Same", "Same"}));
    }

    // OK with nothing chosen in the remove list keeps the dialog open. Escape then closes it
    // without removing anything.
    void removeWithoutChoiceStaysOpen()
    {
        WindowFixture f;
        f.desktop.inputAnswers.enqueue(QStringLiteral("Keep"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        bool stayedOpen = false;
        f.desktop.dialogScripts.enqueue([&stayedOpen](QDialog &d) {
            child<QPushButton>(d, name("Command1", 0))->click();
            stayedOpen = d.isVisible();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        f.find<QAction>(QStringLiteral("mnuRemove"))->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(f.stored("schemes/scheme1/used"), QStringLiteral("true"));
    }

    // Text1 rows 0 to 3 are the text, link, visited and active samples, which are Label1 indices 1
    // to 4. chkLink index 0 is bold and chkActive index 2 is underline. Flags are stored as "1" or
    // "0".
    void optionsOk()
    {
        WindowFixture f;
        QStringList shownTexts;
        f.desktop.dialogScripts.enqueue([&shownTexts](QDialog &d) {
            for (int row = 0; row < 4; ++row)
                shownTexts << child<QLineEdit>(d, name("Text1", row))->text();
            child<QCheckBox>(d, name("chkLink", 0))->click();
            child<QCheckBox>(d, name("chkActive", 2))->click();
            child<QLineEdit>(d, name("Text1", 1))->setText(QStringLiteral("<b>Links</b>"));
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(f.desktop.dialogsShown, QStringList{"Form3|Options"});
        QCOMPARE(shownTexts, (QStringList{"Text", "Link", "Visited", "Active"}));
        QCOMPARE(f.stored("link/Bold"), QStringLiteral("1"));
        QCOMPARE(f.stored("text/Bold"), QStringLiteral("0"));
        QCOMPARE(f.stored("active/Underline"), QStringLiteral("1"));
        QCOMPARE(f.stored("link/text"), QStringLiteral("<b>Links</b>"));
        auto *link = f.find<QLabel>(name("Label1", 2));
        QCOMPARE(link->text(), QStringLiteral("<b>Links</b>"));
        // Markup typed as sample text is shown literally, because the label uses plain text
        // format.
        QCOMPARE(link->textFormat(), Qt::PlainText);
        QVERIFY(link->font().bold());
        QVERIFY(f.find<QLabel>(name("Label1", 4))->font().underline());
        // Changing the options never alters the body tag.
        QCOMPARE(tag(f), kDefaultTag);

        f.start(); // again after a restart
        QVERIFY(f.find<QLabel>(name("Label1", 2))->font().bold());
        QCOMPARE(f.find<QLabel>(name("Label1", 2))->text(), QStringLiteral("<b>Links</b>"));
    }

    // Enter in a field of the dialog presses its first command; changes that only that command
    // keeps show that it ran.
    void enterPressesTheFirstCommand_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("result");
        QTest::newRow("RGB Sliders") << "Form2" << "#FF0000";
        QTest::newRow("Options") << "Form3" << "Words";
        QTest::newRow("Remove Scheme") << "Form6" << "false";
    }
    // child returns nullptr when a field is absent. The script uses that to tell which of the
    // three dialogs it was given.
    void enterPressesTheFirstCommand()
    {
        QFETCH(QString, dialog);
        WindowFixture f;
        // A scheme is added first so the remove list has an entry. Removing it is what sets
        // scheme1's used value to "false".
        f.desktop.inputAnswers.enqueue(QStringLiteral("Kept"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        f.desktop.dialogScripts.enqueue([](QDialog &d) {
            QWidget *field = nullptr;
            if (auto *red = child<QLineEdit>(d, name("txtRGB", 0))) {
                red->setText(QStringLiteral("255"));
                field = red;
            } else if (auto *text = child<QLineEdit>(d, name("Text1", 0))) {
                text->setText(QStringLiteral("Words"));
                field = text;
            } else {
                auto *list = child<QListWidget>(d, QStringLiteral("remove"));
                list->setCurrentRow(0);
                field = list;
            }
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(!d.isVisible());
        });
        if (dialog == QLatin1String("Form2")) {
            f.find<QRadioButton>(QStringLiteral("Option1"))->click();
            QTest::mouseClick(f.find(name("cmdBodyTags", 1)), Qt::LeftButton);
        } else {
            f.find<QAction>(dialog == QLatin1String("Form3") ? QStringLiteral("mnuOptions")
                                                             : QStringLiteral("mnuRemove"))
                ->trigger();
        }
        QCOMPARE(f.desktop.dialogsShown.size(), 1);
        QCOMPARE(f.desktop.dialogsShown[0].section(QLatin1Char('|'), 0, 0), dialog);
        const QString result = dialog == QLatin1String("Form2")   ? kindText(f, 1)
                               : dialog == QLatin1String("Form3") ? f.stored(QStringLiteral("text/text"))
                                                                  : f.stored(QStringLiteral("schemes/scheme1/used"));
        // QTEST compares the result with the row's "result" column.
        QTEST(result, "result");
    }

    void optionsCancelAndEscapeDiscard_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void optionsCancelAndEscapeDiscard()
    {
        QFETCH(bool, escape);
        // The stored options start as sample text "Words" with bold on. The script then changes
        // the text and clicks chkText index 0, the bold box, which would turn bold off if kept.
        WindowFixture f(QByteArray("[text]\ntext=Words\nBold=1\n"));
        QCOMPARE(f.find<QLabel>(name("Label1", 1))->text(), QStringLiteral("Words"));
        f.desktop.dialogScripts.enqueue([escape](QDialog &d) {
            child<QLineEdit>(d, name("Text1", 0))->setText(QStringLiteral("Changed"));
            child<QCheckBox>(d, name("chkText", 0))->click();
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                child<QPushButton>(d, name("Command1", 1))->click();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        // Neither the store nor the label changes, and reopening the dialog shows the stored text
        // again.
        QCOMPARE(f.stored("text/text"), QStringLiteral("Words"));
        QCOMPARE(f.find<QLabel>(name("Label1", 1))->text(), QStringLiteral("Words"));
        QVERIFY(f.find<QLabel>(name("Label1", 1))->font().bold());
        QString reopened;
        f.desktop.dialogScripts.enqueue([&reopened](QDialog &d) {
            reopened = child<QLineEdit>(d, name("Text1", 0))->text();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(reopened, QStringLiteral("Words"));
    }

    // Each entry pairs an object name with the exact status text that hovering it must show.
    // Frame1 and the central widget have no hint and must clear the status text.
    void hints()
    {
        WindowFixture f;
        const struct
        {
            QString object;
            QString hint;
        } places[] = {
            {name("txtTag", 3), "Displays the hex code for the visited link color."},
            {name("cmdBodyTags", 4), "Selects the active link color."},
            {name("Frame1", 0), ""},
            {name("Label1", 1), "Previews the text color."},
            {QStringLiteral("picBackground"), "Previews the background color."},
            {name("picColorBox", 2), "Shows the link color."},
            {name("cmdCopyClear", 0), "Copys the body tag into the clipboard"},
            {QStringLiteral("Option1"), "Selects the RGB Sliders method."},
            {QStringLiteral("Text1"), "Displays the HTML body tag."},
            {QStringLiteral("centralWidget"), ""},
            {name("cmdCopyClear", 2), "Enters gradient mode."},
        };
        for (const auto &place : places) {
            hover(f.find(place.object));
            QCOMPARE(f.window->statusText(), place.hint);
        }
        // Hints do not depend on whether a kind is set.
        f.find<QPushButton>(name("cmdCopyClear", 1))->click();
        // After Reset the active kind is unset, yet its sample label still gives its hint.
        hover(f.find(name("Label1", 4)));
        QCOMPARE(f.window->statusText(), QStringLiteral("Previews the active link color."));
    }

    void otherWindowsOpenModally()
    {
        WindowFixture f;
        QString tips;
        bool sameIcon = false;
        // The About dialog's script reads its tips text and checks that it shares the main
        // window's icon, compared by cache key.
        f.desktop.dialogScripts.enqueue([&](QDialog &d) {
            tips = child<QPlainTextEdit>(d, QStringLiteral("txtTips"))->toPlainText();
            sameIcon = d.windowIcon().cacheKey() == f.window->windowIcon().cacheKey();
        });
        f.find<QAction>(QStringLiteral("mnuAbout"))->trigger();
        auto *gradient = f.find<QAction>(QStringLiteral("mnuGradient"));
        QCOMPARE(gradient->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
        QCOMPARE(f.find<QAction>(QStringLiteral("mnuOptions"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(f.find<QAction>(QStringLiteral("mnuExit"))->shortcut(),
                 QKeySequence(QStringLiteral("Ctrl+Q")));
        // The gradient dialog opens both from the menu and from the third copy/clear button, so it
        // is recorded twice. The About title ends with a space.
        gradient->trigger();
        f.find<QPushButton>(name("cmdCopyClear", 2))->click();
        QCOMPARE(f.desktop.dialogsShown,
                 (QStringList{"Form5|About Huebench ", "Form4|Gradient", "Form4|Gradient"}));
        QVERIFY(sameIcon);
        QVERIFY(tips.startsWith(QStringLiteral("I hope this program")));
        // The dialog shows the tips with LF line ends, and the line count must match the CRLF
        // source, blank lines included.
        QCOMPARE(tips.split(QLatin1Char('\n')).size(), aboutTips().split(QLatin1String("\r\n")).size());
    }

    void selectingWholeTexts()
    {
        WindowFixture f;
        auto *text = f.find<QLineEdit>(name("txtTag", 2));
        // A left click in a per-kind hex field selects its whole text, and a right click in the
        // body tag field selects the whole tag.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(text->selectedText(), QStringLiteral("#0000FF"));
        auto *body = f.find<QLineEdit>(QStringLiteral("Text1"));
        QTest::mouseClick(body, Qt::RightButton, {}, QPoint(3, 3));
        QCOMPARE(body->selectedText(), kDefaultTag);
    }

    // A sample text far wider than the screen is cut short: the window stays inside the
    // screen's free area, and the label keeps the text as typed.
    void longSampleTextKeepsTheWindowOnScreen()
    {
        // The sample text is 320 W characters long.
        const QString longText(320, QLatin1Char('W'));
        WindowFixture f;
        f.desktop.dialogScripts.enqueue([&longText](QDialog &d) {
            child<QLineEdit>(d, name("Text1", 2))->setText(longText);
            child<QPushButton>(d, name("Command1", 0))->click();
        });
        f.find<QAction>(QStringLiteral("mnuOptions"))->trigger();
        const QRect available = f.window->screen()->availableGeometry();
        // The label keeps the full text it was given and reports that it is elided when showing
        // it.
        auto *label = f.find<SampleLabel>(name("Label1", 3));
        QCOMPARE(label->text(), longText);
        QVERIFY(label->isElided());
        QVERIFY2(f.window->frameGeometry().width() <= available.width(),
                 qPrintable(QString::number(f.window->frameGeometry().width())));
        QVERIFY(available.contains(f.window->frameGeometry().topLeft()));

        // After a restart the window still fits the available area. Only the visited row is
        // elided, and the link row with its default text is not.
        f.start(); // and at start-up, where the stored text is applied before showing
        QVERIFY(f.window->frameGeometry().width() <= available.width());
        QVERIFY(available.contains(f.window->frameGeometry().topLeft()));
        QVERIFY(f.find<SampleLabel>(name("Label1", 3))->isElided());
        QVERIFY(!f.find<SampleLabel>(name("Label1", 2))->isElided());
    }

    // Pick from Screen goes the way of a colour-dialog pick; a cancel changes nothing, and a
    // screen that cannot be grabbed says so.
    void pickFromScreen()
    {
        WindowFixture f;
        auto *action = f.find<QAction>(QStringLiteral("mnuPickScreen"));
        QCOMPARE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+P")));
        // A screen answer pairs an optional colour with an error text. 0x123456 has red in its low
        // byte 0x56, so it shows as #563412.
        f.desktop.screenAnswers.enqueue({0x123456, QString()});
        f.find<QToolButton>(name("cmdPickScreen", 2))->click();
        QCOMPARE(f.find<QLineEdit>(name("txtTag", 2))->text(), QStringLiteral("#563412"));
        QCOMPARE(swatchColour(f.find(name("picColorBox", 2))), 0x123456);
        QCOMPARE(labelColour(f.find(name("Label1", 2))), 0x123456);
        QVERIFY(tag(f).contains(QStringLiteral(" link=#563412 ")));

        // The key works on the row last picked; a cancel leaves everything as it was.
        const QString before = tag(f);
        // The queue is empty here, so the pick counts as cancelled. screenPicks rises to 2, and
        // the action reuses row 2, the row last picked.
        action->trigger();
        QCOMPARE(f.desktop.screenPicks, 2);
        QCOMPARE(tag(f), before);
        QVERIFY(f.desktop.messages.isEmpty());

        // With the focus in a row, the key works on that row.
        f.window->activateWindow();
        // Focus goes to a row only in the active window. Once the background field has focus,
        // editedKind is 0 and the action picks for the background.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.find<QLineEdit>(name("txtTag", 0))->setFocus();
        QCOMPARE(f.window->editedKind(), 0);
        f.desktop.screenAnswers.enqueue({0xFFFFFF, QString()});
        action->trigger();
        QVERIFY(tag(f).startsWith(QStringLiteral("<body bgcolor=#FFFFFF ")));

        // A pick without a colour but with an error text shows that text as a message and leaves
        // every kind unchanged.
        f.desktop.screenAnswers.enqueue({std::nullopt, QStringLiteral("Cannot grab.")});
        f.find<QToolButton>(name("cmdPickScreen", 4))->click();
        QCOMPARE(f.desktop.messages.size(), 1);
        QCOMPARE(f.desktop.messages[0].text, QStringLiteral("Cannot grab."));
        QVERIFY(tag(f).startsWith(QStringLiteral("<body bgcolor=#FFFFFF ")));

        hover(f.find(name("cmdPickScreen", 3)));
        QCOMPARE(f.window->statusText(), QStringLiteral("Picks the visited link color from the screen."));
    }

    // Export: the scheme's name follows the scheme chosen; the store is not touched.
    void exportCopiesAndSaves()
    {
        WindowFixture f;
        f.desktop.inputAnswers.enqueue(QStringLiteral("&Sea"));
        f.find<QAction>(QStringLiteral("mnuAdd"))->trigger();
        // sync writes the added scheme out so the raw file can be read. The same bytes are
        // compared at the end to show that exporting never writes to the store.
        f.settings->sync();
        QFile ini(f.file);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray stored = ini.readAll();
        ini.close();

        f.find<QAction>(QStringLiteral("mnuCopyProperties"))->trigger();
        QCOMPARE(f.desktop.clipboard, cssCustomProperties(Scheme::defaults(), QStringLiteral("&Sea")));
        // The name keeps its ampersand in the exported scheme name, but the ampersand is dropped
        // from the leading CSS comment.
        QVERIFY(f.desktop.clipboard.startsWith(QStringLiteral("/* Sea */\n:root {\n  --background: #C0C0C0;")));

        // After Reset the scheme has no name, and unset colours give their stand-ins.
        f.find<QPushButton>(name("cmdCopyClear", 1))->click();
        const QString saved = f.dir.filePath(QStringLiteral("out.gpl"));
        f.desktop.saveAnswers.enqueue(saved);
        f.find<QAction>(QStringLiteral("mnuSavePalette"))->trigger();
        // The save request is recorded as "title|suggested file|filter". A scheme without a name
        // is offered as Untitled.gpl.
        QCOMPARE(f.desktop.saveRequests,
                 QStringList{"Save Palette|Untitled.gpl|GIMP and Inkscape palettes (*.gpl)"});
        QFile palette(saved);
        QVERIFY(palette.open(QIODevice::ReadOnly));
        // After Reset the file must equal the palette of an empty Scheme with no name.
        QCOMPARE(QString::fromUtf8(palette.readAll()), gimpPalette(Scheme(), QString()));

        // Cancel writes nothing; a file that cannot be written says why.
        f.find<QAction>(QStringLiteral("mnuSaveProperties"))->trigger();
        QCOMPARE(f.desktop.saveRequests.size(), 2);
        QVERIFY(f.desktop.messages.isEmpty());
        // A path inside a folder that does not exist makes the write fail, and the message
        // explains why.
        f.desktop.saveAnswers.enqueue(f.dir.filePath(QStringLiteral("no/such/folder.css")));
        f.find<QAction>(QStringLiteral("mnuSaveProperties"))->trigger();
        QCOMPARE(f.desktop.messages.size(), 1);
        QVERIFY(f.desktop.messages[0].text.startsWith(QStringLiteral("Huebench could not save ")));

        QVERIFY(ini.open(QIODevice::ReadOnly));
        QCOMPARE(ini.readAll(), stored);
    }

    void exitCloses()
    {
        WindowFixture f;
        f.find<QAction>(QStringLiteral("mnuExit"))->trigger();
        // Exit hides the main window.
        QVERIFY(!f.window->isVisible());
    }
};

// The main-window tests build real widgets, so they need a full GUI application object.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
