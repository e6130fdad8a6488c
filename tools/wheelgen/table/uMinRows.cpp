#include "uMinRows.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>
#include <thread>

// Depth-first search over sets in the cumulative order: the counts N_j (tickets
// meeting the set in at least j points) only grow as the set grows, so a
// number whose addition already reaches the best vector can be dropped from the
// whole subtree, and a subtree whose every completion reaches it is cut. A
// greedy set with local improvement gives the first bound.
namespace {

constexpr int Binomial(int n, int r)
{
    if (r < 0 || r > n)
        return 0;
    int value = 1;
    for (int i = 1; i <= r; ++i)
        value = value * (n - r + i) / i;
    return value;
}

constexpr int kPlanes = 4; // per-ticket counts up to 15, planes interleaved per word
static_assert(kPlanes == 4 && kMaxTablePick < 16);

// Per-ticket counts of the numbers of a set held, bit-sliced over the tickets.
// The per-level ticket sets are made on demand, from the top level down.
class tSetCounter
{
public:
    explicit tSetCounter(const tTicketBits& bits)
        : bits_(bits), words_(bits.Words()), planes_(kPlanes * words_, 0),
          exact_((kMaxTablePick + 1) * words_, 0)
    {}

    int Size() const { return size_; }

    void CopyAdd(const tSetCounter& parent, int number)
    {
        const uint64_t* holding = bits_.Holding(number);
        const uint64_t* from = parent.planes_.data();
        uint64_t* to = planes_.data();
        for (int w = 0; w < words_; ++w, from += kPlanes, to += kPlanes) {
            uint64_t carry = holding[w];
            for (int p = 0; p < kPlanes; ++p) {
                to[p] = from[p] ^ carry;
                carry &= from[p];
            }
        }
        size_ = parent.size_ + 1;
        lowestReady_ = size_ + 1;
        cumulative_.fill(0);
    }

    // Tickets meeting the set in at least j points.
    int Level(int j) const
    {
        if (j > size_)
            return 0;
        Prepare(j);
        return cumulative_[j];
    }

    // The same for the set plus `number` (j = 1..Size() + 1).
    int LevelWith(int j, int number) const
    {
        if (j > size_ + 1)
            return 0;
        Prepare(j - 1);
        const uint64_t* holding = bits_.Holding(number);
        const uint64_t* exact = exact_.data() + (j - 1) * words_;
        int gained = 0;
        for (int w = 0; w < words_; ++w)
            gained += std::popcount(holding[w] & exact[w]);
        return Level(j) + gained;
    }

    tLevelCounts With(int number) const
    {
        tLevelCounts counts{};
        for (int j = size_ + 1; j >= 1; --j)
            counts[j] = LevelWith(j, number);
        return counts;
    }

    // The numbers of the tickets meeting the set in exactly b points.
    tNumberSet NumbersMeetingExactly(int b) const
    {
        tNumberSet numbers;
        ForEachTicketMeetingExactly(b, [&](int ticket) { numbers = numbers.Union(bits_.Mask(ticket)); });
        return numbers;
    }

    template <typename F>
    void ForEachTicketMeetingExactly(int b, F&& f) const
    {
        if (b > size_)
            return;
        Prepare(b);
        for (int w = 0; w < words_; ++w) {
            for (uint64_t bits = exact_[b * words_ + w]; bits != 0; bits &= bits - 1)
                f(w * 64 + std::countr_zero(bits));
        }
    }

