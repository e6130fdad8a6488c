#pragma once

#include <QString>
#include <Qt>

#include <cstdint>
#include <utility>
#include <vector>

class tCdxFile;
class tSavedWheels;

// What the catalogue grid lists: the tab, the pick size on the buttons
// (power numbers included), the power count, the lottery's highest number
// and the ranges to stress.
struct tGridView
{
    int tab = 0;
    int pick = 6;
    int power = 0;
    bool allPicks = false;  // saved tab: every pick size
    int highestNumber = 99; // of the current lottery; 99 without one
    std::pair<int, int> numbersRange{0, 0};
    std::pair<int, int> costRange{0, 0};
    QString shortDate = QStringLiteral("MM/dd/yyyy"); // Qt date format of the saved dates

    friend bool operator==(const tGridView&, const tGridView&) = default;
};

constexpr quint32 kNoColour = 0xFFFFFFFF;
constexpr quint32 kCream = 0xFFFBF0;
constexpr quint32 kLightYellow = 0xFFFFDF;
constexpr quint32 kOutOfRange = 0x808080;

// Cell texts, hints, colours and alignment of the four tabs, computed on
// demand. Row 0 is the header row; on tabs 0..2 column 0 is fixed.
class tCatalogueGrid
{
public:
    tCatalogueGrid(const tCdxFile& catalogue, tSavedWheels& saved);

    // Takes the view and lists its wheels.
    void Build(const tGridView& view);
    const tGridView& View() const { return view_; }

    int RowCount() const;
    int ColumnCount() const;
    int FixedColumns() const { return view_.tab == 3 ? 0 : 1; }
    bool SelectsRows() const { return view_.tab != 0; }

    QString Text(int row, int column) const;
    QString Hint(int row, int column) const;
    // 0xRRGGBB, or kNoColour for header and fixed cells.
    quint32 Background(int row, int column) const;
    Qt::Alignment Alignment(int column) const;
    // A gray line under the row (tabs 1 and 2).
    bool LineBelow(int row) const;
    // The text whose width the column takes; empty for the column that takes the rest.
    QString WidthSample(int column) const;

    // The key the cell stands for; 0 for none.
    uint32_t Key(int row, int column) const;
    // Power count of the row's wheel: the view's, or the saved wheel's own.
    int PowerOf(int row) const;
    // The saved store's entry of a row on the saved tab; -1 for none.
    int SavedEntry(int row) const;
    // The row the grid scrolls to for the tab's range; 0 for none.
    int RangeRow() const;
    // Tab 0: the catalogue's guarantee index of a column; -1 outside.
    int guaranteeOf(int column) const;

private:
    QString guaranteeText(int row, int column) const;
    QString listText(int row, int column) const;
    QString savedText(int row, int column) const;
    QString headerHint(int column) const;
    QString guaranteeHint(int row, int column) const;
    QString listHint(int row, int column) const;
    QString savedHint(int row, int column) const;
    // The column of tabs 1 and 2 that shows what (0 ## .. 5 System#).
    int listField(int column) const;
    bool outOfRange(int row) const;
    int savedCount() const;

    const tCdxFile& catalogue_;
    tSavedWheels& saved_;
    tGridView view_;
    std::vector<uint32_t> keys_;  // rows 1.. of tabs 1 and 2
    std::vector<int> guarantees_; // columns 1.. of tab 0
};

// Description text shown for a saved wheel: what follows its first "}", trimmed.
QString SavedDescription(const QString& reference);
// The lottery name of a saved wheel's lotto entry ("name;state"); "None" for no lotto.
QString SavedHistoryName(const QString& lottoText);
