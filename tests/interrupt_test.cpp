// A run stopped by SIGINT, SIGTERM, SIGHUP or SIGQUIT while it writes its
// outputs: the temporary files are removed, every former output is left as
// it was, and the program ends by the signal (so a shell sees the
// interruption). SIGKILL, which no handler sees, leaves nothing behind
// either where the file system makes files without a name (O_TMPFILE).
//
// The window: the metrics go to a FIFO without a reader, made in the test's
// scratch directory. The program opens it only once the results and the
// table wait whole in their temporary files, and that open blocks until the
// test has seen the program hold both files open and sent the signal.
#include <gtest/gtest.h>

#include "binary_runner.hpp"
#include "output_test_support.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ppi::testing::read_bytes;
using ppi::testing::ScratchDir;
using ppi::testing::write_bytes;

using ppi::testing::kTwoCliquesGo;
using ppi::testing::kTwoCliquesPpi;
const std::string kFormerResults = "former results";
const std::string kFormerTable = "former table";

// Starts the binary in `work` without waiting for it; its output streams go
// to files beside `work`. The three signals get their default action back,
// since a test run in the background may have inherited them ignored.
pid_t start_binary(const fs::path& work, const std::vector<std::string>& args) {
    std::vector<std::string> copies(args);
    std::string program = PPI_BINARY;
    std::vector<char*> argv{program.data()};
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const fs::path out = work.parent_path() / "stdout";
    const fs::path err = work.parent_path() / "stderr";
    const pid_t child = fork();
    if (child == 0) {
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(127);
        for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) signal(signal_number, SIG_DFL);
        // SIGQUIT would leave a core dump in the working directory.
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        if (chdir(work.c_str()) != 0) _exit(127);
        execv(PPI_BINARY, argv.data());
        _exit(127);
    }
    return child;
}

std::vector<std::string> temporary_files_in(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".ppi-complexes-")) names.push_back(name);
    }
    return names;
}

// The temporary files the program holds open in `directory`: named
// ".ppi-complexes-XXXXXX", or without a name ("#INODE (deleted)").
std::size_t temporary_files_held(pid_t child, const fs::path& directory) {
    std::size_t held = 0;
    std::error_code failed;
    const std::string inside = directory.string() + "/";
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", failed)) {
        const std::string target = fs::read_symlink(entry.path(), failed).string();
        if (failed || !target.starts_with(inside)) continue;
        const std::string name = target.substr(inside.size());
        if (name.starts_with(".ppi-complexes-") || (name.starts_with("#") && name.ends_with(" (deleted)"))) ++held;
    }
    return held;
}

// Whether the file system of `directory` makes files without a name.
bool offers_unnamed_files(const fs::path& directory) {
    const int fd = open(directory.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) return false;
    close(fd);
    return true;
}

class Interrupted : public testing::TestWithParam<int> {};

TEST_P(Interrupted, WhileWritingRemovesTheTemporaryFilesAndKeepsTheFormerOutputs) {
    const int signal_number = GetParam();
    ScratchDir scratch;
    const fs::path work = scratch.make("work");
    if (signal_number == SIGKILL && !offers_unnamed_files(work)) {
        GTEST_SKIP() << "the file system of " << work << " makes no files without a name (O_TMPFILE)";
    }
    write_bytes(work / "ppi.txt", kTwoCliquesPpi);
    write_bytes(work / "go.txt", kTwoCliquesGo);
    write_bytes(work / "truecomplex.txt", "A B C\n");
    write_bytes(work / "results.txt", kFormerResults);
    write_bytes(work / "table.tsv", kFormerTable);
    ASSERT_EQ(mkfifo((work / "metrics.fifo").c_str(), 0600), 0);

    const pid_t child = start_binary(work, {"-q", "--tsv", "table.tsv", "--metrics", "metrics.fifo"});
    ASSERT_GT(child, 0);
    // Wait until the program holds both temporary files, or has ended on its
    // own. The bound only keeps a broken program (one that waits for the
    // FIFO before it makes its temporary files) from hanging the suite; a
    // correct one makes them within milliseconds of its start.
    int status = 0;
    bool ended = false;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (temporary_files_held(child, work) < 2 && std::chrono::steady_clock::now() < give_up) {
        if (waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(ended) << "the program ended before it was interrupted; stderr: "
                        << read_bytes(scratch.path() / "stderr");
    if (temporary_files_held(child, work) < 2) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the program waits without its temporary files made";
    }
    ASSERT_EQ(kill(child, signal_number), 0);
    ASSERT_EQ(waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(temporary_files_in(work), std::vector<std::string>{});
    EXPECT_EQ(read_bytes(work / "results.txt"), kFormerResults);
    EXPECT_EQ(read_bytes(work / "table.tsv"), kFormerTable);
    struct stat info {};
    ASSERT_EQ(lstat((work / "metrics.fifo").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Signals, Interrupted, testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL),
                         [](const testing::TestParamInfo<int>& param) {
                             return std::string(sigabbrev_np(param.param));
                         });

}  // namespace
