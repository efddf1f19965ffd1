// The final report: the format of the results file, its atomic replacement
// (a failed write keeps the former file and leaves no temporary behind) and
// the FINAL COMPLEXES section of the transcript.
#include "export/final_report.hpp"

#include <gtest/gtest.h>

#include "binary_runner.hpp"
#include "output_test_support.hpp"
#include "scratch_devices.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/loader.hpp"
#include "output/atomic_file.hpp"
#include "output/output_error.hpp"
#include "io/transcript.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::Network;
using ppi::ProteinId;
using Complexes = std::vector<std::vector<ProteinId>>;

// Proteins A to H, ids 0 to 7.
Network fixture_network() {
    // Four disjoint pairs, so each of the eight proteins has exactly one partner and the letters
    // come out in the order they are read.
    const std::string text = "A B\nC D\nE F\nG H\n";
    return ppi::parse_network(ppi::FileBytes(text.begin(), text.end()), "ppi.txt");
}

using TempDir = ppi::testing::ScratchDir;

std::string read_all(const std::string& path) { return ppi::testing::read_bytes(path); }
void write_all(const std::string& path, const std::string& content) { ppi::testing::write_bytes(path, content); }

// The results file as a run writes it: its text through the output writer.
void report(const Complexes& complexes, const std::string& path) {
    // The network is rebuilt on each call, so no test shares parsed state with another; only the
    // complexes and the path change.
    const Network network = fixture_network();
    // The text is built first and then handed to the atomic writer, so a write failure surfaces as
    // the output error that output_error_of turns into its message.
    ppi::write_file_atomically(path, ppi::results_text(complexes, network));
}

using ppi::testing::output_error_of;

using Entries = std::vector<std::string>;

// what names the case in the SCOPED_TRACE, so a failing expectation says which layout broke.
struct FormatCase {
    const char* what;
    Complexes complexes;
    std::string expected;
};

TEST(ResultsText, Format) {
    const FormatCase cases[] = {
        {"one member: one tab and one name", {{0}}, "\n\n\tA"},
        {"two then three members, no final newline", {{0, 1}, {2, 3, 4}}, "\n\n\tA\tB\n\n\tC\tD\tE"},
        {"members in order of entry, not of id", {{4, 0, 2}}, "\n\n\tE\tA\tC"},
        {"no complexes: nothing at all", {}, ""},
    };
    const Network network = fixture_network();
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each complex opens with two newlines and puts a tab before every member, with nothing
        // after the last one: {{0,1},{2,3,4}} gives 2 blocks of 2 newlines, 5 tabs and 5 letters,
        // 14 bytes in all.
        EXPECT_EQ(ppi::results_text(c.complexes, network), c.expected);
    }
}

TEST(ReportFinalComplexes, WritesTheResultsFile) {
    TempDir dir;
    const std::string path = dir.file("results.txt");
    report({{0, 1}, {2, 3, 4}}, path);
    EXPECT_EQ(read_all(path), "\n\n\tA\tB\n\n\tC\tD\tE");
    // Only results.txt may remain: the temporary file the atomic write goes through must be gone
    // once it succeeds.
    EXPECT_EQ(dir.entries(), Entries{"results.txt"});
}

TEST(ReportFinalComplexes, NoComplexesCreatesAnEmptyFile) {
    TempDir dir;
    const std::string path = dir.file("results.txt");
    report({}, path);
    ASSERT_TRUE(fs::is_regular_file(path));
    // An empty selection still creates the file, with zero bytes rather than a lone newline.
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(dir.entries(), Entries{"results.txt"});
}

TEST(ReportFinalComplexes, RerunReplacesTheFile) {
    TempDir dir;
    const std::string path = dir.file("results.txt");
    // The former content is longer than both new ones, so any leftover tail from an in-place
    // overwrite would show in the comparisons below.
    write_all(path, "a former run, longer than the new content\n");
    report({{0, 1, 2, 3}}, path);
    EXPECT_EQ(read_all(path), "\n\n\tA\tB\tC\tD");
    report({{5}}, path);
    EXPECT_EQ(read_all(path), "\n\n\tF");
    EXPECT_EQ(dir.entries(), Entries{"results.txt"});
}

