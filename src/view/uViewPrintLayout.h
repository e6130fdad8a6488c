#pragma once

#include <vector>

// The arithmetic of the wheel printout, in printer pixels: blocks of lines
// side by side across the page, the player's numbers on the first page, and
// how the lines fall onto pages.

struct tViewPrintMeasures
{
    int resolutionX = 0;
    int resolutionY = 0;
    int width = 0;  // printable width
    int height = 0; // printable height
    int lineHeight = 0;
    int rowHeight = 0;             // a grid row, at least a line
    std::vector<int> columnWidths; // the printed columns' texts
    int numberLines = 1;           // lines of the numbers section
};

// The lines one sheet prints: [firstLine, firstLine + lines) in sort order.
struct tViewPrintPage
{
    int firstLine = 0;
    int lines = 0;
    int rowsPerBlock = 0;
    bool numbers = false; // carries the numbers section
};

class tViewPrintLayout
{
public:
    explicit tViewPrintLayout(const tViewPrintMeasures& measures);

    int Pad() const { return pad_; }
    int Gap() const { return gap_; }
    int BlockWidth() const { return blockWidth_; }
    int Blocks() const { return blocks_; }
    // Left edge of block b from the printable area's left.
    int BlockLeft(int block) const { return gap_ + block * (blockWidth_ + gap_); }
    int HeadingHeight() const { return headingHeight_; }
    // The numbers section with the space below it.
    int NumbersHeight() const { return numbersHeight_; }
    // Lines per block below each block's heading row.
    int FirstRows() const { return firstRows_; }
    int LaterRows() const { return laterRows_; }
    int FirstCapacity() const { return firstRows_ * blocks_; }
    int LaterCapacity() const { return laterRows_ * blocks_; }

    // Pages of the whole printout of lines.
    int PageCount(int lines) const;
    // The sheets that print pages first..last of the whole printout (every
    // page when first is 0); the first sheet carries the numbers section and
    // the sheet with the last line spreads its lines evenly over the blocks.
    std::vector<tViewPrintPage> Sheets(int lines, int firstPage = 0, int lastPage = 0) const;

private:
    int pad_ = 0;
    int gap_ = 0;
    int blockWidth_ = 0;
    int blocks_ = 1;
    int headingHeight_ = 0;
    int numbersHeight_ = 0;
    int firstRows_ = 1;
    int laterRows_ = 1;
};

// Greedy wrap of pieces of the given widths into lines of at most width;
// the count of pieces on each line (at least one per line).
std::vector<int> WrapPieces(const std::vector<int>& widths, int width);
