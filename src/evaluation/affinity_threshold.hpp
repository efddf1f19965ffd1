// Whether the neighbourhood affinity NA(P, R) = |P∩R|² / (|P|·|R|) of a pair
// reaches a threshold, decided on integers so the boundary is exact.
#pragma once

#include <cstdint>
#include <string>

namespace ppi {

// The threshold stands for the shortest decimal that reads back as the same
// double: the decimal the user typed, whenever it had at most 15 significant
// digits. So 0.2 means 2/10 exactly, and a pair with |P∩R| = 1, |P| = 1,
// |R| = 5 reaches it, where the double 0.2 (a little above 2/10) would not
// be reached.
class AffinityThreshold {
public:
    explicit AffinityThreshold(double threshold);

    // NA >= threshold for a pair that shares `shared` proteins. A pair that
    // shares none never reaches any threshold, so a threshold of 0 or below
    // means "shares a protein"; NaN and thresholds above 1 are never reached
    // (NA <= 1 because shared <= min(|P|, |R|)).
    bool reached(std::uint64_t shared, std::uint64_t predicted_size, std::uint64_t reference_size) const noexcept;

    // The decimal compared against, in its shortest form ("0.2", "1e-05").
    const std::string& decimal() const noexcept { return decimal_; }

private:
    enum class Kind { any_overlap, never, ratio };

    Kind kind_ = Kind::never;
    // kind_ == ratio: threshold = digits_ / 10^scale_, 0 < threshold <= 1.
    std::uint64_t digits_ = 0;
    int scale_ = 0;
    std::string decimal_;
};

}  // namespace ppi
