#include "uMaxRows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <numeric>
#include <optional>
#include <thread>

// Every candidate set lies in the frame of one ticket (the "frame ticket"):
// an a-subset of it for the maximum rows, the ticket with one number swapped
// for an outside one for the extra row. Within a frame every ticket is reduced
// to the mask of frame positions it holds.
namespace {

constexpr tLevelCounts kNoRow = [] {
    tLevelCounts row{};
    row.fill(-1);
    return row;
}();

class tFrameScan
{
public:
    explicit tFrameScan(const tTicketBits& bits)
        : bits_(bits), pick_(bits.Pick()), full_((1u << bits.Pick()) - 1), frameOf_(bits.Count(), 0),
          spread_(std::size_t{1} << bits.Pick()), holding_(std::size_t{1} << bits.Pick()),
          meeting_(bits.Words()), outsideScore_(bits.Numbers() + 1), isTicket_(bits.Numbers() + 1)
    {
        result_.rows.fill(kNoRow);
        result_.extra = kNoRow;
    }

    void ScanFrame(int frameTicket)
    {
        SpreadOverFrame(frameTicket);
        UpdateMaxRows();
        if (pick_ >= 2)
            UpdateExtraRow(frameTicket);
    }

    tMaxRows Result() const
    {
        tMaxRows result = result_;
        for (tLevelCounts& row : result.rows)
            std::replace(row.begin(), row.end(), -1, 0);
        std::replace(result.extra.begin(), result.extra.end(), -1, 0);
        return result;
    }

private:
    // frameOf_[t] = frame positions held by ticket t (valid for tickets in
    // meeting_); spread_[w] = tickets with frame mask w; holding_[u] =
    // tickets holding every frame position of u.
    void SpreadOverFrame(int frameTicket)
    {
        const tTicket& frame = bits_.Tickets()[frameTicket];
        std::array<uint16_t, kMaxTableNumbers + 1> positionBit{};
        std::fill(meeting_.begin(), meeting_.end(), 0);
        for (int i = 0; i < pick_; ++i) {
            positionBit[frame[i]] = static_cast<uint16_t>(1u << i);
            const uint64_t* holding = bits_.Holding(frame[i]);
            for (int w = 0; w < bits_.Words(); ++w)
                meeting_[w] |= holding[w];
        }
        if (pick_ <= 2) // the extra row then also counts tickets outside the frame
            std::fill(meeting_.begin(), meeting_.end(), ~uint64_t{0});
        if (!meeting_.empty())
            meeting_.back() &= bits_.LastWordMask();
        std::fill(spread_.begin(), spread_.end(), 0);
        int met = 0;
        const tNumberSet& frameNumbers = bits_.Mask(frameTicket);
        ForEachBit(meeting_.data(), [&](int t) {
            uint16_t mask = 0;
            const tNumberSet& numbers = bits_.Mask(t);
            numbers.Common(frameNumbers).ForEach([&](int number) { mask |= positionBit[number]; });
            frameOf_[t] = mask;
            ++spread_[mask];
            ++met;
        });
        spread_[0] += bits_.Count() - met;
        usedMasks_.clear();
        for (unsigned w = 0; w <= full_; ++w) {
            if (spread_[w] != 0)
                usedMasks_.push_back(w);
        }
        holding_ = spread_;
        for (unsigned step = 1; step <= full_; step <<= 1) {
            for (unsigned block = 0; block <= full_; block += 2 * step) {
                for (unsigned u = block; u < block + step; ++u)
                    holding_[u] += holding_[u + step];
            }
        }
    }

    template <typename F>
    void ForEachBit(const uint64_t* words, F&& f) const
    {
        for (int w = 0; w < bits_.Words(); ++w) {
            for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + std::countr_zero(bits));
        }
    }

    // Exact counts of the frame positions `u` against every ticket.
    tLevelCounts SpreadCounts(unsigned u) const
    {
        tLevelCounts counts{};
        for (unsigned w : usedMasks_)
            counts[std::popcount(w & u)] += spread_[w];
        return counts;
    }

    void UpdateMaxRows()
    {
        for (unsigned u = 1; u <= full_; ++u) {
            const int size = std::popcount(u);
            tLevelCounts& best = result_.rows[size];
            if (holding_[u] < best[size])
                continue;
            const tLevelCounts counts = SpreadCounts(u);
            if (CompareLevels(counts, best, size) > 0)
                best = counts;
        }
    }

