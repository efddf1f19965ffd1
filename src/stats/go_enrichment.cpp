#include "stats/go_enrichment.hpp"

#include <algorithm>
#include <numeric>

#include <cmath>

#include <boost/math/special_functions/gamma.hpp>

namespace ppi {

HypergeometricTail::HypergeometricTail(std::uint32_t population)
    : population_(population), log_factorial_(std::size_t{population} + 1) {
    for (std::size_t i = 0; i <= population; ++i) {
        log_factorial_[i] = boost::math::lgamma(static_cast<double>(i) + 1.0);
    }
}

double HypergeometricTail::upper_tail(std::uint32_t k, std::uint32_t with_term, std::uint32_t drawn) const {
    const std::uint64_t population = population_;
    // X lies in [least, most]; at or below least the tail is everything.
    const std::uint64_t least = std::uint64_t{drawn} + with_term > population ? std::uint64_t{drawn} + with_term - population : 0;
    const std::uint64_t most = std::min(drawn, with_term);
    if (k <= least) return 1.0;
    if (k > most) return 0.0;
    const auto lf = [&](std::uint64_t i) { return log_factorial_[i]; };
    const std::uint64_t without_term = population - with_term;
    // pmf(k) = C(K, k) · C(N−K, n−k) / C(N, n)
    const double log_pmf = lf(with_term) - lf(k) - lf(with_term - k) + lf(without_term) - lf(drawn - k) -
                           lf(without_term - drawn + k) - (lf(population) - lf(drawn) - lf(population - drawn));
    double term = std::exp(log_pmf);
    double sum = term;
    // pmf(x+1) / pmf(x) = (K−x)(n−x) / ((x+1)(N−K−n+x+1)); past the mode the
    // terms only shrink, so the sum stops once they no longer count.
    const double mode = (static_cast<double>(drawn) + 1.0) * (static_cast<double>(with_term) + 1.0) /
                        (static_cast<double>(population) + 2.0);
    for (std::uint64_t x = k; x < most; ++x) {
        term *= static_cast<double>((with_term - x) * (drawn - x)) /
                static_cast<double>((x + 1) * (without_term - drawn + x + 1));
        sum += term;
        if (static_cast<double>(x) > mode && term < sum * 0x1p-60) break;
    }
    return std::min(sum, 1.0);
}

double hypergeometric_upper_tail(std::uint32_t drawn_with_term, std::uint32_t with_term, std::uint32_t drawn,
                                 std::uint32_t population) {
    return HypergeometricTail(population).upper_tail(drawn_with_term, with_term, drawn);
}

std::vector<double> benjamini_hochberg(std::span<const double> p_values) {
    const std::size_t tests = p_values.size();
    std::vector<std::size_t> order(tests);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return p_values[a] < p_values[b]; });
    std::vector<double> q(tests);
    double running = 1.0;
    // From the largest p down, so each q is the smallest adjusted value at or above its rank.
    for (std::size_t rank = tests; rank > 0; --rank) {
        const std::size_t i = order[rank - 1];
        // p · m / rank is never below p, but its two roundings can land one
        // unit below it (p · 3 / 3): hold the adjusted value at p or above.
        const double adjusted = p_values[i] * static_cast<double>(tests) / static_cast<double>(rank);
        running = std::min(running, std::max(adjusted, p_values[i]));
        q[i] = running;
    }
    return q;
}

namespace {

std::uint32_t annotated_proteins(const GoAnnotations& go, const Network& network) {
    std::uint32_t count = 0;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        if (!go.terms_of(p).empty()) ++count;
    }
    return count;
}

}  // namespace

GoEnrichment::GoEnrichment(const GoAnnotations& go, const Network& network, const GoTermNames* names)
    : go_(go), names_(names), population_(annotated_proteins(go, network)), tail_(population_),
      with_term_(go.term_total, 0), member_count_(go.term_total, 0) {
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        for (const TermCount& term : go.terms_of(p)) ++with_term_[term.term];
    }
}

void GoEnrichment::enrich(std::span<const ProteinId> members, ComplexRecord& record) {
    std::uint32_t drawn = 0;
    touched_.clear();
    for (ProteinId p : members) {
        const auto terms = go_.terms_of(p);
        if (terms.empty()) continue;
        ++drawn;
        // Rows hold distinct terms, so each (protein, term) pair counts once.
        for (const TermCount& term : terms) {
            if (member_count_[term.term]++ == 0) touched_.push_back(term.term);
        }
    }
    record.annotated_members = drawn;
    record.enrichment.clear();
    std::size_t tested_terms = 0;
    for (TermId term : touched_) tested_terms += member_count_[term] >= 2 ? 1 : 0;
    record.enrichment.reserve(tested_terms);
    std::vector<double> p_values;
    p_values.reserve(tested_terms);
    for (TermId term : touched_) {
        const std::uint32_t carried = member_count_[term];
        member_count_[term] = 0;
        if (carried < 2) continue;
        TermEnrichment tested;
        tested.term = go_.term_ids.name(static_cast<std::int32_t>(term));
        if (names_) {
            if (const GoTermName* known = names_->find(tested.term)) {
                tested.name = known->name;
                tested.name_space = known->name_space;
            }
        }
        tested.members_with_term = carried;
        tested.proteins_with_term = with_term_[term];
        tested.p_value = tail_.upper_tail(carried, with_term_[term], drawn);
        p_values.push_back(tested.p_value);
        record.enrichment.push_back(std::move(tested));
    }
    const std::vector<double> q = benjamini_hochberg(p_values);
    for (std::size_t i = 0; i < q.size(); ++i) record.enrichment[i].q_value = q[i];
    std::sort(record.enrichment.begin(), record.enrichment.end(), [](const TermEnrichment& a, const TermEnrichment& b) {
        if (a.q_value != b.q_value) return a.q_value < b.q_value;
        return a.term < b.term;
    });
}

}  // namespace ppi
