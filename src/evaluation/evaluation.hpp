// Evaluation against reference complexes: a predicted and a reference complex
// match when the names they share, over the product of their sizes, exceed
// 1/50; precision, recall and F-measure follow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.hpp"
#include "network/reference_set.hpp"

namespace ppi {

class Transcript;

// The rule in words, for the outputs that show these figures beside the
// standard measures (evaluation/metrics.hpp).
inline constexpr const char* kLenientRule =
    "the transcript's lenient rule: predicted complex P matches reference R when |P∩R| / (|P|·|R|) >= 0.02 "
    "(single precision; |R| counts names as listed); precision = matched predicted / predicted, recall = matched "
    "references / references, F = 2PR / (P + R)";

struct Evaluation {
    std::vector<std::int32_t> matched_cluster;  // predicted complexes that matched, in order of first match
    std::int64_t matched_complex = 0;           // reference complexes that matched
    std::int64_t reference_count = 0;
    float precision = 0.0f;
    float recall = 0.0f;
    float f_measure = 0.0f;
};

// The complexes must be disjoint, as detection leaves them (every protein in
// at most one complex): a name is looked up once and counts for one complex.
Evaluation evaluate(const std::vector<std::vector<std::string_view>>& references,
                    const std::vector<std::vector<ProteinId>>& complexes, const Network& network);

// Prints the Evaluation section; `reference_text` has no value when the
// reference file does not exist (every figure then follows from zero counts).
Evaluation evaluate_complexes(const std::optional<std::string_view>& reference_text,
                              const std::vector<std::vector<ProteinId>>& complexes, const Network& network,
                              Transcript& transcript);
// The same for reference complexes already parsed (none when the file is missing).
Evaluation evaluate_complexes(const std::vector<std::vector<std::string_view>>& references,
                              const std::vector<std::vector<ProteinId>>& complexes, const Network& network,
                              Transcript& transcript);

}  // namespace ppi
