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

}  // namespace ppi
