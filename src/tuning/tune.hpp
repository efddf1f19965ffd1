// Held-out tuning: detection once per setting of a grid, each setting's
// complexes scored against the reference complexes of every fold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network.hpp"
#include "network/go_annotations.hpp"
#include "evaluation/metrics.hpp"
#include "tuning/grid.hpp"

namespace ppi {

// Which measure of the metrics table a tuning run maximises.
enum class TuningMetric { na_f, accuracy, mmr };

// The metrics table's key of the measure ("na_f_measure", "accuracy", "mmr").
std::string_view metric_key(TuningMetric metric) noexcept;

struct TuningInputs {
    const Network& network;
    const GoAnnotations& annotations;         // every pair as it stands
    const GoAnnotations& unique_annotations;  // each (protein, term) pair once
    const std::vector<std::vector<std::string_view>>& references;
    MetricsOptions metrics;
};

struct TuningPlan {
    std::vector<TuningSetting> grid;
    std::uint32_t folds = 5;
    std::uint64_t seed = 1;
    TuningMetric metric = TuningMetric::na_f;
    unsigned jobs = 1;
    // Only the first `choosable` settings may be chosen (the rest are scored
    // for comparison); all of them when it exceeds the grid.
    std::size_t choosable = SIZE_MAX;
};

// One setting's figures: on all references, and per fold on the other folds
// (train) and on the fold itself (test). NaN where the measure is undefined.
struct SettingScores {
    std::size_t complexes = 0;
    double all = 0.0;
    std::vector<double> train;
    std::vector<double> test;
};

struct TuningOutcome {
    std::vector<std::uint32_t> fold_of;   // by reference
    std::vector<SettingScores> scores;    // by setting of the grid
    std::vector<std::size_t> chosen;      // by fold: the setting best on its train references
    std::size_t chosen_on_all = 0;        // the setting best on all references (in-sample)
};

// Progress: settings done of all. Called from the calling thread only.
using TuningProgress = std::function<void(std::size_t done, std::size_t total)>;

// The best setting by a figure: the highest, NaN below every number, the
// earliest setting of the grid among equals.
// Only the first `choosable` figures compete.
std::size_t best_setting(const std::vector<double>& figures, std::size_t choosable);

// Runs every setting (on plan.jobs threads) and picks per fold.
TuningOutcome run_tuning(const TuningInputs& inputs, const TuningPlan& plan, const TuningProgress& progress);

}  // namespace ppi
