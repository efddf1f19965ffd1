#include "objective/modularity.hpp"

#include <algorithm>
#include <vector>

#include "objective/big_count.hpp"

namespace ppi {

ModularityParts modularity_parts(std::span<const ProteinId> members, const Network& network) {
    std::vector<ProteinId> sorted(members.begin(), members.end());
    std::sort(sorted.begin(), sorted.end());
    ModularityParts parts;
    for (ProteinId p : members) {
        for (ProteinId q : network.neighbours_of(p)) {
            if (q != p && std::binary_search(sorted.begin(), sorted.end(), q)) ++parts.inside;
        }
        parts.degree_total += network.degree(p);
    }
    return parts;
}

float modularity_value(const ModularityParts& parts) {
    // Both totals are small non-negative integers; degree_total is at least 4
    // for every list the detection scores, so this is finite.
    if (parts.degree_total == 0) return static_cast<float>(parts.inside) / 0.0f;
    return quotient_to_float(static_cast<std::uint64_t>(parts.inside), static_cast<std::uint64_t>(parts.degree_total));
}

float mod_func(std::span<const ProteinId> members, const Network& network) {
    return modularity_value(modularity_parts(members, network));
}

WeightedModularityParts weighted_modularity_parts(std::span<const ProteinId> members, const Network& network) {
    std::vector<ProteinId> sorted(members.begin(), members.end());
    std::sort(sorted.begin(), sorted.end());
    WeightedModularityParts parts;
    for (ProteinId p : members) {
        const auto row = static_cast<std::size_t>(p);
        for (std::size_t k = network.offsets[row]; k < network.offsets[row + 1]; ++k) {
            const ProteinId q = network.neighbours[k];
            if (q != p && std::binary_search(sorted.begin(), sorted.end(), q)) parts.inside += network.weights[k];
        }
        parts.strength_total += network.strength[row];
    }
    return parts;
}

float weighted_modularity_value(const WeightedModularityParts& parts) {
    // Both sums are exact and not negative (the options refuse negative
    // weights). A zero strength total (the members' weights are all 0)
    // gives 0/0, NaN, which no at-least test passes; the unweighted
    // quotient does the same for a zero degree total.
    if (parts.strength_total == 0.0) return static_cast<float>(parts.inside) / 0.0f;
    return static_cast<float>(parts.inside / parts.strength_total);
}

float weighted_mod_func(std::span<const ProteinId> members, const Network& network) {
    return weighted_modularity_value(weighted_modularity_parts(members, network));
}

}  // namespace ppi
