#include "export/html_layout.hpp"

#include <algorithm>
#include <cmath>

#include "export/layout_repulsion.hpp"

namespace ppi {

namespace {

// splitmix64: a small generator whose output is fixed by its definition,
// unlike the standard distributions, whose results vary between libraries.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) noexcept : state_(seed) {}
    double next_unit() noexcept {  // uniform in [0, 1)
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t state_;
};

// The repulsion costs node_count² a step: small complexes settle fully,
// large ones get fewer steps so that the biggest stay within a few
// milliseconds (200 members: 60 steps, 2.4 million pair visits, four at a
// time). Pictures of the bundled example and of biogrid looked no worse
// with these than with three times as many.
std::size_t iterations_for(std::size_t node_count) {
    constexpr double kPairVisits = 1.5e6;
    const double n = static_cast<double>(node_count);
    const double steps = kPairVisits / (n * n);
    return static_cast<std::size_t>(std::clamp(steps, 60.0, 100.0));
}

// The square a piece of a complex gets when the pieces are packed: side
// √n + 1 for a pair or a lone node (one unit of gap), and more room per
// node as pieces grow, since a large piece has hubs whose partners crowd
// around them, while small ones spread evenly.
double piece_side(std::size_t node_count) {
    const double n = static_cast<double>(node_count);
    return std::sqrt(n) * std::min(1.6, 1.0 + 0.05 * (n - 2.0 > 0.0 ? n - 2.0 : 0.0)) + 1.0;
}

void fit_unit_square(std::vector<LayoutPoint>& points) {
    double min_x = points[0].x, max_x = points[0].x, min_y = points[0].y, max_y = points[0].y;
    for (const LayoutPoint& point : points) {
        min_x = std::min(min_x, point.x);
        max_x = std::max(max_x, point.x);
        min_y = std::min(min_y, point.y);
        max_y = std::max(max_y, point.y);
    }
    const double extent = std::max(max_x - min_x, max_y - min_y);
    const double scale = extent > 0.0 ? 1.0 / extent : 0.0;
    const double shift_x = 0.5 - 0.5 * (max_x - min_x) * scale;
    const double shift_y = 0.5 - 0.5 * (max_y - min_y) * scale;
    for (LayoutPoint& point : points) {
        point.x = extent > 0.0 ? (point.x - min_x) * scale + shift_x : 0.5;
        point.y = extent > 0.0 ? (point.y - min_y) * scale + shift_y : 0.5;
    }
}

}  // namespace

void LayoutSeed::add(std::string_view name) noexcept {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    for (const char c : name) {
        hash_ ^= static_cast<std::uint8_t>(c);
        hash_ *= kPrime;
    }
    hash_ *= kPrime;  // the zero byte after each name
}

std::vector<LayoutPoint> force_layout(std::size_t node_count, std::span<const LayoutEdge> edges, std::uint64_t seed) {
    std::vector<LayoutPoint> position(node_count);
    if (node_count == 0) return position;
    if (node_count == 1) {
        position[0] = {0.5, 0.5};
        return position;
    }
    // Ideal distance 1; the nodes start spread over a square of side √n.
    // Floats: the drawing is a few hundred pixels wide, and four of them
    // make one step of the repulsion (layout_repulsion).
    const double side = std::sqrt(static_cast<double>(node_count));
    const std::size_t padded = repulsion_padded(node_count);
    std::vector<float> x(padded, 0.0f), y(padded, 0.0f), shift_x(padded), shift_y(padded), weight(padded, 0.0f);
    // A node's mass is 1 + its degree: repulsion between a and b scales with
    // both masses (and the pull to the centre with a's), which gives a hub
    // and its partners room instead of a knot in the middle.
    std::fill_n(weight.begin(), node_count, 1.0f);
    for (const auto& [a, b] : edges) {
        weight[a] += 1.0f;
        weight[b] += 1.0f;
    }
    SplitMix random(seed);
    for (std::size_t a = 0; a < node_count; ++a) {
        x[a] = static_cast<float>((random.next_unit() - 0.5) * side);
        y[a] = static_cast<float>((random.next_unit() - 0.5) * side);
    }
    constexpr float kGravity = 0.1f;  // pull towards the centre, per unit of distance
    const std::size_t steps = iterations_for(node_count);
    for (std::size_t step = 0; step < steps; ++step) {
        // The largest move allowed cools linearly from side/4 to nearly 0.
        const auto temperature =
            static_cast<float>(0.25 * side * (1.0 - static_cast<double>(step) / static_cast<double>(steps)) + 0.01);
        layout_repulsion(node_count, x, y, weight, shift_x, shift_y);
        for (std::size_t a = 0; a < node_count; ++a) {
            shift_x[a] *= weight[a];
            shift_y[a] *= weight[a];
        }
        for (const auto& [a, b] : edges) {
            const float dx = x[a] - x[b];
            const float dy = y[a] - y[b];
            const float d = std::sqrt(dx * dx + dy * dy);  // d²/k along the unit vector, k = 1
            shift_x[a] -= dx * d;
            shift_y[a] -= dy * d;
            shift_x[b] += dx * d;
            shift_y[b] += dy * d;
        }
        for (std::size_t a = 0; a < node_count; ++a) {
            float move_x = shift_x[a] - kGravity * weight[a] * x[a];
            float move_y = shift_y[a] - kGravity * weight[a] * y[a];
            const float length_squared = move_x * move_x + move_y * move_y;
            if (length_squared > temperature * temperature) {
                const float cap = temperature / std::sqrt(length_squared);
                move_x *= cap;
                move_y *= cap;
            }
            x[a] += move_x;
            y[a] += move_y;
        }
    }
    for (std::size_t a = 0; a < node_count; ++a) position[a] = {static_cast<double>(x[a]), static_cast<double>(y[a])};
    fit_unit_square(position);
    return position;
}

std::vector<LayoutPoint> component_layout(std::size_t node_count, std::span<const LayoutEdge> edges, std::uint64_t seed) {
    if (node_count < 2) return force_layout(node_count, edges, seed);
    // Pieces by breadth-first search, numbered in order of their first node.
    std::vector<std::size_t> start(node_count + 1, 0);
    for (const auto& [a, b] : edges) {
        ++start[a + 1];
        ++start[b + 1];
    }
    for (std::size_t k = 0; k < node_count; ++k) start[k + 1] += start[k];
    std::vector<std::uint32_t> adjacent(start[node_count]);
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (const auto& [a, b] : edges) {
        adjacent[fill[a]++] = b;
        adjacent[fill[b]++] = a;
    }
    constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::vector<std::uint32_t> piece_of(node_count, kNone);
    std::vector<std::vector<std::uint32_t>> pieces;
    for (std::size_t first = 0; first < node_count; ++first) {
        if (piece_of[first] != kNone) continue;
        const auto piece = static_cast<std::uint32_t>(pieces.size());
        pieces.push_back({static_cast<std::uint32_t>(first)});
        piece_of[first] = piece;
        for (std::size_t at = 0; at < pieces.back().size(); ++at) {
            const std::uint32_t node = pieces.back()[at];
            for (std::size_t k = start[node]; k < start[node + 1]; ++k) {
                if (piece_of[adjacent[k]] == kNone) {
                    piece_of[adjacent[k]] = piece;
                    pieces.back().push_back(adjacent[k]);
                }
            }
        }
    }
    if (pieces.size() == 1) return force_layout(node_count, edges, seed);

    // Largest pieces first; equal sizes keep their order.
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return pieces[x].size() > pieces[y].size(); });
    std::vector<std::vector<LayoutEdge>> piece_edges(pieces.size());
    std::vector<std::uint32_t> slot(node_count);
    for (const std::vector<std::uint32_t>& piece : pieces) {
        for (std::size_t k = 0; k < piece.size(); ++k) slot[piece[k]] = static_cast<std::uint32_t>(k);
    }
    for (const auto& [a, b] : edges) piece_edges[piece_of[a]].emplace_back(slot[a], slot[b]);

    // Shelves of a width near the square root of the total area; a piece of
    // n nodes takes a square of side piece_side(n) (one unit of gap).
    double area = 0.0;
    for (const std::vector<std::uint32_t>& piece : pieces) {
        const double side = piece_side(piece.size());
        area += side * side;
    }
    const double shelf_width = std::sqrt(area);
    std::vector<LayoutPoint> position(node_count);
    double x = 0.0, y = 0.0, shelf_height = 0.0;
    std::uint64_t piece_seed = seed;
    for (std::size_t k : order) {
        const std::vector<std::uint32_t>& piece = pieces[k];
        const double side = piece_side(piece.size());
        if (x > 0.0 && x + side > shelf_width * 1.05) {
            x = 0.0;
            y += shelf_height;
            shelf_height = 0.0;
        }
        piece_seed = piece_seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::vector<LayoutPoint> inner = force_layout(piece.size(), piece_edges[k], piece_seed);
        const double inner_side = side - 1.0;
        for (std::size_t m = 0; m < piece.size(); ++m) {
            position[piece[m]] = {x + 0.5 + inner[m].x * inner_side, y + 0.5 + inner[m].y * inner_side};
        }
        x += side;
        shelf_height = std::max(shelf_height, side);
    }
    fit_unit_square(position);
    return position;
}

}  // namespace ppi
