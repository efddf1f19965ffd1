// Field-standard measures of the final complexes against the reference
// complexes. Choices the literature leaves open, fixed here:
//  - |P| is the number of distinct proteins of a predicted complex. Those
//    with fewer than min_size proteins are left out of every figure.
//  - |R| is the number of distinct names of a reference as read: a name
//    repeated inside one reference counts once (complexes are sets), and an
//    empty name (two spaces in a row) is a name like any other, one that
//    matches no protein. With reference_in_network the names that are not
//    proteins of the network (empty ones included) are dropped first, and a
//    reference left with none is not scored. A reference listed twice is two
//    references, as in the transcript's evaluation.
//  - |P ∩ R| counts distinct shared proteins. Pairs are formed only through
//    the proteins they share, so a pair sharing none has NA = 0 and never
//    matches, whatever the threshold.
//  - NA >= threshold and NA > 0.25 are decided exactly on integers (see
//    evaluation/affinity_threshold.hpp); NA as a weight for the matching is a
//    double, |P∩R|² / (|P|·|R|) with one rounding for sizes below 2^26.
//  - A quotient with a zero denominator prints "nan": precision without
//    predicted complexes; recall, sensitivity, MMR and the 0.25 fraction
//    without references; PPV, and with it accuracy, when no predicted complex
//    shares a protein with a reference. The F-measure is 0 when precision and
//    recall are both 0 (the limit of their harmonic mean) and nan when either
//    is nan.
//  - Figures are doubles printed with six decimals (printf's %.6f in the C
//    locale); counts are integers; na_threshold is the shortest decimal of
//    the threshold, the one compared against.
#include "evaluation/metrics.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "evaluation/affinity_threshold.hpp"
#include "evaluation/max_matching.hpp"

