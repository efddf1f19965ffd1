// What the run found, computed once after detection and shared by every
// writer (table, JSON, GraphML, clusters, HTML report): one record per final
// complex, and the run's record around them. Writers only format these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "io/input_summary.hpp"
#include "network/network.hpp"
#include "evaluation/evaluation.hpp"
#include "evaluation/metrics.hpp"  // MetricValue

namespace ppi {

// One GO term tested for over-representation among a complex's annotated
// members (hypergeometric upper tail; q is the Benjamini-Hochberg adjusted p
// over the terms tested for that complex).
struct TermEnrichment {
    std::string term;                   // the term id as the annotation file spells it
    std::string name;                   // from --go-names; empty when not known
    std::string name_space;             // from --go-names ("biological_process", ...); empty when not known
    std::uint32_t members_with_term = 0;   // annotated members that carry the term (at least 2)
    std::uint32_t proteins_with_term = 0;  // annotated network proteins that carry it
    double p_value = 1.0;
    double q_value = 1.0;
};

// One final complex. Interactions here are between two distinct proteins:
// a self pair is neither inside nor on the boundary.
struct ComplexRecord {
    std::size_t index = 0;              // as in the transcript (0-based)
    std::vector<ProteinId> members;     // in order of entry
    // The detection's own single-precision figures.
    float objective = 0.0f;
    float modularity = 0.0f;
    std::optional<float> go_overlap;    // none when a member has no annotation

    std::uint64_t inside_edges = 0;     // distinct interactions between two members
    std::uint64_t boundary_edges = 0;   // distinct interactions from a member to a non-member
    std::optional<double> density;      // 2·inside / (n·(n−1)); none for n < 2
    double cohesiveness = 0.0;          // inside / (inside + boundary + 2·n)
    // One-sided Mann-Whitney U of the members' inside degrees against their
    // boundary degrees (small when inside dominates); none when all 2n values are equal.
    std::optional<double> p_value;

    // The reference complex of highest neighbourhood affinity (first in file
    // order on ties); none when no reference shares a member.
    std::optional<std::size_t> best_reference;  // 0-based, in the order the references were read
    std::string best_reference_name;            // its name or id, else its 1-based line number
    std::string best_reference_id;              // the catalogue's id of it (CORUM ComplexID, CPX-...); else empty
    double best_reference_na = 0.0;             // |P∩R|² / (|P|·|R|); 0 without a best reference
    bool matched = false;                       // best_reference_na reaches the --na-threshold

    std::uint32_t annotated_members = 0;
    // Every term carried by at least two members, by ascending q, then term id (byte order).
    std::vector<TermEnrichment> enrichment;
    const TermEnrichment* top_term() const noexcept { return enrichment.empty() ? nullptr : &enrichment.front(); }
};

// Where a protein ended (left_out: in a complex that --min-size leaves out).
enum class ProteinStatus : std::uint8_t { member, final_outlier, ungrouped, left_out };

// How the complexes shown differ from the detection's, with --split-pieces
// or --min-size above 1.
struct ComplexSelectionCounts {
    bool split_pieces = false;
    std::size_t min_size = 1;
    std::size_t detected = 0;  // final complexes of the detection (the transcript's)
    std::size_t split = 0;     // of those, split into two or more pieces
    std::size_t pieces = 0;    // the pieces they made
    std::size_t dropped = 0;   // complexes (pieces) of fewer than min_size members left out
};

struct NetworkCounts {
    std::uint64_t proteins = 0;
    std::uint64_t interactions = 0;        // distinct pairs of two distinct proteins
    std::uint64_t pair_lines = 0;          // pairs as listed, repeats and self pairs included
    std::uint64_t repeated_pairs = 0;
    std::uint64_t self_pairs = 0;
    std::uint64_t annotated_proteins = 0;  // proteins with at least one GO term
    std::uint64_t go_terms = 0;            // distinct terms among the network's proteins
};

// One option in force, defaults included, as the command line spells it.
struct OptionValue {
    enum class Kind : std::uint8_t { text, number, flag };
    std::string name;   // long form without "--"
    std::string value;  // "true"/"false" for flags; a number as typed (or its default)
    Kind kind = Kind::text;
};

struct RunRecord {
    std::string program_version;
    std::vector<OptionValue> options;
    RunSummary summary;                  // every input and the warnings
    NetworkCounts network;
    std::vector<ComplexRecord> complexes;
    std::vector<ProteinId> final_outliers;  // in the order found
    // Per protein id: the index of its final complex (-1 for none), and where it ended
    // (ungrouped: degree 3 or less, so never in a degree group).
    std::vector<std::int32_t> complex_of;
    std::vector<ProteinStatus> status;
    Evaluation evaluation;               // the transcript's lenient rule (see evaluation/evaluation.hpp)
    bool references_read = false;        // the reference file existed
    std::size_t reference_count = 0;
    // The catalogue the references came from ("corum", "complexportal",
    // "cyc2008", "lines"), for links to its pages; empty without references.
    std::string reference_format;
    double na_threshold = 0.2;
    bool term_names_known = false;       // --go-names was given
    std::vector<MetricValue> metrics;    // as --metrics lists them; empty without reference complexes
    // Set when the complexes shown are not the detection's own; indices then
    // number the complexes shown, and `evaluation` is the lenient rule on them.
    std::optional<ComplexSelectionCounts> selection;
};

}  // namespace ppi
