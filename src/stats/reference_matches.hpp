// Which reference complexes the final complexes match, one by one: the
// per-reference side of the field metrics' matched_references, for the
// report's chart of matched and unmatched references by size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "network/network.hpp"
#include "evaluation/metrics.hpp"

namespace ppi {

struct ReferenceMatch {
    std::uint64_t size = 0;  // |R|: distinct names, as the metrics count them
    bool scored = true;      // false when --reference-in-network left it without names
    bool matched = false;    // some scored final complex reaches NA >= the threshold
};

// One entry per reference, in file order. Complexes are disjoint, as
// detection leaves them; those below options.min_size are not scored. The
// counts agree with the metrics: the matched and scored entries number
// matched_references and reference_complexes. Costs the names of the
// references plus, per reference, the complexes it touches.
std::vector<ReferenceMatch> match_references(const std::vector<std::vector<std::string_view>>& references,
                                             const std::vector<std::vector<ProteinId>>& complexes,
                                             const Network& network, const MetricsOptions& options);

}  // namespace ppi
