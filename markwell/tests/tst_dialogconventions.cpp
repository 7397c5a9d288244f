// What all twelve element dialogs share: names, captions, buttons, placement, closing,
// fresh controls, the dismissal before toolbar commands, no document, and the focus.
#include "dialogfixture.h"

#include "dialogs/elementdialogwindow.h"
#include "core/app/placement.h"
#include "tags/commandtables.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QProxyStyle>
#include <QScreen>
#include <QWindow>

// Registers ElementDialog with the meta-type system, which QTest data columns need for addColumn
// and QFETCH.
Q_DECLARE_METATYPE(ElementDialog)

namespace {
// One entry per element dialog: the kind, the object name and caption it must show, the field that
// receives the document's selection, whether OK is enabled before anything is typed, and the field
// that holds the focus when it opens.
struct Row {
    ElementDialog kind;
    const char *name;
    const char *caption;
    const char *copiesInto; // nullptr: copies nothing
    bool okAtOpening;
    const char *firstField; // where the typing focus starts
};
// Tests read an entry back through the index that addDialogRows stores with each data row, so an
// entry's position in this table is its identity within a test.
const Row kDialogs[] = {
    {ElementDialog::Anchor, "dlgInsAnchor", "Insert an Anchor", "txtDisplayLink", true, "txtURL"},
    {ElementDialog::BGSound, "dlgInsBGSound", "Insert Background Sound", nullptr, true, "txtURL"},
    {ElementDialog::BodyStyle, "dlgInsBodyStyle", "Body Style", nullptr, true, "txtURL"},
    {ElementDialog::ColorCode, "dlgInsColorCode", "Insert Color Code", nullptr, true, "lstColor"},
    {ElementDialog::Form, "dlgInsForm", "Insert Form", nullptr, false, "txtAction"},
    {ElementDialog::FormInput, "dlgInsFormInput", "Form Input", nullptr, false, "cmbInputType"},
    {ElementDialog::FormSelect, "dlgInsFormSelect", "Selection Options", nullptr, false, "txtName"},
    {ElementDialog::HRule, "dlgInsHRule", "Insert a Horizontal Rule", nullptr, true, "txtSize"},
    {ElementDialog::Heading, "dlgInsHeading", "Insert a Heading", nullptr, true, "Type1"},
    {ElementDialog::Image, "dlgInsImage", "Insert Image", "txtAlternative", true, "txtURL"},
    {ElementDialog::Marquee, "dlgInsMarquee", "Insert Marquee", "txtMarquee", true, "txtMarquee"},
    {ElementDialog::MetaTag, "dlgInsMetaTag", "Insert Meta Tag", "txtContent", false, "txtName"},
};

// Gives every test that uses it one data row per dialog, named by the dialog's object name,
// carrying the kind and the table index.
void addDialogRows()
{
    QTest::addColumn<ElementDialog>("kind");
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kDialogs)); ++i)
        QTest::newRow(kDialogs[i].name) << kDialogs[i].kind << i;
}

// 40,000 characters, well past a text box's default limit, that differ all along.
QString longText()
{
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("%1 ").arg(i, 9, 10, QLatin1Char('0'));
    return text;
}

// What a typed text could wrongly change: which controls are enabled and the colours of
// the samples and swatches.
using DialogLook = QList<std::tuple<QString, bool, QColor, QColor>>;
// Records each named child widget's enabled state, window colour and text colour, in findChildren
// order; two looks compare equal only when none of these changed. Unnamed widgets, such as the
// line edits inside combo boxes, are left out.
DialogLook look(QWidget *dialog)
{
    DialogLook result;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty())
            result.append({w->objectName(), w->isEnabled(), w->palette().color(QPalette::Window),
                           w->palette().color(QPalette::WindowText)});
    }
    return result;
}
// For as long as it lives, the application orders dialog buttons as GNOME does: Cancel
// in front of OK.
class CancelFirstDesktop
{
public:
    // Remembers the current style by name, then installs the proxy; QApplication takes ownership
    // of a style passed to setStyle.
    CancelFirstDesktop() : m_styleName(QApplication::style()->name())
    {
        QApplication::setStyle(new CancelFirstStyle);
    }
    // Setting the style by name makes QApplication create a fresh style of the remembered kind in
    // place of the proxy.
    ~CancelFirstDesktop() { QApplication::setStyle(m_styleName); }

private:
    class CancelFirstStyle : public QProxyStyle
    {
    public:
        int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                      QStyleHintReturn *returnData) const override
        {
            // QDialogButtonBox asks for this hint to order its buttons; every other hint is left
            // to the base style.
            if (hint == SH_DialogButtonLayout)
                return QDialogButtonBox::GnomeLayout;
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    };
    QString m_styleName;
};
} // namespace

