// The annotation file, the reference complexes and the alias table of a
// run: which reader reads each (by option, else by content), and what each
// reader reports. The network comes first, since the readers match names
// against it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/run.hpp"
#include "formats/aliases.hpp"
#include "formats/catalogues.hpp"
#include "formats/gaf.hpp"
#include "formats/id_choice.hpp"
#include "io/input_summary.hpp"
#include "network/reference_set.hpp"
#include "network/go_annotations.hpp"
#include "stats/go_term_names.hpp"

namespace ppi {

struct AnnotationInput {
    FileBytes bytes;              // the file as read
    bool pairs_format = true;     // read as protein-term pairs
    GoAnnotations go;
    std::size_t recovered_proteins = 0;  // annotated only through aliases
    ProteinLabels labels;         // a GAF's symbols (column 3); empty for plain pairs
    std::string report;           // what was read, for stderr; empty for plain pairs
    // Why most rows name no protein of the network (names that differ in
    // case or kind, a --taxon that kept no row), for the warning about
    // proteins without annotation; empty when most rows match or no cause
    // stands out.
    std::string mismatch;
    InputSummary summary;

    std::string_view text() const noexcept { return {bytes.data(), bytes.size()}; }
};

struct ReferenceInput {
    bool exists = false;          // a missing reference file means no references
    ReferenceSet set;
    // A catalogue's member column as chosen (--reference-id word; empty for
    // one-complex-per-line files), and the stderr line that tells why when
    // the file offered several and no option named one.
    std::string chosen_id;
    std::string choice_report;
    std::size_t recovered_names = 0;  // members found through aliases
    std::string report;           // what was read, for stderr; empty for plain lines
    InputSummary summary;
};

struct AliasInput {
    AliasTable table;
    std::string report;
    InputSummary summary;
};

// The annotation file is read as GAF (by --go-format, its version line or
// its rows); gaf_by_rows: told by its rows alone.
bool annotation_is_gaf(const RunOptions& options, std::string_view text);
bool annotation_gaf_by_rows(const RunOptions& options, std::string_view text);
GafFilters gaf_filters(const RunOptions& options);
// The reference format by --reference-format, else by the header line.
ReferenceFormat reference_format_of(const RunOptions& options, std::string_view text);
// The reference file's bytes, or none when the default file is missing and
// nothing needs it.
std::optional<FileBytes> read_reference_bytes(const RunOptions& options, InputSummary& summary);

// Of a catalogue's member columns, the one with the most names that are
// proteins of the network (directly or through the alias table); the
// earlier column on a tie. `met` counts each column's distinct names.
struct ReferenceIdChoice {
    std::size_t chosen = 0;
    std::vector<std::size_t> met;
};
ReferenceIdChoice choose_reference_id(const std::vector<IdCandidate>& candidates, const Network& network,
                                      const AliasTable* aliases);

// Each throws InputError for a file it cannot read or parse.
std::optional<AliasInput> read_alias_input(const RunOptions& options, const Network& network);
AnnotationInput read_annotation_input(const RunOptions& options, const Network& network, const AliasTable* aliases);
ReferenceInput read_reference_input(const RunOptions& options, const Network& network, const AliasTable* aliases);

// The same readings of bytes already read (`summary` as read_file filled it,
// role and path set); for references, none means no reference file.
AnnotationInput annotation_input(const RunOptions& options, const Network& network, const AliasTable* aliases,
                                 FileBytes bytes, InputSummary summary);
ReferenceInput reference_input(const RunOptions& options, const Network& network, const AliasTable* aliases,
                               std::optional<FileBytes> bytes, InputSummary summary);

// The GO term names of --go-names (none without it), the file described in
// `summary.inputs`.
std::optional<GoTermNames> read_term_names(const RunOptions& options, RunSummary& summary);

}  // namespace ppi
