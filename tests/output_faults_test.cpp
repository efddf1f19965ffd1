// Faults while the outputs are written: a rename or an fsync that fails at
// any point of a run's set of outputs, a bind-mounted output, a file size
// limit, a standard output that takes no bytes, and the temporary files a
// killed run left behind. Whatever fails, every former output stays as it
// was and no temporary file is left. Device nodes are made in the test's
// scratch directory, never taken from the system's /dev.
#include <gtest/gtest.h>

#include "binary_runner.hpp"
#include "output_test_support.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "output/atomic_file.hpp"
#include "output/output_error.hpp"
#include "output/stale_temporaries.hpp"
#include "output/temporary_files.hpp"

namespace {

namespace fs = std::filesystem;
using ppi::testing::Outcome;
using ppi::testing::read_bytes;
using ppi::testing::run_binary;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;
using Entries = std::vector<std::string>;

using ppi::testing::output_error_of;

// A call that fails with `error_number` the `fail_at`-th time (0-based) and
// does what the system does every other time.
struct FailAt {
    int fail_at;
    int error_number;
    int calls = 0;
    bool fails_now() {
        if (calls++ != fail_at) return false;
        errno = error_number;
        return true;
    }
};

// Three former outputs and a new one, as a run of four outputs meets them.
struct OutputSet {
    explicit OutputSet(const ScratchDir& scratch) {
        for (const char* name : {"results.txt", "table.tsv", "run.json"}) {
            paths.push_back(scratch.file(name));
            write_bytes(paths.back(), std::string("former ") + name);
            formers.push_back(read_bytes(paths.back()));
        }
        paths.push_back(scratch.file("metrics.tsv"));  // nothing there yet
    }
    std::vector<ppi::OutputFile> outputs() const {
        std::vector<ppi::OutputFile> files;
        for (std::size_t k = 0; k < paths.size(); ++k) files.push_back({paths[k], contents[k]});
        return files;
    }
    std::vector<std::string> paths;
    std::vector<std::string> formers;
    std::vector<std::string> contents{"new results", "new table", "new json", "new metrics"};
};

// The former files byte for byte, the new file absent, nothing else there.
void expect_former_set(const ScratchDir& scratch, const OutputSet& set, const std::string& what) {
    for (std::size_t k = 0; k < set.formers.size(); ++k) EXPECT_EQ(read_bytes(set.paths[k]), set.formers[k]) << what;
    EXPECT_EQ(scratch.entries(), (Entries{"results.txt", "run.json", "table.tsv"})) << what;
}

// The writer's calls, the one named failing the `k`-th time with `error_number`.
ppi::WriterCalls failing(const std::string& call, FailAt& fault) {
    ppi::WriterCalls calls;
    if (call == "rename") {
        calls.rename = [&fault](const char* from, const char* to) { return fault.fails_now() ? -1 : ::rename(from, to); };
    } else {
        calls.fsync = [&fault](int fd) { return fault.fails_now() ? -1 : ::fsync(fd); };
    }
    return calls;
}

TEST(OutputFaults, WithoutAFaultEveryFileIsReplacedAndNothingElseLeft) {
    ScratchDir scratch;
    const OutputSet set(scratch);
    FailAt renames{-1, 0};
    EXPECT_EQ(output_error_of([&] { ppi::write_outputs(set.outputs(), failing("rename", renames)); }), "");
    EXPECT_EQ(renames.calls, 4);
    for (std::size_t k = 0; k < set.paths.size(); ++k) EXPECT_EQ(read_bytes(set.paths[k]), set.contents[k]);
    EXPECT_EQ(scratch.entries(), (Entries{"metrics.tsv", "results.txt", "run.json", "table.tsv"}));
}

// A rename that fails (a bind-mounted output: EBUSY) after others succeeded,
// or an fsync that fails (EIO), at each output of the set in turn.
TEST(OutputFaults, ARenameOrFsyncFailingAtAnyIndexLeavesEveryFormerFile) {
    struct Fault {
        const char* call;
        int error_number;
        const char* reason;
    };
    for (const Fault& f : {Fault{"rename", EBUSY, "Device or resource busy"}, Fault{"fsync", EIO, "Input/output error"}}) {
        for (int k = 0; k < 4; ++k) {
            ScratchDir scratch;
            const OutputSet set(scratch);
            FailAt fault{k, f.error_number};
            const std::string what = std::string(f.call) + " " + std::to_string(k) + " fails";
            EXPECT_EQ(output_error_of([&] { ppi::write_outputs(set.outputs(), failing(f.call, fault)); }),
                      "cannot write '" + set.paths[static_cast<std::size_t>(k)] + "': " + f.reason)
                << what;
            expect_former_set(scratch, set, what);
        }
    }
}

// A file with a second name keeps it, and its content, whichever way the
// set goes: replaced, the other name keeps the former content; restored, it
// is the same file again.
TEST(OutputFaults, AFormerFileWithAnotherNameIsRestoredAsThatFile) {
    ScratchDir scratch;
    const OutputSet set(scratch);
    ASSERT_EQ(link(set.paths[1].c_str(), scratch.file("table-copy.tsv").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat(set.paths[1].c_str(), &before), 0);
    FailAt fault{2, EBUSY};
    EXPECT_NE(output_error_of([&] { ppi::write_outputs(set.outputs(), failing("rename", fault)); }), "");
    struct stat after {};
    ASSERT_EQ(stat(set.paths[1].c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(read_bytes(scratch.file("table-copy.tsv")), set.formers[1]);
    EXPECT_EQ(scratch.entries(), (Entries{"results.txt", "run.json", "table-copy.tsv", "table.tsv"}));
}

// Should a file not be put back either, the message says where its former
// content is: the second name it was given, which stays.
TEST(OutputFaults, AFileThatCannotBePutBackIsNamedWithItsFormerContent) {
    ScratchDir scratch;
    const OutputSet set(scratch);
    // Rename 2 fails; so does the next, the first putting back (of output 1).
    int calls = 0;
    ppi::WriterCalls writer;
    writer.rename = [&](const char* from, const char* to) {
        const int call = calls++;
        if (call == 2 || call == 3) {
            errno = EBUSY;
            return -1;
        }
        return ::rename(from, to);
    };
    const std::string message = output_error_of([&] { ppi::write_outputs(set.outputs(), writer); });
    const std::string start = "cannot write '" + set.paths[2] + "': Device or resource busy; the former '" +
                              set.paths[1] + "' is kept as '";
    ASSERT_EQ(message.substr(0, start.size()), start);
    const std::string prefix = scratch.file(".ppi-complexes-");
    const std::string kept = prefix + message.substr(start.size() + prefix.size(), 6);
    EXPECT_EQ(message, start + kept + "'");
    EXPECT_EQ(read_bytes(kept), set.formers[1]);
    EXPECT_EQ(read_bytes(set.paths[1]), set.contents[1]);
    EXPECT_EQ(read_bytes(set.paths[0]), set.formers[0]);
    EXPECT_EQ(read_bytes(set.paths[2]), set.formers[2]);
    EXPECT_FALSE(fs::exists(set.paths[3]));
    EXPECT_EQ(scratch.entries().size(), 4u);  // the three outputs and the second name
}

// ---------------------------------------------------------------- whole runs

// The inputs, and former outputs the run must not harm.
fs::path fixture(const ScratchDir& scratch) {
    const fs::path work = scratch.make("work");
    write_bytes(work / "ppi.txt", ppi::testing::kTwoCliquesPpi);
    write_bytes(work / "go.txt", ppi::testing::kTwoCliquesGo);
    write_bytes(work / "truecomplex.txt", "A B C\nY1 Y2\n");
    write_bytes(work / "results.txt", "former results");
    write_bytes(work / "table.tsv", "former table");
    write_bytes(work / "metrics.tsv", "former metrics");
    return work;
}

const Entries kFixtureEntries{"go.txt", "metrics.tsv", "ppi.txt", "results.txt", "table.tsv", "truecomplex.txt"};

void expect_former_outputs(const fs::path& work) {
    EXPECT_EQ(read_bytes(work / "results.txt"), "former results");
    EXPECT_EQ(read_bytes(work / "table.tsv"), "former table");
    EXPECT_EQ(read_bytes(work / "metrics.tsv"), "former metrics");
    Entries names;
    for (const auto& entry : fs::directory_iterator(work)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, kFixtureEntries);
}

// A file bind-mounted over another: it can be neither linked nor renamed
// over (EBUSY), so the run fails, and the outputs before it in the set are
// put back.
class BindMount {
public:
    BindMount(const fs::path& source, const fs::path& target) : target_(target) {
        mounted_ = mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~BindMount() {
        if (mounted_) umount2(target_.c_str(), MNT_DETACH);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

private:
    fs::path target_;
    bool mounted_ = false;
    std::string why_;
};

TEST(OutputFaults, ABindMountedOutputFailsTheRunAndLeavesEveryFormerOutput) {
    ScratchDir scratch;
    const fs::path work = fixture(scratch);
    write_bytes(scratch.path() / "elsewhere.tsv", "former table");
    const BindMount bound(scratch.path() / "elsewhere.tsv", work / "table.tsv");
    if (!bound.mounted()) GTEST_SKIP() << "cannot bind-mount here: " << bound.why();
    const Outcome run = run_binary(work, {"-q", "--tsv", "table.tsv", "--metrics", "metrics.tsv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ppi-complexes: cannot write 'table.tsv': Device or resource busy\n");
    expect_former_outputs(work);
}

// A file size limit (ulimit -f) that the table passes: the write fails with
// EFBIG, reported, instead of SIGXFSZ ending the run without a word. The
// limit is set around the child's start and inherited by it, the signal
// with its default action.
TEST(OutputFaults, AFileSizeLimitIsReportedAsAFailedWrite) {
    ScratchDir scratch;
    const fs::path work = fixture(scratch);
    Outcome run;
    {
        // The table's header line alone is longer; the results are shorter.
        const ppi::testing::FileSizeLimit limit(100, SIG_DFL);
        run = run_binary(work, {"-q", "--tsv", "table.tsv", "--metrics", "metrics.tsv"});
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ppi-complexes: cannot write 'table.tsv': File too large\n");
    expect_former_outputs(work);
}

// Standard output on a device that takes no bytes (the numbers of /dev/full,
// made here): the transcript cannot be written, so no output is either.
TEST(OutputFaults, ATranscriptThatCannotBeWrittenWritesNoOutput) {
    ScratchDir scratch;
    const fs::path work = fixture(scratch);
    const fs::path full = scratch.path() / "full";
    if (mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0) {
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    }
    ppi::testing::StreamTargets targets;
    targets.out = full.string();
    const Outcome run = run_binary(work, {"--tsv", "table.tsv", "--metrics", "metrics.tsv"}, false, nullptr, targets);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ppi-complexes: cannot write the transcript to standard output\n");
    expect_former_outputs(work);
    struct stat info {};
    ASSERT_EQ(lstat(full.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

// ---------------------------------------------------------------- signals

// A signal that ends the program while a temporary file has a name (files
// made without one get it just before their rename; where the file system
// makes none without a name, they have one all along) removes that file, and
// the program still ends by the signal. In a child process, which names a
// file and then raises the signal itself.
class NamedTemporaryAndSignal : public testing::TestWithParam<int> {};

TEST_P(NamedTemporaryAndSignal, RemovesTheFileAndEndsByTheSignal) {
    const int signal_number = GetParam();
    ScratchDir scratch;
    const fs::path dir = scratch.make("out");
    const pid_t child = fork();
    if (child == 0) {
        signal(signal_number, SIG_DFL);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        ppi::TemporaryFiles temporaries;
        int fd = -1;
        const int slot = temporaries.create(dir.string(), fd);
        if (slot < 0 || temporaries.name(slot, fd) != 0 || access(temporaries.path(slot), F_OK) != 0) _exit(3);
        raise(signal_number);
        _exit(4);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_TRUE(fs::is_empty(dir));
}

INSTANTIATE_TEST_SUITE_P(Signals, NamedTemporaryAndSignal, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(sigabbrev_np(param.param));
                         });

// ---------------------------------------------------------------- left behind

TEST(StaleTemporaries, OnlyUnlockedFilesOfTheProgramsOwnPatternGo) {
    ScratchDir scratch;
    const fs::path dir = scratch.make("out");
    auto file = [&](const std::string& name) { write_bytes(dir / name, "bytes of " + name); };
    file(".ppi-complexes-Left01");  // left behind: goes
    file(".ppi-complexes-Left02");  // left behind: goes
    file(".ppi-complexes-InUse1");  // locked by a live run: stays
    file(".ppi-complexes-Short");   // not the pattern: stays
    file(".ppi-complexes-Longer7");
    file(".ppi-complexes-Bad-01");
    file("ppi-complexes-Plain1");
    file("results.txt");
    file("target.txt");
    fs::create_symlink("target.txt", dir / ".ppi-complexes-Link01");  // a link: stays, as does its file
    fs::create_directory(dir / ".ppi-complexes-Dir001");
    ASSERT_EQ(mkfifo((dir / ".ppi-complexes-Fifo01").c_str(), 0600), 0);
    Entries kept{".ppi-complexes-Bad-01", ".ppi-complexes-Dir001", ".ppi-complexes-Fifo01", ".ppi-complexes-InUse1",
                 ".ppi-complexes-Link01", ".ppi-complexes-Longer7", ".ppi-complexes-Short",  "ppi-complexes-Plain1",
                 "results.txt",           "target.txt"};
    int removed_expected = 2;
    if (geteuid() == 0) {
        // Another user's file is that user's to clear.
        file(".ppi-complexes-Other1");
        ASSERT_EQ(chown((dir / ".ppi-complexes-Other1").c_str(), ppi::testing::kNobody, ppi::testing::kNobody), 0);
        kept.push_back(".ppi-complexes-Other1");
        std::sort(kept.begin(), kept.end());
    }
    const int in_use = open((dir / ".ppi-complexes-InUse1").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(in_use, 0);
    ASSERT_EQ(flock(in_use, LOCK_EX), 0);

    // Changed a moment ago: not yet counted as left behind.
    EXPECT_EQ(ppi::remove_stale_temporaries(dir.string()), 0);
    EXPECT_EQ(ppi::remove_stale_temporaries(dir.string(), std::chrono::seconds(0)), removed_expected);
    close(in_use);
    Entries names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, kept);
    EXPECT_EQ(read_bytes(dir / "target.txt"), "bytes of target.txt");
}

}  // namespace
