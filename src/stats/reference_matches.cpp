#include "stats/reference_matches.hpp"

#include <algorithm>

#include "evaluation/affinity_threshold.hpp"

namespace ppi {

std::vector<ReferenceMatch> match_references(const std::vector<std::vector<std::string_view>>& references,
                                             const std::vector<std::vector<ProteinId>>& complexes,
                                             const Network& network, const MetricsOptions& options) {
    const AffinityThreshold threshold(options.na_threshold);
    // Protein -> its scored complex (-1: none); members are distinct.
    std::vector<std::int32_t> complex_of(static_cast<std::size_t>(network.protein_count()), -1);
    for (std::size_t c = 0; c < complexes.size(); ++c) {
        if (complexes[c].size() < options.min_size) continue;
        for (ProteinId p : complexes[c]) complex_of[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(c);
    }
    std::vector<std::uint64_t> shared(complexes.size(), 0);
    std::vector<std::int32_t> touched;
    std::vector<std::string_view> names;
    std::vector<ReferenceMatch> matches;
    matches.reserve(references.size());
    for (const std::vector<std::string_view>& reference : references) {
        names.assign(reference.begin(), reference.end());
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        ReferenceMatch match;
        touched.clear();
        std::uint64_t in_network = 0;
        for (std::string_view name : names) {
            const std::int32_t protein = network.proteins.find(name);
            if (protein == NameIndex::kAbsent) continue;
            ++in_network;
            const std::int32_t c = complex_of[static_cast<std::size_t>(protein)];
            if (c < 0) continue;
            if (shared[static_cast<std::size_t>(c)]++ == 0) touched.push_back(c);
        }
        match.size = options.reference_in_network ? in_network : names.size();
        match.scored = match.size != 0 || !options.reference_in_network;
        for (std::int32_t c : touched) {
            const auto k = static_cast<std::size_t>(c);
            if (match.scored && threshold.reached(shared[k], complexes[k].size(), match.size)) match.matched = true;
            shared[k] = 0;
        }
        matches.push_back(match);
    }
    return matches;
}

}  // namespace ppi
