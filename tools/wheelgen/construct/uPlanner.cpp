#include "uPlanner.h"

#include "uGaloisField.h"

#include <algorithm>
#include <limits>

namespace {

uint64_t BinomialSize(int n, int r)
{
    if (r < 0 || r > n)
        return 0;
    uint64_t value = 1;
    for (int i = 1; i <= r; ++i) {
        value = value * static_cast<uint64_t>(n - r + i) / static_cast<uint64_t>(i);
        if (value >= kNoWheel)
            return kNoWheel;
    }
    return value;
}

bool IsSound(const tCell& shape)
{
    return shape.numbers >= 1 && shape.pick >= 0 && shape.pick <= shape.numbers && shape.m >= 0 &&
           shape.m <= shape.n && shape.n <= shape.numbers;
}

void Offer(tPlan& plan, uint64_t size, tSource source)
{
    if (size < plan.size) {
        plan = tPlan{};
        plan.size = size;
        plan.source = source;
    }
}

tPlan SourcePlan(uint64_t size, tSource source, int split)
{
    tPlan plan;
    plan.size = size;
    plan.source = source;
    plan.split = split;
    return plan;
}

// The cheapest way found to cover a range of draw splits.
struct tCover
{
    uint64_t cost = kNoWheel;
    tFactor factor;
};

// Plans sorted by size, at most `count`; the first of equal sizes stays first.
void KeepCheapest(std::vector<tPlan>& plans, tPlan plan, std::size_t count)
{
    const auto place = std::upper_bound(plans.begin(), plans.end(), plan.size,
                                        [](uint64_t size, const tPlan& other) { return size < other.size; });
    plans.insert(place, std::move(plan));
    if (plans.size() > count)
        plans.pop_back();
}

} // namespace

tPlanner::tPlanner(const tWheelLookup& lookup, const tCell& target, const tDirectDesigns& designs)
    : lookup_(lookup), target_(target), designs_(designs)
{
    const std::size_t size =
        static_cast<std::size_t>(target.numbers + 1) * (target.pick + 1) * (target.m + 1);
    coverings_.resize(size);
    planned_.assign(size, false);
}

std::size_t tPlanner::CoveringIndex(int v, int k, int t) const
{
    return (static_cast<std::size_t>(v) * (target_.pick + 1) + k) * (target_.m + 1) + t;
}

const tTicketList* tPlanner::Known(const tCell& shape)
{
    if (shape == target_ || shape.m < 2 || shape.pick >= shape.numbers || shape.pick < 1)
        return nullptr;
    auto found = known_.find(shape);
    if (found == known_.end())
        found = known_.emplace(shape, lookup_ ? lookup_(shape) : nullptr).first;
    return found->second;
}

const tPlan& tPlanner::Plan(const tCell& shape)
{
    static const tPlan kNone;
    if (!IsSound(shape) || shape.numbers > target_.numbers || shape.pick > target_.pick ||
        shape.m > target_.m)
        return kNone;
    if (shape.n != shape.m) {
        auto found = lottoPlans_.find(shape);
        if (found == lottoPlans_.end()) {
            tPlan plan = BasePlan(shape, shape != target_);
            if (plan.source != tSource::Single && plan.source != tSource::Trivial) {
                tPlan product = LottoProduct(shape, true);
                if (product.size < plan.size)
                    plan = std::move(product);
            }
            found = lottoPlans_.emplace(shape, std::move(plan)).first;
        }
        return found->second;
    }
    const std::size_t index = CoveringIndex(shape.numbers, shape.pick, shape.m);
    if (!planned_[index]) {
        tPlan plan = BasePlan(shape, shape != target_);
        if (plan.source != tSource::Single && plan.source != tSource::Trivial)
            for (tPlan other :
                 {CoveringProduct(shape), TransversalPlan(shape), ExtendedPlan(shape), DivisiblePlan(shape)})
                if (other.size < plan.size)
                    plan = std::move(other);
        coverings_[index] = std::move(plan);
        planned_[index] = true;
    }
    return coverings_[index];
}