TEST(ReportFinalComplexes, UnwritableDirectoryKeepsTheFormerFile) {
    TempDir dir;
    const std::string path = dir.file("results.txt");
    write_all(path, "former");
    // With mode 0555 the directory can be read and searched but no entry can be created in it,
    // while results.txt itself keeps its own write permission.
    ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
    const std::string expected = "cannot write '" + path + "': Permission denied";

    // Permission bits hold nothing back from root, so as root the writing
    // happens in a child process that has become the user nobody.
    const bool as_nobody = geteuid() == 0;
    // As a non-root user there is no fork: child is set to 0, and this same process takes the
    // writing branch.
    const pid_t child = as_nobody ? fork() : 0;
    if (child == 0) {
        // The exit codes tell the parent what happened: 2 means the switch of user failed, 3 means
        // the probe could still write, and 0 or 1 means refused or not.
        if (as_nobody && !ppi::testing::become_nobody()) _exit(2);
        // The probe checks that the permission bits really stop this user from creating a file
        // here before the refusal is taken as the writer's doing.
        const int fd = open(dir.file("probe").c_str(), O_CREAT | O_WRONLY, 0600);
        if (fd >= 0) {
            close(fd);
            unlink(dir.file("probe").c_str());
            if (as_nobody) _exit(3);
            GTEST_SKIP() << "permission bits do not stop this user from writing";
        }
        // The early check and the full report must both fail, and with the same message.
        const bool refused = output_error_of([&] { ppi::check_writable(path); }) == expected &&
                             output_error_of([&] { report({{0, 1}}, path); }) == expected;
        // The forked child ends with _exit so that it never goes back into the test framework that
        // it shares with the parent.
        if (as_nobody) _exit(refused ? 0 : 1);
        EXPECT_TRUE(refused);
    } else {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot become the user nobody here";
        if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "permission bits do not stop the user nobody here";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was not refused with: " << expected;
    }
    // This runs after either branch, so the former content and the lone entry are checked whether
    // the writing was done here or in the child.
    EXPECT_EQ(read_all(path), "former");
    EXPECT_EQ(dir.entries(), Entries{"results.txt"});
}

using ppi::testing::FileSizeLimit;

TEST(ReportFinalComplexes, WriteFailingMidwayKeepsTheFormerFile) {
    TempDir dir;
    const std::string path = dir.file("results.txt");
    write_all(path, "former");
    std::string message;
    {
        // 18 bytes to write, 4 allowed: the first write stops short, the next fails.
        FileSizeLimit limit(4);
        // The eight-member complex needs more than the 4-byte limit allows, so the write fails
        // partway through the temporary file.
        message = output_error_of([&] { report({{0, 1, 2, 3, 4, 5, 6, 7}}, path); });
    }
    EXPECT_EQ(message, "cannot write '" + path + "': File too large");
    EXPECT_EQ(read_all(path), "former");
    EXPECT_EQ(dir.entries(), Entries{"results.txt"});
}

