#include "app/identifier_choice.hpp"

#include "app/inputs.hpp"
#include "formats/catalogues.hpp"
#include "formats/gaf.hpp"
#include "formats/network_reading.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

namespace {

// The names of a reference file that is read as it is: every name of a
// one-complex-per-line file, or the members of the column --reference-id names.
IdCandidate fixed_reference_names(const RunOptions& options, std::string_view text) {
    const ReferenceFormat format = reference_format_of(options, text);
    IdCandidate names;
    if (format == ReferenceFormat::lines) {
        std::unordered_map<std::string_view, bool> seen;
        WordReader words(text);
        for (std::string_view word = words.next(); !word.empty(); word = words.next()) add_distinct(names.names, seen, word);
        return names;
    }
    CatalogueOptions catalogue;
    catalogue.taxon = options.taxon;
    try {
        for (IdCandidate& candidate : catalogue_candidates(text, format, catalogue, options.reference_path)) {
            if (candidate.word == options.reference_id) return std::move(candidate);
        }
    } catch (const InputError&) {
        // The reading names what is wrong with the file.
    }
    return names;  // an id the catalogue has not: its reading says so
}

}  // namespace

NetworkIdChoice choose_network_id(const RunOptions& options, std::string_view ppi_text) {
    NetworkIdChoice choice;
    choice.network = options.network;
    std::vector<IdCandidate> network;
    try {
        network = network_candidates(ppi_text, options.network.format, options.ppi_path, options.network, options.taxon);
    } catch (const InputError&) {
        return choice;  // the reading names what is wrong with the file
    }
    if (network.empty()) return choice;
    const bool biogrid = options.network.biogrid_id == BiogridId::automatic &&
                         (options.network.format == NetworkFormat::biogrid ||
                          (options.network.format == NetworkFormat::detect &&
                           detect_network_format(ppi_text) == NetworkFormat::biogrid));
    auto take = [&](const IdCandidate& candidate) {
        if (biogrid) choice.network.biogrid_id = *biogrid_id_of(candidate.word);
        else choice.network.id_namespace = candidate.word;
    };
    if (network.size() == 1) {
        take(network.front());
        return choice;
    }

    // The other inputs, read once here and handed on.
    choice.read_inputs = true;
    choice.go_summary.role = "go";
    choice.go_summary.path = options.go_path;
    choice.go = read_file(options.go_path, options.input_limits, &choice.go_summary);
    choice.reference_summary.role = "reference";
    choice.reference_summary.path = options.reference_path;
    choice.reference = read_reference_bytes(options, choice.reference_summary);

    std::vector<IdCandidate> references;
    if (choice.reference) {
        const std::string_view text(choice.reference->data(), choice.reference->size());
        const ReferenceFormat format = reference_format_of(options, text);
        if (format != ReferenceFormat::lines && options.reference_id.empty()) {
            CatalogueOptions catalogue;
            catalogue.taxon = options.taxon;
            try {
                references = catalogue_candidates(text, format, catalogue, options.reference_path);
            } catch (const InputError&) {
                // The reading names what is wrong with the file.
            }
        }
        if (references.empty()) references.push_back(fixed_reference_names(options, text));
    }

    IdChooser chooser(std::move(network), std::move(references));
    const std::string_view go_text(choice.go.data(), choice.go.size());
    if (annotation_is_gaf(options, go_text)) {
        for_each_gaf_row(go_text, gaf_filters(options),
                         [&](std::span<const std::string_view> names) { chooser.see_annotation_row(names); });
    } else {
        // Protein-term pairs: the first name of each pair.
        WordReader words(go_text);
        for (std::string_view protein = words.next(); !protein.empty(); protein = words.next()) {
            chooser.see_annotation_row(std::span<const std::string_view>(&protein, 1));
            if (words.next().empty()) break;
        }
    }
    const IdChooser::Choice chosen = chooser.choose();
    const IdCandidate& winner = chooser.network()[chosen.network];
    take(winner);
    const bool with_references = choice.reference.has_value();
    const std::string option = biogrid ? "--id" : "--id-namespace";
    choice.report = options.ppi_path + ": interactors named by '" + winner.column + "' (" + option + " " +
                    winner.word + "), whose names meet the other inputs most; names that meet " + options.go_path +
                    (with_references ? " + " + options.reference_path : std::string()) + " by each " + option +
                    ": " + describe_network_choice(chooser, chosen, with_references);
    return choice;
}

}  // namespace ppi
