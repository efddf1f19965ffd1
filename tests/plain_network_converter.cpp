/*
 * Converts BioGRID tab files, PSI-MITAB text and STRING links files into ordered name pairs, or
 * std::nullopt when the text breaks a rule its reader needs, such as missing columns, short rows,
 * empty names or a bad score. plain_convert splits the text into lines and picks the reader by
 * format. Each reader locates its columns through a header that is trimmed and lowercased, filters
 * rows by the options and the taxon, and keeps the pairs in file order. as_pair_file writes the
 * pairs as "first second" lines.
 */
#include "plain_network_converter.hpp"

#include <cctype>
#include <utility>

namespace ppi::testing {

namespace {

// Keeps empty cells between adjacent separators and always yields at least one cell.
std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::string cell;
    for (char c : line) {
        if (c == separator) {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(cell);
    return cells;
}

// Lines end at LF; a CR before it goes; a last line without LF counts.
std::vector<std::string> lines_of(const std::string& text) {
    // "a\nb\n" splits into "a", "b", "", and the empty last piece is dropped. Empty text yields no
    // lines at all. Empty lines in the middle are kept.
    std::vector<std::string> lines = split(text, '\n');
    if (!text.empty() && text.back() == '\n') lines.pop_back();
    if (text.empty()) lines.clear();
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return lines;
}

std::string trim(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return text.substr(first, last - first);
}

std::string lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

struct Header {
    std::vector<std::string> names;  // trimmed, lower case, trailing empty ones gone
    // The requested name is lowercased too, so lookups ignore case; the first match wins, and -1
    // means absent.
    int index(const std::string& name) const {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == lower(name)) return static_cast<int>(i);
        }
        return -1;
    }
};

// The cell of a column found by name (a found column is never negative).
const std::string& cell(const std::vector<std::string>& cells, int column) {
    return cells[static_cast<std::size_t>(column)];
}

Header header_of(std::string line, char separator) {
    // A leading '#' is removed only from tab-separated headers.
    if (separator == '\t' && !line.empty() && line[0] == '#') line.erase(0, 1);
    Header header;
    for (const std::string& cell : split(line, separator)) header.names.push_back(lower(trim(cell)));
    while (!header.names.empty() && header.names.back().empty()) header.names.pop_back();
    return header;
}

// The name of a BioGRID id cell: the cell, or the first of a '|' list of
// accessions; "-" for none.
std::string biogrid_name(const std::string& cell, bool list) {
    // "P1|P2" gives "P1". A non-blank cell whose first entry is empty, as in "|P2", gives "-", and
    // the row is skipped. A blank cell gives "", which fails the conversion.
    std::string name = trim(cell);
    if (list) name = trim(name.substr(0, name.find('|')));
    return name.empty() && list && !trim(cell).empty() ? "-" : name;
}

std::optional<PlainPairs> biogrid(const std::vector<std::string>& lines, const NetworkReadOptions& options,
                                  const std::string& taxon) {
    // Empty text fails. The organism id columns are preferred, with the organism name columns as a
    // fallback.
    if (lines.empty()) return std::nullopt;
    const Header header = header_of(lines[0], '\t');
    const int type = header.index("experimental system type");
    int organism_a = header.index("organism id interactor a"), organism_b = header.index("organism id interactor b");
    if (organism_a < 0) organism_a = header.index("organism interactor a");
    if (organism_b < 0) organism_b = header.index("organism interactor b");
    // The type column is required unless all interactions are kept; the organism columns are
    // required only when filtering by taxon.
    if (!options.all_interactions && type < 0) return std::nullopt;
    if (!taxon.empty() && (organism_a < 0 || organism_b < 0)) return std::nullopt;
    auto kept = [&](const std::vector<std::string>& cells) {
        // Type "physical" is matched regardless of case and surrounding blanks; both organisms
        // must equal the taxon.
        if (!options.all_interactions && lower(trim(cell(cells, type))) != "physical") return false;
        return taxon.empty() || (trim(cell(cells, organism_a)) == taxon && trim(cell(cells, organism_b)) == taxon);
    };

    std::string column = "systematic name";
    bool list = false;
    switch (options.biogrid_id) {
        case BiogridId::automatic: {
            // The first id column the header has both sides of, in the
            // order systematic name, symbol, Entrez, BioGRID id, SWISS-PROT,
            // TrEMBL, RefSeq; of the first two, the symbol when it names
            // more kept rows.
            const std::pair<const char*, bool> columns[] = {
                {"systematic name", false}, {"official symbol", false}, {"entrez gene", false},
                {"biogrid id", false},      {"swiss-prot accessions", true}, {"trembl accessions", true},
                {"refseq accessions", true}};
            // Picks the first column name that the header has for both interactor A and interactor
            // B.
            for (const auto& [name, is_list] : columns) {
                if (header.index(std::string(name) + " interactor a") >= 0 &&
                    header.index(std::string(name) + " interactor b") >= 0) {
                    column = name;
                    list = is_list;
                    break;
                }
            }
            const int sa = header.index("systematic name interactor a"), sb = header.index("systematic name interactor b");
            const int ya = header.index("official symbol interactor a"), yb = header.index("official symbol interactor b");
            // The row counting runs only when both the systematic and the symbol columns exist on
            // both sides.
            if (sa < 0 || sb < 0 || ya < 0 || yb < 0) break;
            std::size_t systematic = 0, symbol = 0;
            for (std::size_t n = 1; n < lines.size(); ++n) {
                if (lines[n].empty()) continue;
                const std::vector<std::string> cells = split(lines[n], '\t');
                // A row shorter than the header fails the whole conversion, even during this
                // count.
                if (cells.size() < header.names.size()) return std::nullopt;
                if (!kept(cells)) continue;
                auto named = [&](int c) { const std::string t = trim(cell(cells, c)); return !t.empty() && t != "-"; };
                if (named(sa) && named(sb)) ++systematic;
                if (named(ya) && named(yb)) ++symbol;
            }
            // Strict '>' means a tie keeps the systematic name.
            if (symbol > systematic) column = "official symbol";
            break;
        }
        case BiogridId::systematic: break;
        case BiogridId::symbol: column = "official symbol"; break;
        case BiogridId::entrez: column = "entrez gene"; break;
        case BiogridId::biogrid: column = "biogrid id"; break;
        case BiogridId::swissprot: column = "swiss-prot accessions", list = true; break;
        case BiogridId::trembl: column = "trembl accessions", list = true; break;
        case BiogridId::refseq: column = "refseq accessions", list = true; break;
    }
    const int a = header.index(column + " interactor a"), b = header.index(column + " interactor b");
    // An explicitly chosen id column that the header lacks on either side fails the conversion.
    if (a < 0 || b < 0) return std::nullopt;

    PlainPairs pairs;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        const std::vector<std::string> cells = split(lines[n], '\t');
        if (cells.size() < header.names.size()) return std::nullopt;
        if (!kept(cells)) continue;
        const std::string first = biogrid_name(cell(cells, a), list);
        const std::string second = biogrid_name(cell(cells, b), list);
        // An empty name on either side fails the conversion, while "-" only skips the row.
        if (first.empty() || second.empty()) return std::nullopt;
        if (first == "-" || second == "-") continue;
        pairs.emplace_back(first, second);
    }
    return pairs;
}

