/*
 * Reads protein-term pairs two words at a time, as parse_annotations does, but resolves each
 * protein name through match_name, so a name outside the network may still reach a protein through
 * the alias table. Pairs whose name matches nothing are counted as foreign rather than rejected.
 * Two flags per protein record how each protein was reached, and after the pass they give the
 * count of proteins that only aliases annotated.
 */
#include "formats/annotation_pairs.hpp"

#include <vector>

#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

AliasedPairs read_pairs_with_aliases(std::string_view text, const Network& network, const AliasTable& aliases,
                                     std::string_view file_name) {
    AliasedPairs reading;
    const auto proteins = static_cast<std::size_t>(network.protein_count());
    // Both flags are kept because a protein named directly anywhere in the file must not count as
    // recovered, even if an alias also names it.
    std::vector<bool> annotated_directly(proteins, false);
    std::vector<bool> annotated_through_alias(proteins, false);

    WordReader words(text);
    for (;;) {
        const std::string_view protein = words.next();
        if (protein.empty()) break;
        const std::string_view term = words.next();
        // An odd number of words leaves the last protein without a term; the error names its line.
        if (term.empty()) {
            throw InputError(std::string(file_name) + ":" + std::to_string(line_of(text, protein.data())) +
                             ": dangling token '" + printable_name(protein) +
                             "' (the file must hold whole protein-term pairs)");
        }
        const NameMatch match = match_name(protein, network, &aliases);
        if (match.protein == NameIndex::kAbsent) {
            reading.pairs.add_foreign();
            continue;
        }
        const auto p = static_cast<std::size_t>(match.protein);
        if (match.through_alias) {
            ++reading.through_alias;
            annotated_through_alias[p] = true;
        } else {
            annotated_directly[p] = true;
        }
        reading.pairs.add(match.protein, term);
    }
    // Example: a protein reached only through aliases counts as one recovered protein; one also
    // named directly counts as none.
    for (std::size_t p = 0; p < proteins; ++p) {
        if (annotated_through_alias[p] && !annotated_directly[p]) ++reading.recovered_proteins;
    }
    return reading;
}

}  // namespace ppi
