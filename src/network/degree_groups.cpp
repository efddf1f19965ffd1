#include "network/degree_groups.hpp"

#include "io/transcript.hpp"

namespace ppi {

DegreeGroups build_degree_groups(const Network& network, std::int32_t min_degree, Transcript& transcript) {
    DegreeGroups groups;
    // Bucket by degree in one pass; a degree's bucket is opened by the first
    // protein (lowest id) that has it, which fixes the group order.
    std::vector<std::int32_t> group_of_degree;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        std::int32_t degree = network.degree(p);
        if (degree < min_degree) continue;
        auto slot = static_cast<std::size_t>(degree);
        if (slot >= group_of_degree.size()) group_of_degree.resize(slot + 1, -1);
        if (group_of_degree[slot] < 0) {
            group_of_degree[slot] = groups.group_count();
            groups.conn.push_back(degree);
            groups.complexes.emplace_back();
        }
        groups.complexes[static_cast<std::size_t>(group_of_degree[slot])].push_back(p);
    }

    transcript.text("\n");
    for (std::size_t g = 0; g < groups.complexes.size(); ++g) {
        transcript.text("\n complexes ");
        transcript.integer(static_cast<std::int64_t>(g));
        transcript.text(" : ");
        for (ProteinId p : groups.complexes[g]) {
            transcript.text("\t");
            transcript.integer(p);
        }
    }
    transcript.text("\n");
    return groups;
}

}  // namespace ppi
