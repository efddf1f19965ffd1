#include "app/detection_run.hpp"

#include "detection/growth.hpp"
#include "detection/outliers.hpp"
#include "detection/seed_pairs.hpp"
#include "network/degree_groups.hpp"
#include "network/loader.hpp"
#include "export/final_report.hpp"
#include "io/transcript.hpp"

namespace ppi {

DetectionOutcome run_detection(const Network& network, const GoAnnotations& go,
                               const std::vector<std::vector<std::string_view>>& references,
                               const DetectionSettings& settings, Transcript& transcript) {
    print_network_section(network, transcript);
    DegreeGroups groups = build_degree_groups(network, settings.min_degree, transcript);
    std::vector<std::vector<ProteinId>> seeds =
        form_initial_complexes(groups, network, go, settings.exponents, transcript);
    DetectionOutcome outcome{grow_complexes(groups, seeds, network, go, settings.exponents, transcript), {}, {}};
    reassign_outliers(outcome.complexes, network, go, settings.exponents, transcript);
    outcome.final_complexes = outcome.complexes.member_lists();
    report_final_complexes(outcome.final_complexes, outcome.complexes.outlier1, transcript);
    outcome.evaluation = evaluate_complexes(references, outcome.final_complexes, network, transcript);
    return outcome;
}

}  // namespace ppi