// The MI number of a value ("MI:0403" -> 403), or -1.
int mi_number(const std::string& value) {
    // Reads at most seven digits after "MI:", so stoi cannot overflow an int; "MI:" without digits
    // gives -1.
    const std::size_t at = value.find("MI:");
    if (at == std::string::npos) return -1;
    std::string digits;
    for (std::size_t i = at + 3; i < value.size() && digits.size() < 7 && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        digits += value[i];
    }
    return digits.empty() ? -1 : std::stoi(digits);
}

// found: a value of the namespace exists; its id (maybe empty) in `id`.
bool id_in(const std::string& cell, const std::string& name_space, std::string& id) {
    // The namespace is compared without regard to case. The first matching value decides, and true
    // is returned even when its id is empty.
    for (const std::string& raw : split(cell, '|')) {
        const std::string value = trim(raw);
        const std::size_t colon = value.find(':');
        if (colon == std::string::npos || lower(trim(value.substr(0, colon))) != lower(name_space)) continue;
        std::string rest = value.substr(colon + 1);
        // A quoted id takes the text between the first two quotes. Otherwise the text before any
        // '(' is used: "uniprotkb:P12345(gene name)" gives "P12345".
        if (!rest.empty() && rest[0] == '"' && rest.find('"', 1) != std::string::npos) {
            id = trim(rest.substr(1, rest.find('"', 1) - 1));
        } else {
            id = trim(rest.substr(0, rest.find('(')));
        }
        return true;
    }
    return false;
}