    // Candidates: the frame without position x plus an outside number y.
    void UpdateExtraRow(int frameTicket)
    {
        std::vector<int> close; // tickets holding at least pick - 2 frame positions
        ForEachBit(meeting_.data(), [&](int t) {
            if (std::popcount(frameOf_[t]) >= pick_ - 2)
                close.push_back(t);
        });
        tNumberSet frameMask = bits_.Mask(frameTicket);
        for (int x = 0; x < pick_; ++x) {
            const unsigned rest = full_ & ~(1u << x);
            std::fill(outsideScore_.begin(), outsideScore_.end(), 0);
            std::fill(isTicket_.begin(), isTicket_.end(), false);
            for (int t : close) {
                const int kept = std::popcount(frameOf_[t] & rest);
                if (kept < pick_ - 2 || frameOf_[t] == full_)
                    continue;
                for (uint8_t y : bits_.Tickets()[t]) {
                    if (frameMask.Has(y))
                        continue;
                    if (kept == pick_ - 1)
                        isTicket_[y] = true;
                    else
                        ++outsideScore_[y];
                }
            }
            std::optional<tLevelCounts> base; // counted once a candidate needs it
            for (int y = 1; y <= bits_.Numbers(); ++y) {
                if (frameMask.Has(y) || isTicket_[y])
                    continue;
                const int top = holding_[rest] + outsideScore_[y];
                if (top < result_.extra[pick_ - 1])
                    continue;
                if (!base)
                    base = SpreadCounts(rest);
                const tLevelCounts counts = SwappedCounts(*base, rest, y);
                if (CompareLevels(counts, result_.extra, pick_ - 1) > 0)
                    result_.extra = counts;
            }
        }
    }

    // Counts of (frame positions `rest`) + y from those of `rest` alone:
    // every ticket holding y meets the set in one more point.
    tLevelCounts SwappedCounts(tLevelCounts counts, unsigned rest, int y) const
    {
        const uint64_t* holding = bits_.Holding(y);
        int inFrame = 0;
        for (int w = 0; w < bits_.Words(); ++w) {
            for (uint64_t bits = holding[w] & meeting_[w]; bits != 0; bits &= bits - 1) {
                const int b = std::popcount(frameOf_[w * 64 + std::countr_zero(bits)] & rest);
                --counts[b];
                ++counts[b + 1];
                ++inFrame;
            }
        }
        const int outside = bits_.Degree(y) - inFrame;
        counts[0] -= outside;
        counts[1] += outside;
        return counts;
    }

    const tTicketBits& bits_;
    const int pick_;
    const unsigned full_;
    std::vector<uint16_t> frameOf_;
    std::vector<int> spread_;
    std::vector<int> holding_;
    std::vector<unsigned> usedMasks_;
    std::vector<uint64_t> meeting_;
    std::vector<int> outsideScore_; // tickets holding y and pick - 2 of the kept frame positions
    std::vector<char> isTicket_;    // the swapped set is itself a ticket
    tMaxRows result_;
};

// One frame per distinct ticket.
std::vector<int> DistinctTickets(const tTicketBits& bits)
{
    std::vector<int> order(bits.Count());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) { return bits.Mask(x) < bits.Mask(y); });
    order.erase(
        std::unique(order.begin(), order.end(), [&](int x, int y) { return bits.Mask(x) == bits.Mask(y); }),
        order.end());
    return order;
}

} // namespace

std::optional<tMaxRows> MaxRows(const tTicketBits& bits, tDeadline& deadline, int threads)
{
    const std::vector<int> frames = DistinctTickets(bits);
    std::vector<tMaxRows> found(std::max(threads, 1));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> aborted{false};
    const auto scanFrames = [&](int slot, tDeadline ownDeadline) {
        tFrameScan scan(bits);
        for (std::size_t i = next++; i < frames.size() && !aborted; i = next++) {
            if (ownDeadline.Passed())
                aborted = true;
            else
                scan.ScanFrame(frames[i]);
        }
        found[slot] = scan.Result();
    };
    {
        std::vector<std::jthread> workers;
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(scanFrames, t, deadline);
        scanFrames(0, deadline);
    }
    if (aborted)
        return std::nullopt;
    tMaxRows rows = found[0];
    for (const tMaxRows& other : found) {
        for (int a = 1; a <= bits.Pick(); ++a) {
            if (CompareLevels(other.rows[a], rows.rows[a], a) > 0)
                rows.rows[a] = other.rows[a];
        }
        if (CompareLevels(other.extra, rows.extra, bits.Pick() - 1) > 0)
            rows.extra = other.extra;
    }
    return rows;
}
