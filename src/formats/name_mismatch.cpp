/*
 * Finds why names of an input miss the network's proteins. It matches them against the protein
 * names with ASCII case folded, and compares the identifier kind most names on each side share,
 * judged by each name's shape. Each cause found becomes a clause, and clauses are joined by "; ".
 */
#include "formats/name_mismatch.hpp"

#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "formats/pair_shape.hpp"
#include "formats/tab_lines.hpp"
#include "io/text_file.hpp"
#include "network/identifier_kind.hpp"

namespace ppi {

namespace {

// The values index kKindNames and the count arrays in majority_of, so their order must match.
// `other` is 0 and has an empty name that is never printed.
enum class NameKind { other, uniprot, yeast_systematic, entrez, string_id, ensembl, go_term };

constexpr std::array<std::string_view, 7> kKindNames = {
    "", "UniProt accessions", "yeast systematic names", "Entrez Gene ids", "STRING ids", "Ensembl ids",
    "GO term ids"};

bool digit(char c) noexcept { return c >= '0' && c <= '9'; }
bool upper(char c) noexcept { return c >= 'A' && c <= 'Z'; }

bool all_digits(std::string_view text) noexcept {
    if (text.empty()) return false;
    for (char c : text) {
        if (!digit(c)) return false;
    }
    return true;
}

// "YAL001C", "YDR374W-A": Y, chromosome A-P, arm L or R, three digits, strand W or C.
bool is_yeast_systematic(std::string_view name) noexcept {
    // "YDR374W-A" is cut to "YDR374W" before the seven-letter check.
    if (name.size() == 9 && name[7] == '-' && upper(name[8])) name = name.substr(0, 7);
    return name.size() == 7 && name[0] == 'Y' && name[1] >= 'A' && name[1] <= 'P' && (name[2] == 'L' || name[2] == 'R') &&
           digit(name[3]) && digit(name[4]) && digit(name[5]) && (name[6] == 'W' || name[6] == 'C');
}

// The first shape that fits decides, so the order settles overlaps. "12345" is an Entrez id (all
// digits, at most 10), "4932.YAL001C" a STRING id (digits, a dot, then more), and
// "ENSG00000139618" an Ensembl id.
NameKind kind_of(std::string_view name) noexcept {
    if (is_go_id(name)) return NameKind::go_term;
    if (is_yeast_systematic(name)) return NameKind::yeast_systematic;
    if (is_uniprot_accession(name)) return NameKind::uniprot;
    if (all_digits(name) && name.size() <= 10) return NameKind::entrez;
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos && dot > 0 &&
                                                all_digits(name.substr(0, dot)) && dot + 1 < name.size()) {
        return NameKind::string_id;
    }
    if (name.size() > 6 && name.starts_with("ENS") && digit(name.back())) return NameKind::ensembl;
    return NameKind::other;
}

// The kind that at least half the names share, with the first such name.
struct Majority {
    NameKind kind = NameKind::other;
    std::string_view example;
};

template <typename Names>
Majority majority_of(const Names& names) {
    // Counted per NameKind value; each kind keeps its first name as the example.
    std::array<std::size_t, kKindNames.size()> counts{};
    std::array<std::string_view, kKindNames.size()> examples{};
    std::size_t total = 0;
    for (std::string_view name : names) {
        const auto kind = static_cast<std::size_t>(kind_of(name));
        if (counts[kind]++ == 0) examples[kind] = name;
        ++total;
    }
    // Starts at 1, skipping `other`. A kind wins at half or more, so in a tie the lower value
    // wins: of 2 UniProt and 2 Entrez names, UniProt. With no names, every count is 0 and the
    // guard returns `other`.
    for (std::size_t k = 1; k < counts.size(); ++k) {
        if (counts[k] * 2 >= total && counts[k] != 0) return {static_cast<NameKind>(k), examples[k]};
    }
    return {};
}

std::string lowered(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        if (upper(c)) c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string mismatch_cause(std::span<const std::string_view> kinds, std::span<const std::string_view> any,
                           const Network& network, std::string_view whose, bool aliases_used) {
    std::string cause;
    auto add = [&cause](const std::string& part) {
        if (!cause.empty()) cause += "; ";
        cause += part;
    };

    // Names that meet a protein of the network once case is ignored.
    std::unordered_map<std::string, ProteinId> folded;
    // Keys are ASCII-lowercased names. Proteins whose names fold to the same key keep the first,
    // the lowest id.
    folded.reserve(static_cast<std::size_t>(network.protein_count()));
    for (ProteinId p = 0; p < network.protein_count(); ++p) folded.emplace(lowered(network.name(p)), p);
    std::unordered_set<std::string_view> seen;
    std::size_t case_only = 0;
    std::string_view example;
    ProteinId example_protein = NameIndex::kAbsent;
    for (std::string_view name : any) {
        // Each distinct name counts once, however often `any` holds it.
        if (!seen.insert(name).second) continue;
        const auto found = folded.find(lowered(name));
        if (found == folded.end()) continue;
        if (case_only++ == 0) {
            example = name;
            example_protein = found->second;
        }
    }
    if (case_only != 0) {
        add(counted(case_only, "name matches", "names match") + " a protein of the network only when case is ignored ('" +
            printable_name(example) + "' is '" + printable_name(network.name(example_protein)) +
            "' there): names are compared byte for byte, so write them as the network does");
    }

    // Names of another kind than the network's.
    if (!aliases_used) {
        std::vector<std::string_view> names;
        names.reserve(static_cast<std::size_t>(network.protein_count()));
        for (ProteinId p = 0; p < network.protein_count(); ++p) names.push_back(network.name(p));
        const Majority theirs = majority_of(kinds);
        const Majority ours = majority_of(names);
        // Reported only when both sides have a majority kind and the kinds differ.
        if (theirs.kind != NameKind::other && ours.kind != NameKind::other && theirs.kind != ours.kind) {
            add(std::string(whose) + " names look like " + std::string(kKindNames[static_cast<std::size_t>(theirs.kind)]) +
                " ('" + printable_name(theirs.example) + "') and the network's like " +
                std::string(kKindNames[static_cast<std::size_t>(ours.kind)]) + " ('" + printable_name(ours.example) +
                "'): use --aliases, or --id for BioGRID");
        }
    }
    // Empty when neither test found a cause.
    return cause;
}

}  // namespace ppi
