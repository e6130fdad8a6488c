/*
 * Measures how well a wheel's tickets match sets of b correct positions, for b from the pick down
 * to 1. The tCoverageRun constructor turns the tickets into 64-bit masks and lays out one row per
 * b; Step then takes one choice of positions after another, counts its best match in the current
 * row and moves to the next row when the total is reached. Choices are either listed in full or
 * drawn at random. The remaining functions turn the finished counts into shares and text.
 */
#include "engine/uCoverage.h"

#include "engine/BaseWheel.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace {

uint64_t choose(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    uint64_t result = 1;
    // Multiplying before dividing keeps each division exact, as the result is C(n - k + i, i)
    // after step i: choose(6, 3) goes 4, 10, 20.
    for (int i = 1; i <= k; ++i)
        result = result * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return result;
}

// splitmix64: the same sequence on every platform for a seed.
uint64_t nextRandom(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t below(uint64_t& state, uint64_t bound)
{
    // The high half of the 128-bit product scales the random value to 0..bound - 1: 2^63 with
    // bound 10 gives 5.
    return static_cast<uint64_t>((static_cast<unsigned __int128>(nextRandom(state)) * bound) >> 64);
}

// The most positions of mask any ticket holds, stopping at all b of them;
// built twice so processors with a popcount instruction use it.
__attribute__((target_clones("popcnt", "default"))) int bestMatch(const std::vector<uint64_t>& tickets,
                                                                  uint64_t mask, int b)
{
    int best = 0;
    for (uint64_t ticket : tickets) {
        best = std::max(best, std::popcount(ticket & mask));
        if (best == b)
            break;
    }
    return best;
}

std::vector<int> positionsOf(uint64_t mask)
{
    std::vector<int> positions;
    for (int p = 0; mask != 0; ++p, mask >>= 1)
        if (mask & 1)
            positions.push_back(p + 1);
    return positions;
}

// A share in per cent: one decimal, two below 1 %.
QString percent(double share)
{
    const double value = 100 * share;
    return QString::number(value, 'f', value < 1 ? 2 : 1);
}

} // namespace

// For pick 6 of 49 numbers the choices add up to 16122225, so up to 37 tickets stay within
// kCoverageExactWork and 38 exceed it.
uint64_t CoverageExactWork(const tBaseWheel& wheel)
{
    uint64_t choices = 0;
    for (int b = 1; b <= wheel.Pick(); ++b)
        choices += choose(wheel.Numbers(), b);
    return choices * static_cast<uint64_t>(wheel.Combinations());
}

tCoverageRun::tCoverageRun(const tBaseWheel& wheel, int samples, uint64_t seed)
    : numbers_(wheel.Numbers()), random_(seed)
{
    // Must precede the shifts below, which have room for positions 1..64 only.
    if (numbers_ > kCoverageMostNumbers || wheel.PowerCount() != 0)
        throw std::invalid_argument("coverage takes a wheel of at most 64 numbers without power numbers");
    for (int j = 1; j <= wheel.Combinations(); ++j) {
        uint64_t mask = 0;
        for (int q = 1; q <= wheel.Pick(); ++q)
            mask |= uint64_t{1} << (wheel.Position(j, q) - 1);
        tickets_.push_back(mask);
    }
    const uint64_t exactWork = CoverageExactWork(wheel);
    result_.exact = samples == 0 && exactWork <= kCoverageExactWork;
    result_.samples = result_.exact ? 0 : (samples > 0 ? samples : kCoverageDefaultSamples);
    // A guarantee of m = 3 in pick 6 gives level 4; with m equal to the pick there is no higher
    // level to miss.
    result_.holeLevel = wheel.M() < wheel.Pick() ? wheel.M() + 1 : 0;
    for (int b = wheel.Pick(); b >= 1; --b) {
        tCoverageRow row;
        row.b = b;
        row.total = result_.exact ? choose(numbers_, b) : static_cast<uint64_t>(result_.samples);
        row.best.assign(static_cast<std::size_t>(b) + 1, 0);
        // Counted in ticket evaluations, the unit Step adds to doneWork_, so that Progress can
        // divide the two.
        totalWork_ += row.total * tickets_.size();
        result_.rows.push_back(std::move(row));
    }
    startRow();
}

// Sets up the row's first choice, positions 0..b - 1, which is also the first in lexicographic
// order. The size given to choice_ tells nextChoice and drawChoice what b is. Sampled runs replace
// the mask with a random one at once.
void tCoverageRun::startRow()
{
    doneInRow_ = 0;
    if (Done())
        return;
    const int b = result_.rows[static_cast<std::size_t>(row_)].b;
    choice_.resize(static_cast<std::size_t>(b));
    mask_ = 0;
    for (int i = 0; i < b; ++i) {
        choice_[static_cast<std::size_t>(i)] = i;
        mask_ |= uint64_t{1} << i;
    }
    if (!result_.exact)
        drawChoice();
}

// The next b-subset of 0..N-1 in lexicographic order; false after the last.
bool tCoverageRun::nextChoice()
{
    const int b = static_cast<int>(choice_.size());
    int i = b - 1;
    // Finds the last place that can still rise; those after it already hold their highest values.
    // With N = 5 and b = 3, {0, 3, 4} stops at the 0 and becomes {1, 2, 3}.
    while (i >= 0 && choice_[static_cast<std::size_t>(i)] == numbers_ - b + i)
        --i;
    if (i < 0)
        return false;
    ++choice_[static_cast<std::size_t>(i)];
    for (int t = i + 1; t < b; ++t)
        choice_[static_cast<std::size_t>(t)] = choice_[static_cast<std::size_t>(t) - 1] + 1;
    mask_ = 0;
    for (int p : choice_)
        mask_ |= uint64_t{1} << p;
    return true;
}

