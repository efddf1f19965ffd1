#include "formats/mitab_cells.hpp"

#include "formats/tab_lines.hpp"
#include "formats/table_header.hpp"

namespace ppi {

namespace {

// The number of the first "MI:nnnn" in `value`, or -1.
int mi_number(std::string_view value) noexcept {
    const std::size_t at = value.find("MI:");
    if (at == std::string_view::npos) return -1;
    int number = 0;
    std::size_t digits = 0;
    for (std::size_t i = at + 3; i < value.size() && digits < 7 && value[i] >= '0' && value[i] <= '9'; ++i, ++digits) {
        number = number * 10 + (value[i] - '0');
    }
    return digits == 0 ? -1 : number;
}

bool contains_ignoring_case(std::string_view text, std::string_view part) noexcept {
    if (part.size() > text.size()) return false;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        if (same_ignoring_case(text.substr(i, part.size()), part)) return true;
    }
    return false;
}

}  // namespace

std::string_view mitab_id_in(std::string_view cell, std::string_view name_space, bool& found) noexcept {
    found = false;
    std::string_view id;
    for_each_item(cell, '|', [&](std::string_view value) {
        if (found) return;
        value = trimmed(value);
        const std::size_t colon = value.find(':');
        if (colon == std::string_view::npos || !same_ignoring_case(trimmed(value.substr(0, colon)), name_space)) return;
        found = true;
        std::string_view rest = value.substr(colon + 1);
        if (rest.starts_with('"')) {
            const std::size_t close = rest.find('"', 1);
            if (close != std::string_view::npos) {
                id = trimmed(rest.substr(1, close - 1));
                return;
            }
        }
        id = trimmed(rest.substr(0, rest.find('(')));
    });
    return id;
}

void mitab_namespaces(std::string_view cell, std::vector<std::string_view>& spaces) {
    for_each_item(cell, '|', [&](std::string_view value) {
        value = trimmed(value);
        const std::size_t colon = value.find(':');
        if (colon == std::string_view::npos || colon == 0) return;
        const std::string_view name_space = trimmed(value.substr(0, colon));
        // A database name as --id-namespace takes it: no blanks, no quotes.
        for (char c : name_space) {
            const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                              c == '-' || c == '.';
            if (!word) return;
        }
        if (!name_space.empty()) spaces.push_back(name_space);
    });
}

std::string_view mitab_gene_name(std::string_view cell) noexcept {
    std::string_view name;
    for_each_item(cell, '|', [&](std::string_view value) {
        if (!name.empty()) return;
        value = trimmed(value);
        std::string_view id;
        const std::size_t colon = value.find(':');
        if (colon != std::string_view::npos && same_ignoring_case(trimmed(value.substr(0, colon)), "gene name")) {
            id = value.substr(colon + 1);  // older exports: gene name:RPS11B
        } else if (!value.empty() && value.back() == ')') {
            const std::size_t open = value.rfind('(');
            if (open == std::string_view::npos ||
                !same_ignoring_case(trimmed(value.substr(open + 1, value.size() - open - 2)), "gene name")) {
                return;
            }
            id = value.substr(0, open);
            if (colon != std::string_view::npos && colon < open) id = id.substr(colon + 1);
        } else {
            return;
        }
        id = trimmed(id);
        if (id.size() >= 2 && id.front() == '"' && id.back() == '"') id = trimmed(id.substr(1, id.size() - 2));
        name = id;
    });
    return name;
}

bool mitab_names_taxon(std::string_view cell, std::string_view taxon) noexcept {
    bool named = false;
    for_each_item(cell, '|', [&](std::string_view value) {
        value = trimmed(value);
        if (!value.starts_with("taxid:")) return;
        value.remove_prefix(6);
        if (trimmed(value.substr(0, value.find('('))) == taxon) named = true;
    });
    return named;
}

MitabType mitab_interaction_type(std::string_view cell) noexcept {
    cell = trimmed(cell);
    if (cell.empty() || cell == "-") return MitabType::kept;
    bool kept = false;
    bool genetic = false;
    for_each_item(cell, '|', [&](std::string_view value) {
        const int number = mi_number(value);
        if (number == 208 || contains_ignoring_case(value, "genetic interaction")) {
            genetic = true;
        } else if (number != 403) {
            kept = true;
        }
    });
    if (kept) return MitabType::kept;
    return genetic ? MitabType::genetic : MitabType::colocalization;
}

bool mitab_expanded(std::string_view cell) noexcept {
    bool expanded = false;
    for_each_item(cell, '|', [&](std::string_view value) {
        value = trimmed(value);
        const int number = mi_number(value);
        if (number == 1060 || number == 1061 || number == 1062 || same_ignoring_case(value, "spoke") ||
            same_ignoring_case(value, "matrix") || same_ignoring_case(value, "bipartite")) {
            expanded = true;
        }
    });
    return expanded;
}

}  // namespace ppi
