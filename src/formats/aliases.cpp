#include "formats/aliases.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"
#include "network/identifier_kind.hpp"

namespace ppi {

namespace {

bool is_string_header(std::string_view line) {
    return line.starts_with("#string_protein_id") || line.starts_with("## string_protein_id");
}

// Id types of UniProt's idmapping.dat (the README of its idmapping folder).
constexpr std::array<std::string_view, 22> kIdmappingTypes = {
    "UniProtKB-ID", "Gene_Name",   "Gene_Synonym", "Gene_ORFName", "Gene_OrderedLocusName", "GeneID",
    "RefSeq",       "RefSeq_NT",   "Ensembl",      "Ensembl_TRS",  "Ensembl_PRO",           "STRING",
    "BioGRID",      "BioGrid",     "HGNC",         "GI",           "PDB",                   "EMBL",
    "EMBL-CDS",     "NCBI_TaxID",  "UniParc",      "UniRef100"};

// Types that name no one protein: a taxon, clusters of sequences, structures.
constexpr std::array<std::string_view, 5> kSharedTypes = {"NCBI_TaxID", "UniRef100", "UniRef90", "UniRef50", "PDB"};

// The identifier columns of idmapping_selected.tab (1-based in UniProt's
// README): accession, entry name, Entrez Gene, RefSeq, GI, PIR, UniGene,
// EMBL-CDS, Ensembl gene, transcript and protein. GO terms, taxa, UniRef
// clusters, PDB and PubMed ids name no one protein.
struct SelectedColumn {
    std::size_t index;  // 0-based
    std::string_view source;
};
constexpr std::array<SelectedColumn, 11> kSelectedColumns{{{0, "UniProtKB-AC"},
                                                           {1, "UniProtKB-ID"},
                                                           {2, "GeneID"},
                                                           {3, "RefSeq"},
                                                           {4, "GI"},
                                                           {11, "PIR"},
                                                           {14, "UniGene"},
                                                           {17, "EMBL-CDS"},
                                                           {18, "Ensembl"},
                                                           {19, "Ensembl_TRS"},
                                                           {20, "Ensembl_PRO"}}};
constexpr std::size_t kSelectedLeastColumns = 21;

bool known(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

enum class Form { pairs, string, idmapping, selected };

// The source whose alias is a protein's gene name, by form; none in a
// two-column table or in idmapping_selected.tab, which has no such column.
constexpr std::array<std::string_view, 4> kGeneNameSource = {"", "UniProt_GN_Name", "Gene_Name", ""};

Form form_of(std::string_view text) {
    std::string_view first = text.substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
    if (is_string_header(first)) return Form::string;
    std::vector<std::string_view> fields;
    split_tabs(first, fields);
    if (fields.size() == 3 && is_uniprot_accession(fields[0]) && known(kIdmappingTypes, fields[1]) &&
        !fields[2].empty()) {
        return Form::idmapping;
    }
    if (fields.size() >= kSelectedLeastColumns && is_uniprot_accession(fields[0]) &&
        fields[1].find('_') != std::string_view::npos && fields[1].find(' ') == std::string_view::npos) {
        return Form::selected;
    }
    return Form::pairs;
}

// The columns of a plain table: tab-separated when the line holds a tab (so
// that aliases with blanks, such as "tau 138", stay whole), else white-space
// separated.
void split_plain(std::string_view line, std::vector<std::string_view>& fields) {
    if (line.find('\t') != std::string_view::npos) {
        split_tabs(line, fields);
        return;
    }
    fields.clear();
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos >= line.size()) break;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        fields.push_back(line.substr(start, pos - start));
    }
}

bool blank(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view without_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// One row of a synonym-group file: the group's id and the aliases the row
// adds to it, each with its source.
struct GroupRow {
    std::string_view group;
    std::vector<std::pair<std::string_view, std::string_view>> aliases;  // (alias, source)
};

// What a group's names meet in the network. The group's own id decides when
// the network has it; otherwise its aliases must name one protein.
struct GroupTarget {
    ProteinId by_id = NameIndex::kAbsent;
    ProteinId by_alias = NameIndex::kAbsent;
    ProteinId other = NameIndex::kAbsent;  // a second protein an alias names: the group is in conflict

    bool conflict() const noexcept { return by_id == NameIndex::kAbsent && other != NameIndex::kAbsent; }
    ProteinId target() const noexcept { return by_id != NameIndex::kAbsent ? by_id : by_alias; }
};

}  // namespace

AliasTable read_aliases(FileBytes text, const Network& network, const AliasOptions& options,
                        std::string_view file_name) {
    AliasTable table;
    table.text_ = std::move(text);
    const std::string_view view(table.text_.data(), table.text_.size());
    std::vector<std::string_view> fields;

    const Form form = form_of(view);
    table.format = form == Form::string      ? "string"
                   : form == Form::idmapping ? "uniprot-idmapping"
                   : form == Form::selected  ? "uniprot-selected"
                                             : "pairs";
    if (form == Form::pairs && !options.sources.empty()) {
        throw InputError(std::string(file_name) +
                         ": --alias-source needs a STRING protein.aliases or UniProt idmapping file (this one is a "
                         "two-column table)");
    }

    auto record = [&](std::string_view alias, ProteinId target) {
        auto [it, inserted] = table.targets_.emplace(alias, target);
        if (inserted || it->second == target || it->second == AliasTable::kAmbiguous) return;
        if (table.first_ambiguous.empty()) {
            table.first_ambiguous = std::string(alias);
            table.first_ambiguous_targets =
                printable_name(network.name(it->second)) + ", " + printable_name(network.name(target));
        }
        it->second = AliasTable::kAmbiguous;
    };

    if (form == Form::pairs) {
        TabLines lines(view);
        std::string_view line;
        while (lines.next(line)) {
            if (line.empty() || line.front() == '#' || blank(line)) continue;
            split_plain(line, fields);
            if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
                throw InputError(at_line(file_name, lines.number()) +
                                 "expected two columns (alias, network name), found " + std::to_string(fields.size()));
            }
            ++table.rows;
            const ProteinId target = network.proteins.find(fields[1]);
            if (target == NameIndex::kAbsent) {
                ++table.rows_outside;
                continue;
            }
            record(fields[0], target);
        }
    } else {
        auto wanted = [&](std::string_view source) {
            if (form == Form::idmapping && known(kSharedTypes, source)) return false;
            return options.sources.empty() ||
                   std::find(options.sources.begin(), options.sources.end(), source) != options.sources.end();
        };
        // Calls `each` with every row as its group id and aliases.
        GroupRow row;
        auto rows = [&](auto&& each) {
            TabLines lines(view);
            std::string_view line;
            while (lines.next(line)) {
                if (form == Form::string && lines.number() == 1) continue;
                if (line.empty() || line.front() == '#' || blank(line)) continue;
                split_tabs(line, fields);
                row.aliases.clear();
                if (form == Form::string) {
                    if (fields.size() < 3) {
                        throw InputError(at_line(file_name, lines.number()) + "expected 3 tab-separated columns " +
                                         "(string_protein_id, alias, source), found " + std::to_string(fields.size()));
                    }
                    row.group = fields[0];
                    if (!fields[1].empty()) row.aliases.emplace_back(fields[1], fields[2]);
                } else if (form == Form::idmapping) {
                    if (fields.size() != 3) {
                        throw InputError(at_line(file_name, lines.number()) + "expected 3 tab-separated columns " +
                                         "(UniProtKB accession, id type, id), found " + std::to_string(fields.size()));
                    }
                    row.group = fields[0];
                    const std::string_view id = without_blanks(fields[2]);
                    if (!id.empty()) row.aliases.emplace_back(id, fields[1]);
                } else {
                    if (fields.size() < kSelectedLeastColumns) {
                        throw InputError(at_line(file_name, lines.number()) + "expected 22 tab-separated columns " +
                                         "(idmapping_selected.tab), found " + std::to_string(fields.size()));
                    }
                    row.group = fields[0];
                    for (const SelectedColumn& column : kSelectedColumns) {
                        if (column.index == 0) continue;
                        for_each_item(fields[column.index], ';', [&](std::string_view value) {
                            value = without_blanks(value);
                            if (!value.empty()) row.aliases.emplace_back(value, column.source);
                        });
                    }
                }
                if (row.group.empty()) {
                    throw InputError(at_line(file_name, lines.number()) + "empty id in column 1");
                }
                each(row);
            }
        };
        // The network's protein for a group id: the id itself, or a STRING id
        // without its taxon prefix ("4932.YAL001C" -> "YAL001C").
        auto id_target = [&](std::string_view id) {
            const ProteinId whole = network.proteins.find(id);
            if (whole != NameIndex::kAbsent || form != Form::string) return whole;
            const std::size_t dot = id.find('.');
            return dot == std::string_view::npos ? NameIndex::kAbsent : network.proteins.find(id.substr(dot + 1));
        };

        // First pass: what each group's names meet in the network.
        std::unordered_map<std::string_view, GroupTarget> groups;
        rows([&](const GroupRow& group_row) {
            const ProteinId by_id = id_target(group_row.group);
            if (by_id != NameIndex::kAbsent) groups[group_row.group].by_id = by_id;
            for (const auto& [alias, source] : group_row.aliases) {
                if (!wanted(source)) continue;
                const ProteinId p = network.proteins.find(alias);
                if (p == NameIndex::kAbsent) continue;
                GroupTarget& target = groups[group_row.group];
                if (target.by_alias == NameIndex::kAbsent) target.by_alias = p;
                else if (target.by_alias != p && target.other == NameIndex::kAbsent) target.other = p;
            }
        });
        // Second pass: every name of a group stands for its protein. A group
        // whose aliases name two proteins makes each of its names ambiguous.
        std::unordered_map<std::string_view, bool> in_conflict;
        const std::string_view gene_name_source = kGeneNameSource[static_cast<std::size_t>(form)];
        rows([&](const GroupRow& group_row) {
            ++table.rows;
            // The gene name labels the group's protein whichever sources
            // match names: a label is shown, never matched.
            if (const auto group = groups.find(group_row.group); group != groups.end() && !group->second.conflict()) {
                for (const auto& [alias, source] : group_row.aliases) {
                    if (!gene_name_source.empty() && source == gene_name_source) {
                        table.labels.offer(group->second.target(), network.name(group->second.target()), alias,
                                           LabelSource::aliases);
                    }
                }
            }
            const bool any_wanted = group_row.aliases.empty() ||
                                    std::any_of(group_row.aliases.begin(), group_row.aliases.end(),
                                                [&](const auto& alias) { return wanted(alias.second); });
            if (!any_wanted) {
                ++table.rows_other_source;
                return;
            }
            const auto found = groups.find(group_row.group);
            if (found == groups.end()) {
                ++table.rows_outside;
                return;
            }
            const GroupTarget& target = found->second;
            if (target.conflict()) {
                if (in_conflict.emplace(group_row.group, true).second) {
                    ++table.groups_in_conflict;
                    record(group_row.group, target.by_alias);
                    record(group_row.group, target.other);
                    if (const std::size_t dot = group_row.group.find('.');
                        form == Form::string && dot != std::string_view::npos) {
                        record(group_row.group.substr(dot + 1), target.by_alias);
                        record(group_row.group.substr(dot + 1), target.other);
                    }
                }
                for (const auto& [alias, source] : group_row.aliases) {
                    if (!wanted(source)) continue;
                    record(alias, target.by_alias);
                    record(alias, target.other);
                }
                return;
            }
            const ProteinId protein = target.target();
            // The group's id is an alias too (files that keep the prefix),
            // and so is a STRING id without its taxon prefix (the ORF of
            // "4932.YAL001C").
            record(group_row.group, protein);
            if (form == Form::string) {
                if (const std::size_t dot = group_row.group.find('.'); dot != std::string_view::npos) {
                    record(group_row.group.substr(dot + 1), protein);
                }
            }
            for (const auto& [alias, source] : group_row.aliases) {
                if (wanted(source)) record(alias, protein);
            }
        });
    }
    for (const auto& [alias, target] : table.targets_) {
        if (target == AliasTable::kAmbiguous) {
            ++table.ambiguous;
        } else {
            ++table.usable;
        }
    }
    return table;
}

