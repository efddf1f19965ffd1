// Interaction files as users download them (BioGRID TAB 2.0/3.0, PSI-MITAB
// 2.5-2.8, STRING links): which format a text is, and the sequence of name
// pairs, in file order, that a faithful conversion to a pair file would write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/id_choice.hpp"
#include "network/identifier_kind.hpp"
#include "network/loader.hpp"

namespace ppi {

enum class NetworkFormat { detect, pairs, biogrid, mitab, string };

// Which BioGRID column names the interactors: one kind of name for every
// row, never a mix. `automatic`: the run chooses by the names that meet its
// other inputs (app/identifier_choice); a reader left alone takes its first
// candidate (biogrid_candidates). The accession columns of TAB 3.0 hold '|'
// lists, of which the first accession names the interactor.
enum class BiogridId { automatic, systematic, symbol, entrez, biogrid, swissprot, trembl, refseq };

// "systematic", "symbol", ... (the --id words); empty for automatic.
std::string_view biogrid_id_word(BiogridId id) noexcept;
std::optional<BiogridId> biogrid_id_of(std::string_view word) noexcept;

// STRING's own default threshold, "medium confidence".
inline constexpr int kDefaultMinScore = 400;

struct NetworkReadOptions {
    NetworkFormat format = NetworkFormat::detect;  // detect: by the first line
    BiogridId biogrid_id = BiogridId::automatic;
    // PSI-MITAB: the db: prefix whose ids name the interactors; empty: chosen
    // by the run, or uniprotkb (the first candidate) for a reader left alone.
    std::string id_namespace;
    bool all_interactions = false;           // keep genetic (and colocalization) rows too
    bool drop_expanded = false;              // PSI-MITAB: drop pairs of spoke-expanded complexes
    int min_score = kDefaultMinScore;        // STRING combined_score, 0..1000
    bool keep_taxon_prefix = false;          // STRING: keep "4932." in front of the names
};

// Rows a reader left out for one reason, or kept but counted.
struct RowCount {
    std::string key;     // for machine-readable outputs: "dropped_genetic", ...
    std::string phrase;  // for people: "genetic", "below score 400", ...
    std::uint64_t rows = 0;
};

struct PairReading {
    NetworkFormat format = NetworkFormat::pairs;
    std::string format_name;  // "biogrid", "mitab", "string": InputSummary::format
    std::string description;  // "BioGRID TAB 3.0", "PSI-MITAB 2.7", "STRING links (.detailed)"
    // Views into the text that was read, one per kept row, in file order.
    std::vector<NamePair> pairs;
    // The readable labels of each kept pair's two interactors, labels[k]
    // beside pairs[k] (an empty view for none), when the format gives them
    // (BioGRID's official symbols, PSI-MITAB's "gene name" aliases); else empty.
    std::vector<NamePair> labels;
    // The kind of identifier the chosen column holds (BioGRID's Entrez or
    // UniProt columns, a PSI-MITAB namespace); unknown: told by each name's shape.
    IdKind names_kind = IdKind::unknown;
    std::uint64_t rows = 0;         // data rows read (header and blank lines aside)
    std::vector<RowCount> dropped;  // by reason, in a fixed order per format; zero counts included
    std::vector<RowCount> noted;    // kept rows counted apart (spoke-expanded pairs)
    std::string kept_remark;        // on the stderr line after "N pairs kept", or empty
    std::string names_remark;       // on the stderr line after the protein count, or empty
    bool pairs_listed_twice = false;  // the format lists every pair in both orders (STRING)
    // The weight of every kept pair, when the format gives weights: STRING's
    // combined_score / 1000, PSI-MITAB's intact-miscore confidence (NaN for
    // a row without a usable one); empty for BioGRID.
    std::vector<double> weights;
    std::string weight_source;             // "combined_score / 1000", for messages; empty without weights
    std::uint64_t unweighted_rows = 0;     // kept rows whose weight is NaN
    std::size_t first_unweighted_line = 0;  // the first of them, 1-based
    std::string first_unweighted_cell;     // and its confidence cell as written
};

// The identifier columns of a BioGRID or PSI-MITAB file (readers.hpp), the
// rows counted after the reader's filters; empty for other formats and for a
// choice the options already make (--id, --id-namespace).
std::vector<IdCandidate> network_candidates(std::string_view text, NetworkFormat format, std::string_view file_name,
                                            const NetworkReadOptions& options, std::string_view taxon);

// The format the first line of `text` shows without doubt; pairs otherwise.
NetworkFormat detect_network_format(std::string_view text) noexcept;

// Reads `text` as `format`, or as the format detect_network_format finds.
// For a pair file it returns an empty reading of format pairs: the plain
// loader reads those. `taxon` is the --taxon
// value, empty for every organism. Throws InputError naming `file_name` and
// the line for a malformed row or header.
PairReading read_downloaded_network(std::string_view text, NetworkFormat format, std::string_view file_name,
                                    const NetworkReadOptions& options, std::string_view taxon);

}  // namespace ppi
