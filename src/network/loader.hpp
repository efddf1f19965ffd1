// Reading "ppi.txt": names taken two at a time as interaction pairs.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "network/network.hpp"

namespace ppi {

// What the error about a name without a partner adds about the file's
// shape, worked out from the text only then; may return nothing.
using PairFileHint = std::string (*)(std::string_view text);

// Builds the network from the bytes of an interaction file. `file_name` only
// labels messages. Throws InputError for a name without a partner (with the
// `hint`, when given and it has one, inside the message's parenthesis).
Network parse_network(FileBytes text, std::string_view file_name, PairFileHint hint = nullptr);

// Two names of one interaction, as a reader of another file format found them.
struct NamePair {
    std::string_view first;
    std::string_view second;
};

// Builds the network from pairs of names in file order, as parse_network
// builds it from the same pairs written one per line: proteins numbered by
// first appearance, repeats and self pairs counted alike. The network keeps
// no text (its names are copied), so the line checks of pair files see none.
// The names of `order`, when given, come first, in that order (a graph's own
// order of nodes); each of them must stand in a pair. With `weights` (one
// per pair) it fills Network::weights and strength: each entry the largest
// weight of its pair, on the network's grid; the same as attach_pair_weights
// gives, in two passes of counting instead of a search per pair.
Network network_from_pairs(std::span<const NamePair> pairs, std::span<const std::string_view> order = {},
                           std::span<const double> weights = {});

// Reads (unpacking and decoding as read_file does) and parses the file at path.
Network load_network(const std::string& path, const InputLimits& limits = {}, InputSummary* summary = nullptr);

class Transcript;
// The PROTEINS section of the transcript: the banner and the protein count.
void print_network_section(const Network& network, Transcript& transcript);

}  // namespace ppi
