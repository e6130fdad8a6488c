#include "uDirectDesigns.h"

#include "uDesignFamilies.h"
#include "uRestriction.h"

#include <algorithm>

namespace {

// Restricting a design pays only when few of its points go, and padding
// its blocks only by a few numbers; the design's guarantee must reach the
// shape's without much to spare. A guarantee "t' if p'" gives t' - (p' - p)
// matches on draws of p < p' numbers.
bool MayRestrict(const tBaseDesign& design, const tCell& shape)
{
    if (design.v < shape.numbers || design.v - shape.numbers > 2 * design.k || design.k > shape.pick ||
        shape.pick > design.k + 2)
        return false;
    std::vector<tGuarantee> guarantees = design.lotto;
    guarantees.push_back({design.t, design.t});
    return std::any_of(guarantees.begin(), guarantees.end(), [&](const tGuarantee& guarantee) {
        const int matches = std::min(guarantee.t, guarantee.t - (guarantee.p - shape.n));
        return matches >= shape.m && guarantee.t <= shape.m + 1;
    });
}

} // namespace

tDirectDesigns::tDirectDesigns(std::vector<tBaseDesign> designs) : designs_(std::move(designs))
{
    for (std::size_t i = 0; i < designs_.size(); ++i)
        made_.push_back(std::make_unique<tMade>());
}

const tDirectDesigns& tDirectDesigns::Shared()
{
    static const tDirectDesigns shared(AllDesignFamilies());
    return shared;
}

const tTicketList& tDirectDesigns::Blocks(int design) const
{
    tMade& made = *made_[static_cast<std::size_t>(design)];
    std::call_once(made.once, [&] { made.blocks = designs_[static_cast<std::size_t>(design)].make(); });
    return made.blocks;
}

uint64_t tDirectDesigns::RestrictedSize(int design, const tCell& shape) const
{
    const auto key = std::make_tuple(design, shape.numbers, shape.pick, shape.m);
    {
        std::lock_guard lock(sizesMutex_);
        if (auto found = sizes_.find(key); found != sizes_.end())
            return found->second;
    }
    const uint64_t size = Build({0, design}, shape).size();
    std::lock_guard lock(sizesMutex_);
    sizes_[key] = size;
    return size;
}

tDirectOffer tDirectDesigns::Best(const tCell& shape) const
{
    tDirectOffer best;
    for (std::size_t i = 0; i < designs_.size(); ++i) {
        if (!MayRestrict(designs_[i], shape))
            continue;
        // A design that could not be made has no blocks, and offers nothing.
        const uint64_t size = RestrictedSize(static_cast<int>(i), shape);
        if (size > 0 && size < best.size)
            best = {size, static_cast<int>(i)};
    }
    return best;
}

// A draw of the numbers left meets some block in shape.m numbers, all of
// them left: the block keeps at least shape.m numbers.
tTicketList tDirectDesigns::Build(const tDirectOffer& offer, const tCell& shape) const
{
    const tBaseDesign& design = designs_[static_cast<std::size_t>(offer.design)];
    return RestrictedCovering(Blocks(offer.design), design.v, shape.numbers, shape.pick, shape.m);
}
