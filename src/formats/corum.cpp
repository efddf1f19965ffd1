// CORUM (allComplexes.txt, coreComplexes.txt): one complex per row, the
// subunits as UniProt accessions in the column named "subunits(UniProt
// IDs)", ';'-separated, "None" for none.
#include <array>

#include "formats/catalogues.hpp"
#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

struct OrganismTaxon {
    std::string_view organism;
    std::string_view taxon;
};

// CORUM names organisms in plain words; the scientific names are there for
// releases that use them. "Hamster" stands for two species (golden and
// Chinese hamster) and "Mammalia" for a class, so neither has one taxon.
constexpr std::array<OrganismTaxon, 16> kOrganisms{{
    {"Human", "9606"},
    {"Mouse", "10090"},
    {"Rat", "10116"},
    {"Bovine", "9913"},
    {"Dog", "9615"},
    {"Rabbit", "9986"},
    {"Pig", "9823"},
    {"MINK", "452646"},
    {"Homo sapiens", "9606"},
    {"Mus musculus", "10090"},
    {"Rattus norvegicus", "10116"},
    {"Bos taurus", "9913"},
    {"Canis lupus familiaris", "9615"},
    {"Oryctolagus cuniculus", "9986"},
    {"Sus scrofa", "9823"},
    {"Neovison vison", "452646"},
}};

std::size_t column(const std::vector<std::string_view>& header, std::string_view name, std::string_view file_name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) return i;
    }
    throw InputError(at_line(file_name, 1) + "no column '" + std::string(name) + "' in the CORUM header");
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string_view corum_taxon(std::string_view organism) {
    for (const OrganismTaxon& known : kOrganisms) {
        if (known.organism == organism) return known.taxon;
    }
    return {};
}

CatalogueReading read_corum(FileBytes text, const CatalogueOptions& options, std::string_view file_name) {
    CatalogueReading reading;
    reading.set.text = std::move(text);
    const std::string_view view(reading.set.text.data(), reading.set.text.size());
    TabLines lines(view);
    std::string_view line;
    std::vector<std::string_view> fields;

    if (!lines.next(line)) throw InputError(std::string(file_name) + ": empty CORUM file");
    split_tabs(line, fields);
    const std::size_t id_column = column(fields, "ComplexID", file_name);
    const std::size_t name_column = column(fields, "ComplexName", file_name);
    const std::size_t organism_column = column(fields, "Organism", file_name);
    const std::size_t subunit_column = column(fields, "subunits(UniProt IDs)", file_name);
    const std::size_t needed = std::max({id_column, name_column, organism_column, subunit_column}) + 1;

    std::uint64_t rows = 0, other_taxon = 0, without_members = 0, members = 0, none_items = 0, empty_items = 0;
    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, fields);
        if (fields.size() < needed) {
            throw InputError(at_line(file_name, lines.number()) + "CORUM row of " + std::to_string(fields.size()) +
                             " columns has no 'subunits(UniProt IDs)' (column " + std::to_string(subunit_column + 1) +
                             ")");
        }
        ++rows;
        if (!options.taxon.empty() && corum_taxon(fields[organism_column]) != options.taxon) {
            ++other_taxon;
            continue;
        }
        std::vector<std::string_view> names;
        for_each_item(fields[subunit_column], ';', [&](std::string_view item) {
            item = trimmed(item);
            if (item.empty()) {
                ++empty_items;
            } else if (item == "None") {
                ++none_items;
            } else {
                names.push_back(item);
            }
        });
        if (names.empty()) {
            ++without_members;
            continue;
        }
        members += names.size();
        reading.set.members.push_back(std::move(names));
        reading.set.labels.push_back(
            {std::string(fields[id_column]), std::string(fields[name_column]), lines.number()});
    }

    const auto references = static_cast<std::uint64_t>(reading.set.size());
    reading.summary.format = "corum";
    reading.summary.counts = {{"rows", rows},
                              {"references", references},
                              {"members", members},
                              {"rows_of_other_organisms", other_taxon},
                              {"rows_without_subunits", without_members},
                              {"none_items", none_items},
                              {"empty_items", empty_items}};
    reading.report = std::string(file_name) + ": read as CORUM: " + counted(rows, "row", "rows") + ", " +
                     counted(references, "reference", "references") + " of " + counted(members, "subunit", "subunits");
    if (!options.taxon.empty()) {
        reading.report += ", " + counted(other_taxon, "row", "rows") + " of other organisms dropped (--taxon " +
                          options.taxon + ")";
    }
    if (without_members != 0) {
        reading.report += ", " + counted(without_members, "row", "rows") + " without subunits dropped";
    }
    return reading;
}

}  // namespace ppi
