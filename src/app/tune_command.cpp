/*
 * Runs the tune subcommand: tune's own options are split from the rest, the rest is parsed as a
 * run's command line, run outputs are refused and the table and page paths are checked for clashes
 * before anything is read. The grid is read first because it decides whether the network is read
 * with weights; the network, aliases, GO annotations (counted both plain and unique from one read)
 * and reference follow. The default setting is appended to the grid when absent, every setting is
 * scored over K folds with a progress line, and the table and optional page are written together
 * before a summary is printed.
 */
#include "app/identifier_choice.hpp"
#include "app/tune_command.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/inputs.hpp"
#include "app/network_input.hpp"
#include "app/options.hpp"
#include "app/report_page.hpp"
#include "app/run_files.hpp"
#include "app/tune_page.hpp"
#include "io/input_file.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"
#include "output/atomic_file.hpp"
#include "output/output_error.hpp"
#include "tuning/tune.hpp"

namespace ppi {

namespace {

// Paths and values echoed in a message are shown escaped, as in a run.
void message(std::FILE* err, const std::string& text) {
    // Only the program name prefixes these messages, unlike usage(); they carry input, output and
    // clash errors, which already name the file.
    std::fprintf(err, "ppi-complexes: %s\n", printable_text(text).c_str());
}

// Returns kExitUsage so a caller can write `return usage(err, ...)` in one step.
int usage(std::FILE* err, const std::string& text) {
    std::fprintf(err, "ppi-complexes: tune: %s\nTry 'ppi-complexes tune --help' for more information.\n",
                 printable_text(text).c_str());
    return kExitUsage;
}

// Filled by split_arguments; run_args keeps the original pointers for parse_command_line, while
// shown_args keeps copies for the command lines printed later.
struct TuneArguments {
    std::string grid_path;  // empty: the default grid
    std::string table_path = "tuning.tsv";
    std::string report_path;  // empty: no page
    std::uint32_t folds = 5;
    std::uint64_t seed = 1;
    TuningMetric metric = TuningMetric::na_f;
    // Resolved in run_tune to std::thread::hardware_concurrency(), or 1 when that reports 0.
    unsigned jobs = 0;  // 0: one per processor
    std::vector<const char*> run_args;  // everything else, for the run's own options
    std::vector<std::string> shown_args;  // the run's options, for the command line printed at the end
    bool help = false;
};

// The whole text must parse: from_chars stops at the first stray character, so "5x" fails on
// `end`, "" fails on empty, and "-3" fails for an unsigned type; the parsed value must also be at
// least `least`.
template <typename Number>
bool whole_number(std::string_view text, Number& value, Number least) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= least;
}

// Takes tune's own options out of the arguments; the rest are the run's.
std::optional<std::string> split_arguments(std::span<const char* const> args, TuneArguments& tune) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> attached;
        // Only a long option is split at "=": "--folds=3" gives name "--folds" and value "3". A
        // run option such as "--ppi=a.txt" is split too, but is passed on whole as args[i].
        if (arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            if (equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                attached = arg.substr(equals + 1);
            }
        } else if (arg.starts_with("-j") && arg.size() > 2) {
            name = "-j";
            attached = arg.substr(2);
        }
        const bool own = name == "--grid" || name == "--tuning" || name == "--folds" || name == "--seed" ||
                         name == "--metric" || name == "--jobs" || name == "-j" || name == "--report";
        // Help is noted and the scan goes on, so a bad option later in the list still ends in a
        // usage error rather than the help text.
        if (arg == "-h" || arg == "--help") {
            tune.help = true;
            continue;
        }
        // Checked by name, so "--min-degree=4" is refused as well as "--min-degree 4".
        if (name == "--min-degree" || name == "--exponents" || name == "--unique-annotations" ||
            name == "--split-pieces" || name == "--min-size" || name == "--weights") {
            return "option '" + std::string(name) + "' is a dimension of the grid; give the settings in --grid FILE";
        }
        // Any other argument passes through unchanged, in order; only tune's own options consume
        // the following argument here.
        if (!own) {
            tune.run_args.push_back(args[i]);
            tune.shown_args.emplace_back(arg);
            continue;
        }
        // An attached value is used even when empty ("--grid="), which the empty checks below
        // reject; a separate value is taken as is, even one starting with "-".
        std::string_view value;
        if (attached) {
            value = *attached;
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return "option '" + std::string(name) + "' needs a value";
        }
        // Built once for every own option; printable_name escapes the value so a control character
        // cannot reach the terminal raw.
        const std::string invalid = "invalid value '" + printable_name(value) + "' for option '" + std::string(name) + "'";
        if (name == "--grid") {
            if (value.empty()) return "option '--grid' needs a value";
            tune.grid_path = value;
        } else if (name == "--tuning") {
            if (value.empty()) return "option '--tuning' needs a value";
            tune.table_path = value;
        } else if (name == "--report") {
            if (value.empty()) return "option '--report' needs a value";
            tune.report_path = value;
        } else if (name == "--folds") {
            // whole_number enforces the lower bound of 2; the upper bound of 1000 is checked here.
            if (!whole_number<std::uint32_t>(value, tune.folds, 2) || tune.folds > 1000) {
                return invalid + " (a whole number from 2 to 1000)";
            }
        } else if (name == "--seed") {
            // Any 64-bit value is taken, 0 included.
            if (!whole_number<std::uint64_t>(value, tune.seed, 0)) return invalid + " (a whole number)";
        } else if (name == "--metric") {
            if (value == "na_f") {
                tune.metric = TuningMetric::na_f;
            } else if (value == "accuracy") {
                tune.metric = TuningMetric::accuracy;
            } else if (value == "mmr") {
                tune.metric = TuningMetric::mmr;
            } else {
                return invalid + " (na_f, accuracy or mmr)";
            }
        } else {
            if (!whole_number<unsigned>(value, tune.jobs, 1) || tune.jobs > 1024) {
                return invalid + " (a whole number from 1 to 1024)";
            }
        }
    }
    return std::nullopt;
}

