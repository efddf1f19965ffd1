#include "fuzz/download_checks.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "formats/aliases.hpp"
#include "formats/catalogues.hpp"
#include "formats/gaf.hpp"
#include "io/input_error.hpp"
#include "network/loader.hpp"
#include "tests/plain_converter.hpp"

namespace ppi::fuzz {

namespace {

void require(bool holds, const char* what) {
    if (!holds) throw CheckFailure(std::string("fuzz check failed: ") + what);
}

// Proteins named as GAF rows, catalogues and alias tables name them.
constexpr std::string_view kNetwork = "A B\nB C\nYAL001C P41182\nTFC3 Q0045\nCPX-1 P1\n";

Network fixed_network() {
    const std::string_view text = kNetwork;
    return parse_network(FileBytes(text.begin(), text.end()), "ppi.txt");
}

std::string text_of(Bytes data) { return std::string(reinterpret_cast<const char*>(data.data()), data.size()); }

void require_named(const InputError& error, std::string_view file_name) {
    const std::string_view message = error.what();
    require(message.starts_with(std::string(file_name) + ":"), "a rejection does not name the file");
    require(message.find('\n') == std::string_view::npos, "a rejection spans more than one line");
}

std::string pairs_text(const GafReading& reading, const Network& network) {
    std::string text;
    for (auto [p, t] : reading.pairs.rows) {
        text += std::string(network.name(p)) + " " +
                std::string(reading.pairs.terms.name(static_cast<std::int32_t>(t))) + "\n";
    }
    return text;
}

std::string lines_text(const ReferenceSet& set) {
    std::string text;
    for (const std::vector<std::string_view>& names : set.members) {
        require(!names.empty(), "a reference without members");
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i != 0) text += ' ';
            text += names[i];
        }
        text += "\n";
    }
    return text;
}

}  // namespace

void check_gaf_reader(Bytes data) {
    const std::string text = text_of(data);
    const Network network = fixed_network();
    const plain::Names names = plain::network_names(std::string(kNetwork));
    struct Rules {
        GafFilters filters;
        plain::GafRules plain;
    };
    const Rules all_rules[] = {{{}, {}}, {{{"IEA", "ND"}, "PC", "9606"}, {{"IEA", "ND"}, "PC", "9606"}}};
    for (const Rules& rules : all_rules) {
        try {
            const GafReading reading = read_gaf(text, network, nullptr, rules.filters, "go.gaf");
            require(pairs_text(reading, network) == plain::gaf_to_pairs(text, names, rules.plain),
                    "GAF pairs differ from the plain conversion");
            const GafCounts& c = reading.counts;
            require(c.negated + c.by_evidence + c.by_aspect + c.by_taxon + c.by_id + c.by_symbol + c.by_synonym +
                            c.unmatched ==
                        c.rows,
                    "GAF counts do not add up to the rows");
        } catch (const InputError& error) {
            require_named(error, "go.gaf");
        }
    }
}

void check_catalogue_reader(Bytes data) {
    const std::string text = text_of(data);
    const FileBytes bytes(text.begin(), text.end());
    try {
        const CatalogueReading reading = read_corum(bytes, {}, "c.txt");
        require(lines_text(reading.set) == plain::corum_to_lines(text, ""), "CORUM differs from the plain conversion");
        require(reading.set.labels.size() == reading.set.members.size(), "CORUM labels and members differ in number");
    } catch (const InputError& error) {
        require_named(error, "c.txt");
    }
    try {
        const CatalogueReading reading = read_complex_portal(bytes, {}, "c.txt");
        require(lines_text(reading.set) == plain::complex_portal_to_lines(text, ""),
                "Complex Portal differs from the plain conversion");
        require(reading.set.labels.size() == reading.set.members.size(),
                "Complex Portal labels and members differ in number");
    } catch (const InputError& error) {
        require_named(error, "c.txt");
    }
    try {
        const CatalogueReading reading = read_cyc2008(bytes, {}, "c.txt");
        require(lines_text(reading.set) == plain::cyc2008_to_lines(text), "CYC2008 differs from the plain conversion");
        require(reading.set.labels.size() == reading.set.members.size(), "CYC2008 labels and members differ in number");
    } catch (const InputError& error) {
        require_named(error, "c.txt");
    }
}

void check_alias_reader(Bytes data) {
    const std::string text = text_of(data);
    const Network network = fixed_network();
    const plain::Names names = plain::network_names(std::string(kNetwork));
    const bool string_form = text.starts_with("#string_protein_id") || text.starts_with("## string_protein_id");
    try {
        const AliasTable table = read_aliases(FileBytes(text.begin(), text.end()), network, {}, "a.txt");
        // UniProt's shapes are told by their first row, which the readers'
        // tests check; here their groups are checked against the plain reading.
        const plain::Aliases expected = string_form                           ? plain::string_aliases(text, names)
                                        : table.format == "uniprot-idmapping" ? plain::idmapping_aliases(text, names)
                                        : table.format == "uniprot-selected"  ? plain::selected_aliases(text, names)
                                                                              : plain::table_aliases(text, names);
        require(table.usable == expected.size(), "usable aliases differ in number from the plain table");
        for (const auto& [alias, name] : expected) {
            require(table.find(alias) == network.proteins.find(name), "an alias names another protein than in the plain table");
        }
    } catch (const InputError& error) {
        require(std::string_view(error.what()).starts_with("a.txt"), "a rejection does not name the file");
    }
}

}  // namespace ppi::fuzz