std::vector<tPlan> tPlanner::TargetPlans()
{
    std::vector<tPlan> plans;
    if (!IsSound(target_) || target_.m < 1 || target_.pick < 1)
        return plans;
    plans.push_back(BasePlan(target_, false));
    if (plans.back().source != tSource::Single && plans.back().source != tSource::Trivial) {
        if (target_.n == target_.m) {
            for (tPlan& product : CoveringProducts(target_, kTargetProducts))
                plans.push_back(std::move(product));
            plans.push_back(TransversalPlan(target_));
            plans.push_back(ExtendedPlan(target_));
            plans.push_back(DivisiblePlan(target_));
        } else {
            plans.push_back(LottoProduct(target_, false));
        }
    }
    std::erase_if(plans, [](const tPlan& plan) { return plan.size >= kNoWheel; });
    std::sort(plans.begin(), plans.end(), [](const tPlan& a, const tPlan& b) { return a.size < b.size; });
    return plans;
}

tPlan tPlanner::BasePlan(const tCell& shape, bool withLookup)
{
    tPlan plan;
    if (!IsSound(shape))
        return plan;
    if (shape.m == 0 || shape.pick >= shape.numbers - shape.n + shape.m) {
        Offer(plan, 1, tSource::Single);
        return plan;
    }
    if (shape.pick == 0)
        return plan;
    if (shape.m == 1) {
        const int covered = shape.numbers - shape.n + 1;
        Offer(plan, static_cast<uint64_t>((covered + shape.pick - 1) / shape.pick), tSource::Trivial);
        return plan;
    }
    if (shape.m == shape.pick)
        Offer(plan, BinomialSize(shape.numbers - shape.n + shape.pick, shape.pick), tSource::AllSubsets);
    if (withLookup)
        if (const tTicketList* known = Known(shape))
            Offer(plan, known->size(), tSource::Lookup);
    const tDirectOffer direct = designs_.Best(shape);
    if (direct.size < plan.size) {
        Offer(plan, direct.size, tSource::Direct);
        plan.direct = direct;
    }
    if (shape.n == shape.m)
        return plan;
    for (int s = 1; s <= shape.n - shape.m; ++s) {
        const tPlan& smaller = Plan({shape.pick, shape.numbers - s, shape.m, shape.n - s});
        if (smaller.size < plan.size) {
            Offer(plan, smaller.size, tSource::Restricted);
            plan.split = s;
        }
    }
    return plan;
}

const std::vector<tPlanner::tSide>& tPlanner::CoveringSides(int v, int k)
{
    const auto key = std::make_pair(v, k);
    auto found = coveringSides_.find(key);
    if (found != coveringSides_.end())
        return found->second;
    std::vector<tSide> sides;
    for (int t = 0; t <= (k == v ? 0 : std::min(k, target_.m)); ++t) {
        const tPlan& plan = Plan(CoveringCell(v, k, t));
        if (plan.size >= kNoWheel)
            break;
        if (!sides.empty() && sides.back().size == plan.size)
            sides.pop_back();
        tSide side{CoveringCell(v, k, t), plan.size, 0};
        while (side.reach < v && SureMatches(side.shape, side.reach + 1) >= side.reach + 1)
            ++side.reach;
        sides.push_back(side);
    }
    return coveringSides_.emplace(key, std::move(sides)).first->second;
}

// Split the numbers into 1..v1 and v1 + 1..v. A t-set with a numbers in part
// one is covered by a ticket joining a ticket of C(v1, k1, t1) that holds
// its a numbers (a <= t1, or k1 = v1) with one of C(v2, k2, t2) holding the
// other t - a (t - a <= t2). So each factor covers a range of a, and the
// cheapest set of factors covering every a possible is found by dynamic
// programming over a. The parts are symmetric: v1 <= v2 suffices.
tPlan tPlanner::CoveringProduct(const tCell& shape)
{
    std::vector<tPlan> plans = CoveringProducts(shape, 1);
    return plans.empty() ? tPlan{} : std::move(plans.front());
}

