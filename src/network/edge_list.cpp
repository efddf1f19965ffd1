#include "network/edge_list.hpp"

#include <algorithm>

#include "io/text_file.hpp"

namespace ppi {

EdgeCollector::EdgeCollector(const Network& network) : network_(network), seen_(network.neighbours.size(), false) {
    edges_.reserve(network.neighbours.size() / 2 + 1);
}

void EdgeCollector::add(std::string_view first, std::string_view second) {
    const ProteinId p = network_.proteins.find(first);
    const ProteinId q = network_.proteins.find(second);
    // The pair is marked in the row of its lower id, at its partner's place
    // (rows are sorted, so the place is found by binary search).
    const ProteinId row = std::min(p, q);
    const ProteinId partner = std::max(p, q);
    const auto neighbours = network_.neighbours_of(row);
    const auto at = std::lower_bound(neighbours.begin(), neighbours.end(), partner);
    const std::size_t mark = network_.offsets[static_cast<std::size_t>(row)] +
                             static_cast<std::size_t>(at - neighbours.begin());
    if (seen_[mark]) return;
    seen_[mark] = true;
    edges_.push_back({p, q});
}

std::vector<Edge> pair_file_edges(const Network& network) {
    EdgeCollector collector(network);
    WordReader words(std::string_view(network.text.data(), network.text.size()));
    for (;;) {
        const std::string_view first = words.next();
        if (first.empty()) break;
        collector.add(first, words.next());
    }
    return collector.edges();
}

}  // namespace ppi
