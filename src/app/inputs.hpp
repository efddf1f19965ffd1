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
    std::size_t recovered_names = 0;  // members found through aliases
    std::string report;           // what was read, for stderr; empty for plain lines
    InputSummary summary;
};

struct AliasInput {
    AliasTable table;
    std::string report;
    InputSummary summary;
};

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