std::vector<tPlan> tPlanner::CoveringProducts(const tCell& shape, std::size_t count)
{
    const int t = shape.m;
    std::vector<tPlan> best;
    for (int v1 = 1; v1 <= shape.numbers / 2; ++v1) {
        const int v2 = shape.numbers - v1;
        const int low = std::max(0, t - v2);
        const int high = std::min(t, v1);
        const int width = high - low + 1;
        // cheapest[lo * width + hi]: a factor covering a = low + lo .. low + hi.
        std::vector<tCover> cheapest(static_cast<std::size_t>(width * width));
        for (int k1 = std::max(0, shape.pick - v2); k1 <= std::min(shape.pick, v1); ++k1) {
            const std::vector<tSide>& ones = CoveringSides(v1, k1);
            const std::vector<tSide>& twos = CoveringSides(v2, shape.pick - k1);
            for (const tSide& one : ones) {
                const int hi = std::min(high, one.reach) - low;
                if (hi < 0)
                    continue;
                for (const tSide& two : twos) {
                    const int lo = std::max(low, t - two.reach) - low;
                    if (lo > hi)
                        continue;
                    const uint64_t cost = MultiplySizes(one.size, two.size);
                    tCover& cover = cheapest[static_cast<std::size_t>(lo * width + hi)];
                    if (cost < cover.cost)
                        cover = {cost, {one.shape, two.shape}};
                }
            }
        }
        // A 3-set with two numbers in one part and one in the other lies in
        // a ticket of joined resolutions.
        if (t == 3 && low <= 2 && high >= 1) {
            const tJoined joined = CheapestJoined(v1, v2, shape.pick);
            const int lo = std::max(low, 1) - low;
            const int hi = std::min(high, 2) - low;
            tCover& cover = cheapest[static_cast<std::size_t>(lo * width + hi)];
            if (joined.cost < cover.cost)
                cover = {joined.cost, joined.factor};
        }
        // covered[e]: cheapest factors covering a = low .. low + e - 1.
        std::vector<uint64_t> covered(static_cast<std::size_t>(width + 1), kNoWheel);
        std::vector<std::pair<int, int>> last(static_cast<std::size_t>(width + 1), {-1, -1});
        covered[0] = 0;
        for (int e = 0; e < width; ++e) {
            if (covered[e] >= kNoWheel)
                continue;
            for (int lo = 0; lo <= e; ++lo)
                for (int hi = e; hi < width; ++hi) {
                    const tCover& cover = cheapest[static_cast<std::size_t>(lo * width + hi)];
                    const uint64_t cost = AddSizes(covered[e], cover.cost);
                    if (cost < covered[hi + 1]) {
                        covered[hi + 1] = cost;
                        last[hi + 1] = {e, lo * width + hi};
                    }
                }
        }
        if (covered[width] >= kNoWheel || (best.size() == count && covered[width] >= best.back().size))
            continue;
        tPlan plan = SourcePlan(covered[width], tSource::Product, v1);
        for (int e = width; e > 0; e = last[e].first)
            plan.factors.push_back(cheapest[static_cast<std::size_t>(last[e].second)].factor);
        KeepCheapest(best, std::move(plan), count);
    }
    return best;
}

// t = 2: TD(k, q) (k <= q + 1) has k groups of q numbers and meets every
// pair of numbers of different groups in one of its q^2 blocks. Its groups
// are cut to g_i numbers (Σ g_i = v; blocks lose the numbers cut), and the
// pairs inside each group lie in a covering of it; the g_i are chosen by
// dynamic programming over the group coverings.
tPlan tPlanner::TransversalPlan(const tCell& shape)
{
    tPlan best;
    if (shape.m != 2 || shape.pick < 3)
        return best;
    // Designs with more than two groups cut short waste most of their blocks.
    for (int q = std::max(shape.pick - 1, (shape.numbers + shape.pick - 1) / shape.pick);
         q < shape.numbers && q * (shape.pick - 2) <= shape.numbers; ++q) {
        if (!IsPrimePower(q))
            continue;
        // cost[i][s]: i groups holding s numbers; chosen[i][s]: the last group's size.
        std::vector<std::vector<uint64_t>> cost(shape.pick + 1,
                                                std::vector<uint64_t>(shape.numbers + 1, kNoWheel));
        std::vector<std::vector<int>> chosen(shape.pick + 1, std::vector<int>(shape.numbers + 1, 0));
        cost[0][0] = 0;
        for (int i = 1; i <= shape.pick; ++i)
            for (int s = 0; s <= shape.numbers; ++s)
                for (int g = 0; g <= std::min(q, s); ++g) {
                    const uint64_t total = AddSizes(cost[i - 1][s - g], PairCoveringSize(g, shape.pick));
                    if (total < cost[i][s]) {
                        cost[i][s] = total;
                        chosen[i][s] = g;
                    }
                }
        const uint64_t size = AddSizes(static_cast<uint64_t>(q) * q, cost[shape.pick][shape.numbers]);
        if (size >= best.size)
            continue;
        best = SourcePlan(size, tSource::Transversal, q);
        for (int i = shape.pick, s = shape.numbers; i > 0; s -= chosen[i][s], --i)
            best.factors.push_back({CoveringCell(chosen[i][s], shape.pick, 2), {}});
    }
    return best;
}

