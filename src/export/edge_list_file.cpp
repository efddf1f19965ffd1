#include "export/edge_list_file.hpp"

#include <algorithm>

#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

void check_pair_file_names(const Network& network, std::string_view file_name) {
    // Protein 0 is the first name of the first pair, which starts the file:
    // a reader drops a byte-order mark there, and with it the name's start.
    if (network.protein_count() != 0 && network.name(0).starts_with("\xEF\xBB\xBF")) {
        throw InputError(std::string(file_name) + ": the name '" + printable_name(network.name(0)) +
                         "' starts with the bytes of a byte-order mark (EF BB BF), which a pair file drops from its " +
                         "start, so --write-network cannot write it; remove those bytes from the name");
    }
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const std::string_view name = network.name(p);
        if (std::none_of(name.begin(), name.end(), is_space)) continue;
        throw InputError(std::string(file_name) + ": the name '" + printable_name(name) +
                         "' holds white space, so --write-network cannot write it as a pair file, which " +
                         "splits names at white space; name the proteins by another column (--id, --id-namespace)");
    }
}

std::string edge_list_text(const Network& network, std::span<const Edge> edges) {
    std::size_t size = 0;
    for (const Edge& edge : edges) size += network.name(edge.first).size() + network.name(edge.second).size() + 2;
    std::string text;
    text.reserve(size);
    for (const Edge& edge : edges) {
        text += network.name(edge.first);
        text += '\t';
        text += network.name(edge.second);
        text += '\n';
    }
    return text;
}

}  // namespace ppi
