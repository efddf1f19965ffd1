#include "evaluation/max_matching.hpp"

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
// appearance among its edges; at most one edge per pair, of positive weight.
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
        weight[row * columns + column] = edge.weight;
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

// The same method over the edges alone: rows (lefts) are added one at a
// time, each by a shortest augmenting path (Dijkstra on costs reduced by the
// row and column potentials) that stops at the first free column. Every row
// has a private dummy column of cost 0 meaning "unmatched", so every search
// ends, and ends no farther than that dummy: a search explores only
// alternating paths that still gain weight, which keeps it local. Only the
// entries a search touched are reset, so a component costs about the sum of
// the explored regions, not rows × columns.
std::vector<Partner> solve_sparse(const Component& component) {
    struct Arc {
        std::int32_t column;
        double cost;  // -weight; 0 for the dummy
    };
    const std::size_t rows = component.lefts.size();
    const std::size_t real_columns = component.rights.size();
    const std::size_t columns = real_columns + rows;  // dummy of row i: real_columns + i

    std::vector<std::size_t> arc_start(rows + 1, 0);
    for (const WeightedEdge& edge : component.edges) ++arc_start[index(edge.left) + 1];
    for (std::size_t i = 0; i < rows; ++i) arc_start[i + 1] += arc_start[i] + 1;  // + the dummy
    std::vector<Arc> arcs(arc_start[rows]);
    {
        std::vector<std::size_t> cursor(arc_start.begin(), arc_start.end() - 1);
        for (const WeightedEdge& edge : component.edges) {
            arcs[cursor[index(edge.left)]++] = {edge.right, -edge.weight};
        }
        for (std::size_t i = 0; i < rows; ++i) arcs[cursor[i]] = {static_cast<std::int32_t>(real_columns + i), 0.0};
    }

    // Reduced cost cost(i, j) - row_potential[i] - column_potential[j] >= 0,
    // and 0 on the assigned pairs. Starting rows at their cheapest arc makes
    // it so with all column potentials 0.
    std::vector<double> row_potential(rows, 0.0);
    std::vector<double> column_potential(columns, 0.0);
    for (std::size_t i = 0; i < rows; ++i) {
        for (std::size_t a = arc_start[i]; a < arc_start[i + 1]; ++a) {
            row_potential[i] = std::min(row_potential[i], arcs[a].cost);
        }
    }
    std::vector<std::int32_t> column_of_row(rows, -1);
    std::vector<std::int32_t> row_of_column(columns, -1);

    std::vector<double> distance(columns, kInfinity);
    std::vector<char> settled(columns, 0);
    std::vector<std::int32_t> reached_from(columns, -1);  // the row a column was reached from
    std::vector<std::int32_t> touched;                    // columns given a distance in this search
    std::vector<std::int32_t> settled_columns;
    using Entry = std::pair<double, std::int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;

    auto scan = [&](std::int32_t row, double base) {
        const std::size_t i = index(row);
        for (std::size_t a = arc_start[i]; a < arc_start[i + 1]; ++a) {
            const std::size_t j = index(arcs[a].column);
            if (settled[j]) continue;
            const double reached = base + arcs[a].cost - row_potential[i] - column_potential[j];
            if (reached < distance[j]) {
                if (distance[j] == kInfinity) touched.push_back(arcs[a].column);
                distance[j] = reached;
                reached_from[j] = row;
                queue.push({reached, arcs[a].column});
            }
        }
    };

    for (std::size_t start = 0; start < rows; ++start) {
        scan(static_cast<std::int32_t>(start), 0.0);
        std::int32_t free_column = -1;
        while (free_column < 0) {  // the start row's dummy is free: the search ends
            const auto [reached, column] = queue.top();
            queue.pop();
            const std::size_t j = index(column);
            if (settled[j] || reached > distance[j]) continue;
            settled[j] = 1;
            settled_columns.push_back(column);
            if (row_of_column[j] < 0) {
                free_column = column;
            } else {
                scan(row_of_column[j], reached);
            }
        }
        queue = {};

        // Potentials: settled columns drop by how much nearer they lie than
        // the free column, the rows assigned to them rise by as much.
        const double to_free = distance[index(free_column)];
        row_potential[start] += to_free;
        for (std::int32_t column : settled_columns) {
            const std::size_t j = index(column);
            const double slack = to_free - distance[j];
            column_potential[j] -= slack;
            if (row_of_column[j] >= 0) row_potential[index(row_of_column[j])] += slack;
        }
        // Flip the alternating path from the free column back to the start row.
        for (std::int32_t column = free_column;;) {
            const std::int32_t row = reached_from[index(column)];
            const std::int32_t previous = column_of_row[index(row)];
            column_of_row[index(row)] = column;
            row_of_column[index(column)] = row;
            if (index(row) == start) break;
            column = previous;
        }
        for (std::int32_t column : touched) {
            distance[index(column)] = kInfinity;
            settled[index(column)] = 0;
        }
        touched.clear();
        settled_columns.clear();
    }

    std::vector<Partner> partners(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::int32_t column = column_of_row[i];
        if (index(column) >= real_columns) continue;
        for (std::size_t a = arc_start[i]; a < arc_start[i + 1]; ++a) {
            if (arcs[a].column == column) partners[i] = {column, -arcs[a].cost};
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

    // One edge per pair, the heaviest; none that cannot help.
    std::vector<WeightedEdge> kept;
    kept.reserve(edges.size());
    for (const WeightedEdge& edge : edges) {
        if (edge.weight > 0.0) kept.push_back(edge);
    }
    std::sort(kept.begin(), kept.end(), [](const WeightedEdge& a, const WeightedEdge& b) {
        if (a.left != b.left) return a.left < b.left;
        if (a.right != b.right) return a.right < b.right;
        return a.weight > b.weight;
    });
    kept.erase(std::unique(kept.begin(), kept.end(),
                           [](const WeightedEdge& a, const WeightedEdge& b) {
                               return a.left == b.left && a.right == b.right;
                           }),
               kept.end());

    // Vertices 0 .. left_count-1 are the lefts, then the rights.
    std::vector<std::int32_t> parent(index(left_count) + index(right_count));
    std::iota(parent.begin(), parent.end(), 0);
    for (const WeightedEdge& edge : kept) {
        const std::int32_t a = find_root(parent, edge.left);
        const std::int32_t b = find_root(parent, left_count + edge.right);
        if (a != b) parent[index(a)] = b;
    }

    std::vector<std::int32_t> component_of_root(parent.size(), -1);
    std::vector<std::int32_t> local(parent.size(), -1);  // a vertex lies in one component only
    std::vector<Component> components;
    for (const WeightedEdge& edge : kept) {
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
