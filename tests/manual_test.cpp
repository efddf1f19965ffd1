// The manual page docs/ppi-complexes.1 and --help list the same options: every
// option of the help has an entry under OPTIONS in the manual, and every
// entry there is an option of the help. A new option goes into both.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/option_table.hpp"
#include "app/options.hpp"
#include "scratch_files.hpp"

namespace {

using ppi::testing::read_bytes;

const std::string kManualPath = std::string(PPI_SOURCE_DIR) + "/docs/ppi-complexes.1";

// Option lines of the help start within the first columns, as
// "  -o, --output FILE" or "      --ppi FILE"; description lines are indented
// further, so an option named in a description is not taken for an entry.
std::set<std::string> options_of_help(const std::string& help) {
    static const std::regex entry(R"(^ {1,6}(?:(-[A-Za-z0-9]), )?(--[a-z0-9][a-z0-9-]*))");
    std::set<std::string> options;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, entry)) continue;
        if (match[1].matched) options.insert(match[1]);
        options.insert(match[2]);
    }
    return options;
}

// The tag lines of the OPTIONS section: the line after each .TP, as in
// "\fB\-o\fR, \fB\-\-output\fR \fIFILE\fR".
std::vector<std::string> option_tag_lines(const std::string& manual) {
    std::vector<std::string> tags;
    std::istringstream lines(manual);
    bool in_options = false;
    bool tag_next = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".SH")) {
            in_options = line == ".SH OPTIONS";
            continue;
        }
        if (!in_options) continue;
        if (line.starts_with(".TP")) {
            tag_next = true;
            continue;
        }
        if (!tag_next) continue;
        tag_next = false;
        tags.push_back(line);
    }
    return tags;
}

// The entries of the manual are the bold names on the tag line after each
// .TP of the OPTIONS section, as in "\fB\-o\fR, \fB\-\-output\fR \fIFILE\fR".
std::set<std::string> options_of_manual(const std::string& manual) {
    static const std::regex bold_option(R"(\\fB((?:\\-){1,2}[A-Za-z0-9][A-Za-z0-9\\-]*)=?\\f[RP])");
    std::set<std::string> options;
    for (const std::string& line : option_tag_lines(manual)) {
        for (std::sregex_iterator it(line.begin(), line.end(), bold_option), end; it != end; ++it) {
            std::string name = (*it)[1];
            for (std::size_t at = name.find("\\-"); at != std::string::npos; at = name.find("\\-", at)) {
                name.erase(at, 1);
            }
            options.insert(name);
        }
    }
    return options;
}

// The tag lines of the OPTIONS section as plain text: "-o, --output FILE".
std::set<std::string> tags_of_manual(const std::string& manual) {
    std::set<std::string> tags;
    for (const std::string& line : option_tag_lines(manual)) {
        std::string tag;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line.compare(i, 2, "\\f") == 0 && i + 2 < line.size()) {
                i += 2;  // a font change: \fB, \fI, \fR
            } else if (line.compare(i, 2, "\\-") == 0) {
                tag += '-';
                ++i;
            } else {
                tag += line[i];
            }
        }
        tags.insert(tag);
    }
    return tags;
}

// Each entry of the manual names the option as the table of options does,
// with the same short form and the same argument.
TEST(Manual, EntriesMatchTheTableOfOptions) {
    std::set<std::string> from_table;
    for (const ppi::OptionSpec& spec : ppi::option_table()) {
        std::string tag = spec.letter != 0 ? std::string("-") + spec.letter + ", " : std::string();
        tag += "--" + std::string(spec.name);
        if (!spec.argument.empty()) tag += " " + std::string(spec.argument);
        from_table.insert(tag);
    }
    const std::set<std::string> in_manual = tags_of_manual(read_bytes(kManualPath));
    EXPECT_TRUE(in_manual.contains("-o, --output FILE")) << "the reading of the manual's tags has gone wrong";
    for (const std::string& tag : from_table) {
        EXPECT_TRUE(in_manual.contains(tag)) << "'" << tag << "' has no entry of that form in docs/ppi-complexes.1";
    }
    for (const std::string& tag : in_manual) {
        EXPECT_TRUE(from_table.contains(tag)) << "'" << tag << "' in docs/ppi-complexes.1 is no option of the table";
    }
}

TEST(Manual, ListsTheSameOptionsAsHelp) {
    const std::set<std::string> in_help = options_of_help(ppi::help_text());
    const std::set<std::string> in_manual = options_of_manual(read_bytes(kManualPath));
    // Options that exist since the first release: if one of them is not
    // found, the reading above has gone wrong, not the manual.
    for (const char* always : {"--ppi", "-o", "--output", "-q", "--quiet", "-h", "--help", "--version"}) {
        EXPECT_TRUE(in_help.contains(always)) << always << " not found in --help";
        EXPECT_TRUE(in_manual.contains(always)) << always << " not found in the manual";
    }
    for (const std::string& option : in_help) {
        EXPECT_TRUE(in_manual.contains(option))
            << option << " is in --help but has no .TP entry under OPTIONS in docs/ppi-complexes.1";
    }
    for (const std::string& option : in_manual) {
        EXPECT_TRUE(in_help.contains(option)) << option << " has an entry in docs/ppi-complexes.1 but is not in --help";
    }
}

// groff reads the page as man(1) does; -ww turns on every warning, so a
// broken macro or escape shows here rather than as a garbled page.
TEST(Manual, RendersWithoutWarnings) {
    if (std::system("command -v groff > /dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
    const std::string command = "groff -man -ww -z -Tutf8 '" + kManualPath + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string warnings;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) warnings += buffer;
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(warnings, "");
}

}  // namespace
