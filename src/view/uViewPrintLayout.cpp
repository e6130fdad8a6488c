/*
 * Turns printer measures into a block grid and then cuts a run of lines into sheets. The
 * constructor fixes the blocks across and the rows down, and page counting and sheet splitting
 * both work from the capacities that follow from them.
 */
#include "view/uViewPrintLayout.h"

#include <algorithm>

tViewPrintLayout::tViewPrintLayout(const tViewPrintMeasures& m)
{
    pad_ = m.resolutionX / 16;
    const int gap = m.resolutionX / 6;
    for (const int width : m.columnWidths)
        blockWidth_ += width + 2 * pad_ + 2;
    blocks_ = std::max(1, m.width / std::max(1, blockWidth_ + gap));
    // The leftover width goes into one gap more than there are blocks, so a gap can end up
    // narrower than the one used for fitting: width 4800, blocks of 1100 and a gap of 100 give 4
    // blocks and gaps of 400 / 5 = 80.
    gap_ = std::max(0, (m.width - blocks_ * blockWidth_) / (blocks_ + 1));

    const int line = std::max(1, m.lineHeight);
    const int row = std::max(line, m.rowHeight);
    headingHeight_ = m.resolutionY * 3 / 4 + line;
    numbersHeight_ = (m.numberLines + 2) * line + m.resolutionY / 6;
    // One row of each block is its heading.
    firstRows_ = std::max(1, (m.height - headingHeight_ - numbersHeight_) / row - 1);
    laterRows_ = std::max(1, (m.height - headingHeight_) / row - 1);
}

int tViewPrintLayout::PageCount(int lines) const
{
    if (lines <= FirstCapacity())
        return 1;
    return 1 + (lines - FirstCapacity() + LaterCapacity() - 1) / LaterCapacity();
}

std::vector<tViewPrintPage> tViewPrintLayout::Sheets(int lines, int firstPage, int lastPage) const
{
    int from = 0;
    int to = lines;
    if (firstPage >= 1) {
        const auto pageStart = [this](int page) {
            return page <= 1 ? 0 : FirstCapacity() + (page - 2) * LaterCapacity();
        };
        from = std::min(lines, pageStart(firstPage));
        if (lastPage >= firstPage)
            to = std::min(lines, pageStart(lastPage + 1));
    }
    std::vector<tViewPrintPage> sheets;
    for (int at = from; at < to;) {
        tViewPrintPage sheet;
        sheet.numbers = sheets.empty();
        sheet.firstLine = at;
        sheet.rowsPerBlock = sheet.numbers ? firstRows_ : laterRows_;
        const int capacity = sheet.rowsPerBlock * blocks_;
        const int remaining = to - at;
        if (remaining <= capacity) {
            sheet.rowsPerBlock = (remaining + blocks_ - 1) / blocks_;
            sheet.lines = remaining;
        } else {
            sheet.lines = capacity;
        }
        at += sheet.lines;
        sheets.push_back(sheet);
    }
    return sheets;
}

std::vector<int> WrapPieces(const std::vector<int>& widths, int width)
{
    std::vector<int> counts;
    int used = 0;
    for (const int piece : widths) {
        // A piece wider than the line stays on a line of its own, since a break needs something
        // already placed.
        if (counts.empty() || (used + piece > width && used > 0)) {
            counts.push_back(0);
            used = 0;
        }
        ++counts.back();
        used += piece;
    }
    return counts;
}
