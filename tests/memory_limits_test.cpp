// Running out of memory: the program under a limit on its address space
// (setrlimit RLIMIT_AS, what `ulimit -v` sets) stops with one line and
// status 1 wherever an allocation fails, never with a signal; and the
// readers of compressed input hold no more than they must: a zip directory
// that claims far more than its bytes can hold is not believed, and gzip
// data larger than its first guess is never held twice.
//
// AddressSanitizer reserves terabytes of address space up front, so under
// it these cases are skipped with the reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "address_sanitizer.hpp"
#include "archive_fixtures.hpp"
#include "io/input_file.hpp"
#include "io/input_error.hpp"
#include "scratch_devices.hpp"
#include "scratch_files.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::testing::gzip_of;
using ppi::testing::read_bytes;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;
using ppi::testing::zip_of;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// How a run ended: its status, or the signal that ended it.
struct Ending {
    int status = -1;
    int signal = 0;
    std::string err;
};

// Runs the binary in `work` with its address space limited to `limit` bytes;
// standard output is thrown away (into a file beside), standard error kept.
Ending run_limited(const fs::path& work, const std::vector<std::string>& args, std::uint64_t limit) {
    const fs::path out_path = work.parent_path() / "limited.stdout";
    const fs::path err_path = work.parent_path() / "limited.stderr";
    std::string program = PPI_BINARY;
    std::vector<std::string> copies(args);
    std::vector<char*> argv{program.data()};
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(work.c_str()) != 0) _exit(127);
        const rlimit address_space{limit, limit};
        if (setrlimit(RLIMIT_AS, &address_space) != 0) _exit(127);
        execv(PPI_BINARY, argv.data());
        _exit(126);  // exec itself found no room
    }
    Ending ending;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return ending;
    if (WIFEXITED(status)) ending.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
    ending.err = read_bytes(err_path);
    return ending;
}

// The least limit (to `step`) under which the run succeeds, between `low`
// (fails) and `high` (succeeds).
std::uint64_t least_limit(const fs::path& work, const std::vector<std::string>& args, std::uint64_t low,
                          std::uint64_t high, std::uint64_t step) {
    while (high - low > step) {
        const std::uint64_t middle = low + (high - low) / 2;
        (run_limited(work, args, middle).status == 0 ? high : low) = middle;
    }
    return high;
}

const std::string kPpi =
    "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\n"
    "A F\nB G\nC H\nD I\nE J\n"
    "Y1 Y2\nY1 Y3\nY1 Y4\nY1 Y5\nY2 Y3\nY2 Y4\nY2 Y5\nY3 Y4\nY3 Y5\nY4 Y5\n";
const std::string kGo =
    "A T1\nB T1\nC T1\nD T1\nE T1\nF T4\nG T4\nH T4\nI T4\nJ T4\nY1 T9\nY2 T9\nY3 T9\nY4 T9\nY5 T9\n";
const std::string kReference = "A B C\nY1 Y2\n";

// From the least limit at which the program starts at all to the least at
// which a run with every output completes: at each limit between, the run
// either completes or says it ran out of memory (or could not read or write
// for want of it) on one line with status 1, and leaves no output behind.
// The long option value (100 KiB; the system takes at most 128 KiB in one
// argument) makes the command line itself take memory.
TEST(OutOfMemory, EveryFailedAllocationIsOneLineAndStatusOne) {
    if (ppi::testing::kUnderAddressSanitizer) GTEST_SKIP() << ppi::testing::kAddressSanitizerReason;
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    write_bytes(work / "ppi.txt", kPpi);
    write_bytes(work / "go.txt", kGo);
    write_bytes(work / "truecomplex.txt", kReference);
    const std::vector<std::string> args = {"-q",
                                           "--tsv=table.tsv",
                                           "--metrics=metrics.tsv",
                                           "--json=run.json",
                                           "--graphml=network.graphml",
                                           "--clusters=clusters.txt",
                                           "--report=report.html",
                                           "--id-namespace=" + std::string(100 * 1024, 'n')};
    const std::vector<std::string> outputs = {"results.txt", "table.tsv",        "metrics.tsv", "run.json",
                                              "network.graphml", "clusters.txt", "report.html"};
    const std::uint64_t roomy = 256 * kMiB;
    ASSERT_EQ(run_limited(work, args, roomy).status, 0) << "the run fails without a tight limit";
    const std::uint64_t step = 32 * 1024;
    // With the same command line, so that the program is loaded alike, but
    // --version first: the reading stops there, so the limits from here on
    // also cover the allocations of reading the command line.
    std::vector<std::string> version = {"--version"};
    version.insert(version.end(), args.begin(), args.end());
    const std::uint64_t starts = least_limit(work, version, 0, roomy, step);
    const std::uint64_t completes = least_limit(work, args, starts, roomy, step);
    ASSERT_GT(completes, starts);
    const std::uint64_t stride = std::max<std::uint64_t>(step, (completes - starts) / 32);
    int failed_cleanly = 0;
    for (std::uint64_t limit = starts; limit <= completes; limit += stride) {
        SCOPED_TRACE("address space limit " + std::to_string(limit));
        for (const std::string& output : outputs) fs::remove(work / output);
        const Ending ending = run_limited(work, args, limit);
        ASSERT_EQ(ending.signal, 0) << ending.err;
        ASSERT_TRUE(ending.status == 0 || ending.status == 1) << ending.status << ": " << ending.err;
        if (ending.status == 0) continue;
        ++failed_cleanly;
        EXPECT_TRUE(ending.err.starts_with("ppi-complexes: ")) << ending.err;
        EXPECT_EQ(ending.err.find('\n'), ending.err.size() - 1) << ending.err;
        for (const auto& entry : fs::directory_iterator(work)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "ppi.txt" || name == "go.txt" || name == "truecomplex.txt") << name << " left behind";
        }
    }
    EXPECT_GT(failed_cleanly, 0) << "no limit between " << starts << " and " << completes << " failed";
}

