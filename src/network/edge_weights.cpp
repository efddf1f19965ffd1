#include "network/edge_weights.hpp"

#include <algorithm>
#include <limits>

namespace ppi {

void attach_pair_weights(Network& network, std::span<const NamePair> pairs, std::span<const double> weights) {
    // Every entry is the row partner of at least one pair, so none keeps
    // the starting value.
    network.weights.assign(network.neighbours.size(), std::numeric_limits<double>::lowest());
    auto keep = [&](ProteinId row, ProteinId partner, double weight) {
        const std::span<const ProteinId> partners = network.neighbours_of(row);
        const auto at = std::lower_bound(partners.begin(), partners.end(), partner);
        const auto entry = network.offsets[static_cast<std::size_t>(row)] +
                           static_cast<std::size_t>(at - partners.begin());
        network.weights[entry] = std::max(network.weights[entry], weight);
    };
    for (std::size_t i = 0; i < pairs.size() && i < weights.size(); ++i) {
        const ProteinId p = network.proteins.find(pairs[i].first);
        const ProteinId q = network.proteins.find(pairs[i].second);
        keep(p, q, weights[i]);
        if (p != q) keep(q, p, weights[i]);
    }
}

}  // namespace ppi
