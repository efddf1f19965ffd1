// The bad-input suite: the built binary, run without arguments, on input
// files as users make them by hand, by scripts and by converting other
// formats. Every case starts from the clean fixture of two cliques in a fresh
// directory that also holds a former "results.txt", changes one thing, and
// checks the exit status, the exact messages on stderr (each naming its
// file), an empty stdout when the input is rejected, and what became of the
// former "results.txt": untouched byte for byte when the run fails.
//
// The fixture: a 5-clique A..E whose members each have one more partner
// (F..J, degree 1), and a 5-clique Y1..Y5; every protein carries one term.
// Both cliques grow whole (see cli_test.cpp), so the references "A B C" and
// "Y1 Y2" both match (3/15 and 2/10 are above 1/50) and recall is 1.
//
// Output paths are cases too (given on the command line): an output that is
// an input or another output by any name is refused before anything is read
// (status 2); a device node or a FIFO made here, never the system's own, is
// written in place and stays what it was. Device nodes need root (mknod);
// without it those cases are skipped with the reason. Every case also checks
// that no input file changed.
//
// Permission bits do not stop root. The cases that need them (an unreadable
// file, a read-only working directory) run the binary as the user nobody
// (uid and gid 65534) when the tests run as root, and are skipped with the
// reason when even that user is not held back by the bits.
#include <gtest/gtest.h>

#include "archive_fixtures.hpp"
#include "binary_runner.hpp"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ppi::testing::become_nobody;
using ppi::testing::gzip_of;
using ppi::testing::utf16_of;
using ppi::testing::zip_of;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

const std::string kPpi =
    "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\n"
    "A F\nB G\nC H\nD I\nE J\n"
    "Y1 Y2\nY1 Y3\nY1 Y4\nY1 Y5\nY2 Y3\nY2 Y4\nY2 Y5\nY3 Y4\nY3 Y5\nY4 Y5\n";  // 25 lines
const std::string kGo =
    "A T1\nB T1\nC T1\nD T1\nE T1\n"
    "F T4\nG T4\nH T4\nI T4\nJ T4\n"
    "Y1 T9\nY2 T9\nY3 T9\nY4 T9\nY5 T9\n";  // 15 lines
const std::string kReference = "A B C\nY1 Y2\n";
const std::string kFormerResults = "\n\n\tformer\tresults";
const std::string kBom = "\xEF\xBB\xBF";

std::string replaced(std::string text, char from, char to) {
    for (char& c : text) {
        if (c == from) c = to;
    }
    return text;
}

// Every byte value but NUL (which no text holds: the NUL cases) once, in
// order. The white space bytes 09..0D and 20 cut it into three words: 01..08,
// 0E..1F and 21..FF, the last on line 2 (after the 0A). printable_name shows
// the first 60 bytes of that word, 21..5C.
std::string every_byte() {
    std::string bytes;
    for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}
const std::string kEveryByteWord =
    "!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\... (223 bytes)";

// 4096 bytes from a fixed xorshift generator, white space and NUL bytes left
// out: one word of binary.
std::string binary_word() {
    std::string bytes;
    std::uint32_t state = 2463534242u;
    while (bytes.size() < 4096) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const auto byte = static_cast<unsigned char>(state >> 24);
        if (byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0) continue;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

const std::string kMegabyteName(1 << 20, 'N');

// A GAF 2.1 file whose second row is cut after column 9.
const std::string kGafNineColumns =
    "!gaf-version: 2.1\n"
    "UniProtKB\tA\tA\t\tGO:1\tPMID:1\tIDA\t\tP\tname\tA\tprotein\ttaxon:559292\t20160101\tSGD\t\t\n"
    "UniProtKB\tB\tB\t\tGO:1\tPMID:1\tIDA\t\tP\n";
const std::string kCorumHeader = "ComplexID\tComplexName\tOrganism\tSynonyms\tCell line\tsubunits(UniProt IDs)\n";
const std::string kPortalHeader =
    "#Complex ac\tRecommended name\tAliases for complex\tTaxonomy identifier\t"
    "Identifiers (and stoichiometry) of molecules in complex\n";

// Complex Portal rows whose nesting doubles at every one of 40 levels: 2^40
// participants from a file of a few kilobytes.
std::string nesting_bomb() {
    std::string text = kPortalHeader;
    for (int level = 1; level <= 40; ++level) {
        const std::string inner = "CPX-" + std::to_string(level + 1) + "(1)";
        text += "CPX-" + std::to_string(level) + "\tlevel\t-\t9606\t" + inner + "|" + inner + "\n";
    }
    return text + "CPX-41\tbottom\t-\t9606\tP1(1)\n";
}

std::string kNulMessage(const std::string& where) {
    return where + ": NUL byte: the file looks like binary data, not text (or UTF-16 without a byte-order mark)";
}

// The transcript's list of the final complexes of the clean fixture.
const std::string kFinalComplexes = "\n complexes 0: \t4\t3\t2\t1\t0\n complexes 1: \t14\t13\t12\t11\t10";

// What the run must leave as "results.txt".
enum class Results {
    kept,           // the former file, byte for byte (a failed run)
    directory_kept,  // "results.txt" was a directory and still is, content and all
    same_as_clean,  // what the clean fixture gives
    empty,          // no complexes
    replaced,       // some new content (the case checks the messages only)
    device_kept,    // "results.txt" was a character device and still is, the same one
};

using Setup = std::function<void(const fs::path&)>;

struct BadInput {
    const char* label;
    Setup setup;  // changes the clean fixture in the working directory
    int status;
    std::string err;  // stderr: exact text, or a regular expression when err_is_pattern
    bool err_is_pattern;
    Results results;
    std::string out_contains;  // a piece of the transcript that shows how the file was read
    bool needs_permission_bits;
    std::vector<std::string> args = {};  // the command line; none for the input cases
    bool needs_device_nodes = false;     // the setup makes device nodes (root only)
};

std::string error(const std::string& message) { return "ppi-complexes: " + message + "\n"; }
std::string warning(const std::string& message) { return "ppi-complexes: warning: " + message + "\n"; }

// A rejected input or output location: status 1, one error line, nothing on stdout.
BadInput rejected(const char* label, Setup setup, const std::string& message, Results results = Results::kept) {
    return {label, std::move(setup), 1, error(message), false, results, "", false};
}
BadInput rejected_like(const char* label, Setup setup, const std::string& pattern) {
    return {label, std::move(setup), 1, pattern, true, Results::kept, "", false};
}
BadInput rejected_by_permissions(const char* label, Setup setup, const std::string& message) {
    return {label, std::move(setup), 1, error(message), false, Results::kept, "", true};
}
// A run that completes: status 0, these warnings (or none) on stderr.
BadInput accepted(const char* label, Setup setup, const std::string& warnings, Results results,
                  const std::string& out_contains = "") {
    return {label, std::move(setup), 0, warnings, false, results, out_contains, false};
}

// A rejected input named on the command line: status 1, one error line.
BadInput rejected_with(const char* label, Setup setup, std::vector<std::string> args, const std::string& message) {
    return {label, std::move(setup), 1, error(message), false, Results::kept, "", false, std::move(args)};
}
// A run with these arguments that gives the clean fixture's results, without a warning.
BadInput accepted_with(const char* label, Setup setup, std::vector<std::string> args) {
    return {label, std::move(setup), 0, "", false, Results::same_as_clean, "", false, std::move(args)};
}

// Files that cannot go together, refused before anything is read: status 2,
// one line naming both, nothing on stdout, nothing written.
BadInput refused(const char* label, Setup setup, std::vector<std::string> args, const std::string& message) {
    return {label, std::move(setup), 2, error(message), false, Results::kept, "", false, std::move(args)};
}
// An output location that cannot be written: status 1, one error line.
BadInput rejected_output(const char* label, Setup setup, std::vector<std::string> args, const std::string& message) {
    return {label, std::move(setup), 1, error(message), false, Results::kept, "", false, std::move(args)};
}
// A run whose output is a device node made by the setup.
BadInput on_device(const char* label, Setup setup, int status, const std::string& err,
                   const std::string& out_contains, std::vector<std::string> args = {}) {
    return {label, std::move(setup), status, err, false, Results::device_kept, out_contains, false, std::move(args),
            true};
}

// A downloaded file the reader cannot read: status 1, one line naming the
// file and line, nothing on stdout, results.txt untouched.
BadInput rejected_download(const char* label, Setup setup, std::vector<std::string> args, const std::string& message) {
    return {label, std::move(setup), 1, error(message), false, Results::kept, "", false, std::move(args)};
}

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.label; }