// Reads `path` in a child process whose address space may grow by `room`
// bytes at most; the outcome: the text's size, the InputError, or
// "out of memory".
std::string read_within(const std::string& path, std::uint64_t room, std::uint64_t max_input) {
    int ends[2];
    if (pipe(ends) != 0) return "(no pipe)";
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        std::string outcome;
        std::uint64_t pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const std::uint64_t used = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        const rlimit address_space{used + room, used + room};
        if (pages == 0 || setrlimit(RLIMIT_AS, &address_space) != 0) _exit(2);
        try {
            outcome = "read " + std::to_string(ppi::read_file(path, {max_input}).size()) + " bytes";
        } catch (const ppi::InputError& error) {
            outcome = error.what();
        } catch (const std::bad_alloc&) {
            outcome = "out of memory";
        }
        (void)!write(ends[1], outcome.data(), outcome.size());
        _exit(0);
    }
    close(ends[1]);
    std::string outcome;
    char buffer[4096];
    for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, static_cast<std::size_t>(got));
    close(ends[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "(the reading process failed)";
    }
    return outcome;
}

// A zip of a few bytes whose directory (and local header) claim 1 GiB for
// its member: the reader does not set that much aside before reading, and
// finds the member short.
TEST(ReaderMemory, AZipDirectoryThatClaimsAGibibyteIsNotBelieved) {
    if (ppi::testing::kUnderAddressSanitizer) GTEST_SKIP() << ppi::testing::kAddressSanitizerReason;
    ScratchDir dir;
    std::string archive = zip_of({{"ppi.txt", kPpi}});
    // The uncompressed size: at offset 22 of the local header (PK 03 04) and
    // 24 of the directory entry (PK 01 02).
    const std::string claim("\x00\x00\x00\x40", 4);  // 2^30, little endian
    const std::size_t local = archive.find("PK\x03\x04");
    const std::size_t central = archive.find("PK\x01\x02");
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    archive.replace(local + 22, 4, claim);
    archive.replace(central + 24, 4, claim);
    write_bytes(dir.file("lie.zip"), archive);
    const std::string outcome = read_within(dir.file("lie.zip"), 256 * kMiB, std::uint64_t{4} << 30);
    EXPECT_EQ(outcome, dir.file("lie.zip") + ":ppi.txt: damaged zip member (shorter than its recorded size)");
}

// Gzip data of two members whose last one is small: the first guess (the
// last member's size) is far too short. The reader then counts and unpacks
// once more into one buffer of the exact size, instead of doubling a buffer
// and holding both copies, which would take about twice the text.
TEST(ReaderMemory, GzipLargerThanItsFirstGuessIsNeverHeldTwice) {
    if (ppi::testing::kUnderAddressSanitizer) GTEST_SKIP() << ppi::testing::kAddressSanitizerReason;
    ScratchDir dir;
    const std::string line = "YAL001C YBR002W\n";
    std::string text;
    text.reserve(48 * kMiB);
    while (text.size() + line.size() <= 48 * kMiB) text += line;
    write_bytes(dir.file("big.gz"), gzip_of(text, 1) + gzip_of(line));
    text.clear();
    text.shrink_to_fit();
    const std::uint64_t size = 48 * kMiB / line.size() * line.size() + line.size();
    EXPECT_EQ(read_within(dir.file("big.gz"), 80 * kMiB, std::uint64_t{4} << 30),
              "read " + std::to_string(size) + " bytes");
}

// Standard input, pipes, devices and /proc files have no size up front: the
// same limit bounds them.
TEST(ReaderMemory, InputsOfUnknownSizeAreBoundedByTheLimit) {
    const std::string tail = " (the limit on input whose size is not known up front, such as a pipe or a device; a "
                             "larger one is set with --max-input-size)";
    // The device is a stand-in made in the test's folder; the /proc file is
    // only read.
    ScratchDir dir;
    const std::string zero = dir.file("zero");
    if (const std::optional<std::string> why = ppi::testing::make_memory_device(zero, ppi::testing::kZeroDeviceMinor)) {
        GTEST_SKIP() << *why;
    }
    for (const std::string& path : {zero, std::string("/proc/self/maps")}) {
        try {
            ppi::read_file(path, {64});
            ADD_FAILURE() << path << " read whole";
        } catch (const ppi::InputError& error) {
            EXPECT_EQ(std::string(error.what()), std::string(path) + ": holds more than 64 bytes" + tail);
        }
    }
}

}  // namespace
