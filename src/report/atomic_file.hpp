// Writing an output file without harm to what the path names. A regular file
// (or a path where nothing is yet) is replaced atomically: the content goes
// to a temporary file in the same directory, which is renamed over the file
// only once every byte is written and flushed, so a failed write leaves the
// former file intact; a symbolic link is followed and the file it leads to is
// replaced, the link staying. A device, FIFO, socket or /dev/fd path is
// written in place: renaming over it would destroy it. A signal that ends
// the program while temporary files exist removes them.
#pragma once

#include <functional>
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

// Writes the outputs of a run together. Every file first goes whole to a
// temporary file beside it; then the outputs written in place get their
// bytes, in order; only then are the temporary files renamed over their
// files, with SIGINT, SIGTERM and SIGHUP held back. An error, or one of those
// signals, before the renames removes every temporary file and leaves every
// former file as it was. Throws OutputError naming the path (as given) and
// the reason; a write that stops short is an error too.
void write_outputs(const std::vector<OutputFile>& outputs);

// One output on its own, by the same rules.
void write_file_atomically(const std::string& path, std::string_view content);

// Checks up front that the output could be written: a file's directory
// accepts a new file and the path is not a directory; a device, pipe or
// descriptor is open to writing. Throws OutputError otherwise.
void check_writable(const std::string& path, int standard_stream = 1);

}  // namespace ppi
