#pragma once
// What every markwell benchmark sets up before its QApplication: large blocks get huge pages
// as in the program (BENCH_PLAIN_MALLOC=1 measures without), no display is needed, and Check
// Page finds its checker.

#include "memorytuning.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

inline void prepareBenchmarkProcess()
{
    if (qEnvironmentVariableIsSet("BENCH_PLAIN_MALLOC"))
        setHugePagesForLargeBlocks(false);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef MARKWELL_PAGECHECK_PROGRAM
    // Check Page's checker as built, which is not beside the benchmark.
    if (qEnvironmentVariableIsEmpty("MARKWELL_PAGECHECK"))
        qputenv("MARKWELL_PAGECHECK", MARKWELL_PAGECHECK_PROGRAM);
#endif
}

// A page of about `size` bytes: `head`, then `unit` again and again, then `tail`.
inline QByteArray repeatedPage(QByteArrayView head, QByteArrayView unit, QByteArrayView tail, qsizetype size)
{
    QByteArray doc;
    doc.reserve(size + 256);
    doc += head;
    while (doc.size() < size - 200)
        doc += unit;
    doc += tail;
    return doc;
}

// About `size` bytes of HTML: sections of nested DIVs and lists holding paragraphs, all
// inside one BODY whose end tag is far out of reach of its start tag.
inline QByteArray tagsPage(qsizetype size)
{
    const QByteArray section = QStringLiteral(
        "<DIV class=\"section\">\r\n<H2>Caf\u00E9 cr\u00E8me</H2>\r\n"
        "<P>Lorem ipsum dolor sit amet, <B>consectetur</B> <A HREF=\"page.htm?a=1&b=2\" title=\"a > b\">adipiscing</A> elit.<BR>\r\n"
        "<UL>\r\n<LI>one <I>item</I>\r\n<LI>two\r\n<LI>three</LI>\r\n</UL>\r\n"
        "<!-- a comment with <b>tags</b> in it -->\r\n"
        "<TABLE><TR><TD>a<TD>b</TR><TR><TD>c<TD>d</TR></TABLE>\r\n"
        "<P>Sed do eiusmod tempor \u201Cincididunt\u201D ut labore et dolore magna aliqua.\r\n"
        "</DIV>\r\n").toUtf8();
    return repeatedPage("<!DOCTYPE html>\r\n<HTML>\r\n<HEAD><TITLE>Large</TITLE></HEAD>\r\n<BODY>\r\n", section,
                        "</BODY>\r\n</HTML>\r\n", size);
}
