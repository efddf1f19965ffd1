#include "fuzz/shape_checks.hpp"

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "formats/annotation_shape.hpp"
#include "formats/name_mismatch.hpp"
#include "formats/pair_shape.hpp"
#include "io/line_ends.hpp"
#include "network/edge_weights.hpp"
#include "network/loader.hpp"

namespace ppi::fuzz {

namespace {

void require(bool holds, const char* what) {
    if (!holds) throw CheckFailure(std::string("fuzz check failed: ") + what);
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::vector<std::string> plain_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (space(c)) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool one_line(const std::string& text) {
    return text.find('\n') == std::string::npos && text.find('\r') == std::string::npos;
}

// The pairs the shapes stand for, written one per line.
std::string as_pair_lines(const std::vector<NamePair>& pairs) {
    std::string text;
    for (const NamePair& pair : pairs) text += std::string(pair.first) + " " + std::string(pair.second) + "\n";
    return text;
}

void check_shape(std::string_view text) {
    const ShapedPairs shaped = shape_of_pairs(text);
    if (shaped.shape == PairShape::plain) {
        require(shaped.pairs.empty() && shaped.weights.empty(), "a plain file came with pairs");
        if (shaped.header) {
            const std::size_t end = text.find('\n', static_cast<std::size_t>(shaped.header_text.data() - text.data()));
            const std::vector<std::string> titles = plain_words(shaped.header_text);
            require(titles.size() == 2, "a title line of other than two names");
            const std::vector<std::string> rest = plain_words(end == std::string_view::npos ? "" : text.substr(end));
            require(!rest.empty(), "a title line with nothing after it");
            for (const std::string& word : rest) require(word != titles[0] && word != titles[1], "a title stands again");
        }
        return;
    }
    const bool weighted = shaped.shape == PairShape::weighted || shaped.shape == PairShape::csv_weighted;
    require(!shaped.pairs.empty(), "a shape without pairs");
    require(shaped.weights.size() == (weighted ? shaped.pairs.size() : 0), "weights do not match the pairs");
    for (const NamePair& pair : shaped.pairs) {
        for (std::string_view name : {pair.first, pair.second}) {
            require(plain_words(name).size() == 1 && plain_words(name)[0] == name, "a name holds white space");
            require(name.find(',') == std::string_view::npos || shaped.shape == PairShape::weighted,
                    "a CSV name holds a comma");
        }
    }
    for (double weight : shaped.weights) require(std::isfinite(weight), "a weight is no finite number");

    // The network is the one of the pairs written one per line.
    const std::string lines = as_pair_lines(shaped.pairs);
    const Network plain = parse_network(FileBytes(lines.begin(), lines.end()), "pairs.txt");
    Network network = network_from_pairs(shaped.pairs);
    require(network.protein_count() == plain.protein_count(), "another protein count than the pair lines give");
    for (ProteinId p = 0; p < plain.protein_count(); ++p) require(network.name(p) == plain.name(p), "another protein order");
    require(network.offsets == plain.offsets && network.neighbours == plain.neighbours, "another adjacency");
    if (!weighted) return;
    attach_pair_weights(network, shaped.pairs, shaped.weights);
    std::map<std::pair<ProteinId, ProteinId>, double> largest;
    for (std::size_t i = 0; i < shaped.pairs.size(); ++i) {
        ProteinId p = network.proteins.find(shaped.pairs[i].first);
        ProteinId q = network.proteins.find(shaped.pairs[i].second);
        if (q < p) std::swap(p, q);
        const auto [at, fresh] = largest.emplace(std::make_pair(p, q), shaped.weights[i]);
        if (!fresh && shaped.weights[i] > at->second) at->second = shaped.weights[i];
    }
    require(network.weights.size() == network.neighbours.size(), "not one weight per adjacency entry");
    // Each entry holds its pair's largest weight put on the network's grid:
    // the finest power of two 2^e (e at least -1000) that leaves the
    // entries' magnitudes, summed in entry order, below 2^50 steps.
    double magnitudes = 0.0;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const auto row = static_cast<std::size_t>(p);
        for (std::size_t k = network.offsets[row]; k < network.offsets[row + 1]; ++k) {
            const ProteinId q = network.neighbours[k];
            magnitudes += std::fabs(largest.at({std::min(p, q), std::max(p, q)}));
        }
    }
    int top = 0;
    if (magnitudes > 0.0) std::frexp(magnitudes, &top);
    const int exponent = std::max(top - 50, -1000);
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const auto row = static_cast<std::size_t>(p);
        for (std::size_t k = network.offsets[row]; k < network.offsets[row + 1]; ++k) {
            const ProteinId q = network.neighbours[k];
            const double weight = largest.at({std::min(p, q), std::max(p, q)});
            require(network.weights[k] == std::ldexp(std::nearbyint(std::ldexp(weight, -exponent)), exponent),
                    "a weight is not its pair's largest on the grid");
        }
    }
    // The counting build gives the same weights and strengths.
    const Network built = network_from_pairs(shaped.pairs, {}, shaped.weights);
    require(built.neighbours == network.neighbours && built.weights == network.weights &&
                built.strength == network.strength,
            "the weighted build differs from attaching the weights");
}

}  // namespace

void check_shape_reader(Bytes data) {
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    check_shape(text);

    // Bare CR line ends become LF and change no word.
    FileBytes bytes(text.begin(), text.end());
    if (bare_cr_to_lf(bytes)) {
        require(text.find('\n') == std::string_view::npos, "a text with LF line ends was changed");
        require(plain_words(text) == plain_words(std::string_view(bytes.data(), bytes.size())), "line ends changed a word");
        check_shape(std::string_view(bytes.data(), bytes.size()));
    }

    // The hints and diagnoses of the annotation side, over a fixed network.
    const std::string pairs = "A B\nB C\nYAL001C A\nGO:0000001 B\n";
    const Network network = parse_network(FileBytes(pairs.begin(), pairs.end()), "ppi.txt");
    require(one_line(pair_file_hint(text, true)) && one_line(pair_file_hint(text, false)), "a hint spans lines");
    (void)has_gaf_rows(text);
    if (const std::optional<std::string> swapped = swapped_columns(text, network, "go.txt")) {
        require(one_line(*swapped), "the swapped-columns error spans lines");
    }
    require(one_line(gaf_taxa(text)), "the taxa span lines");
    std::vector<std::string_view> names;
    WordReader words(text);
    for (std::string_view word = words.next(); !word.empty(); word = words.next()) names.push_back(word);
    require(one_line(mismatch_cause(names, names, network, "the file's", false)), "a mismatch cause spans lines");
}

}  // namespace ppi::fuzz
