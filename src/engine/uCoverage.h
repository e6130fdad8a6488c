#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class tBaseWheel;

// How often a wheel does better than its guarantee: for b correct numbers
// among the wheel's, the distribution of the best ticket's matches over the
// choices of the correct numbers. Counted over every choice when that is
// cheap enough, else over a seeded random sample.

// Ticket evaluations (tickets x choices) up to which every choice is counted.
constexpr uint64_t kCoverageExactWork = 600'000'000;
constexpr int kCoverageDefaultSamples = 20'000;
constexpr int kCoverageHolesShown = 100;
// Positions are bits of a 64-bit mask.
constexpr int kCoverageMostNumbers = 64;

struct tCoverageRow
{
    int b = 0;
    uint64_t total = 0;         // C(N, b) when exact, else the sample size
    std::vector<uint64_t> best; // best[j]: choices whose best ticket matches exactly j, j = 0..b
    uint64_t holes = 0;         // choices that miss the hole level (best below it)
    std::vector<std::vector<int>> firstHoles; // the first of them, positions 1..N ascending
};

struct tCoverage
{
    bool exact = true;
    int samples = 0;                // the sample size when not exact
    int holeLevel = 0;              // the level just above the guarantee; 0 when there is none
    std::vector<tCoverageRow> rows; // b = pick down to 1
};

// Work of counting every choice: tickets x the sum of C(N, b) over b.
uint64_t CoverageExactWork(const tBaseWheel& wheel);

// Runs the count in steps so a window can handle its events between them.
class tCoverageRun
{
public:
    // samples > 0 samples that many choices per b even where exact is cheap;
    // samples == 0 counts exactly when cheap, else samples the default size.
    tCoverageRun(const tBaseWheel& wheel, int samples = 0, uint64_t seed = 1);

    // Does about work ticket evaluations; true when the count is complete.
    bool Step(uint64_t work);
    bool Done() const { return row_ >= rows(); }
    double Progress() const; // 0..1
    const tCoverage& Result() const { return result_; }

private:
    int rows() const { return static_cast<int>(result_.rows.size()); }
    void startRow();
    void countChoice(uint64_t mask);
    bool nextChoice();
    void drawChoice();

    std::vector<uint64_t> tickets_;
    int numbers_ = 0;
    tCoverage result_;
    int row_ = 0;
    uint64_t doneInRow_ = 0;
    uint64_t doneWork_ = 0;
    uint64_t totalWork_ = 0;
    std::vector<int> choice_; // positions 0..N-1 ascending
    uint64_t mask_ = 0;
    uint64_t random_ = 0;
};

// The whole count at once.
tCoverage ComputeCoverage(const tBaseWheel& wheel, int samples = 0, uint64_t seed = 1);

// The share of count in total with its 95 % interval (Wilson score).
struct tShare
{
    double share = 0;
    double low = 0;
    double high = 0;
};
tShare CoverageShare(uint64_t count, uint64_t total);

// One line per b and j with a non-zero count, "b\tj\tcount\ttotal", b and j
// descending; then "exact" or "sampled S".
QString CoverageText(const tCoverage& coverage);

// The cell of level j in a row: "count (share %)" when exact, "share % (low-high)"
// when sampled; empty for a count of 0.
QString CoverageCellText(const tCoverage& coverage, const tCoverageRow& row, int j);
// The line that says how the table was counted.
QString CoverageModeText(const tCoverage& coverage);
// The holes: per row at or above the hole level "b right without a j-match:
// count", then the first of them, each as its positions joined by "-".
QStringList CoverageHolesLines(const tCoverage& coverage);
