// Degree groups: the proteins of at least a given degree (4 unless the run
// chooses another), one group per distinct degree. Index g names degree group g, its seed pair and complex g.
#pragma once

#include <cstdint>
#include <vector>

#include "network/network.hpp"

namespace ppi {

class Transcript;

struct DegreeGroups {
    // conn[g]: the degree shared by the members of group g. Groups are
    // numbered in the order their degree is first met by ascending id.
    std::vector<std::int32_t> conn;
    // complexes[g]: the members of group g in ascending id order (never empty).
    std::vector<std::vector<ProteinId>> complexes;

    std::int32_t group_count() const noexcept { return static_cast<std::int32_t>(conn.size()); }
};

// Groups the proteins of degree at least min_degree (at least 1) and prints
// the group listing.
DegreeGroups build_degree_groups(const Network& network, std::int32_t min_degree, Transcript& transcript);

}  // namespace ppi
