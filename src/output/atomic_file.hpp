// Writing an output file without harm to what the path names. A regular file
// (or a path where nothing is yet) is replaced atomically: the content goes
// to a temporary file in the same directory, which is renamed over the file
// only once every byte is written and flushed, so a failed write leaves the
// former file intact; a symbolic link is followed and the file it leads to is
// replaced, the link staying. A device, FIFO, socket or /dev/fd path is
// written in place: renaming over it would destroy it. A signal that ends
// the program while temporary files exist removes them. The files of one
// run are replaced together: all of them, or none.
#pragma once

#include <cstdio>
#include <functional>
#include <unistd.h>
#include <string>
#include <string_view>
#include <vector>

namespace ppi {

// Takes an output's bytes piece by piece, in order.
using OutputSink = std::function<void(std::string_view)>;

// One output of a run.
struct OutputFile {
    std::string path;          // as given; "-" names the standard stream below
    std::string_view content;
    int standard_stream = 1;   // what "-" means: 1, standard output, or 2, standard error
    // When set, gives the content instead, through the sink: a large output
    // (a network's GraphML) then never stands whole in memory. Called once.
    std::function<void(const OutputSink&)> produce = {};
};

// The system calls whose failure must leave every former output as it
// was. A run uses the system's own; tests hand in calls that fail on cue.
struct WriterCalls {
    std::function<int(const char* from, const char* to)> rename = ::rename;
    std::function<int(int fd)> fsync = ::fsync;
};

// Writes the outputs of a run together. Every file first goes whole to a
// temporary file beside it, flushed to disk; then the outputs written in
// place get their bytes, in order; only then are the temporary files renamed
// over their files, all or none (output/output_commit.hpp), with SIGINT,
// SIGTERM, SIGHUP and SIGQUIT held back. An error, or one of those signals,
// leaves every former file as it was and no temporary file behind. Throws
// OutputError naming the path (as given) and the reason; a write that stops
// short is an error too. Afterwards, temporary files that killed runs left
// in the outputs' directories are removed (output/stale_temporaries.hpp).
void write_outputs(const std::vector<OutputFile>& outputs, const WriterCalls& calls = {});

// One output on its own, by the same rules.
void write_file_atomically(const std::string& path, std::string_view content);

// Checks up front that the output could be written: a file's directory
// accepts a new file and the path is not a directory; a device, pipe or
// descriptor is open to writing. Throws OutputError otherwise.
void check_writable(const std::string& path, int standard_stream = 1);

}  // namespace ppi
