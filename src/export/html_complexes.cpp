// The report's table of complexes and its section of drawings: one row and
// one drawing (members, interactions among them, member list and enriched
// terms) per final complex.
#include <algorithm>
#include <cmath>

#include "export/complex_table.hpp"
#include "export/html_escape.hpp"
#include "export/html_layout.hpp"
#include "export/html_parts.hpp"

namespace ppi {

namespace {

// Up to this many members a drawing is shown in place, in at most 400 px
// with every name beside its node. A larger complex is drawn on demand (a
// closed <details>, no script needed) on a canvas that grows with it, so
// that its names stay as far apart as in a small drawing; shown in place it
// would fill a screen per complex and, on a large network, make the page
// slow to scroll.
constexpr std::size_t kInPlaceMembers = 40;
constexpr std::size_t kTermsShown = 10;       // the rest in a closed <details> below them

// The columns of the table of complexes: heading, whether it sorts as a
// number, and what it means (on hover, and in the legend under the table,
// which prints).
struct TableColumn {
    std::string_view heading;
    bool numeric;
    std::string_view meaning;
};

constexpr TableColumn kTableColumns[] = {
    {"complex", true, "index of the complex, 0-based, as in the transcript (with --split-pieces or --min-size, in "
                      "the order written)"},
    {"size", true, "n, the number of members"},
    {"objective", true, "the score the detection grew the complex by: modularity^a × GO overlap^b, with the "
                        "exponents a, b of --exponents (default 0.8, 0.2); without the GO factor when a member has "
                        "no annotation"},
    {"modularity", true, "the share of the members' degree that falls inside: 2·inside / Σ degree of the members (with "
                    "--weights, the weights: 2·inside weight / Σ strength)"},
    {"GO overlap", true, "the GO terms every member carries, each weighted by the product of the members' repeats "
                         "of it, over the smallest member's count of (protein, term) pairs; at most 1 when each "
                         "pair counts once; NA when a member has no annotation"},
    {"inside", true, "distinct interactions between two members"},
    {"boundary", true, "distinct interactions from a member to a protein outside the complex"},
    {"density", true, "2·inside / (n·(n−1)); NA for n < 2"},
    {"cohesiveness", true, "inside / (inside + boundary + 2·n): ClusterONE's quality, penalty 2, unweighted"},
    {"p-value", true, "one-sided Mann–Whitney U test of the members' inside degrees against their boundary "
                      "degrees: small when members have many more partners inside than outside"},
    {"top GO term", false, "the term of smallest q among those carried by at least 2 members"},
    {"term q", true, "that term's hypergeometric upper tail P(X ≥ k) over the annotated proteins, adjusted by "
                     "Benjamini–Hochberg over the terms tested for the complex"},
    {"best reference", false, "the reference complex R of highest neighbourhood affinity with the complex P "
                              "(first in file order on ties); empty when none shares a member"},
    {"NA", true, "neighbourhood affinity of the best reference: |P∩R|² / (|P|·|R|); 0 without one"},
    {"matched", false, "yes when NA ≥ the threshold (--na-threshold)"},
};

std::string complex_anchor(std::size_t index) { return "c-" + std::to_string(index); }

std::optional<double> optional_float(const std::optional<float>& value) {
    if (!value) return std::nullopt;
    return static_cast<double>(*value);
}

// A link a person may follow for a GO id of the usual shape (GO: and seven
// digits); other term spellings stay plain text.
bool linkable_term(std::string_view term) {
    if (term.size() != 10 || term.substr(0, 3) != "GO:") return false;
    return std::all_of(term.begin() + 3, term.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void append_term(std::string& out, std::string_view term) {
    if (linkable_term(term)) {
        out += "<a class=\"go\" href=\"https://amigo.geneontology.org/amigo/term/";
        out += term;
        out += "\">";
        out += term;
        out += "</a>";
    } else {
        append_html_text(out, term);
    }
}

void append_integer(std::string& out, long value) { out += std::to_string(value); }

// The proteins of the network that each reference names, sorted for
// look-up: found the first time a complex has that reference as its best,
// then shared by every other complex that has it too (many complexes may
// share one large reference, whose names are then looked up once).
class ReferenceProteins {
public:
    explicit ReferenceProteins(const ReportSources& sources)
        : sources_(sources), proteins_(sources.references.size()), ready_(sources.references.size(), false) {}

    // The proteins of the best reference of `complex`; none without one.
    const std::vector<ProteinId>& of(const ComplexRecord& complex) {
        if (!complex.best_reference || *complex.best_reference >= sources_.references.size()) return none_;
        const std::size_t r = *complex.best_reference;
        if (!ready_[r]) {
            std::vector<ProteinId>& proteins = proteins_[r];
            for (std::string_view name : sources_.references[r]) {
                const ProteinId p = sources_.network.proteins.find(name);
                if (p != NameIndex::kAbsent) proteins.push_back(p);
            }
            std::sort(proteins.begin(), proteins.end());
            ready_[r] = true;
        }
        return proteins_[r];
    }

private:
    const ReportSources& sources_;
    std::vector<std::vector<ProteinId>> proteins_;
    std::vector<bool> ready_;
    const std::vector<ProteinId> none_;
};

// The marks of a member: "r" when it is also in the best reference, "u" when
// it carries no annotation.
std::string member_class(const ReportSources& sources, const std::vector<ProteinId>& reference, ProteinId p) {
    std::string marks;
    if (std::binary_search(reference.begin(), reference.end(), p)) marks += 'r';
    if (!sources.go.annotated(p)) {
        if (!marks.empty()) marks += ' ';
        marks += 'u';
    }
    return marks;
}

// Sections go in groups of this many, each group skipped by the browser
// while off screen (content-visibility), so that scrolling a page of
// thousands of complexes weighs up a few dozen groups, not every section.
constexpr std::size_t kComplexesPerGroup = 20;

// A drawing's square side in px.
int drawing_side(std::size_t member_count) {
    if (member_count <= 12) return 260;
    if (member_count <= kInPlaceMembers) return 400;
    // About 72 px between neighbours on the large canvases, a little more
    // than on the 400 px one of 40 members.
    return std::max(560, static_cast<int>(std::lround(72.0 * std::sqrt(static_cast<double>(member_count)))) + 120);
}

// About how tall a complex's section stands on a wide screen, in px: the
// browser reserves that much while the section is not drawn, so that the
// page's length (and the scroll bar) barely moves as sections come into
// view. The drawing (or the closed summary) beside the facts, members in
// four columns and the terms' table.
long estimated_height(const ComplexRecord& complex) {
    const std::size_t n = complex.members.size();
    const long figure = n > kInPlaceMembers ? 60 : drawing_side(n) + 20;
    const auto terms = static_cast<long>(std::min(kTermsShown, complex.enrichment.size()));
    const long text = 160 + 72 + static_cast<long>((n + 3) / 4) * 19 + 8 +
                      (terms == 0 ? 24 : (terms + 1) * 28 + 12) + (complex.enrichment.size() > kTermsShown ? 24 : 0);
    return 50 + std::max(figure, text);
}

struct Drawing {
    std::vector<LayoutPoint> points;  // in the SVG's coordinates
    std::vector<LayoutEdge> edges;
    int side = 0;
};

Drawing lay_out(const ReportSources& sources, const ComplexRecord& complex, std::vector<std::int32_t>& slot_of) {
    const std::vector<ProteinId>& members = complex.members;
    Drawing drawing;
    LayoutSeed seed;
    for (std::size_t k = 0; k < members.size(); ++k) {
        slot_of[static_cast<std::size_t>(members[k])] = static_cast<std::int32_t>(k);
        seed.add(sources.network.name(members[k]));
    }
    for (std::size_t k = 0; k < members.size(); ++k) {
        for (ProteinId q : sources.network.neighbours_of(members[k])) {
            const std::int32_t other = slot_of[static_cast<std::size_t>(q)];
            if (other > static_cast<std::int32_t>(k)) drawing.edges.emplace_back(static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(other));
        }
    }
    for (ProteinId p : members) slot_of[static_cast<std::size_t>(p)] = -1;
    drawing.points = component_layout(members.size(), drawing.edges, seed.value());
    drawing.side = drawing_side(members.size());
    // Room for the labels beside the outer nodes.
    constexpr double margin = 60.0;
    const double span = drawing.side - 2 * margin;
    for (LayoutPoint& point : drawing.points) {
        point.x = std::round(margin + point.x * span);
        point.y = std::round(margin + point.y * span);
    }
    return drawing;
}

void append_drawing(std::string& out, const ReportSources& sources, const ComplexRecord& complex,
                    const std::vector<ProteinId>& reference, std::vector<std::int32_t>& slot_of) {
    const Drawing drawing = lay_out(sources, complex, slot_of);
    const std::size_t n = complex.members.size();
    const std::string side = std::to_string(drawing.side);
    out += "<svg class=\"drawing\" viewBox=\"0 0 " + side + " " + side + "\" width=\"" + side + "\" height=\"" + side +
           "\" role=\"img\" aria-label=\"complex " + std::to_string(complex.index) + "\">";
    // Every interaction in one path keeps the page small and quick to draw.
    out += "<path class=\"edges\" d=\"";
    for (const auto& [a, b] : drawing.edges) {
        out += 'M';
        append_integer(out, static_cast<long>(drawing.points[a].x));
        out += ' ';
        append_integer(out, static_cast<long>(drawing.points[a].y));
        out += 'L';
        append_integer(out, static_cast<long>(drawing.points[b].x));
        out += ' ';
        append_integer(out, static_cast<long>(drawing.points[b].y));
    }
    out += "\"/>";
    const char* radius = n <= kInPlaceMembers ? "7" : "5";
    for (std::size_t k = 0; k < n; ++k) {
        const ProteinId p = complex.members[k];
        out += "<circle class=\"node ";
        out += member_class(sources, reference, p);
        out += "\" cx=\"";
        append_integer(out, static_cast<long>(drawing.points[k].x));
        out += "\" cy=\"";
        append_integer(out, static_cast<long>(drawing.points[k].y));
        out += "\" r=\"";
        out += radius;
        out += "\"><title>";
        append_html_text(out, sources.network.name(p));
        out += "</title></circle>";
    }
    for (std::size_t k = 0; k < n; ++k) {
        out += "<text x=\"";
        append_integer(out, static_cast<long>(drawing.points[k].x) + 9);
        out += "\" y=\"";
        append_integer(out, static_cast<long>(drawing.points[k].y) + 4);
        out += "\">";
        // The label beside the node, the name on hover over the node.
        const std::string_view label = sources.network.labels.of(complex.members[k]);
        append_html_text(out, label.empty() ? sources.network.name(complex.members[k]) : label);
        out += "</text>";
    }
    out += "</svg>";
}

void append_facts(std::string& out, const ReportSources& sources, const ComplexRecord& complex) {
    out += "<dl class=\"facts\"><dt>size</dt><dd>" + whole_number(complex.members.size()) + "</dd>";
    out += "<dt>objective</dt><dd>" + shown_number(static_cast<double>(complex.objective)) + "</dd>";
    out += "<dt>interactions</dt><dd>" + whole_number(complex.inside_edges) + " inside, " +
           whole_number(complex.boundary_edges) + " to the rest</dd>";
    out += "<dt>density</dt><dd>" + (complex.density ? shown_number(*complex.density) : std::string("NA")) + "</dd>";
    out += "<dt>p-value</dt><dd>" + (complex.p_value ? shown_p_value(*complex.p_value) : std::string("NA")) + "</dd>";
    out += "<dt>best reference</dt><dd>";
    if (complex.best_reference) {
        append_reference(out, sources.record, complex);
        out += " (NA " + shown_number(complex.best_reference_na) + (complex.matched ? ", matched" : ", not matched") + ")";
    } else {
        out += "none shares a member";
    }
    out += "</dd><dt>annotated members</dt><dd>" + whole_number(complex.annotated_members) + " of " +
           whole_number(complex.members.size()) + "</dd></dl>";
    (void)sources;
}

void append_members(std::string& out, const ReportSources& sources, const ComplexRecord& complex,
                    const std::vector<ProteinId>& reference) {
    out += "<ul class=\"members\">";
    for (ProteinId p : complex.members) {
        const std::string marks = member_class(sources, reference, p);
        out += marks.empty() ? "<li>" : "<li class=\"" + marks + "\">";
        append_protein(out, sources.network, p);
        out += "</li>";
    }
    out += "</ul>";
}

void append_term_head(std::string& out, const char* table_class) {
    out += "<table class=\"";
    out += table_class;
    out += "\"><thead><tr><th>term</th><th>name</th>"
           "<th title=\"annotated members carrying the term / annotated members\">members</th>"
           "<th title=\"annotated proteins of the network carrying the term\">in network</th>"
           "<th title=\"hypergeometric upper tail P(X ≥ k)\">p</th>"
           "<th title=\"p adjusted by Benjamini–Hochberg over the terms tested for this complex\">q</th>"
           "</tr></thead><tbody>";
}

// The first terms: each id a link, each figure with its exact value.
void append_top_terms(std::string& out, const ComplexRecord& complex, std::size_t count) {
    append_term_head(out, "plain terms");
    for (std::size_t k = 0; k < count; ++k) {
        const TermEnrichment& term = complex.enrichment[k];
        out += "<tr><td>";
        append_term(out, term.term);
        out += "</td><td>";
        append_html_text(out, term.name);
        out += "</td><td class=\"num\">" + whole_number(term.members_with_term) + "/" +
               whole_number(complex.annotated_members) + "</td><td class=\"num\">" +
               whole_number(term.proteins_with_term) + "</td>";
        append_number_cell(out, term.p_value, true);
        append_number_cell(out, term.q_value, true);
        out += "</tr>";
    }
    out += "</tbody></table>";
}

// The others, often thousands on a large network, kept compact: ids as
// text, figures as shown (the embedded data hold them exactly), alignment
// from the style sheet.
void append_other_terms(std::string& out, const ComplexRecord& complex, std::size_t first) {
    append_term_head(out, "plain terms rest");
    for (std::size_t k = first; k < complex.enrichment.size(); ++k) {
        const TermEnrichment& term = complex.enrichment[k];
        out += "<tr><td>";
        append_html_text(out, term.term);
        out += "</td><td>";
        append_html_text(out, term.name);
        out += "</td><td>" + whole_number(term.members_with_term) + "/" + whole_number(complex.annotated_members) +
               "</td><td>" + whole_number(term.proteins_with_term) + "</td><td>" + shown_p_value(term.p_value) +
               "</td><td>" + shown_p_value(term.q_value) + "</td></tr>";
    }
    out += "</tbody></table>";
}

// The first terms in place, every other one in a closed <details> that
// opens without a script.
void append_enrichment(std::string& out, const ComplexRecord& complex) {
    if (complex.enrichment.empty()) {
        out += "<p class=\"note\">No GO term is carried by two annotated members.</p>";
        return;
    }
    const std::size_t shown = std::min(kTermsShown, complex.enrichment.size());
    append_top_terms(out, complex, shown);
    if (shown < complex.enrichment.size()) {
        out += "<details class=\"more-terms\"><summary>" + whole_number(complex.enrichment.size() - shown) +
               " more tested terms</summary>";
        append_other_terms(out, complex, shown);
        out += "</details>";
    }
}

}  // namespace

void append_table_section(std::string& out, const ReportSources& sources) {
    // The table's download is a data: URL that holds its bytes, so it works
    // without scripts; the whole run's JSON, which is large, is made by the
    // script from the embedded data when its link is followed.
    out += "<section id=\"table\"><h2>Table of complexes</h2><p class=\"downloads\" id=\"downloads\">Download: "
           "<a id=\"download-tsv\" download=\"complexes.tsv\" href=\"";
    out += data_url("text/tab-separated-values;charset=utf-8", complex_table_tsv(sources.record, sources.network));
    out += "\">the table (TSV, as --tsv writes it)</a><span id=\"download-json-item\" hidden> · <a "
           "id=\"download-json\" href=\"#table\" download=\"run.json\">the whole run (JSON, as --json writes "
           "it)</a></span></p><noscript><p class=\"note\">With scripts on, the whole run can be downloaded from "
           "here as well; <code>--json</code> writes the same file.</p></noscript>"
           "<div class=\"controls\" hidden><label>Filter <input type=\"search\" id=\"filter\" "
           "placeholder=\"member, term or reference\"></label> <span id=\"paging\"></span></div>"
           "<p class=\"note\" id=\"sort-note\">A click on a heading sorts by that column; NA, nan and infinite "
           "values come last in either direction, since they are no figures to rank by.</p>";
    if (sources.record.network.annotated_proteins != 0) {
        out += "<p class=\"note\" id=\"enrichment-note\">The GO enrichment (top GO term, term q) uses the "
               "annotation file that also scored the complexes, whose GO overlap favours members that share terms: "
               "it is not independent evidence that a complex is real.</p>";
    }
    out += "<table class=\"complexes sortable\" id=\"complex-table\"><thead><tr>";
    for (const TableColumn& column : kTableColumns) {
        out += column.numeric ? "<th data-type=\"num\" title=\"" : "<th title=\"";
        append_html_text(out, column.meaning);
        out += "\">";
        out += column.heading;
        out += "</th>";
    }
    out += "</tr></thead><tbody>";
    for (const ComplexRecord& complex : sources.record.complexes) {
        const std::string index = std::to_string(complex.index);
        out += "<tr id=\"row-" + index + "\"><td class=\"num\" data-v=\"" + index + "\"><a href=\"#" +
               complex_anchor(complex.index) + "\">" + index + "</a></td>";
        append_number_cell(out, static_cast<double>(complex.members.size()));
        append_number_cell(out, static_cast<double>(complex.objective));
        append_number_cell(out, static_cast<double>(complex.modularity));
        append_number_cell(out, optional_float(complex.go_overlap));
        append_number_cell(out, static_cast<double>(complex.inside_edges));
        append_number_cell(out, static_cast<double>(complex.boundary_edges));
        append_number_cell(out, complex.density);
        append_number_cell(out, complex.cohesiveness);
        append_number_cell(out, complex.p_value, true);
        const TermEnrichment* top = complex.top_term();
        out += "<td>";
        if (top) {
            append_term(out, top->term);
            if (!top->name.empty()) {
                out += " <span class=\"term-name\">";
                append_html_text(out, top->name);
                out += "</span>";
            }
        }
        out += "</td>";
        append_number_cell(out, top ? std::optional<double>(top->q_value) : std::nullopt, true);
        out += "<td>";
        append_reference(out, sources.record, complex);
        out += "</td>";
        append_number_cell(out, complex.best_reference_na);  // 0 without a best reference, as in the table
        out += complex.matched ? "<td>yes</td>" : "<td>no</td>";
        // The members, for the filter (hidden; the drawing lists them).
        out += "</tr>";
    }
    out += "</tbody></table><h3>Columns</h3><dl class=\"facts legend-terms\" id=\"column-legend\">";
    for (const TableColumn& column : kTableColumns) {
        out += "<dt>";
        out += column.heading;
        out += "</dt><dd>";
        append_html_text(out, column.meaning);
        out += "</dd>";
    }
    out += "</dl></section>";
}

namespace {

// The heights of the groups of sections, as the page's drawings section
// gives them.
std::vector<long> group_heights(const std::vector<ComplexRecord>& complexes) {
    std::vector<long> heights;
    for (std::size_t k = 0; k < complexes.size(); k += kComplexesPerGroup) {
        long group_height = 0;
        for (std::size_t m = k; m < std::min(complexes.size(), k + kComplexesPerGroup); ++m) {
            group_height += estimated_height(complexes[m]);
        }
        heights.push_back(group_height);
    }
    return heights;
}

}  // namespace

std::string section_height_rules(const ReportSources& sources) {
    const std::vector<ComplexRecord>& complexes = sources.record.complexes;
    std::vector<long> heights = group_heights(complexes);
    for (const ComplexRecord& complex : complexes) heights.push_back(estimated_height(complex));
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::string rules;
    for (long height : heights) {
        const std::string h = std::to_string(height);
        rules += ".complex-group.h" + h + ",article.complex.h" + h + "{contain-intrinsic-size:auto " + h + "px}\n";
    }
    return rules;
}

void append_drawings_section(std::string& out, const ReportSources& sources) {
    out += "<section id=\"each\"><h2>Each complex</h2><p class=\"legend\"><svg viewBox=\"0 0 16 16\" width=\"16\" "
           "height=\"16\"><circle class=\"node r\" cx=\"8\" cy=\"8\" r=\"6\"/></svg> also in the best-matching "
           "reference <svg viewBox=\"0 0 16 16\" width=\"16\" height=\"16\"><circle class=\"node u\" cx=\"8\" "
           "cy=\"8\" r=\"6\"/></svg> without GO annotation <svg viewBox=\"0 0 16 16\" width=\"16\" height=\"16\">"
           "<circle class=\"node\" cx=\"8\" cy=\"8\" r=\"6\"/></svg> other members</p>";
    std::vector<std::int32_t> slot_of(static_cast<std::size_t>(sources.network.protein_count()), -1);
    const std::vector<ComplexRecord>& complexes = sources.record.complexes;
    ReferenceProteins references(sources);
    const std::vector<long> groups = group_heights(complexes);
    for (std::size_t k = 0; k < complexes.size(); ++k) {
        const ComplexRecord& complex = complexes[k];
        if (k % kComplexesPerGroup == 0) {
            if (k != 0) out += "</div>";
            out += "<div class=\"complex-group h" + std::to_string(groups[k / kComplexesPerGroup]) + "\">";
        }
        const std::vector<ProteinId>& reference = references.of(complex);
        out += "<article class=\"complex h" + std::to_string(estimated_height(complex)) + "\" id=\"" +
               complex_anchor(complex.index) + "\"><h3>Complex " +
               std::to_string(complex.index) + " <a class=\"up\" href=\"#row-" + std::to_string(complex.index) +
               "\">table row</a></h3><div class=\"complex-body\"><figure>";
        const bool on_demand = complex.members.size() > kInPlaceMembers;
        if (on_demand) {
            out += "<details class=\"large\"><summary>Drawing: " + whole_number(complex.members.size()) + " members, " +
                   whole_number(complex.inside_edges) + " interactions (open to draw)</summary>";
        }
        append_drawing(out, sources, complex, reference, slot_of);
        if (on_demand) out += "</details>";
        out += "</figure><div class=\"complex-text\">";
        append_facts(out, sources, complex);
        out += "<h4>Members</h4>";
        append_members(out, sources, complex, reference);
        out += "<h4>Enriched GO terms</h4>";
        append_enrichment(out, complex);
        out += "</div></div></article>";
    }
    if (!complexes.empty()) out += "</div>";
    out += "</section>";
}

}  // namespace ppi
