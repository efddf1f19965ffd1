#include "formats/pair_shape.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "formats/tab_lines.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

bool is_blank(std::string_view line) noexcept {
    for (char c : line) {
        if (!is_space(c)) return false;
    }
    return true;
}

// Up to four fields: a count of 4 means four or more.
using Fields = std::array<std::string_view, 4>;

std::size_t blank_fields(std::string_view line, Fields& fields) noexcept {
    WordReader words(line);
    std::size_t count = 0;
    while (count < fields.size()) {
        const std::string_view word = words.next();
        if (word.empty()) break;
        fields[count++] = word;
    }
    return count;
}

// Comma-separated cells, each without the blanks around it and one pair of
// double quotes around that. A cell left empty or holding white space makes
// the line no CSV line: 0.
std::size_t comma_cells(std::string_view line, Fields& cells) noexcept {
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        std::string_view cell = line.substr(start, comma == std::string_view::npos ? line.npos : comma - start);
        while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
        while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t' || cell.back() == '\r')) cell.remove_suffix(1);
        if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') cell = cell.substr(1, cell.size() - 2);
        if (cell.empty()) return 0;
        for (char c : cell) {
            if (is_space(c)) return 0;
        }
        if (count == cells.size()) return count;
        cells[count++] = cell;
        if (comma == std::string_view::npos) return count;
        start = comma + 1;
    }
}

// A weight: the whole field is a finite number as strtod would read it
// (no sign but '-', no blanks).
bool is_number(std::string_view field, double* value = nullptr) noexcept {
    double number = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(number)) return false;
    if (value) *value = number;
    return true;
}

char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_ignoring_case(std::string_view text, std::string_view word) noexcept {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(text[i]) != word[i]) return false;
    }
    return true;
}

// A column title: words such as protein, gene, interactor, node, source,
// target, id, symbol, name, uniprot, entrez, orf, in any case, joined by
// '_', '-' or '.' or by nothing, with the letters a and b or the digits 1
// and 2 that tell the two columns apart ("protein_a", "InteractorB",
// "gene1", "uniprot_id_A", "#node1"). At least one title word.
bool is_column_title(std::string_view word) noexcept {
    static constexpr std::string_view kWords[] = {"interactor", "accession", "protein", "uniprot", "symbol",
                                                  "entrez",     "source",    "target",  "gene",    "node",
                                                  "name",       "orf",       "id"};
    if (!word.empty() && word.front() == '#') word.remove_prefix(1);
    bool titled = false;
    std::size_t at = 0;
    while (at < word.size()) {
        const char c = word[at];
        if (c == '_' || c == '-' || c == '.') {
            ++at;
            continue;
        }
        bool matched = false;
        for (std::string_view title : kWords) {
            if (starts_ignoring_case(word.substr(at), title)) {
                at += title.size();
                titled = matched = true;
                break;
            }
        }
        if (matched) continue;
        const char l = lower(c);
        if (titled && (l == 'a' || l == 'b' || l == '1' || l == '2')) {
            ++at;
            continue;
        }
        return false;
    }
    return titled;
}

// Whether `word` stands as a white-space-delimited word in `text`.
bool holds_word(std::string_view text, std::string_view word) noexcept {
    WordReader words(text);
    for (std::string_view w = words.next(); !w.empty(); w = words.next()) {
        if (w == word) return true;
    }
    return false;
}

}  // namespace

bool is_go_id(std::string_view name) noexcept {
    if (name.size() != 10 || !name.starts_with("GO:")) return false;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
}

std::optional<std::string> go_annotations_as_network(const Network& network, std::string_view file_name) {
    std::size_t with_term = 0;
    ProteinId example = NameIndex::kAbsent;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        if (!is_go_id(network.name(p))) continue;
        if (example == NameIndex::kAbsent) example = p;
        // Each distinct interaction once: a term with a protein from the
        // term's row, two terms from the row of the lower id.
        for (ProteinId q : network.neighbours_of(p)) {
            if (q >= p || !is_go_id(network.name(q))) ++with_term;
        }
    }
    const std::size_t interactions = network.pair_count - network.repeated_pairs;
    if (with_term == 0 || with_term * 2 < interactions) return std::nullopt;
    return std::string(file_name) + ": looks like GO annotations: " + std::to_string(with_term) + " of " +
           counted(interactions, "interaction holds", "interactions hold") + " a GO term id (such as '" +
           printable_name(network.name(example)) +
           "'): did you swap --ppi and --go? (--ppi-format pairs reads the file as a network all the same)";
}

