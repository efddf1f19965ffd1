// Set modularity of a member list: the share of the members' degree (or, with
// weights, of their strength) that falls on interactions between members.
#pragma once

#include <cstdint>
#include <span>

#include "network/network.hpp"

namespace ppi {

struct ModularityParts {
    // sum: inside counts over the members (each inside interaction counted
    // from both ends; a self pair never counts). sum1: the members' degrees.
    std::int64_t inside = 0;
    std::int64_t degree_total = 0;
};

// Plain computation in O(sum of degrees * log n); members are distinct.
ModularityParts modularity_parts(std::span<const ProteinId> members, const Network& network);

// inside / degree_total rounded once to single precision.
float modularity_value(const ModularityParts& parts);

float mod_func(std::span<const ProteinId> members, const Network& network);

// The same with the network's interaction weights (network.weights must be
// filled): the weight of the members' interactions with each other, each
// counted from both ends (a self pair never counts), over the members'
// strengths (the weights of their rows, a self pair's once).
struct WeightedModularityParts {
    double inside = 0.0;
    double strength_total = 0.0;
};

WeightedModularityParts weighted_modularity_parts(std::span<const ProteinId> members, const Network& network);

// inside / strength_total rounded once to single precision. The weights lie
// on a grid that makes every such sum exact in double, in any order
// (Network::weights), so the incremental scores reach the same two sums.
// With every weight 1 the sums are the counts of modularity_parts and the
// quotient is the one modularity_value takes: the same bits.
float weighted_modularity_value(const WeightedModularityParts& parts);

float weighted_mod_func(std::span<const ProteinId> members, const Network& network);

}  // namespace ppi
