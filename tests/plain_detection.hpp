// Detection done the plain way, every score recomputed from scratch by the
// direct functions and every loop as literal as it gets: the yardstick the
// incremental detection is compared against.
#pragma once

#include <vector>

#include "network/degree_groups.hpp"
#include "objective/go_annotations.hpp"
#include "report/transcript.hpp"

namespace ppi::testing {

// How often the tie rules and edge cases came into play, so that a test can
// show its random inputs reached them.
struct PlainEvents {
    std::size_t equal_pass1_gains = 0;       // two candidates of a group with the same gain
    std::size_t zero_gain_admitted = 0;      // a pass-2 gain of exactly 0 that went on
    std::size_t swap_rejections = 0;         // passed the gain test, failed the swap test
    std::size_t positive_then_rejected = 0;  // pass-1 gain above 0, rejected in pass 2
    std::size_t own_group_taken_back = 0;    // an outlier joined the complex of its own group
    std::size_t tied_best_complexes = 0;     // two accepting complexes with the same best gain
    std::size_t joined_changed_complex = 0;  // an outlier joined a complex that took an earlier one
};

struct PlainDetection {
    PlainEvents events;
    std::vector<std::vector<ProteinId>> complexes;
    std::vector<ProteinId> outlier;
    std::vector<ProteinId> outlier1;
};

// Seeds, growth and reassignment, printing the same sections as the program.
PlainDetection plain_detection(const DegreeGroups& groups, const Network& network, const GoAnnotations& go,
                               Transcript& transcript);

}  // namespace ppi::testing