class TestDialogConventions : public QObject
{
    Q_OBJECT
private slots:
    void opensModelessWithItsNameCaptionButtonsAndPlace_data() { addDialogRows(); }
    void opensModelessWithItsNameCaptionButtonsAndPlace()
    {
        QFETCH(ElementDialog, kind);
        QFETCH(int, row);
        const Row &r = kDialogs[row];
        EditorFixture e;
        // The selection starts at 4 and is 5 characters long; the dialogs that copy the selection
        // are expected to show it as Hello below.
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(kind);
        QVERIFY(d);
        QCOMPARE(d->objectName(), QString::fromLatin1(r.name));
        QCOMPARE(d->windowTitle(), QString::fromLatin1(r.caption));
        QVERIFY(d->isVisible());
        QVERIFY(d->isWindow());
        // Modeless, so the editor behind the dialog stays usable while the dialog is open.
        QVERIFY(!static_cast<QDialog *>(d)->isModal());
        QCOMPARE(d->parentWidget(), &e.w);

        auto *ok = control<QPushButton>(d, "cmdOK");
        auto *cancel = control<QPushButton>(d, "cmbCancel");
        QVERIFY(ok && cancel);
        QCOMPARE(ok->text(), QStringLiteral("&Ok"));
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        QVERIFY(ok->isDefault());
        QCOMPARE(ok->isEnabled(), r.okAtOpening);

        if (r.copiesInto)
            QCOMPARE(control<QLineEdit>(d, r.copiesInto)->text(), QStringLiteral("Hello"));

        // Only Selection Options may be resized. Every other dialog has a fixed size, shown by an
        // equal minimum and maximum, and no minimise or maximise button.
        const bool resizable = kind == ElementDialog::FormSelect;
        QCOMPARE(bool(d->windowFlags() & Qt::WindowMaximizeButtonHint), resizable);
        QCOMPARE(bool(d->windowFlags() & Qt::WindowMinimizeButtonHint), resizable);
        QVERIFY(d->windowFlags() & Qt::WindowCloseButtonHint);
        if (!resizable)
            QCOMPARE(d->minimumSize(), d->maximumSize());
        else
            QVERIFY(d->minimumSize() != d->maximumSize());

        const QRect screen = d->screen()->geometry();
        const QSize size = d->frameGeometry().size();
        // The frame's top-left corner must be the screen's origin plus the offset centeredOrigin
        // gives for the screen and frame sizes, so the title bar counts in the centring. Adding
        // screen.topLeft() matters on a monitor whose geometry does not start at zero.
        QCOMPARE(d->frameGeometry().topLeft(),
                 screen.topLeft() + centeredOrigin(screen.width(), screen.height(), size.width(), size.height()));
        // Opening the dialog must leave the document's text exactly as it was.
        QCOMPARE(e.text()->wholeText(), kDoc); // opening writes nothing
    }

