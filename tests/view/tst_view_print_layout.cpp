#include "view/uViewPrintLayout.h"

#include <gtest/gtest.h>

namespace {

// 600 dpi, 7.5 x 10 inches printable, rows of 110 pixels, one line of numbers.
tViewPrintMeasures page(std::vector<int> columns)
{
    tViewPrintMeasures m;
    m.resolutionX = 600;
    m.resolutionY = 600;
    m.width = 4500;
    m.height = 6000;
    m.lineHeight = 100;
    m.rowHeight = 110;
    m.columnWidths = std::move(columns);
    return m;
}

const std::vector<int> kAllColumns{200, 1500, 250, 200, 200};
const std::vector<int> kLineAndCombination{200, 1500};

std::vector<std::vector<int>> sheets(const tViewPrintLayout& layout, int lines, int first = 0, int last = 0)
{
    std::vector<std::vector<int>> out;
    for (const tViewPrintPage& p : layout.Sheets(lines, first, last))
        out.push_back({p.firstLine, p.lines, p.rowsPerBlock, p.numbers ? 1 : 0});
    return out;
}

} // namespace

TEST(ViewPrintLayout, BlocksStandEvenlyAcrossThePage)
{
    const tViewPrintLayout all(page(kAllColumns));
    EXPECT_EQ(all.Pad(), 37);
    EXPECT_EQ(all.BlockWidth(), 2350 + 5 * (2 * 37 + 2));
    EXPECT_EQ(all.Blocks(), 1);
    EXPECT_EQ(all.Gap(), (4500 - 2730) / 2);

    // Without the three optional columns two blocks fit.
    const tViewPrintLayout narrow(page(kLineAndCombination));
    EXPECT_EQ(narrow.BlockWidth(), 1700 + 2 * 76);
    EXPECT_EQ(narrow.Blocks(), 2);
    EXPECT_EQ(narrow.Gap(), (4500 - 2 * 1852) / 3);
    EXPECT_EQ(narrow.BlockLeft(1), narrow.Gap() * 2 + 1852);

    // A block wider than the page still prints, at the left edge.
    const tViewPrintLayout wide(page({5000}));
    EXPECT_EQ(wide.Blocks(), 1);
    EXPECT_EQ(wide.Gap(), 0);
}

TEST(ViewPrintLayout, RowsLeaveRoomForHeadingNumbersAndBlockHeadings)
{
    tViewPrintMeasures m = page(kAllColumns);
    const tViewPrintLayout layout(m);
    EXPECT_EQ(layout.HeadingHeight(), 600 * 3 / 4 + 100);
    EXPECT_EQ(layout.NumbersHeight(), 3 * 100 + 600 / 6);
    EXPECT_EQ(layout.FirstRows(), (6000 - 550 - 400) / 110 - 1);
    EXPECT_EQ(layout.LaterRows(), (6000 - 550) / 110 - 1);
    m.numberLines = 3;
    EXPECT_EQ(tViewPrintLayout(m).FirstRows(), (6000 - 550 - 600) / 110 - 1);
}

TEST(ViewPrintLayout, PageCount)
{
    const tViewPrintLayout one(page(kAllColumns));         // 44 lines first, 48 later
    const tViewPrintLayout two(page(kLineAndCombination)); // 88 first, 96 later
    struct
    {
        const tViewPrintLayout& layout;
        int lines;
        int pages;
    } const cases[] = {
        {one, 1, 1},  {one, 44, 1}, {one, 45, 2},  {one, 92, 2},  {one, 93, 3},
        {two, 88, 1}, {two, 93, 2}, {two, 184, 2}, {two, 185, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.layout.PageCount(c.lines), c.pages)
            << c.lines << " lines, " << c.layout.Blocks() << " blocks";
}

TEST(ViewPrintLayout, SheetsSpreadTheLastPageAndFollowThePageRange)
{
    const tViewPrintLayout one(page(kAllColumns));
    const tViewPrintLayout two(page(kLineAndCombination));
    using tSheets = std::vector<std::vector<int>>; // first line, lines, rows per block, numbers
    EXPECT_EQ(sheets(one, 100), (tSheets{{0, 44, 44, 1}, {44, 48, 48, 0}, {92, 8, 8, 0}}));
    EXPECT_EQ(sheets(two, 100), (tSheets{{0, 88, 44, 1}, {88, 12, 6, 0}}));
    EXPECT_EQ(sheets(two, 13), (tSheets{{0, 13, 7, 1}}));
    EXPECT_EQ(sheets(one, 0), tSheets{});

    // Pages 2 to 3 of 200 lines: lines 44..139, the first sheet with the numbers.
    EXPECT_EQ(sheets(one, 200, 2, 3), (tSheets{{44, 44, 44, 1}, {88, 48, 48, 0}, {136, 4, 4, 0}}));
    EXPECT_EQ(sheets(one, 200, 1, 1), (tSheets{{0, 44, 44, 1}}));
    EXPECT_EQ(sheets(one, 60, 2, 9), (tSheets{{44, 16, 16, 1}}));
    EXPECT_EQ(sheets(one, 60, 5, 6), tSheets{});
}

TEST(ViewPrintLayout, WrapPieces)
{
    EXPECT_EQ(WrapPieces({30, 30, 30, 30}, 70), (std::vector<int>{2, 2}));
    EXPECT_EQ(WrapPieces({30, 30, 30, 30}, 120), (std::vector<int>{4}));
    EXPECT_EQ(WrapPieces({30, 50, 30}, 10), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(WrapPieces({}, 10), std::vector<int>{});
}
