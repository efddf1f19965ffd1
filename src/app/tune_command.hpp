// `ppi-complexes tune`: held-out tuning of the detection settings against
// the reference complexes, from the command line to the table and summary.
#pragma once

#include <cstdio>
#include <span>

namespace ppi {

// `args` follows the word "tune". The summary goes to `out`, progress and
// messages to `err`; the status is that of a run (0, 1 or 2).
int run_tune(std::span<const char* const> args, std::FILE* out, std::FILE* err);

// What `ppi-complexes tune --help` prints.
const char* tune_help_text() noexcept;

}  // namespace ppi
