#include "plain_detection.hpp"

#include <algorithm>

#include "detection/seed_pairs.hpp"
#include "objective/objective.hpp"

namespace ppi::testing {

namespace {

void print_members(Transcript& transcript, const std::vector<ProteinId>& members) {
    for (ProteinId p : members) {
        transcript.text("\t");
        transcript.integer(p);
    }
}

}  // namespace

PlainDetection plain_detection(const DegreeGroups& groups, const Network& network, const GoAnnotations& go,
                               Transcript& transcript) {
    PlainDetection result;
    const std::size_t group_count = groups.complexes.size();

    transcript.text("\n\n________________ FORMING INITIAL COMPLEXES ___________________\n");
    for (std::size_t g = 0; g < group_count; ++g) {
        result.complexes.push_back(seed_of_group_plain(groups.complexes[g], network, go));
        transcript.text("\nnew complexes ");
        transcript.integer(static_cast<std::int64_t>(g));
        transcript.text(": ");
        transcript.integer(result.complexes[g][0]);
        transcript.text("\t");
        transcript.integer(result.complexes[g].size() > 1 ? result.complexes[g][1] : 0);
    }

    for (std::size_t g = 0; g < group_count; ++g) {
        std::vector<ProteinId>& complex = result.complexes[g];
        std::vector<float> sorting_proteins;
        std::vector<ProteinId> temp_proteins;
        for (ProteinId x : groups.complexes[g]) {
            if (std::find(complex.begin(), complex.end(), x) != complex.end()) continue;
            const float gain = add_gain(complex, x, network, go);
            transcript.text("\n.... result: ");
            transcript.real(gain);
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
        std::vector<ProteinId> final_sorting_proteins(temp_proteins.rbegin(), temp_proteins.rend());
        for (std::size_t l = 1; l < sorting_proteins.size(); ++l) {
            if (sorting_proteins[l] == sorting_proteins[l - 1]) ++result.events.equal_pass1_gains;
        }
        std::vector<ProteinId> positive;
        for (std::size_t l = 0; l < sorting_proteins.size(); ++l) {
            if (sorting_proteins[l] > 0.0f) positive.push_back(temp_proteins[l]);
        }
        const std::size_t outliers_before = result.outlier.size();

        for (ProteinId x : final_sorting_proteins) {
            const float gain = add_gain(complex, x, network, go);
            if (gain < 0.0f) {
                result.outlier.push_back(x);
                continue;
            }
            if (gain == 0.0f) ++result.events.zero_gain_admitted;
            bool rejected = false;
            for (ProteinId x1 : complex) {
                std::vector<ProteinId> swapped;
                for (ProteinId member : complex) {
                    if (member != x1) swapped.push_back(member);
                }
                swapped.push_back(x);
                if (add_gain(swapped, x1, network, go) < 0.0f) {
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
        for (std::size_t k = outliers_before; k < result.outlier.size(); ++k) {
            if (std::find(positive.begin(), positive.end(), result.outlier[k]) != positive.end()) {
                ++result.events.positive_then_rejected;
            }
        }
    }

    transcript.text("\n\n _____COMPLEX IDENTIFICATION WITH THE HELP OF OBJECTIVE FUNCTION_________\n");
    for (std::size_t g = 0; g < group_count; ++g) {
        transcript.text("\n complexes ");
        transcript.integer(static_cast<std::int64_t>(g));
        transcript.text(": ");
        print_members(transcript, result.complexes[g]);
    }
    transcript.text("\n\nOUTLIER :");
    print_members(transcript, result.outlier);

    std::vector<bool> changed(group_count, false);
    for (ProteinId x : result.outlier) {
        std::vector<float> temp_objfunc;
        std::vector<std::size_t> temp_complexno;
        std::size_t rejections = 0;
        for (std::size_t j = 0; j < group_count; ++j) {
            const float gain = add_gain(result.complexes[j], x, network, go);
            if (gain >= 0.0f) {
                temp_objfunc.push_back(gain);
                temp_complexno.push_back(j);
            } else {
                ++rejections;
            }
        }
        if (rejections == group_count) {
            result.outlier1.push_back(x);
            transcript.text("\n outlier1:");
            transcript.integer(x);
            continue;
        }
        std::size_t best = 0;
        for (std::size_t r = 1; r < temp_objfunc.size(); ++r) {
            if (temp_objfunc[r] > temp_objfunc[best]) best = r;
        }
        for (std::size_t r = 0; r < temp_objfunc.size(); ++r) {
            if (r != best && temp_objfunc[r] == temp_objfunc[best]) {
                ++result.events.tied_best_complexes;
                break;
            }
        }
        const std::size_t chosen = temp_complexno[best];
        const auto& own_group = groups.complexes[chosen];
        if (std::find(own_group.begin(), own_group.end(), x) != own_group.end()) ++result.events.own_group_taken_back;
        if (changed[chosen]) ++result.events.joined_changed_complex;
        changed[chosen] = true;
        result.complexes[chosen].push_back(x);
    }
    return result;
}

}  // namespace ppi::testing
