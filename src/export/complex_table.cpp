#include "export/complex_table.hpp"

#include <charconv>
#include <cstdio>

namespace ppi {

namespace {

// Nine significant digits tell every pair of floats apart, so a reader gets
// back the value the program compared, not a rounded one.
void append_real(std::string& text, float value) {
    char digits[32];
    int length = std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
    text.append(digits, static_cast<std::size_t>(length));
}

// The shortest decimal that reads back as the same double.
void append_real(std::string& text, double value) {
    char digits[32];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

void append_real(std::string& text, const std::optional<double>& value) {
    if (value) {
        append_real(text, *value);
    } else {
        text += "NA";
    }
}

// A free-text cell (a reference or term name): only the bytes that would
// break the table are escaped.
void append_cell(std::string& text, std::string_view cell) {
    for (char c : cell) {
        switch (c) {
            case '\\': text += "\\\\"; break;
            case '\t': text += "\\t"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            default: text += c;
        }
    }
}

}  // namespace

void append_member_name(std::string& text, std::string_view name) {
    for (char c : name) {
        switch (c) {
            case ',': text += "\\,"; break;
            case '\\': text += "\\\\"; break;
            case '\t': text += "\\t"; break;
            case '\n': text += "\\n"; break;
            case '\r': text += "\\r"; break;
            default: text += c;
        }
    }
}

std::string complex_table_tsv(const RunRecord& record, const Network& network) {
    std::string text =
        "complex\tsize\tobjective\tmodularity\tgo_overlap\tmembers\tinside_edges\tboundary_edges\tdensity\t"
        "cohesiveness\tp_value\tbest_reference\tbest_reference_na\tmatched\ttop_go_term\ttop_go_members\ttop_go_q";
    text += record.term_names_known ? "\ttop_go_name\tlabels\n" : "\tlabels\n";
    for (const ComplexRecord& complex : record.complexes) {
        text += std::to_string(complex.index);
        text += '\t';
        text += std::to_string(complex.members.size());
        text += '\t';
        append_real(text, complex.objective);
        text += '\t';
        append_real(text, complex.modularity);
        text += '\t';
        if (complex.go_overlap) {
            append_real(text, *complex.go_overlap);
        } else {
            text += "NA";
        }
        text += '\t';
        for (std::size_t k = 0; k < complex.members.size(); ++k) {
            if (k != 0) text += ',';
            append_member_name(text, network.name(complex.members[k]));
        }
        text += '\t';
        text += std::to_string(complex.inside_edges);
        text += '\t';
        text += std::to_string(complex.boundary_edges);
        text += '\t';
        append_real(text, complex.density);
        text += '\t';
        append_real(text, complex.cohesiveness);
        text += '\t';
        append_real(text, complex.p_value);
        text += '\t';
        if (complex.best_reference) {
            append_cell(text, complex.best_reference_name);
        } else {
            text += "NA";
        }
        text += '\t';
        append_real(text, complex.best_reference_na);
        text += complex.matched ? "\ttrue\t" : "\tfalse\t";
        if (const TermEnrichment* top = complex.top_term()) {
            append_cell(text, top->term);
            text += '\t';
            text += std::to_string(top->members_with_term);
            text += '\t';
            append_real(text, top->q_value);
            if (record.term_names_known) {
                text += '\t';
                if (top->name.empty()) {
                    text += "NA";
                } else {
                    append_cell(text, top->name);
                }
            }
        } else {
            text += record.term_names_known ? "NA\tNA\tNA\tNA" : "NA\tNA\tNA";
        }
        // The members again, each as its label, or its name when it has
        // none, so that the k-th label stands for the k-th member.
        text += '\t';
        for (std::size_t k = 0; k < complex.members.size(); ++k) {
            if (k != 0) text += ',';
            const std::string_view label = network.labels.of(complex.members[k]);
            append_member_name(text, label.empty() ? network.name(complex.members[k]) : label);
        }
        text += '\n';
    }
    return text;
}

}  // namespace ppi