    tLevelCounts Cumulative() const
    {
        Prepare(0);
        return cumulative_;
    }

private:
    // Makes the ticket sets of exactly b points for b >= lowest.
    void Prepare(int lowest) const
    {
        while (lowestReady_ > lowest) {
            const int b = --lowestReady_;
            std::array<uint64_t, kPlanes> flip;
            for (int p = 0; p < kPlanes; ++p)
                flip[p] = (b >> p) & 1 ? 0 : ~uint64_t{0};
            const uint64_t* planes = planes_.data();
            uint64_t* exact = exact_.data() + b * words_;
            int count = 0;
            for (int w = 0; w < words_; ++w, planes += kPlanes) {
                const uint64_t match = (planes[0] ^ flip[0]) & (planes[1] ^ flip[1]) & (planes[2] ^ flip[2]) &
                                       (planes[3] ^ flip[3]);
                exact[w] = match;
                count += std::popcount(match);
            }
            if (words_ > 0) {
                count -= std::popcount(exact[words_ - 1] & ~bits_.LastWordMask());
                exact[words_ - 1] &= bits_.LastWordMask();
            }
            if (b >= 1)
                cumulative_[b] = count + (b < size_ ? cumulative_[b + 1] : 0);
        }
    }

    const tTicketBits& bits_;
    int words_;
    int size_ = 0;
    std::vector<uint64_t> planes_;
    mutable std::vector<uint64_t> exact_;
    mutable tLevelCounts cumulative_{};
    mutable int lowestReady_ = 1;
};

// The best vector shared by the threads of one row's search.
class tSharedBest
{
public:
    tSharedBest(const tLevelCounts& start, int size) : best_(start), size_(size) {}

    void Offer(const tLevelCounts& counts)
    {
        const std::lock_guard lock(mutex_);
        if (CompareLevels(counts, best_, size_) < 0) {
            best_ = counts;
            ++version_;
        }
    }

    // Lowers `best` to the shared vector when that changed since `seen`.
    void Refresh(tLevelCounts& best, unsigned& seen) const
    {
        if (version_.load(std::memory_order_relaxed) == seen)
            return;
        const std::lock_guard lock(mutex_);
        seen = version_;
        if (CompareLevels(best_, best, size_) < 0)
            best = best_;
    }

    tLevelCounts Best() const
    {
        const std::lock_guard lock(mutex_);
        return best_;
    }

private:
    mutable std::mutex mutex_;
    tLevelCounts best_;
    const int size_;
    std::atomic<unsigned> version_{0};
};

// A subtree of the search: the set so far and the numbers that may join it.
struct tSubtree
{
    std::vector<uint8_t> set;
    std::vector<uint8_t> offered;
};

class tMinRowSearch
{
public:
    // `leastHolding[j]` (j < size): the fewest tickets holding any j numbers.
    tMinRowSearch(const tTicketBits& bits, int size, const tLevelCounts& leastHolding, tDeadline& deadline)
        : bits_(bits), size_(size), leastHolding_(leastHolding), deadline_(deadline),
          counters_(size + 1, tSetCounter(bits)), offered_(size + 1), choices_(size + 1), partners_(size + 1),
          set_(size)
    {
        leastHolding_[size] = 0;
    }

    std::optional<tLevelCounts> Run(int threads)
    {
        best_ = LocalImproved(GreedySet());
        for (int number = 1; number <= bits_.Numbers(); ++number)
            offered_[0].push_back(static_cast<uint8_t>(number));
        if (threads > 1 && size_ > kSplitDepth)
            return RunShared(threads);
        Visit(0);
        if (aborted_)
            return std::nullopt;
        return ExactFromCumulative(best_, size_);
    }

private:
    static constexpr int kSplitDepth = 2;

    // The subtrees at kSplitDepth, searched by `threads` threads that share
    // the best vector.
    std::optional<tLevelCounts> RunShared(int threads)
    {
        std::vector<tSubtree> subtrees;
        subtrees_ = &subtrees;
        Visit(0);
        subtrees_ = nullptr;
        tSharedBest shared(best_, size_);
        std::atomic<std::size_t> next{0};
        std::atomic<bool> aborted{aborted_};
        {
            std::vector<std::jthread> workers;
            for (int t = 0; t < threads; ++t) {
                workers.emplace_back([&, deadline = deadline_]() mutable {
                    tMinRowSearch worker(bits_, size_, leastHolding_, deadline);
                    worker.best_ = shared.Best();
                    worker.shared_ = &shared;
                    for (std::size_t i = next++; i < subtrees.size() && !aborted; i = next++) {
                        worker.Search(subtrees[i]);
                        if (worker.aborted_)
                            aborted = true;
                    }
                });
            }
        }
        if (aborted)
            return std::nullopt;
        return ExactFromCumulative(shared.Best(), size_);
    }

