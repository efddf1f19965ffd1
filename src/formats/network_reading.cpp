/*
 * Decides which download format a text is by its first line alone, and sends reading and
 * id-candidate listing to that format's reader. A BioGRID header, a space-separated STRING header
 * with combined_score, or a line of at least 15 tab cells that opens as a MITAB header or with two
 * db:id cells each fix the format. Anything else is a plain pair file.
 */
#include "formats/network_reading.hpp"

#include <vector>

#include "formats/readers.hpp"
#include "formats/tab_lines.hpp"
#include "formats/table_header.hpp"

namespace ppi {

namespace {

// The same least width, PSI-MITAB 2.5's, that the MITAB reader demands of every row.
constexpr std::size_t kMitabLeastColumns = 15;

// "uniprotkb:P12345", "DIP:27533N|uniprotkb:O00221": a db name, a colon and an id.
bool looks_like_db_id(std::string_view cell) noexcept {
    // Only the first entry of a '|' list is judged: "DIP:27533N|uniprotkb:O00221" is judged as
    // "DIP:27533N".
    cell = trimmed(cell.substr(0, cell.find('|')));
    const std::size_t colon = cell.find(':');
    // A colon first, missing or last rejects the cell, so "-" and "uniprotkb:" are no db:id.
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == cell.size()) return false;
    const char lead = cell[0];
    // The db part starts with a letter and holds only letters, digits, '_', '-' and '.'; the id
    // part holds no space or tab.
    if (!((lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z'))) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = cell[i];
        const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-' || c == '.';
        if (!word) return false;
    }
    for (std::size_t i = colon + 1; i < cell.size(); ++i) {
        if (cell[i] == ' ' || cell[i] == '\t') return false;
    }
    return true;
}

// The first cell of a PSI-MITAB header as producers write it: "ID(s)
// interactor A", "ID interactor A", "unique_identifier_A", "uidA".
bool is_mitab_header_name(std::string_view cell) noexcept {
    cell = trimmed(cell);
    if (same_ignoring_case(cell, "unique_identifier_A") || same_ignoring_case(cell, "uidA")) return true;
    constexpr std::string_view tail = "interactor A";
    // Needs "ID" at the start, "interactor A" at the end and at least 14 characters, so "ID(s)
    // interactor A" and "ID interactor A" both pass.
    if (cell.size() < tail.size() + 2 || !same_ignoring_case(cell.substr(0, 2), "ID")) return false;
    return same_ignoring_case(cell.substr(cell.size() - tail.size()), tail);
}

}  // namespace

NetworkFormat detect_network_format(std::string_view text) noexcept {
    TabLines lines(text);
    std::string_view line;
    // Empty text reads as a pair file.
    if (!lines.next(line)) return NetworkFormat::pairs;
    if (line.starts_with("#BioGRID Interaction ID") || line.starts_with("BioGRID Interaction ID")) {
        return NetworkFormat::biogrid;
    }
    // STRING: "protein1 protein2 ... combined_score", single spaces, no tab.
    if (line.starts_with("protein1 protein2 ") && line.find('\t') == std::string_view::npos) {
        bool scored = false;
        for_each_item(line, ' ', [&](std::string_view cell) { scored = scored || cell == "combined_score"; });
        if (scored) return NetworkFormat::string;
    }
    std::size_t columns = 0;
    std::string_view cell_a, cell_b;
    for_each_item(line, '\t', [&](std::string_view cell) {
        if (columns == 0) cell_a = cell;
        if (columns == 1) cell_b = cell;
        ++columns;
    });
    // A first line of fewer than 15 tab cells is never MITAB.
    if (columns >= kMitabLeastColumns) {
        // Only cell A may carry the header's '#'; cell B is judged as written.
        if (cell_a.starts_with('#')) cell_a.remove_prefix(1);
        if (is_mitab_header_name(cell_a)) return NetworkFormat::mitab;
        if (looks_like_db_id(cell_a) && looks_like_db_id(cell_b)) return NetworkFormat::mitab;
    }
    return NetworkFormat::pairs;
}

std::vector<IdCandidate> network_candidates(std::string_view text, NetworkFormat format, std::string_view file_name,
                                            const NetworkReadOptions& options, std::string_view taxon) {
    if (format == NetworkFormat::detect) format = detect_network_format(text);
    // Candidates come only when the options leave the choice open: BioGRID with automatic ids, or
    // MITAB with no namespace. Every other case gets an empty list.
    if (format == NetworkFormat::biogrid && options.biogrid_id == BiogridId::automatic) {
        return biogrid_candidates(text, file_name, options, taxon);
    }
    if (format == NetworkFormat::mitab && options.id_namespace.empty()) {
        return mitab_candidates(text, file_name, options, taxon);
    }
    return {};
}

PairReading read_downloaded_network(std::string_view text, NetworkFormat format, std::string_view file_name,
                                    const NetworkReadOptions& options, std::string_view taxon) {
    switch (format) {
    case NetworkFormat::biogrid:
        return read_biogrid(text, file_name, options, taxon);
    case NetworkFormat::mitab:
        return read_mitab(text, file_name, options, taxon);
    case NetworkFormat::string:
        return read_string_links(text, file_name, options);
    case NetworkFormat::detect:
        // A detected format is never `detect`, so this recursion goes one level deep. A text
        // detected as pairs falls through to the empty reading.
        if (const NetworkFormat found = detect_network_format(text); found != NetworkFormat::pairs) {
            return read_downloaded_network(text, found, file_name, options, taxon);
        }
        break;
    case NetworkFormat::pairs:
        break;
    }
    // A default PairReading has format pairs, which tells the caller to use the plain loader.
    return PairReading{};  // a pair file: the plain loader reads it
}

}  // namespace ppi
