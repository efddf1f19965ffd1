#include "tuning/grid.hpp"

#include <charconv>
#include <cmath>

#include "formats/tab_lines.hpp"
#include "formats/table_header.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

bool read_number(std::string_view text, double& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
           value >= 0.0;
}

}  // namespace

std::vector<TuningSetting> default_grid() {
    const Exponents exponent_pairs[] = {{0.8, 0.2}, {1.0, 0.05}, {1.0, 0.1}, {0.8, 0.1}, {1.0, 0.0}};
    std::vector<TuningSetting> grid;
    for (bool pieces : {false, true}) {
        for (bool unique : {false, true}) {
            for (const Exponents& exponents : exponent_pairs) {
                for (std::int32_t degree = 4; degree <= 12; ++degree) {
                    grid.push_back(TuningSetting{DetectionSettings{degree, exponents}, unique, pieces});
                }
            }
        }
    }
    return grid;
}

std::vector<TuningSetting> parse_grid(std::string_view text, std::string_view file_name) {
    enum class Column { min_degree, exponents, unique_annotations, split_pieces, unknown };
    std::vector<Column> columns;
    std::vector<TuningSetting> grid;
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> cells;
    auto fail = [&](const std::string& why) -> void {
        throw InputError(std::string(file_name) + ":" + std::to_string(lines.number()) + ": " + why);
    };
    while (lines.next(line)) {
        if (trimmed(line).empty() || line.front() == '#') continue;
        split_tabs(line, cells);
        if (columns.empty()) {
            for (std::string_view raw : cells) {
                const std::string_view name = trimmed(raw);
                if (name == "min_degree") {
                    columns.push_back(Column::min_degree);
                } else if (name == "exponents") {
                    columns.push_back(Column::exponents);
                } else if (name == "unique_annotations") {
                    columns.push_back(Column::unique_annotations);
                } else if (name == "split_pieces") {
                    columns.push_back(Column::split_pieces);
                } else {
                    fail("unknown column '" + printable_name(name) +
                         "' (the columns are min_degree, exponents, unique_annotations and split_pieces)");
                }
            }
            continue;
        }
        if (cells.size() != columns.size()) {
            fail(std::to_string(cells.size()) + " cells where the header names " + std::to_string(columns.size()));
        }
        TuningSetting setting;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string_view cell = trimmed(cells[c]);
            switch (columns[c]) {
            case Column::min_degree: {
                std::int32_t degree = 0;
                auto [at, error] = std::from_chars(cell.data(), cell.data() + cell.size(), degree);
                if (cell.empty() || error != std::errc() || at != cell.data() + cell.size() || degree < 1) {
                    fail("min_degree '" + printable_name(cell) + "' is not a whole number of at least 1");
                }
                setting.detection.min_degree = degree;
                break;
            }
            case Column::exponents: {
                const std::size_t comma = cell.find(',');
                double modularity = 0.0;
                double overlap = 0.0;
                if (comma == std::string_view::npos || !read_number(cell.substr(0, comma), modularity) ||
                    !read_number(cell.substr(comma + 1), overlap)) {
                    fail("exponents '" + printable_name(cell) +
                         "' are not two numbers of at least 0 separated by a comma, such as 0.8,0.2");
                }
                setting.detection.exponents = Exponents{modularity, overlap};
                break;
            }
            case Column::unique_annotations:
            case Column::split_pieces: {
                const bool unique = columns[c] == Column::unique_annotations;
                bool& flag = unique ? setting.unique_annotations : setting.split_pieces;
                if (cell == "yes" || cell == "true" || cell == "1") {
                    flag = true;
                } else if (cell == "no" || cell == "false" || cell == "0") {
                    flag = false;
                } else {
                    fail(std::string(unique ? "unique_annotations" : "split_pieces") + " '" + printable_name(cell) +
                         "' is not yes or no");
                }
                break;
            }
            case Column::unknown:
                break;
            }
        }
        grid.push_back(setting);
    }
    if (grid.empty()) {
        throw InputError(std::string(file_name) + ": no settings (a header line, then one setting per line)");
    }
    return grid;
}

std::string shortest_decimal(double value) {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

std::vector<std::string> setting_arguments(const TuningSetting& setting) {
    std::vector<std::string> arguments{"--min-degree", std::to_string(setting.detection.min_degree), "--exponents",
                                       shortest_decimal(setting.detection.exponents.modularity) + "," +
                                           shortest_decimal(setting.detection.exponents.overlap)};
    if (setting.unique_annotations) arguments.emplace_back("--unique-annotations");
    if (setting.split_pieces) {
        for (const char* word : {"--split-pieces", "--min-size"}) arguments.emplace_back(word);
        arguments.push_back(std::to_string(kPieceMinSize));
    }
    return arguments;
}

}  // namespace ppi