    void Search(const tSubtree& subtree)
    {
        const int d = static_cast<int>(subtree.set.size());
        for (int i = 0; i < d; ++i) {
            set_[i] = subtree.set[i];
            counters_[i + 1].CopyAdd(counters_[i], subtree.set[i]);
        }
        offered_[d] = subtree.offered;
        Visit(d);
    }

    // A number that may join the set, with the counts of the set plus it at
    // the levels looked at (from the top down to `lowest`).
    struct tChoice
    {
        uint8_t number;
        int8_t below;  // the level where it went below the best vector
        int8_t lowest; // the lowest level counted
        tLevelCounts counts;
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

    // counters_[d] holds the current set of d numbers; offered_[d] the numbers
    // that may still join it.
    void Visit(int d)
    {
        if (deadline_.Passed()) {
            aborted_ = true;
            return;
        }
        if (shared_)
            shared_->Refresh(best_, seenVersion_);
        if (subtrees_ && d == kSplitDepth) {
            subtrees_->push_back({std::vector<uint8_t>(set_.begin(), set_.begin() + d), offered_[d]});
            return;
        }
        const tSetCounter& counter = counters_[d];
        std::vector<tChoice>& choices = choices_[d];
        Allow(counter, offered_[d], choices);
        const int missing = size_ - d;
        if (missing == 1) {
            for (const tChoice& choice : choices) {
                const tLevelCounts counts = counter.With(choice.number);
                if (CompareLevels(counts, best_, size_) < 0) {
                    best_ = counts;
                    if (shared_)
                        shared_->Offer(counts);
                }
            }
            return;
        }
        if (static_cast<int>(choices.size()) < missing ||
            CompletionsReachBest(counter, choices, missing, false))
            return;
        std::sort(choices.begin(), choices.end(), [](const tChoice& x, const tChoice& y) {
            if (x.below != y.below)
                return x.below > y.below;
            if (x.counts[x.below] != y.counts[y.below])
                return x.counts[x.below] < y.counts[y.below];
            return x.number < y.number;
        });
        std::vector<tNumberSet>& partners = partners_[d];
        const bool paired = FindPartners(counter, choices, partners);
        if (paired && (!KeepPairable(choices, partners, missing) ||
                       CompletionsReachBest(counter, choices, missing, true)))
            return;
        for (std::size_t i = 0; i + missing <= choices.size() && !aborted_; ++i) {
            offered_[d + 1].clear();
            for (std::size_t j = i + 1; j < choices.size(); ++j) {
                if (partners[i].Has(static_cast<int>(j)))
                    offered_[d + 1].push_back(choices[j].number);
            }
            if (static_cast<int>(offered_[d + 1].size()) < missing - 1)
                continue;
            set_[d] = choices[i].number;
            counters_[d + 1].CopyAdd(counter, choices[i].number);
            Visit(d + 1);
        }
    }

