#include "detection/outliers.hpp"

#include <algorithm>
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
    TouchFinder(const Complexes& complexes, const GoAnnotations& go, std::size_t term_total)
        : complexes_(complexes), go_(go), holders_(term_total), common_(complexes.new_complexes.size()),
          inside_(complexes.new_complexes.size(), 0), shared_count_(complexes.new_complexes.size(), 0),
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

    // The complexes x touches, with x's partners in each and the terms of x
    // that each shares with all its members.
    void find(const Network& network, ProteinId x) {
        for (std::int32_t j : list_) slot_[static_cast<std::size_t>(j)] = -1;
        for (std::int32_t j : partnered_) inside_[static_cast<std::size_t>(j)] = 0;
        list_.clear();
        partnered_.clear();
        for (ProteinId y : network.neighbours_of(x)) {
            std::int32_t j = complexes_.membership->complex_of[static_cast<std::size_t>(y)];
            if (j == Membership::kNone || y == x) continue;
            if (inside_[static_cast<std::size_t>(j)]++ == 0) partnered_.push_back(j);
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
    std::int64_t inside(std::int32_t j) const noexcept { return inside_[static_cast<std::size_t>(j)]; }

private:
    const Complexes& complexes_;
    const GoAnnotations& go_;
    std::vector<std::vector<std::int32_t>> holders_;  // term -> complexes whose members all carry it
    std::vector<std::vector<TermId>> common_;         // complex -> its common terms, ascending
    std::vector<std::int64_t> inside_;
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

void reassign_outliers(Complexes& complexes, const Network& network, const GoAnnotations& go,
                       const Exponents& exponents, Transcript& transcript) {
    complexes.outlier1.clear();
    std::vector<ComplexScore>& scores = complexes.new_complexes;
    const std::size_t complex_count = scores.size();
    TouchFinder touches(complexes, go, go.term_total);

    // What an outlier gains in complex j when it neither interacts with a
    // member nor shares a term with all of them. With every member and the
    // outlier annotated, the complex with it scores 0 and the gain is
    // -objective; otherwise its overlap is -1 and the objective depends on
    // the outlier's degree alone. Outliers come group by group, so the degree
    // changes seldom; a complex's entries change only when it takes a member.
    // With a GO exponent of 0 the overlap no longer matters: the objective
    // with a stranger is the unannotated one, and every complex holding a
    // partner must be scored in full.
    const bool overlap_counts = exponents.overlap > 0.0;
    std::vector<float> objective(complex_count);
    std::vector<char> fully_annotated(complex_count);
    std::vector<float> gain_if_annotated(complex_count, -1.0f);
    std::vector<float> gain_if_unannotated(complex_count, -1.0f);
    AcceptingComplexes accepting_if_annotated;
    AcceptingComplexes accepting_if_unannotated;
    std::int32_t degree_in_force = -1;
    auto refresh = [&](std::size_t j) {
        const auto index = static_cast<std::int32_t>(j);
        objective[j] = scores[j].objective();
        fully_annotated[j] = scores[j].fully_annotated();
        const float if_unannotated = scores[j].objective_with_unannotated_stranger(degree_in_force) - objective[j];
        const float if_annotated = fully_annotated[j] && overlap_counts ? 0.0f - objective[j] : if_unannotated;
        accepting_if_unannotated.set(index, gain_if_unannotated[j], if_unannotated);
        accepting_if_annotated.set(index, gain_if_annotated[j], if_annotated);
        gain_if_unannotated[j] = if_unannotated;
        gain_if_annotated[j] = if_annotated;
    };

    // Complexes scored in full for the outlier at hand.
    std::vector<char> special(complex_count, 0);
    std::vector<std::int32_t> specials;
    for (ProteinId x : complexes.outlier) {
        if (network.degree(x) != degree_in_force) {
            degree_in_force = network.degree(x);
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
        const AcceptingComplexes& accepting = x_annotated ? accepting_if_annotated : accepting_if_unannotated;
        std::int32_t target =
            accepting.best([&](std::int32_t j) { return special[static_cast<std::size_t>(j)] != 0; }, best_gain);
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
