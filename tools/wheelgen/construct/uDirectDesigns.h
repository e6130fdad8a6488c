#pragma once

#include "uPlanCells.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

// A direct covering on offer: `design` indexes the base designs, which may
// be restricted to fewer numbers.
struct tDirectOffer
{
    uint64_t size = kNoWheel;
    int design = -1;
};

// A covering made from mathematics alone (a Steiner system, a geometry):
// blocks of at most k numbers out of 1..v holding every t-set, and sharing
// at least guarantee.t numbers with every draw of guarantee.p numbers for
// each of `lotto`.
struct tGuarantee
{
    int p = 0;
    int t = 0;
};

struct tBaseDesign
{
    std::string name;
    int v = 0;
    int k = 0;
    int t = 0;
    std::function<tTicketList()> make;
    std::vector<tGuarantee> lotto;
};

// The direct designs and their restrictions to fewer numbers: the blocks
// keep the numbers left, those with fewer than t of them go, and short
// blocks are merged and filled up to the pick. Designs are made once, on
// first use; safe to share between threads.
class tDirectDesigns
{
public:
    explicit tDirectDesigns(std::vector<tBaseDesign> designs);
    static const tDirectDesigns& Shared();

    // The smallest direct wheel for the shape, or size kNoWheel.
    tDirectOffer Best(const tCell& shape) const;
    // Its tickets, pick shape.pick over 1..shape.numbers.
    tTicketList Build(const tDirectOffer& offer, const tCell& shape) const;

    const std::vector<tBaseDesign>& Designs() const { return designs_; }

private:
    struct tMade
    {
        std::once_flag once;
        tTicketList blocks;
    };
    const tTicketList& Blocks(int design) const;
    uint64_t RestrictedSize(int design, const tCell& shape) const;

    std::vector<tBaseDesign> designs_;
    std::vector<std::unique_ptr<tMade>> made_;
    mutable std::mutex sizesMutex_;
    mutable std::map<std::tuple<int, int, int, int>, uint64_t> sizes_; // (design, v, k, t)
};
