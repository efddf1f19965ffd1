// The command line: from the argument vector to the options of a run, or to
// a request for help or the version, or to a one-line usage error.
#pragma once

#include <span>
#include <string>

#include "app/run.hpp"

namespace ppi {

struct CommandLine {
    enum class Action { run, help, version, usage_error };
    Action action = Action::run;
    RunOptions options;  // meaningful for Action::run
    std::string error;   // one line without prefix, for Action::usage_error
};

// `args` excludes the program name. Options are read left to right: the last
// of a repeated option wins, and -h/--help or --version ends the reading.
CommandLine parse_command_line(std::span<const char* const> args);

// What -h/--help prints: every option, the file formats, the exit statuses.
std::string help_text();

// What --version prints, with its final newline.
std::string version_text();

// The line after a usage error that points to --help.
inline constexpr const char* kHelpHint = "Try 'ppi-complexes --help' for more information.";

}  // namespace ppi
