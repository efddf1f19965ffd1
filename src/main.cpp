// ppi-complexes: finds protein complexes in a protein-protein interaction
// network. The work lives in the library; this entry point only reads the
// command line and runs the pipeline.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "app/options.hpp"
#include "app/run.hpp"
#include "app/tune_command.hpp"
#include "io/text_file.hpp"

namespace {

// Prints text on standard output; false when any part of it failed. A text
// longer than the stream's buffer goes out inside fputs, so its failure
// shows there (or in the error indicator), not in the final flush.
bool print(const char* text) {
    const bool written = std::fputs(text, stdout) >= 0;
    return std::fflush(stdout) == 0 && written && !std::ferror(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit (ulimit -f, usual under batch schedulers) would end
    // the program by SIGXFSZ without a word; ignored, the write that passes
    // it fails with EFBIG instead, and is reported like any failed write.
    std::signal(SIGXFSZ, SIG_IGN);
    // Memory runs out cleanly wherever it does: one line and status 1, here
    // for the command line, inside run() for the run itself.
    try {
        if (argc > 1 && std::string_view(argv[1]) == "tune") {
            return ppi::run_tune(std::span<const char* const>(argv + 2, static_cast<std::size_t>(argc - 2)), stdout,
                                 stderr);
        }
        ppi::CommandLine line = ppi::parse_command_line(
            std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)));
        switch (line.action) {
        case ppi::CommandLine::Action::help:
            return print(ppi::help_text().c_str()) ? ppi::kExitSuccess : ppi::kExitFailure;
        case ppi::CommandLine::Action::version:
            return print(ppi::version_text().c_str()) ? ppi::kExitSuccess : ppi::kExitFailure;
        case ppi::CommandLine::Action::usage_error:
            // The line may echo an option value: shown escaped, like paths.
            std::fprintf(stderr, "ppi-complexes: %s\n%s\n", ppi::printable_text(line.error).c_str(), ppi::kHelpHint);
            return ppi::kExitUsage;
        case ppi::CommandLine::Action::run:
            break;
        }
        for (int k = 0; k < argc; ++k) line.options.command_line.emplace_back(argv[k]);
        if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) line.options.source_date_epoch = epoch;
        return ppi::run(line.options, stdout, stderr);
    } catch (const std::bad_alloc&) {
        std::fputs("ppi-complexes: out of memory\n", stderr);
        return ppi::kExitFailure;
    }
}
