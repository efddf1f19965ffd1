/*
 * Names each reference format by its option word, recognises a catalogue from its first line
 * alone, and sends candidate discovery to the matching reader. It also rewrites reference members
 * through an alias table, editing the set in place. Replaced names become views into the network's
 * names, so the set depends on that network while it is used.
 */
#include "formats/catalogues.hpp"

namespace ppi {

std::string_view format_word(ReferenceFormat format) {
    switch (format) {
        case ReferenceFormat::corum: return "corum";
        case ReferenceFormat::complex_portal: return "complexportal";
        case ReferenceFormat::cyc2008: return "cyc2008";
        case ReferenceFormat::lines: break;
    }
    return "lines";
}

ReferenceFormat detect_reference_format(std::string_view text) {
    // With no newline, find returns npos and the whole text counts as the header.
    std::string_view header = text.substr(0, text.find('\n'));
    // Drops a trailing carriage return so files with CRLF line ends match the same headers.
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    // Each catalogue's header starts with these columns; a reference file of
    // one complex per line would have to name a protein with tabs in it.
    if (header.starts_with("ComplexID\tComplexName\t")) return ReferenceFormat::corum;
    if (header.starts_with("#Complex ac\t")) return ReferenceFormat::complex_portal;
    // An exact match or a match followed by a tab, so a header such as "ORF\tName\tComplexes"
    // stays lines.
    if (header == "ORF\tName\tComplex" || header.starts_with("ORF\tName\tComplex\t")) return ReferenceFormat::cyc2008;
    return ReferenceFormat::lines;
}

std::vector<IdCandidate> catalogue_candidates(std::string_view text, ReferenceFormat format,
                                              const CatalogueOptions& options, std::string_view file_name) {
    switch (format) {
        case ReferenceFormat::corum: return corum_candidates(text, options, file_name);
        case ReferenceFormat::complex_portal: return complex_portal_candidates(text, options, file_name);
        case ReferenceFormat::cyc2008: return cyc2008_candidates(text);
        case ReferenceFormat::lines: break;
    }
    // One-complex-per-line files offer no member columns to choose from.
    return {};
}

std::size_t map_members_through_aliases(ReferenceSet& set, const Network& network, const AliasTable& aliases) {
    std::size_t recovered = 0;
    for (std::vector<std::string_view>& names : set.members) {
        for (std::string_view& name : names) {
            // A name that is already a protein keeps its own name, even when it is also some
            // protein's alias.
            if (network.proteins.find(name) != NameIndex::kAbsent) continue;
            const ProteinId p = aliases.find(name);
            if (p == NameIndex::kAbsent) continue;
            name = network.name(p);  // a view into the network's own copy
            ++recovered;
        }
    }
    return recovered;
}

}  // namespace ppi