bool has_taxon(const std::string& cell, const std::string& taxon) {
    for (const std::string& raw : split(cell, '|')) {
        const std::string value = trim(raw);
        if (value.rfind("taxid:", 0) != 0) continue;
        // "taxid:9606(human)" yields "9606". Any one value of the '|' list matching the taxon is
        // enough.
        if (trim(value.substr(6).substr(0, value.substr(6).find('('))) == taxon) return true;
    }
    return false;
}

// A value counts when its MI number is 1060, 1061 or 1062, or when its whole text is spoke, matrix
// or bipartite, in any case.
bool is_expansion(const std::string& cell) {
    for (const std::string& raw : split(cell, '|')) {
        const std::string value = lower(trim(raw));
        const int number = mi_number(trim(raw));
        if (number == 1060 || number == 1061 || number == 1062 || value == "spoke" || value == "matrix" ||
            value == "bipartite") {
            return true;
        }
    }
    return false;
}

// Dropped unless --all-interactions: a type cell all of whose values are
// colocalization (MI:0403) or genetic interactions.
bool excluded_type(const std::string& cell) {
    // An empty or "-" cell is never excluded. A cell mixing a genetic or colocalization value with
    // any other value is kept.
    const std::string whole = trim(cell);
    if (whole.empty() || whole == "-") return false;
    for (const std::string& value : split(cell, '|')) {
        const int number = mi_number(value);
        const bool genetic = number == 208 || lower(value).find("genetic interaction") != std::string::npos;
        if (!genetic && number != 403) return false;
    }
    return true;
}