// The outputs of a run have no meaning here: tune writes its table (and
// its own page, --report).
std::optional<std::string> refused_output(const RunOptions& options) {
    // "--report" is not listed: tune takes that option itself and writes its own page there.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--tsv", &options.tsv_path},         {"--json", &options.json_path},
        {"--graphml", &options.graphml_path}, {"--clusters", &options.clusters_path},
        {"--metrics", &options.metrics_path},
        {"--write-network", &options.write_network_path},
    };
    for (const auto& [name, path] : outputs) {
        if (!path->empty()) return std::string("option '") + name + "' is not taken here: tune writes its table (--tuning FILE)";
    }
    // Compared with a default-constructed RunOptions, so only an --output that differs from the
    // default is caught; either way output_path is replaced by the table path afterwards.
    if (options.output_path != RunOptions{}.output_path) {
        return "option '--output' is not taken here: tune writes its table (--tuning FILE)";
    }
    return std::nullopt;
}

// A word as a POSIX shell reads it back.
std::string shell_word(std::string_view word) {
    // A word made only of these characters needs no quoting; anything else, the empty word
    // included, is wrapped in single quotes.
    const bool plain = !word.empty() && word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                               "0123456789_./:=,+-@%") == std::string_view::npos;
    if (plain) return std::string(word);
    std::string quoted = "'";
    for (char c : word) {
        // A single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
        // 'it'\''s'.
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// Six fixed decimals, e.g. 0.5 gives "0.500000"; NaN is spelled "nan" here rather than left to
// printf's own rendering.
std::string figure_text(double value) {
    if (std::isnan(value)) return "nan";
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6f", value);
    return digits;
}

struct Spread {
    double mean = 0.0;
    double sd = 0.0;  // sample standard deviation
};

// Mean and sample standard deviation (divided by n - 1); empty input gives 0 and 0, and one value
// gives sd 0. Example: {0.4, 0.6} has mean 0.5, squares 0.02, sd sqrt(0.02 / 1) ≈ 0.141421.
Spread spread_of(const std::vector<double>& values) {
    Spread spread;
    if (values.empty()) return spread;
    for (double v : values) spread.mean += v;
    spread.mean /= static_cast<double>(values.size());
    if (values.size() > 1) {
        double squares = 0.0;
        for (double v : values) squares += (v - spread.mean) * (v - spread.mean);
        spread.sd = std::sqrt(squares / static_cast<double>(values.size() - 1));
    }
    return spread;
}

// The tune command as given, for the page (which escapes it itself).
std::string tune_command_line(std::span<const char* const> args) {
    // Every argument as given, tune's own options included, each quoted by shell_word.
    std::string line = "ppi-complexes tune";
    for (const char* arg : args) {
        line += ' ';
        line += shell_word(arg);
    }
    return line;
}

// The command line that runs `setting` with the inputs given to tune: words
// shown as `shown` makes them (printable on a terminal, or whole for the page).
template <typename Shown>
std::string setting_command(const TuneArguments& tune, const TuningSetting& setting, Shown shown) {
    // The run options given to tune are passed through `shown` and then quoted; the setting's own
    // words from setting_arguments are appended unquoted.
    std::string command = "ppi-complexes";
    for (const std::string& word : tune.shown_args) {
        command += ' ';
        command += shell_word(shown(word));
    }
    for (const std::string& word : setting_arguments(setting)) {
        command += ' ';
        command += word;
    }
    return command;
}

std::string setting_text(const TuningSetting& setting) {
    // The setting's words joined by single spaces, with no program name or inputs.
    std::string text;
    for (const std::string& word : setting_arguments(setting)) text += (text.empty() ? "" : " ") + word;
    return text;
}

// One row per setting; `choosable` settings come first (a default setting
// added for comparison follows them).
std::string tuning_table(const std::vector<TuningSetting>& grid, std::size_t choosable, const TuningOutcome& outcome,
                         std::uint32_t folds) {
    // Header columns: setting, its five dimensions, the number of complexes, the score on all
    // references, then a train and test pair per fold; with folds = 2 that is fold1_train,
    // fold1_test, fold2_train, fold2_test.
    std::string table =
        "setting\tmin_degree\texponents\tunique_annotations\tsplit_pieces\tweights\tcomplexes\tall";
    for (std::uint32_t k = 1; k <= folds; ++k) {
        table += "\tfold" + std::to_string(k) + "_train\tfold" + std::to_string(k) + "_test";
    }
    table += "\tchosen_for_folds\tbest_on_all\n";
    for (std::size_t s = 0; s < grid.size(); ++s) {
        const TuningSetting& setting = grid[s];
        // Indexed by the same position as `grid`, and train and test are read for each of the
        // `folds` folds.
        const SettingScores& scores = outcome.scores[s];
        auto cell = [&table](std::string_view text) {
            table += '\t';
            table += text;
        };
        // Settings are numbered from 1; any row past `choosable` is the appended default and is
        // labelled "default" instead.
        table += s < choosable ? std::to_string(s + 1) : std::string("default");
        cell(std::to_string(setting.detection.min_degree));
        // Printed as "modularity,overlap", matching the M,G form a grid file takes.
        cell(shortest_decimal(setting.detection.exponents.modularity) + "," +
             shortest_decimal(setting.detection.exponents.overlap));
        cell(setting.unique_annotations ? "yes" : "no");
        cell(setting.split_pieces ? "yes" : "no");
        cell(setting.detection.weights ? "yes" : "no");
        cell(std::to_string(scores.complexes));
        cell(figure_text(scores.all));
        for (std::uint32_t k = 0; k < folds; ++k) {
            cell(figure_text(scores.train[k]));
            cell(figure_text(scores.test[k]));
        }
        std::string chosen;
        for (std::uint32_t k = 0; k < folds; ++k) {
            // Lists the 1-based folds this setting was chosen for: with chosen = {2, 0, 2} and s =
            // 2 the cell reads "1,3"; a setting never chosen shows "-".
            if (outcome.chosen[k] == s) chosen += (chosen.empty() ? "" : ",") + std::to_string(k + 1);
        }
        cell(chosen.empty() ? std::string("-") : chosen);
        cell(outcome.chosen_on_all == s ? "yes" : "no");
        table += '\n';
    }
    return table;
}

// Reports tuning progress on the error stream: on a terminal one line is rewritten in place;
// elsewhere a separate line is printed at most every 10 s; the finishing call always prints the
// total time.
class ProgressLine {
public:
    // Whether the stream is a terminal is decided once, at construction.
    explicit ProgressLine(std::FILE* err) : err_(err), terminal_(isatty(fileno(err)) == 1) {}

    void operator()(std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        const double elapsed = std::chrono::duration<double>(now - started_).count();
        // The finishing call clears the rewritten line on a terminal and prints the count and
        // elapsed seconds on a line of its own.
        if (done == total) {
            if (terminal_) std::fputs("\r\033[K", err_);
            std::fprintf(err_, "ppi-complexes: tune: %zu settings in %.1f s\n", total, elapsed);
            return;
        }
        // Off a terminal, a line every 10 s at most.
        if (!terminal_ && now - last_line_ < std::chrono::seconds(10)) return;
        // Updated only when a line is printed, so the 10 s gap is measured from the last printed
        // line.
        last_line_ = now;
        // Time per finished setting times the settings left: 10 of 40 done after 20 s gives 2 s *
        // 30 = 60 s; with none done yet the estimate is 0.
        const double left = done == 0 ? 0.0 : elapsed / static_cast<double>(done) * static_cast<double>(total - done);
        // On a terminal the line starts with a carriage return and erase-line sequence and has no
        // newline, so the next call overwrites it.
        std::fprintf(err_, "%sppi-complexes: tune: %zu of %zu settings, about %.0f s left%s", terminal_ ? "\r\033[K" : "",
                     done, total, left, terminal_ ? "" : "\n");
        // Flushed because a terminal line ends without a newline and might otherwise sit in the
        // buffer.
        std::fflush(err_);
    }

private:
    std::FILE* err_;
    bool terminal_;
    // Timing starts when the object is built, after the inputs have been read.
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    // Starting equal to started_ means that off a terminal no line is printed during the first 10
    // s.
    std::chrono::steady_clock::time_point last_line_ = started_;
};

}  // namespace

