// GO annotations indexed by protein id: how many annotation pairs each
// protein has, and its distinct terms with how often each pair repeats.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "network/network.hpp"

namespace ppi {

using TermId = std::uint32_t;

struct TermCount {
    TermId term;
    std::uint32_t multiplicity;  // how often (protein, term) stands in the file
};

struct GoAnnotations {
    // Count of a protein: its annotation pairs in the file, repeats included.
    std::vector<std::uint32_t> pair_count;
    // Row p, offsets[p] .. offsets[p+1] of `terms`: the distinct terms of p in
    // ascending term id, each with its multiplicity.
    std::vector<std::size_t> offsets{0};
    std::vector<TermCount> terms;
    std::uint32_t term_total = 0;  // distinct terms among network proteins
    // Term t is spelled term_ids.name(t), as in the file; ids in order of first appearance.
    NameIndex term_ids;

    // Read-outs for diagnostics.
    std::size_t rows = 0;              // annotation pairs in the file
    std::size_t repeated_rows = 0;     // pairs of network proteins that repeat an earlier one
    std::size_t foreign_rows = 0;      // pairs whose protein is not in the network
    bool unique_pairs = false;         // repeats were counted once (GoOptions::unique_pairs)

    std::uint32_t count_of(ProteinId p) const noexcept { return pair_count[static_cast<std::size_t>(p)]; }
    bool annotated(ProteinId p) const noexcept { return count_of(p) != 0; }
    std::span<const TermCount> terms_of(ProteinId p) const noexcept {
        auto row = static_cast<std::size_t>(p);
        return {terms.data() + offsets[row], offsets[row + 1] - offsets[row]};
    }
};

// Annotation pairs of network proteins in file order, before they are
// grouped: what every annotation reader produces, whatever the file format.
// Terms get ids in order of first appearance among these pairs.
struct AnnotationPairs {
    std::vector<std::pair<ProteinId, TermId>> rows;
    NameIndex terms;
    std::size_t rows_read = 0;     // annotation pairs the file held
    std::size_t foreign_rows = 0;  // of which the protein is not in the network

    void add(ProteinId p, std::string_view term) {
        ++rows_read;
        rows.emplace_back(p, static_cast<TermId>(terms.intern(term)));
    }
    void add_foreign() noexcept {
        ++rows_read;
        ++foreign_rows;
    }
};

struct GoOptions {
    // Count each (protein, term) pair once, however often the file repeats it.
    bool unique_pairs = false;
};

// Builds the annotations of the network's proteins from the bytes of an
// annotation file; pairs of other proteins are skipped. Throws InputError for
// a token without a partner.
GoAnnotations parse_annotations(std::string_view text, const Network& network, std::string_view file_name,
                                GoOptions options = {});

// Groups the pairs by protein: the annotations of a network of
// `protein_count` proteins.
GoAnnotations build_annotations(AnnotationPairs pairs, std::int32_t protein_count, GoOptions options = {});

}  // namespace ppi