    // Per choice (by index) its admissible partners. A pair is not admissible
    // when a ticket meeting the set in top - 1 points holds both (lifting a
    // zero level above `top`, the highest level where the best vector is not
    // 0), or when the pair alone lifts level `top` above the best. Also fills
    // pairHolding_: for each pair, the tickets holding a top-subset made of
    // the pair and top - 2 numbers of the set, summed over those subsets.
    // False (every pair admissible) when spreading the tickets over the pairs
    // would cost more than the children it may spare.
    bool FindPartners(const tSetCounter& counter, std::vector<tChoice>& choices,
                      std::vector<tNumberSet>& partners)
    {
        const int count = static_cast<int>(choices.size());
        tNumberSet all;
        for (int i = 0; i < count; ++i)
            all.Add(i);
        partners.assign(count, all);
        const int top = ZeroLevels() - 1;
        const int d = counter.Size();
        if (top < 1 || d < top - 2)
            return false;
        const int lowest = std::max(top - 2, 0);
        const int spread = (lowest >= 1 ? counter.Level(lowest) : bits_.Count()) - counter.Level(top + 1);
        if (spread * bits_.Pick() + count * count > count * bits_.Words() * 2)
            return false;
        SpreadOverPairs(counter, choices, top);
        std::vector<int>& value = values_;
        value.resize(count);
        for (int i = 0; i < count; ++i)
            value[i] = CountAt(counter, choices[i], top);
        const int base = counter.Level(top);
        for (int i = 0; i < count; ++i) {
            const int room = best_[top] + base - value[i];
            const int* shift = pairShift_.data() + i * count;
            tNumberSet admissible;
            for (int j = 0; j < count; ++j) {
                if (j != i && value[j] + shift[j] <= room)
                    admissible.Add(j);
            }
            partners[i] = admissible;
        }
        return true;
    }

    // pairShift_: what a pair adds to level top beyond its two gains (a
    // ticket of top - 2 points counts only through both, one of top - 1 points
    // once though both gain it, or lifts the zero level above); pairHolding_
    // as above.
    void SpreadOverPairs(const tSetCounter& counter, const std::vector<tChoice>& choices, int top)
    {
        const int count = static_cast<int>(choices.size());
        std::array<int8_t, kMaxTableNumbers + 1> index;
        tNumberSet offered;
        for (int i = 0; i < count; ++i) {
            index[choices[i].number] = static_cast<int8_t>(i);
            offered.Add(choices[i].number);
        }
        // Per pair (x < y) the tickets holding both, by points met: top - 2,
        // top - 1 and top, packed in 21-bit fields.
        std::vector<uint64_t>& packed = pairTickets_;
        packed.assign(count * count, 0);
        const auto spread = [&](int ticket, uint64_t one) {
            std::array<int, kMaxTablePick> held;
            int heldCount = 0;
            const tNumberSet& numbers = bits_.Mask(ticket);
            numbers.Common(offered).ForEach([&](int number) { held[heldCount++] = index[number]; });
            for (int x = 0; x < heldCount; ++x) {
                for (int y = x + 1; y < heldCount; ++y)
                    packed[std::min(held[x], held[y]) * count + std::max(held[x], held[y])] += one;
            }
        };
        constexpr int kField = 21;
        constexpr uint64_t kFieldMask = (uint64_t{1} << kField) - 1;
        if (top >= 2)
            counter.ForEachTicketMeetingExactly(top - 2, [&](int ticket) { spread(ticket, 1); });
        counter.ForEachTicketMeetingExactly(top - 1,
                                            [&](int ticket) { spread(ticket, uint64_t{1} << kField); });
        counter.ForEachTicketMeetingExactly(top,
                                            [&](int ticket) { spread(ticket, uint64_t{1} << (2 * kField)); });
        constexpr int kLifted = 1 << 16;
        pairShift_.assign(count * count, 0);
        pairHolding_.assign(count * count, 0);
        for (int x = 0; x < count; ++x) {
            for (int y = x + 1; y < count; ++y) {
                const uint64_t tickets = packed[x * count + y];
                const int below = static_cast<int>(tickets & kFieldMask);
                const int near = static_cast<int>((tickets >> kField) & kFieldMask);
                const int at = static_cast<int>(tickets >> (2 * kField));
                const int shift = near == 0 ? below : top < size_ ? kLifted : below - near;
                const int holding = below + Binomial(top - 1, top - 2) * near + Binomial(top, top - 2) * at;
                pairShift_[x * count + y] = pairShift_[y * count + x] = shift;
                pairHolding_[x * count + y] = pairHolding_[y * count + x] = holding;
            }
        }
    }