ShapedPairs shape_of_pairs(std::string_view text) {
    ShapedPairs plain;
    TabLines lines(text);
    std::string_view first;
    while (lines.next(first) && is_blank(first)) {
    }
    if (is_blank(first)) return plain;
    const std::size_t first_number = lines.number();

    // The first line tells which shape to try.
    Fields fields;
    const bool comma = first.find(',') != std::string_view::npos;
    const std::size_t count = comma ? comma_cells(first, fields) : blank_fields(first, fields);
    const bool titles = (count == 2 || count == 3) && is_column_title(fields[0]) && is_column_title(fields[1]);
    PairShape shape = PairShape::plain;
    bool header = false;
    if (!comma && count == 2) {
        // A pair file: only a line of two titles that never come again is no pair.
        const auto first_end = static_cast<std::size_t>(first.data() + first.size() - text.data());
        const std::string_view rest = text.substr(first_end);
        if (titles && !WordReader(rest).next().empty() && !holds_word(rest, fields[0]) &&
            !holds_word(rest, fields[1])) {
            plain.header = true;
            plain.header_line = first_number;
            plain.header_text = first;
        }
        return plain;
    }
    if (count == 3) {
        if (is_number(fields[2])) {
            shape = comma ? PairShape::csv_weighted : PairShape::weighted;
        } else if (titles) {
            shape = comma ? PairShape::csv_weighted : PairShape::weighted;
            header = true;
        }
    } else if (comma && count == 2) {
        shape = PairShape::csv;
        header = titles;
    }
    if (shape == PairShape::plain) return plain;

    // Every data line must hold the same shape.
    ShapedPairs shaped;
    shaped.shape = shape;
    const bool weighted = shape == PairShape::weighted || shape == PairShape::csv_weighted;
    const std::size_t wanted = weighted ? 3 : 2;
    TabLines data(text);
    std::string_view line;
    while (data.next(line)) {
        if (data.number() < first_number || is_blank(line)) continue;
        if (header && data.number() == first_number) continue;
        Fields cells;
        if ((comma ? comma_cells(line, cells) : blank_fields(line, cells)) != wanted) return plain;
        double weight = 0.0;
        if (weighted && !is_number(cells[2], &weight)) return plain;
        shaped.pairs.push_back({cells[0], cells[1]});
        if (weighted) shaped.weights.push_back(weight);
    }
    if (shaped.pairs.empty()) return plain;
    if (header) {
        // Titles that name a protein elsewhere are a pair after all; a
        // weighted file's first line then lacks its number.
        for (const NamePair& pair : shaped.pairs) {
            for (std::string_view name : {pair.first, pair.second}) {
                if (name == fields[0] || name == fields[1]) {
                    if (weighted) return plain;
                    shaped.pairs.insert(shaped.pairs.begin(), NamePair{fields[0], fields[1]});
                    return shaped;
                }
            }
        }
        shaped.header = true;
        shaped.header_line = first_number;
        shaped.header_text = first;
    }
    return shaped;
}

std::string pair_file_hint(std::string_view text, bool network) {
    std::size_t lines_read = 0;
    std::size_t three = 0, weighted = 0, commas = 0, gaf = 0;
    std::size_t first_three = 0, first_weighted = 0, first_comma = 0, first_gaf = 0;
    TabLines lines(text);
    std::string_view line;
    auto note = [&](std::size_t& count, std::size_t& first) {
        if (count++ == 0) first = lines.number();
    };
    while (lines.next(line)) {
        if (is_blank(line) || line.front() == '!') continue;
        ++lines_read;
        Fields fields;
        const std::size_t count = blank_fields(line, fields);
        if (count == 3) {
            note(three, first_three);
            if (is_number(fields[2])) note(weighted, first_weighted);
        }
        // A CSV line: two or three comma-separated cells of printable ASCII.
        Fields cells;
        const std::size_t cell_count = comma_cells(line, cells);
        if ((cell_count == 2 || cell_count == 3) &&
            std::all_of(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(cell_count), [](std::string_view cell) {
                return std::all_of(cell.begin(), cell.end(), [](char c) { return c > ' ' && c < 0x7F; });
            })) {
            note(commas, first_comma);
        }
        // A GAF row: at least 15 tab-separated columns, column 5 a GO id.
        std::size_t tabs = 0;
        std::size_t column5 = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '\t') continue;
            if (++tabs == 4) column5 = i + 1;
        }
        if (tabs >= 14 && is_go_id(line.substr(column5, line.find('\t', column5) - column5))) note(gaf, first_gaf);
    }
    auto share = [&](std::size_t count, std::string_view what, std::size_t first) {
        return std::to_string(count) + " of " + std::to_string(lines_read) + " lines " + std::string(what) +
               " (first: line " + std::to_string(first) + ")";
    };
    if (lines_read == 0) return {};
    if (gaf * 2 >= lines_read) {
        return share(gaf, "are GAF rows, tab-separated with a GO id in column 5", first_gaf) +
               (network ? ": did you swap --ppi and --go?" : ": --go-format gaf reads the file as GAF");
    }
    if (network && weighted * 2 >= lines_read) {
        return share(weighted, "hold two names and a number", first_weighted) +
               ", as a weighted edge list does; such a list is read as one when every line holds two names and "
               "a number";
    }
    if (three * 2 >= lines_read) {
        return share(three, "hold three names", first_three) +
               (network ? "; each line must hold two names, or two names and a number"
                        : "; each line must hold one protein and one term");
    }
    if (commas * 2 >= lines_read) {
        return share(commas, "hold two or three comma-separated names", first_comma) +
               (network ? ", as a CSV file does; such a file is read as one when every line holds two "
                          "comma-separated names (and a number)"
                        : "; separate protein and term by white space, not by commas");
    }
    return {};
}

std::string with_hint(std::string message, const std::string& hint) {
    if (hint.empty() || message.empty() || message.back() != ')') return message;
    message.pop_back();
    return message + "; " + hint + ")";
}

}  // namespace ppi
