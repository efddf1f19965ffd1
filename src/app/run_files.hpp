// Every file a run reads or writes, named by the option that gives it, and
// the check that no output would overwrite an input or another output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/run.hpp"

namespace ppi {

// A file by the option that names it ("--ppi", "--output", ...), as given.
// For "-", `standard_stream` says which stream it means: 0 for an input,
// 1 (standard output) or 2 (standard error, as for --metrics) for an output.
struct NamedFile {
    std::string option;
    std::string path;
    int standard_stream = 0;
};

struct RunFiles {
    std::vector<NamedFile> inputs;
    std::vector<NamedFile> outputs;  // only the outputs asked for
};

// The one list of a run's files. An option that adds an input or an output
// (--aliases, --go-names, --json, --graphml, --clusters, --report, ...) adds
// its one line here, and the check below covers it.
RunFiles run_files(const RunOptions& options);

// The usage error, one line, when the files cannot go together; nothing when
// they can. Looked at before anything is read or written:
// - an output that is the same file as an input or as another output: the
//   same device and inode whatever path or link leads there, or, for a path
//   that does not exist yet, the same path once links and "." and ".." are
//   resolved (character devices such as /dev/null or a terminal aside: writing
//   to them replaces nothing, and reading from one does not mind a write);
//   an input named as a member of a zip archive ("a.zip:ppi.txt") is the
//   archive itself;
// - more than one input read from standard input ("-");
// - an output sent to standard output ("-") beside the transcript (not quiet).
std::optional<std::string> file_clash(const RunFiles& files, bool quiet);

}  // namespace ppi
