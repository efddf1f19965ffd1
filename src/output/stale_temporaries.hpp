// Temporary files that a run killed outright (SIGKILL, a crash, a power
// cut) left beside its outputs, and their removal by a later run.
#pragma once

#include <chrono>
#include <string>

namespace ppi {

// How long a temporary file must have stood unchanged before it counts as
// left behind (besides being unlocked; see below).
inline constexpr std::chrono::seconds kStaleAfter{600};

// Removes from `directory` the temporary files of this program that no run
// uses any more: entries named ".ppi-complexes-" and six letters or digits,
// each a regular file (a link is never followed, and never removed) owned
// by this user, whose status last changed at least `min_age` ago, and that
// no process holds locked (every run holds a lock on its own temporary
// files while it lives). Nothing else is touched; a file that cannot be
// opened or locked stays. The number of files removed.
int remove_stale_temporaries(const std::string& directory, std::chrono::seconds min_age = kStaleAfter);

}  // namespace ppi
