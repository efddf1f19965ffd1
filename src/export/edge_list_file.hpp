// --write-network: the network as read, after every reader option and
// filter, as a pair file that reads back to the same network.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "network/edge_list.hpp"
#include "network/network.hpp"

namespace ppi {

// Throws InputError naming `file_name` when a protein name could not stand
// in a pair file: a name with white space in it (a downloaded file's cell
// may hold one) would read back as two names, and a first name that starts
// with a byte-order mark would lose it.
void check_pair_file_names(const Network& network, std::string_view file_name);

// One line per edge, in the order given: the two names separated by a tab,
// then a line feed. A weighted network would write its weight as a third
// column here.
std::string edge_list_text(const Network& network, std::span<const Edge> edges);

}  // namespace ppi
