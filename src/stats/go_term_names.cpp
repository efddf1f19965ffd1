#include "stats/go_term_names.hpp"

#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

// The value of a "tag: value" line without its trailing blanks (and a CR of
// a CR LF file). id, name, namespace and alt_id lines carry no trailing
// modifiers or comments in the ontology's files, so none are stripped.
std::string_view value_after(std::string_view line, std::size_t tag_length) {
    std::string_view value = line.substr(tag_length);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.remove_suffix(1);
    return value;
}

struct Stanza {
    bool is_term = false;
    std::size_t line = 0;  // of its header, for messages
    std::string id;
    std::vector<std::string> alt_ids;
    GoTermName term;
};

}  // namespace

const GoTermName* GoTermNames::find(std::string_view id) const {
    auto it = by_id.find(std::string(id));
    return it == by_id.end() ? nullptr : &it->second;
}

GoTermNames parse_obo_terms(std::string_view text, std::string_view file_name) {
    GoTermNames names;
    Stanza stanza;
    auto close = [&]() {
        if (!stanza.is_term) return;
        if (stanza.id.empty()) {
            throw InputError(std::string(file_name) + ":" + std::to_string(stanza.line) +
                             ": [Term] stanza without an id line");
        }
        ++names.stanzas;
        for (const std::string& alt_id : stanza.alt_ids) names.by_id.emplace(alt_id, stanza.term);
        // A primary id wins over another term's alt_id of the same spelling.
        names.by_id.insert_or_assign(std::move(stanza.id), std::move(stanza.term));
    };

    std::size_t line_number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with('[')) {
            close();
            stanza = Stanza{};
            stanza.line = line_number;
            stanza.is_term = value_after(line, 0) == "[Term]";
            continue;
        }
        if (!stanza.is_term) continue;
        if (line.starts_with("id:")) {
            stanza.id = value_after(line, 3);
        } else if (line.starts_with("name:")) {
            stanza.term.name = value_after(line, 5);
        } else if (line.starts_with("namespace:")) {
            stanza.term.name_space = value_after(line, 10);
        } else if (line.starts_with("alt_id:")) {
            stanza.alt_ids.emplace_back(value_after(line, 7));
        }
    }
    close();
    return names;
}

}  // namespace ppi
