// The report's names of proteins and reference complexes, with their labels
// and their links out. A link is a plain anchor: the page requests nothing,
// a reader follows it (in a new browsing context that does not learn of the
// page, by rel="noopener noreferrer").
#include "export/database_links.hpp"
#include "export/html_escape.hpp"
#include "export/html_parts.hpp"

namespace ppi {

namespace {

void open_link(std::string& out, const std::string& url, const char* type) {
    out += "<a class=\"";
    out += type;
    out += "\" rel=\"noopener noreferrer\" href=\"";
    append_html_text(out, url);  // percent-encoded already; escaped all the same
    out += '"';
}

}  // namespace

void append_protein(std::string& out, const Network& network, ProteinId p) {
    const std::string_view name = network.name(p);
    const std::string_view label = network.labels.of(p);
    const std::string url = protein_page(name, network.labels.names_kind);
    if (url.empty() && label.empty()) {
        append_html_text(out, name);
        return;
    }
    if (url.empty()) {
        out += "<span";
    } else {
        open_link(out, url, "db");
    }
    if (!label.empty()) {
        out += " title=\"";
        append_html_text(out, name);
        out += '"';
    }
    out += '>';
    append_html_text(out, label.empty() ? name : label);
    out += url.empty() ? "</span>" : "</a>";
}

void append_reference(std::string& out, const RunRecord& record, const ComplexRecord& complex) {
    if (!complex.best_reference) return;
    const std::string url = reference_page(record.reference_format, complex.best_reference_id);
    if (url.empty()) {
        append_html_text(out, complex.best_reference_name);
        return;
    }
    open_link(out, url, "ref");
    out += " title=\"";
    append_html_text(out, complex.best_reference_id);
    out += "\">";
    append_html_text(out, complex.best_reference_name);
    out += "</a>";
}

}  // namespace ppi