auto write_file(const char* name, std::string content) {
    return [name, content](const fs::path& work) { write_bytes(work / name, content); };
}
// The gzip member of `text` with the byte at `at` changed (counted from the
// end when negative). Byte 10 starts the deflate data; 8 from the end, the CRC.
std::string gzip_with(const std::string& text, std::ptrdiff_t at, char byte) {
    std::string packed = gzip_of(text);
    packed[static_cast<std::size_t>(at >= 0 ? at : static_cast<std::ptrdiff_t>(packed.size()) + at)] = byte;
    return packed;
}
// A stored (uncompressed) zip member whose data no longer matches its CRC.
std::string zip_with_bad_crc(const std::string& text) {
    std::string archive = zip_of({{"pairs.txt", text}}, true);
    archive[archive.find(text)] ^= 0x01;
    return archive;
}
const std::string kUnpackedOverOneMiB = kPpi + std::string(std::size_t{1} << 20, '\n');
const std::string kTrailing = "trailing\n";

auto remove_file(const char* name) {
    return [name](const fs::path& work) { fs::remove(work / name); };
}
auto directory_for(const char* name) {
    return [name](const fs::path& work) {
        fs::remove(work / name);
        fs::create_directory(work / name);
    };
}
auto unreadable(const char* name) {
    return [name](const fs::path& work) { fs::permissions(work / name, fs::perms::none); };
}
auto nothing_changed() {
    return [](const fs::path&) {};
}
auto symlink_to(const char* name, const char* target) {
    return [name, target](const fs::path& work) { fs::create_symlink(target, work / name); };
}
auto hard_link_to(const char* name, const char* target) {
    return [name, target](const fs::path& work) { fs::create_hard_link(work / target, work / name); };
}
auto fifo_named(const char* name) {
    return [name](const fs::path& work) {
        if (mkfifo((work / name).c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
    };
}
// A character device with the numbers of /dev/null (1, 3) or /dev/full (1, 7)
// in place of the results file.
constexpr unsigned kNullMinor = 3;
constexpr unsigned kFullMinor = 7;
auto device_named(const char* name, unsigned minor) {
    return [name, minor](const fs::path& work) {
        if (mknod((work / name).c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
            throw std::runtime_error("mknod failed");
        }
    };
}
auto device_for_results(unsigned minor) {
    return [minor](const fs::path& work) {
        fs::remove(work / "results.txt");
        if (mknod((work / "results.txt").c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
            throw std::runtime_error("mknod failed");
        }
    };
}

// The clean fixture's pairs as downloaded files: BioGRID rows (one genetic
// row more, which is dropped) and STRING rows (each pair in both orders with
// the taxon prefix, and one row below the default score).
const std::string kBiogridHeader =
    "#BioGRID Interaction ID\tSystematic Name Interactor A\tSystematic Name Interactor B\t"
    "Official Symbol Interactor A\tOfficial Symbol Interactor B\tExperimental System Type\n";
std::string biogrid_of(const std::string& pairs) {
    std::string rows = kBiogridHeader;
    std::istringstream lines(pairs);
    std::string a, b;
    int id = 0;
    // Symbols of another kind (lower case), which meet neither the GO file nor
    // the references: the run names the proteins by the systematic names.
    while (lines >> a >> b) rows += std::to_string(++id) + "\t" + a + "\t" + b + "\tx" + a + "\tx" + b + "\tphysical\n";
    return rows + "99\tA\tY1\t-\t-\tgenetic\n";
}
std::string string_of(const std::string& pairs) {
    std::string rows = "protein1 protein2 experimental combined_score\n";
    std::istringstream lines(pairs);
    std::string a, b;
    while (lines >> a >> b) rows += "4932." + a + " 4932." + b + " 0 999\n4932." + b + " 4932." + a + " 0 999\n";
    return rows + "4932.A 4932.Y1 0 399\n";
}

const std::vector<BadInput>& cases() {
    static const std::vector<BadInput> table = {
        // Missing files: only the reference file is optional.
        rejected("missing_ppi", remove_file("ppi.txt"), "cannot read 'ppi.txt': No such file or directory"),
        rejected("missing_go", remove_file("go.txt"), "cannot read 'go.txt': No such file or directory"),
        rejected("missing_all_three",
                 [](const fs::path& work) {
                     for (const char* name : {"ppi.txt", "go.txt", "truecomplex.txt"}) fs::remove(work / name);
                 },
                 "cannot read 'ppi.txt': No such file or directory"),
        accepted("missing_truecomplex", remove_file("truecomplex.txt"), "", Results::same_as_clean,
                 "\n true complexes =0\n"),
        // A link that leads nowhere is not a missing file: the user meant one.
        rejected("truecomplex_broken_link",
                 [](const fs::path& work) {
                     fs::remove(work / "truecomplex.txt");
                     fs::create_symlink("nowhere/truecomplex.txt", work / "truecomplex.txt");
                 },
                 "cannot read 'truecomplex.txt': No such file or directory"),

        // A directory where a file should be.
        rejected("ppi_is_a_directory", directory_for("ppi.txt"), "cannot read 'ppi.txt': Is a directory"),
        rejected("go_is_a_directory", directory_for("go.txt"), "cannot read 'go.txt': Is a directory"),
        rejected("truecomplex_is_a_directory", directory_for("truecomplex.txt"),
                 "cannot read 'truecomplex.txt': Is a directory"),

        // Files that exist but cannot be read.
        rejected_by_permissions("ppi_unreadable", unreadable("ppi.txt"), "cannot read 'ppi.txt': Permission denied"),
        rejected_by_permissions("go_unreadable", unreadable("go.txt"), "cannot read 'go.txt': Permission denied"),
        rejected_by_permissions("truecomplex_unreadable", unreadable("truecomplex.txt"),
                                "cannot read 'truecomplex.txt': Permission denied"),

        // Empty files. No pairs: no proteins, so no reference name is known.
        accepted("ppi_empty", write_file("ppi.txt", ""),
                 warning("ppi.txt holds no interaction pairs") +
                     warning("truecomplex.txt: 5 of 5 reference names are not proteins of the network"),
                 Results::empty, "\n the no. of proteins are: 0\n"),
        accepted("go_empty", write_file("go.txt", ""),
                 warning("go.txt: 15 of 15 proteins of the network have no annotation"), Results::replaced),
        accepted("truecomplex_empty", write_file("truecomplex.txt", ""), "", Results::same_as_clean,
                 "\n true complexes =0\n"),

        // NUL bytes: no text holds them (UTF-16 without its byte-order mark
        // does, and binary data), so any input with one is refused at the first.
        rejected("ppi_nul_bytes", write_file("ppi.txt", std::string(4096, '\0')), kNulMessage("ppi.txt:1")),
        rejected("go_nul_bytes", write_file("go.txt", kGo + std::string("A T1\0\n", 6)), kNulMessage("go.txt:16")),
        rejected("truecomplex_nul_bytes", write_file("truecomplex.txt", std::string(4096, '\0')),
                 kNulMessage("truecomplex.txt:1")),

        // Binary: every byte value but NUL once, and 4096 random bytes without white space or NUL.
        rejected("ppi_every_byte_value", write_file("ppi.txt", every_byte()),
                 "ppi.txt:2: unpaired name '" + kEveryByteWord + "' (the file must hold whole pairs)"),
        rejected("go_every_byte_value", write_file("go.txt", every_byte()),
                 "go.txt:2: dangling token '" + kEveryByteWord + "' (the file must hold whole protein-term pairs)"),
        // Lines 01..09 and 0B..FF; the second holds one space, so three names.
        accepted("truecomplex_every_byte_value", write_file("truecomplex.txt", every_byte()),
                 warning("truecomplex.txt: 3 of 3 reference names are not proteins of the network"),
                 Results::same_as_clean, "\n true complexes =2\n"),
        // Control bytes and stray bytes are shown as \xNN: the message stays on one line.
        rejected_like("ppi_random_binary", write_file("ppi.txt", binary_word()),
                      "ppi-complexes: ppi\\.txt:1: unpaired name '.+\\.\\.\\. \\(4096 bytes\\)' "
                      "\\(the file must hold whole pairs\\)\n"),
        rejected_like("go_random_binary", write_file("go.txt", binary_word()),
                      "ppi-complexes: go\\.txt:1: dangling token '.+\\.\\.\\. \\(4096 bytes\\)' "
                      "\\(the file must hold whole protein-term pairs\\)\n"),
        accepted("truecomplex_random_binary", write_file("truecomplex.txt", binary_word()),
                 warning("truecomplex.txt: 1 of 1 reference name is not a protein of the network"),
                 Results::same_as_clean, "\n true complexes =1\n"),

        // A name of 1 MB: accepted anywhere, and cut short in a message.
        // X1 and the long name have degree 1 and no annotation.
        accepted("ppi_name_of_1mb", write_file("ppi.txt", kPpi + "X1 " + kMegabyteName + "\n"),
                 warning("go.txt: 2 of 17 proteins of the network have no annotation"), Results::same_as_clean,
                 "\n the no. of proteins are: 17\n"),
        rejected("ppi_unpaired_name_of_1mb", write_file("ppi.txt", kPpi + kMegabyteName),
                 "ppi.txt:26: unpaired name '" + std::string(60, 'N') +
                     "... (1048576 bytes)' (the file must hold whole pairs)"),
        // F has degree 1 and stands in no group: a second term changes nothing.
        accepted("go_term_of_1mb", write_file("go.txt", kGo + "F " + kMegabyteName + "\n"), "",
                 Results::same_as_clean),
        accepted("truecomplex_name_of_1mb", write_file("truecomplex.txt", kReference + kMegabyteName + "\n"),
                 warning("truecomplex.txt: 1 of 6 reference names is not a protein of the network"),
                 Results::same_as_clean, "\n true complexes =3\n"),

        // An odd number of names.
        rejected("ppi_odd_number_of_names", write_file("ppi.txt", kPpi + "A\n"),
                 "ppi.txt:26: unpaired name 'A' (the file must hold whole pairs)"),
        rejected("go_odd_number_of_tokens", write_file("go.txt", kGo + "A\n"),
                 "go.txt:16: dangling token 'A' (the file must hold whole protein-term pairs)"),

        // CR-only line ends (a file with CRs and no LF): every CR ends a line,
        // in every reader, so the files read as with LF, without a word.
        accepted("ppi_cr_only_line_ends", write_file("ppi.txt", replaced(kPpi, '\n', '\r')), "",
                 Results::same_as_clean),
        accepted("go_cr_only_line_ends", write_file("go.txt", replaced(kGo, '\n', '\r')), "",
                 Results::same_as_clean),
        accepted("truecomplex_cr_only_line_ends", write_file("truecomplex.txt", "A B C\rY1 Y2\r"), "",
                 Results::same_as_clean, "\n true complexes =2\n"),

        // A UTF-8 byte-order mark at the very start is dropped: the runs are
        // the clean one, without a word about unknown names.
        accepted("ppi_byte_order_mark", write_file("ppi.txt", kBom + kPpi), "", Results::same_as_clean),
        accepted("go_byte_order_mark", write_file("go.txt", kBom + kGo), "", Results::same_as_clean),
        accepted("truecomplex_byte_order_mark", write_file("truecomplex.txt", kBom + kReference), "",
                 Results::same_as_clean, "\n true complexes =2\n recall =1.000000\n"),
        accepted("ppi_byte_order_mark_only", write_file("ppi.txt", kBom),
                 warning("ppi.txt holds no interaction pairs") +
                     warning("truecomplex.txt: 5 of 5 reference names are not proteins of the network"),
                 Results::empty),
        // Anywhere else the mark is data: "\xEF\xBB\xBFB" is no protein, so B has no term.
        accepted("go_byte_order_mark_inside", write_file("go.txt", "A T1\n" + kBom + kGo.substr(5)),
                 warning("go.txt: 1 of 15 proteins of the network has no annotation"), Results::replaced),

        // Downloaded formats: the rows a reader cannot read, named by file and line.
        rejected_download("gaf_row_of_9_columns", write_file("go.gaf", kGafNineColumns), {"--go", "go.gaf"},
                          "go.gaf:3: a GAF row has 15 to 17 tab-separated columns, this one has 9"),
        rejected_download("gaf_empty_column_2",
                          write_file("go.gaf", "!gaf-version: 2.2\nMGI\t\tCfl1\tenables\tGO:1\tPMID:1\tIDA\t\tF"
                                               "\tname\t\tprotein\ttaxon:10090\t20240101\tMGI\t\t\n"),
                          {"--go", "go.gaf"}, "go.gaf:2: empty DB Object ID (column 2)"),
        rejected_download("gaf_empty_column_5",
                          write_file("go.gaf", "!gaf-version: 2.2\nMGI\tA\tCfl1\tenables\t\tPMID:1\tIDA\t\tF"
                                               "\tname\t\tprotein\ttaxon:10090\t20240101\tMGI\t\t\n"),
                          {"--go", "go.gaf"}, "go.gaf:2: empty GO ID (column 5)"),
        rejected_download("gaf_forced_on_pairs", nothing_changed(), {"--go-format", "gaf"},
                          "go.txt:1: a GAF row has 15 to 17 tab-separated columns, this one has 1"),
        rejected_download("evidence_filter_on_pairs", nothing_changed(), {"--evidence-exclude", "IEA"},
                          "go.txt: --evidence-exclude and --aspect need a GAF file (this one was read as "
                          "protein-term pairs; --go-format gaf reads a GAF file without a version line)"),
        rejected_download("corum_without_subunits_column",
                          write_file("truecomplex.txt", "ComplexID\tComplexName\tOrganism\tsubunits(Entrez IDs)\n"
                                                        "1\tBCL6-HDAC4 complex\tHuman\t604;9759\n"),
                          {}, "truecomplex.txt:1: no column 'subunits(UniProt IDs)' in the CORUM header"),
        rejected_download("corum_row_cut_short",
                          write_file("truecomplex.txt", kCorumHeader + "1\tx\tHuman\tNone\tNone\tA;B\n2\ty\tHuman\n"),
                          {}, "truecomplex.txt:3: CORUM row of 3 columns has no 'subunits(UniProt IDs)' (column 6)"),
        rejected_download("corum_forced_on_lines", nothing_changed(), {"--reference-format", "corum"},
                          "truecomplex.txt:1: no column 'ComplexID' in the CORUM header"),
        rejected_download("complexportal_row_cut_short",
                          write_file("truecomplex.txt", kPortalHeader + "CPX-1\tx\t-\t9606\n"), {},
                          "truecomplex.txt:2: Complex Portal row of 4 columns, the header names 5 or more"),
        rejected_download("complexportal_nesting_bomb", write_file("truecomplex.txt", nesting_bomb()), {},
                          "truecomplex.txt:2: nested complexes expand to more than " +
                              std::to_string(nesting_bomb().size()) + " participants"),
        rejected_download("cyc2008_empty_orf",
                          write_file("truecomplex.txt", "ORF\tName\tComplex\nA\tA\tX\n\tB\tX\n"), {},
                          "truecomplex.txt:3: empty ORF (column 1)"),
        rejected_download("aliases_missing", nothing_changed(), {"--aliases", "aliases.txt"},
                          "cannot read 'aliases.txt': No such file or directory"),
        rejected_download("aliases_row_of_three_columns", write_file("aliases.txt", "a\tA\nb\tB\textra\n"),
                          {"--aliases", "aliases.txt"},
                          "aliases.txt:2: expected two columns (alias, network name), found 3"),
        rejected_download("alias_source_on_a_plain_table", write_file("aliases.txt", "a\tA\n"),
                          {"--aliases", "aliases.txt", "--alias-source", "UniProt_AC"},
                          "aliases.txt: --alias-source needs a STRING protein.aliases or UniProt idmapping file (this "
                          "one is a two-column table)"),
        // Downloaded interaction files, told by their first line: the clean
        // fixture as BioGRID rows and as gzipped STRING rows gives the clean
        // run and one report line; a malformed row is named by line and column.
        accepted("ppi_biogrid", write_file("ppi.txt", biogrid_of(kPpi)),
                 "ppi-complexes: ppi.txt: interactors named by 'Systematic Name' (--id systematic), whose names meet "
                 "the other inputs most; names that meet go.txt + truecomplex.txt by each --id: systematic 15+5, "
                 "symbol 0+0\n"
                 "ppi-complexes: ppi.txt: BioGRID TAB 2.0: 26 rows, 25 pairs kept, 1 dropped (1 genetic; "
                 "--all-interactions keeps them), 15 proteins\n",
                 Results::same_as_clean),
        accepted("ppi_string_gzip", write_file("ppi.txt", gzip_of(string_of(kPpi))),
                 "ppi-complexes: ppi.txt: STRING links (.detailed): 51 rows, 50 pairs kept (combined_score >= 400, "
                 "STRING's medium confidence; --min-score sets it), 1 dropped (1 below 400), 15 proteins (taxon prefix "
                 "stripped; --keep-taxon-prefix keeps it); the format lists every pair in both orders: 25 distinct "
                 "pairs\n",
                 Results::same_as_clean),
        rejected("biogrid_row_shorter_than_header", write_file("ppi.txt", kBiogridHeader + "1\tA\tB\tX\n"),
                 "ppi.txt:2: column 5 (Official Symbol Interactor B) is missing: the row has 4 columns, the header 6"),
        rejected_with("biogrid_empty_symbol", write_file("ppi.txt", kBiogridHeader + "1\tA\t-\tX\t\tphysical\n"),
                      {"--id", "symbol"}, "ppi.txt:2: column 5 (Official Symbol Interactor B) is empty"),
        rejected_with("ppi_format_biogrid_on_a_pair_file", nothing_changed(), {"--ppi-format", "biogrid"},
                      "ppi.txt:1: no column 'Systematic Name Interactor A' in the BioGRID header"),
        rejected("mitab_empty_interactor_cell",
                 write_file("ppi.txt", "uniprotkb:P1\tuniprotkb:P2\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\n"
                                       "uniprotkb:P1\t \t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\n"),
                 "ppi.txt:2: column 2 (ID(s) interactor B) is empty"),
        rejected("mitab_row_of_14_columns",
                 write_file("ppi.txt", "#ID interactor A\tID interactor B\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\n"
                                       "uniprotkb:P1\tuniprotkb:P2\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\n"),
                 "ppi.txt:2: column 15 (o) is missing: the row has 14 columns, the header 15"),
        rejected("string_score_not_a_number",
                 write_file("ppi.txt", "protein1 protein2 combined_score\n4932.A 4932.B 999\n4932.B 4932.A high\n"),
                 "ppi.txt:3: column 3 (combined_score) is not a whole number: 'high'"),
        rejected("string_name_only_a_taxon_prefix",
                 write_file("ppi.txt", "protein1 protein2 combined_score\n4932. 4932.B 999\n"),
                 "ppi.txt:2: column 1 (protein1) is empty"),

        // Compressed inputs are told by their first bytes, whatever the name,
        // and give the clean run; damage is named, and nothing is written.
        accepted("ppi_gzip", write_file("ppi.txt", gzip_of(kPpi)), "", Results::same_as_clean),
        accepted("go_gzip_of_two_members", write_file("go.txt", gzip_of(kGo.substr(0, 20)) + gzip_of(kGo.substr(20))),
                 "", Results::same_as_clean),
        accepted("truecomplex_zip", write_file("truecomplex.txt", zip_of({{"cyc.txt", kReference}})), "",
                 Results::same_as_clean, "\n true complexes =2\n recall =1.000000\n"),
        accepted_with("ppi_zip_member_named",
                      write_file("pairs.zip", zip_of({{"ppi.txt", kPpi}, {"readme.txt", "x"}})),
                      {"--ppi", "pairs.zip:ppi.txt"}),
        // A first deflate block of type 3, which does not exist.
        rejected("ppi_gzip_corrupt", write_file("ppi.txt", gzip_with(kPpi, 10, '\x07')),
                 "ppi.txt: corrupt gzip data (invalid block type)"),
        rejected("ppi_gzip_truncated", write_file("ppi.txt", gzip_of(kPpi).substr(0, gzip_of(kPpi).size() / 2)),
                 "ppi.txt: truncated gzip data (the file ends inside a compressed member; an incomplete download?)"),
        rejected("go_gzip_crc_mismatch", write_file("go.txt", gzip_with(kGo, -8, '\x00')),
                 "go.txt: gzip CRC mismatch (the unpacked data is not what was packed: the file is damaged)"),
        rejected("ppi_gzip_trailing_garbage", write_file("ppi.txt", gzip_of(kPpi) + kTrailing),
                 "ppi.txt: 9 bytes of trailing garbage after the gzip data (from byte " +
                     std::to_string(gzip_of(kPpi).size()) + " on)"),
        rejected_with("ppi_zip_of_two_members", write_file("pairs.zip", zip_of({{"ppi.txt", kPpi}, {"readme.txt", "x"}})),
                      {"--ppi", "pairs.zip"},
                      "pairs.zip: the zip archive holds 2 files ('ppi.txt', 'readme.txt'); name the one to read as "
                      "'pairs.zip:ppi.txt'"),
        rejected_with("ppi_zip_member_missing", write_file("pairs.zip", zip_of({{"ppi.txt", kPpi}, {"readme.txt", "x"}})),
                      {"--ppi", "pairs.zip:pairs.txt"},
                      "pairs.zip: the zip archive holds no file 'pairs.txt' (it holds 'ppi.txt', 'readme.txt')"),
        rejected("truecomplex_zip_crc_mismatch", write_file("truecomplex.txt", zip_with_bad_crc(kReference)),
                 "truecomplex.txt:pairs.txt: zip CRC mismatch (the unpacked data is not what was packed: the file is "
                 "damaged)"),
        rejected("ppi_zip_truncated", write_file("ppi.txt", zip_of({{"pairs.txt", kPpi}}).substr(0, 60)),
                 "ppi.txt: truncated zip archive (its directory at the end is missing; an incomplete download?)"),
        rejected("ppi_zip_trailing_garbage", write_file("ppi.txt", zip_of({{"pairs.txt", kPpi}}) + kTrailing),
                 "ppi.txt: damaged zip archive (Zip archive inconsistent)"),
        rejected_with("ppi_gzip_over_the_limit", write_file("ppi.txt", gzip_of(kUnpackedOverOneMiB)),
                      {"--max-input-size", "1M"},
                      "ppi.txt: unpacks to more than 1 MiB (the limit on decompressed input; a larger one is set with "
                      "--max-input-size)"),
        rejected_with("go_zip_over_the_limit", write_file("go.txt", zip_of({{"go.txt", kUnpackedOverOneMiB}})),
                      {"--max-input-size", "1M"},
                      "go.txt:go.txt: unpacks to more than 1 MiB (the limit on decompressed input; a larger one is "
                      "set with --max-input-size)"),

        // UTF-16 with its byte-order mark reads as UTF-8; without it, its NUL bytes are refused.
        accepted("ppi_utf16_little_endian", write_file("ppi.txt", utf16_of(kPpi, true, true)), "",
                 Results::same_as_clean),
        accepted("go_utf16_big_endian", write_file("go.txt", utf16_of(kGo, false, true)), "", Results::same_as_clean),
        accepted("truecomplex_utf16_little_endian", write_file("truecomplex.txt", utf16_of(kReference, true, true)),
                 "", Results::same_as_clean, "\n true complexes =2\n recall =1.000000\n"),
        rejected("ppi_utf16_without_mark", write_file("ppi.txt", utf16_of(kPpi, true, false)),
                 "ppi.txt:1: NUL byte: the file looks like UTF-16 text without a byte-order mark; save it as UTF-8 "
                 "(or as UTF-16 with the mark)"),
        rejected("go_utf16_big_endian_without_mark", write_file("go.txt", utf16_of(kGo, false, false)),
                 "go.txt:1: NUL byte: the file looks like UTF-16 text without a byte-order mark; save it as UTF-8 "
                 "(or as UTF-16 with the mark)"),
        rejected("ppi_utf16_cut_short", write_file("ppi.txt", utf16_of(kPpi, true, true) + "A"),
                 "ppi.txt:26: the UTF-16 text ends inside a character (the file is cut short)"),
        rejected("ppi_utf16_lone_surrogate",
                 write_file("ppi.txt", utf16_of("A B\n", true, true) + std::string("\x00\xD8", 2) +
                                           utf16_of(" C\n", true, false)),
                 "ppi.txt:2: invalid UTF-16 (a surrogate without its partner)"),

        // Workbooks and other compressors: one line that says what to do.
        rejected_with("ppi_xls", write_file("ppi.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + std::string(504, '\0')),
                      {"--ppi", "ppi.xls"},
                      "ppi.xls: a spreadsheet workbook (.xls), not text: export the sheet as tab-separated text"),
        rejected_with("go_xlsx",
                      write_file("go.xlsx", zip_of({{"[Content_Types].xml", "<Types/>"},
                                                    {"xl/workbook.xml", "<workbook/>"},
                                                    {"xl/worksheets/sheet1.xml", "<worksheet/>"}})),
                      {"--go", "go.xlsx"},
                      "go.xlsx: a spreadsheet workbook (.xlsx), not text: export the sheet as tab-separated text"),
        rejected("ppi_xz", write_file("ppi.txt", std::string("\xFD" "7zXZ\0\0\x04", 8)),
                 "ppi.txt: xz-compressed data, which is not read: unpack it first (xz -d) or pack it with gzip"),

        // The output location is checked before anything is printed.
        rejected("results_is_a_directory",
                 [](const fs::path& work) {
                     fs::remove(work / "results.txt");
                     fs::create_directory(work / "results.txt");
                     write_bytes(work / "results.txt" / "inside", kFormerResults);
                 },
                 "cannot write 'results.txt': Is a directory", Results::directory_kept),
        rejected_by_permissions("read_only_working_directory",
                                [](const fs::path& work) {
                                    fs::permissions(work, fs::perms::owner_write | fs::perms::group_write |
                                                              fs::perms::others_write,
                                                    fs::perm_options::remove);
                                },
                                "cannot write 'results.txt': Permission denied"),

        // An output that is an input or another output, whatever the name.
        refused("output_is_the_ppi_file", nothing_changed(), {"-o", "ppi.txt"},
                "--output 'ppi.txt' is the same file as --ppi 'ppi.txt'; an output may not replace an input"),
        refused("output_is_a_link_to_the_go_file", symlink_to("out.txt", "go.txt"), {"-o", "out.txt"},
                "--output 'out.txt' is the same file as --go 'go.txt'; an output may not replace an input"),
        refused("table_is_a_hard_link_of_the_reference", hard_link_to("table.tsv", "truecomplex.txt"),
                {"--tsv", "table.tsv"},
                "--tsv 'table.tsv' is the same file as --reference 'truecomplex.txt'; an output may not replace an "
                "input"),
        refused("metrics_is_the_missing_reference", remove_file("truecomplex.txt"), {"--metrics", "./truecomplex.txt"},
                "--metrics './truecomplex.txt' is the same file as --reference 'truecomplex.txt'; an output may not "
                "replace an input"),
        refused("table_is_the_results_file_spelled_differently", nothing_changed(), {"--tsv", "./results.txt"},
                "--tsv './results.txt' is the same file as --output 'results.txt'; each output needs a file of its "
                "own"),
        refused("outputs_share_a_path_not_yet_made", nothing_changed(),
                {"-o", "new.txt", "--metrics", "sub/../new.txt"},
                "--metrics 'sub/../new.txt' is the same file as --output 'new.txt'; each output needs a file of its "
                "own"),
        refused("output_and_input_are_one_fifo", fifo_named("pipe"), {"--go", "pipe", "--tsv", "pipe"},
                "--tsv 'pipe' is the same file as --go 'pipe'; an output may not replace an input"),
        // An input read as a member of an archive: the output would replace the archive.
        refused("table_is_the_archive_of_the_ppi_member",
                write_file("pairs.zip", zip_of({{"ppi.txt", kPpi}, {"truecomplex.txt", kReference}})),
                {"-q", "--ppi", "pairs.zip:ppi.txt", "--reference", "pairs.zip:truecomplex.txt", "--tsv", "pairs.zip"},
                "--tsv 'pairs.zip' is the same file as --ppi 'pairs.zip:ppi.txt'; an output may not replace an input"),
        refused("metrics_is_the_archive_of_the_aliases", write_file("aliases.zip", zip_of({{"x", "A1 A\n"}})),
                {"--aliases", "aliases.zip:x", "--metrics", "aliases.zip"},
                "--metrics 'aliases.zip' is the same file as --aliases 'aliases.zip:x'; an output may not replace an "
                "input"),
        refused("results_is_the_archive_of_the_reference_by_a_link",
                [](const fs::path& work) {
                    write_bytes(work / "cyc.zip", zip_of({{"cyc.txt", kReference}}));
                    fs::create_symlink("cyc.zip", work / "out.txt");
                },
                {"--reference", "cyc.zip:cyc.txt", "-o", "out.txt"},
                "--output 'out.txt' is the same file as --reference 'cyc.zip:cyc.txt'; an output may not replace an "
                "input"),
        refused("two_inputs_from_standard_input", nothing_changed(), {"--ppi", "-", "--reference", "-"},
                "--ppi '-' and --reference '-' both read standard input; at most one input may be '-'"),
        refused("table_to_standard_output_beside_the_transcript", nothing_changed(), {"--tsv", "-"},
                "--tsv '-' would mix with the transcript on standard output; add -q"),
        refused("results_and_table_both_to_standard_output", nothing_changed(), {"-q", "-o", "-", "--tsv", "-"},
                "--tsv '-' is the same file as --output '-'; each output needs a file of its own"),
        refused("results_to_standard_output_beside_the_transcript", nothing_changed(), {"-o", "-"},
                "--output '-' would mix with the transcript on standard output; add -q"),

        // Output paths that are no regular file.
        rejected_output("output_is_a_loop_of_links", symlink_to("loop", "loop"), {"-o", "loop"},
                        "cannot write 'loop': Too many levels of symbolic links"),
        rejected_output("output_is_a_link_into_a_missing_directory", symlink_to("link", "missing/out.txt"),
                        {"--tsv", "link"}, "cannot write 'link' (a link to 'missing/out.txt'): No such file or directory"),
        on_device("results_is_a_null_device", device_for_results(kNullMinor), 0, "", kFinalComplexes),
        // The write fails once the transcript is out.
        on_device("results_is_a_full_device", device_for_results(kFullMinor), 1,
                  error("cannot write 'results.txt': No space left on device"), kFinalComplexes),
        // An output that fails leaves every file output as it was, even those
        // whose content was ready: the files are replaced only at the end.
        {"metrics_to_a_full_device_keeps_the_results", device_named("full", kFullMinor), 1,
         error("cannot write 'full': No space left on device"), false, Results::kept, kFinalComplexes, false,
         {"--metrics", "full"}, true},
        // Two outputs to one character device are no clash: nothing is replaced.
        on_device("results_and_table_to_one_null_device", device_for_results(kNullMinor), 0, "", kFinalComplexes,
                  {"--tsv", "results.txt"}),
    };
    return table;
}

// Whether permission bits hold back the identity the binary will run as:
// root's own bits never do; nobody's do unless the system is unusual.
std::optional<std::string> why_permission_bits_do_not_apply(const fs::path& scratch, bool as_nobody) {
    if (as_nobody) {
        if (auto reason = ppi::testing::why_nobody_cannot_run_the_binary()) return reason;
    }
    const fs::path probe = scratch / "probe";
    write_bytes(probe, "x");
    fs::permissions(probe, fs::perms::none);
    const pid_t child = fork();
    if (child == 0) {
        if (as_nobody && !become_nobody()) _exit(2);
        const int fd = open(probe.c_str(), O_RDONLY);
        _exit(fd < 0 ? 0 : 1);
    }
    int status = 0;
    const bool waited = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status);
    fs::remove(probe);
    if (!waited) return "could not start the probe";
    switch (WEXITSTATUS(status)) {
    case 0:
        return std::nullopt;
    case 2:
        return "running as root without the right to change to the user nobody";
    default:
        return as_nobody ? "the user nobody reads a file of mode 000 here" : "this user reads a file of mode 000";
    }
}

fs::path write_fixture(const fs::path& scratch) {
    const fs::path work = scratch / "work";
    fs::create_directory(work);
    write_bytes(work / "ppi.txt", kPpi);
    write_bytes(work / "go.txt", kGo);
    write_bytes(work / "truecomplex.txt", kReference);
    write_bytes(work / "results.txt", kFormerResults);
    return work;
}

// The clean fixture's run of the binary: its transcript and results file.
const Outcome& clean_run() {
    static const Outcome run = [] {
        ScratchDir scratch;
        const fs::path work = write_fixture(scratch.path());
        Outcome outcome = run_binary(work);
        if (outcome.status != 0 || !outcome.err.empty()) throw std::runtime_error("the clean fixture does not run cleanly");
        outcome.out += '\0';  // the results follow the transcript, after a byte no transcript holds
        outcome.out += read_bytes(work / "results.txt");
        return outcome;
    }();
    return run;
}
std::string clean_transcript() { return clean_run().out.substr(0, clean_run().out.find('\0')); }
std::string clean_results() { return clean_run().out.substr(clean_run().out.find('\0') + 1); }

// The regular files of the working directory but the results file, by
// name: what a run must never change.
std::map<std::string, std::string> inputs_in(const fs::path& work) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(work)) {
        const std::string name = entry.path().filename().string();
        std::error_code unreadable;  // a loop of links, say
        if (name == "results.txt" || entry.is_symlink(unreadable) || !entry.is_regular_file(unreadable)) continue;
        files[name] = read_bytes(entry);
    }
    return files;
}

// Device nodes can be made by root only (and not in every container).
std::optional<std::string> why_device_nodes_cannot_be_made(const fs::path& scratch) {
    const fs::path probe = scratch / "probe-device";
    if (mknod(probe.c_str(), S_IFCHR | 0600, makedev(1, kNullMinor)) != 0) {
        return std::string("mknod: ") + std::strerror(errno);
    }
    fs::remove(probe);
    return std::nullopt;
}

class BadInputSuite : public testing::TestWithParam<BadInput> {};

TEST_P(BadInputSuite, DocumentedStatusClearMessageAndResultsIntact) {
    const BadInput& c = GetParam();
    ScratchDir scratch;
    const bool as_nobody = c.needs_permission_bits && geteuid() == 0;
    if (c.needs_permission_bits) {
        if (auto reason = why_permission_bits_do_not_apply(scratch.path(), as_nobody)) {
            GTEST_SKIP() << "permission bits do not apply: " << *reason;
        }
    }
    if (c.needs_device_nodes) {
        if (auto reason = why_device_nodes_cannot_be_made(scratch.path())) {
            GTEST_SKIP() << "cannot make device nodes here: " << *reason;
        }
    }
    const fs::path work = write_fixture(scratch.path());
    c.setup(work);
    const std::map<std::string, std::string> inputs = inputs_in(work);

    const Outcome run = run_binary(work, c.args, as_nobody);
    EXPECT_EQ(run.status, c.status);
    if (c.err_is_pattern) {
        EXPECT_TRUE(std::regex_match(run.err, std::regex(c.err))) << "stderr: " << run.err.substr(0, 1000);
    } else {
        EXPECT_EQ(run.err, c.err);
    }
    const bool quiet = std::find(c.args.begin(), c.args.end(), "-q") != c.args.end();
    if (!c.out_contains.empty()) {
        EXPECT_NE(run.out.find(c.out_contains), std::string::npos) << "looked for: " << c.out_contains;
    } else if (c.status != 0 || quiet) {
        EXPECT_EQ(run.out, "");
    } else if (c.results == Results::same_as_clean) {
        // The same complexes from the same input read another way: the clean transcript.
        EXPECT_EQ(run.out, clean_transcript());
    } else {
        // A transcript to its last line.
        EXPECT_NE(run.out.find("\n f_measure ="), std::string::npos) << run.out.substr(0, 1000);
    }

    const fs::path results = work / "results.txt";
    switch (c.results) {
    case Results::kept:
        EXPECT_EQ(read_bytes(results), kFormerResults);
        break;
    case Results::directory_kept:
        ASSERT_TRUE(fs::is_directory(results));
        EXPECT_EQ(read_bytes(results / "inside"), kFormerResults);
        break;
    case Results::same_as_clean:
        EXPECT_EQ(read_bytes(results), clean_results());
        break;
    case Results::empty:
        EXPECT_EQ(read_bytes(results), "");
        break;
    case Results::replaced:
        EXPECT_NE(read_bytes(results), kFormerResults);
        break;
    case Results::device_kept: {
        struct stat info {};
        ASSERT_EQ(lstat(results.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode));
        EXPECT_EQ(major(info.st_rdev), 1u);
        break;
    }
    }
    EXPECT_EQ(inputs_in(work), inputs) << "an input changed";
    // Nothing is left behind: no temporary file beside the results.
    for (const auto& entry : fs::directory_iterator(work)) {
        EXPECT_NE(entry.path().filename().string().rfind(".ppi-complexes-", 0), 0u) << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputSuite, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<BadInput>& param) { return std::string(param.param.label); });

// The table of cases depends on the clean run being what the fixture says:
// two complexes, A..E and Y1..Y5, whatever the order of entry.
TEST(BadInputSuiteFixture, CleanRunGivesTheTwoCliques) {
    const std::string& results = clean_results();
    // Two records of "\n\n" and a tab before each name: five names of 1 byte, five of 2.
    ASSERT_EQ(results.size(), (2 + 5 * (1 + 1)) + (2 + 5 * (1 + 2)));
    for (const char* name : {"\tA", "\tB", "\tC", "\tD", "\tE", "\tY1", "\tY2", "\tY3", "\tY4", "\tY5"}) {
        EXPECT_NE(results.find(name), std::string::npos) << name;
    }
}

}  // namespace
