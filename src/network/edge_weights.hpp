// Interaction weights (a weighted edge list's third column, STRING's
// combined_score, PSI-MITAB's confidence), kept beside the adjacency for the
// weighted modularity (--weights).
#pragma once

#include <span>

#include "network/loader.hpp"

namespace ppi {

// Fills network.weights, one per entry of network.neighbours, from the
// weight of each pair in `pairs` (the pairs the network was built from, in
// the same order). A pair listed more than once, in either order, keeps
// the largest of its weights. The weights are then put on the network's grid
// (see Network::weights) and the strengths summed.
void attach_pair_weights(Network& network, std::span<const NamePair> pairs, std::span<const double> weights);

// Puts network.weights (one per entry) on the network's grid (see
// Network::weights) and sums the strengths.
void settle_weights(Network& network);

}  // namespace ppi
