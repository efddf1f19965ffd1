#include "app/input_warnings.hpp"

#include "formats/name_mismatch.hpp"
#include "network/line_shape.hpp"

namespace ppi {

namespace {

std::string counted(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

void odd_lines_warning(const std::string& path, std::string_view text, std::vector<std::string>& warnings) {
    const LineShape shape = odd_pair_lines(text);
    if (shape.odd_lines == 0) return;
    warnings.push_back(path + ": " + counted(shape.odd_lines, "line does", "lines do") +
                       " not hold exactly two names (first: line " + std::to_string(shape.first_odd_line) +
                       "); names are paired two at a time across lines");
}

}  // namespace

std::vector<std::string> input_warnings(const RunOptions& options, const Network& network,
                                        std::string_view go_text, const GoAnnotations& go,
                                        const std::vector<std::vector<std::string_view>>* references,
                                        const AliasRecovery& recovery, std::string_view go_mismatch) {
    std::vector<std::string> warnings;

    const std::string& ppi = options.ppi_path;
    if (network.protein_count() == 0) warnings.push_back(ppi + " holds no interaction pairs");
    if (network.repeated_pairs != 0 && !network.repeats_expected) {
        warnings.push_back(ppi + ": " + counted(network.repeated_pairs, "repeated interaction pair", "repeated interaction pairs") +
                           " (each pair counts once)");
    }
    if (network.self_pairs != 0) {
        warnings.push_back(ppi + ": " + counted(network.self_pairs, "self pair", "self pairs") +
                           " (a protein paired with itself)");
    }
    odd_lines_warning(ppi, std::string_view(network.text.data(), network.text.size()), warnings);

    const std::string& go_path = options.go_path;
    odd_lines_warning(go_path, go_text, warnings);
    // Where each pair counts once (--unique-annotations, a GAF read without
    // --keep-gaf-repeats) the repeats change nothing, so there is nothing to
    // point out.
    if (go.repeated_rows != 0 && !go.unique_pairs) {
        warnings.push_back(go_path + ": " +
                           counted(go.repeated_rows, "repeated (protein, term) pair counts",
                                   "repeated (protein, term) pairs count") +
                           " separately; --unique-annotations counts each pair once");
    }
    std::size_t unannotated = 0;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        if (!go.annotated(p)) ++unannotated;
    }
    if (unannotated != 0) {
        warnings.push_back(go_path + ": " + std::to_string(unannotated) + " of " +
                           std::to_string(network.protein_count()) + " proteins of the network " +
                           (unannotated == 1 ? "has" : "have") + " no annotation" +
                           (recovery.used ? "; " + std::to_string(recovery.annotated_proteins) +
                                                (recovery.annotated_proteins == 1 ? " more was" : " more were") +
                                                " annotated only through aliases"
                                          : std::string()) +
                           (go_mismatch.empty() ? std::string() : "; " + std::string(go_mismatch)));
    }

    if (references) {
        std::size_t names = 0;
        std::vector<std::string_view> unknown_names;
        for (const auto& complex : *references) {
            names += complex.size();
            for (std::string_view name : complex) {
                if (network.proteins.find(name) == NameIndex::kAbsent) unknown_names.push_back(name);
            }
        }
        const std::size_t unknown = unknown_names.size();
        std::string cause;
        if (unknown * 2 > names) {
            cause = mismatch_cause(unknown_names, unknown_names, network, "the reference file's", recovery.used);
        }
        if (unknown != 0) {
            warnings.push_back(options.reference_path + ": " + std::to_string(unknown) + " of " +
                               counted(names, "reference name", "reference names") + " " +
                               (unknown == 1 ? "is not a protein" : "are not proteins") + " of the network" +
                               (recovery.used ? "; " + std::to_string(recovery.reference_names) +
                                                    (recovery.reference_names == 1 ? " more was" : " more were") +
                                                    " recovered through aliases"
                                              : std::string()) +
                               (cause.empty() ? std::string() : ": " + cause));
        }
    }
    return warnings;
}

}  // namespace ppi
