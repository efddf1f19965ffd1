#include "objective/objective.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "objective/modularity.hpp"
#include "objective/overlap.hpp"

namespace ppi {

// pow of a single-precision value widened to double, remembered by the
// value's bits: detection asks for the same few thousand quotients over and
// over, and a remembered result is the very result pow gives. A run scores
// with one exponent per factor; another exponent starts the memo afresh.
class PowerMemo {
public:
    double operator()(float base, double exponent) {
        if (exponent != exponent_) [[unlikely]] restart(exponent);
        std::uint32_t key;
        std::memcpy(&key, &base, sizeof key);
        Entry& entry = entries_[(key * 2654435761u) >> (32 - kBits)];
        if (!entry.filled || entry.key != key) {
            entry = Entry{key, true, std::pow(static_cast<double>(base), exponent_)};
        }
        return entry.value;
    }

private:
    [[gnu::noinline]] void restart(double exponent) {
        entries_.fill(Entry{});
        exponent_ = exponent;
    }

    static constexpr int kBits = 12;
    struct Entry {
        std::uint32_t key = 0;
        bool filled = false;
        double value = 0.0;
    };
    double exponent_ = 0.0;
    std::array<Entry, std::size_t{1} << kBits> entries_{};
};

// One per thread, so that scoring stays free of shared mutable state.
thread_local PowerMemo modularity_power;
thread_local PowerMemo overlap_power;

// pow(+0, y) is +0 for every y > 0, so a zero factor needs no call; and a
// finite non-negative factor times +0 is +0. pow(x, 0) is 1 for every x, so
// an exponent of 0 needs no call either, and a zero quotient then gives 1,
// not 0. These shortcuts give the same bits as the full formula, NaN and
// infinity included (the first is taken only for finite values).
float objective_value(float modularity, float overlap, const Exponents& exponents) {
    if (exponents.overlap > 0.0 && overlap == 0.0f && std::isfinite(modularity) && modularity >= 0.0f) return 0.0f;
    double network_factor = 1.0;
    if (exponents.modularity > 0.0) {
        network_factor =
            static_cast<double>(modularity) == 0.0 ? 0.0 : modularity_power(modularity, exponents.modularity);
    }
    if (overlap == kUnannotated || exponents.overlap == 0.0) return static_cast<float>(network_factor);
    return static_cast<float>(network_factor * overlap_power(overlap, exponents.overlap));
}

float obj_func(std::span<const ProteinId> members, const Network& network, const GoAnnotations& go,
               const Scoring& scoring) {
    const float overlap = overlap_func(members, go);
    const float modularity = scoring.weighted ? weighted_mod_func(members, network) : mod_func(members, network);
    return objective_value(modularity, overlap, scoring.exponents);
}

float add_gain(std::span<const ProteinId> list, ProteinId x, const Network& network, const GoAnnotations& go,
               const Scoring& scoring) {
    std::vector<ProteinId> with(list.begin(), list.end());
    with.push_back(x);
    const float with_x = obj_func(with, network, go, scoring);
    const float without_x = obj_func(list, network, go, scoring);
    return with_x - without_x;
}

}  // namespace ppi
