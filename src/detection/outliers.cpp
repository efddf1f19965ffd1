#include "detection/outliers.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "io/transcript.hpp"

namespace ppi {

namespace {

// What an outlier touches: the complexes holding its partners (with how
// many), and the complexes whose members all carry one of its terms (with
// those terms), found through an index from each term to such complexes.
// Against a fully annotated complex that shares no term with an annotated
// outlier, the complex with the outlier has overlap 0 and objective exactly
// 0, whatever its modularity (unless the GO factor is left out, exponent 0:
// then only the degree counts, as with overlap -1); against any complex where the overlap is -1
// and the outlier has no partner, the objective depends on its degree alone.
// Only the touched complexes need a full score.
class TouchFinder {
public:
    TouchFinder(const Complexes& complexes, const GoAnnotations& go, std::size_t term_total, bool weighted)
        : complexes_(complexes), go_(go), weighted_(weighted), holders_(term_total),
          common_(complexes.new_complexes.size()), inside_(complexes.new_complexes.size(), 0),
          inside_weight_(weighted ? complexes.new_complexes.size() : 0, 0.0),
          shared_count_(complexes.new_complexes.size(), 0),
          slot_(complexes.new_complexes.size(), -1) {
        for (const ComplexScore& complex : complexes.new_complexes) {
            std::vector<TermId>& common = common_[static_cast<std::size_t>(complex.index())];
            common = complex.common_terms();
            for (TermId term : common) holders_[term].push_back(complex.index());
        }
    }

    // Keeps the index exact after complex j took a member: its common terms
    // can only have shrunk, and the ones it lost no longer point to it.
    void update(const ComplexScore& complex) {
        const auto j = static_cast<std::size_t>(complex.index());
        std::vector<TermId> now = complex.common_terms();
        for (TermId term : common_[j]) {
            if (std::binary_search(now.begin(), now.end(), term)) continue;
            std::vector<std::int32_t>& holders = holders_[term];
            holders.erase(std::find(holders.begin(), holders.end(), complex.index()));
        }
        common_[j] = std::move(now);
    }

    // The complexes x touches, with x's partners in each (and their
    // weight) and the terms of x that each shares with all its members.
    void find(const Network& network, ProteinId x) {
        for (std::int32_t j : list_) slot_[static_cast<std::size_t>(j)] = -1;
        for (std::int32_t j : partnered_) inside_[static_cast<std::size_t>(j)] = 0;
        if (weighted_) {
            for (std::int32_t j : partnered_) inside_weight_[static_cast<std::size_t>(j)] = 0.0;
        }
        list_.clear();
        partnered_.clear();
        const auto row = static_cast<std::size_t>(x);
        for (std::size_t k = network.offsets[row]; k < network.offsets[row + 1]; ++k) {
            const ProteinId y = network.neighbours[k];
            std::int32_t j = complexes_.membership->complex_of[static_cast<std::size_t>(y)];
            if (j == Membership::kNone || y == x) continue;
            if (inside_[static_cast<std::size_t>(j)]++ == 0) partnered_.push_back(j);
            if (weighted_) inside_weight_[static_cast<std::size_t>(j)] += network.weights[k];
        }
        if (!go_.annotated(x)) return;

        // Count the shared terms per complex, lay out one range per complex,
        // then fill each range in the order of x's terms.
        std::span<const TermCount> terms = go_.terms_of(x);
        for (const TermCount& tc : terms) {
            for (std::int32_t j : holders_[tc.term]) {
                if (shared_count_[static_cast<std::size_t>(j)]++ == 0) list_.push_back(j);
            }
        }
        range_start_.assign(list_.size() + 1, 0);
        for (std::size_t at = 0; at < list_.size(); ++at) {
            const auto j = static_cast<std::size_t>(list_[at]);
            slot_[j] = static_cast<std::int32_t>(at);
            range_start_[at + 1] = range_start_[at] + shared_count_[j];
            shared_count_[j] = 0;
        }
        shared_.resize(range_start_.back());
        fill_ = range_start_;
        for (const TermCount& tc : terms) {
            for (std::int32_t j : holders_[tc.term]) {
                shared_[fill_[static_cast<std::size_t>(slot_[static_cast<std::size_t>(j)])]++] = tc;
            }
        }
    }

