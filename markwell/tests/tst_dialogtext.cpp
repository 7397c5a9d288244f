// The element dialogs' compositions and the named-colour table, without any window.
#include "dialogs/anchor.h"
#include "dialogs/bgsound.h"
#include "dialogs/bodystyle.h"
#include "dialogs/elementdialogs.h"
#include "dialogs/form.h"
#include "dialogs/forminput.h"
#include "dialogs/formselect.h"
#include "dialogs/heading.h"
#include "dialogs/hrule.h"
#include "dialogs/image.h"
#include "dialogs/marquee.h"
#include "dialogs/metatag.h"
#include "dialogs/namedcolors.h"

#include <QtTest>

// Each struct that fills a data column must be known to QMetaType, or QTest::addColumn and QFETCH
// for that type will not compile. The optional needs its own declaration because it is a separate
// type from ColorValue.
Q_DECLARE_METATYPE(BodyStyleFields)
Q_DECLARE_METATYPE(MarqueeFields)
Q_DECLARE_METATYPE(ImageFields)
Q_DECLARE_METATYPE(InputFields)
Q_DECLARE_METATYPE(ColorValue)
Q_DECLARE_METATYPE(std::optional<ColorValue>)

class TestDialogText : public QObject
{
    Q_OBJECT
private slots:
    // The element table names the dialog that writes an element; each name opens a dialog.
    void elementsOpenTheirDialogs_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("dialog");
        // The rows mix upper and lower case tag names, so htmlElement must find an element
        // whatever its case. The dialog is held as an int, so ElementDialog needs no metatype
        // declaration.
        QTest::newRow("A") << QByteArray("A") << int(ElementDialog::Anchor);
        QTest::newRow("BGSOUND") << QByteArray("bgsound") << int(ElementDialog::BGSound);
        QTest::newRow("BODY") << QByteArray("BODY") << int(ElementDialog::BodyStyle);
        QTest::newRow("FORM") << QByteArray("form") << int(ElementDialog::Form);
        QTest::newRow("INPUT") << QByteArray("INPUT") << int(ElementDialog::FormInput);
        QTest::newRow("SELECT") << QByteArray("select") << int(ElementDialog::FormSelect);
        QTest::newRow("HR") << QByteArray("HR") << int(ElementDialog::HRule);
        QTest::newRow("H4") << QByteArray("h4") << int(ElementDialog::Heading);
        QTest::newRow("IMG") << QByteArray("IMG") << int(ElementDialog::Image);
        QTest::newRow("MARQUEE") << QByteArray("marquee") << int(ElementDialog::Marquee);
        QTest::newRow("META") << QByteArray("META") << int(ElementDialog::MetaTag);
        // P exists in the element table, since the row still passes QVERIFY(e), but it maps to no
        // dialog.
        QTest::newRow("P has none") << QByteArray("P") << int(ElementDialog::None);
    }
    void elementsOpenTheirDialogs()
    {
        QFETCH(QByteArray, element);
        QFETCH(int, dialog);
        // htmlElement returns a pointer that is null for an unknown name. QVERIFY stops the row
        // before that pointer is dereferenced.
        const HtmlElement *e = htmlElement(element);
        QVERIFY(e);
        QCOMPARE(int(elementDialogFor(e->dialog)), dialog);
        // Checks the whole table on every row: elementDialogFor gives None exactly when the
        // element's own dialog is HtmlDialog::None, so no element with a dialog can fall through
        // to None.
        for (const HtmlElement &any : htmlElements())
            QCOMPARE(elementDialogFor(any.dialog) == ElementDialog::None, any.dialog == HtmlDialog::None);
    }

    void namedColorTableInListOrder()
    {
        // Sixteen names in alphabetical order. The comparison is exact, so both the order and the
        // capitals count.
        const QStringList expected = {"Aqua", "Black", "Blue", "Fuchsia", "Gray", "Green",
                                      "Lime", "Maroon", "Navy", "Olive", "Purple", "Red",
                                      "Silver", "Teal", "White", "Yellow"};
        QCOMPARE(namedColorNames(), expected);
    }

    void namedColorPreview_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<ColorValue>>("preview");
        const std::optional<ColorValue> nothing;
        // Previews come from the dialog's own table and differ from the usual browser values. For
        // example, Green is {0, 255, 0} while Lime is only {0, 192, 0}.
        QTest::newRow("Aqua") << "Aqua" << std::optional(ColorValue{0, 255, 255});
        QTest::newRow("Fuchsia is the table's, not the browsers'") << "Fuchsia" << std::optional(ColorValue{192, 0, 192});
        QTest::newRow("Green") << "Green" << std::optional(ColorValue{0, 255, 0});
        QTest::newRow("Lime") << "Lime" << std::optional(ColorValue{0, 192, 0});
        QTest::newRow("Maroon") << "Maroon" << std::optional(ColorValue{64, 0, 64});
        QTest::newRow("Red") << "Red" << std::optional(ColorValue{192, 0, 0});
        QTest::newRow("Silver") << "Silver" << std::optional(ColorValue{224, 224, 224});
        QTest::newRow("Yellow, the last") << "Yellow" << std::optional(ColorValue{255, 255, 0});
        // The lookup is exact: it is case-sensitive and does not trim. So "aqua", "Aqua " with a
        // trailing blank, hex text, the combo placeholders and empty text all give no preview.
        QTest::newRow("lower case") << "aqua" << nothing;
        QTest::newRow("trailing blank") << "Aqua " << nothing;
        QTest::newRow("html colour text") << "#FF0000" << nothing;
        QTest::newRow("(Default)") << "(Default)" << nothing;
        QTest::newRow("(None)") << "(None)" << nothing;
        QTest::newRow("empty") << "" << nothing;
    }
    void namedColorPreview()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<ColorValue>, preview);
        QCOMPARE(NamedColorPreview(text), preview);
    }

    void htmlColorText_data()
    {
        QTest::addColumn<ColorValue>("color");
        QTest::addColumn<QString>("text");
        // HtmlColorText writes '#' and then red, green and blue as two upper-case hex digits each.
        QTest::newRow("red") << ColorValue{255, 0, 0} << "#FF0000";
        QTest::newRow("navy") << ColorValue{0, 0, 128} << "#000080";
        // Shows the field order of ColorValue as red, green, blue: {0, 128, 255} becomes 00, 80,
        // FF.
        QTest::newRow("red first, blue last") << ColorValue{0, 128, 255} << "#0080FF";
        // Each byte keeps its leading zero: 10, 11 and 12 become 0A, 0B and 0C, not A, B and C.
        QTest::newRow("leading zeros") << ColorValue{10, 11, 12} << "#0A0B0C";
        QTest::newRow("white") << ColorValue{255, 255, 255} << "#FFFFFF";
        QTest::newRow("black") << ColorValue{0, 0, 0} << "#000000";
    }
    void htmlColorText()
    {
        QFETCH(ColorValue, color);
        QFETCH(QString, text);
        QCOMPARE(HtmlColorText(color), text);
    }

    void colorFromDialogNumberHasRedInLowByte()
    {
        // The dialog number holds red in the lowest byte. In 0xFF8000 the low byte 0x00 is red,
        // 0x80 = 128 is green and 0xFF = 255 is blue. The extra parentheses stop QCOMPARE from
        // splitting the braced initializer at its commas.
        QCOMPARE(colorFromNumber(0xFF8000u), (ColorValue{0, 128, 255}));
        QCOMPARE(colorFromNumber(255u), (ColorValue{255, 0, 0}));
    }

    void bodyTagText_data()
    {
        QTest::addColumn<BodyStyleFields>("fields");
        QTest::addColumn<QString>("tag");
        // With no field filled, the tag has no attributes at all.
        QTest::newRow("nothing filled") << BodyStyleFields{} << "<BODY>";
        QTest::newRow("image, fixed, margins")
            << BodyStyleFields{.imageAddress = "back.gif", .fixedBackground = true, .leftMargin = "0", .topMargin = "10"}
            << "<BODY BACKGROUND=\"back.gif\" BGPROPERTIES=\"FIXED\" LEFTMARGIN=\"0\" TOPMARGIN=\"10\">";
        // BGPROPERTIES depends only on the fixed flag, not on whether an image address is set.
        QTest::newRow("fixed without image") << BodyStyleFields{.fixedBackground = true}
                                             << "<BODY BGPROPERTIES=\"FIXED\">";
        // A colour attribute is written when its On flag is set, even with empty text. When the
        // flag is off, its text is ignored.
        QTest::newRow("colour on but empty") << BodyStyleFields{.textOn = true} << "<BODY TEXT=\"\">";
        QTest::newRow("colour off ignores its text")
            << BodyStyleFields{.background = "Red", .link = "Blue"} << "<BODY>";
        // Colour texts are written exactly as given. "(None)", lower-case "teal" and hex text are
        // neither checked nor translated, and the four colours keep the order BGCOLOR, TEXT, LINK,
        // VLINK.
        QTest::newRow("all four colours in order")
            << BodyStyleFields{.backgroundOn = true, .background = "(None)", .textOn = true, .text = "teal",
                               .linkOn = true, .link = "#0080FF", .viewedLinkOn = true, .viewedLink = "Maroon"}
            << "<BODY BGCOLOR=\"(None)\" TEXT=\"teal\" LINK=\"#0080FF\" VLINK=\"Maroon\">";
        // No escaping or trimming: the quote inside the address goes out as it is, and a single
        // blank counts as filled. Only an empty field is left out.
        QTest::newRow("texts as typed")
            << BodyStyleFields{.imageAddress = "a\"b", .leftMargin = "12px", .topMargin = " "}
            << "<BODY BACKGROUND=\"a\"b\" LEFTMARGIN=\"12px\" TOPMARGIN=\" \">";
    }
    void bodyTagText()
    {
        QFETCH(BodyStyleFields, fields);
        QFETCH(QString, tag);
        QCOMPARE(BodyTagText(fields), tag);
    }

    void marqueeTagText_data()
    {
        QTest::addColumn<MarqueeFields>("fields");
        QTest::addColumn<QString>("element");
        // The marquee text goes between the tags. Default fields add no attributes, so DIRECTION
        // appears only for an explicit direction.
        QTest::newRow("defaults") << MarqueeFields{.text = "Hello"} << "<MARQUEE>Hello</MARQUEE>";
        QTest::newRow("empty text") << MarqueeFields{} << "<MARQUEE></MARQUEE>";
        QTest::newRow("behaviour, alignment, scrolling, right")
            << MarqueeFields{.text = "x", .behavior = "Slide", .alignment = "Top", .scrollAmount = "5",
                             .scrollDelay = "100", .direction = MarqueeDirection::Right}
            << "<MARQUEE BEHAVIOR=\"Slide\" ALIGN=\"Top\" SCROLLAMOUNT=\"5\" SCROLLDELAY=\"100\" DIRECTION=\"Right\">x</MARQUEE>";
        // A plain "Bottom" is written even though Bottom is the dialog's default alignment. A
        // default is recognised by its full entry text, not by its meaning.
        QTest::newRow("typed Bottom is not the default")
            << MarqueeFields{.alignment = "Bottom"} << "<MARQUEE ALIGN=\"Bottom\"></MARQUEE>";
        // "scroll (default)" differs from the default entry only in case, yet it is written, so
        // the default check compares case-sensitively.
        QTest::newRow("default comparison is case-sensitive")
            << MarqueeFields{.behavior = "scroll (default)"} << "<MARQUEE BEHAVIOR=\"scroll (default)\"></MARQUEE>";
        // The background is on with empty text and still writes BGCOLOR="", just as an On body
        // colour does.
        QTest::newRow("colours on, one empty")
            << MarqueeFields{.backgroundOn = true, .textColorOn = true, .textColor = "Navy", .direction = MarqueeDirection::Left}
            << "<MARQUEE BGCOLOR=\"\" TEXT=\"Navy\" DIRECTION=\"Left\"></MARQUEE>";
        // HEIGHT, WIDTH, HSPACE and VSPACE come out in that fixed order, whatever the order of the
        // designated initializers.
        QTest::newRow("sizes in fixed order")
            << MarqueeFields{.height = "20", .width = "50%", .hspace = "1", .vspace = "2"}
            << "<MARQUEE HEIGHT=\"20\" WIDTH=\"50%\" HSPACE=\"1\" VSPACE=\"2\"></MARQUEE>";
    }
    void marqueeTagText()
    {
        QFETCH(MarqueeFields, fields);
        QFETCH(QString, element);
        QCOMPARE(MarqueeTagText(fields), element);
    }

    void hruleTagText_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("noShading");
        QTest::addColumn<QString>("tag");
        // "Center (Default)" and "(Default)" mark untouched combos and add nothing. Empty size and
        // width are also left out, and NOSHADE is a bare word written last.
        QTest::newRow("defaults") << "" << "" << "Center (Default)" << "(Default)" << false << "<HR>";
        QTest::newRow("everything") << "2" << "50%" << "Left" << "Navy" << true
                                    << "<HR SIZE=\"2\" WIDTH=\"50%\" ALIGN=\"Left\" COLOR=\"Navy\" NOSHADE>";
        // Only the exact "(Default)" text hides the colour. An emptied colour combo still writes
        // COLOR="".
        QTest::newRow("colour deleted") << "" << "" << "Center (Default)" << "" << false << "<HR COLOR=\"\">";
        QTest::newRow("typed Center") << "" << "" << "Center" << "(Default)" << false << "<HR ALIGN=\"Center\">";
        QTest::newRow("picked colour text") << "" << "" << "Center (Default)" << "#FF0000" << false
                                            << "<HR COLOR=\"#FF0000\">";
    }
    void hruleTagText()
    {
        QFETCH(QString, size);
        QFETCH(QString, width);
        QFETCH(QString, alignment);
        QFETCH(QString, color);
        QFETCH(bool, noShading);
        QFETCH(QString, tag);
        QCOMPARE(HRuleTagText(size, width, alignment, color, noShading), tag);
    }

    void bgsoundTagText_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("loop");
        QTest::addColumn<QString>("tag");
        // Only "(None)" suppresses LOOP. Any other text, even empty or with a trailing blank, is
        // written verbatim, and SRC is always written.
        QTest::newRow("no loop") << "tada.wav" << "(None)" << "<BGSOUND SRC=\"tada.wav\">";
        QTest::newRow("loop 10") << "tada.wav" << "10" << "<BGSOUND SRC=\"tada.wav\" LOOP=\"10\">";
        QTest::newRow("five with its blank") << "a.mid" << "5 " << "<BGSOUND SRC=\"a.mid\" LOOP=\"5 \">";
        QTest::newRow("infinite") << "a.mid" << "Infinite" << "<BGSOUND SRC=\"a.mid\" LOOP=\"Infinite\">";
        QTest::newRow("empty address") << "" << "(None)" << "<BGSOUND SRC=\"\">";
        QTest::newRow("loop deleted") << "a.mid" << "" << "<BGSOUND SRC=\"a.mid\" LOOP=\"\">";
    }
    void bgsoundTagText()
    {
        QFETCH(QString, address);
        QFETCH(QString, loop);
        QFETCH(QString, tag);
        QCOMPARE(BGSoundTagText(address, loop), tag);
    }

    void anchorTagText_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("anchor");
        // The type text is put straight in front of the destination. Only the exact "(None)" adds
        // no prefix.
        QTest::newRow("type joined to destination") << "index.htm" << "Home" << "http://" << "(None)"
                                                    << "<A HREF=\"http://index.htm\">Home</A>";
        // Unless the target is "(None)", TARGET comes before HREF with a blank after its '='. An
        // emptied target still writes TARGET= "".
        QTest::newRow("target before href, blank after =") << "a.htm" << "A" << "(None)" << "_blank"
                                                           << "<A TARGET= \"_blank\" HREF=\"a.htm\">A</A>";
        QTest::newRow("emptied target is written") << "a.htm" << "A" << "(None)" << ""
                                                   << "<A TARGET= \"\" HREF=\"a.htm\">A</A>";
        // The "(None)" check is case-sensitive, so lower-case "(none)" becomes part of the
        // address.
        QTest::newRow("(none) in lower case is a prefix") << "x" << "" << "(none)" << "(None)"
                                                          << "<A HREF=\"(none)x\"></A>";
        QTest::newRow("Mailto keeps its capital") << "me@example.org" << "mail" << "Mailto:" << "(None)"
                                                  << "<A HREF=\"Mailto:me@example.org\">mail</A>";
        QTest::newRow("everything empty") << "" << "" << "(None)" << "(None)" << "<A HREF=\"\"></A>";
    }
    void anchorTagText()
    {
        QFETCH(QString, destination);
        QFETCH(QString, display);
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QString, anchor);
        QCOMPARE(AnchorTagText(destination, display, type, target), anchor);
    }

    void imageTagText_data()
    {
        QTest::addColumn<ImageFields>("fields");
        QTest::addColumn<QString>("tag");
        // SRC and ALT are always written, even when empty. Every other attribute appears only when
        // its text is non-empty.
        QTest::newRow("only a url") << ImageFields{.url = "a.gif"} << "<IMG SRC=\"a.gif\" ALT=\"\">";
        // Positional initialisation shows that the field order of ImageFields matches the
        // attribute order, from SRC through HSPACE.
        QTest::newRow("all in order")
            << ImageFields{"a.gif", "Logo", "AbsMiddle", "10", "20", "0", "3", "4"}
            << "<IMG SRC=\"a.gif\" ALT=\"Logo\" ALIGN=\"AbsMiddle\" HEIGHT=\"10\" WIDTH=\"20\" BORDER=\"0\" VSPACE=\"3\" HSPACE=\"4\">";
        QTest::newRow("a blank is not empty") << ImageFields{.width = " "} << "<IMG SRC=\"\" ALT=\"\" WIDTH=\" \">";
    }
    void imageTagText()
    {
        QFETCH(ImageFields, fields);
        QFETCH(QString, tag);
        QCOMPARE(ImageTagText(fields), tag);
    }

    void headingTagText_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("heading");
        // The level number becomes the digit in both tags. Centring adds ALIGN="CENTER", and the
        // selected text goes between the tags unchanged, even when empty.
        QTest::newRow("level 3 left") << 3 << false << "Intro" << "<H3>Intro</H3>";
        QTest::newRow("level 1 centred") << 1 << true << "T" << "<H1 ALIGN=\"CENTER\">T</H1>";
        QTest::newRow("level 6 empty") << 6 << false << "" << "<H6></H6>";
    }
    void headingTagText()
    {
        QFETCH(int, level);
        QFETCH(bool, centred);
        QFETCH(QString, selected);
        QFETCH(QString, heading);
        QCOMPARE(HeadingTagText(level, centred, selected), heading);
    }

    void metaTagText()
    {
        // NAME and CONTENT are always written, even blank or empty, with no trimming.
        QCOMPARE(MetaTagText("keywords", "html, editor"), "<META NAME=\"keywords\" CONTENT=\"html, editor\">");
        QCOMPARE(MetaTagText(" ", ""), "<META NAME=\" \" CONTENT=\"\">");
    }

    void formOpeningTag()
    {
        // The method is written as "Post" or "Get" with a leading capital.
        QCOMPARE(FormOpeningTag("cgi-bin/post", FormMethod::Post), "<FORM ACTION=\"cgi-bin/post\" METHOD=\"Post\">");
        QCOMPARE(FormOpeningTag("a", FormMethod::Get), "<FORM ACTION=\"a\" METHOD=\"Get\">");
    }

    void inputTagText_data()
    {
        QTest::addColumn<InputFields>("fields");
        QTest::addColumn<QString>("element");
        // The fields the dialog starts with, so that a row shows what each type ignores.
        const InputFields d{.type = "Checkbox", .name = "n", .initialValue = "v", .source = "s.gif",
                            .alignment = "Bottom", .width = "50", .height = "1", .maxLength = "256"};
        // Copies the starting fields and changes only the type and the tick, so each row shows
        // just which fields that type writes or ignores.
        auto with = [d](const QString &type, bool checked = false) {
            InputFields f = d;
            f.type = type;
            f.checked = checked;
            return f;
        };
        // Attribute order is NAME, TYPE, VALUE, then a bare CHECKED. A checkbox writes VALUE even
        // when it is empty.
        QTest::newRow("Checkbox ticked, empty value")
            << InputFields{.type = "Checkbox", .name = "agree", .checked = true}
            << "<INPUT NAME=\"agree\" TYPE=\"Checkbox\" VALUE=\"\" CHECKED>";
        QTest::newRow("Checkbox") << with("Checkbox") << "<INPUT NAME=\"n\" TYPE=\"Checkbox\" VALUE=\"v\">";
        QTest::newRow("Radio ticked") << with("Radio", true) << "<INPUT NAME=\"n\" TYPE=\"Radio\" VALUE=\"v\" CHECKED>";
        // Only Checkbox and Radio honour the tick. Hidden drops CHECKED even when it is set.
        QTest::newRow("Hidden ignores the tick") << with("Hidden", true) << "<INPUT NAME=\"n\" TYPE=\"Hidden\" VALUE=\"v\">";
        QTest::newRow("Reset") << with("Reset") << "<INPUT NAME=\"n\" TYPE=\"Reset\" VALUE=\"v\">";
        QTest::newRow("Submit") << with("Submit") << "<INPUT NAME=\"n\" TYPE=\"Submit\" VALUE=\"v\">";
        // Image swaps VALUE for SRC and ALIGN and writes none of the size fields.
        QTest::newRow("Image has no VALUE") << with("Image") << "<INPUT NAME=\"n\" TYPE=\"Image\" SRC=\"s.gif\" ALIGN=\"Bottom\">";
        QTest::newRow("Password") << with("Password")
                                  << "<INPUT NAME=\"n\" TYPE=\"Password\" VALUE=\"v\" SIZE=\"50\" MAXLENGTH=\"256\">";
        QTest::newRow("Text") << with("Text") << "<INPUT NAME=\"n\" TYPE=\"Text\" VALUE=\"v\" SIZE=\"50\" MAXLENGTH=\"256\">";
        // Textarea puts width and height into one SIZE, joined by a comma: 50 and 1 become "50,1".
        QTest::newRow("Textarea joins width and height")
            << with("Textarea") << "<INPUT NAME=\"n\" TYPE=\"Textarea\" VALUE=\"v\" SIZE=\"50,1\" MAXLENGTH=\"256\">";
        // Fields that a type uses are written even when empty.
        QTest::newRow("empty fields still written")
            << InputFields{.type = "Text", .name = "q"} << "<INPUT NAME=\"q\" TYPE=\"Text\" VALUE=\"\" SIZE=\"\" MAXLENGTH=\"\">";
        // The type match is case-sensitive. An unknown type writes only NAME and TYPE.
        QTest::newRow("type in other case is unknown") << with("text") << "<INPUT NAME=\"n\" TYPE=\"text\">";
        QTest::newRow("unknown type") << with("Button") << "<INPUT NAME=\"n\" TYPE=\"Button\">";
    }
    void inputTagText()
    {
        QFETCH(InputFields, fields);
        QFETCH(QString, element);
        QCOMPARE(InputTagText(fields), element);
    }

    void eachInputTypeUsesItsFields()
    {
        // Nine type names in alphabetical order. These are the same nine types that the enabling
        // table of the window tests covers.
        QCOMPARE(inputTypeNames(), (QStringList{"Checkbox", "Hidden", "Image", "Password", "Radio",
                                                 "Reset", "Submit", "Text", "Textarea"}));
        const auto image = inputTypeUses("Image");
        // inputTypeUses gives per-field flags for a type. Image uses source and alignment but
        // neither value nor width.
        QVERIFY(image && !image->initialValue && image->source && image->alignment && !image->width);
        const auto area = inputTypeUses("Textarea");
        QVERIFY(area && area->width && area->maxLength && area->height && !area->checked);
        // Lower-case "checkbox" finds nothing, so the lookup is case-sensitive.
        QVERIFY(!inputTypeUses("checkbox"));
    }

    void selectBlockText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QString>("block");
        // The opening tag ends in CR LF, while each option line is a tab, <OPTION>, the text and a
        // bare LF. An empty height still writes SIZE="".
        QTest::newRow("two options, empty height")
            << "color" << "" << QStringList{"red", "green"} << false
            << "<SELECT NAME=\"color\" SIZE=\"\">\r\n\t<OPTION>red\n\t<OPTION>green\n</SELECT>";
        QTest::newRow("empty list") << "c" << "3" << QStringList{} << false << "<SELECT NAME=\"c\" SIZE=\"3\">\r\n</SELECT>";
        // MULTIPLE follows SIZE, and an option's surrounding blanks are kept.
        QTest::newRow("multiple after size") << "c" << "2" << QStringList{" a "} << true
                                             << "<SELECT NAME=\"c\" SIZE=\"2\" MULTIPLE>\r\n\t<OPTION> a \n</SELECT>";
    }
    void selectBlockText()
    {
        QFETCH(QString, name);
        QFETCH(QString, height);
        QFETCH(QStringList, options);
        QFETCH(bool, multiple);
        QFETCH(QString, block);
        QCOMPARE(SelectBlockText(name, height, options, multiple), block);
        // Exactly one carriage return, the one after the opening tag, whatever the number of
        // options.
        QCOMPARE(block.count(QChar(13)), 1);
    }
};

// Runs under a QCoreApplication with no GUI, which is enough for tests that only compose text.
QTEST_GUILESS_MAIN(TestDialogText)
#include "tst_dialogtext.moc"