    // OK stands in front of Cancel, also where the desktop orders dialog buttons the other
    // way round.
    void okStandsInFrontOfCancelOnEveryDesktop_data() { addDialogRows(); }
    void okStandsInFrontOfCancelOnEveryDesktop()
    {
        QFETCH(ElementDialog, kind);
        // Declared before the fixture so the GNOME order is in force while the dialog builds its
        // buttons. Destruction runs in reverse order, so the style is restored only after the
        // fixture is gone.
        CancelFirstDesktop desktopConvention;
        EditorFixture e;
        QWidget *d = e.open(kind);
        auto *ok = control<QPushButton>(d, "cmdOK");
        auto *cancel = control<QPushButton>(d, "cmbCancel");
        QVERIFY(ok && cancel);
        // Both rectangles are mapped into dialog coordinates because the two buttons may sit under
        // different parent widgets.
        const QRect okAt(ok->mapTo(d, QPoint()), ok->size());
        const QRect cancelAt(cancel->mapTo(d, QPoint()), cancel->size());
        QCOMPARE(okAt.top(), cancelAt.top());
        // On the same row, OK's right edge must lie left of Cancel's left edge, even though the
        // style hint asks for the opposite order.
        QVERIFY2(okAt.right() < cancelAt.left(), "Cancel stands in front of OK");
    }

    void typingStartsInTheFirstField_data() { addDialogRows(); }
    void typingStartsInTheFirstField()
    {
        QFETCH(ElementDialog, kind);
        QFETCH(int, row);
        EditorFixture e;
        QWidget *d = e.open(kind);
        // The focus widget only means something once the dialog is the active window, so the test
        // waits for that first.
        QTRY_COMPARE(QApplication::activeWindow(), d);
        QCOMPARE(QApplication::focusWidget(), control<QWidget>(d, kDialogs[row].firstField));
        // One Tab from the first field must move the focus somewhere other than OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != control<QWidget>(d, "cmdOK"));
    }

    void escCancelAndCloseBoxWriteNothing_data() { addDialogRows(); }
    void escCancelAndCloseBoxWriteNothing()
    {
        QFETCH(ElementDialog, kind);
        EditorFixture e;
        // Escape, Cancel, the close box and Return on a focused Cancel are each tried on a freshly
        // opened dialog. After each one the dialog must be gone, and at the end the text and the
        // selection must be unchanged.
        e.setText(kDoc, 4, 5);

        QWidget *d = e.open(kind);
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!e.dialog(kind));

        d = e.open(kind);
        clickButton(d, "cmbCancel");
        QVERIFY(!e.dialog(kind));

        d = e.open(kind);
        QVERIFY(d->close());
        QVERIFY(!e.dialog(kind));

        // Enter on the focused Cancel presses Cancel, not the default OK.
        d = e.open(kind);
        auto *cancel = control<QPushButton>(d, "cmbCancel");
        // In a QDialog an auto-default push button acts as the default while it has the focus, so
        // Return presses Cancel here.
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(!e.dialog(kind));

