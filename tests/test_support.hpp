// Small helpers shared by the unit tests: networks and annotations built
// from text, and random inputs for the property tests.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "network/loader.hpp"
#include "network/go_annotations.hpp"

namespace ppi::testing {

inline Network network_from(std::string_view text) {
    return parse_network(FileBytes(text.begin(), text.end()), "ppi.txt");
}

inline GoAnnotations annotations_from(std::string_view text, const Network& network) {
    return parse_annotations(text, network, "go.txt");
}

// Float bits, so that equality is checked bit for bit (NaN included).
inline std::uint32_t bits(float value) {
    std::uint32_t out;
    static_assert(sizeof out == sizeof value);
    __builtin_memcpy(&out, &value, sizeof out);
    return out;
}

struct RandomInput {
    std::string ppi;
    std::string go;
};

// A random network of `proteins` named P0.. with about `mean_degree`
// partners each, some repeated and self pairs; annotations drawn from a
// small pool of terms so members share terms, with repeated pairs (up to
// max_repeat rows of one pair) and about one protein in eight unannotated.
inline RandomInput random_input(std::mt19937_64& rng, int proteins, int mean_degree, int terms, int max_repeat) {
    RandomInput input;
    std::uniform_int_distribution<int> pick(0, proteins - 1);
    const int pairs = proteins * mean_degree / 2;
    for (int i = 0; i < pairs; ++i) {
        int a = pick(rng);
        int b = (rng() % 50 == 0) ? a : pick(rng);
        input.ppi += "P" + std::to_string(a) + "\tP" + std::to_string(b) + "\n";
    }
    std::uniform_int_distribution<int> term_pick(0, terms - 1);
    std::uniform_int_distribution<int> count_pick(1, 4);
    std::uniform_int_distribution<int> repeat_pick(1, max_repeat);
    for (int p = 0; p < proteins; ++p) {
        if (rng() % 8 == 0) continue;
        int count = count_pick(rng);
        for (int k = 0; k < count; ++k) {
            std::string row = "P" + std::to_string(p) + "\tGO:" + std::to_string(1000000 + term_pick(rng)) + "\n";
            int repeats = (rng() % 3 == 0) ? repeat_pick(rng) : 1;
            for (int r = 0; r < repeats; ++r) input.go += row;
        }
    }
    // A few rows for proteins outside the network, which must be ignored.
    input.go += "NOTINNET\tGO:1000000\n";
    return input;
}

}  // namespace ppi::testing