    // Drops choices that cannot find missing - 1 admissible partners among the
    // rest, renumbering the survivors; false when too few survive.
    bool KeepPairable(std::vector<tChoice>& choices, std::vector<tNumberSet>& partners, int missing)
    {
        const int count = static_cast<int>(choices.size());
        tNumberSet alive;
        for (int i = 0; i < count; ++i)
            alive.Add(i);
        int left = count;
        for (bool removed = true; removed && left >= missing;) {
            removed = false;
            for (int i = 0; i < count; ++i) {
                if (alive.Has(i) && alive.CommonWith(partners[i]) < missing - 1) {
                    alive.Remove(i);
                    --left;
                    removed = true;
                }
            }
        }
        if (left < missing)
            return false;
        if (left == count)
            return true;
        std::vector<int> kept;
        for (int i = 0; i < count; ++i) {
            if (alive.Has(i))
                kept.push_back(i);
        }
        std::vector<int> holding(left * left);
        for (int i = 0; i < left; ++i) {
            choices[i] = choices[kept[i]];
            tNumberSet mask;
            for (int j = 0; j < left; ++j) {
                if (partners[kept[i]].Has(kept[j]))
                    mask.Add(j);
                holding[i * left + j] = pairHolding_[kept[i] * count + kept[j]];
            }
            partners[i] = mask;
        }
        choices.resize(left);
        partners.resize(left);
        pairHolding_ = std::move(holding);
        return true;
    }

    // The count of the set plus the choice at level j, counted on demand.
    int CountAt(const tSetCounter& counter, tChoice& choice, int j) const
    {
        for (; choice.lowest > j; --choice.lowest)
            choice.counts[choice.lowest - 1] = counter.LevelWith(choice.lowest - 1, choice.number);
        return choice.counts[j];
    }

    // Keeps the offered numbers whose addition stays below the best vector.
    void Allow(const tSetCounter& counter, const std::vector<uint8_t>& offered,
               std::vector<tChoice>& choices) const
    {
        choices.clear();
        const int reach = counter.Size() + 1;
        // Above `reach` every extended set counts 0.
        for (int j = size_; j > reach; --j) {
            if (best_[j] > 0) {
                for (uint8_t number : offered)
                    choices.push_back({number, static_cast<int8_t>(j), static_cast<int8_t>(j), {}});
                return;
            }
        }
        // Levels from `zero` up must stay 0: no ticket meeting the set in
        // zero - 1 points may gain the number.
        const int zero = ZeroLevels();
        if (counter.Level(zero) > 0)
            return;
        const tNumberSet barred = counter.NumbersMeetingExactly(zero - 1);
        const int first = std::min(zero - 1, reach);
        const std::optional<tGains> sparse = SparseGains(counter, first, offered.size());
        for (uint8_t number : offered) {
            if (barred.Has(number))
                continue;
            tChoice choice{number, 0, 0, {}};
            for (int j = first; j >= 1; --j) {
                const int value = sparse && j == first ? counter.Level(j) + (*sparse)[number]
                                                       : counter.LevelWith(j, number);
                choice.counts[j] = value;
                if (value < best_[j]) {
                    choice.below = choice.lowest = static_cast<int8_t>(j);
                    choices.push_back(choice);
                    break;
                }
                if (value > best_[j])
                    break;
            }
        }
    }

    using tGains = std::array<int, kMaxTableNumbers + 1>;

