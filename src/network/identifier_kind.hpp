// The database an identifier belongs to, told by its shape (P04637, YAL001C,
// ENSG00000141510) or by the column it came from (BioGRID's Entrez Gene
// column, a PSI-MITAB namespace), for outputs that link a name to its page.
#pragma once

#include <string_view>

namespace ppi {

enum class IdKind : unsigned char { unknown, uniprot, ncbi_gene, sgd, ensembl };

// The kind a name's shape shows beyond doubt:
//   uniprot    a UniProtKB accession (P04637, A0A024RBG1), with an isoform
//              suffix or not (P04637-2);
//   sgd        a yeast systematic ORF name (YAL001C, YDR374W-A, Q0010) or an
//              SGD id (S000000001);
//   ensembl    an Ensembl stable id (ENSG00000141510, ENSMUSP..., a ".N"
//              version allowed).
// A bare number is no kind by shape (networks number their nodes too).
IdKind kind_by_shape(std::string_view name) noexcept;

// The kind of a name that came from a column of kind `column`: its shape's
// kind when it has one; otherwise a whole number from an NCBI Gene column
// is an NCBI Gene id, and a UniProt column's accession with a chain or
// isoform suffix ("P04637-PRO_0000185709") is that accession's.
IdKind identifier_kind(std::string_view name, IdKind column) noexcept;

// The part of `name` a database page is found by: the UniProt accession
// without its isoform or chain suffix, the Ensembl id without its version;
// the name itself for the others.
std::string_view page_key(std::string_view name, IdKind kind) noexcept;

// A UniProtKB accession by UniProt's own pattern, with an isoform suffix
// ("P04637-2") or not.
bool is_uniprot_accession(std::string_view name) noexcept;

// "UniProt", "NCBI Gene", "SGD", "Ensembl"; empty for unknown.
std::string_view kind_name(IdKind kind) noexcept;

}  // namespace ppi
