#include "formats/aliases.hpp"

#include <algorithm>

#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

bool is_string_header(std::string_view line) {
    return line.starts_with("#string_protein_id") || line.starts_with("## string_protein_id");
}

// The network's protein for a STRING id: the id without its taxon prefix
// ("4932.YAL001C" -> "YAL001C") when the network uses bare names, else the
// whole id when the network kept the prefix.
ProteinId string_target(std::string_view id, const Network& network) {
    const std::size_t dot = id.find('.');
    if (dot != std::string_view::npos) {
        const ProteinId bare = network.proteins.find(id.substr(dot + 1));
        if (bare != NameIndex::kAbsent) return bare;
    }
    return network.proteins.find(id);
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

}  // namespace

AliasTable read_aliases(FileBytes text, const Network& network, const AliasOptions& options,
                        std::string_view file_name) {
    AliasTable table;
    table.text_ = std::move(text);
    const std::string_view view(table.text_.data(), table.text_.size());
    TabLines lines(view);
    std::string_view line;
    std::vector<std::string_view> fields;

    const std::size_t first_newline = view.find('\n');
    const bool string_form = is_string_header(view.substr(0, first_newline));
    table.format = string_form ? "string" : "pairs";
    if (!string_form && !options.sources.empty()) {
        throw InputError(std::string(file_name) +
                         ": --alias-source needs a STRING protein.aliases file (this one is a two-column table)");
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

    while (lines.next(line)) {
        if (string_form && lines.number() == 1) continue;
        if (line.empty() || line.front() == '#' || blank(line)) continue;
        if (string_form) {
            split_tabs(line, fields);
            if (fields.size() < 3) {
                throw InputError(at_line(file_name, lines.number()) + "expected 3 tab-separated columns " +
                                 "(string_protein_id, alias, source), found " + std::to_string(fields.size()));
            }
            ++table.rows;
            if (!options.sources.empty() &&
                std::find(options.sources.begin(), options.sources.end(), fields[2]) == options.sources.end()) {
                ++table.rows_other_source;
                continue;
            }
            const ProteinId target = string_target(fields[0], network);
            if (target == NameIndex::kAbsent) {
                ++table.rows_outside;
                continue;
            }
            // The STRING id itself is an alias too (files that keep the prefix).
            record(fields[0], target);
            if (!fields[1].empty()) record(fields[1], target);
        } else {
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
    std::string text = std::string(file_name) + ": read as " +
                       (table.format == "string" ? "STRING protein aliases" : "an alias table") + ": " +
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
    return text;
}

}  // namespace ppi