// Returns kExitUsage for option and file-clash errors found before reading, kExitFailure for
// input, output or memory failures and for a failed final flush, kExitSuccess otherwise.
int run_tune(std::span<const char* const> args, std::FILE* out, std::FILE* err) {
    // Passed to the page as the start of the whole command, reading included.
    const auto started = std::chrono::steady_clock::now();
    TuneArguments tune;
    if (const std::optional<std::string> error = split_arguments(args, tune)) return usage(err, *error);
    // Help is printed only once all of tune's own options parsed; a failed write or flush yields a
    // failure status.
    if (tune.help) return std::fputs(tune_help_text(), out) >= 0 && std::fflush(out) == 0 ? kExitSuccess : kExitFailure;
    CommandLine line = parse_command_line(tune.run_args);
    if (line.action == CommandLine::Action::usage_error) return usage(err, line.error);
    // Any action other than a run (help or version among the run's options) is refused here.
    if (line.action != CommandLine::Action::run) return usage(err, "--version and --help are options of the program");
    RunOptions& options = line.options;
    if (const std::optional<std::string> refused = refused_output(options)) return usage(err, *refused);
    // Setting the table and page as the run's outputs lets file_clash check them against every
    // input and against each other.
    options.output_path = tune.table_path;
    options.report_path = tune.report_path;
    // Quiet is passed as true, so the check that an output on standard output would mix with a
    // transcript does not apply here.
    if (const std::optional<std::string> clash = file_clash(run_files(options), true)) {
        message(err, *clash);
        return kExitUsage;
    }

    try {
        std::vector<TuningSetting> grid;
        if (!tune.grid_path.empty()) {
            // Read under the same input limits as the run's other inputs.
            const FileBytes bytes = read_file(tune.grid_path, options.input_limits);
            grid = parse_grid(std::string_view(bytes.data(), bytes.size()), tune.grid_path);
        }
        // A grid that asks for weights has the network read as --weights
        // reads it (weights required, none negative); the default grid
        // adds the weighted settings when the network has usable weights.
        options.detection.weights = std::any_of(grid.begin(), grid.end(),
                                                [](const TuningSetting& setting) { return setting.detection.weights; });
        std::optional<long long> report_date;
        if (!tune.report_path.empty()) {
            // The environment value is used only when a page is asked for, and overrides the
            // option's value.
            if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) options.source_date_epoch = epoch;
            report_date = report_epoch(options);
        }
        InputSummary network_summary;
        network_summary.role = "ppi";
        // The network summary is filled by the read and later becomes the first entry of the
        // page's input list.
        FileBytes ppi_bytes = read_file(options.ppi_path, options.input_limits, &network_summary);
        // When the identifier choice had to read the GO and reference files itself, read_inputs is
        // set and those bytes are reused below instead of read again.
        NetworkIdChoice id_choice = choose_network_id(options, std::string_view(ppi_bytes.data(), ppi_bytes.size()));
        options.network = id_choice.network;
        NetworkInput ppi_input = network_input(options, std::move(ppi_bytes), network_summary);
        // Cleared once the network is read: each setting carries its own weights flag.
        options.detection.weights = false;
        const Network& network = ppi_input.network;
        // Weighted variants join the default grid only when the network has weights and none is
        // negative.
        if (tune.grid_path.empty()) {
            grid = default_grid(network.weighted() && std::all_of(network.weights.begin(), network.weights.end(),
                                                                  [](double weight) { return weight >= 0.0; }));
        }
        const std::optional<AliasInput> aliases = read_alias_input(options, network);
        const AliasTable* alias_table = aliases ? &aliases->table : nullptr;
        // The GO file is read once and counted both ways.
        options.unique_annotations = false;
        // Read with unique_annotations off; the same bytes are then parsed again with it on, so
        // the flag must be set before each call.
        const AnnotationInput annotations =
            id_choice.read_inputs
                ? annotation_input(options, network, alias_table, std::move(id_choice.go), id_choice.go_summary)
                : read_annotation_input(options, network, alias_table);
        options.unique_annotations = true;
        const AnnotationInput unique_annotations =
            annotation_input(options, network, alias_table, annotations.bytes, annotations.summary);
        // The page shows the labels a run would: the network's, the GAF's, the alias table's.
        ppi_input.network.labels.merge(annotations.labels, network.proteins.names());
        // Alias labels are merged after the GO file's.
        if (aliases) ppi_input.network.labels.merge(aliases->table.labels, network.proteins.names());
        const ReferenceInput reference =
            id_choice.read_inputs ? reference_input(options, network, alias_table, std::move(id_choice.reference),
                                                    id_choice.reference_summary)
                                  : read_reference_input(options, network, alias_table);
        // A reference identifier chosen while reading replaces the option's value.
        if (!reference.chosen_id.empty()) options.reference_id = reference.chosen_id;
        // A missing reference file or one with no complexes ends the command as an input error.
        if (!reference.exists || reference.set.members.empty()) {
            throw InputError(options.reference_path + ": tune needs reference complexes to score the settings against");
        }
        // Each fold needs at least one reference complex: 4 references with --folds 5 is refused.
        if (reference.set.members.size() < tune.folds) {
            throw InputError(options.reference_path + ": " + std::to_string(reference.set.members.size()) +
                             " reference complexes cannot fill " + std::to_string(tune.folds) + " folds (--folds)");
        }
        // Checked before the tuning, which may run long, so an unwritable table path fails early.
        check_writable(tune.table_path);
        // The names of GO terms serve the page alone.
        RunSummary summary;
        summary.inputs.push_back(network_summary);
        if (aliases) summary.inputs.push_back(aliases->summary);
        summary.inputs.push_back(annotations.summary);
        summary.inputs.push_back(reference.summary);
        std::optional<GoTermNames> term_names;
        if (!tune.report_path.empty()) {
            term_names = read_term_names(options, summary);
            // The page path is checked only when a page is asked for.
            check_writable(tune.report_path);
        }
        if (options.warnings) {
            // The cast gives the braced list one element type; a null entry, for absent aliases,
            // is skipped, as is any empty report.
            for (const std::string* report : {static_cast<const std::string*>(&id_choice.report), static_cast<const std::string*>(&ppi_input.report),
                                              aliases ? &aliases->report : nullptr, &annotations.report,
                                              &reference.choice_report, &reference.report}) {
                if (report && !report->empty()) message(err, *report);
            }
        }

        // The program's default setting is always scored, for comparison;
        // when the grid lacks it, it is scored last and never chosen.
        const std::size_t choosable = grid.size();
        const TuningSetting default_setting;
        bool default_in_grid = false;
        std::size_t default_index = 0;
        for (std::size_t s = 0; s < grid.size(); ++s) {
            // A default equal to a grid setting is scored once, as that setting, and stays
            // choosable.
            if (grid[s] == default_setting) {
                default_in_grid = true;
                default_index = s;
                break;
            }
        }
        std::vector<TuningSetting> evaluated = grid;
        if (!default_in_grid) {
            default_index = evaluated.size();
            evaluated.push_back(default_setting);
        }

        TuningPlan plan;
        plan.grid = evaluated;
        plan.folds = tune.folds;
        plan.seed = tune.seed;
        plan.metric = tune.metric;
        // plan.choosable tells the tuning which settings may be chosen, so an appended default is
        // scored but never picked.
        plan.jobs = tune.jobs != 0 ? tune.jobs : std::max(1u, std::thread::hardware_concurrency());
        plan.choosable = choosable;
        // Both annotation versions go in, so each setting can use the plain or the unique count.
        const TuningInputs inputs{network, annotations.go, unique_annotations.go, reference.set.members, options.metrics};
        ProgressLine progress(err);
        const TuningOutcome outcome =
            run_tuning(inputs, plan, [&](std::size_t done, std::size_t total) { progress(done, total); });

        const std::string table = tuning_table(evaluated, choosable, outcome, tune.folds);

        std::vector<double> held_out;
        std::vector<double> default_figures;
        for (std::uint32_t k = 0; k < tune.folds; ++k) {
            // For each fold, the test score of the setting chosen on the other folds, and the
            // default's test score on that same fold.
            held_out.push_back(outcome.scores[outcome.chosen[k]].test[k]);
            default_figures.push_back(outcome.scores[default_index].test[k]);
        }
        const std::string key(metric_key(tune.metric));
        const Spread tuned = spread_of(held_out);
        const Spread plain = spread_of(default_figures);
        // The setting that scored best on all references, used for the printed command and the
        // page.
        const TuningSetting& best = evaluated[outcome.chosen_on_all];
        const std::string command =
            setting_command(tune, best, [](const std::string& word) { return printable_name(word); });

        // The table and the page are written together, or neither.
        std::vector<OutputFile> outputs{OutputFile{tune.table_path, table}};
        std::string page;
        if (!tune.report_path.empty()) {
            std::vector<std::string> commands;
            // Commands only for the grid's own settings, not for an appended default.
            for (std::size_t s = 0; s < choosable; ++s) {
                commands.push_back(setting_command(tune, evaluated[s], [](const std::string& word) { return word; }));
            }
            TuneFigures figures;
            figures.metric = key;
            figures.folds = tune.folds;
            figures.seed = tune.seed;
            figures.references = reference.set.members.size();
            figures.grid = tuned_settings(evaluated, choosable, outcome, commands);
            figures.held_out_mean = tuned.mean;
            figures.held_out_sd = tuned.sd;
            figures.default_mean = plain.mean;
            figures.default_sd = plain.sd;
            // The whole tune command, its own options included, for the page to show.
            figures.tune_command = tune_command_line(args);
            const TunePageRun run{options,
                                  network,
                                  annotations.go,
                                  unique_annotations.go,
                                  reference,
                                  std::move(summary),
                                  term_names ? &*term_names : nullptr,
                                  started,
                                  report_date};
            page = tune_page(run, best, figures);
            outputs.push_back(OutputFile{tune.report_path, page});
        }
        write_outputs(outputs);
        // The count printed is choosable, so an appended default is not counted among the
        // settings.
        std::fprintf(out,
                     "tuning: %zu settings, %u folds of %zu reference complexes (seed %llu), metric %s\n"
                     "held-out %s: %s +- %s (mean +- sd over the folds of the setting chosen on the other folds)\n"
                     "default setting on the same folds: %s +- %s\n"
                     "best on all references (in-sample, so optimistic): %s with %s\n"
                     "command: %s\n"
                     "table: %s\n%s",
                     choosable, tune.folds, reference.set.members.size(), static_cast<unsigned long long>(tune.seed),
                     key.c_str(), key.c_str(), figure_text(tuned.mean).c_str(), figure_text(tuned.sd).c_str(),
                     figure_text(plain.mean).c_str(), figure_text(plain.sd).c_str(),
                     figure_text(outcome.scores[outcome.chosen_on_all].all).c_str(), setting_text(best).c_str(),
                     command.c_str(), printable_name(tune.table_path).c_str(),
                     tune.report_path.empty() ? "" : ("report: " + printable_name(tune.report_path) + "\n").c_str());
        // A failed flush of the summary turns success into failure.
        return std::fflush(out) == 0 ? kExitSuccess : kExitFailure;
    } catch (const InputError& error) {
        message(err, error.what());
    } catch (const OutputError& error) {
        message(err, error.what());
    } catch (const std::bad_alloc&) {
        message(err, "out of memory");
    }
    return kExitFailure;
}

