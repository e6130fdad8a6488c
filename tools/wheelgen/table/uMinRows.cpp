#include "uMinRows.h"

#include <algorithm>
#include <bit>

// Depth-first search over sets in the cumulative order: the counts N_j (tickets
// meeting the set in at least j points) only grow as the set grows, so a
// number whose addition already reaches the best vector can be dropped from the
// whole subtree. A greedy set with local improvement gives the first bound.
namespace {

constexpr int kPlanes = 4; // per-ticket counts up to 15

// Per-ticket counts of the numbers of a set held, bit-sliced over the tickets.
class tSetCounter
{
public:
    explicit tSetCounter(const tTicketBits& bits)
        : bits_(bits), words_(bits.Words()), planes_(kPlanes * words_, 0),
          exact_((kMaxTablePick + 1) * words_, 0)
    {
        Finish();
    }

    int Size() const { return size_; }
    const tLevelCounts& Cumulative() const { return cumulative_; }

    void CopyAdd(const tSetCounter& parent, int number)
    {
        const uint64_t* holding = bits_.Holding(number);
        for (int w = 0; w < words_; ++w) {
            uint64_t carry = holding[w];
            for (int p = 0; p < kPlanes; ++p) {
                const uint64_t plane = parent.planes_[p * words_ + w];
                planes_[p * words_ + w] = plane ^ carry;
                carry &= plane;
            }
        }
        size_ = parent.size_ + 1;
        Finish();
    }

    // Cumulative counts of the set plus `number` at level j (1..Size() + 1).
    int LevelWith(int j, int number) const
    {
        if (j > size_ + 1)
            return 0;
        const uint64_t* holding = bits_.Holding(number);
        const uint64_t* exact = &exact_[(j - 1) * words_];
        int gained = 0;
        for (int w = 0; w < words_; ++w)
            gained += std::popcount(holding[w] & exact[w]);
        return (j <= size_ ? cumulative_[j] : 0) + gained;
    }

    tLevelCounts With(int number) const
    {
        tLevelCounts counts{};
        for (int j = 1; j <= size_ + 1; ++j)
            counts[j] = LevelWith(j, number);
        return counts;
    }

private:
    // Tickets meeting the set in exactly b points, and the cumulative counts.
    void Finish()
    {
        cumulative_.fill(0);
        std::array<int, kMaxTablePick + 2> exactCount{};
        for (int w = 0; w < words_; ++w) {
            const uint64_t valid = w + 1 == words_ ? bits_.LastWordMask() : ~uint64_t{0};
            for (int b = 0; b <= size_; ++b) {
                uint64_t match = valid;
                for (int p = 0; p < kPlanes; ++p) {
                    const uint64_t plane = planes_[p * words_ + w];
                    match &= (b >> p) & 1 ? plane : ~plane;
                }
                exact_[b * words_ + w] = match;
                exactCount[b] += std::popcount(match);
            }
        }
        int atLeast = 0;
        for (int b = size_; b >= 1; --b) {
            atLeast += exactCount[b];
            cumulative_[b] = atLeast;
        }
    }

    const tTicketBits& bits_;
    int words_;
    int size_ = 0;
    std::vector<uint64_t> planes_;
    std::vector<uint64_t> exact_;
    tLevelCounts cumulative_{};
};

class tMinRowSearch
{
public:
    tMinRowSearch(const tTicketBits& bits, int size, tDeadline& deadline)
        : bits_(bits), size_(size), deadline_(deadline), counters_(size + 1, tSetCounter(bits)),
          candidates_(size + 1)
    {}

    std::optional<tLevelCounts> Run()
    {
        best_ = LocalImproved(GreedySet());
        std::vector<uint8_t> all;
        for (int number = 1; number <= bits_.Numbers(); ++number)
            all.push_back(static_cast<uint8_t>(number));
        Visit(0, all);
        if (aborted_)
            return std::nullopt;
        return ExactFromCumulative(best_, size_);
    }

private:
    struct tChoice
    {
        uint8_t number;
        int key; // lower = further below the best vector
    };

