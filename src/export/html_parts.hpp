// The pieces the HTML report is assembled from, one writer per section, and
// the number formats they share. Internal to the report's writers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/html_report.hpp"

namespace ppi {

// A fact of a summary (<dt>, <dd>): its name, what it means on hover (and in
// print, after the name: the style sheet writes the title out), its value.
void append_fact(std::string& out, std::string_view name, std::string_view shown_html, std::string_view meaning = {});

// Sections, in the order the page shows them; the notices (scores out of
// range) open the page when there is anything to say.
void append_notices(std::string& out, const ReportSources& sources);
void append_run_section(std::string& out, const ReportSources& sources);
void append_network_section(std::string& out, const ReportSources& sources);
void append_complexes_section(std::string& out, const ReportSources& sources);
void append_evaluation_section(std::string& out, const ReportSources& sources);
void append_table_section(std::string& out, const ReportSources& sources);
void append_drawings_section(std::string& out, const ReportSources& sources);
// The complexes, the evaluation, the table and the drawings, one after the other.
void append_complex_sections(std::string& out, const ReportSources& sources);

// The page's head, from the doctype to the end of <head>: its policy allows
// only `style` and the report's script, named by their digests.
void append_page_head(std::string& out, std::string_view title, std::string_view style, std::string_view version);
// The end of <main>, the embedded JSON document (the download of the whole
// run reads it), the script and the end of the page.
void append_page_end(std::string& out, std::string_view data_json);

// The style rules that give each group of complexes' sections, and each
// section, the height it will take while the browser skips it (a class per
// height: the page's policy allows no style attributes).
std::string section_height_rules(const ReportSources& sources);

// The page's style sheet and its script (sorting, filtering, paging and
// highlighting only: the page reads the same without it).
extern const std::string_view kReportStyle;
extern const std::string_view kReportScript;

// A protein as the page names it: its label when it has one (its name on
// hover), else its name; a link to its database's page when the name's kind
// is known (see export/database_links.hpp), plain text otherwise.
void append_protein(std::string& out, const Network& network, ProteinId p);

// A complex's best reference by its name, a link to the catalogue's page
// when the catalogue and its id are known (the id on hover); empty without
// a best reference.
void append_reference(std::string& out, const RunRecord& record, const ComplexRecord& complex);

// Number formats. `exact` is what a table cell keeps in data-v for sorting
// and for tools (nine significant digits: a float reads back exactly, and a
// double to the ninth digit); `shown` is what a person reads.
std::string exact_number(double value);
std::string shown_number(double value);      // four significant digits
std::string shown_p_value(double value);     // three significant digits, exponent below 0.001
std::string whole_number(unsigned long long value);
std::string byte_size(unsigned long long bytes);  // "1.5 MB", "960 kB", "532 B"

// A table cell with the exact value for sorting: <td data-v="...">shown</td>;
// "NA" (and an empty data-v) without a value.
void append_number_cell(std::string& out, std::optional<double> value, bool p_value = false);

}  // namespace ppi
