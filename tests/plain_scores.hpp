// The scores of a member list worked out from first principles: the
// yardstick that every randomized comparison of the detection and the whole
// run is measured against. Nothing here calls or includes the program's
// scoring code; it reads only the network's names, degrees, adjacency and
// weights and the annotation file's text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.hpp"

namespace ppi::testing {

// The annotation file read the plain way: words split at the C library's
// white space, taken two at a time as (protein, term); pairs of proteins
// outside the network dropped. With unique_pairs each pair counts once.
struct PlainAnnotations {
    std::vector<std::map<std::string, std::uint64_t>> terms;  // by protein id: term -> times it stands
    std::vector<std::uint64_t> pair_count;                     // by protein id: pairs, repeats included
};

PlainAnnotations plain_annotations(std::string_view go_text, const Network& network, bool unique_pairs = false);

class PlainScores {
public:
    // The exponents of the two factors; the method's own are 0.8 and 0.2.
    // `weighted`: the modularity counts the network's weights.
    PlainScores(const Network& network, const PlainAnnotations& go, double modularity_exponent = 0.8,
                double overlap_exponent = 0.2, bool weighted = false)
        : network_(network), go_(go), modularity_exponent_(modularity_exponent), overlap_exponent_(overlap_exponent),
          weighted_(weighted) {}

    // Inside count over the degree total, to the nearest float; weighted,
    // the weights of the interactions between members (from both ends) over
    // the weights of all the members' interactions (a self pair's once),
    // summed exactly.
    float modularity(std::span<const ProteinId> members) const;
    // Common count over the smallest pair count, to the nearest float; no
    // value when some member has no annotation.
    std::optional<float> overlap(std::span<const ProteinId> members) const;
    // modularity^M * overlap^G in double, rounded once to float.
    float objective(std::span<const ProteinId> members) const;
    // objective(list, x) - objective(list), a float difference.
    float gain(std::span<const ProteinId> list, ProteinId x) const;

private:
    const Network& network_;
    const PlainAnnotations& go_;
    double modularity_exponent_;
    double overlap_exponent_;
    bool weighted_;
};

}  // namespace ppi::testing