// The raw string keeps the help's line breaks and indentation exactly as written.
const char* tune_help_text() noexcept {
    return R"(Usage: ppi-complexes tune [OPTION]...
Runs the detection once for every setting of a grid and scores each against
the reference complexes with held-out evaluation: the references are dealt
into K folds; for each fold the setting that scores best on the other folds
is scored on this fold. Prints the mean and spread of that held-out figure,
the default setting's figure on the same folds, and the setting best on all
references as a ready command line; writes one row per setting to the table.

Tuning:
      --grid FILE         the settings: a tab-separated table whose header
                          names any of min_degree, exponents (M,G),
                          unique_annotations, split_pieces and weights
                          (yes/no); by default least degrees 4 to 12,
                          exponents 0.8,0.2 1,0.05 1,0.1 0.8,0.1 and 1,0,
                          with and without unique annotations, with and
                          without --split-pieces --min-size 3 (180
                          settings), and with a weighted network each of
                          them with and without --weights (360)
      --folds K           folds of the references (default 5)
      --seed N            seed of the fold assignment (default 1)
      --metric M          na_f (default), accuracy or mmr, as in --metrics
  -j, --jobs N            settings run at once (default: one per processor)
      --tuning FILE       the table (default tuning.tsv)
      --report FILE       also a self-contained HTML page: the grid as heat
                          maps of the measure (a tooltip gives each
                          setting's command line) and the complexes of the
                          setting best on all references, as a run's
                          --report shows them (with --go-names, the
                          terms' names)

Every input option of the program applies (--ppi, --go, --reference, the
formats, --taxon, --aliases, --na-threshold, ...); the reference file
must exist. --min-degree, --exponents, --unique-annotations,
--split-pieces, --min-size and --weights are the grid's to choose.
)";
}

}  // namespace ppi
