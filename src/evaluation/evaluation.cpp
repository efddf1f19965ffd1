/*
 * Scores predicted complexes against reference complexes given as name lists. evaluate maps every
 * protein to its complex, then for each reference counts the names it shares with each complex it
 * touches and tests that count over the product of sizes against 0.02. It records which references
 * and which predicted complexes matched, and derives precision, recall and F-measure from those
 * counts. The evaluate_complexes overloads parse the optional reference text, call evaluate and
 * print the figures.
 */
#include "evaluation/evaluation.hpp"

#include <algorithm>

#include "objective/big_count.hpp"
#include "io/transcript.hpp"

namespace ppi {

namespace {

// A quotient of two counts rounded once to single precision. A zero
// denominator divides at run time, so 0/0 is the processor's NaN, as the
// C library then prints it.
float ratio(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) {
        volatile float zero = 0.0f;
        return static_cast<float>(numerator) / zero;
    }
    return quotient_to_float(static_cast<std::uint64_t>(numerator), static_cast<std::uint64_t>(denominator));
}

constexpr double kMatchThreshold = 0.02;

}  // namespace

Evaluation evaluate(const std::vector<std::vector<std::string_view>>& references,
                    const std::vector<std::vector<ProteinId>>& complexes, const Network& network) {
    Evaluation evaluation;
    // Index of each protein's complex, or -1 when it lies in none.
    std::vector<std::int32_t> complex_of(static_cast<std::size_t>(network.protein_count()), -1);
    for (std::size_t j = 0; j < complexes.size(); ++j) {
        for (ProteinId p : complexes[j]) complex_of[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(j);
    }
    std::vector<bool> listed(complexes.size(), false);
    // Per-complex shared counts are reused across references; each touched count is reset before
    // the next reference.
    std::vector<std::int64_t> shared(complexes.size(), 0);
    std::vector<std::int32_t> touched;

    for (const auto& names : references) {
        ++evaluation.reference_count;
        // Count the shared names per complex; only touched complexes can match.
        touched.clear();
        for (std::string_view name : names) {
            ProteinId p = network.proteins.find(name);
            if (p == NameIndex::kAbsent) continue;
            std::int32_t j = complex_of[static_cast<std::size_t>(p)];
            if (j < 0) continue;
            // A complex enters touched only when its count first leaves zero, so it appears once
            // per reference.
            if (shared[static_cast<std::size_t>(j)]++ == 0) touched.push_back(j);
        }
        // Sorting makes complexes first matched by the same reference enter matched_cluster by
        // ascending index.
        std::sort(touched.begin(), touched.end());
        bool matched = false;
        // r counts names as listed, including repeats and names absent from the network.
        const auto r = static_cast<std::int64_t>(names.size());
        for (std::int32_t j : touched) {
            const auto size = static_cast<std::int64_t>(complexes[static_cast<std::size_t>(j)].size());
            // Example: shared 2, r 5, size 10 gives 2/50 = 0.04, a match; shared 1 gives 1/50,
            // whose single-precision value lies just below the double 0.02, so no match.
            const float overlap = ratio(shared[static_cast<std::size_t>(j)], r * size);
            // Reset before the threshold test, so counts that fail it are cleared too.
            shared[static_cast<std::size_t>(j)] = 0;
            if (!(static_cast<double>(overlap) >= kMatchThreshold)) continue;
            // A reference adds one to matched_complex however many complexes it matches.
            if (!matched) {
                matched = true;
                ++evaluation.matched_complex;
            }
            // listed keeps a complex matched by several references from entering matched_cluster
            // twice.
            if (!listed[static_cast<std::size_t>(j)]) {
                listed[static_cast<std::size_t>(j)] = true;
                evaluation.matched_cluster.push_back(j);
            }
        }
    }

    // With no complexes this is 0/0, so precision is NaN.
    evaluation.precision = ratio(static_cast<std::int64_t>(evaluation.matched_cluster.size()),
                                 static_cast<std::int64_t>(complexes.size()));
    evaluation.recall = ratio(evaluation.matched_complex, evaluation.reference_count);
    const auto precision = static_cast<double>(evaluation.precision);
    const auto recall = static_cast<double>(evaluation.recall);
    // When precision and recall are both 0, this double division 0/0 yields NaN.
    evaluation.f_measure = static_cast<float>((2.0 * precision * recall) / (precision + recall));
    return evaluation;
}

Evaluation evaluate_complexes(const std::optional<std::string_view>& reference_text,
                              const std::vector<std::vector<ProteinId>>& complexes, const Network& network,
                              Transcript& transcript) {
    // Absent reference text becomes an empty list, so every count stays zero.
    return evaluate_complexes(
        reference_text ? parse_reference_complexes(*reference_text) : std::vector<std::vector<std::string_view>>{},
        complexes, network, transcript);
}

Evaluation evaluate_complexes(const std::vector<std::vector<std::string_view>>& references,
                              const std::vector<std::vector<ProteinId>>& complexes, const Network& network,
                              Transcript& transcript) {
    transcript.text("\n\n_______________________ Evaluation ________________________________");
    Evaluation evaluation = evaluate(references, complexes, network);
    for (std::int32_t j : evaluation.matched_cluster) {
        transcript.text("\n MATCHED CLUSTERS : ");
        transcript.integer(j);
    }
    transcript.text("\n precision =");
    transcript.real(evaluation.precision);
    transcript.text("\n true complexes =");
    transcript.integer(evaluation.reference_count);
    transcript.text("\n recall =");
    transcript.real(evaluation.recall);
    transcript.text("\n f_measure =");
    transcript.real(evaluation.f_measure);
    return evaluation;
}

}  // namespace ppi
