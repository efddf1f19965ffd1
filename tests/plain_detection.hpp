// Detection done the plain way, every score recomputed from scratch by the
// direct functions and every loop as literal as it gets: the yardstick the
// incremental detection is compared against.
#pragma once

#include <vector>

#include "network/degree_groups.hpp"
#include "objective/go_annotations.hpp"
#include "report/transcript.hpp"

namespace ppi::testing {

struct PlainDetection {
    std::vector<std::vector<ProteinId>> complexes;
    std::vector<ProteinId> outlier;
    std::vector<ProteinId> outlier1;
};

// Seeds, growth and reassignment, printing the same sections as the program.
PlainDetection plain_detection(const DegreeGroups& groups, const Network& network, const GoAnnotations& go,
                               Transcript& transcript);

}  // namespace ppi::testing
