// One run of the program: read the inputs, run the phases in order, write
// the results. Exit statuses: 0 success, 1 bad input or a failed write.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "detection/settings.hpp"
#include "formats/network_reading.hpp"
#include "io/input_file.hpp"
#include "evaluation/metrics.hpp"

namespace ppi {

// The defaults are the fixed names of a run without arguments.
struct RunOptions {
    std::string ppi_path = "ppi.txt";
    std::string go_path = "go.txt";
    std::string reference_path = "truecomplex.txt";  // may be missing, unless metrics are asked for
    bool reference_named = false;  // --reference was given: the file must then exist
    std::string output_path = "results.txt";
    std::string tsv_path;      // empty: no table
    std::string metrics_path;  // empty: no metrics; "-": to stderr
    std::string json_path;     // empty: no JSON document; "-": standard output (quiet runs only)
    std::string graphml_path;  // empty: no GraphML network
    std::string clusters_path; // empty: no clusters file
    std::string go_names_path; // empty: GO term ids only
    std::string report_path;   // empty: no HTML report
    std::string write_network_path;  // empty: the network is not written back
    // For the report: the command line as given (program name first), and
    // SOURCE_DATE_EPOCH when the environment sets it.
    std::vector<std::string> command_line;
    std::optional<std::string> source_date_epoch;
    MetricsOptions metrics;
    InputLimits input_limits;
    bool quiet = false;
    bool warnings = true;
    bool unique_annotations = false;
    // A GAF's repeated (protein, term) rows are evidence lines of one
    // annotation and count once, unless this asks for every row.
    bool keep_gaf_repeats = false;
    // After detection: split every final complex into its connected pieces
    // before the outputs (not the transcript) are written. metrics.min_size
    // then drops the complexes of fewer members from every output.
    bool split_pieces = false;
    DetectionSettings detection;
    // NCBI taxon id whose rows the download-format readers keep (GAF column
    // 13, CORUM organism, Complex Portal taxonomy, interaction files); empty:
    // every row. Digits only, without leading zeros, as the files write it.
    std::string taxon;
    // How --ppi is read: its format (detected by default) and the choices of
    // the BioGRID, PSI-MITAB and STRING readers.
    NetworkReadOptions network;
    // Annotation format: "gaf", "pairs", or empty to tell by content.
    std::string go_format;
    std::vector<std::string> evidence_exclude;  // GAF evidence codes whose rows are dropped
    std::string aspects;                        // GAF aspects kept (letters of "PFC"); empty: all
    // Reference format: "lines", "corum", "complexportal", "cyc2008", or
    // empty to tell by the header line.
    std::string reference_format;
    // The catalogue column that names the members (CatalogueOptions::id);
    // empty: chosen by the names that meet the network.
    std::string reference_id;
    std::string aliases_path;                // empty: no alias table
    std::vector<std::string> alias_sources;  // STRING alias sources used; empty: all
};

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Runs the whole pipeline; the transcript goes to `out`, messages to `err`.
int run(const RunOptions& options, std::FILE* out, std::FILE* err);

}  // namespace ppi
