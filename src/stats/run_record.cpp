#include "stats/run_record.hpp"

#include <algorithm>

#include "objective/overlap.hpp"  // kUnannotated
#include "stats/best_reference.hpp"
#include "stats/complex_statistics.hpp"
#include "stats/go_enrichment.hpp"

namespace ppi {

namespace {

NetworkCounts count_network(const Network& network, const GoAnnotations& go) {
    NetworkCounts counts;
    counts.proteins = static_cast<std::uint64_t>(network.protein_count());
    std::uint64_t self_rows = 0;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        const auto row = network.neighbours_of(p);
        if (std::binary_search(row.begin(), row.end(), p)) ++self_rows;
        if (go.annotated(p)) ++counts.annotated_proteins;
    }
    counts.interactions = (network.neighbours.size() - self_rows) / 2;
    counts.pair_lines = network.pair_count;
    counts.repeated_pairs = network.repeated_pairs;
    counts.self_pairs = network.self_pairs;
    counts.go_terms = go.term_total;
    return counts;
}

}  // namespace

void fill_run_record(const RecordSources& sources, RunRecord& record) {
    const Network& network = sources.network;
    const auto proteins = static_cast<std::size_t>(network.protein_count());
    const std::vector<ComplexScore>& complexes = sources.complexes.new_complexes;

    record.network = count_network(network, sources.go);
    record.final_outliers = sources.complexes.outlier1;
    record.term_names_known = sources.term_names != nullptr;
    record.complex_of.assign(proteins, -1);
    for (std::size_t g = 0; g < complexes.size(); ++g) {
        for (ProteinId p : complexes[g].members()) record.complex_of[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(g);
    }
    record.status.assign(proteins, ProteinStatus::ungrouped);
    for (std::size_t p = 0; p < proteins; ++p) {
        if (record.complex_of[p] >= 0) record.status[p] = ProteinStatus::member;
    }
    for (ProteinId p : record.final_outliers) record.status[static_cast<std::size_t>(p)] = ProteinStatus::final_outlier;
    for (ProteinId p : sources.left_out) record.status[static_cast<std::size_t>(p)] = ProteinStatus::left_out;

    record.complexes.assign(complexes.size(), ComplexRecord{});
    for (std::size_t g = 0; g < complexes.size(); ++g) {
        ComplexRecord& complex = record.complexes[g];
        const auto members = complexes[g].members();
        complex.index = g;
        complex.members.assign(members.begin(), members.end());
        complex.objective = complexes[g].objective();
        const float overlap = complexes[g].overlap();
        if (overlap != kUnannotated) complex.go_overlap = overlap;
    }
    if (!sources.statistics) return;

    BestReference best_reference(sources.references, network, sources.na_threshold);
    GoEnrichment enrichment(sources.go, network, sources.term_names);
    for (std::size_t g = 0; g < complexes.size(); ++g) {
        ComplexRecord& complex = record.complexes[g];
        const auto members = complexes[g].members();
        measure_complex(members, static_cast<std::int32_t>(g), record.complex_of, network, complex);
        // With --weights, the modularity the objective was computed from.
        if (complexes[g].weighted()) complex.modularity = complexes[g].modularity();
        best_reference.find(members, complex);
        if (complex.best_reference) complex.best_reference_name = sources.reference_names[*complex.best_reference];
        enrichment.enrich(members, complex);
    }
}

}  // namespace ppi
