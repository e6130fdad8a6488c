/*
 * Checks RtfToHtml by comparing its complete output with the expected HTML. A table covers
 * formats, links, escapes, skipped groups and malformed input, and a separate test covers extreme
 * nesting. The cases share no state, so they can be added or reordered freely.
 */
#include "online/uRtfReader.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The name in what is printed when a case fails; html is read as UTF-8.
struct tRtfCase
{
    const char* what;
    const char* rtf;
    const char* html;
};

TEST(RtfReader, TurnsTheMessageSubsetIntoHtml)
{
    // One space after a control word belongs to the word, so "\\b0  c" leaves a single space
    // before c. Font sizes are in half points: 28 gives 14pt. Colour 1 is the entry after the
    // empty first one, and 255, 0, 16 becomes #ff0010. After \\bin3 the three bytes "}{x" are
    // data, the next brace closes the group, and only y remains.
    const tRtfCase cases[] = {
        {"paragraphs", "{\\rtf1 one\\par two}", "<p>one</p><p>two</p>"},
        {"empty paragraph", "{\\rtf1 a\\par\\par b}", "<p>a</p><p>&nbsp;</p><p>b</p>"},
        {"line break", "{\\rtf1 a\\line b}", "<p>a<br>b</p>"},
        {"bold on and off", "{\\rtf1 a \\b bold\\b0  c}",
         "<p>a <span style=\"font-weight:bold;\">bold</span> c</p>"},
        {"group ends a format", "{\\rtf1 {\\i x}y}", "<p><span style=\"font-style:italic;\">x</span>y</p>"},
        {"underline", "{\\rtf1 \\ul u\\ulnone n}",
         "<p><span style=\"text-decoration:underline;\">u</span>n</p>"},
        {"colour table", "{\\rtf1{\\colortbl ;\\red255\\green0\\blue16;}\\cf1 red\\cf0 x}",
         "<p><span style=\"color:#ff0010;\">red</span>x</p>"},
        {"font size", "{\\rtf1 \\fs28 big}", "<p><span style=\"font-size:14pt;\">big</span></p>"},
        {"fonts and pictures dropped", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\pict 0a0b}{\\*\\generator x;}t}",
         "<p>t</p>"},
        {"escapes", "{\\rtf1 \\{\\}\\\\ caf\\'e9 \\u8364?}", "<p>{}\\ caf\u00e9 \u20ac</p>"},
        {"html in text escaped", "{\\rtf1 <b>&}", "<p>&lt;b&gt;&amp;</p>"},
        {"hyperlink field",
         "{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"https://zentavo.test/a\"}}{\\fldrslt{here}}}.}",
         "<p>see <a href=\"https://zentavo.test/a\">here</a>.</p>"},
        {"link cut by a paragraph",
         "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"https://a.test/\"}}{\\fldrslt{x\\par y}}}}",
         "<p><a href=\"https://a.test/\">x</a></p><p>y</p>"},
        {"raw control characters dropped", "{\\rtf1 a\x01\tb}", "<p>ab</p>"},
        {"unsafe field link kept as text",
         "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"javascript:alert(1)\"}}{\\fldrslt{x}}}}", "<p>x</p>"},
        {"address in the text", "{\\rtf1 go to www.zentavo.test/news, now}",
         "<p>go to <a href=\"http://www.zentavo.test/news\">www.zentavo.test/news</a>, now</p>"},
        {"binary data skipped", "{\\rtf1 {\\*\\blipuid \\bin3 }{x}y}", "<p>y</p>"},
        {"unbalanced groups", "{\\rtf1 a}}}{b", "<p>ab</p>"},
    };
    for (const tRtfCase& c : cases)
        EXPECT_EQ(RtfToHtml(c.rtf), QString::fromUtf8(c.html)) << c.what;
}

TEST(RtfReader, DeepNestingStaysBounded)
{
    // A reader that called itself for each group could run out of stack on 100000 levels; the one
    // letter inside must still come through.
    const QByteArray deep = QByteArray(100000, '{') + "x" + QByteArray(100000, '}');
    EXPECT_EQ(RtfToHtml(deep), QStringLiteral("<p>x</p>"));
}

} // namespace