// A uniform random b-subset: the first b of a partial shuffle.
void tCoverageRun::drawChoice()
{
    std::vector<int> pool(static_cast<std::size_t>(numbers_));
    for (int p = 0; p < numbers_; ++p)
        pool[static_cast<std::size_t>(p)] = p;
    mask_ = 0;
    // Each draw comes from the part of the pool not yet used, so the b positions are distinct.
    // Only mask_ is set; choice_ keeps its old contents.
    for (std::size_t i = 0; i < choice_.size(); ++i) {
        const std::size_t pick = i + below(random_, pool.size() - i);
        std::swap(pool[i], pool[pick]);
        mask_ |= uint64_t{1} << pool[i];
    }
}

void tCoverageRun::countChoice(uint64_t mask)
{
    tCoverageRow& row = result_.rows[static_cast<std::size_t>(row_)];
    const int best = bestMatch(tickets_, mask, row.b);
    ++row.best[static_cast<std::size_t>(best)];
    // Rows with b below the hole level are left out because they could not reach it whatever the
    // tickets. holes counts each miss, while firstHoles stops at kCoverageHolesShown.
    if (result_.holeLevel > 0 && row.b >= result_.holeLevel && best < result_.holeLevel) {
        ++row.holes;
        if (row.firstHoles.size() < kCoverageHolesShown)
            row.firstHoles.push_back(positionsOf(mask));
    }
}

// Work is checked between choices, so a call may run over by part of one choice. State stays in
// the members and the next call goes on from there.
bool tCoverageRun::Step(uint64_t work)
{
    uint64_t done = 0;
    while (!Done() && done < work) {
        countChoice(mask_);
        done += tickets_.size();
        ++doneInRow_;
        // The total is tested first, so no choice is prepared after the row's last. In a sampled
        // run startRow makes the first draw and this line the others, which gives exactly total
        // draws.
        const bool more = doneInRow_ < result_.rows[static_cast<std::size_t>(row_)].total &&
                          (result_.exact ? nextChoice() : (drawChoice(), true));
        if (!more) {
            ++row_;
            startRow();
        }
    }
    doneWork_ += done;
    return Done();
}

double tCoverageRun::Progress() const
{
    // The zero test avoids a division by zero for a wheel without tickets.
    return totalWork_ == 0 || Done() ? 1.0 : static_cast<double>(doneWork_) / static_cast<double>(totalWork_);
}

tCoverage ComputeCoverage(const tBaseWheel& wheel, int samples, uint64_t seed)
{
    tCoverageRun run(wheel, samples, seed);
    while (!run.Step(kCoverageExactWork)) {
    }
    return run.Result();
}

// The interval stays useful at the ends: a count of 0 in 20000 gives 0 to about 0.00019 rather
// than a width of zero. An empty total gives all zeros.
tShare CoverageShare(uint64_t count, uint64_t total)
{
    if (total == 0)
        return {};
    const double n = static_cast<double>(total);
    const double p = static_cast<double>(count) / n;
    const double z = 1.96;
    const double z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

QString CoverageText(const tCoverage& coverage)
{
    QStringList lines;
    for (const tCoverageRow& row : coverage.rows)
        for (int j = row.b; j >= 0; --j)
            if (row.best[static_cast<std::size_t>(j)] != 0)
                lines << QStringLiteral("%1\t%2\t%3\t%4")
                             .arg(row.b)
                             .arg(j)
                             .arg(row.best[static_cast<std::size_t>(j)])
                             .arg(row.total);
    lines << (coverage.exact ? QStringLiteral("exact") : QStringLiteral("sampled %1").arg(coverage.samples));
    return lines.join('\n') + QLatin1Char('\n');
}

QString CoverageCellText(const tCoverage& coverage, const tCoverageRow& row, int j)
{
    const uint64_t count = row.best[static_cast<std::size_t>(j)];
    if (count == 0)
        return QString();
    // An exact count of 50 in 200 reads "50 (25.0 %)"; a sampled one shows its share and interval
    // without the count.
    const tShare share = CoverageShare(count, row.total);
    if (coverage.exact)
        return QStringLiteral("%1 (%2 %)").arg(count).arg(percent(share.share));
    return QStringLiteral("%1 % (%2-%3)").arg(percent(share.share), percent(share.low), percent(share.high));
}

QString CoverageModeText(const tCoverage& coverage)
{
    if (coverage.exact)
        return QStringLiteral("Exact: every choice of the correct numbers counted.");
    return QStringLiteral("Sampled: %1 random choices of the correct numbers per row; the 95 % interval "
                          "in brackets.")
        .arg(coverage.samples);
}

QStringList CoverageHolesLines(const tCoverage& coverage)
{
    QStringList lines;
    if (coverage.holeLevel == 0)
        return lines;
    for (const tCoverageRow& row : coverage.rows) {
        if (row.b < coverage.holeLevel)
            continue;
        lines << QStringLiteral("%1 right without a %2-match: %3 of %4%5")
                     .arg(row.b)
                     .arg(coverage.holeLevel)
                     .arg(row.holes)
                     .arg(row.total)
                     .arg(coverage.exact ? QString() : QStringLiteral(" sampled"));
        // The line above gives the full number of holes, but at most kCoverageHolesShown are
        // listed here. Positions are padded to two digits, so 3, 17 and 24 read "03-17-24".
        for (const std::vector<int>& hole : row.firstHoles) {
            QStringList positions;
            for (int p : hole)
                positions << QStringLiteral("%1").arg(p, 2, 10, QLatin1Char('0'));
            lines << QStringLiteral("  ") + positions.join('-');
        }
    }
    return lines;
}