// An output given piece by piece (as the GraphML is) lands whole, in order,
// beside one given whole; when its writing fails partway, nothing of the
// run's outputs is replaced and no temporary file stays.
TEST(WriteOutputs, ContentGivenInPieces) {
    TempDir dir;
    const std::string pieces_path = dir.file("network.graphml");
    const std::string whole_path = dir.file("results.txt");
    // The empty piece must add nothing, and the 100000-byte piece makes the output large enough to
    // cross the limit set further down.
    auto in_pieces = [](const ppi::OutputSink& put) {
        put("first ");
        put("");
        put(std::string(100000, 'x'));
        put(" last\n");
    };
    EXPECT_EQ(output_error_of([&] {
                  // One output is given as ready text and the other only through its sink; an
                  // empty message means that both were written.
                  ppi::write_outputs({{whole_path, "whole\n"}, {pieces_path, {}, 1, in_pieces}});
              }),
              "");
    EXPECT_EQ(read_all(pieces_path), "first " + std::string(100000, 'x') + " last\n");
    EXPECT_EQ(read_all(whole_path), "whole\n");

    write_all(pieces_path, "former");
    write_all(whole_path, "former results");
    std::string message;
    {
        // 1000 bytes leave room for "new results\n" but not for the 100000-byte pieces output, so
        // one output fails while the other alone would have fit.
        FileSizeLimit limit(1000);
        message = output_error_of([&] {
            ppi::write_outputs({{whole_path, "new results\n"}, {pieces_path, {}, 1, in_pieces}});
        });
    }
    EXPECT_EQ(message, "cannot write '" + pieces_path + "': File too large");
    EXPECT_EQ(read_all(pieces_path), "former");
    // The output that fit is not replaced either: a failure in any output keeps every former file.
    EXPECT_EQ(read_all(whole_path), "former results");
    // No temporary file of either output is left behind after the failed run.
    EXPECT_EQ(dir.entries(), (Entries{"network.graphml", "results.txt"}));

    // Written in place, on a device that takes nothing: one with the numbers
    // of /dev/full, made here, so that a broken writer replaces only this one.
    const std::string full_path = dir.file("full");
    // make_memory_device returns a reason only when it cannot make the device, and the rest of the
    // test is then skipped.
    if (auto reason = ppi::testing::make_memory_device(full_path, ppi::testing::kFullDeviceMinor)) {
        GTEST_SKIP() << "the write to a full device: " << *reason;
    }
    EXPECT_EQ(output_error_of([&] { ppi::write_outputs({{full_path, {}, 1, in_pieces}}); }),
              "cannot write '" + full_path + "': No space left on device");
    struct stat info {};
    ASSERT_EQ(lstat(full_path.c_str(), &info), 0);
    // After the failed write the path is still a character device with the same numbers, so it was
    // written in place and not replaced by a regular file.
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, makedev(1, ppi::testing::kFullDeviceMinor));
}

TEST(ReportFinalComplexes, MissingDirectory) {
    TempDir dir;
    const std::string path = dir.file("missing/results.txt");
    const std::string expected = "cannot write '" + path + "': No such file or directory";
    // The check on its own already reports the missing parent directory, with the same message as
    // the full report.
    EXPECT_EQ(output_error_of([&] { ppi::check_writable(path); }), expected);
    EXPECT_EQ(output_error_of([&] { report({{0}}, path); }), expected);
    // Nothing is created, not even the missing directory.
    EXPECT_EQ(dir.entries(), Entries{});
}

TEST(ReportFinalComplexes, ResultsPathIsADirectory) {
    TempDir dir;
    const std::string path = dir.file("results.txt");
    ASSERT_TRUE(fs::create_directory(path));
    const std::string expected = "cannot write '" + path + "': Is a directory";
    EXPECT_EQ(output_error_of([&] { ppi::check_writable(path); }), expected);
    EXPECT_EQ(output_error_of([&] { report({{0}}, path); }), expected);
    // The directory in the way is neither removed nor replaced.
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(dir.entries(), Entries{"results.txt"});
}

TEST(CheckWritable, LeavesNothingBehind) {
    TempDir dir;
    const std::string path = dir.file("results.txt");
    // A path that does not exist yet passes the check, and the check creates nothing that outlasts
    // it.
    EXPECT_EQ(output_error_of([&] { ppi::check_writable(path); }), "");
    EXPECT_EQ(dir.entries(), Entries{});
}

// Two newlines, then 17 underscores on each side of " FINAL COMPLEXES ", then a newline.
std::string banner() { return "\n\n" + std::string(17, '_') + " FINAL COMPLEXES " + std::string(17, '_') + "\n"; }

TEST(ReportFinalComplexes, TranscriptSection) {
    ppi::Transcript transcript;
    // The transcript prints protein ids as numbers in the order the complex lists them, and each
    // outlier goes on its own line under the OUTLIER1 heading.
    ppi::report_final_complexes({{2, 0}, {1, 3, 4}}, {5, 7}, transcript);
    EXPECT_EQ(transcript.str(), banner() +
                                    "\n complexes 0: \t2\t0"
                                    "\n complexes 1: \t1\t3\t4"
                                    "\n\nOUTLIER1 :"
                                    "\n 5"
                                    "\n 7");
}

TEST(ReportFinalComplexes, TranscriptSectionWithoutComplexesOrOutliers) {
    ppi::Transcript transcript;
    ppi::report_final_complexes({}, {}, transcript);
    // With nothing to list, the banner and the outlier heading are still written.
    EXPECT_EQ(transcript.str(), banner() + "\n\nOUTLIER1 :");
}

}  // namespace
