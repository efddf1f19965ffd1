// Putting a run's staged outputs in place: every temporary file renamed
// over the file it replaces, all of them or none.
#pragma once

#include <string>
#include <vector>

#include "output/atomic_file.hpp"
#include "output/output_target.hpp"
#include "output/temporary_files.hpp"

namespace ppi {

// A temporary file written whole and flushed, still open.
struct StagedOutput {
    int slot = -1;
    int fd = -1;
    const OutputTarget* target = nullptr;
    const std::string* shown = nullptr;  // the path as given, for messages
};

// Names each temporary file (if it has no name yet), closes it, and renames
// it over its file, with the signals held back. Before the first rename
// each former file gets a second name, a hard link `.ppi-complexes-XXXXXX`
// beside it; when a rename fails, the files already replaced get their
// former content back through those links (and a file that did not exist
// before is removed), so the set is replaced whole or not at all. On
// success the links go. A former file that cannot be linked (a file system
// without hard links, a bind-mounted file) is renamed over last, so that
// the guarantee still holds when it is the only one. Throws OutputError
// naming the output whose writing failed.
void put_in_place(TemporaryFiles& temporaries, std::vector<StagedOutput>& staged, const WriterCalls& calls);

// "cannot write 'PATH': reason", naming the file links lead to when it is another.
[[noreturn]] void fail_output(const std::string& path, const OutputTarget& target, int error_number,
                              const std::string& more = "");

}  // namespace ppi
