#include "detection/seed_pairs.hpp"

#include <algorithm>

#include "objective/big_count.hpp"
#include "objective/modularity.hpp"
#include "objective/objective.hpp"
#include "objective/overlap.hpp"
#include "io/transcript.hpp"

namespace ppi {

namespace {

// Objective of the two-member list {a, b} of interacting proteins.
float adjacent_pair_objective(ProteinId a, ProteinId b, const Network& network, const GoAnnotations& go,
                              const Exponents& exponents, BigCount& common) {
    const float modularity = modularity_value(ModularityParts{2, network.degree(a) + network.degree(b)});
    float overlap = kUnannotated;
    if (go.annotated(a) && go.annotated(b)) {
        common.assign(0);
        auto row_a = go.terms_of(a);
        auto row_b = go.terms_of(b);
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < row_a.size() && j < row_b.size()) {
            if (row_a[i].term < row_b[j].term) {
                ++i;
            } else if (row_b[j].term < row_a[i].term) {
                ++j;
            } else {
                common.add_product(BigCount(row_a[i].multiplicity), row_b[j].multiplicity);
                ++i;
                ++j;
            }
        }
        overlap = quotient_to_float(common, std::min(go.count_of(a), go.count_of(b)));
    }
    return objective_value(modularity, overlap, exponents);
}

}  // namespace

std::vector<ProteinId> seed_of_group(std::span<const ProteinId> group, const Network& network,
                                     const GoAnnotations& go, const Exponents& exponents) {
    const std::size_t n = group.size();
    if (n <= 2) return {group.begin(), group.end()};
    // Without the modularity factor a pair that does not interact scores by
    // its overlap alone, so every pair must be visited.
    if (exponents.modularity == 0.0) return seed_of_group_plain(group, network, go, exponents);

    // Pairs that do not interact have modularity 0, and so objective 0 (the
    // overlap of two members is always finite). Only interacting pairs can
    // score above 0; when none does, every pair ties at 0 and the last pair
    // visited wins. Otherwise the last visited pair of the best score is
    // (a, b) with a the latest position in any best pair and b its latest
    // best partner, which lies before a (a later partner would be a later
    // position in a best pair): each unordered pair counts by its later
    // visit, (later position, earlier position).
    float best = 0.0f;
    std::size_t best_outer = n - 1;
    std::size_t best_inner = n - 2;
    BigCount common;
    for (std::size_t a = 0; a < n; ++a) {
        const ProteinId p = group[a];
        for (ProteinId q : network.neighbours_of(p)) {
            if (q <= p || network.degree(q) != network.degree(p)) continue;
            // Same degree above 3: q is a member of the group; ids ascend.
            const auto b = static_cast<std::size_t>(std::lower_bound(group.begin(), group.end(), q) - group.begin());
            const float score = adjacent_pair_objective(p, q, network, go, exponents, common);
            if (!(score >= best) || score <= 0.0f) continue;
            // b > a here. Visit order ranks (b, a) above (a, b).
            if (score > best || b > best_outer || (b == best_outer && a > best_inner)) {
                best = score;
                best_outer = b;
                best_inner = a;
            }
        }
    }
    return {group[best_outer], group[best_inner]};
}

std::vector<ProteinId> seed_of_group_plain(std::span<const ProteinId> group, const Network& network,
                                           const GoAnnotations& go, const Exponents& exponents) {
    const std::size_t n = group.size();
    if (n <= 2) return {group.begin(), group.end()};
    float maximum = 0.0f;
    std::vector<ProteinId> seed(2);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            if (a == b) continue;
            const ProteinId pair[2] = {group[a], group[b]};
            const float score = obj_func(pair, network, go, exponents);
            if (score >= maximum) {
                maximum = score;
                seed = {group[a], group[b]};
            }
        }
    }
    return seed;
}

std::vector<std::vector<ProteinId>> form_initial_complexes(const DegreeGroups& groups, const Network& network,
                                                           const GoAnnotations& go, const Exponents& exponents,
                                                           Transcript& transcript) {
    transcript.text("\n\n________________ FORMING INITIAL COMPLEXES ___________________\n");
    std::vector<std::vector<ProteinId>> seeds;
    seeds.reserve(groups.complexes.size());
    for (std::size_t g = 0; g < groups.complexes.size(); ++g) {
        seeds.push_back(seed_of_group(groups.complexes[g], network, go, exponents));
        const std::vector<ProteinId>& seed = seeds.back();
        transcript.text("\nnew complexes ");
        transcript.integer(static_cast<std::int64_t>(g));
        transcript.text(": ");
        transcript.integer(seed[0]);
        transcript.text("\t");
        // A one-member seed never wrote its second slot, which reads as 0.
        transcript.integer(seed.size() > 1 ? seed[1] : 0);
    }
    return seeds;
}

}  // namespace ppi
