#include "report/max_matching.hpp"

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace ppi {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One connected component, its vertices numbered locally in order of first
// appearance among its edges.
struct Component {
    std::vector<std::int32_t> lefts;   // global id of local left vertex i
    std::vector<std::int32_t> rights;  // global id of local right vertex j
    std::vector<WeightedEdge> edges;   // in local numbers
};

struct Partner {
    std::int32_t right = -1;  // local right vertex, or -1
    double weight = 0.0;
};

std::size_t index(std::int32_t i) { return static_cast<std::size_t>(i); }

std::int32_t find_root(std::vector<std::int32_t>& parent, std::int32_t v) {
    while (parent[index(v)] != v) {
        parent[index(v)] = parent[index(parent[index(v)])];  // path halving
        v = parent[index(v)];
    }
    return v;
}

// Hungarian method (shortest augmenting paths with row and column
// potentials) on the dense matrix of the component, rows being the smaller
// side so that every row can be assigned. Cells without an edge weigh 0: a
// row assigned to one of them is unmatched, so the best full assignment is
// the best matching.
std::vector<Partner> solve_dense(const Component& component) {
    const std::size_t left_count = component.lefts.size();
    const std::size_t right_count = component.rights.size();
    const bool rows_are_lefts = left_count <= right_count;
    const std::size_t rows = rows_are_lefts ? left_count : right_count;
    const std::size_t columns = rows_are_lefts ? right_count : left_count;

    std::vector<double> weight(rows * columns, 0.0);
    for (const WeightedEdge& edge : component.edges) {
        const std::size_t row = index(rows_are_lefts ? edge.left : edge.right);
        const std::size_t column = index(rows_are_lefts ? edge.right : edge.left);
        double& cell = weight[row * columns + column];
        cell = std::max(cell, edge.weight);
    }

    // 1-based rows and columns; column 0 is the virtual start of each search.
    // row_potential[i] + column_potential[j] <= cost(i, j) = -weight(i, j),
    // with equality on the assigned cells.
    std::vector<double> row_potential(rows + 1, 0.0);
    std::vector<double> column_potential(columns + 1, 0.0);
    std::vector<std::size_t> row_of_column(columns + 1, 0);  // 0: column free
    std::vector<std::size_t> way(columns + 1, 0);
    std::vector<double> slack(columns + 1);
    std::vector<char> used(columns + 1);
    for (std::size_t row = 1; row <= rows; ++row) {
        row_of_column[0] = row;
        std::size_t column = 0;
        std::fill(slack.begin(), slack.end(), kInfinity);
        std::fill(used.begin(), used.end(), 0);
        do {
            used[column] = 1;
            const std::size_t current_row = row_of_column[column];
            double delta = kInfinity;
            std::size_t next_column = 0;
            for (std::size_t j = 1; j <= columns; ++j) {
                if (used[j]) continue;
                const double reduced = -weight[(current_row - 1) * columns + (j - 1)] -
                                       row_potential[current_row] - column_potential[j];
                if (reduced < slack[j]) {
                    slack[j] = reduced;
                    way[j] = column;
                }
                if (slack[j] < delta) {
                    delta = slack[j];
                    next_column = j;
                }
            }
            for (std::size_t j = 0; j <= columns; ++j) {
                if (used[j]) {
                    row_potential[row_of_column[j]] += delta;
                    column_potential[j] -= delta;
                } else {
                    slack[j] -= delta;
                }
            }
            column = next_column;
        } while (row_of_column[column] != 0);
        do {  // flip the alternating path back to the start
            const std::size_t previous = way[column];
            row_of_column[column] = row_of_column[previous];
            column = previous;
        } while (column != 0);
    }

    std::vector<Partner> partners(left_count);
    for (std::size_t column = 1; column <= columns; ++column) {
        const std::size_t row = row_of_column[column];
        if (row == 0) continue;
        const double cell = weight[(row - 1) * columns + (column - 1)];
        if (!(cell > 0.0)) continue;
        const std::size_t left = rows_are_lefts ? row - 1 : column - 1;
        const std::size_t right = rows_are_lefts ? column - 1 : row - 1;
        partners[left] = {static_cast<std::int32_t>(right), cell};
    }
    return partners;
}

// Min-cost flow by successive shortest paths (Dijkstra on costs reduced by
// node potentials) from a source through the lefts and rights to a sink.
// Edge (l, r) costs heaviest - weight >= 0, so an augmenting path costs
// heaviest - gain, its gain being the weights it adds less those it removes.
// Path costs never decrease from one augmentation to the next (the cost of
// a min-cost flow is convex in its value), so stopping at the first path
// without positive gain leaves the heaviest matching.
std::vector<Partner> solve_sparse(const Component& component) {
    struct Arc {
        std::int32_t to;
        std::int32_t reverse;  // index of the opposite arc in the row of `to`
        std::int32_t capacity;
        double cost;
        double gain;  // weight added when flow passes (negative on reverse arcs)
    };
    const auto left_count = static_cast<std::int32_t>(component.lefts.size());
    const auto right_count = static_cast<std::int32_t>(component.rights.size());
    const std::int32_t source = 0;
    const std::int32_t sink = 1;
    const std::int32_t first_left = 2;
    const std::int32_t first_right = first_left + left_count;
    const std::size_t node_count = index(first_right + right_count);

    std::vector<std::vector<Arc>> arcs(node_count);
    auto add_arc = [&arcs](std::int32_t from, std::int32_t to, double cost, double gain) {
        auto& out = arcs[index(from)];
        auto& in = arcs[index(to)];
        out.push_back({to, static_cast<std::int32_t>(in.size()), 1, cost, gain});
        in.push_back({from, static_cast<std::int32_t>(out.size() - 1), 0, -cost, -gain});
    };
    double heaviest = 0.0;
    for (const WeightedEdge& edge : component.edges) heaviest = std::max(heaviest, edge.weight);
    for (std::int32_t l = 0; l < left_count; ++l) add_arc(source, first_left + l, 0.0, 0.0);
    for (std::int32_t r = 0; r < right_count; ++r) add_arc(first_right + r, sink, 0.0, 0.0);
    for (const WeightedEdge& edge : component.edges) {
        add_arc(first_left + edge.left, first_right + edge.right, heaviest - edge.weight, edge.weight);
    }

    // Reduced cost of an arc u -> v with room: cost + potential[u] - potential[v] >= 0.
    std::vector<double> potential(node_count, 0.0);
    std::vector<double> distance(node_count);
    std::vector<char> settled(node_count);
    std::vector<std::pair<std::int32_t, std::int32_t>> arrival(node_count);  // (node, arc) the path came by
    using Entry = std::pair<double, std::int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (;;) {
        std::fill(distance.begin(), distance.end(), kInfinity);
        std::fill(settled.begin(), settled.end(), 0);
        distance[index(source)] = 0.0;
        queue.push({0.0, source});
        while (!queue.empty()) {
            const std::int32_t u = queue.top().second;
            queue.pop();
            if (settled[index(u)]) continue;
            settled[index(u)] = 1;
            if (u == sink) break;
            const auto& row = arcs[index(u)];
            for (std::size_t a = 0; a < row.size(); ++a) {
                const Arc& arc = row[a];
                if (arc.capacity == 0 || settled[index(arc.to)]) continue;
                const double reached =
                    distance[index(u)] + arc.cost + potential[index(u)] - potential[index(arc.to)];
                if (reached < distance[index(arc.to)]) {
                    distance[index(arc.to)] = reached;
                    arrival[index(arc.to)] = {u, static_cast<std::int32_t>(a)};
                    queue.push({reached, arc.to});
                }
            }
        }
        queue = {};
        if (!settled[index(sink)]) break;

        double gain = 0.0;
        for (std::int32_t v = sink; v != source; v = arrival[index(v)].first) {
            gain += arcs[index(arrival[index(v)].first)][index(arrival[index(v)].second)].gain;
        }
        if (!(gain > 0.0)) break;
        for (std::int32_t v = sink; v != source; v = arrival[index(v)].first) {
            Arc& arc = arcs[index(arrival[index(v)].first)][index(arrival[index(v)].second)];
            --arc.capacity;
            ++arcs[index(arc.to)][index(arc.reverse)].capacity;
        }
        // Nodes not settled lie at least as far as the sink; raising them by
        // the sink's distance keeps every reduced cost non-negative, and the
        // arcs of the path (now reversed) at zero.
        const double to_sink = distance[index(sink)];
        for (std::size_t v = 0; v < node_count; ++v) potential[v] += settled[v] ? distance[v] : to_sink;
    }

    std::vector<Partner> partners(component.lefts.size());
    for (std::int32_t l = 0; l < left_count; ++l) {
        for (const Arc& arc : arcs[index(first_left + l)]) {
            if (arc.to >= first_right && arc.capacity == 0) partners[index(l)] = {arc.to - first_right, arc.gain};
        }
    }
    return partners;
}

}  // namespace

