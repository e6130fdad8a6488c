#pragma once

#include "uDifferenceFamilies.h"
#include "uDirectDesigns.h"
#include "uPlanCells.h"
#include "uResolvable.h"

#include <map>
#include <tuple>
#include <vector>

enum class tSource
{
    None,
    Single,      // one ticket of the first k numbers: t = 0 or k >= v - p + t
    Trivial,     // t = 1: the first v - p + 1 numbers in blocks of k
    AllSubsets,  // t = k: every k-set of the first v - p + k numbers
    Lookup,      // the best wheel known for the cell
    Direct,      // a direct design
    Restricted,  // a wheel on the first v - s numbers for p - s drawn
    Product,     // tickets of two wheels on two parts of the numbers, joined
    Transversal, // t = 2: a truncated TD(k, q) and coverings of its groups
    Extended,    // t = 2: classes of a resolvable covering, each with a new number
    Divisible,   // t = 2: a GDD over an abelian group, its groups and some new numbers covered
};

// Part of a product: every ticket of `first` (on the numbers 1..split)
// joined with every ticket of `second` (on split + 1..v); or, with
// resolutions, the classes of two resolvable pair coverings of the parts
// joined class by class (pick first.pick and second.pick on first.numbers and
// second.numbers numbers).
struct tFactor
{
    tCell first;
    tCell second;
    const tResolution* firstClasses = nullptr;
    const tResolution* secondClasses = nullptr;
};

struct tPlan
{
    uint64_t size = kNoWheel;
    tSource source = tSource::None;
    // Product: numbers in part one; Restricted: numbers left out; Transversal: q;
    // Extended: numbers of the resolvable covering
    int split = 0;
    // Transversal: first = the covering of each group; Extended: first with
    // its classes, second = the covering of the new numbers; Divisible:
    // first = the covering of a group and the new numbers
    std::vector<tFactor> factors;
    tDirectOffer direct;
    tDivisibleDesign divisible; // Divisible: the GDD
};

// Splits of the numbers the target's covering products are built for.
constexpr std::size_t kTargetProducts = 6;

// Plans for wheels, the cheapest found by dynamic programming over the
// wheels `lookup` knows, the direct designs and the products of smaller
// wheels. The target cell's own wheel is never looked up. Plans of
// coverings recurse; a lotto wheel other than the target recurses through
// partitions of its numbers only.
class tPlanner
{
public:
    tPlanner(const tWheelLookup& lookup, const tCell& target,
             const tDirectDesigns& designs = tDirectDesigns::Shared());

    // The plan for a wheel the products use.
    const tPlan& Plan(const tCell& shape);

    // Candidates for the target: the best products of a few splits (their
    // spare tickets differ) and the best other plans.
    std::vector<tPlan> TargetPlans();

    // The known wheel of a cell (not the target), or nullptr.
    const tTicketList* Known(const tCell& shape);

private:
    struct tSide
    {
        tCell shape;
        uint64_t size = 0;
        int reach = 0; // coverings: every draw of at most `reach` numbers lies in a ticket
    };

    tPlan BasePlan(const tCell& shape, bool withLookup);
    tPlan CoveringProduct(const tCell& shape);
    // The cheapest products of at most `count` different splits, cheapest first.
    std::vector<tPlan> CoveringProducts(const tCell& shape, std::size_t count);
    tPlan TransversalPlan(const tCell& shape);
    tPlan ExtendedPlan(const tCell& shape);
    tPlan DivisiblePlan(const tCell& shape);
    // Tickets covering the pairs of g numbers: none below two, one up to k.
    uint64_t PairCoveringSize(int g, int k);
    // The cheapest joined resolutions for parts of v1 and v2 numbers.
    struct tJoined
    {
        uint64_t cost = kNoWheel;
        tFactor factor;
    };
    tJoined CheapestJoined(int v1, int v2, int k);
    tPlan LottoProduct(const tCell& shape, bool wholeTickets);
    const std::vector<tSide>& CoveringSides(int v, int k);
    std::size_t CoveringIndex(int v, int k, int t) const;
    const std::vector<tSide>& LottoSides(int v, int k, int p, int t);

    const tWheelLookup& lookup_;
    const tCell target_;
    const tDirectDesigns& designs_;
    // Coverings by (v, k, t), planned on first use; other wheels by shape.
    std::vector<tPlan> coverings_;
    std::vector<bool> planned_;
    std::map<tCell, tPlan> lottoPlans_;
    std::map<tCell, const tTicketList*> known_;
    std::map<std::pair<int, int>, std::vector<tSide>> coveringSides_;
    std::map<std::tuple<int, int, int>, tJoined> joined_;
    std::map<std::tuple<int, int, int, int>, std::vector<tSide>> lottoSides_;
};