        QCOMPARE(e.text()->wholeText(), kDoc);
        QCOMPARE(e.text()->selText(), QStringLiteral("Hello"));
    }

    void enterPressesOk()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::Anchor);
        auto *url = control<QLineEdit>(d, "txtURL");
        QTest::keyClicks(url, "a.htm");
        // Return in a line edit presses the dialog's default button, OK, which wraps the selected
        // Hello in the anchor and closes the dialog.
        QTest::keyClick(url, Qt::Key_Return);
        QVERIFY(!e.dialog(ElementDialog::Anchor));
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one <A HREF=\"a.htm\">Hello</A> two"));
    }

    void enterInAnEditableComboPressesOkAndKeepsTheTypedText()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *d = e.open(ElementDialog::HRule);
        auto *color = control<QComboBox>(d, "cmbColor");
        const int entries = color->count();
        // With no completer, typed text is never completed against the list entries.
        QVERIFY(!color->completer());
        // Everything is selected first so the typed text replaces the combo's current text instead
        // of being added to it.
        color->lineEdit()->selectAll();
        QTest::keyClicks(color->lineEdit(), "navy");
        // By default Return in an editable QComboBox inserts the typed text as a new entry; the
        // count compared below shows that no entry was added.
        QTest::keyClick(color->lineEdit(), Qt::Key_Return);
        QVERIFY(!e.dialog(ElementDialog::HRule));
        QCOMPARE(e.text()->wholeText(), QStringLiteral("one <HR COLOR=\"navy\"> two"));
        QCOMPARE(color->count(), entries); // (the dialog is deleted later; the list is unchanged)
    }

    void typedComboTextIsNotCompletedOrAdded()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::Anchor);
        auto *type = control<QComboBox>(d, "cmbType");
        type->lineEdit()->selectAll();
        QTest::keyClicks(type->lineEdit(), "h");
        QCOMPARE(type->currentText(), QStringLiteral("h")); // no completion to "http://"
        type->lineEdit()->selectAll();
        QTest::keyClicks(type->lineEdit(), "mailto:");
        QTest::keyClick(type, Qt::Key_Tab);
        QCOMPARE(type->currentText(), QStringLiteral("mailto:"));
        // The list keeps its five entries: typing mailto: and leaving with Tab added none.
        QCOMPARE(type->count(), 5);
    }

    void longSelectionIsWrittenWhole_data()
    {
        QTest::addColumn<ElementDialog>("kind");
        QTest::addColumn<QString>("before"); // the element text in front of the selection
        QTest::addColumn<QString>("after");
        QTest::newRow("Anchor display") << ElementDialog::Anchor << "<A HREF=\"\">" << "</A>";
        QTest::newRow("Image alternative text") << ElementDialog::Image << "<IMG SRC=\"\" ALT=\"" << "\">";
        QTest::newRow("Marquee text") << ElementDialog::Marquee << "<MARQUEE>" << "</MARQUEE>";
        QTest::newRow("Meta content") << ElementDialog::MetaTag << "<META NAME=\"n\" CONTENT=\"" << "\">";
    }
    void longSelectionIsWrittenWhole()
    {
        QFETCH(ElementDialog, kind);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString selection = longText();
        EditorFixture e;
        // The selection starts after the four characters of "one " and covers the whole
        // 40,000-character text.
        e.setText("one " + selection + " two", 4, selection.size());
        QWidget *d = e.open(kind);
        // The Meta Tag dialog needs a name before OK writes, so n is typed; it shows up as
        // NAME="n" in the expected text.
        if (kind == ElementDialog::MetaTag)
            QTest::keyClicks(control<QLineEdit>(d, "txtName"), "n");
        clickButton(d, "cmdOK");
        QVERIFY(!e.dialog(kind));
        // The whole selection must sit between the element's opening and closing parts, none of it
        // cut off at a field limit.
        QCOMPARE(e.text()->wholeText(), "one " + before + selection + after + " two");
    }

    // Only the Image dialog's number boxes have a limit; every other field holds any text.
    void fieldsHoldAnyLengthButTheNamedLimits_data() { addDialogRows(); }
    void fieldsHoldAnyLengthButTheNamedLimits()
    {
        QFETCH(ElementDialog, kind);
        const QString text = longText();
        const QStringList fiveAtMost = {"txtHeight", "txtWidth", "txtBorder", "txtVSpace", "txtHSpace"};
        EditorFixture e;
        QWidget *d = e.open(kind);
        for (QLineEdit *edit : d->findChildren<QLineEdit *>()) {
            // A line edit with no name of its own is reported by its parent's name, as with the
            // edit inside an editable combo box.
            const QString name = edit->objectName().isEmpty() ? edit->parentWidget()->objectName()
                                                              : edit->objectName();
            // Only in the Image dialog are these five fields limited, to five characters, so
            // setText with the long text keeps only its first five.
            const bool limited = kind == ElementDialog::Image && fiveAtMost.contains(name);
            edit->setText(text);
            QVERIFY2(edit->text() == (limited ? text.left(5) : text), qPrintable(name));
        }
    }

    // Enter on a focused command button presses that button; back in a field, Enter
    // presses OK again.
    void enterOnAFocusedButtonPressesIt_data()
    {
        QTest::addColumn<ElementDialog>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::newRow("Body Style Browse") << ElementDialog::BodyStyle << "cmdBG" << "txtURL";
        QTest::newRow("Marquee Browse") << ElementDialog::Marquee << "cmdBG" << "txtMarquee";
        QTest::newRow("Colour Code Browse") << ElementDialog::ColorCode << "cmdColor" << "lstColor";
        QTest::newRow("Horizontal Rule Browse") << ElementDialog::HRule << "cmdColor" << "txtSize";
        QTest::newRow("Selection Options Add") << ElementDialog::FormSelect << "cmdAdd" << "txtName";
        QTest::newRow("Selection Options Remove") << ElementDialog::FormSelect << "cmdRemove" << "txtName";
    }
    void enterOnAFocusedButtonPressesIt()
    {
        QFETCH(ElementDialog, kind);
        QFETCH(QString, button);
        QFETCH(QString, field);
        EditorFixture e;
        QWidget *d = e.open(kind);
        QTRY_COMPARE(QApplication::activeWindow(), d);
        // In these dialogs the Browse button is enabled only once chkBG is ticked; the click at 4,
        // 4 lands inside the check box widget.
        if (kind == ElementDialog::BodyStyle || kind == ElementDialog::Marquee)
            QTest::mouseClick(control<QWidget>(d, "chkBG"), Qt::LeftButton, {}, QPoint(4, 4));
        // Only Selection Options has this list. There a name and an item are typed, and for Remove
        // an item is added and selected first so Remove has something to take away.
        auto *list = d->findChild<QListWidget *>(QStringLiteral("lstSelectionItems"));
        if (list) {
            QTest::keyClicks(control<QLineEdit>(d, "txtName"), "n");
            QTest::keyClicks(control<QLineEdit>(d, "txtAddItem"), "red");
            if (button == QLatin1String("cmdRemove")) {
                clickButton(d, "cmdAdd");
                list->setCurrentRow(0);
            }
        }
        // Queues the answer the scripted colour dialog gives to the Browse buttons that ask for a
        // colour.
        e.desktop.colorAnswers.enqueue(0x0000FFu);

        auto *pressed = control<QPushButton>(d, qPrintable(button));
        QVERIFY(pressed && pressed->isEnabled());
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key_Return);
        // Return on the focused button must not press OK: the dialog stays open and the document
        // stays empty.
        QCOMPARE(e.dialog(kind), d);
        QCOMPARE(e.text()->wholeText(), QString());
        // Add puts the typed item into the list and Remove takes the added one away; in every
        // other dialog exactly one colour dialog must have been opened.
        if (list)
            QCOMPARE(list->count(), button == QLatin1String("cmdAdd") ? 1 : 0);
        else
            QCOMPARE(e.desktop.colorDialogs.size(), 1);

        QWidget *other = control<QWidget>(d, qPrintable(field));
        other->setFocus(Qt::TabFocusReason);
        // Return from a field presses OK again, which closes the dialog and writes into the
        // document.
        QTest::keyClick(other, Qt::Key_Return);
        QVERIFY(!e.dialog(kind));
        QVERIFY(!e.text()->wholeText().isEmpty());
    }

    // Typing a list entry's text into an editable combo box and leaving it is not a pick:
    // no field changes its enabled state and no sample its colour.
    void typedListEntryIsNotAPick_data()
    {
        QTest::addColumn<ElementDialog>("kind");
        QTest::addColumn<QString>("check"); // ticked first to enable the combo box
        QTest::addColumn<QString>("combo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("viaList"); // left by opening and closing its list, else by Tab
        const struct {
            const char *name;
            ElementDialog kind;
            const char *check;
            const char *combo;
            const char *typed;
        } rows[] = {
            {"Form Input type Image", ElementDialog::FormInput, "", "cmbInputType", "Image"},
            {"Body Style background Red", ElementDialog::BodyStyle, "chkBG", "cmbBG", "Red"},
            {"Body Style text Navy", ElementDialog::BodyStyle, "chkText", "cmbText", "Navy"},
            {"Body Style link Red", ElementDialog::BodyStyle, "chkLink", "cmbLink", "Red"},
            {"Body Style viewed link Navy", ElementDialog::BodyStyle, "chkVLink", "cmbVLink", "Navy"},
            {"Marquee background Red", ElementDialog::Marquee, "chkBG", "cmbBG", "Red"},
            {"Marquee text Navy", ElementDialog::Marquee, "chkText", "cmbText", "Navy"},
        };
        // Each combo box is tried twice, once left by Tab and once by opening and closing its
        // list, so seven entries give fourteen rows.
        for (const auto &r : rows) {
            for (bool viaList : {false, true}) {
                QTest::addRow("%s, %s", r.name, viaList ? "list opened and closed" : "Tab")
                    << r.kind << r.check << r.combo << r.typed << viaList;
            }
        }
    }
    void typedListEntryIsNotAPick()
    {
        QFETCH(ElementDialog, kind);
        QFETCH(QString, check);
        QFETCH(QString, combo);
        QFETCH(QString, typed);
        QFETCH(bool, viaList);
        EditorFixture e;
        QWidget *d = e.open(kind);
        QTRY_COMPARE(QApplication::activeWindow(), d);
        // An empty check means the combo box is enabled from the start.
        if (!check.isEmpty())
            QTest::mouseClick(control<QWidget>(d, qPrintable(check)), Qt::LeftButton, {}, QPoint(4, 4));
        auto *box = control<QComboBox>(d, qPrintable(combo));
        QVERIFY(box && box->isEnabled());
        box->lineEdit()->setFocus(Qt::TabFocusReason);
        // The baseline is taken after the check box is ticked, so only the typing and the leaving
        // can change what is compared.
        const DialogLook before = look(d);

        typeInto(box->lineEdit(), typed);
        if (viaList) {
            box->showPopup();
            QTRY_VERIFY(box->view()->isVisible());
            // Escape closes the list without choosing an entry, so the typed text stays current.
            QTest::keyClick(box->view(), Qt::Key_Escape);
            QTRY_VERIFY(!box->view()->isVisible());
        } else {
            QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
            QVERIFY(!box->lineEdit()->hasFocus());
        }
        // The typed text stays in the box, yet no field's enabled state and no colour may differ
        // from the baseline.
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(look(d), before);

        // A pick of the same entry from the list does change them.
        pick(box, typed);
        QVERIFY(look(d) != before);
    }

    // After Cancel the next open gives a new dialog with an empty URL field and OK enabled, not
    // the text typed before.
    void reopeningStartsFresh()
    {
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::Anchor);
        QTest::keyClicks(control<QLineEdit>(d, "txtURL"), "gone");
        clickButton(d, "cmbCancel");
        d = e.open(ElementDialog::Anchor);
        QCOMPARE(control<QLineEdit>(d, "txtURL")->text(), QString());
        QVERIFY(control<QPushButton>(d, "cmdOK")->isEnabled());
    }

    void openingAnOpenDialogBringsItToTheFrontWithItsContents_data()
    {
        QTest::addColumn<ElementDialog>("kind");
        QTest::addColumn<QString>("field");
        QTest::newRow("Insert Form") << ElementDialog::Form << "txtAction";
        QTest::newRow("Form Input") << ElementDialog::FormInput << "txtName";
        QTest::newRow("Selection Options") << ElementDialog::FormSelect << "txtName";
    }
    void openingAnOpenDialogBringsItToTheFrontWithItsContents()
    {
        QFETCH(ElementDialog, kind);
        QFETCH(QString, field);
        EditorFixture e;
        QWidget *d = e.open(kind);
        QTest::keyClicks(control<QLineEdit>(d, qPrintable(field)), "kept");
        // Another dialog takes the activation first, so opening the same kind again has to bring
        // the first dialog back to the front.
        QWidget *other = e.open(ElementDialog::ColorCode);
        QTRY_COMPARE(QApplication::activeWindow(), other);
        // Opening a dialog that is already open returns the same window with its typed text, not a
        // new one.
        QCOMPARE(e.open(kind), d);
        QCOMPARE(control<QLineEdit>(d, qPrintable(field))->text(), QStringLiteral("kept"));
        QTRY_COMPARE(QApplication::activeWindow(), d);
    }

    void dismissClosesExactlyItsEight()
    {
        EditorFixture e;
        for (const Row &r : kDialogs)
            QVERIFY(e.open(r.kind));
        QVERIFY(QTest::qWaitForWindowExposed(e.dialog(ElementDialog::Anchor)));
        e.w.DismissElementDialogs();
        for (const Row &r : kDialogs) {
            // The four that stay are Color Code and the three form dialogs; the other eight close.
            const bool stays = r.kind == ElementDialog::ColorCode || r.kind == ElementDialog::Form
                               || r.kind == ElementDialog::FormInput || r.kind == ElementDialog::FormSelect;
            QVERIFY2(bool(e.dialog(r.kind)) == stays, r.name);
        }
    }

    void toolbarClickDismissesBeforeItsCommand()
    {
        EditorFixture e;
        e.setText(kDoc, 4, 5);
        QWidget *heading = e.open(ElementDialog::Heading);
        // The check is set through the property system, so the test needs no cast to the button's
        // own type.
        control<QWidget>(heading, "Type3")->setProperty("checked", true);
        QWidget *colorCode = e.open(ElementDialog::ColorCode);
        // The toolbar command first dismisses the dismissable dialogs, so the Heading dialog with
        // Type3 checked closes and the Header command opens a fresh one with Type1 checked. Color
        // Code stays open and the document is untouched.
        e.w.toolbarClick(CommandTables::formatToolbar(), QStringLiteral("Header"));
        QWidget *fresh = e.dialog(ElementDialog::Heading);
        QVERIFY(fresh);
        QVERIFY(fresh != heading);
        QVERIFY(control<QWidget>(fresh, "Type1")->property("checked").toBool());
        QCOMPARE(e.dialog(ElementDialog::ColorCode), colorCode);
        QCOMPARE(e.text()->wholeText(), kDoc);
    }

    void withNoDocumentOkWritesNothingAndStaysOpen()
    {
        EditorFixture e;
        QWidget *form = e.open(ElementDialog::Form);
        QVERIFY(e.w.activeDocument()->close());
        // The active document becomes null only after the close has been processed, hence the
        // waiting check.
        QTRY_VERIFY(!e.w.activeDocument());

        // The copying dialogs start empty without a document.
        QWidget *anchor = e.open(ElementDialog::Anchor);
        QCOMPARE(control<QLineEdit>(anchor, "txtDisplayLink")->text(), QString());
        clickButton(anchor, "cmdOK");
        // With no document, OK writes nothing and the dialog stays open with what was typed in it.
        QCOMPARE(e.dialog(ElementDialog::Anchor), anchor);
        clickButton(anchor, "cmbCancel");

        QTest::keyClicks(control<QLineEdit>(form, "txtAction"), "go.cgi");
        clickButton(form, "cmdOK");
        QCOMPARE(e.dialog(ElementDialog::Form), form);
        QCOMPARE(control<QLineEdit>(form, "txtAction")->text(), QStringLiteral("go.cgi"));

        // A document opened later receives the next OK.
        e.w.CreateUntitledDocument();
        clickButton(form, "cmdOK");
        // The Form dialog's text kept through the failed OK is written now, with METHOD="Get" as
        // the expected output shows.
        QCOMPARE(e.text()->wholeText(), QStringLiteral("<FORM ACTION=\"go.cgi\" METHOD=\"Get\"></FORM>"));
    }

    void okWritesIntoTheDocumentActiveAtOk()
    {
        EditorFixture e;
        DocumentWindow *first = e.w.activeDocument();
        QWidget *d = e.open(ElementDialog::ColorCode);
        DocumentWindow *second = e.w.CreateUntitledDocument();
        QCOMPARE(e.w.activeDocument(), second);
        // colorCodeText returns a reference, so the text is set directly instead of being picked
        // from the list.
        e.w.elementDialogs().colorCodeText() = QStringLiteral("Teal");
        clickButton(d, "cmdOK");
        // OK writes into the document that is active when OK is pressed, the second one, not the
        // one that was active when the dialog opened.
        QCOMPARE(second->text()->wholeText(), QStringLiteral("Teal"));
        QCOMPARE(first->text()->wholeText(), QString());
    }

    void dialogTakesTheFocusBackFromTheEditor()
    {
        EditorFixture e;
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
        QWidget *d = e.open(ElementDialog::Marquee);
        QTRY_COMPARE(QApplication::activeWindow(), d);

        QList<QWindow *> activated;
        // Records every window that gains the focus, to show that the editor really was activated
        // before the dialog took the focus back.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [&](QWindow *w) { activated << w; });
        e.w.activateWindow();
        QTRY_VERIFY(activated.contains(e.w.windowHandle())); // the editor did get it for a moment
        QTRY_COMPARE(QApplication::activeWindow(), d);
        QVERIFY(d->isAncestorOf(QApplication::focusWidget()));

        // Once the dialog is closed, the editor keeps the activation.
        clickButton(d, "cmbCancel");
        e.w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &e.w);
        // A short wait shows the editor keeps the activation once no element dialog is left to
        // pull the focus back.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &e.w);
        // The lambda captures locals by reference, so the connection is removed before they go out
        // of scope.
        disconnect(qApp, &QGuiApplication::focusWindowChanged, this, nullptr);
    }

    void lastOpenedOfTwoKeepsTheFocusWithoutAFight()
    {
        EditorFixture e;
        QVERIFY(QTest::qWaitForWindowActive(&e.w));
        QWidget *colorCode = e.open(ElementDialog::ColorCode);
        QWidget *anchor = e.open(ElementDialog::Anchor);
        QTRY_COMPARE(QApplication::activeWindow(), anchor);

        int changes = 0;
        QList<QWindow *> activated;
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [&](QWindow *w) {
            ++changes;
            activated << w;
        });
        colorCode->activateWindow();
        // Activating the older dialog does give it the focus for a moment, and then the newer
        // Anchor dialog takes it back.
        QTRY_VERIFY(activated.contains(colorCode->windowHandle()));
        QTRY_COMPARE(QApplication::activeWindow(), anchor);
        // Counting focus changes after things settle shows that the two dialogs do not hand the
        // focus back and forth.
        const int settled = changes;
        QTest::qWait(100);
        QCOMPARE(changes, settled); // nobody takes it back again
        QCOMPARE(QApplication::activeWindow(), anchor);

        // With the newer one closed, the older one keeps the focus.
        clickButton(anchor, "cmbCancel");
        // With Anchor closed, activating the editor ends with Color Code active: the remaining
        // dialog takes the focus from the editor.
        e.w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), colorCode);
        disconnect(qApp, &QGuiApplication::focusWindowChanged, this, nullptr);
    }

    void colourDialogOfADialogIsNotFoughtOver()
    {
        // A modal window over the dialog (the colour dialog, a message box) keeps the focus.
        EditorFixture e;
        QWidget *d = e.open(ElementDialog::HRule);
        QTRY_COMPARE(QApplication::activeWindow(), d);
        // A modal QDialog parented to the element dialog, in the way a colour dialog or a message
        // box would be.
        QDialog modal(d);
        modal.setModal(true);
        modal.show();
        QTRY_COMPARE(QApplication::activeWindow(), &modal);
        // After a short wait the modal window must still be active, showing that the element
        // dialog does not pull the focus back over it.
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &modal);
        modal.close();
        e.w.activateWindow();
        // Once the modal window is closed, activating the editor ends with the element dialog
        // active again, as in the other focus tests.
        QTRY_COMPARE(QApplication::activeWindow(), d);
    }
};

QTEST_MAIN(TestDialogConventions)
#include "tst_dialogconventions.moc"