    std::vector<int> GreedySet()
    {
        std::vector<int> set;
        for (int d = 0; d < size_; ++d) {
            int chosen = 0;
            tLevelCounts chosenCounts{};
            for (int number = 1; number <= bits_.Numbers(); ++number) {
                if (std::find(set.begin(), set.end(), number) != set.end())
                    continue;
                const tLevelCounts counts = counters_[d].With(number);
                if (chosen == 0 || CompareLevels(counts, chosenCounts, d + 1) < 0) {
                    chosen = number;
                    chosenCounts = counts;
                }
            }
            set.push_back(chosen);
            counters_[d + 1].CopyAdd(counters_[d], chosen);
        }
        return set;
    }

    // Swaps one number of the set for an outside one while that lowers the vector.
    tLevelCounts LocalImproved(std::vector<int> set)
    {
        tLevelCounts best = counters_[size_].Cumulative();
        for (bool improved = true; improved;) {
            improved = false;
            for (int out = 0; out < size_ && !improved; ++out) {
                int d = 0;
                for (int i = 0; i < size_; ++i) {
                    if (i != out) {
                        counters_[d + 1].CopyAdd(counters_[d], set[i]);
                        ++d;
                    }
                }
                for (int number = 1; number <= bits_.Numbers() && !improved; ++number) {
                    if (std::find(set.begin(), set.end(), number) != set.end())
                        continue;
                    const tLevelCounts counts = counters_[size_ - 1].With(number);
                    if (CompareLevels(counts, best, size_) < 0) {
                        best = counts;
                        set[out] = number;
                        improved = true;
                    }
                }
            }
        }
        return best;
    }

    // counters_[d] holds the current set of d numbers; `offered` the numbers
    // that may still join it.
    void Visit(int d, const std::vector<uint8_t>& offered)
    {
        if (deadline_.Passed()) {
            aborted_ = true;
            return;
        }
        const tSetCounter& counter = counters_[d];
        std::vector<tChoice> choices = Allowed(counter, offered);
        const int missing = size_ - d;
        if (missing == 1) {
            for (const tChoice& choice : choices) {
                const tLevelCounts counts = counter.With(choice.number);
                if (CompareLevels(counts, best_, size_) < 0)
                    best_ = counts;
            }
            return;
        }
        if (static_cast<int>(choices.size()) < missing)
            return;
        std::stable_sort(choices.begin(), choices.end(),
                         [](const tChoice& x, const tChoice& y) { return x.key < y.key; });
        std::vector<uint8_t>& next = candidates_[d + 1];
        for (std::size_t i = 0; i + missing <= choices.size() && !aborted_; ++i) {
            next.clear();
            for (std::size_t j = i + 1; j < choices.size(); ++j)
                next.push_back(choices[j].number);
            counters_[d + 1].CopyAdd(counter, choices[i].number);
            Visit(d + 1, next);
        }
    }

    // The offered numbers whose addition stays below the best vector.
    std::vector<tChoice> Allowed(const tSetCounter& counter, const std::vector<uint8_t>& offered) const
    {
        std::vector<tChoice> choices;
        const int reach = counter.Size() + 1;
        // Above `reach` every extended set counts 0.
        for (int j = size_; j > reach; --j) {
            if (best_[j] > 0) {
                for (uint8_t number : offered)
                    choices.push_back({number, Key(j, 0)});
                return choices;
            }
        }
        for (uint8_t number : offered) {
            for (int j = std::min(size_, reach); j >= 1; --j) {
                const int value = counter.LevelWith(j, number);
                if (value < best_[j]) {
                    choices.push_back({number, Key(j, value)});
                    break;
                }
                if (value > best_[j])
                    break;
            }
        }
        return choices;
    }

    static int Key(int level, int value) { return (kMaxTablePick - level) << 20 | value; }

    const tTicketBits& bits_;
    const int size_;
    tDeadline& deadline_;
    std::vector<tSetCounter> counters_;
    std::vector<std::vector<uint8_t>> candidates_;
    tLevelCounts best_{};
    bool aborted_ = false;
};

} // namespace

std::optional<tLevelCounts> MinRow(const tTicketBits& bits, int size, tDeadline& deadline)
{
    return tMinRowSearch(bits, size, deadline).Run();
}
