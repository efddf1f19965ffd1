#include "network/reference_set.hpp"

#include <algorithm>

namespace ppi {

std::vector<std::vector<std::string_view>> parse_reference_complexes(std::string_view text) {
    std::vector<std::vector<std::string_view>> references;
    std::size_t line_start = 0;
    while (line_start < text.size()) {
        std::size_t line_end = text.find('\n', line_start);
        const bool has_newline = line_end != std::string_view::npos;
        if (!has_newline) line_end = text.size();
        std::string_view line = text.substr(line_start, line_end - line_start);
        if (has_newline && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            std::vector<std::string_view>& names = references.emplace_back();
            std::size_t name_start = 0;
            for (;;) {
                std::size_t space = line.find(' ', name_start);
                if (space == std::string_view::npos) {
                    names.push_back(line.substr(name_start));
                    break;
                }
                names.push_back(line.substr(name_start, space - name_start));
                name_start = space + 1;
            }
        }
        line_start = line_end + 1;
    }
    return references;
}

std::string ReferenceSet::describe(std::size_t i) const {
    const ReferenceLabel& label = labels[i];
    if (label.id.empty() && label.name.empty()) return "line " + std::to_string(label.line);
    if (label.id.empty()) return label.name;
    if (label.name.empty()) return label.id;
    return label.id + " " + label.name;
}

ReferenceSet reference_lines(FileBytes text) {
    ReferenceSet set;
    set.text = std::move(text);
    const std::string_view view(set.text.data(), set.text.size());
    set.members = parse_reference_complexes(view);
    set.labels.resize(set.members.size());
    // Every list holds at least one name (a non-empty line), and its first
    // name starts its line; count the line ends in between once, forwards.
    std::size_t line = 1;
    const char* counted_to = view.data();
    for (std::size_t i = 0; i < set.members.size(); ++i) {
        const char* start = set.members[i].front().data();
        line += static_cast<std::size_t>(std::count(counted_to, start, '\n'));
        counted_to = start;
        set.labels[i].line = line;
    }
    return set;
}

}  // namespace ppi
