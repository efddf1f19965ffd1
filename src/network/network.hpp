// The interaction network: protein names with ids in order of first
// appearance, adjacency in compressed rows, and the degree of every protein.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "network/name_index.hpp"
#include "network/protein_labels.hpp"
#include "io/text_file.hpp"

namespace ppi {

using ProteinId = std::int32_t;

struct Network {
    // The file as read, kept for diagnostics that look at its lines (the
    // protein table holds its own copy of every name); empty when the network
    // was built from the pairs of another format's reader.
    FileBytes text;
    // Protein table: id p names proteins.name(p); lookup by name in O(1).
    NameIndex proteins;
    // Row p of the adjacency, offsets[p] .. offsets[p+1] of `neighbours`:
    // the distinct partners of p in ascending id order, p itself included
    // when a self pair names it.
    std::vector<std::size_t> offsets{0};
    std::vector<ProteinId> neighbours;
    // Degree of p: its distinct partners, plus one for a self pair (the row length).
    std::vector<std::int32_t> connectivity;
    // weights[k] is the weight of the interaction neighbours[k] when the
    // file gave weights (a weighted edge list's third column, STRING's
    // combined_score / 1000, PSI-MITAB's intact-miscore), else empty; both
    // rows of a pair hold the same weight. Each lies on a grid of 2^-e, with
    // e chosen from the network so that the sum of all entries' magnitudes
    // is below 2^50 steps: any sum of entries is then exact in double, in
    // whatever order it is taken, and a weight of 1 stays 1.
    std::vector<double> weights;
    // strength[p]: the weights of row p summed (a self pair's once); filled
    // with weights.
    std::vector<double> strength;
    // Interaction lines as read, and what they held beyond distinct pairs.
    std::size_t pair_count = 0;
    std::size_t repeated_pairs = 0;
    std::size_t self_pairs = 0;
    // The source lists every pair in both orders (STRING), so repeats are
    // expected and not worth a warning.
    bool repeats_expected = false;
    // A readable label per protein where an input gave one (a BioGRID or
    // GAF symbol), and the kind of identifier the names are; empty for pair
    // files. Only the outputs read it.
    ProteinLabels labels;

    std::int32_t protein_count() const noexcept { return proteins.size(); }
    std::string_view name(ProteinId p) const noexcept { return proteins.name(p); }
    std::int32_t degree(ProteinId p) const noexcept { return connectivity[static_cast<std::size_t>(p)]; }
    // Whether the file gave interaction weights.
    bool weighted() const noexcept { return !weights.empty(); }

    std::span<const ProteinId> neighbours_of(ProteinId p) const noexcept {
        auto row = static_cast<std::size_t>(p);
        return {neighbours.data() + offsets[row], offsets[row + 1] - offsets[row]};
    }

    bool adjacent(ProteinId p, ProteinId q) const noexcept {
        auto row = neighbours_of(degree(p) <= degree(q) ? p : q);
        return std::binary_search(row.begin(), row.end(), degree(p) <= degree(q) ? q : p);
    }
};

}  // namespace ppi
