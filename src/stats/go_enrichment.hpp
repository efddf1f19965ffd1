// Over-representation of GO terms in a complex: the hypergeometric upper
// tail of each term carried by at least two members, against the annotated
// proteins of the network, with Benjamini-Hochberg adjustment per complex.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "network/go_annotations.hpp"
#include "stats/complex_record.hpp"
#include "stats/go_term_names.hpp"

namespace ppi {

// P(X >= k) for X hypergeometric: `drawn` proteins taken without replacement
// from `population`, of which `with_term` carry the term. One population
// serves every test of a run, so its log-factorials are tabulated once
// (Boost.Math's lgamma); a tail is then the pmf at k from nine table entries
// and the pmf's ratio recurrence up to min(with_term, drawn): a few
// operations per term, where Boost's own hypergeometric distribution
// factorises into primes on every call (tens of microseconds for a
// population of thousands). Relative error about N·log N·2^-53: below 1e-9
// for populations up to 10^5 (the tests hold it to Boost's and to exact values).
class HypergeometricTail {
public:
    explicit HypergeometricTail(std::uint32_t population);

    double upper_tail(std::uint32_t k, std::uint32_t with_term, std::uint32_t drawn) const;

private:
    std::uint32_t population_;
    std::vector<double> log_factorial_;  // log(i!) for i = 0 .. population
};

// The same for a single test.
double hypergeometric_upper_tail(std::uint32_t drawn_with_term, std::uint32_t with_term, std::uint32_t drawn,
                                 std::uint32_t population);

// Benjamini-Hochberg: q_i = min over j with p_j >= p_i of p_j·m/rank_j, at most 1.
// Returns the q values in the order of `p_values`.
std::vector<double> benjamini_hochberg(std::span<const double> p_values);

// The network-wide side of the test, built once: each (protein, term) pair
// counts once, whatever the annotation file repeats.
class GoEnrichment {
public:
    GoEnrichment(const GoAnnotations& go, const Network& network, const GoTermNames* names);

    // The tested terms of one complex, by ascending q, then term id. Sets
    // record.annotated_members and record.enrichment.
    void enrich(std::span<const ProteinId> members, ComplexRecord& record);

private:
    const GoAnnotations& go_;
    const GoTermNames* names_;
    std::uint32_t population_ = 0;             // annotated proteins of the network
    HypergeometricTail tail_;
    std::vector<std::uint32_t> with_term_;     // per term: annotated proteins carrying it
    std::vector<std::uint32_t> member_count_;  // per term, scratch: members carrying it
    std::vector<TermId> touched_;
};

}  // namespace ppi
