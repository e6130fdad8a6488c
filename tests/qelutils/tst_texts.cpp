/*
 * Runs the text helpers through tables of input and expected result, with weight on the edges:
 * empty text, missing delimiters, unmatched marks and numbers out of range. SplitToken and NextInt
 * also shorten the text they are given, so their tests check both the result and what remains.
 * Positions and field numbers in these helpers count from 1, and a search without a hit gives 0.
 */
#include "qelutils/qelutils.h"

#include <gtest/gtest.h>

namespace {

struct tTextCase
{
    QString input;
    QString expected;
};

TEST(QelTexts, SplitTokenAndNextIntConsumeUpToTheDelimiter)
{
    // A delimiter may be longer than one character. Without one in the text, the whole text
    // becomes the token and nothing remains.
    struct tSplit
    {
        QString text, delimiter, token, rest;
    } splits[] = {
        {"a,b,c", ",", "a", "b,c"},
        {"abc", ",", "abc", ""},
        {"key::value", "::", "key", "value"},
        {"", ",", "", ""},
    };
    for (tSplit c : splits) {
        QString text = c.text;
        EXPECT_EQ(SplitToken(text, c.delimiter), c.token) << qPrintable(c.text);
        EXPECT_EQ(text, c.rest) << qPrintable(c.text);
    }
    // The delimiters form a set and the first one met ends the number: "7,8;9" gives 7 and leaves
    // "8;9". A part without a number gives 0 but is still consumed.
    struct tNext
    {
        QString text;
        int value;
        QString rest;
    } nexts[] = {{"12;34", 12, "34"}, {"x", 0, ""}, {"7,8;9", 7, "8;9"}, {";5", 0, "5"}};
    for (tNext c : nexts) {
        // The call shortens its argument, so it works on a copy and the row keeps its input for
        // the failure message.
        QString text = c.text;
        EXPECT_EQ(NextInt(text, QStringLiteral(";,")), c.value) << qPrintable(c.text);
        EXPECT_EQ(text, c.rest) << qPrintable(c.text);
    }
}

TEST(QelTexts, LenientNumbersReadTheFirstNumberInTheText)
{
    // Text before the number is skipped and a comma between digits is ignored, so "1,234" gives
    // 1234. A minus counts only right before a digit, which makes "--5" zero. Too large a number
    // keeps its low 31 bits: 99999999999 becomes 1215752191.
    struct tInt
    {
        QString text;
        qint32 value;
    } ints[] = {
        {"abc12def", 12}, {" -7", -7},     {"--5", 0},
        {"12:30", 12},    {"1,234", 1234}, {"", 0},
        {"-", 0},         {"x,5", 5},      {"99999999999", qint32(99999999999LL & 0x7FFFFFFF)},
    };
    for (tInt c : ints)
        EXPECT_EQ(LenientInt(c.text), c.value) << qPrintable(c.text);

    struct tFloat
    {
        QString text;
        double value;
    } floats[] = {{"cost 1,234.50 $", 1234.5},
                  {"-0.25", -0.25},
                  {"1.5E3", 1500.0},
                  {"xE", 0.0},
                  {"abc", 0.0},
                  {"-", 0.0}};
    for (tFloat c : floats)
        EXPECT_DOUBLE_EQ(LenientFloat(c.text), c.value) << qPrintable(c.text);
}

TEST(QelTexts, SearchingAndReplacing)
{
    // The last "ab" in "abcab" starts at the fourth character, counted from 1.
    EXPECT_EQ(LastPos(QStringLiteral("ab"), QStringLiteral("abcab")), 4);
    EXPECT_EQ(LastPos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(LastPos(QString(), QStringLiteral("abc")), 0);
    EXPECT_EQ(LastPos(QStringLiteral("abcd"), QStringLiteral("abc")), 0);
    // Matches do not overlap: "aaaaa" holds two separate pairs, not four.
    EXPECT_EQ(CountOf(QStringLiteral("aa"), QStringLiteral("aaaaa")), 2);
    EXPECT_EQ(CountOf(QString(), QStringLiteral("aaa")), 0);

    // Replacing repeats until the old text is gone: four spaces become two, then one.
    EXPECT_EQ(ReplaceAll(QStringLiteral("a    b  c"), QStringLiteral("  "), QStringLiteral(" ")),
              QStringLiteral("a b c"));
    // A new text holding the old one is replaced once instead of forever.
    EXPECT_EQ(ReplaceAll(QStringLiteral("a-b"), QStringLiteral("-"), QStringLiteral("--")),
              QStringLiteral("a--b"));
    EXPECT_EQ(ReplaceAll(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(QelTexts, QuotesAndMarks)
{
    // Text that already holds a quote is returned unchanged, and empty text becomes a pair of
    // quotes.
    const tTextCase quoted[] = {{"abc", "\"abc\""}, {"a\"b", "a\"b"}, {"", "\"\""}};
    for (const tTextCase& c : quoted)
        EXPECT_EQ(Quoted(c.input), c.expected);
    // White space around the text goes first. After an opening quote the text runs to the closing
    // one, which drops " -a", or to the end if there is none.
    const tTextCase unquoted[] = {
        {"  \"C:/x y/z\" -a\t", "C:/x y/z"}, {" plain\r\n", "plain"}, {"\"open", "open"}};
    for (const tTextCase& c : unquoted)
        EXPECT_EQ(Unquoted(c.input), c.expected);

    // With a pair of marks, TextBetween needs the opening one and runs to the end without a
    // closing one, so "a(bc" gives "bc". TextInside needs the closing one and can start at the
    // beginning, so "ab)c" gives "ab". With a single mark, TextBetween stops at its next
    // occurrence and TextInside goes on past it.
    struct tMarks
    {
        QString text, marks, between, inside;
    } marks[] = {
        {"a(b)c(d)", "()", "b", "b"}, {"abc", "()", "", ""},    {"a(bc", "()", "bc", ""},
        {"x)a(b", "()", "b", ""},     {"ab)c", "()", "", "ab"}, {"say \"hi\" now", "\"", "hi", "hi\" now"},
        {"", "()", "", ""},           {"a(b)", "", "", ""},
    };
    for (const tMarks& c : marks) {
        EXPECT_EQ(TextBetween(c.text, c.marks), c.between) << qPrintable(c.text);
        EXPECT_EQ(TextInside(c.text, c.marks), c.inside) << qPrintable(c.text);
    }
    EXPECT_EQ(AfterLast(QStringLiteral("a/b/c.zvh"), u'/'), QStringLiteral("c.zvh"));
    // Without the mark the whole text comes back, here and in BeforeFirst.
    EXPECT_EQ(AfterLast(QStringLiteral("abc"), u'/'), QStringLiteral("abc"));
    EXPECT_EQ(BeforeFirst(QStringLiteral("NY.Lotto.zvh"), u'.'), QStringLiteral("NY"));
    EXPECT_EQ(BeforeFirst(QStringLiteral("abc"), u'.'), QStringLiteral("abc"));
}

TEST(QelTexts, CsvFieldsTagsAndTitleCase)
{
    const QString line = QStringLiteral("1,\"Smith, J\",,\"x\"\"y\",last");
    // A comma inside quotes does not split. The outer quotes are removed, but doubled quotes
    // inside stay doubled. Field 6 lies past the end and is empty.
    const QString fields[] = {"1", "Smith, J", "", "x\"\"y", "last", ""};
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(CsvField(line, u',', n), fields[n - 1]) << n;

    EXPECT_EQ(StripTags(QStringLiteral("<b>12</b>-<font color=\"red\">34</font>")), QStringLiteral("12-34"));
    // Nested tags are counted: the text is kept again after the second ">", and the third one,
    // which closes nothing, stays.
    EXPECT_EQ(StripTags(QStringLiteral("a<x<y>z>b>c")), QStringLiteral("ab>c"));

    // A letter after a space, hyphen or apostrophe gets a capital. After digits it stays small in
    // "2by2" but is raised in "10x", where it ends the word.
    const tTextCase titles[] = {
        {"new york lotto", "New York Lotto"},
        {"pick-3", "Pick-3"},
        {"MEGA MILLIONS", "Mega Millions"},
        {"o'hare", "O'Hare"},
        {"2by2", "2by2"},
        {"10x cash", "10X Cash"},
        {"québec 49", "Québec 49"},
        {"", ""},
    };
    for (const tTextCase& c : titles)
        EXPECT_EQ(TitleCase(c.input), c.expected) << qPrintable(c.input);
}

TEST(QelTexts, NumberTexts)
{
    EXPECT_EQ(TwoDigits(7), QStringLiteral("07"));
    EXPECT_EQ(TwoDigits(42), QStringLiteral("42"));
    const quint8 numbers[] = {3, 17, 42};
    EXPECT_EQ(NumbersText(numbers, 3, u'-'), QStringLiteral("03-17-42"));
    EXPECT_EQ(NumbersText(numbers, 0, u'-'), QString());
    // Bit 0 stands for number 1, so the set bits 0, 2 and 31 give 1, 3 and 32.
    EXPECT_EQ(BitNumbersText(0x80000005u), QStringLiteral("1,3,32"));
    EXPECT_EQ(BitNumbersText(0), QString());
    EXPECT_EQ(Spaces(3), QStringLiteral("   "));
    EXPECT_EQ(Spaces(-1), QString());
    EXPECT_EQ(IntText(-12), QStringLiteral("-12"));

    // The low bits of flags hold the smallest width, 0x8000 pads with zeros instead of spaces and
    // 0x4000 groups thousands. Commas and the sign count towards the width: 1234 with 0x4007 gets
    // two spaces to reach seven characters. A longer number is not cut.
    struct tFormat
    {
        qint64 n;
        int flags;
        QString text;
    } formats[] = {
        {7, 0x8003, "007"},
        {7, 3, "  7"},
        {1234567, 0x4000, "1,234,567"},
        {1234, 0x4007, "  1,234"},
        {-5, 0x8003, "-05"},
        {12345, 2, "12345"},
        {0, 0, "0"},
    };
    for (const tFormat& c : formats)
        EXPECT_EQ(FormatInt(c.n, c.flags), c.text) << c.n << " " << c.flags;

    EXPECT_EQ(PluralS(1), QString());
    EXPECT_EQ(PluralS(0), QStringLiteral("s"));
    EXPECT_EQ(PluralS(2), QStringLiteral("s"));
    EXPECT_EQ(NumberWord(0), QStringLiteral("No"));
    EXPECT_EQ(NumberWord(10), QStringLiteral("Ten"));
    // Words exist for 0 to 10; outside that range the result is empty.
    EXPECT_EQ(NumberWord(11), QString());
    EXPECT_EQ(NumberWord(-1), QString());
}

TEST(QelTexts, CharacterClassesAndHexadecimal)
{
    EXPECT_TRUE(IsAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(IsAllDigits(QString()));
    EXPECT_FALSE(IsAllDigits(QStringLiteral("12a")));
    EXPECT_TRUE(IsLetter(u'z'));
    EXPECT_FALSE(IsLetter(u'é'));
    // Empty text passes here, unlike in IsAllDigits, so a caller that needs a digit must check for
    // it.
    EXPECT_TRUE(IsUpperHex(QString()));
    EXPECT_TRUE(IsUpperHex(QStringLiteral("09AF")));
    EXPECT_FALSE(IsUpperHex(QStringLiteral("0a")));

    // One leading "$" or "#" is skipped, and reading stops at the first character that is not a
    // hex digit, so "1aG7" gives 0x1A. Only the last eight digits fit in 32 bits, and FFFFFFFF
    // comes out as -1 because the result is signed.
    struct tHex
    {
        QString text;
        qint32 value;
    } hex[] = {
        {"$00FF00", 0x00FF00},     {"#ff", 0xFF},    {"1aG7", 0x1A}, {"", 0}, {"$$1", 0},
        {"123456789", 0x23456789}, {"FFFFFFFF", -1}, {"1:2", 1},
    };
    for (const tHex& c : hex)
        EXPECT_EQ(HexToInt(c.text), c.value) << qPrintable(c.text);

    EXPECT_EQ(HexToCard(QStringLiteral("FFFFFFFF"), 8), 0xFFFFFFFFu);
    // The second argument limits how many digits are read from the left. Unlike HexToInt, this
    // function does not skip a "$", so "$12" gives 0.
    EXPECT_EQ(HexToCard(QStringLiteral("12345678"), 4), 0x1234u);
    EXPECT_EQ(HexToCard(QStringLiteral("ab"), 8), 0xABu);
    EXPECT_EQ(HexToCard(QStringLiteral("$12"), 3), 0u);
    try {
        HexToCard(QStringLiteral("1"), 9);
        // Reached only if nothing was thrown; without this line a missing exception would go
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const EQelUtils& e) {
        EXPECT_STREQ(e.what(), "HexToCard cannot use length greater than 8");
    }
}

} // namespace
