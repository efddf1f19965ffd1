#include "export/database_links.hpp"

#include "export/html_escape.hpp"

namespace ppi {

namespace {

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string page(std::string_view start, std::string_view key, std::string_view end = {}) {
    std::string url(start);
    append_url_segment(url, key);
    url += end;
    return url;
}

}  // namespace

std::string protein_page(std::string_view name, IdKind names_kind) {
    const IdKind kind = identifier_kind(name, names_kind);
    const std::string_view key = page_key(name, kind);
    switch (kind) {
    case IdKind::uniprot: return page("https://www.uniprot.org/uniprotkb/", key, "/entry");
    case IdKind::ncbi_gene: return page("https://www.ncbi.nlm.nih.gov/gene/", key);
    case IdKind::sgd: return page("https://www.yeastgenome.org/locus/", key);
    case IdKind::ensembl: return page("https://www.ensembl.org/id/", key);
    case IdKind::unknown: break;
    }
    return {};
}

std::string reference_page(std::string_view format, std::string_view id) {
    if (format == "corum" && all_digits(id)) {
        // CORUM's own addresses changed with its releases; identifiers.org
        // resolves its ids to the current one.
        return page("https://identifiers.org/corum:", id);
    }
    if (format == "complexportal" && id.starts_with("CPX-")) {
        const std::size_t dot = id.find('.');
        const std::string_view accession = id.substr(0, dot);
        if (all_digits(accession.substr(4)) && (dot == std::string_view::npos || all_digits(id.substr(dot + 1)))) {
            return page("https://www.ebi.ac.uk/complexportal/complex/", accession);
        }
    }
    return {};
}

}  // namespace ppi
