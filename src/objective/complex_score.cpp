/*
 * Scores one candidate complex incrementally. ComplexScore keeps running modularity totals (inside
 * link ends, degree sum and their weighted counterparts), the lowest and second-lowest annotation
 * counts, and a term table sorted by term with carrier counts and multiplicity products, all
 * updated by append. The shared Membership arrays record each protein's complex and inside links:
 * append writes them, and measure, gain and objective_swapped read them. The what-if methods
 * derive the objective of an enlarged or swapped list from these totals without changing any
 * member, reusing scratch BigCounts. append ends with refresh_objective, so objective_ and the
 * stranger cache always match the current members.
 */
#include "objective/complex_score.hpp"

#include <algorithm>
#include <limits>

#include "objective/modularity.hpp"
#include "objective/objective.hpp"
#include "objective/overlap.hpp"

namespace ppi {

namespace {

// Sentinel above any real count, so the first count larger than the minimum replaces it as
// second_min_count_.
constexpr std::uint64_t kNoCount = std::numeric_limits<std::uint64_t>::max();

// Multiplicity of term in a protein's sorted term row, 0 when it lacks it.
std::uint32_t multiplicity_of(std::span<const TermCount> row, TermId term) noexcept {
    // Binary search, so the row must be sorted by term ascending; only the term field is compared.
    auto it = std::lower_bound(row.begin(), row.end(), term,
                               [](const TermCount& tc, TermId wanted) { return tc.term < wanted; });
    return (it != row.end() && it->term == term) ? it->multiplicity : 0;
}

}  // namespace

// Holds references to the network, annotations and membership, which must outlive this score;
// exponents and the weighted flag are copied.
ComplexScore::ComplexScore(const Network& network, const GoAnnotations& go, const Scoring& scoring,
                           Membership& membership, std::int32_t index)
    : network_(network), go_(go), exponents_(scoring.exponents), weighted_(scoring.weighted),
      membership_(membership), index_(index) {}

// The weighted sums are exact (Network::weights), so adding and taking out
// in any order reaches the bits weighted_modularity_parts reaches.
float ComplexScore::modularity_of(std::int64_t inside, std::int64_t degree_total, double inside_weight,
                                  double strength_total) const {
    if (weighted_) return weighted_modularity_value(WeightedModularityParts{inside_weight, strength_total});
    return modularity_value(ModularityParts{inside, degree_total});
}

void ComplexScore::append(ProteinId x) {
    // Modularity: x's partners among the members each gain one inside
    // interaction (its weight), and x gets as many (their weight).
    std::int32_t inside_x = 0;
    const auto own = static_cast<std::size_t>(x);
    // The weighted path walks the offsets range directly because it needs each link's weight next
    // to its neighbour. Self-links are skipped by the y != x test.
    if (weighted_) {
        double weight_x = 0.0;
        for (std::size_t k = network_.offsets[own]; k < network_.offsets[own + 1]; ++k) {
            const ProteinId y = network_.neighbours[k];
            if (y != x && membership_.complex_of[static_cast<std::size_t>(y)] == index_) {
                ++membership_.inside_of[static_cast<std::size_t>(y)];
                membership_.inside_weight_of[static_cast<std::size_t>(y)] += network_.weights[k];
                ++inside_x;
                weight_x += network_.weights[k];
            }
        }
        membership_.inside_weight_of[own] = weight_x;
        // Each inside link is counted from both ends; x linking to members with weights 0.5 and
        // 1.5 adds 4.0.
        inside_weight_ += 2.0 * weight_x;
        strength_total_ += network_.strength[own];
    } else {
        for (ProteinId y : network_.neighbours_of(x)) {
            if (y != x && membership_.complex_of[static_cast<std::size_t>(y)] == index_) {
                ++membership_.inside_of[static_cast<std::size_t>(y)];
                ++inside_x;
            }
        }
    }
    // inside_of[own] is overwritten rather than added to, since x had no inside links before
    // joining.
    membership_.complex_of[own] = index_;
    membership_.inside_of[own] = inside_x;
    // inside_ counts link ends, so every new inside link adds 2.
    inside_ += 2 * static_cast<std::int64_t>(inside_x);
    degree_total_ += network_.degree(x);

    // Pair counts.
    const std::uint64_t count = go_.count_of(x);
    if (count == 0) ++unannotated_;
    // Tracks the lowest count, how many members share it, and the next distinct count above it.
    // Counts 5, 3, 3, 7 leave min 3 held by 2 members and second 5.
    if (members_.empty()) {
        min_count_ = count;
        min_count_members_ = 1;
        second_min_count_ = kNoCount;
    } else if (count < min_count_) {
        second_min_count_ = min_count_;
        min_count_ = count;
        min_count_members_ = 1;
    } else if (count == min_count_) {
        ++min_count_members_;
    } else if (count < second_min_count_) {
        second_min_count_ = count;
    }
    members_.push_back(x);

    // Terms: merge x's row into the table, keeping the terms carried by at
    // least max(1, n-1) members. A term the table lacks was carried by fewer
    // than that, so it can only qualify while the list has at most 2 members.
    const auto size = static_cast<std::uint32_t>(members_.size());
    // One member gives threshold 1 (not 0); four members give 3.
    const std::uint32_t threshold = std::max<std::uint32_t>(1, size - 1);
    std::span<const TermCount> row = go_.terms_of(x);
    spare_terms_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // Merges two term-sorted lists into spare_terms_, which is then swapped in so both buffers
    // keep their capacity. A term carried by fewer than n-1 members is dropped, because
    // objective_swapped only uses terms carried by all n members or by all but the replaced one.
    while (i < terms_.size() || j < row.size()) {
        if (j == row.size() || (i < terms_.size() && terms_[i].term < row[j].term)) {
            if (terms_[i].carriers >= threshold) spare_terms_.push_back(std::move(terms_[i]));
            ++i;
        } else if (i == terms_.size() || row[j].term < terms_[i].term) {
            // A term first seen now has a single carrier, which only meets the threshold while the
            // list has one or two members.
            if (threshold <= 1) spare_terms_.push_back(TermEntry{row[j].term, 1, BigCount(row[j].multiplicity)});
            ++j;
        } else {
            if (terms_[i].carriers + 1 >= threshold) {
                TermEntry& entry = spare_terms_.emplace_back(std::move(terms_[i]));
                ++entry.carriers;
                // product stays the product of the carriers' multiplicities for that term.
                entry.product.multiply(row[j].multiplicity);
            }
            ++i;
            ++j;
        }
    }
    std::swap(terms_, spare_terms_);

    // Only an intersection sets the common count: a one-member list has none.
    common_.assign(0);
    // common_ sums the products of terms every member carries; multiplicities 2 and 3 on two
    // members give 6.
    if (size >= 2) {
        for (const TermEntry& entry : terms_) {
            if (entry.carriers == size) common_.add(entry.product);
        }
    }
    refresh_objective();
}

void ComplexScore::refresh_objective() {
    // -1 sentinels force objective_with_unannotated_stranger to recompute against the new totals.
    stranger_degree_ = -1;
    stranger_strength_ = -1.0;
    const float overlap = overlap_of(common_, min_count_, members_.size(), unannotated_ == 0);
    objective_ = objective_value(modularity(), overlap, exponents_);
}

std::vector<TermId> ComplexScore::common_terms() const {
    std::vector<TermId> common;
    const auto size = static_cast<std::uint32_t>(members_.size());
    for (const TermEntry& entry : terms_) {
        if (entry.carriers == size) common.push_back(entry.term);
    }
    return common;
}

const ComplexScore::TermEntry* ComplexScore::find_term(TermId term) const noexcept {
    auto it = std::lower_bound(terms_.begin(), terms_.end(), term,
                               [](const TermEntry& entry, TermId wanted) { return entry.term < wanted; });
    return (it != terms_.end() && it->term == term) ? &*it : nullptr;
}

float ComplexScore::overlap_of(const BigCount& common, std::uint64_t min_count, std::size_t size,
                               bool annotated) const {
    // Tested first, so kUnannotated wins even for a one-member list. When every member is
    // annotated, each count is nonzero, so min_count is at least 1 as quotient_to_float requires.
    if (!annotated) return kUnannotated;
    if (size < 2) return 0.0f;
    return quotient_to_float(common, min_count);
}

std::uint64_t ComplexScore::min_count_without(ProteinId replaced) const noexcept {
    // The second-lowest count is returned only when replaced alone holds the minimum; with a tie
    // the minimum stays.
    if (go_.count_of(replaced) == min_count_ && min_count_members_ == 1) return second_min_count_;
    return min_count_;
}

// Fills candidate in neighbour-row order. objective_swapped looks up replaced in inside_partners
// by binary search, which needs ascending neighbour rows.
void ComplexScore::measure(ProteinId x, CandidateScore& candidate) const {
    candidate.protein = x;
    candidate.inside_partners.clear();
    candidate.partner_weights.clear();
    candidate.inside.weight = 0.0;
    const auto row = static_cast<std::size_t>(x);
    for (std::size_t k = network_.offsets[row]; k < network_.offsets[row + 1]; ++k) {
        const ProteinId y = network_.neighbours[k];
        if (y != x && membership_.complex_of[static_cast<std::size_t>(y)] == index_) {
            candidate.inside_partners.push_back(y);
            if (weighted_) {
                candidate.partner_weights.push_back(network_.weights[k]);
                candidate.inside.weight += network_.weights[k];
            }
        }
    }
    candidate.inside.count = static_cast<std::int64_t>(candidate.inside_partners.size());
    candidate.objective_with = objective_with(x, candidate.inside);
}

float ComplexScore::objective_with(ProteinId x, InsideLinks inside) const {
    return objective_with(x, inside, go_.terms_of(x));
}

float ComplexScore::objective_with(ProteinId x, InsideLinks inside, std::span<const TermCount> shared_terms) const {
    const std::size_t size = members_.size() + 1;
    const std::uint64_t count = go_.count_of(x);
    const bool annotated = unannotated_ == 0 && count != 0;
    // With no members, x alone sets the minimum.
    const std::uint64_t min_count = members_.empty() ? count : std::min(min_count_, count);
    const auto n = static_cast<std::uint32_t>(members_.size());
    scratch_.assign(0);
    // The enlarged list's common count sums, over x's terms that all n members carry, product
    // times x's multiplicity; product 6 and multiplicity 2 add 12.
    if (annotated && size >= 2) {
        for (TermCount tc : shared_terms) {
            const TermEntry* entry = find_term(tc.term);
            if (entry && entry->carriers == n) scratch_.add_product(entry->product, tc.multiplicity);
        }
    }
    const float overlap = overlap_of(scratch_, min_count, size, annotated);
    const double strength_x = weighted_ ? network_.strength[static_cast<std::size_t>(x)] : 0.0;
    // x's inside links each add two link ends, as in append.
    const float modularity = modularity_of(inside_ + 2 * inside.count, degree_total_ + network_.degree(x),
                                           inside_weight_ + 2.0 * inside.weight, strength_total_ + strength_x);
    return objective_value(modularity, overlap, exponents_);
}

float ComplexScore::objective_with_unannotated_stranger(std::int32_t degree, double strength) const {
    // An unannotated stranger brings no inside links or overlap, so only its degree (or strength
    // when weighted) changes the result, and the last result is reused while that stays the same.
    if (weighted_ ? strength != stranger_strength_ : degree != stranger_degree_) {
        stranger_objective_ = objective_value(
            modularity_of(inside_, degree_total_ + degree, inside_weight_, strength_total_ + strength), kUnannotated,
            exponents_);
        stranger_degree_ = degree;
        stranger_strength_ = strength;
    }
    return stranger_objective_;
}

// Same partner scan as measure, but only the totals are kept.
float ComplexScore::gain(ProteinId x) const {
    InsideLinks inside;
    const auto row = static_cast<std::size_t>(x);
    for (std::size_t k = network_.offsets[row]; k < network_.offsets[row + 1]; ++k) {
        const ProteinId y = network_.neighbours[k];
        if (y != x && membership_.complex_of[static_cast<std::size_t>(y)] == index_) {
            ++inside.count;
            if (weighted_) inside.weight += network_.weights[k];
        }
    }
    return objective_with(x, inside) - objective_;
}

float ComplexScore::objective_swapped(ProteinId replaced, const CandidateScore& candidate) const {
    const ProteinId x = candidate.protein;
    const std::size_t size = members_.size();
    const auto n = static_cast<std::uint32_t>(size);

    const auto partner = std::lower_bound(candidate.inside_partners.begin(), candidate.inside_partners.end(),
                                          replaced);
    const bool partners = partner != candidate.inside_partners.end() && *partner == replaced;
    // Takes out replaced's link ends and adds x's, dropping the link between them if any. inside_
    // 10, inside_of[replaced] 2, and x with 3 partners including replaced give 10 - 4 + 4 = 10.
    const std::int64_t inside = inside_ - 2 * static_cast<std::int64_t>(
                                                  membership_.inside_of[static_cast<std::size_t>(replaced)]) +
                                2 * (candidate.inside.count - (partners ? 1 : 0));
    const std::int64_t degree_total = degree_total_ - network_.degree(replaced) + network_.degree(x);
    double inside_weight = 0.0;
    double strength_total = 0.0;
    if (weighted_) {
        // Every term is a whole number of grid steps and every partial sum
        // stays in range, so the order does not matter.
        const double to_replaced =
            partners ? candidate.partner_weights[static_cast<std::size_t>(partner - candidate.inside_partners.begin())]
                     : 0.0;
        inside_weight = inside_weight_ - 2.0 * membership_.inside_weight_of[static_cast<std::size_t>(replaced)] +
                        2.0 * (candidate.inside.weight - to_replaced);
        strength_total = strength_total_ - network_.strength[static_cast<std::size_t>(replaced)] +
                         network_.strength[static_cast<std::size_t>(x)];
    }

    const std::uint64_t count = go_.count_of(x);
    const std::int32_t unannotated =
        unannotated_ - (go_.count_of(replaced) == 0 ? 1 : 0) + (count == 0 ? 1 : 0);
    const bool annotated = unannotated == 0;
    // A one-member list loses its only member, so x's count is the minimum.
    const std::uint64_t min_count = size >= 2 ? std::min(min_count_without(replaced), count) : count;

    scratch_.assign(0);
    if (annotated && size >= 2) {
        std::span<const TermCount> replaced_row = go_.terms_of(replaced);
        for (TermCount tc : go_.terms_of(x)) {
            const TermEntry* entry = find_term(tc.term);
            if (!entry) continue;
            // Terms x lacks cannot be common after the swap, so only x's row is walked.
            const std::uint32_t replaced_multiplicity = multiplicity_of(replaced_row, tc.term);
            if (entry->carriers == n) {
                // Every member carries it: take the replaced member's factor out.
                divided_ = entry->product;
                // Product 12 with replaced's multiplicity 2 leaves 6; x's multiplicity 3 then adds
                // 18.
                divided_.divide_exact(replaced_multiplicity);
                scratch_.add_product(divided_, tc.multiplicity);
            } else if (entry->carriers == n - 1 && replaced_multiplicity == 0) {
                // Every member but the replaced one carries it.
                scratch_.add_product(entry->product, tc.multiplicity);
            }
        }
    }
    // size is unchanged by a swap, so overlap uses the current member count.
    const float overlap = overlap_of(scratch_, min_count, size, annotated);
    return objective_value(modularity_of(inside, degree_total, inside_weight, strength_total), overlap, exponents_);
}

}  // namespace ppi
