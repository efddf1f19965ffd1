// CYC2008 in its tab form (CYC2008_complex.tab): one protein per row, the
// ORF in column 1, its gene name in column 2 (the ORF again when the gene
// had none) and the complex name in column 3; only a complex's first row
// fills the columns after the third. Complexes come in order of first
// appearance, members in row order, named by the ORF (the default, "orf")
// or by the gene name ("name").
#include <unordered_map>

#include "formats/catalogues.hpp"
#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"

namespace ppi {

namespace {

// Column 1 (ORF) or 2 (Name), by the --reference-id word.
std::size_t member_column(std::string_view word, std::string_view file_name) {
    if (word.empty() || word == "orf") return 0;
    if (word == "name") return 1;
    throw InputError(std::string(file_name) + ": --reference-id " + std::string(word) +
                     " names no CYC2008 column (orf or name)");
}

}  // namespace

std::vector<IdCandidate> cyc2008_candidates(std::string_view text) {
    TabLines lines(text);
    std::string_view line;
    std::vector<std::string_view> fields;
    std::vector<IdCandidate> candidates(2);
    candidates[0].word = "orf";
    candidates[0].column = "ORF";
    candidates[1].word = "name";
    candidates[1].column = "Name";
    std::unordered_map<std::string_view, bool> seen[2];
    lines.next(line);
    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, fields);
        if (fields.size() < 3) continue;  // the reading reports it
        for (std::size_t c = 0; c < 2; ++c) {
            if (fields[c].empty()) continue;
            ++candidates[c].rows_named;
            add_distinct(candidates[c].names, seen[c], fields[c]);
        }
    }
    return candidates;
}

CatalogueReading read_cyc2008(FileBytes text, const CatalogueOptions& options, std::string_view file_name) {
    const std::size_t member = member_column(options.id, file_name);
    CatalogueReading reading;
    reading.set.text = std::move(text);
    const std::string_view view(reading.set.text.data(), reading.set.text.size());
    TabLines lines(view);
    std::string_view line;
    std::vector<std::string_view> fields;

    lines.next(line);  // the header, which told the format
    std::unordered_map<std::string_view, std::size_t> complex_of_name;
    std::uint64_t rows = 0;
    while (lines.next(line)) {
        if (line.empty()) continue;
        split_tabs(line, fields);
        if (fields.size() < 3) {
            throw InputError(at_line(file_name, lines.number()) + "CYC2008 row of " + std::to_string(fields.size()) +
                             " columns (ORF, Name and Complex are needed)");
        }
        if (fields[0].empty()) throw InputError(at_line(file_name, lines.number()) + "empty ORF (column 1)");
        if (fields[member].empty()) throw InputError(at_line(file_name, lines.number()) + "empty Name (column 2)");
        if (fields[2].empty()) throw InputError(at_line(file_name, lines.number()) + "empty Complex (column 3)");
        ++rows;
        auto [it, inserted] = complex_of_name.emplace(fields[2], reading.set.size());
        if (inserted) {
            reading.set.members.emplace_back();
            reading.set.labels.push_back({"", std::string(fields[2]), lines.number()});
        }
        reading.set.members[it->second].push_back(fields[member]);
    }

    const auto references = static_cast<std::uint64_t>(reading.set.size());
    reading.summary.format = "cyc2008";
    reading.summary.counts = {{"rows", rows}, {"references", references}, {"members", rows}};
    reading.report = std::string(file_name) + ": read as CYC2008: " + counted(rows, "row", "rows") + ", " +
                     counted(references, "reference", "references");
    return reading;
}

}  // namespace ppi