    // For a touched complex: the terms of x that every member carries.
    std::span<const TermCount> shared_terms(std::int32_t j) const {
        const auto at = static_cast<std::size_t>(slot_[static_cast<std::size_t>(j)]);
        return {shared_.data() + range_start_[at], range_start_[at + 1] - range_start_[at]};
    }

    const std::vector<std::int32_t>& touched() const noexcept { return list_; }
    const std::vector<std::int32_t>& partnered() const noexcept { return partnered_; }
    bool is_partnered(std::int32_t j) const noexcept { return inside_[static_cast<std::size_t>(j)] != 0; }
    InsideLinks inside(std::int32_t j) const noexcept {
        const auto slot = static_cast<std::size_t>(j);
        return {inside_[slot], weighted_ ? inside_weight_[slot] : 0.0};
    }

private:
    const Complexes& complexes_;
    const GoAnnotations& go_;
    bool weighted_;
    std::vector<std::vector<std::int32_t>> holders_;  // term -> complexes whose members all carry it
    std::vector<std::vector<TermId>> common_;         // complex -> its common terms, ascending
    std::vector<std::int64_t> inside_;
    std::vector<double> inside_weight_;      // weighted: complex -> weight of x's partners in it
    std::vector<std::size_t> shared_count_;
    std::vector<std::int32_t> slot_;         // complex -> position in list_, or -1
    std::vector<std::int32_t> list_;         // complexes sharing a term with x
    std::vector<std::int32_t> partnered_;    // complexes holding a partner of x
    std::vector<std::size_t> range_start_;   // per entry of list_, its range in shared_
    std::vector<std::size_t> fill_;
    std::vector<TermCount> shared_;
};

}  // namespace

// The complexes whose usual gain for the outlier would accept it (gain at
// least 0, never NaN), best first: highest gain, then lowest index. Most
// usual gains are negative, so this stays short.
class AcceptingComplexes {
public:
    void set(std::int32_t j, float old_gain, float new_gain) {
        if (old_gain >= 0.0f) order_.erase(Entry{old_gain, j});
        if (new_gain >= 0.0f) order_.insert(Entry{new_gain, j});
    }
    void clear() { order_.clear(); }

    // The best complex that is not excluded, or -1 with no such complex.
    template <typename Excluded>
    std::int32_t best(Excluded excluded, float& gain) const {
        for (const Entry& entry : order_) {
            if (excluded(entry.complex)) continue;
            gain = entry.gain;
            return entry.complex;
        }
        return -1;
    }

private:
    struct Entry {
        float gain;
        std::int32_t complex;
        bool operator<(const Entry& other) const noexcept {
            return gain != other.gain ? gain > other.gain : complex < other.complex;
        }
    };
    std::set<Entry> order_;
};

// The same for a weighted run, where a complex's usual gain depends on the
// outlier's strength. Each complex is entered with a bound, its gain with a
// stranger of strength 0 (no strength gives more), and its reach, the
// largest strength at which its gain is still at least 0. Complexes of a
// positive bound are listed best first and checked in that order until no
// later one can win; a complex of bound 0 can only gain exactly 0, where its
// reach allows: those sit in a tree of reaches by index, which gives the
// lowest index that reaches a strength in O(log n).
class BoundedAccepting {
public:
    explicit BoundedAccepting(std::size_t complex_count) {
        while (leaves_ < complex_count) leaves_ *= 2;
        reaches_.assign(2 * leaves_, kNoReach);
    }

