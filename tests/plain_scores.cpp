#include "plain_scores.hpp"

#include <gmpxx.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace ppi::testing {

namespace {

// The exact value of a float; +infinity stands for 2^128, one step past the
// largest float, so that the overflow threshold falls halfway between them
// as IEEE rounding has it.
mpq_class exact(float value) {
    if (std::isinf(value)) return mpq_class(mpz_class(1) << 128);
    return mpq_class(static_cast<double>(value));  // mpq_set_d is exact, and so is the widening
}

bool even_significand(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 1u) == 0;
}

// The float nearest to q >= 0, ties to the even significand, +infinity past
// the range. The rounding is decided by comparing exact distances, not by
// any hardware rounding, so it is the single correct rounding whatever way
// the program reaches it. get_d() truncates to a double, and the float
// nearest to that double is at most one step from the answer, so the answer
// is one of three candidates.
float nearest_float(const mpq_class& q) {
    if (q == 0) return 0.0f;
    const float guess = static_cast<float>(q.get_d());
    const float candidates[] = {std::nextafter(guess, 0.0f), guess,
                                std::nextafter(guess, std::numeric_limits<float>::infinity())};
    float best = candidates[0];
    mpq_class best_distance = abs(q - exact(best));
    for (float candidate : candidates) {
        const mpq_class distance = abs(q - exact(candidate));
        if (distance < best_distance || (distance == best_distance && even_significand(candidate))) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

mpq_class quotient(const mpz_class& numerator, const mpz_class& denominator) {
    mpq_class q(numerator, denominator);
    q.canonicalize();
    return q;
}

}  // namespace

PlainAnnotations plain_annotations(std::string_view go_text, const Network& network, bool unique_pairs) {
    std::map<std::string_view, ProteinId> ids;
    for (ProteinId p = 0; p < network.protein_count(); ++p) ids.emplace(network.name(p), p);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < go_text.size()) {
        if (std::isspace(static_cast<unsigned char>(go_text[i]))) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < go_text.size() && !std::isspace(static_cast<unsigned char>(go_text[i]))) ++i;
        words.push_back(go_text.substr(start, i - start));
    }

    const auto proteins = static_cast<std::size_t>(network.protein_count());
    PlainAnnotations go;
    go.terms.resize(proteins);
    go.pair_count.assign(proteins, 0);
    for (std::size_t w = 0; w + 1 < words.size(); w += 2) {
        const auto id = ids.find(words[w]);
        if (id != ids.end()) ++go.terms[static_cast<std::size_t>(id->second)][std::string(words[w + 1])];
    }
    for (std::size_t p = 0; p < proteins; ++p) {
        for (auto& [term, times] : go.terms[p]) {
            if (unique_pairs) times = 1;
            go.pair_count[p] += times;
        }
    }
    return go;
}

// Every ordered pair of list positions: a self pair never counts, since a
// position is never paired with itself.
float PlainScores::modularity(std::span<const ProteinId> members) const {
    if (weighted_) {
        mpq_class inside = 0;
        mpq_class strengths = 0;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const auto row = static_cast<std::size_t>(members[i]);
            for (std::size_t k = network_.offsets[row]; k < network_.offsets[row + 1]; ++k) {
                const mpq_class weight(network_.weights[k]);  // exact
                strengths += weight;
                for (std::size_t j = 0; j < members.size(); ++j) {
                    if (j != i && network_.neighbours[k] == members[j]) inside += weight;
                }
            }
        }
        if (strengths == 0) {
            // 0/0 as the processor divides it at run time (on x86-64 a NaN
            // with its sign bit set), for a list whose weights are all 0.
            volatile float zero = 0.0f;
            return zero / zero;
        }
        return nearest_float(inside / strengths);
    }
    long inside = 0;
    long degrees = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        for (std::size_t j = 0; j < members.size(); ++j) {
            if (i == j) continue;
            const auto row = network_.neighbours_of(members[i]);
            for (ProteinId partner : row) inside += partner == members[j] ? 1 : 0;
        }
        degrees += network_.degree(members[i]);
    }
    if (degrees == 0) return inside == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    return nearest_float(quotient(inside, degrees));
}

// A term that the n members carry m1, ..., mn times adds m1*...*mn to the
// common count, exactly, however large. A list of one has no intersection.
std::optional<float> PlainScores::overlap(std::span<const ProteinId> members) const {
    for (ProteinId p : members) {
        if (go_.pair_count[static_cast<std::size_t>(p)] == 0) return std::nullopt;
    }
    if (members.size() < 2) return 0.0f;
    mpz_class common = 0;
    for (const auto& [term, times] : go_.terms[static_cast<std::size_t>(members[0])]) {
        mpz_class product = static_cast<unsigned long>(times);
        bool everyone = true;
        for (std::size_t k = 1; k < members.size() && everyone; ++k) {
            const auto& own = go_.terms[static_cast<std::size_t>(members[k])];
            const auto it = own.find(term);
            if (it == own.end()) {
                everyone = false;
            } else {
                product *= static_cast<unsigned long>(it->second);
            }
        }
        if (everyone) common += product;
    }
    std::uint64_t smallest = go_.pair_count[static_cast<std::size_t>(members[0])];
    for (ProteinId p : members) smallest = std::min(smallest, go_.pair_count[static_cast<std::size_t>(p)]);
    return nearest_float(quotient(common, static_cast<unsigned long>(smallest)));
}

// Both powers straight from the C library's pow on the float widened to
// double, every time: the last bit of pow is the library's, the same for the
// program. The product is a double product rounded once to float, as the
// objective is defined; pow(0, e) is 0 for e above 0 and pow(x, 0) is 1 for
// every x, so no case needs a shortcut.
float PlainScores::objective(std::span<const ProteinId> members) const {
    const double network_factor = std::pow(static_cast<double>(modularity(members)), modularity_exponent_);
    const std::optional<float> go = overlap(members);
    if (!go) return static_cast<float>(network_factor);
    return static_cast<float>(network_factor * std::pow(static_cast<double>(*go), overlap_exponent_));
}

float PlainScores::gain(std::span<const ProteinId> list, ProteinId x) const {
    std::vector<ProteinId> with(list.begin(), list.end());
    with.push_back(x);
    const float with_x = objective(with);
    const float without_x = objective(list);
    return with_x - without_x;
}

}  // namespace ppi::testing