uint64_t tPlanner::PairCoveringSize(int g, int k)
{
    return g < 2 ? 0 : g <= k ? 1 : Plan(CoveringCell(g, k, 2)).size;
}

// t = 2: a resolvable covering of the pairs of u numbers by blocks of at
// most k - 1, with x = v - u of its classes extended by a new number each:
// every block of class i gets number u + i. A pair of old numbers lies in
// a block, a new number and an old one in the block of the new number's
// class holding the old one, and the pairs of new numbers in a covering of
// their own.
tPlan tPlanner::ExtendedPlan(const tCell& shape)
{
    tPlan best;
    if (shape.m != 2 || shape.pick < 3)
        return best;
    for (int u = shape.pick; u < shape.numbers; ++u) {
        const int x = shape.numbers - u;
        const uint64_t newPairs = PairCoveringSize(x, shape.pick);
        for (const tResolution& resolution : ResolvablePairCoverings(u, shape.pick - 1)) {
            if (static_cast<int>(resolution.classes.size()) < x)
                continue;
            uint64_t size = newPairs;
            for (const tTicketList& blocks : resolution.classes)
                size = AddSizes(size, blocks.size());
            if (size >= best.size)
                continue;
            best = SourcePlan(size, tSource::Extended, u);
            best.factors.push_back(
                {CoveringCell(u, shape.pick - 1, 2), CoveringCell(x, shape.pick, 2), &resolution, nullptr});
        }
    }
    return best;
}

// t = 2: a k-GDD of type g^u on n = gu numbers (a relative difference
// family developed over an abelian group) meets every pair of
// numbers of different groups; each group and the x = v - n new numbers
// get a covering of g + x numbers (the new numbers' pairs lie in each).
tPlan tPlanner::DivisiblePlan(const tCell& shape)
{
    tPlan best;
    if (shape.m != 2 || shape.pick < 3)
        return best;
    for (const tDivisibleDesign& design : KnownDivisibleDesigns(shape.pick)) {
        if (design.n > shape.numbers)
            continue;
        const int x = shape.numbers - design.n;
        const uint64_t blocks =
            static_cast<uint64_t>(design.n) * (design.n - design.g) / (shape.pick * (shape.pick - 1));
        const uint64_t groups = static_cast<uint64_t>(design.n / design.g);
        const uint64_t fill = PairCoveringSize(design.g + x, shape.pick);
        if (fill >= kNoWheel)
            continue;
        const uint64_t size = AddSizes(blocks, groups * fill);
        if (size >= best.size || DivisibleDesignBlocks(design).empty())
            continue;
        best = SourcePlan(size, tSource::Divisible, 0);
        best.divisible = design;
        best.factors.push_back({CoveringCell(design.g + x, shape.pick, 2), {}});
    }
    return best;
}

tPlanner::tJoined tPlanner::CheapestJoined(int v1, int v2, int k)
{
    const auto key = std::make_tuple(v1, v2, k);
    if (auto found = joined_.find(key); found != joined_.end())
        return found->second;
    tJoined best;
    for (int k1 = 2; k1 <= k - 2; ++k1) {
        const int k2 = k - k1;
        if (k1 >= v1 || k2 >= v2)
            continue;
        for (const tResolution& one : ResolvablePairCoverings(v1, k1))
            for (const tResolution& two : ResolvablePairCoverings(v2, k2)) {
                const uint64_t cost = JoinedSize(one, two);
                if (cost < best.cost)
                    best = {cost, {CoveringCell(v1, k1, 2), CoveringCell(v2, k2, 2), &one, &two}};
            }
    }
    joined_[key] = best;
    return best;
}

