// The costly part of a drawing's force-directed layout: every node pushed
// away from every other. Kept apart from the layout so that the tests can
// hold it against a plain loop, bit for bit.
#pragma once

#include <cstddef>
#include <span>

namespace ppi {

// Nodes are handled four at a time; the arrays hold a multiple of four.
constexpr std::size_t kRepulsionLanes = 4;
constexpr std::size_t repulsion_padded(std::size_t node_count) {
    return (node_count + kRepulsionLanes - 1) / kRepulsionLanes * kRepulsionLanes;
}

// Added to every squared distance: the push stays finite however close two
// nodes come, and a node's own term (dx = dy = 0) is exactly 0.
constexpr float kRepulsionSoftening = 1e-6f;

// For each node a < node_count: push_x[a], push_y[a] = the sum over the
// nodes b of weight[b] * (p_a - p_b) / (|p_a - p_b|² + softening): the
// repulsion k²/d along the unit vector (ideal distance k = 1), in float.
// weight is 1 for a node and 0 for the padding after the last.
//
// The order of the additions is part of the definition, so that a plain
// loop gives the same bits: b runs over [0, repulsion_padded(node_count))
// into four partial sums, b's sum being b mod 4, each term dx * (weight[b]
// / d2) with d2 = (dx * dx + dy * dy) + softening; the result is (s0 + s1)
// + (s2 + s3). x, y and weight hold repulsion_padded(node_count) values
// (the padding's coordinates finite).
void layout_repulsion(std::size_t node_count, std::span<const float> x, std::span<const float> y,
                      std::span<const float> weight, std::span<float> push_x, std::span<float> push_y) noexcept;

}  // namespace ppi
