#include "tuning/tune.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "detection/growth.hpp"
#include "detection/outliers.hpp"
#include "detection/pieces.hpp"
#include "detection/seed_pairs.hpp"
#include "network/degree_groups.hpp"
#include "io/transcript.hpp"
#include "tuning/folds.hpp"

namespace ppi {

namespace {

using ReferenceList = std::vector<std::vector<std::string_view>>;

std::vector<std::vector<ProteinId>> detect(const TuningInputs& inputs, const TuningSetting& setting) {
    const GoAnnotations& go = setting.unique_annotations ? inputs.unique_annotations : inputs.annotations;
    const DetectionSettings& detection = setting.detection;
    Transcript silent(nullptr, false);
    const DegreeGroups groups = build_degree_groups(inputs.network, detection.min_degree, silent);
    const auto seeds = form_initial_complexes(groups, inputs.network, go, detection.exponents, silent);
    Complexes complexes = grow_complexes(groups, seeds, inputs.network, go, detection.exponents, silent);
    reassign_outliers(complexes, inputs.network, go, detection.exponents, silent);
    if (!setting.split_pieces) return complexes.member_lists();
    return select_complexes(complexes.member_lists(), inputs.network, true, kPieceMinSize).complexes;
}

double figure(const ReferenceList& references, const std::vector<std::vector<ProteinId>>& complexes,
              const TuningInputs& inputs, std::string_view key) {
    std::vector<MetricValue> values;
    (void)metrics_tsv(references, complexes, inputs.network, inputs.metrics, &values);
    for (const MetricValue& value : values) {
        if (value.key == key) return value.value;
    }
    return std::nan("");
}

}  // namespace

std::string_view metric_key(TuningMetric metric) noexcept {
    switch (metric) {
    case TuningMetric::accuracy:
        return "accuracy";
    case TuningMetric::mmr:
        return "mmr";
    case TuningMetric::na_f:
        break;
    }
    return "na_f_measure";
}

std::size_t best_setting(const std::vector<double>& figures, std::size_t choosable) {
    std::size_t best = 0;
    for (std::size_t s = 1; s < std::min(figures.size(), choosable); ++s) {
        if (std::isnan(figures[s])) continue;
        if (std::isnan(figures[best]) || figures[s] > figures[best]) best = s;
    }
    return best;
}

TuningOutcome run_tuning(const TuningInputs& inputs, const TuningPlan& plan, const TuningProgress& progress) {
    TuningOutcome outcome;
    const std::size_t folds = plan.folds;
    outcome.fold_of = assign_folds(inputs.references.size(), plan.folds, plan.seed);
    // Each fold's references, and those of all the other folds.
    std::vector<ReferenceList> test_sets(folds);
    std::vector<ReferenceList> train_sets(folds);
    for (std::size_t r = 0; r < inputs.references.size(); ++r) {
        for (std::size_t k = 0; k < folds; ++k) {
            (outcome.fold_of[r] == k ? test_sets[k] : train_sets[k]).push_back(inputs.references[r]);
        }
    }

    const std::string_view key = metric_key(plan.metric);
    const std::size_t total = plan.grid.size();
    outcome.scores.assign(total, SettingScores{});
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::exception_ptr failure;
    std::mutex lock;
    std::condition_variable finished_one;

    auto work = [&] {
        for (;;) {
            const std::size_t s = next.fetch_add(1);
            if (s >= total) return;
            try {
                const std::vector<std::vector<ProteinId>> complexes = detect(inputs, plan.grid[s]);
                SettingScores scores;
                scores.complexes = complexes.size();
                scores.all = figure(inputs.references, complexes, inputs, key);
                for (std::size_t k = 0; k < folds; ++k) {
                    scores.train.push_back(figure(train_sets[k], complexes, inputs, key));
                    scores.test.push_back(figure(test_sets[k], complexes, inputs, key));
                }
                outcome.scores[s] = std::move(scores);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(lock);
                if (!failure) failure = std::current_exception();
                next.store(total);
            }
            {
                const std::lock_guard<std::mutex> guard(lock);
                ++done;
            }
            finished_one.notify_one();
        }
    };

    const auto most_jobs = static_cast<unsigned>(std::max<std::size_t>(std::min<std::size_t>(total, 1024), 1));
    const unsigned jobs = std::max(1u, std::min(plan.jobs, most_jobs));
    std::vector<std::thread> workers;
    if (jobs > 1) {
        for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work);
    }
    if (jobs == 1) {
        work();
    } else {
        // The calling thread reports progress while the workers run.
        std::unique_lock<std::mutex> guard(lock);
        std::size_t reported = 0;
        while (done < total && !failure) {
            finished_one.wait_for(guard, std::chrono::milliseconds(250));
            if (done != reported && done < total && progress) {
                reported = done;
                guard.unlock();
                progress(reported, total);
                guard.lock();
            }
        }
    }
    for (std::thread& worker : workers) worker.join();
    if (failure) std::rethrow_exception(failure);
    if (progress) progress(total, total);

    std::vector<double> figures(total);
    for (std::size_t k = 0; k < folds; ++k) {
        for (std::size_t s = 0; s < total; ++s) figures[s] = outcome.scores[s].train[k];
        outcome.chosen.push_back(best_setting(figures, plan.choosable));
    }
    for (std::size_t s = 0; s < total; ++s) figures[s] = outcome.scores[s].all;
    outcome.chosen_on_all = best_setting(figures, plan.choosable);
    return outcome;
}

}  // namespace ppi
