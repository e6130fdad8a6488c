#include "uDirectDesigns.h"

#include "uDesignFamilies.h"
#include "uRestriction.h"

namespace {

// Restricting a design pays only when few of its points go, and padding
// its blocks only by a few numbers.
bool MayRestrict(const tBaseDesign& design, int v, int k, int t)
{
    return design.v >= v && design.v - v <= 2 * design.k && design.k <= k && k <= design.k + 2 &&
           design.t >= t && design.t <= t + 1;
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

uint64_t tDirectDesigns::RestrictedSize(int design, int v, int k, int t) const
{
    const auto key = std::make_tuple(design, v, k, t);
    {
        std::lock_guard lock(sizesMutex_);
        if (auto found = sizes_.find(key); found != sizes_.end())
            return found->second;
    }
    const uint64_t size = Build({0, design}, v, k, t).size();
    std::lock_guard lock(sizesMutex_);
    sizes_[key] = size;
    return size;
}

tDirectOffer tDirectDesigns::Best(int v, int k, int t) const
{
    tDirectOffer best;
    for (std::size_t i = 0; i < designs_.size(); ++i) {
        if (!MayRestrict(designs_[i], v, k, t))
            continue;
        const uint64_t size = RestrictedSize(static_cast<int>(i), v, k, t);
        if (size < best.size)
            best = {size, static_cast<int>(i)};
    }
    return best;
}

tTicketList tDirectDesigns::Build(const tDirectOffer& offer, int v, int k, int t) const
{
    const tBaseDesign& design = designs_[static_cast<std::size_t>(offer.design)];
    return RestrictedCovering(Blocks(offer.design), design.v, v, k, t);
}