namespace ppi {

namespace {

using Count = std::uint64_t;

std::size_t index(std::int32_t i) { return static_cast<std::size_t>(i); }

double quotient(Count numerator, Count denominator) {
    if (denominator == 0) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// The table's text, and the same values as numbers when `values` is given.
class Table {
public:
    explicit Table(std::vector<MetricValue>* values) : values_(values) {}

    void count(std::string_view key, Count value) {
        if (values_) values_->push_back({std::string(key), static_cast<double>(value), true});
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        text(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    void figure(std::string_view key, double value) {
        if (values_) values_->push_back({std::string(key), value, false});
        if (std::isnan(value)) {
            text(key, "nan");
            return;
        }
        char digits[400];  // a fixed-point double: up to 309 digits before the point
        auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6).ptr;
        text(key, std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    void text(std::string_view key, std::string_view value) {
        text_.append(key).append(1, '\t').append(value).append(1, '\n');
    }

    std::string take() { return std::move(text_); }

    // A figure that the text shows in a form of its own.
    void text(std::string_view key, std::string_view shown, double value) {
        if (values_) values_->push_back({std::string(key), value, false});
        text(key, shown);
    }

private:
    std::vector<MetricValue>* values_;
    std::string text_;
};

// A neighbourhood affinity above 1/4: 4·|P∩R|² > |P|·|R|. The shared count
// and |P| are protein counts (below 2^31), so both sides fit 128 bits.
bool above_quarter(Count shared, Count predicted_size, Count reference_size) {
    using u128 = unsigned __int128;
    return 4 * static_cast<u128>(shared) * shared > static_cast<u128>(predicted_size) * reference_size;
}

}  // namespace

std::string metrics_tsv(const std::vector<std::vector<std::string_view>>& references,
                        const std::vector<std::vector<ProteinId>>& complexes, const Network& network,
                        const MetricsOptions& options, std::vector<MetricValue>* values) {
    const auto protein_count = index(network.protein_count());
    std::vector<Count> seen(protein_count, 0);  // seen[p] == mark: p already taken for the current list
    Count mark = 0;

    // The scored predicted complexes with their distinct members, in rows.
    std::vector<std::size_t> predicted_start{0};
    std::vector<ProteinId> predicted_members;
    for (const std::vector<ProteinId>& members : complexes) {
        ++mark;
        const std::size_t begin = predicted_members.size();
        for (ProteinId p : members) {
            if (seen[index(p)] == mark) continue;
            seen[index(p)] = mark;
            predicted_members.push_back(p);
        }
        if (predicted_members.size() - begin < options.min_size) {
            predicted_members.resize(begin);
            continue;
        }
        predicted_start.push_back(predicted_members.size());
    }
    const std::size_t predicted_count = predicted_start.size() - 1;
    auto predicted_size = [&](std::int32_t j) {
        return static_cast<Count>(predicted_start[index(j) + 1] - predicted_start[index(j)]);
    };

    // Protein -> the scored complexes holding it, by counting sort.
    std::vector<std::size_t> holder_start(protein_count + 1, 0);
    for (ProteinId p : predicted_members) ++holder_start[index(p) + 1];
    for (std::size_t p = 0; p < protein_count; ++p) holder_start[p + 1] += holder_start[p];
    std::vector<std::int32_t> holders(predicted_members.size());
    {
        std::vector<std::size_t> cursor(holder_start.begin(), holder_start.end() - 1);
        for (std::size_t j = 0; j < predicted_count; ++j) {
            for (std::size_t k = predicted_start[j]; k < predicted_start[j + 1]; ++k) {
                holders[cursor[index(predicted_members[k])]++] = static_cast<std::int32_t>(j);
            }
        }
    }

    const AffinityThreshold threshold(options.na_threshold);
    std::vector<Count> shared(predicted_count, 0);
    std::vector<Count> best_for_prediction(predicted_count, 0);
    std::vector<char> prediction_matched(predicted_count, 0);
    std::vector<std::int32_t> touched;
    std::vector<ProteinId> members;
    std::vector<std::string_view> absent;
    std::vector<WeightedEdge> edges;

    Count reference_count = 0;
    Count references_in_network = 0;
    Count matched_references = 0;
    Count matched_references_quarter = 0;
    Count reference_names = 0;
    Count best_reference_overlap = 0;
    Count total_overlap = 0;

    for (const std::vector<std::string_view>& names : references) {
        ++mark;
        members.clear();
        absent.clear();
        for (std::string_view name : names) {
            const ProteinId p = network.proteins.find(name);
            if (p == NameIndex::kAbsent) {
                absent.push_back(name);
            } else if (seen[index(p)] != mark) {
                seen[index(p)] = mark;
                members.push_back(p);
            }
        }
        Count size = members.size();
        if (!options.reference_in_network) {
            std::sort(absent.begin(), absent.end());
            size += static_cast<Count>(std::unique(absent.begin(), absent.end()) - absent.begin());
        }
        if (size == 0) continue;  // only when names outside the network are dropped
        const auto r = static_cast<std::int32_t>(reference_count++);
        if (!members.empty()) ++references_in_network;
        reference_names += size;

        touched.clear();
        for (ProteinId p : members) {
            for (std::size_t k = holder_start[index(p)]; k < holder_start[index(p) + 1]; ++k) {
                if (shared[index(holders[k])]++ == 0) touched.push_back(holders[k]);
            }
        }
        std::sort(touched.begin(), touched.end());
        Count best = 0;
        bool matched = false;
        bool matched_quarter = false;
        for (std::int32_t j : touched) {
            const Count overlap = shared[index(j)];
            shared[index(j)] = 0;
            const Count size_p = predicted_size(j);
            best = std::max(best, overlap);
            best_for_prediction[index(j)] = std::max(best_for_prediction[index(j)], overlap);
            total_overlap += overlap;
            if (threshold.reached(overlap, size_p, size)) {
                matched = true;
                prediction_matched[index(j)] = 1;
            }
            if (above_quarter(overlap, size_p, size)) matched_quarter = true;
            const auto overlap_real = static_cast<double>(overlap);
            edges.push_back({j, r, overlap_real * overlap_real /
                                       (static_cast<double>(size_p) * static_cast<double>(size))});
        }
        best_reference_overlap += best;
        if (matched) ++matched_references;
        if (matched_quarter) ++matched_references_quarter;
    }

    Count matched_predictions = 0;
    Count best_prediction_overlap = 0;
    for (std::size_t j = 0; j < predicted_count; ++j) {
        matched_predictions += prediction_matched[j] ? 1 : 0;
        best_prediction_overlap += best_for_prediction[j];
    }
    const Matching matching = max_weight_matching(static_cast<std::int32_t>(predicted_count),
                                                  static_cast<std::int32_t>(reference_count), edges);

    const double precision = quotient(matched_predictions, predicted_count);
    const double recall = quotient(matched_references, reference_count);
    double f_measure = std::numeric_limits<double>::quiet_NaN();
    if (!std::isnan(precision) && !std::isnan(recall)) {
        f_measure = precision + recall == 0.0 ? 0.0 : 2.0 * precision * recall / (precision + recall);
    }
    const double sensitivity = quotient(best_reference_overlap, reference_names);
    const double ppv = quotient(best_prediction_overlap, total_overlap);
    const double mmr = reference_count == 0 ? std::numeric_limits<double>::quiet_NaN()
                                            : matching.weight / static_cast<double>(reference_count);

    Table table(values);
    table.count("predicted_complexes", predicted_count);
    table.count("reference_complexes", reference_count);
    table.count("references_in_network", references_in_network);
    table.text("na_threshold", threshold.decimal(), options.na_threshold);
    table.figure("na_precision", precision);
    table.figure("na_recall", recall);
    table.figure("na_f_measure", f_measure);
    table.figure("sensitivity", sensitivity);
    table.figure("ppv", ppv);
    table.figure("accuracy", std::sqrt(sensitivity * ppv));
    table.figure("mmr", mmr);
    table.figure("fraction_matched_0.25", quotient(matched_references_quarter, reference_count));
    table.count("min_size", options.min_size);
    table.count("names_outside_network_dropped", options.reference_in_network ? 1 : 0);
    table.count("matched_predictions", matched_predictions);
    table.count("matched_references", matched_references);
    table.count("reference_names", reference_names);
    table.count("best_reference_overlap", best_reference_overlap);
    table.count("best_prediction_overlap", best_prediction_overlap);
    table.count("total_overlap", total_overlap);
    table.figure("mmr_weight", matching.weight);
    table.count("matched_references_0.25", matched_references_quarter);
    return table.take();
}

}  // namespace ppi
