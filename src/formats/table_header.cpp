#include "formats/table_header.hpp"

#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string column_label(std::size_t index, std::string_view name) {
    std::string label = "column " + std::to_string(index + 1);
    if (!name.empty()) label += " (" + printable_name(name) + ")";
    return label;
}

}  // namespace

std::string_view trimmed(std::string_view text) noexcept {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool same_ignoring_case(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

TableHeader::TableHeader(std::vector<std::string_view> names) : names_(std::move(names)) {
    for (std::string_view& name : names_) name = trimmed(name);
    width_ = names_.size();
    while (width_ > 0 && names_[width_ - 1].empty()) --width_;
}

std::optional<std::size_t> TableHeader::find(std::string_view name) const noexcept {
    for (std::size_t i = 0; i < width_; ++i) {
        if (same_ignoring_case(names_[i], name)) return i;
    }
    return std::nullopt;
}

std::string_view TableHeader::name(std::size_t index) const noexcept {
    return index < width_ ? names_[index] : std::string_view();
}

void throw_short_row(std::string_view file_name, std::size_t line, std::size_t cells, std::size_t width,
                     std::string_view missing_name) {
    throw InputError(std::string(file_name) + ":" + std::to_string(line) + ": " +
                     column_label(cells, missing_name) + " is missing: the row has " + std::to_string(cells) +
                     (cells == 1 ? " column" : " columns") + ", the header " + std::to_string(width));
}

void throw_empty_cell(std::string_view file_name, std::size_t line, std::size_t column, std::string_view name) {
    throw InputError(std::string(file_name) + ":" + std::to_string(line) + ": " + column_label(column, name) +
                     " is empty");
}

void throw_missing_column(std::string_view file_name, std::string_view name, std::string_view what) {
    throw InputError(std::string(file_name) + ":1: no column '" + std::string(name) + "' in the " +
                     std::string(what) + " header");
}

}  // namespace ppi
