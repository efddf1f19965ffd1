// CYC2008 in its tab form (CYC2008_complex.tab): one protein per row, the
// ORF in column 1 and the complex name in column 3; only a complex's first
// row fills the columns after the third. Complexes come in order of first
// appearance, members in row order.
#include <unordered_map>

#include "formats/catalogues.hpp"
#include "formats/tab_lines.hpp"
#include "io/input_error.hpp"

namespace ppi {

CatalogueReading read_cyc2008(FileBytes text, std::string_view file_name) {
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
        if (fields[2].empty()) throw InputError(at_line(file_name, lines.number()) + "empty Complex (column 3)");
        ++rows;
        auto [it, inserted] = complex_of_name.emplace(fields[2], reading.set.size());
        if (inserted) {
            reading.set.members.emplace_back();
            reading.set.labels.push_back({"", std::string(fields[2]), lines.number()});
        }
        reading.set.members[it->second].push_back(fields[0]);
    }

    const auto references = static_cast<std::uint64_t>(reading.set.size());
    reading.summary.format = "cyc2008";
    reading.summary.counts = {{"rows", rows}, {"references", references}, {"members", rows}};
    reading.report = std::string(file_name) + ": read as CYC2008: " + counted(rows, "row", "rows") + ", " +
                     counted(references, "reference", "references");
    return reading;
}

}  // namespace ppi
