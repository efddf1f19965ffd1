/*
 * Turns option text into typed values. Each reader parses the whole text with std::from_chars or a
 * character check, and gives nothing (or false) when any character is left over or the value falls
 * outside its range.
 */
#include "app/option_values.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ppi {

std::optional<double> threshold_of(std::string_view text) {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A partial parse such as "0.5x" leaves end short of the text and is refused, while an empty
    // text or a value beyond double's range sets error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Also rejects NaN, which from_chars accepts.
    if (!(value >= 0.0 && value <= 1.0)) return std::nullopt;
    return value;
}

std::optional<std::size_t> min_size_of(std::string_view text) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // size_t is unsigned, so from_chars refuses a leading '-'. A number too large for size_t gives
    // result_out_of_range, and zero is refused by the lower bound.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::optional<std::int32_t> min_degree_of(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A signed int32 does parse "-3", which the lower bound then refuses; "3000000000" overflows
    // and is refused by the error check.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::optional<Exponents> exponents_of(std::string_view text) {
    const std::size_t comma = text.find(',');
    // Only the first comma splits. "1,2,3" gives the overlap text "2,3", whose parse stops at the
    // second comma and is refused.
    if (comma == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<double> {
        double value = 0.0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        // The negated comparison also catches NaN, and isfinite catches "inf", which from_chars
        // accepts.
        if (!(value >= 0.0) || !std::isfinite(value)) return std::nullopt;
        return value;
    };
    const std::optional<double> modularity = number(text.substr(0, comma));
    const std::optional<double> overlap = number(text.substr(comma + 1));
    if (!modularity || !overlap) return std::nullopt;
    return Exponents{*modularity, *overlap};
}

bool is_taxon_id(std::string_view text) {
    // Ten digits at most: "0" and "007" fail on the leading zero, and an eleven-digit id fails on
    // length.
    if (text.empty() || text.size() > 10 || text[0] == '0') return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<NetworkFormat> network_format_of(std::string_view text) {
    if (text == "pairs") return NetworkFormat::pairs;
    if (text == "biogrid") return NetworkFormat::biogrid;
    if (text == "mitab") return NetworkFormat::mitab;
    if (text == "string") return NetworkFormat::string;
    return std::nullopt;
}

std::optional<int> min_score_of(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1001" and "-1" are both refused by the bounds, and an int overflow by the error check.
    if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > 1000) return std::nullopt;
    return value;
}

bool is_namespace(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

std::optional<std::vector<std::string>> word_list(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string_view word = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        // An empty item anywhere fails the whole list: "", "IEA,", ",ND" and "IEA,,ND" all give
        // nothing.
        if (word.empty()) return std::nullopt;
        words.emplace_back(word);
        if (comma == std::string_view::npos) return words;
        start = comma + 1;
    }
}

std::optional<std::string> aspects_of(std::string_view text) {
    std::string letters;
    for (char c : text) {
        if (c == ',') continue;
        // Commas are skipped wherever they stand, so "P,,F" and "PF," pass. Any other character
        // fails, lower case included.
        if (c != 'P' && c != 'F' && c != 'C') return std::nullopt;
        // Repeats are kept once, in the order first seen: "F,P,F" gives "FP".
        if (letters.find(c) == std::string::npos) letters += c;
    }
    // An empty text or one of commas only names no aspect and is refused.
    if (letters.empty()) return std::nullopt;
    return letters;
}

bool one_of(std::string_view word, std::initializer_list<std::string_view> choices) {
    // Exact, case-sensitive comparison against each choice in turn.
    return std::find(choices.begin(), choices.end(), word) != choices.end();
}

}  // namespace ppi
