// Detection done the plain way: degree groups, seeds, growth and
// reassignment with every score worked out afresh by the plain scores and
// every loop as literal as it gets. The yardstick the program's detection is
// compared against; it shares no code with it.
#pragma once

#include <string>
#include <vector>

#include "network/network.hpp"
#include "plain_scores.hpp"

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
    std::vector<std::vector<ProteinId>> groups;  // proteins of degree at least min_degree, by degree
    std::vector<std::vector<ProteinId>> complexes;
    std::vector<ProteinId> outlier;
    std::vector<ProteinId> outlier1;
    // The transcript sections from the seed pairs to the final outlier lines.
    std::string transcript;
};

// The seed of one degree group: the last ordered pair of the best score.
std::vector<ProteinId> plain_seed(const std::vector<ProteinId>& group, const PlainScores& scores);

// The method's own settings are min_degree 4, exponents 0.8 and 0.2, and no
// weights.
PlainDetection plain_detection(const Network& network, const PlainAnnotations& go, int min_degree = 4,
                               double modularity_exponent = 0.8, double overlap_exponent = 0.2, bool weighted = false);

}  // namespace ppi::testing
