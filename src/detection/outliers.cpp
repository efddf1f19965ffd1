#include "detection/outliers.hpp"

#include <algorithm>
#include <iterator>
#include <set>

#include "report/transcript.hpp"

namespace ppi {

namespace {

// For each outlier only the complexes it touches need a full score: those
// where every member shares one of its terms. Against any other complex whose
// members are all annotated, an annotated outlier brings no common term, so
// the complex with it has overlap 0 and objective exactly 0, whatever its
// modularity: the gain is -objective, below 0 unless the objective is 0.
class TouchFinder {
public:
    TouchFinder(const Complexes& complexes, const GoAnnotations& go, std::size_t term_total)
        : complexes_(complexes), go_(go), holders_(term_total), inside_(complexes.new_complexes.size(), 0),
          touched_(complexes.new_complexes.size(), false) {
        // Common term sets only shrink as outliers join, so this index stays a
        // superset; a complex that lost the term is scored in full anyway.
        for (const ComplexScore& complex : complexes.new_complexes) {
            for (TermId term : complex.common_terms()) {
                holders_[term].push_back(complex.index());
            }
        }
    }

    // The touched complexes in increasing index, with x's partners in each.
    void find(const Network& network, ProteinId x) {
        for (std::int32_t j : list_) touched_[static_cast<std::size_t>(j)] = false;
        for (std::int32_t j : partnered_) inside_[static_cast<std::size_t>(j)] = 0;
        list_.clear();
        partnered_.clear();
        for (ProteinId y : network.neighbours_of(x)) {
            std::int32_t j = complexes_.membership->complex_of[static_cast<std::size_t>(y)];
            if (j == Membership::kNone || y == x) continue;
            if (inside_[static_cast<std::size_t>(j)]++ == 0) partnered_.push_back(j);
        }
        if (go_.annotated(x)) {
            for (TermCount tc : go_.terms_of(x)) {
                for (std::int32_t j : holders_[tc.term]) {
                    if (!touched_[static_cast<std::size_t>(j)]) {
                        touched_[static_cast<std::size_t>(j)] = true;
                        list_.push_back(j);
                    }
                }
            }
        }
        std::sort(list_.begin(), list_.end());
    }

    const std::vector<std::int32_t>& touched() const noexcept { return list_; }
    bool is_touched(std::int32_t j) const noexcept { return touched_[static_cast<std::size_t>(j)]; }
    std::int64_t inside(std::int32_t j) const noexcept { return inside_[static_cast<std::size_t>(j)]; }

private:
    const Complexes& complexes_;
    const GoAnnotations& go_;
    std::vector<std::vector<std::int32_t>> holders_;
    std::vector<std::int64_t> inside_;
    std::vector<bool> touched_;
    std::vector<std::int32_t> list_;       // complexes that may share a term with x
    std::vector<std::int32_t> partnered_;  // complexes holding a partner of x
};

}  // namespace

void reassign_outliers(Complexes& complexes, const Network& network, const GoAnnotations& go,
                       Transcript& transcript) {
    complexes.outlier1.clear();
    std::vector<ComplexScore>& scores = complexes.new_complexes;
    TouchFinder touches(complexes, go, go.term_total);

    // Complexes scored in full for every outlier: those with an unannotated
    // member, whose gain never reduces to -objective. Among the rest, an
    // untouched complex accepts (with gain 0) only when its objective is 0;
    // the lowest such index is all that can matter.
    std::vector<std::int32_t> always_scored;
    std::set<std::int32_t> zero_objective;
    for (const ComplexScore& complex : scores) {
        if (!complex.fully_annotated()) always_scored.push_back(complex.index());
        if (complex.objective() == 0.0f) zero_objective.insert(complex.index());
    }

    std::vector<std::int32_t> scored;
    for (ProteinId x : complexes.outlier) {
        touches.find(network, x);
        scored.clear();
        if (go.annotated(x)) {
            std::merge(touches.touched().begin(), touches.touched().end(), always_scored.begin(),
                       always_scored.end(), std::back_inserter(scored));
            scored.erase(std::unique(scored.begin(), scored.end()), scored.end());
            for (std::int32_t j : zero_objective) {
                if (touches.is_touched(j)) continue;
                scored.insert(std::lower_bound(scored.begin(), scored.end(), j), j);
                break;
            }
        } else {
            // Every complex with x has overlap -1: all need their score.
            for (const ComplexScore& complex : scores) scored.push_back(complex.index());
        }

        // In increasing complex index; only a strictly greater gain replaces
        // the best, so the lowest index wins among equal gains.
        ComplexScore* target = nullptr;
        float best_gain = 0.0f;
        for (std::int32_t j : scored) {
            ComplexScore& complex = scores[static_cast<std::size_t>(j)];
            const float gain = complex.objective_with(x, touches.inside(j)) - complex.objective();
            if (!(gain >= 0.0f)) continue;
            if (target == nullptr || gain > best_gain) {
                target = &complex;
                best_gain = gain;
            }
        }
        if (target == nullptr) {
            complexes.outlier1.push_back(x);
            transcript.text("\n outlier1:");
            transcript.integer(x);
            continue;
        }
        // Against the complexes as they stand: the next outlier sees x as a
        // member of its complex.
        const bool was_zero = target->objective() == 0.0f;
        target->append(x);
        if (was_zero != (target->objective() == 0.0f)) {
            if (was_zero) {
                zero_objective.erase(target->index());
            } else {
                zero_objective.insert(target->index());
            }
        }
        if (!go.annotated(x) && !std::binary_search(always_scored.begin(), always_scored.end(), target->index())) {
            always_scored.insert(std::lower_bound(always_scored.begin(), always_scored.end(), target->index()),
                                 target->index());
        }
    }
}

}  // namespace ppi
