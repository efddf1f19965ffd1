#include <string>
#include <vector>

#include "formats/readers.hpp"
#include "formats/tab_lines.hpp"
#include "formats/table_header.hpp"

namespace ppi {

namespace {

constexpr std::string_view kWhat = "BioGRID";

struct IdColumns {
    std::string_view a;         // header names of the chosen id columns
    std::string_view b;
    std::string_view fallback_a;  // the official symbol when the systematic name is '-'; else empty
    std::string_view fallback_b;
    std::string_view missing;   // the reason for a row whose id is '-'
};

IdColumns id_columns(BiogridId id) {
    switch (id) {
    case BiogridId::symbol:
        return {"Official Symbol Interactor A", "Official Symbol Interactor B", {}, {}, "no official symbol"};
    case BiogridId::systematic:
        return {"Systematic Name Interactor A", "Systematic Name Interactor B", {}, {}, "no systematic name"};
    case BiogridId::entrez:
        return {"Entrez Gene Interactor A", "Entrez Gene Interactor B", {}, {}, "no Entrez Gene id"};
    case BiogridId::biogrid:
        return {"BioGRID ID Interactor A", "BioGRID ID Interactor B", {}, {}, "no BioGRID id"};
    case BiogridId::systematic_or_symbol:
        break;
    }
    return {"Systematic Name Interactor A", "Systematic Name Interactor B", "Official Symbol Interactor A",
            "Official Symbol Interactor B", "no systematic name or symbol"};
}

std::size_t column(const TableHeader& header, std::string_view name, std::string_view file_name) {
    std::optional<std::size_t> index = header.find(name);
    if (!index) throw_missing_column(file_name, name, kWhat);
    return *index;
}

// TAB 2.0 names the organism columns "Organism Interactor A", TAB 3.0
// "Organism ID Interactor A"; both hold taxon ids.
std::size_t organism_column(const TableHeader& header, char side, std::string_view file_name) {
    const std::string tab3 = std::string("Organism ID Interactor ") + side;
    const std::string tab2 = std::string("Organism Interactor ") + side;
    if (auto index = header.find(tab3)) return *index;
    if (auto index = header.find(tab2)) return *index;
    throw_missing_column(file_name, tab3, kWhat);
}

}  // namespace

PairReading read_biogrid(std::string_view text, std::string_view file_name, const NetworkReadOptions& options,
                         std::string_view taxon) {
    PairReading reading;
    reading.format = NetworkFormat::biogrid;
    reading.format_name = "biogrid";
    reading.dropped = {{"dropped_not_physical", "genetic; --all-interactions keeps them", 0},
                       {"dropped_other_organism", "of another organism than " + std::string(taxon), 0},
                       {"dropped_no_id", "", 0}};
    RowCount& not_physical = reading.dropped[0];
    RowCount& other_organism = reading.dropped[1];
    RowCount& no_id = reading.dropped[2];

    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> cells;
    if (!lines.next(line)) throw_missing_column(file_name, "BioGRID Interaction ID", kWhat);
    if (line.starts_with('#')) line.remove_prefix(1);
    split_tabs(line, cells);
    const TableHeader header(cells);
    reading.description = header.find("Publication Source") || header.find("Organism ID Interactor A")
                              ? "BioGRID TAB 3.0"
                              : "BioGRID TAB 2.0";

    const IdColumns ids = id_columns(options.biogrid_id);
    no_id.phrase = std::string(ids.missing);
    const std::size_t id_a = column(header, ids.a, file_name);
    const std::size_t id_b = column(header, ids.b, file_name);
    const bool falls_back = !ids.fallback_a.empty();
    const std::size_t fallback_a = falls_back ? column(header, ids.fallback_a, file_name) : 0;
    const std::size_t fallback_b = falls_back ? column(header, ids.fallback_b, file_name) : 0;
    const bool physical_only = !options.all_interactions;
    const std::size_t type = physical_only ? column(header, "Experimental System Type", file_name) : 0;
    const bool by_taxon = !taxon.empty();
    const std::size_t organism_a = by_taxon ? organism_column(header, 'A', file_name) : 0;
    const std::size_t organism_b = by_taxon ? organism_column(header, 'B', file_name) : 0;
    const std::size_t width = header.width();
    // The official symbols label the interactors, whichever column names them.
    const std::optional<std::size_t> symbol_a = header.find("Official Symbol Interactor A");
    const std::optional<std::size_t> symbol_b = header.find("Official Symbol Interactor B");
    const bool labelled = symbol_a && symbol_b;
    if (options.biogrid_id == BiogridId::entrez) reading.names_kind = IdKind::ncbi_gene;

    // The interactor of one side: the chosen column, or the symbol where the
    // systematic name is '-'. Empty when the row names none ('-').
    auto interactor = [&](std::size_t chosen, std::size_t fallback) -> std::string_view {
        std::size_t used = chosen;
        std::string_view name = trimmed(cells[chosen]);
        if (falls_back && name == "-") {
            used = fallback;
            name = trimmed(cells[fallback]);
        }
        if (name.empty()) throw_empty_cell(file_name, lines.number(), used, header.name(used));
        return name == "-" ? std::string_view() : name;
    };

    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, cells);
        if (cells.size() < width) throw_short_row(file_name, lines.number(), cells.size(), width, header.name(cells.size()));
        ++reading.rows;
        if (physical_only && !same_ignoring_case(trimmed(cells[type]), "physical")) {
            ++not_physical.rows;
            continue;
        }
        if (by_taxon && (trimmed(cells[organism_a]) != taxon || trimmed(cells[organism_b]) != taxon)) {
            ++other_organism.rows;
            continue;
        }
        const std::string_view a = interactor(id_a, fallback_a);
        const std::string_view b = interactor(id_b, fallback_b);
        if (a.empty() || b.empty()) {
            ++no_id.rows;
            continue;
        }
        reading.pairs.push_back({a, b});
        if (labelled) reading.labels.push_back({trimmed(cells[*symbol_a]), trimmed(cells[*symbol_b])});
    }
    return reading;
}

}  // namespace ppi
