// Incremental scoring of a growing member list (a complex): appends a member
// and answers, without re-scoring the list, the objective with a candidate
// added and with a member replaced by a candidate. Every answer equals, bit
// for bit, what obj_func gives on the same list.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "network/network.hpp"
#include "objective/big_count.hpp"
#include "network/go_annotations.hpp"
#include "objective/objective.hpp"

namespace ppi {

// Which complex each protein stands in, and how many of the other members of
// that complex it interacts with. A protein stands in at most one complex.
struct Membership {
    static constexpr std::int32_t kNone = -1;
    std::vector<std::int32_t> complex_of;
    std::vector<std::int32_t> inside_of;

    explicit Membership(std::int32_t protein_count)
        : complex_of(static_cast<std::size_t>(protein_count), kNone),
          inside_of(static_cast<std::size_t>(protein_count), 0) {}
};

// A candidate measured against one complex: what every query about it shares.
struct CandidateScore {
    ProteinId protein = 0;
    std::int64_t inside = 0;                 // members it interacts with
    std::vector<ProteinId> inside_partners;  // those members, ascending
    float objective_with = 0.0f;             // objective of the complex with it
};

class ComplexScore {
public:
    ComplexScore(const Network& network, const GoAnnotations& go, const Exponents& exponents, Membership& membership,
                 std::int32_t index);

    // Adds x at the end (x must not stand in any complex).
    void append(ProteinId x);

    std::span<const ProteinId> members() const noexcept { return members_; }
    std::int32_t index() const noexcept { return index_; }
    // Objective of the complex as it stands.
    float objective() const noexcept { return objective_; }

    // GO overlap of the complex as it stands, as overlap_func gives it
    // (kUnannotated when a member has no annotation pair).
    float overlap() const { return overlap_of(common_, min_count_, members_.size(), unannotated_ == 0); }

    // Whether every member has an annotation pair.
    bool fully_annotated() const noexcept { return unannotated_ == 0; }
    // The terms every member carries (for one member: all its terms). The
    // set only ever shrinks as members join.
    std::vector<TermId> common_terms() const;

    // Measures candidate x (not a member) against the complex.
    void measure(ProteinId x, CandidateScore& candidate) const;
    // Objective of the complex with x appended, given its inside count.
    float objective_with(ProteinId x, std::int64_t inside) const;
    // The same, looking only at `shared_terms`: terms of x that include
    // every term x shares with all members (a caller that indexes the
    // members' common terms knows them).
    float objective_with(ProteinId x, std::int64_t inside, std::span<const TermCount> shared_terms) const;
    // Objective with an outsider of the given degree that interacts with no
    // member, when the list with it has overlap -1 (the outsider or some
    // member has no annotation). It depends on the degree alone, so the last
    // answer is kept until the complex changes.
    float objective_with_unannotated_stranger(std::int32_t degree) const;
    // gain = objective with x - objective without it.
    float gain(ProteinId x) const;
    // Objective of the complex with member `replaced` taken out and the
    // measured candidate put in its place.
    float objective_swapped(ProteinId replaced, const CandidateScore& candidate) const;

private:
    struct TermEntry {
        TermId term;
        std::uint32_t carriers;  // members that carry the term
        BigCount product;        // product of their multiplicities
    };

    const TermEntry* find_term(TermId term) const noexcept;
    float overlap_of(const BigCount& common, std::uint64_t min_count, std::size_t size, bool annotated) const;
    std::uint64_t min_count_without(ProteinId replaced) const noexcept;
    void refresh_objective();

    const Network& network_;
    const GoAnnotations& go_;
    Exponents exponents_;
    Membership& membership_;
    std::int32_t index_;

    std::vector<ProteinId> members_;
    std::int64_t inside_ = 0;        // sum of the members' inside counts
    std::int64_t degree_total_ = 0;  // sum of the members' degrees
    std::int32_t unannotated_ = 0;   // members without any annotation pair
    // The two smallest pair counts among the members (how many members have
    // the smallest), so that the smallest without one member is known.
    std::uint64_t min_count_ = 0;
    std::uint32_t min_count_members_ = 0;
    std::uint64_t second_min_count_ = 0;
    // Terms carried by at least max(1, n-1) of the n members, ascending by
    // term: enough to answer both the append and the replace queries.
    std::vector<TermEntry> terms_;
    std::vector<TermEntry> spare_terms_;
    BigCount common_;  // sum of the products of the terms all members carry
    float objective_ = 0.0f;

    mutable std::int32_t stranger_degree_ = -1;
    mutable float stranger_objective_ = 0.0f;
    mutable BigCount scratch_;
    mutable BigCount divided_;
};

}  // namespace ppi
