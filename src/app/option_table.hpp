// Every option of the program in one table: how it is written, what it
// takes, how --help shows it, and where its value lands in the command line.
#pragma once

#include <span>
#include <string_view>

#include "app/options.hpp"

namespace ppi {

enum class OptionTakes { nothing, file, number, word };

// The groups of --help, in the order it prints them.
enum class HelpSection {
    files,
    compressed_input,
    downloaded_files,
    downloaded_networks,
    scoring,
    complexes_written,
    metrics,
    messages,
};

// The heading --help prints above a section's options.
std::string_view section_heading(HelpSection section);

// One option: how it is written, what it takes, how --help shows it, and
// where its value lands. `land` returns false for a value it cannot take;
// the message then names `expected`.
struct OptionSpec {
    std::string_view name;      // long form, without the leading "--"
    char letter;                // short form, 0 when there is none
    OptionTakes takes;
    std::string_view argument;  // the value's name in --help ("FILE"); empty when none
    HelpSection section;
    std::string_view help;      // --help's description; each further line starts at column 27
    std::string_view expected;  // what a valid value looks like, for the error message
    bool (*land)(std::string_view value, CommandLine& line);
};

// The options in the order --help lists them.
std::span<const OptionSpec> option_table();

// The option of this long name (without "--") or short letter, or null.
const OptionSpec* find_long_option(std::string_view name);
const OptionSpec* find_short_option(char letter);

}  // namespace ppi
