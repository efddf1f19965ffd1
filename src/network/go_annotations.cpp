#include "network/go_annotations.hpp"

#include <algorithm>

#include "io/input_error.hpp"
#include "io/text_file.hpp"

namespace ppi {

GoAnnotations parse_annotations(std::string_view text, const Network& network, std::string_view file_name,
                                GoOptions options) {
    AnnotationPairs pairs;
    pairs.rows.reserve(text.size() / 24);

    WordReader words(text);
    for (;;) {
        std::string_view protein = words.next();
        if (protein.empty()) break;
        std::string_view term = words.next();
        if (term.empty()) {
            throw InputError(std::string(file_name) + ":" + std::to_string(line_of(text, protein.data())) +
                             ": dangling token '" + printable_name(protein) +
                             "' (the file must hold whole protein-term pairs)");
        }
        ProteinId p = network.proteins.find(protein);
        if (p == NameIndex::kAbsent) {
            pairs.add_foreign();
            continue;
        }
        pairs.add(p, term);
    }
    return build_annotations(std::move(pairs), network.protein_count(), options);
}

GoAnnotations build_annotations(AnnotationPairs pairs, std::int32_t protein_count, GoOptions options) {
    GoAnnotations go;
    const auto proteins = static_cast<std::size_t>(protein_count);
    go.rows = pairs.rows_read;
    go.foreign_rows = pairs.foreign_rows;
    go.unique_pairs = options.unique_pairs;
    go.term_total = static_cast<std::uint32_t>(pairs.terms.size());
    go.term_ids = std::move(pairs.terms);
    std::vector<std::pair<ProteinId, TermId>>& rows = pairs.rows;

    // Group the rows by protein (counting sort keeps it linear), then sort
    // each protein's terms and fold repeats into multiplicities.
    std::vector<std::size_t> start(proteins + 1, 0);
    for (auto [p, t] : rows) ++start[static_cast<std::size_t>(p) + 1];
    for (std::size_t i = 1; i <= proteins; ++i) start[i] += start[i - 1];
    std::vector<TermId> by_protein(rows.size());
    {
        std::vector<std::size_t> cursor(start.begin(), start.end() - 1);
        for (auto [p, t] : rows) by_protein[cursor[static_cast<std::size_t>(p)]++] = t;
    }
    rows.clear();
    rows.shrink_to_fit();

    go.pair_count.assign(proteins, 0);
    go.offsets.assign(proteins + 1, 0);
    go.terms.reserve(by_protein.size());
    for (std::size_t p = 0; p < proteins; ++p) {
        auto begin = by_protein.begin() + static_cast<std::ptrdiff_t>(start[p]);
        auto end = by_protein.begin() + static_cast<std::ptrdiff_t>(start[p + 1]);
        std::sort(begin, end);
        std::uint32_t distinct = 0;
        for (auto it = begin; it != end;) {
            auto run_end = std::find_if(it, end, [term = *it](TermId other) { return other != term; });
            auto repeats = static_cast<std::uint32_t>(run_end - it);
            go.repeated_rows += repeats - 1;
            go.terms.push_back(TermCount{*it, options.unique_pairs ? 1u : repeats});
            ++distinct;
            it = run_end;
        }
        go.pair_count[p] = options.unique_pairs ? distinct : static_cast<std::uint32_t>(end - begin);
        go.offsets[p + 1] = go.terms.size();
    }
    go.terms.shrink_to_fit();
    return go;
}

}  // namespace ppi
