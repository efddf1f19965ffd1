#include "tuning/folds.hpp"

#include <numeric>
#include <random>

namespace ppi {

namespace {

// A uniform draw from [0, bound) by rejection: the raw outputs above the
// largest multiple of bound are drawn again, so no value is favoured.
std::uint64_t uniform_below(std::mt19937_64& source, std::uint64_t bound) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
        const std::uint64_t raw = source();
        if (raw < limit) return raw % bound;
    }
}

}  // namespace

std::vector<std::uint32_t> assign_folds(std::size_t count, std::uint32_t folds, std::uint64_t seed) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::mt19937_64 source(seed);
    // Fisher-Yates from the back.
    for (std::size_t i = count; i > 1; --i) {
        const auto j = static_cast<std::size_t>(uniform_below(source, i));
        std::swap(order[i - 1], order[j]);
    }
    std::vector<std::uint32_t> fold_of(count);
    for (std::size_t position = 0; position < count; ++position) {
        fold_of[order[position]] = static_cast<std::uint32_t>(position % folds);
    }
    return fold_of;
}

}  // namespace ppi