// The wheels of a part worth joining in a lotto product, none of them
// sharing fewer matches with every draw and costing more than another.
const std::vector<tPlanner::tSide>& tPlanner::LottoSides(int v, int k, int p, int t)
{
    const auto key = std::make_tuple(v, k, p, t);
    if (auto found = lottoSides_.find(key); found != lottoSides_.end())
        return found->second;
    std::vector<tSide> sides;
    sides.push_back({{k, v, 0, 0}, 1});
    if (k > 0 && k < v)
        for (int ti = 1; ti <= std::min(k, t); ++ti)
            for (int pi = ti; pi <= std::min(p, v); ++pi) {
                const tPlan& plan = Plan({k, v, ti, pi});
                if (plan.size < kNoWheel)
                    sides.push_back({{k, v, ti, pi}, plan.size});
            }
    const int reach = std::min(p, v);
    auto dominates = [&](const tSide& a, const tSide& b) {
        if (a.size > b.size)
            return false;
        for (int x = 0; x <= reach; ++x)
            if (SureMatches(a.shape, x) < SureMatches(b.shape, x))
                return false;
        return true;
    };
    std::vector<tSide> kept;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        bool dominated = false;
        for (std::size_t j = 0; j < sides.size() && !dominated; ++j)
            dominated = j != i && dominates(sides[j], sides[i]) && (!dominates(sides[i], sides[j]) || j < i);
        if (!dominated)
            kept.push_back(sides[i]);
    }
    return lottoSides_.emplace(key, std::move(kept)).first->second;
}

// Split the numbers into 1..v1 and v1 + 1..v. A draw with a numbers in part
// one is met in SureMatches(first, a) + SureMatches(second, p - a) numbers
// by the best joined ticket of a factor; each factor thus covers a set of a,
// and the cheapest family of factors covering every a possible is found by
// dynamic programming over those sets. With whole tickets only, a factor
// takes all its numbers from one part (the numbers are partitioned).
tPlan tPlanner::LottoProduct(const tCell& shape, bool wholeTickets)
{
    tPlan best;
    for (int v1 = 1; v1 <= shape.numbers / 2; ++v1) {
        const int v2 = shape.numbers - v1;
        const int low = std::max(0, shape.n - v2);
        const int high = std::min(shape.n, v1);
        const int width = high - low + 1;
        const unsigned full = (1u << width) - 1;
        std::vector<tCover> cheapest(full + 1);
        for (int k1 = std::max(0, shape.pick - v2); k1 <= std::min(shape.pick, v1); ++k1) {
            if (wholeTickets && k1 != 0 && k1 != shape.pick)
                continue;
            const std::vector<tSide>& ones = LottoSides(v1, k1, shape.n, shape.m);
            const std::vector<tSide>& twos = LottoSides(v2, shape.pick - k1, shape.n, shape.m);
            for (const tSide& one : ones)
                for (const tSide& two : twos) {
                    unsigned mask = 0;
                    for (int a = low; a <= high; ++a)
                        if (SureMatches(one.shape, a) + SureMatches(two.shape, shape.n - a) >= shape.m)
                            mask |= 1u << (a - low);
                    const uint64_t cost = MultiplySizes(one.size, two.size);
                    if (mask != 0 && cost < cheapest[mask].cost)
                        cheapest[mask] = {cost, {one.shape, two.shape}};
                }
        }
        std::vector<unsigned> masks;
        for (unsigned mask = 1; mask <= full; ++mask)
            if (cheapest[mask].cost < kNoWheel)
                masks.push_back(mask);
        std::vector<uint64_t> covered(full + 1, kNoWheel);
        std::vector<std::pair<unsigned, unsigned>> last(full + 1);
        covered[0] = 0;
        for (unsigned state = 0; state < full; ++state) {
            if (covered[state] >= kNoWheel)
                continue;
            for (unsigned mask : masks) {
                const unsigned next = state | mask;
                const uint64_t cost = AddSizes(covered[state], cheapest[mask].cost);
                if (next != state && cost < covered[next]) {
                    covered[next] = cost;
                    last[next] = {state, mask};
                }
            }
        }
        if (covered[full] >= best.size)
            continue;
        best = SourcePlan(covered[full], tSource::Product, v1);
        for (unsigned state = full; state != 0; state = last[state].first)
            best.factors.push_back(cheapest[last[state].second].factor);
    }
    return best;
}