    void set(std::int32_t j, float old_bound, float new_bound, double reach) {
        if (old_bound > 0.0f) list_.erase(std::lower_bound(list_.begin(), list_.end(), Entry{old_bound, j}));
        if (new_bound > 0.0f) {
            const Entry entry{new_bound, j};
            list_.insert(std::lower_bound(list_.begin(), list_.end(), entry), entry);
        }
        std::size_t node = leaves_ + static_cast<std::size_t>(j);
        reaches_[node] = new_bound == 0.0f ? reach : kNoReach;
        for (node /= 2; node >= 1; node /= 2) reaches_[node] = std::max(reaches_[2 * node], reaches_[2 * node + 1]);
    }

    // The best complex that is not excluded, by the gains `exact(j)` gives
    // at `strength` (at least 0 to count), or -1 with no such complex.
    template <typename Excluded, typename Exact>
    std::int32_t best(Excluded excluded, Exact exact, double strength, float& gain) const {
        std::int32_t found = -1;
        for (const Entry& entry : list_) {
            if (found >= 0 && (entry.bound < gain || (entry.bound == gain && entry.complex > found))) break;
            if (excluded(entry.complex)) continue;
            const float value = exact(entry.complex);
            if (!(value >= 0.0f)) continue;
            if (found < 0 || value > gain || (value == gain && entry.complex < found)) {
                found = entry.complex;
                gain = value;
            }
        }
        if (found >= 0 && gain > 0.0f) return found;
        // Bound 0: a gain of exactly 0 at best, the lowest index first.
        for (std::int32_t j = first_reaching(0, strength); j >= 0 && (found < 0 || j < found);
             j = first_reaching(static_cast<std::size_t>(j) + 1, strength)) {
            if (excluded(j)) continue;
            const float value = exact(j);
            if (!(value >= 0.0f)) continue;
            found = j;
            gain = value;
            break;
        }
        return found;
    }

private:
    static constexpr double kNoReach = -1.0;  // strengths are never negative

    // The lowest index from `from` on whose reach is at least `strength`, or -1.
    std::int32_t first_reaching(std::size_t from, double strength) const {
        return descend(1, 0, leaves_, from, strength);
    }
    std::int32_t descend(std::size_t node, std::size_t low, std::size_t high, std::size_t from,
                         double strength) const {
        if (high <= from || !(reaches_[node] >= strength)) return -1;
        if (high - low == 1) return static_cast<std::int32_t>(low);
        const std::size_t middle = low + (high - low) / 2;
        const std::int32_t left = descend(2 * node, low, middle, from, strength);
        return left >= 0 ? left : descend(2 * node + 1, middle, high, from, strength);
    }

