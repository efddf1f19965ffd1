// Which identifier column of a downloaded file to read, when the file offers
// several (BioGRID's symbol, systematic name, Entrez id, ...; CORUM's UniProt,
// Entrez and gene-name columns) and the user named none: the one whose names
// meet the run's other inputs most. Readers list their candidates; the
// chooser compares them and says why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ppi {

// One column a reader could name its proteins by, with the distinct names it
// would give (views into the file's text, in order of first appearance).
struct IdCandidate {
    std::string word;    // the option value that chooses it ("symbol", "uniprotkb", "gene-name")
    std::string column;  // for people: the column's header name
    std::vector<std::string_view> names;
    std::uint64_t rows_named = 0;    // kept rows (pairs, complexes) the column names
    std::uint64_t rows_without = 0;  // kept rows the column names no protein of (dropped if chosen)
};

// The names of `names` (repeats allowed) made distinct, first appearance first.
void add_distinct(std::vector<std::string_view>& names, std::unordered_map<std::string_view, bool>& seen,
                  std::string_view name);

// The comparison of the network's candidates (or the network's one set of
// names) with the annotation names and the reference candidates.
//
// met(n, r) = |network names of n that an annotation row is matched to|
//           + |reference names of r that are network names of n|
// A row is matched as the readers match it: to the first of its names (GAF
// columns 2, 3, then 11) that is a name of the column.
// The chosen pair maximises met; ties go to the earlier network candidate,
// then to the earlier reference candidate (each reader lists its current
// default first), so the choice never depends on hash order.
class IdChooser {
public:
    IdChooser(std::vector<IdCandidate> network, std::vector<IdCandidate> references);

    // The names of one annotation row that survived the reader's filters,
    // in the order the reader tries them.
    void see_annotation_row(std::span<const std::string_view> names);

    struct Choice {
        std::size_t network = 0;    // index of the chosen network candidate
        std::size_t reference = 0;  // index of the chosen reference candidate (0 when there are none)
        // Per network candidate: its names an annotation names, and the
        // reference names (of its best reference candidate) among its names.
        std::vector<std::size_t> annotated;
        std::vector<std::size_t> referenced;
        // Per reference candidate: its names among the chosen network candidate's.
        std::vector<std::size_t> reference_met;
    };
    Choice choose() const;

    const std::vector<IdCandidate>& network() const noexcept { return network_; }
    const std::vector<IdCandidate>& references() const noexcept { return references_; }

private:
    struct Entry {
        std::uint64_t in = 0;         // bit n: a name of network candidate n (the first 64 candidates)
        std::uint64_t annotated = 0;  // bit n: an annotation row is matched to it when reading by n
    };
    std::vector<IdCandidate> network_;
    std::vector<IdCandidate> references_;
    std::unordered_map<std::string_view, Entry> entries_;
};

// "symbol 40+35, systematic 3+0": what each network candidate met
// (annotated proteins + reference names); without references, only the
// first figure.
std::string describe_network_choice(const IdChooser& chooser, const IdChooser::Choice& choice, bool with_references);

// "uniprot 30, entrez 0, gene-name 35": each reference candidate's names that meet.
std::string describe_reference_choice(const std::vector<IdCandidate>& candidates,
                                      const std::vector<std::size_t>& met);

}  // namespace ppi