    // Per number its gain at level j, counted from the few tickets meeting
    // the set in j - 1 points when that is cheaper than a pass over the
    // ticket bits per offered number.
    std::optional<tGains> SparseGains(const tSetCounter& counter, int j, std::size_t offered) const
    {
        if (j < 1)
            return std::nullopt;
        const int meeting = (j >= 2 ? counter.Level(j - 1) : bits_.Count()) - counter.Level(j);
        if (static_cast<std::size_t>(meeting) * bits_.Pick() >= offered * bits_.Words())
            return std::nullopt;
        tGains gains{};
        counter.ForEachTicketMeetingExactly(j - 1, [&](int ticket) {
            for (uint8_t number : bits_.Tickets()[ticket])
                ++gains[number];
        });
        return gains;
    }

    // The lowest level from which the best vector is 0 up to the top.
    int ZeroLevels() const
    {
        int zero = size_ + 1;
        while (zero > 1 && best_[zero - 1] == 0)
            --zero;
        return zero;
    }

    int BestAt(int level) const { return level <= size_ ? best_[level] : 0; }

    struct tSmallest
    {
        int sum;     // of the `count` smallest values
        int largest; // the count-th smallest
    };

    // One pass keeping the `count` (at most the pick) smallest values in order.
    static tSmallest Smallest(const std::vector<int>& values, int count)
    {
        std::array<int, kMaxTablePick> kept;
        int size = 0;
        for (int value : values) {
            if (size == count && value >= kept[size - 1])
                continue;
            int at = size < count ? size++ : size - 1;
            for (; at > 0 && kept[at - 1] > value; --at)
                kept[at] = kept[at - 1];
            kept[at] = value;
        }
        int sum = 0;
        for (int i = 0; i < count; ++i)
            sum += kept[i];
        return {sum, kept[count - 1]};
    }

    static int SmallestSum(const std::vector<int>& values, int count) { return Smallest(values, count).sum; }

    // Every completion takes `missing` of the choices and is only better when
    // it ties the best vector above some level and falls below it there. Per
    // level, from the top, a bound over all completions: (1) the missing-th
    // smallest count of a choice; (2) the set's own count plus the smallest
    // gains shared out over the most choices one ticket can hold; (3) with the
    // counts above tied, the tickets holding j-subsets of the completion.
    bool CompletionsReachBest(const tSetCounter& counter, std::vector<tChoice>& choices, int missing,
                              bool paired)
    {
        const int reach = counter.Size() + 1;
        for (int j = size_; j > reach; --j) {
            if (best_[j] > 0)
                return false;
        }
        const int pairedLevel = ZeroLevels() - 1;
        std::vector<int>& values = values_;
        values.resize(choices.size());
        for (int j = std::min(ZeroLevels() - 1, reach); j >= 1; --j) {
            for (std::size_t i = 0; i < choices.size(); ++i) {
                if (choices[i].lowest > j) {
                    choices[i].counts[j] = counter.LevelWith(j, choices[i].number);
                    choices[i].lowest = static_cast<int8_t>(j);
                }
                values[i] = choices[i].counts[j];
            }
            const tSmallest smallest = Smallest(values, missing);
            int bound = smallest.largest;
            const int base = counter.Level(j);
            const int gains = smallest.sum - missing * base;
            const int holdable = std::min(missing, bits_.Pick() - j + 1);
            bound = std::max(bound, base + (gains + holdable - 1) / holdable);
            if (bound < best_[j])
                bound =
                    std::max(bound, SubsetBound(counter, choices, missing, j, paired && j == pairedLevel));
            if (bound != best_[j])
                return bound > best_[j];
        }
        return true;
    }

