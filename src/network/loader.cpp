#include "network/loader.hpp"

#include <algorithm>

#include "io/input_error.hpp"
#include "io/transcript.hpp"

namespace ppi {

namespace {

// The adjacency of the interned pairs, in file order: rows, degrees and the
// counts of repeated and self pairs. Empties `pairs`.
void build_rows(Network& network, std::vector<std::pair<ProteinId, ProteinId>>& pairs) {
    network.pair_count = pairs.size();

    // Compressed rows by counting: each pair lands in both rows (once for a
    // self pair), in file order. Adjacency is symmetric, so row c's entries
    // also list the rows that have c; walking c upwards and handing c to each
    // of them fills every row in ascending order, where repeats fall next to
    // each other and are dropped on the spot. No sort is needed.
    const auto count = static_cast<std::size_t>(network.protein_count());
    std::vector<std::size_t> start(count + 1, 0);
    for (auto [p, q] : pairs) {
        ++start[static_cast<std::size_t>(p) + 1];
        if (p != q) ++start[static_cast<std::size_t>(q) + 1];
    }
    for (std::size_t i = 1; i <= count; ++i) start[i] += start[i - 1];
    std::vector<ProteinId> unsorted(start[count]);
    std::vector<std::size_t> cursor(start.begin(), start.end() - 1);
    for (auto [p, q] : pairs) {
        unsorted[cursor[static_cast<std::size_t>(p)]++] = q;
        if (p != q) unsorted[cursor[static_cast<std::size_t>(q)]++] = p;
        if (p == q) ++network.self_pairs;
    }
    pairs.clear();
    pairs.shrink_to_fit();

    std::vector<ProteinId> sorted(unsorted.size());
    std::copy(start.begin(), start.end() - 1, cursor.begin());
    for (std::size_t c = 0; c < count; ++c) {
        const auto column = static_cast<ProteinId>(c);
        for (std::size_t k = start[c]; k < start[c + 1]; ++k) {
            const auto row = static_cast<std::size_t>(unsorted[k]);
            std::size_t& end = cursor[row];
            if (end == start[row] || sorted[end - 1] != column) sorted[end++] = column;
        }
    }
    unsorted.clear();
    unsorted.shrink_to_fit();

    network.offsets.assign(count + 1, 0);
    network.connectivity.assign(count, 0);
    std::size_t kept = 0;
    std::size_t self_loops = 0;
    for (std::size_t p = 0; p < count; ++p) {
        for (std::size_t k = start[p]; k < cursor[p]; ++k) {
            if (sorted[k] == static_cast<ProteinId>(p)) ++self_loops;
            sorted[kept++] = sorted[k];
        }
        network.offsets[p + 1] = kept;
        network.connectivity[p] = static_cast<std::int32_t>(kept - network.offsets[p]);
    }
    sorted.resize(kept);
    sorted.shrink_to_fit();
    network.neighbours = std::move(sorted);
    // Every pair of the file that set nothing new. A distinct pair fills two
    // row entries, a self pair one.
    network.repeated_pairs = network.pair_count - (network.neighbours.size() + self_loops) / 2;
}

}  // namespace

Network parse_network(FileBytes bytes, std::string_view file_name, PairFileHint hint) {
    Network network;
    network.text = std::move(bytes);
    std::string_view text(network.text.data(), network.text.size());

    // One pass over the words: intern each name, remember each pair.
    std::vector<std::pair<ProteinId, ProteinId>> pairs;
    pairs.reserve(text.size() / 16);
    WordReader words(text);
    for (;;) {
        std::string_view first = words.next();
        if (first.empty()) break;
        std::string_view second = words.next();
        if (second.empty()) {
            const std::string shape = hint ? hint(text) : std::string();
            throw InputError(std::string(file_name) + ":" + std::to_string(line_of(text, first.data())) +
                             ": unpaired name '" + printable_name(first) + "' (the file must hold whole pairs" +
                             (shape.empty() ? "" : "; " + shape) + ")");
        }
        ProteinId p = network.proteins.intern(first);
        ProteinId q = network.proteins.intern(second);
        pairs.emplace_back(p, q);
    }
    build_rows(network, pairs);
    return network;
}

Network network_from_pairs(std::span<const NamePair> names, std::span<const std::string_view> order) {
    Network network;
    for (std::string_view name : order) network.proteins.intern(name);
    std::vector<std::pair<ProteinId, ProteinId>> pairs;
    pairs.reserve(names.size());
    for (const NamePair& pair : names) {
        ProteinId p = network.proteins.intern(pair.first);
        ProteinId q = network.proteins.intern(pair.second);
        pairs.emplace_back(p, q);
    }
    build_rows(network, pairs);
    return network;
}

Network load_network(const std::string& path, const InputLimits& limits, InputSummary* summary) {
    return parse_network(read_file(path, limits, summary), path);
}

void print_network_section(const Network& network, Transcript& transcript) {
    transcript.text("\n\n_______________ PROTEINS ________________\n");
    transcript.text("\n\n the no. of proteins are: ");
    transcript.integer(network.protein_count());
    transcript.text("\n");
}

}  // namespace ppi
