#include "app/run.hpp"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <span>
#include <unistd.h>

#include "app/complex_selection.hpp"
#include "app/detection_run.hpp"
#include "app/identifier_choice.hpp"
#include "app/inputs.hpp"
#include "app/input_warnings.hpp"
#include "app/network_input.hpp"
#include "app/record_outputs.hpp"
#include "app/report_page.hpp"
#include "export/edge_list_file.hpp"
#include "export/json_document.hpp"
#include "app/run_files.hpp"
#include "detection/pieces.hpp"
#include "io/input_summary.hpp"
#include "network/reference_set.hpp"
#include "io/input_error.hpp"
#include "network/loader.hpp"
#include "io/text_file.hpp"
#include "network/go_annotations.hpp"
#include "output/atomic_file.hpp"
#include "evaluation/evaluation.hpp"
#include "export/final_report.hpp"
#include "evaluation/metrics.hpp"
#include "output/output_error.hpp"
#include "io/transcript.hpp"
#include "stats/run_record.hpp"

namespace ppi {

namespace {

// Paths and option values go into messages as the user gave them: any byte a
// terminal could take for a control sequence is shown as \xNN here, the one
// place where a message reaches standard error.
void message(std::FILE* err, const std::string& text) {
    std::fprintf(err, "ppi-complexes: %s\n", printable_text(text).c_str());
}

bool metrics_wanted(const RunOptions& options) { return !options.metrics_path.empty(); }


}  // namespace

int run(const RunOptions& given, std::FILE* out, std::FILE* err) {
    const auto started = std::chrono::steady_clock::now();
    // The options as given, and the id columns chosen for the files that
    // offer several: the outputs record what was read.
    RunOptions options = given;
    // Before anything is read: an output must never overwrite an input or
    // another output, whatever names lead to them.
    if (const std::optional<std::string> clash = file_clash(run_files(options), options.quiet)) {
        message(err, *clash);
        return kExitUsage;
    }
    try {
        // Every input is read and checked, and every output shown to be
        // writable, before anything is printed.
        RunSummary summary;
        InputSummary network_summary;
        network_summary.role = "ppi";
        FileBytes ppi_bytes = read_file(options.ppi_path, options.input_limits, &network_summary);
        NetworkIdChoice id_choice = choose_network_id(options, std::string_view(ppi_bytes.data(), ppi_bytes.size()));
        options.network = id_choice.network;
        NetworkInput ppi_input = network_input(options, std::move(ppi_bytes), network_summary);
        Network& network = ppi_input.network;
        if (!options.write_network_path.empty()) check_pair_file_names(network, options.ppi_path);
        summary.inputs.push_back(std::move(network_summary));
        const std::optional<AliasInput> aliases = read_alias_input(options, network);
        const AliasTable* alias_table = aliases ? &aliases->table : nullptr;
        const AnnotationInput annotations =
            id_choice.read_inputs
                ? annotation_input(options, network, alias_table, std::move(id_choice.go), id_choice.go_summary)
                : read_annotation_input(options, network, alias_table);
        network.labels.merge(annotations.labels, network.proteins.names());
        if (aliases) network.labels.merge(aliases->table.labels, network.proteins.names());
        const GoAnnotations& go = annotations.go;
        // One reading shared by the evaluation, the warnings and the metrics.
        const ReferenceInput reference =
            id_choice.read_inputs ? reference_input(options, network, alias_table, std::move(id_choice.reference),
                                                    id_choice.reference_summary)
                                  : read_reference_input(options, network, alias_table);
        const ReferenceSet& references = reference.set;
        if (!reference.chosen_id.empty()) options.reference_id = reference.chosen_id;
        if (aliases) summary.inputs.push_back(aliases->summary);
        summary.inputs.push_back(annotations.summary);
        if (reference.exists) summary.inputs.push_back(reference.summary);
        const std::optional<GoTermNames> term_names = read_term_names(options, summary);
        for (const NamedFile& output : run_files(options).outputs) check_writable(output.path, output.standard_stream);
        std::optional<long long> report_date;
        if (!options.report_path.empty()) report_date = report_epoch(options);

        if (options.warnings) {
            // What each downloaded format held, then the warnings.
            for (const std::string* report :
                 {static_cast<const std::string*>(&id_choice.report), static_cast<const std::string*>(&ppi_input.report),
                  aliases ? &aliases->report : nullptr, &annotations.report, &reference.choice_report,
                  &reference.report}) {
                if (report && !report->empty()) message(err, *report);
            }
        }
        // The record keeps the warnings even when they are not shown.
        if (options.warnings || record_wanted(options)) {
            AliasRecovery recovery;
            recovery.used = aliases.has_value();
            recovery.annotated_proteins = annotations.recovered_proteins;
            recovery.reference_names = reference.recovered_names;
            const std::string_view pairs_text = annotations.pairs_format ? annotations.text() : std::string_view();
            for (std::string& warning : input_warnings(options, network, pairs_text, go,
                                                       reference.exists ? &references.members : nullptr, recovery,
                                                       annotations.mismatch)) {
                if (options.warnings) message(err, "warning: " + warning);
                summary.warnings.push_back(std::move(warning));
            }
        }

        Transcript transcript(out, !options.quiet);
        const DetectionSettings& detection = options.detection;
        const DetectionOutcome outcome = run_detection(network, go, references.members, detection, transcript);
        const Complexes& complexes = outcome.complexes;
        const std::vector<std::vector<ProteinId>>& final_complexes = outcome.final_complexes;
        const Evaluation& evaluation = outcome.evaluation;
        // The transcript is complete before an output may follow it on
        // standard output (/dev/stdout) or the metrics on standard error.
        // A transcript that did not reach standard output (a full disk) fails
        // the run before any output is written: no output replaces a former
        // one without the transcript that goes with it.
        if (!transcript.flush()) {
            message(err, "cannot write the transcript to standard output");
            return kExitFailure;
        }

        // The complexes the outputs show: the detection's, or with
        // --split-pieces and --min-size its pieces and those large enough.
        // The transcript above stays the record of the detection itself.
        std::optional<ComplexSelection> selection;
        std::optional<Complexes> selected_scores;
        const std::vector<std::vector<ProteinId>>* shown = &final_complexes;
        const Complexes* shown_scores = &complexes;
        Evaluation shown_evaluation = evaluation;
        if (selection_wanted(options)) {
            ShownSelection selected = select_shown(options, outcome, network, references.members);
            selection = std::move(selected.selection);
            shown = &selection->complexes;
            shown_evaluation = selected.evaluation;
            // Said only when it changed something: otherwise every output is
            // as without the options (and --metrics - keeps standard error).
            const bool changed = selection->split != 0 || selection->dropped != 0;
            if (options.warnings && changed) message(err, selection_text(options, *selection));
        }

        // Every output is written at once, at the end: a failure or an
        // interruption leaves every former output as it was. "-" means
        // standard output (standard error for the metrics), written through
        // the descriptor: `out` and `err` are flushed by now.
        const std::string results = results_text(*shown, network);
        std::vector<OutputFile> outputs{{options.output_path, results}};
        if (!options.write_network_path.empty()) {
            outputs.push_back({options.write_network_path, {}, 1, [&network, &ppi_input](const OutputSink& put) {
                                   put(edge_list_text(network, ppi_input.edges));
                               }});
        }
        // The record is built only for the outputs that show it.
        std::optional<RunRecord> record;
        std::string json_text;
        std::string page;
        if (record_wanted(options)) {
            if (selection) {
                selected_scores = score_selection(*shown, complexes, network, go, detection.scoring());
                shown_scores = &*selected_scores;
            }
            const RunInputs inputs{network, go, references, reference.exists, term_names ? &*term_names : nullptr};
            const ShownComplexes shown_complexes{*shown_scores, *shown, shown_evaluation,
                                                 selection ? std::span<const ProteinId>(selection->left_out)
                                                           : std::span<const ProteinId>()};
            record = build_run_record(options, std::move(summary), inputs, shown_complexes);
            if (selection) record->selection = selection_counts(options, *selection);
            // The report embeds the JSON document: made once for both.
            const bool report_wanted = !options.report_path.empty();
            if (report_wanted) json_text = json_document(*record, network);
            const RecordOutputSources sources{*record, network, go, report_wanted ? &json_text : nullptr};
            add_record_outputs(options, sources, outputs);
            if (report_wanted) {
                const ReportRun report{options, network, go, references.members, started, report_date};
                page = report_page(*record, report, json_text);
                outputs.push_back({options.report_path, page});
            }
        }
        std::string metrics;
        if (metrics_wanted(options)) {
            metrics = metrics_tsv(references.members, *shown, network, options.metrics);
            outputs.push_back({options.metrics_path, metrics, STDERR_FILENO});
        }
        std::fflush(err);
        write_outputs(outputs);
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
