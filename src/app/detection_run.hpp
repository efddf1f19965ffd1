// The phases of a run between reading and writing: degree groups, seed
// pairs, growth, the outliers' second chance, the final complexes and their
// evaluation, each printing its section of the transcript. The command line
// and the Python module both run them through this one function.
#pragma once

#include <string_view>
#include <vector>

#include "detection/complexes.hpp"
#include "detection/settings.hpp"
#include "network/network.hpp"
#include "network/go_annotations.hpp"
#include "evaluation/evaluation.hpp"

namespace ppi {

class Transcript;

struct DetectionOutcome {
    Complexes complexes;                                  // as growth and the outliers left them
    std::vector<std::vector<ProteinId>> final_complexes;  // complexes.member_lists()
    Evaluation evaluation;                                // against the references given
};

// Runs detection on `network` with `go` and the run's settings, and
// evaluates the final complexes against `references` (none when the
// reference file is missing). Every section from PROTEINS to Evaluation goes
// to `transcript`.
DetectionOutcome run_detection(const Network& network, const GoAnnotations& go,
                               const std::vector<std::vector<std::string_view>>& references,
                               const DetectionSettings& settings, Transcript& transcript);

}  // namespace ppi