    struct Entry {
        float bound;
        std::int32_t complex;
        bool operator<(const Entry& other) const noexcept {
            return bound != other.bound ? bound > other.bound : complex < other.complex;
        }
    };
    std::vector<Entry> list_;       // positive bounds, best first
    std::size_t leaves_ = 1;
    std::vector<double> reaches_;   // a tree of maxima over the reaches of the complexes of bound 0
};

void reassign_outliers(Complexes& complexes, const Network& network, const GoAnnotations& go,
                       const Scoring& scoring, Transcript& transcript) {
    complexes.outlier1.clear();
    std::vector<ComplexScore>& scores = complexes.new_complexes;
    const std::size_t complex_count = scores.size();
    TouchFinder touches(complexes, go, go.term_total, scoring.weighted);

    // What an outlier gains in complex j when it neither interacts with a
    // member nor shares a term with all of them. With every member and the
    // outlier annotated, the complex with it scores 0 and the gain is
    // -objective; otherwise its overlap is -1 and the objective depends on
    // the outlier's degree alone. Outliers come group by group, so the degree
    // changes seldom; a complex's entries change only when it takes a member.
    // With a GO exponent of 0 the overlap no longer matters: the objective
    // with a stranger is the unannotated one, and every complex holding a
    // partner must be scored in full. With weights the strength takes the
    // degree's place (it changes with nearly every outlier); and where the
    // complex's strength and the outlier's are both 0, the modularity with
    // it is 0/0, so the objective with overlap 0 is NaN and no gain at all.
    //
    // Rather than score every complex again for each strength, a weighted
    // run keeps each complex's gain with a stranger of strength 0 as a
    // bound: more strength can only lower the modularity (a correctly
    // rounded quotient is monotone), and so the objective with an overlap of
    // -1, since pow(m, M) grows with m. That last step holds for the
    // computed pow too as long as M is not tiny: the powers of two floats
    // of relative distance 2^-24 then differ by far more than pow's error.
    // For 0 < M < 1e-6 every complex is scored again at each strength.
    // The same order gives each complex a reach: the largest strength at
    // which a stranger's gain with overlap -1 is still at least 0 (found by
    // bisecting the doubles), so that most checks need no pow.
    const bool overlap_counts = scoring.exponents.overlap > 0.0;
    const bool weighted = scoring.weighted;
    const bool bounded =
        weighted && (scoring.exponents.modularity == 0.0 || scoring.exponents.modularity >= 1e-6);
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    std::vector<float> objective(complex_count);
    std::vector<char> fully_annotated(complex_count);
    std::vector<float> gain_if_annotated(complex_count, -1.0f);
    std::vector<float> gain_if_unannotated(complex_count, -1.0f);
    AcceptingComplexes accepting_if_annotated;
    AcceptingComplexes accepting_if_unannotated;
    BoundedAccepting bounded_if_annotated(bounded ? complex_count : 0);
    BoundedAccepting bounded_if_unannotated(bounded ? complex_count : 0);
    std::int32_t degree_in_force = -1;
    double strength_in_force = -1.0;
    std::vector<double> reach(bounded ? complex_count : 0, -1.0);
    auto stranger_gain = [&](std::size_t j, double strength) {
        return scores[j].objective_with_unannotated_stranger(degree_in_force, strength) - objective[j];
    };
    auto find_reach = [&](std::size_t j) {
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        if (!(stranger_gain(j, 0.0) >= 0.0f)) return -1.0;
        if (stranger_gain(j, kInfinity) >= 0.0f) return kInfinity;
        // Non-negative doubles order as their bits do.
        std::uint64_t low = 0;  // the gain is at least 0 here
        std::uint64_t high;     // and not here
        std::memcpy(&high, &kInfinity, sizeof high);
        while (high - low > 1) {
            const std::uint64_t middle = low + (high - low) / 2;
            double strength;
            std::memcpy(&strength, &middle, sizeof strength);
            (stranger_gain(j, strength) >= 0.0f ? low : high) = middle;
        }
        double found;
        std::memcpy(&found, &low, sizeof found);
        return found;
    };
    auto refresh = [&](std::size_t j) {
        const auto index = static_cast<std::int32_t>(j);
        objective[j] = scores[j].objective();
        fully_annotated[j] = scores[j].fully_annotated();
        float if_unannotated =
            scores[j].objective_with_unannotated_stranger(degree_in_force, strength_in_force) - objective[j];
        float if_annotated = fully_annotated[j] && overlap_counts ? 0.0f - objective[j] : if_unannotated;
        if (weighted && fully_annotated[j] && overlap_counts && !(scores[j].strength_total() + strength_in_force > 0.0)) {
            if_annotated = std::numeric_limits<float>::quiet_NaN();
        }
        // As bounds, a NaN (a complex of strength 0) says nothing.
        if (bounded) {
            reach[j] = find_reach(j);
            if (std::isnan(if_unannotated)) if_unannotated = kUnbounded;
            if (std::isnan(if_annotated)) if_annotated = kUnbounded;
        }
        if (bounded) {
            // A fully annotated complex's gain with an annotated stranger
            // does not depend on the strength.
            const double annotated_reach =
                fully_annotated[j] && overlap_counts ? std::numeric_limits<double>::infinity() : reach[j];
            bounded_if_unannotated.set(index, gain_if_unannotated[j], if_unannotated, reach[j]);
            bounded_if_annotated.set(index, gain_if_annotated[j], if_annotated, annotated_reach);
        } else {
            accepting_if_unannotated.set(index, gain_if_unannotated[j], if_unannotated);
            accepting_if_annotated.set(index, gain_if_annotated[j], if_annotated);
        }
        gain_if_unannotated[j] = if_unannotated;
        gain_if_annotated[j] = if_annotated;
    };

    // Complexes scored in full for the outlier at hand.
    std::vector<char> special(complex_count, 0);
    std::vector<std::int32_t> specials;
    for (ProteinId x : complexes.outlier) {
        const double strength = weighted ? network.strength[static_cast<std::size_t>(x)] : 0.0;
        if (bounded) {
            // The bounds are the gains at strength 0, set once.
            if (strength_in_force != 0.0) {
                strength_in_force = 0.0;
                for (std::size_t j = 0; j < complex_count; ++j) refresh(j);
            }
        } else if (network.degree(x) != degree_in_force || strength != strength_in_force) {
            degree_in_force = network.degree(x);
            strength_in_force = strength;
            for (std::size_t j = 0; j < complex_count; ++j) refresh(j);
        }
        touches.find(network, x);
        const bool x_annotated = go.annotated(x);

        // The usual gain does not hold where x shares a term with every
        // member of a fully annotated complex, or has partners in one where
        // the overlap is -1: those are scored in full.
        for (std::int32_t j : specials) special[static_cast<std::size_t>(j)] = 0;
        specials.clear();
        for (std::int32_t j : touches.partnered()) {
            if (!overlap_counts || !x_annotated || !fully_annotated[static_cast<std::size_t>(j)]) specials.push_back(j);
        }
        if (x_annotated && overlap_counts) {
            for (std::int32_t j : touches.touched()) {
                if (fully_annotated[static_cast<std::size_t>(j)]) specials.push_back(j);
            }
        }
        for (std::int32_t j : specials) special[static_cast<std::size_t>(j)] = 1;

        // The winner has the highest gain of at least 0 and, among equal
        // gains, the lowest index: what a pass in increasing index that
        // replaces the best only on a strictly greater gain would keep.
        float best_gain = 0.0f;
        auto excluded = [&](std::int32_t j) { return special[static_cast<std::size_t>(j)] != 0; };
        std::int32_t target = -1;
        if (bounded) {
            // The usual gains at x's own strength.
            auto exact = [&](std::int32_t j) {
                const auto slot = static_cast<std::size_t>(j);
                if (x_annotated && fully_annotated[slot] && overlap_counts) {
                    return scores[slot].strength_total() + strength > 0.0 ? 0.0f - objective[slot]
                                                                           : std::numeric_limits<float>::quiet_NaN();
                }
                if (strength > reach[slot]) return std::numeric_limits<float>::quiet_NaN();
                return stranger_gain(slot, strength);
            };
            target = (x_annotated ? bounded_if_annotated : bounded_if_unannotated).best(excluded, exact, strength, best_gain);
        } else {
            target = (x_annotated ? accepting_if_annotated : accepting_if_unannotated).best(excluded, best_gain);
        }
        for (std::int32_t j : specials) {
            const auto slot = static_cast<std::size_t>(j);
            const bool by_terms = overlap_counts && x_annotated && fully_annotated[slot];
            const float with_x = by_terms ? scores[slot].objective_with(x, touches.inside(j), touches.shared_terms(j))
                                          : scores[slot].objective_with(x, touches.inside(j));
            const float gain = with_x - objective[slot];
            if (!(gain >= 0.0f)) continue;
            if (target < 0 || gain > best_gain || (gain == best_gain && j < target)) {
                target = j;
                best_gain = gain;
            }
        }
        if (target < 0) {
            complexes.outlier1.push_back(x);
            transcript.text("\n outlier1:");
            transcript.integer(x);
            continue;
        }
        // Against the complexes as they stand: the next outlier sees x as a
        // member of its complex.
        const auto chosen = static_cast<std::size_t>(target);
        scores[chosen].append(x);
        refresh(chosen);
        touches.update(scores[chosen]);
    }
}

}  // namespace ppi
