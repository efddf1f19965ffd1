// The network's distinct interactions in order of first appearance, as the
// pairs of the file (or of a downloaded format's reader) introduced them.
#pragma once

#include <string_view>
#include <vector>

#include "network/network.hpp"

namespace ppi {

// One distinct interaction, its ends in the orientation of the pair that
// first named it. A weighted network would add the pair's weight here.
struct Edge {
    ProteinId first;
    ProteinId second;
};

// Collects the pairs of a network in file order and keeps each distinct one
// (a pair and its reverse are one; a self pair is one) at its first
// appearance. Every pair handed in must name proteins of `network`.
// Invariant: edges() lists every entry of the adjacency once, so a network
// built from them is the same network: the same ids, rows and degrees.
class EdgeCollector {
public:
    explicit EdgeCollector(const Network& network);

    void add(std::string_view first, std::string_view second);
    const std::vector<Edge>& edges() const noexcept { return edges_; }

private:
    const Network& network_;
    // One mark per adjacency entry of the lower id's row: the pair was seen.
    std::vector<bool> seen_;
    std::vector<Edge> edges_;
};

// The distinct interactions of a network read from a pair file, from the
// words of its text (network.text), in file order.
std::vector<Edge> pair_file_edges(const Network& network);

}  // namespace ppi
