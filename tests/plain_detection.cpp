/*
 * Recomputes the detection: proteins of at least min_degree are grouped by degree, each group is
 * seeded with its best pair, then grown candidate by candidate in order of falling gain, with a
 * swap test. Outliers are then reassigned to the complex where their gain is highest. Every score
 * comes afresh from PlainScores. The transcript text and the PlainEvents counters are written in
 * the same order as these steps, so later steps see the complexes as earlier steps left them.
 */
#include "plain_detection.hpp"

#include <algorithm>
#include <cstdio>

namespace ppi::testing {

namespace {

void print_gain(std::string& transcript, float gain) {
    char digits[400];
    // "%f" prints six decimals after the "\n.... result: " prefix.
    std::snprintf(digits, sizeof digits, "\n.... result: %f", static_cast<double>(gain));
    transcript += digits;
}

void print_members(std::string& transcript, const std::vector<ProteinId>& members) {
    for (ProteinId p : members) transcript += "\t" + std::to_string(p);
}

bool contains(const std::vector<ProteinId>& list, ProteinId p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Proteins of degree at least min_degree, one group per degree, groups in
// the order their degree is first met by ascending id.
std::vector<std::vector<ProteinId>> plain_groups(const Network& network, int min_degree) {
    // degrees and groups run in parallel, so degrees[i] is the degree of groups[i]. For example,
    // ids 0, 1, 2 of degrees 5, 4, 5 give groups {0, 2} and {1}.
    std::vector<std::int32_t> degrees;
    std::vector<std::vector<ProteinId>> groups;
    for (ProteinId p = 0; p < network.protein_count(); ++p) {
        if (network.degree(p) < min_degree) continue;
        const auto at = std::find(degrees.begin(), degrees.end(), network.degree(p));
        if (at == degrees.end()) {
            degrees.push_back(network.degree(p));
            groups.push_back({p});
        } else {
            groups[static_cast<std::size_t>(at - degrees.begin())].push_back(p);
        }
    }
    return groups;
}

}  // namespace

// Groups of one or two proteins are the seed as they are.
std::vector<ProteinId> plain_seed(const std::vector<ProteinId>& group, const PlainScores& scores) {
    if (group.size() <= 2) return group;
    std::vector<ProteinId> seed;
    float best = 0.0f;
    for (std::size_t a = 0; a < group.size(); ++a) {
        // Both orders (a, b) and (b, a) are scored. Because ">=" replaces on ties, the last
        // ordered pair reaching the best score, from a start of 0, wins.
        for (std::size_t b = 0; b < group.size(); ++b) {
            if (a == b) continue;
            const std::vector<ProteinId> pair = {group[a], group[b]};
            const float score = scores.objective(pair);
            if (score >= best) {
                best = score;
                seed = pair;
            }
        }
    }
    return seed;
}

PlainDetection plain_detection(const Network& network, const PlainAnnotations& go, int min_degree,
                               double modularity_exponent, double overlap_exponent, bool weighted) {
    const PlainScores scores(network, go, modularity_exponent, overlap_exponent, weighted);
    PlainDetection result;
    result.groups = plain_groups(network, min_degree);
    const std::size_t group_count = result.groups.size();
    std::string& transcript = result.transcript;

    transcript += "\n\n________________ FORMING INITIAL COMPLEXES ___________________\n";
    for (std::size_t g = 0; g < group_count; ++g) {
        result.complexes.push_back(plain_seed(result.groups[g], scores));
        const auto& seed = result.complexes[g];
        // A one-member seed prints 0 as its second id.
        transcript += "\nnew complexes " + std::to_string(g) + ": " + std::to_string(seed[0]) + "\t" +
                      std::to_string(seed.size() > 1 ? seed[1] : 0);
    }

    for (std::size_t g = 0; g < group_count; ++g) {
        std::vector<ProteinId>& complex = result.complexes[g];
        std::vector<float> sorting_proteins;
        std::vector<ProteinId> temp_proteins;
        // Candidates are the members of the group not already in the seed.
        for (ProteinId x : result.groups[g]) {
            if (contains(complex, x)) continue;
            const float gain = scores.gain(complex, x);
            print_gain(transcript, gain);
            sorting_proteins.push_back(gain);
            temp_proteins.push_back(x);
        }
        // Insertion sort, ascending, stable; then read backwards.
        for (std::size_t l = 1; l < sorting_proteins.size(); ++l) {
            const float gain = sorting_proteins[l];
            const ProteinId id = temp_proteins[l];
            std::size_t k = l;
            while (k > 0 && sorting_proteins[k - 1] > gain) {
                sorting_proteins[k] = sorting_proteins[k - 1];
                temp_proteins[k] = temp_proteins[k - 1];
                --k;
            }
            sorting_proteins[k] = gain;
            temp_proteins[k] = id;
        }
        const std::vector<ProteinId> final_sorting_proteins(temp_proteins.rbegin(), temp_proteins.rend());
        // Counts adjacent equal pairs, so three equal gains count 2.
        for (std::size_t l = 1; l < sorting_proteins.size(); ++l) {
            if (sorting_proteins[l] == sorting_proteins[l - 1]) ++result.events.equal_pass1_gains;
        }
        std::vector<ProteinId> positive;
        for (std::size_t l = 0; l < sorting_proteins.size(); ++l) {
            if (sorting_proteins[l] > 0.0f) positive.push_back(temp_proteins[l]);
        }
        const std::size_t outliers_before = result.outlier.size();

        for (ProteinId x : final_sorting_proteins) {
            // The gain is recomputed against the complex as it has grown so far, so it can differ
            // from the pass-1 gain used for the order.
            const float gain = scores.gain(complex, x);
            if (gain < 0.0f) {
                result.outlier.push_back(x);
                continue;
            }
            // Only a negative gain rejects; a gain of exactly 0 goes on to the swap test.
            if (gain == 0.0f) ++result.events.zero_gain_admitted;
            bool rejected = false;
            // Swap test: each current member x1 is replaced by x, and x1's gain back into that set
            // is checked; any negative gain rejects x. The complex grows only after every member
            // has passed.
            for (ProteinId x1 : complex) {
                std::vector<ProteinId> swapped;
                for (ProteinId member : complex) {
                    if (member != x1) swapped.push_back(member);
                }
                swapped.push_back(x);
                if (scores.gain(swapped, x1) < 0.0f) {
                    rejected = true;
                    break;
                }
            }
            if (rejected) {
                result.outlier.push_back(x);
                ++result.events.swap_rejections;
            } else {
                complex.push_back(x);
            }
        }
        // Only the outliers added while processing this group are checked against its positive
        // pass-1 candidates.
        for (std::size_t k = outliers_before; k < result.outlier.size(); ++k) {
            if (contains(positive, result.outlier[k])) ++result.events.positive_then_rejected;
        }
    }

    transcript += "\n\n _____COMPLEX IDENTIFICATION WITH THE HELP OF OBJECTIVE FUNCTION_________\n";
    for (std::size_t g = 0; g < group_count; ++g) {
        transcript += "\n complexes " + std::to_string(g) + ": ";
        print_members(transcript, result.complexes[g]);
    }
    transcript += "\n\nOUTLIER :";
    print_members(transcript, result.outlier);

    // Outliers are taken in list order, and each one sees the complexes already grown by earlier
    // outliers.
    std::vector<bool> changed(group_count, false);
    for (ProteinId x : result.outlier) {
        std::vector<float> temp_objfunc;
        std::vector<std::size_t> temp_complexno;
        std::size_t rejections = 0;
        for (std::size_t j = 0; j < group_count; ++j) {
            const float gain = scores.gain(result.complexes[j], x);
            if (gain >= 0.0f) {
                temp_objfunc.push_back(gain);
                temp_complexno.push_back(j);
            } else {
                ++rejections;
            }
        }
        // An outlier rejected by every complex goes to outlier1 and joins none.
        if (rejections == group_count) {
            result.outlier1.push_back(x);
            transcript += "\n outlier1:" + std::to_string(x);
            continue;
        }
        std::size_t best = 0;
        // Strict '>' picks the lowest-indexed accepting complex among those with the highest gain.
        for (std::size_t r = 1; r < temp_objfunc.size(); ++r) {
            if (temp_objfunc[r] > temp_objfunc[best]) best = r;
        }
        // A tie is counted at most once per outlier.
        for (std::size_t r = 0; r < temp_objfunc.size(); ++r) {
            if (r != best && temp_objfunc[r] == temp_objfunc[best]) {
                ++result.events.tied_best_complexes;
                break;
            }
        }
        const std::size_t chosen = temp_complexno[best];
        if (contains(result.groups[chosen], x)) ++result.events.own_group_taken_back;
        if (changed[chosen]) ++result.events.joined_changed_complex;
        changed[chosen] = true;
        result.complexes[chosen].push_back(x);
    }
    return result;
}

}  // namespace ppi::testing