std::optional<PlainPairs> mitab(const std::vector<std::string>& lines, const NetworkReadOptions& options,
                                const std::string& taxon) {
    // Leading empty lines are skipped before looking for a header.
    std::size_t n = 0;
    while (n < lines.size() && lines[n].empty()) ++n;
    std::size_t width = 15;
    if (n < lines.size()) {
        const std::string first = trim(split(lines[n], '\t')[0]);
        // A line is a header when it starts with '#' or its first cell is neither "-" nor contains
        // ':', so "uniprotkb:P1" counts as data.
        const bool header = lines[n][0] == '#' || (first != "-" && first.find(':') == std::string::npos);
        if (header) {
            // Rows must have at least 15 cells, or as many as the header names when that is more.
            width = std::max(width, header_of(lines[n], '\t').names.size());
            ++n;
        }
    }
    const std::string name_space = options.id_namespace.empty() ? "uniprotkb" : options.id_namespace;
    PlainPairs pairs;
    for (; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        const std::vector<std::string> cells = split(lines[n], '\t');
        // One short row fails the whole conversion.
        if (cells.size() < width) return std::nullopt;
        // A row whose cell 35 reads "true", in any case, is skipped.
        if (cells.size() > 35 && lower(trim(cells[35])) == "true") continue;
        if (!options.all_interactions && excluded_type(cells[11])) continue;
        // Cells 9 and 10 must both carry the taxon.
        if (!taxon.empty() && !(has_taxon(cells[9], taxon) && has_taxon(cells[10], taxon))) continue;
        std::string ids[2];
        bool found[2] = {false, false};
        for (int side = 0; side < 2; ++side) {
            // An empty id cell fails. Ids are looked up first in cell 0 or 1, then in cell 2 or 3;
            // a namespace value with an empty id fails the conversion.
            if (trim(cell(cells, side)).empty()) return std::nullopt;
            found[side] = id_in(cell(cells, side), name_space, ids[side]) ||
                          id_in(cell(cells, side + 2), name_space, ids[side]);
            if (found[side] && ids[side].empty()) return std::nullopt;
        }
        // Rows lacking a namespace id on either side are skipped.
        if (!found[0] || !found[1]) continue;
        // Expansion is checked in cell 15 when present and always in cell 14. Expanded rows are
        // dropped only when drop_expanded is set.
        const bool expanded = (cells.size() > 15 && is_expansion(cells[15])) || is_expansion(cells[14]);
        if (expanded && options.drop_expanded) continue;
        pairs.emplace_back(ids[0], ids[1]);
    }
    return pairs;
}

// Only an all-digit prefix before the first dot is removed: "9606.ENSP1" gives "ENSP1", while
// "A.B" and ".x" stay unchanged.
std::string without_taxon(const std::string& name) {
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos) return name;
    for (std::size_t i = 0; i < dot; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return name;
    }
    return name.substr(dot + 1);
}

std::optional<PlainPairs> string_links(const std::vector<std::string>& lines, const NetworkReadOptions& options) {
    if (lines.empty()) return std::nullopt;
    const Header header = header_of(lines[0], ' ');
    // The header is space-separated, and protein1, protein2 and combined_score are all required.
    const int a = header.index("protein1"), b = header.index("protein2"), score = header.index("combined_score");
    if (a < 0 || b < 0 || score < 0) return std::nullopt;
    PlainPairs pairs;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        const std::vector<std::string> cells = split(lines[n], ' ');
        if (cells.size() < header.names.size()) return std::nullopt;
        const std::string& value = cell(cells, score);
        // The score must be one to nine digits, so stol stays in range. "700" passes a min_score
        // of 400; "-1" or "7e2" fail the whole conversion.
        if (value.empty() || value.size() > 9) return std::nullopt;
        for (char c : value) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        }
        if (std::stol(value) < options.min_score) continue;
        std::string first = cell(cells, a), second = cell(cells, b);
        // The prefix is stripped from each side independently unless keep_taxon_prefix is set; a
        // name left empty fails the conversion.
        if (!options.keep_taxon_prefix) first = without_taxon(first), second = without_taxon(second);
        if (first.empty() || second.empty()) return std::nullopt;
        pairs.emplace_back(first, second);
    }
    return pairs;
}

}  // namespace

std::optional<PlainPairs> plain_convert(const std::string& text, NetworkFormat format,
                                        const NetworkReadOptions& options, const std::string& taxon) {
    const std::vector<std::string> lines = lines_of(text);
    // Formats without a reader here yield std::nullopt.
    switch (format) {
    case NetworkFormat::biogrid: return biogrid(lines, options, taxon);
    case NetworkFormat::mitab: return mitab(lines, options, taxon);
    case NetworkFormat::string: return string_links(lines, options);
    default: return std::nullopt;
    }
}

// One line per pair, keeping order and duplicates; no pairs give "".
std::string as_pair_file(const PlainPairs& pairs) {
    std::string text;
    for (const auto& [first, second] : pairs) text += first + " " + second + "\n";
    return text;
}

}  // namespace ppi::testing
