/*
 * Computes the GO overlap of a member list. overlap_parts makes one pass that finds the smallest
 * pair count and, for each term, how many members carry it and the product of their
 * multiplicities; it then sums the products of the terms every member carries. overlap_value
 * divides that sum by the smallest count, and overlap_func chains the two.
 */
#include "objective/overlap.hpp"

#include <unordered_map>

namespace ppi {

OverlapParts overlap_parts(std::span<const ProteinId> members, const GoAnnotations& go) {
    OverlapParts parts;
    for (ProteinId p : members) {
        if (!go.annotated(p)) {
            parts.all_annotated = false;
            // Returns at the first unannotated member; overlap_value then gives the sentinel
            // without reading common or min_count.
            return parts;
        }
    }
    struct Carried {
        std::size_t carriers = 0;
        BigCount product{1};
    };
    std::unordered_map<TermId, Carried> by_term;
    parts.min_count = go.count_of(members[0]);
    for (ProteinId p : members) {
        parts.min_count = std::min<std::uint64_t>(parts.min_count, go.count_of(p));
        for (TermCount tc : go.terms_of(p)) {
            Carried& carried = by_term[tc.term];
            ++carried.carriers;
            carried.product.multiply(tc.multiplicity);
        }
    }
    // Without this, a one-member list would count every term it carries as common.
    if (members.size() < 2) return parts;
    for (const auto& [term, carried] : by_term) {
        // Example: two members carrying a term with multiplicities 2 and 3 give 2 carriers and a
        // product of 6, which is added to common.
        if (carried.carriers == members.size()) parts.common.add(carried.product);
    }
    return parts;
}

float overlap_value(const OverlapParts& parts) {
    if (!parts.all_annotated) return kUnannotated;
    return quotient_to_float(parts.common, parts.min_count);
}

float overlap_func(std::span<const ProteinId> members, const GoAnnotations& go) {
    return overlap_value(overlap_parts(members, go));
}

}  // namespace ppi