Matching max_weight_matching(std::int32_t left_count, std::int32_t right_count,
                             std::span<const WeightedEdge> edges, std::size_t dense_cells) {
    Matching matching;
    matching.right_of.assign(index(left_count), -1);
    std::vector<double> matched_weight(index(left_count), 0.0);

    // Vertices 0 .. left_count-1 are the lefts, then the rights.
    std::vector<std::int32_t> parent(index(left_count) + index(right_count));
    std::iota(parent.begin(), parent.end(), 0);
    for (const WeightedEdge& edge : edges) {
        if (!(edge.weight > 0.0)) continue;
        const std::int32_t a = find_root(parent, edge.left);
        const std::int32_t b = find_root(parent, left_count + edge.right);
        if (a != b) parent[index(a)] = b;
    }

    std::vector<std::int32_t> component_of_root(parent.size(), -1);
    std::vector<std::int32_t> local(parent.size(), -1);  // a vertex lies in one component only
    std::vector<Component> components;
    for (const WeightedEdge& edge : edges) {
        if (!(edge.weight > 0.0)) continue;
        const std::int32_t root = find_root(parent, edge.left);
        std::int32_t& slot = component_of_root[index(root)];
        if (slot < 0) {
            slot = static_cast<std::int32_t>(components.size());
            components.emplace_back();
        }
        Component& component = components[index(slot)];
        std::int32_t& left = local[index(edge.left)];
        if (left < 0) {
            left = static_cast<std::int32_t>(component.lefts.size());
            component.lefts.push_back(edge.left);
        }
        std::int32_t& right = local[index(left_count + edge.right)];
        if (right < 0) {
            right = static_cast<std::int32_t>(component.rights.size());
            component.rights.push_back(edge.right);
        }
        component.edges.push_back({left, right, edge.weight});
    }

    for (const Component& component : components) {
        const bool dense = component.lefts.size() <= dense_cells / component.rights.size();
        const std::vector<Partner> partners = dense ? solve_dense(component) : solve_sparse(component);
        for (std::size_t l = 0; l < partners.size(); ++l) {
            if (partners[l].right < 0) continue;
            const std::size_t global = index(component.lefts[l]);
            matching.right_of[global] = component.rights[index(partners[l].right)];
            matched_weight[global] = partners[l].weight;
        }
    }
    for (std::size_t l = 0; l < matched_weight.size(); ++l) {
        if (matching.right_of[l] >= 0) matching.weight += matched_weight[l];
    }
    return matching;
}

}  // namespace ppi
