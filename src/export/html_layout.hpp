// Where each member of a complex stands in its drawing: a force-directed
// layout (Fruchterman-Reingold, with a pull towards the centre that keeps
// separate pieces together, and repulsion weighted by degree as in
// ForceAtlas2, so that hubs get room), started from positions drawn from a
// seed, so the same complex always gives the same picture.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ppi {

struct LayoutPoint {
    double x = 0.0;
    double y = 0.0;
};

// An interaction between nodes a and b of the layout (indices, a != b).
using LayoutEdge = std::pair<std::uint32_t, std::uint32_t>;

// Positions of `node_count` nodes inside the unit square, the picture
// centred and scaled to touch two opposite sides. Deterministic: the same
// arguments give the same doubles (computed in float, the repulsion four
// nodes at a time: layout_repulsion.hpp). Time grows with node_count
// squared times the iterations, which shrink for large complexes (see the
// source); memory with nodes plus edges.
std::vector<LayoutPoint> force_layout(std::size_t node_count, std::span<const LayoutEdge> edges, std::uint64_t seed);

// The drawing of a complex: each connected piece laid out by force_layout
// on its own (with the seed), given room after its node count, and the
// pieces packed in rows, largest first, lone nodes last in a grid. Without
// this, repulsion drives the pieces apart and squeezes each to a dot.
// Positions are in the unit square as for force_layout.
std::vector<LayoutPoint> component_layout(std::size_t node_count, std::span<const LayoutEdge> edges, std::uint64_t seed);

// A seed from the members' names, in order: FNV-1a over the names, each
// followed by a zero byte.
class LayoutSeed {
public:
    void add(std::string_view name) noexcept;
    std::uint64_t value() const noexcept { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace ppi
