#include "detection/outliers.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#include "report/transcript.hpp"

namespace ppi {

namespace {

// For each outlier only the complexes it touches need a full score: those
// where every member shares one of its terms (an index from term to such
// complexes finds them). Against any other complex whose
// members are all annotated, an annotated outlier brings no common term, so
// the complex with it has overlap 0 and objective exactly 0, whatever its
// modularity: the gain is -objective, below 0 unless the objective is 0.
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

    // The touched complexes in increasing index, with x's partners in each
    // and the terms of x that each shares with all its members.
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

        // Count the shared terms per complex, lay the complexes out in index
        // order, then fill each one's range in the order of x's terms.
        std::span<const TermCount> terms = go_.terms_of(x);
        for (const TermCount& tc : terms) {
            for (std::int32_t j : holders_[tc.term]) {
                if (shared_count_[static_cast<std::size_t>(j)]++ == 0) list_.push_back(j);
            }
        }
        std::sort(list_.begin(), list_.end());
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
    bool is_touched(std::int32_t j) const noexcept { return slot_[static_cast<std::size_t>(j)] >= 0; }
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
    std::vector<std::int32_t> list_;         // complexes sharing a term with x, ascending
    std::vector<std::int32_t> partnered_;    // complexes holding a partner of x
    std::vector<std::size_t> range_start_;   // per entry of list_, its range in shared_
    std::vector<std::size_t> fill_;
    std::vector<TermCount> shared_;
};

}  // namespace

void reassign_outliers(Complexes& complexes, const Network& network, const GoAnnotations& go,
                       Transcript& transcript) {
    complexes.outlier1.clear();
    std::vector<ComplexScore>& scores = complexes.new_complexes;
    const std::size_t complex_count = scores.size();
    TouchFinder touches(complexes, go, go.term_total);

    // Read-outs of every complex in flat arrays, refreshed when one changes.
    std::vector<float> objective(complex_count);
    std::vector<char> fully_annotated(complex_count);
    // Complexes with an unannotated member: their gain never reduces to
    // -objective, so every outlier scores them. Among the rest, an untouched
    // complex accepts (with gain 0) only when its objective is 0; the lowest
    // such index is all that can matter.
    std::vector<std::int32_t> partly_annotated;
    std::set<std::int32_t> zero_objective;
    auto refresh = [&](std::size_t j) {
        objective[j] = scores[j].objective();
        fully_annotated[j] = scores[j].fully_annotated();
        const auto index = static_cast<std::int32_t>(j);
        if (objective[j] == 0.0f) {
            zero_objective.insert(index);
        } else {
            zero_objective.erase(index);
        }
        auto at = std::lower_bound(partly_annotated.begin(), partly_annotated.end(), index);
        if (!fully_annotated[j] && (at == partly_annotated.end() || *at != index)) partly_annotated.insert(at, index);
    };
    for (std::size_t j = 0; j < complex_count; ++j) refresh(j);

    std::vector<std::int32_t> scored;
    for (ProteinId x : complexes.outlier) {
        touches.find(network, x);
        const bool x_annotated = go.annotated(x);
        // The objective of complex j with x: in full where x shares a term
        // with it or, when the overlap is -1, where x has partners in it;
        // otherwise one of the two shortcuts above.
        auto objective_with_x = [&](std::int32_t j) {
            const auto slot = static_cast<std::size_t>(j);
            const ComplexScore& complex = scores[slot];
            if (x_annotated && fully_annotated[slot]) {
                return touches.is_touched(j) ? complex.objective_with(x, touches.inside(j), touches.shared_terms(j))
                                             : 0.0f;
            }
            return touches.is_partnered(j) ? complex.objective_with(x, touches.inside(j))
                                           : complex.objective_with_unannotated_stranger(network.degree(x));
        };

        scored.clear();
        if (!x_annotated || partly_annotated.size() * 4 > complex_count) {
            for (std::size_t j = 0; j < complex_count; ++j) scored.push_back(static_cast<std::int32_t>(j));
        } else {
            std::merge(touches.touched().begin(), touches.touched().end(), partly_annotated.begin(),
                       partly_annotated.end(), std::back_inserter(scored));
            scored.erase(std::unique(scored.begin(), scored.end()), scored.end());
            for (std::int32_t j : zero_objective) {
                if (touches.is_touched(j)) continue;
                scored.insert(std::lower_bound(scored.begin(), scored.end(), j), j);
                break;
            }
        }

        // In increasing complex index; only a strictly greater gain replaces
        // the best, so the lowest index wins among equal gains.
        std::int32_t target = -1;
        float best_gain = 0.0f;
        for (std::int32_t j : scored) {
            const float gain = objective_with_x(j) - objective[static_cast<std::size_t>(j)];
            if (!(gain >= 0.0f)) continue;
            if (target < 0 || gain > best_gain) {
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
        scores[static_cast<std::size_t>(target)].append(x);
        refresh(static_cast<std::size_t>(target));
        touches.update(scores[static_cast<std::size_t>(target)]);
    }
}

}  // namespace ppi
