#include "app/run.hpp"

#include <optional>

#include "detection/growth.hpp"
#include "detection/outliers.hpp"
#include "detection/seed_pairs.hpp"
#include "network/degree_groups.hpp"
#include "network/input_error.hpp"
#include "network/loader.hpp"
#include "objective/go_annotations.hpp"
#include "report/atomic_file.hpp"
#include "report/evaluation.hpp"
#include "report/final_report.hpp"
#include "report/output_error.hpp"
#include "report/transcript.hpp"

namespace ppi {

namespace {

void message(std::FILE* err, const std::string& text) { std::fprintf(err, "ppi-complexes: %s\n", text.c_str()); }

// The reference file is optional: when it does not exist the evaluation runs
// on no reference complexes. One that exists but cannot be read is an error.
std::optional<FileBytes> read_optional(const std::string& path) {
    if (!file_exists(path)) return std::nullopt;
    return read_file(path);
}

}  // namespace

int run(const RunOptions& options, std::FILE* out, std::FILE* err) {
    try {
        // Every input is read and checked before anything is printed.
        Network network = load_network(options.ppi_path);
        GoOptions go_options;
        go_options.unique_pairs = options.unique_annotations;
        GoAnnotations go = load_annotations(options.go_path, network, go_options);
        std::optional<FileBytes> reference = read_optional(options.reference_path);
        check_writable(options.output_path);

        if (options.warnings && network.protein_count() == 0) {
            message(err, "warning: " + options.ppi_path + " holds no interaction pairs");
        }

        Transcript transcript(out, !options.quiet);
        print_network_section(network, transcript);
        DegreeGroups groups = build_degree_groups(network, transcript);
        std::vector<std::vector<ProteinId>> seeds = form_initial_complexes(groups, network, go, transcript);
        Complexes complexes = grow_complexes(groups, seeds, network, go, transcript);
        reassign_outliers(complexes, transcript);
        const std::vector<std::vector<ProteinId>> final_complexes = complexes.member_lists();
        report_final_complexes(final_complexes, complexes.outlier1, network, options.output_path, transcript);
        std::optional<std::string_view> reference_text;
        if (reference) reference_text = std::string_view(reference->data(), reference->size());
        evaluate_complexes(reference_text, final_complexes, network, transcript);
        if (!transcript.flush()) {
            message(err, "cannot write the transcript to standard output");
            return kExitFailure;
        }
        return kExitSuccess;
    } catch (const InputError& error) {
        message(err, error.what());
    } catch (const OutputError& error) {
        message(err, error.what());
    } catch (const std::bad_alloc&) {
        message(err, "out of memory");
    }
    return kExitFailure;
}

}  // namespace ppi
