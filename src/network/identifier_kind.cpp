#include "network/identifier_kind.hpp"

namespace ppi {

namespace {

bool digit(char c) noexcept { return c >= '0' && c <= '9'; }
bool upper(char c) noexcept { return c >= 'A' && c <= 'Z'; }
bool upper_or_digit(char c) noexcept { return upper(c) || digit(c); }

bool all_digits(std::string_view text) noexcept {
    if (text.empty()) return false;
    for (char c : text) {
        if (!digit(c)) return false;
    }
    return true;
}

// UniProt's own accession pattern:
//   [OPQ][0-9][A-Z0-9]{3}[0-9]  or  [A-NR-Z][0-9]([A-Z][A-Z0-9]{2}[0-9]){1,2}
bool uniprot_accession(std::string_view text) noexcept {
    if (text.size() == 6 && (text[0] == 'O' || text[0] == 'P' || text[0] == 'Q') && digit(text[1]) &&
        upper_or_digit(text[2]) && upper_or_digit(text[3]) && upper_or_digit(text[4]) && digit(text[5])) {
        return true;
    }
    if ((text.size() != 6 && text.size() != 10) || !upper(text[0]) || text[0] == 'O' || text[0] == 'P' ||
        text[0] == 'Q' || !digit(text[1])) {
        return false;
    }
    for (std::size_t block = 2; block < text.size(); block += 4) {
        if (!upper(text[block]) || !upper_or_digit(text[block + 1]) || !upper_or_digit(text[block + 2]) ||
            !digit(text[block + 3])) {
            return false;
        }
    }
    return true;
}

// The accession of "P04637" or "P04637-2" (an isoform); empty otherwise.
std::string_view uniprot_base(std::string_view name) noexcept {
    const std::size_t dash = name.find('-');
    const std::string_view accession = name.substr(0, dash);
    if (!uniprot_accession(accession)) return {};
    if (dash != std::string_view::npos && !all_digits(name.substr(dash + 1))) return {};
    return accession;
}

// Yeast nuclear ORFs: Y, chromosome A-P, arm L or R, three digits, strand W
// or C, and an optional "-A" style suffix. Mitochondrial ORFs: Q and four
// digits. SGD ids: S and nine digits.
bool sgd_name(std::string_view name) noexcept {
    if (name.size() == 5 && name[0] == 'Q' && all_digits(name.substr(1))) return true;
    if (name.size() == 10 && name[0] == 'S' && all_digits(name.substr(1))) return true;
    if (name.size() != 7 && name.size() != 9) return false;
    if (name[0] != 'Y' || name[1] < 'A' || name[1] > 'P' || (name[2] != 'L' && name[2] != 'R') ||
        !all_digits(name.substr(3, 3)) || (name[6] != 'W' && name[6] != 'C')) {
        return false;
    }
    return name.size() == 7 || (name[7] == '-' && upper(name[8]));
}

// "ENS", up to six letters naming the species (none for human), one letter
// naming the feature (G, T, P, E, R), eleven digits, and maybe ".version".
std::string_view ensembl_base(std::string_view name) noexcept {
    if (!name.starts_with("ENS")) return {};
    const std::string_view id = name.substr(0, name.find('.'));
    if (id.size() != name.size() && !all_digits(name.substr(id.size() + 1))) return {};
    if (id.size() < 3 + 1 + 11) return {};
    const std::string_view letters = id.substr(3, id.size() - 3 - 11);
    if (letters.size() > 7) return {};
    for (char c : letters) {
        if (!upper(c)) return {};
    }
    const char feature = letters.back();
    if (feature != 'G' && feature != 'T' && feature != 'P' && feature != 'E' && feature != 'R') return {};
    return all_digits(id.substr(id.size() - 11)) ? id : std::string_view();
}

}  // namespace

bool is_uniprot_accession(std::string_view name) noexcept { return !uniprot_base(name).empty(); }

IdKind kind_by_shape(std::string_view name) noexcept {
    if (!uniprot_base(name).empty()) return IdKind::uniprot;
    if (sgd_name(name)) return IdKind::sgd;
    if (!ensembl_base(name).empty()) return IdKind::ensembl;
    return IdKind::unknown;
}

IdKind identifier_kind(std::string_view name, IdKind column) noexcept {
    const IdKind shape = kind_by_shape(name);
    if (shape != IdKind::unknown) return shape;
    if (column == IdKind::ncbi_gene && all_digits(name)) return IdKind::ncbi_gene;
    if (column == IdKind::uniprot) {
        const std::size_t dash = name.find('-');
        if (dash != std::string_view::npos && dash + 1 < name.size() && uniprot_accession(name.substr(0, dash))) {
            return IdKind::uniprot;
        }
    }
    return IdKind::unknown;
}

std::string_view page_key(std::string_view name, IdKind kind) noexcept {
    switch (kind) {
    case IdKind::uniprot:
        return name.substr(0, name.find('-'));
    case IdKind::ensembl:
        return name.substr(0, name.find('.'));
    case IdKind::ncbi_gene:
    case IdKind::sgd:
    case IdKind::unknown:
        break;
    }
    return name;
}

std::string_view kind_name(IdKind kind) noexcept {
    switch (kind) {
    case IdKind::uniprot: return "UniProt";
    case IdKind::ncbi_gene: return "NCBI Gene";
    case IdKind::sgd: return "SGD";
    case IdKind::ensembl: return "Ensembl";
    case IdKind::unknown: break;
    }
    return {};
}

}  // namespace ppi