    // With the counts above level j equal to the best vector's, N_j is
    // best_[j + 1] + c_j, and sum over b >= j of C(b, j) c_b equals the tickets
    // holding each j-subset of the completion, summed: those inside the set,
    // those with one new number (per choice), and those with more (each held
    // by at least leastHolding_[j] tickets).
    int SubsetBound(const tSetCounter& counter, std::vector<tChoice>& choices, int missing, int j,
                    bool withPairs)
    {
        const int d = counter.Size();
        std::vector<int>& values = values_;
        if (j == 1) {
            for (std::size_t i = 0; i < choices.size(); ++i)
                values[i] = bits_.Degree(choices[i].number);
        } else {
            // A ticket holding the choice and b >= j - 1 numbers of the set
            // holds C(b, j - 1) of those subsets; b = j - 1 is the choice's gain.
            std::vector<int>& beyond = beyondGain_;
            beyond.assign(bits_.Numbers() + 1, 0);
            for (int b = j; b <= d; ++b) {
                const int subsets = Binomial(b, j - 1);
                counter.ForEachTicketMeetingExactly(b, [&](int ticket) {
                    for (uint8_t number : bits_.Tickets()[ticket])
                        beyond[number] += subsets;
                });
            }
            const int base = counter.Level(j);
            for (std::size_t i = 0; i < choices.size(); ++i)
                values[i] = choices[i].counts[j] - base + beyond[choices[i].number];
        }
        int inside = 0;
        for (int b = j; b <= d; ++b)
            inside += Binomial(b, j) * (counter.Level(b) - counter.Level(b + 1));
        int wider = Binomial(size_, j) - Binomial(d, j) - missing * Binomial(d, j - 1);
        int subsets = 0;
        if (withPairs && j >= 2) {
            // Subsets with two new numbers: each choice takes half of its
            // missing - 1 smallest shares with admissible partners (doubled).
            AddPairShares(choices, missing);
            wider -= missing * (missing - 1) / 2 * Binomial(d, j - 2);
            subsets = (2 * inside + SmallestSum(values, missing) + 2 * wider * leastHolding_[j] + 1) / 2;
        } else {
            subsets = inside + SmallestSum(values, missing) + wider * leastHolding_[j];
        }
        for (int b = j + 1; b <= size_; ++b)
            subsets -= Binomial(b, j) * (best_[b] - BestAt(b + 1));
        return BestAt(j + 1) + subsets;
    }

    // values_[i] becomes 2 * values_[i] plus the missing - 1 smallest pair
    // holdings of choice i with its admissible partners.
    void AddPairShares(const std::vector<tChoice>& choices, int missing)
    {
        const int count = static_cast<int>(choices.size());
        const std::vector<tNumberSet>& partners = partners_[size_ - missing];
        std::vector<int>& shares = shares_;
        for (int i = 0; i < count; ++i) {
            shares.clear();
            for (int j = 0; j < count; ++j) {
                if (partners[i].Has(j))
                    shares.push_back(pairHolding_[i * count + j]);
            }
            values_[i] = 2 * values_[i] + SmallestSum(shares, missing - 1);
        }
    }

    const tTicketBits& bits_;
    const int size_;
    tLevelCounts leastHolding_;
    tDeadline& deadline_;
    std::vector<tSetCounter> counters_;
    std::vector<std::vector<uint8_t>> offered_;
    std::vector<std::vector<tChoice>> choices_;
    std::vector<std::vector<tNumberSet>> partners_;
    std::vector<uint64_t> pairTickets_;
    std::vector<int> pairShift_;
    std::vector<int> pairHolding_;
    std::vector<int> shares_;
    std::vector<int> values_;
    std::vector<int> beyondGain_;
    std::vector<uint8_t> set_;
    tLevelCounts best_{};
    bool aborted_ = false;
    std::vector<tSubtree>* subtrees_ = nullptr; // collects the subtrees instead of searching them
    tSharedBest* shared_ = nullptr;
    unsigned seenVersion_ = 0;
};

} // namespace

std::optional<tMinRows> MinRows(const tTicketBits& bits, tDeadline& deadline, int threads)
{
    tMinRows rows{};
    tLevelCounts leastHolding{};
    for (int size = 1; size <= bits.Pick(); ++size) {
        const std::optional<tLevelCounts> row =
            tMinRowSearch(bits, size, leastHolding, deadline).Run(threads);
        if (!row)
            return std::nullopt;
        rows[size] = *row;
        leastHolding[size] = (*row)[size];
    }
    return rows;
}
