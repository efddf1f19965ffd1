#include <cstring>
#include <string>
#include <vector>

#include "formats/readers.hpp"
#include "formats/tab_lines.hpp"
#include "formats/table_header.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

constexpr std::string_view kWhat = "STRING";

// "4932.YAL001C" -> "YAL001C": the taxon id and its dot, when the name has them.
std::string_view without_taxon(std::string_view name) noexcept {
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string_view::npos) return name;
    for (std::size_t i = 0; i < dot; ++i) {
        if (name[i] < '0' || name[i] > '9') return name;
    }
    return name.substr(dot + 1);
}

std::string variant_of(const TableHeader& header) {
    for (std::size_t i = 0; i < header.width(); ++i) {
        if (header.name(i).ends_with("_transferred")) return "STRING links (.full)";
    }
    return header.width() > 3 ? "STRING links (.detailed)" : "STRING links";
}

std::string score_phrase(int min_score) {
    std::string phrase = "combined_score >= " + std::to_string(min_score);
    if (min_score == kDefaultMinScore) phrase += ", STRING's medium confidence; --min-score sets it";
    return phrase;
}

}  // namespace

PairReading read_string_links(std::string_view text, std::string_view file_name, const NetworkReadOptions& options) {
    PairReading reading;
    reading.format = NetworkFormat::string;
    reading.format_name = "string";
    reading.pairs_listed_twice = true;
    reading.dropped = {{"dropped_below_score", "below " + std::to_string(options.min_score), 0}};
    std::uint64_t below = 0;

    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> cells;
    if (!lines.next(line)) throw_missing_column(file_name, "protein1", kWhat);
    for_each_item(line, ' ', [&](std::string_view cell) { cells.push_back(cell); });
    const TableHeader header(cells);
    reading.description = variant_of(header);
    reading.kept_remark = score_phrase(options.min_score);
    if (!options.keep_taxon_prefix) reading.names_remark = "taxon prefix stripped; --keep-taxon-prefix keeps it";
    auto column = [&](std::string_view name) {
        std::optional<std::size_t> index = header.find(name);
        if (!index) throw_missing_column(file_name, name, kWhat);
        return *index;
    };
    const std::size_t first = column("protein1");
    const std::size_t second = column("protein2");
    const std::size_t score = column("combined_score");
    const std::size_t width = header.width();
    const auto min_score = static_cast<unsigned>(options.min_score);
    reading.pairs.reserve(text.size() / 40);

    while (lines.next(line)) {
        if (line.empty()) continue;
        // Cut the row at single spaces without building a cell list: the
        // file has millions of rows and three cells of each are needed.
        std::string_view a, b, score_text;
        std::size_t index = 0;
        std::size_t start = 0;
        for (;;) {
            const void* found = std::memchr(line.data() + start, ' ', line.size() - start);
            const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - line.data())
                                          : line.size();
            const std::string_view cell = line.substr(start, end - start);
            if (index == first) a = cell;
            if (index == second) b = cell;
            if (index == score) score_text = cell;
            ++index;
            if (!found) break;
            start = end + 1;
        }
        if (index < width) throw_short_row(file_name, lines.number(), index, width, header.name(index));
        ++reading.rows;

        unsigned value = 0;
        bool number = !score_text.empty() && score_text.size() <= 9;
        for (char c : score_text) {
            if (c < '0' || c > '9') {
                number = false;
                break;
            }
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (!number) {
            throw InputError(std::string(file_name) + ":" + std::to_string(lines.number()) + ": column " +
                             std::to_string(score + 1) + " (combined_score) is not a whole number: '" +
                             printable_name(score_text) + "'");
        }
        if (value < min_score) {
            ++below;
            continue;
        }
        if (!options.keep_taxon_prefix) {
            a = without_taxon(a);
            b = without_taxon(b);
        }
        if (a.empty()) throw_empty_cell(file_name, lines.number(), first, "protein1");
        if (b.empty()) throw_empty_cell(file_name, lines.number(), second, "protein2");
        reading.pairs.push_back({a, b});
    }
    reading.dropped[0].rows = below;
    return reading;
}

}  // namespace ppi