std::string describe_aliases(const AliasTable& table, std::string_view file_name) {
    const std::string_view form = table.format == "string"              ? "STRING protein aliases"
                                  : table.format == "uniprot-idmapping" ? "UniProt id mapping (idmapping.dat)"
                                  : table.format == "uniprot-selected"  ? "UniProt id mapping (idmapping_selected.tab)"
                                                                        : "an alias table";
    std::string text = std::string(file_name) + ": read as " + std::string(form) + ": " +
                       counted(table.rows, "row", "rows");
    if (table.rows_other_source != 0) {
        text += ", " + std::to_string(table.rows_other_source) + " of other sources skipped";
    }
    text += ", " + std::to_string(table.rows_outside) + " naming no protein of the network; " +
            counted(table.usable, "alias usable", "aliases usable");
    if (table.ambiguous != 0) {
        text += ", " + std::to_string(table.ambiguous) + " not used because each names two or more proteins (first: '" +
                printable_name(table.first_ambiguous) + "' names " + table.first_ambiguous_targets + ")";
    }
    if (table.groups_in_conflict != 0) {
        text += "; " + counted(table.groups_in_conflict, "protein of the file has", "proteins of the file have") +
                " aliases that name two proteins of the network, none of whose names is used";
    }
    return text;
}

}  // namespace ppi
