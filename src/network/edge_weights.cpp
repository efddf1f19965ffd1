#include "network/edge_weights.hpp"

#include <algorithm>
#include <cmath>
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
    settle_weights(network);
}

void settle_weights(Network& network) {
    // The grid: with the entries' magnitudes summing below 2^top, a step of
    // 2^(top - 50) leaves that sum below 2^50 steps, so that every sum of
    // entries, and twice such a sum, is a whole number of steps below 2^53:
    // exact in double. The rounding error of the sum taken here is far below
    // the slack. A network of weights 1 has fewer than 2^50 entries, so its
    // step is at most 1 and its weights stay 1.
    double magnitudes = 0.0;
    for (double weight : network.weights) magnitudes += std::fabs(weight);
    int top = 0;
    if (magnitudes > 0.0) std::frexp(magnitudes, &top);
    const int shift = std::min(50 - top, 1000);
    for (double& weight : network.weights) weight = std::ldexp(std::nearbyint(std::ldexp(weight, shift)), -shift);

    const auto proteins = static_cast<std::size_t>(network.protein_count());
    network.strength.assign(proteins, 0.0);
    for (std::size_t p = 0; p < proteins; ++p) {
        for (std::size_t k = network.offsets[p]; k < network.offsets[p + 1]; ++k) network.strength[p] += network.weights[k];
    }
}

}  // namespace ppi
